# The readers' tests read a fixed copy of the sample description, beside the test program: the
# sample driver grows with its pages, while the models pinned here stay what they were.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/description/ReaderSample.ppd ${CMAKE_BINARY_DIR}/bin/sample.ppd COPYONLY)
# The post-processing asks the host: this program is the sample host (it links the host double
# and exports its entries).
target_link_libraries(${test_target} PRIVATE host_double)
target_link_options(${test_target} PRIVATE -Wl,--kill-at)
target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing)
# The load differential reads files of the load benchmark's generator.
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/bench/GeneratedDescription.cpp)
target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
