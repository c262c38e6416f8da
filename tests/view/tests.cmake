# The view tests draw bitmaps from this program's own resources.
target_sources(${test_target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ViewTestResources.rc)
