# The device tests: this program is the sample host (it links the host double and exports its
# entries), loads the sample driver's communication and query libraries from the driver folder
# and asks a real SNMP agent, which scripts/with-snmpd.sh starts around the run.
target_link_libraries(${test_target} PRIVATE host_double sample_printer)
target_link_options(${test_target} PRIVATE -Wl,--kill-at)
target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing)
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/testing/common/WindowPicture.cpp)
add_dependencies(${test_target} sample_resources sample_custom sample_engine sample_comm sample_comm_nopair sample_comm_noend
  sample_query sample_query_noentry)
set_target_properties(${test_target} PROPERTIES CROSSCOMPILING_EMULATOR
  "bash;${PROJECT_SOURCE_DIR}/scripts/with-snmpd.sh;${CMAKE_BINARY_DIR};${CMAKE_CROSSCOMPILING_EMULATOR}")
