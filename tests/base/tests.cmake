# The trace log reads its message texts from string resources of this program.
target_sources(base_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TraceLogStrings.rc)
