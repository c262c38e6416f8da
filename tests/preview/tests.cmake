# The preview's tests are the sample host: this program links the host double, exports its
# entries, installs a printer of the sample driver and shows the sheet of a context it creates;
# the driver folder holds the renderer, the customisation library with the printer's picture and
# the resources, and the program folder the renderer's incomplete variants. The watermark tests
# also set the registry's key rights and remove keys (shlwapi).
target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing)
target_link_libraries(${test_target} PRIVATE host_double sample_printer comctl32 shlwapi)
target_link_options(${test_target} PRIVATE -Wl,--kill-at)
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing/common/WindowPicture.cpp)
add_dependencies(${test_target} sample_resources sample_custom sample_engine sample_renderer sample_renderer_plain
  sample_renderer_broken)
