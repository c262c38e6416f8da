# The conflict dialog comes from the sample driver's resource library in the driver folder.
target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing)
add_dependencies(${test_target} sample_resources)
target_link_libraries(${test_target} PRIVATE comctl32)
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing/common/WindowPicture.cpp)
