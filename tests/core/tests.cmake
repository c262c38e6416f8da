# The bindings' tests: this program is the sample host (it links the host double and exports
# its entries) and loads the sample driver's libraries from the driver folder.
target_link_libraries(${test_target} PRIVATE host_double)
target_link_options(${test_target} PRIVATE -Wl,--kill-at)
target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing)
add_dependencies(${test_target} bare_host host_noget sample_resources sample_custom sample_engine sample_engine_noentry)
# The printer context's tests install the sample printer and run the sample host program.
target_link_libraries(${test_target} PRIVATE sample_printer)
add_dependencies(${test_target} SampleHost PrinterUi)
# The sheet tests leave a picture of the pages they show.
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing/common/WindowPicture.cpp
  ${PROJECT_SOURCE_DIR}/testing/common/ProcessFootprint.cpp)
target_link_libraries(${test_target} PRIVATE psapi)
