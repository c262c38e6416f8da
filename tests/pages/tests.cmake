# The conflict dialog comes from the sample driver's resource library in the driver folder.
target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing)
add_dependencies(${test_target} sample_resources)
target_link_libraries(${test_target} PRIVATE comctl32)
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing/common/WindowPicture.cpp)
# The main page's tests are the sample host: this program links the host double, exports its
# entries, installs a printer of the sample driver and shows the sheet of a context it creates.
target_link_libraries(${test_target} PRIVATE host_double sample_printer)
target_link_options(${test_target} PRIVATE -Wl,--kill-at)
add_dependencies(${test_target} sample_custom sample_engine)
# The layout panels' round test measures what the process holds.
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing/common/ProcessFootprint.cpp)
target_link_libraries(${test_target} PRIVATE psapi)
add_dependencies(${test_target} sample_tool sample_tool_noentry)
