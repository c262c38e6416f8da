# The sample driver's description file, beside the test program.
configure_file(${PROJECT_SOURCE_DIR}/testing/driver/sample.ppd ${CMAKE_BINARY_DIR}/bin/sample.ppd COPYONLY)
# The post-processing asks the host: this program is the sample host (it links the host double
# and exports its entries).
target_link_libraries(${test_target} PRIVATE host_double)
target_link_options(${test_target} PRIVATE -Wl,--kill-at)
target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing)
# The load differential reads files of the load benchmark's generator.
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/bench/GeneratedDescription.cpp)
target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
