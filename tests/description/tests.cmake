# The sample driver's description file, beside the test program.
configure_file(${PROJECT_SOURCE_DIR}/testing/driver/sample.ppd ${CMAKE_BINARY_DIR}/bin/sample.ppd COPYONLY)
