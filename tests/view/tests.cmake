# The view tests draw bitmaps from this program's own resources.
target_sources(${test_target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ViewTestResources.rc)
# The element tests leave pictures of their controls beside the program.
target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing)
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing/common/WindowPicture.cpp)
target_link_libraries(${test_target} PRIVATE comctl32)
