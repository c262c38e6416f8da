#pragma once
// One GetRequest to an agent on the own machine and its answer, through Windows Sockets, for
// the sample driver's libraries. Only dotted loopback addresses are ever asked.

#include <windows.h>

#include <string>
#include <vector>

#include "SnmpCodec.h"

namespace snmp {

// How long one request waits for its answer, in milliseconds.
constexpr DWORD GetWaitMs = 1000;
constexpr int AgentPort = 161;

// True when the text is a dotted address of the own machine (127.x.x.x).
bool IsLoopbackAddress(const char* address);
// The variables of the answer; false when the agent does not answer in time, answers with an
// error or the address is not a loopback one.
bool Get(const char* address, const std::string& community, const std::vector<std::string>& items,
         std::vector<Variable>* variables, DWORD waitMs = GetWaitMs);

} // namespace snmp
