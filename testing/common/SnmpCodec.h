#pragma once
// The SNMP version 1 messages the sample driver's query and communication libraries exchange
// with an agent: a GetRequest for one or more dotted object identifiers, and the check of the
// GetResponse with every variable it carries. Reading goes through one bounded reader: an
// element whose length runs past what is left ends the check with a refusal.
//
// The request, for community "public", item 1.3.6.1.2.1.1.1.0 and request id 0x12345678:
//
//   30 29  02 01 00  04 06 "public"
//          A0 1C  02 04 12 34 56 78  02 01 00  02 01 00
//                 30 0E  30 0C  06 08 2B 06 01 02 01 01 01 00  05 00
//
// The answer has the same shape with tag A2 and the value in place of the 05 00.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace snmp {

constexpr unsigned char TagInteger = 0x02;
constexpr unsigned char TagOctetString = 0x04;
constexpr unsigned char TagNull = 0x05;
constexpr unsigned char TagObjectId = 0x06;
constexpr unsigned char TagSequence = 0x30;
constexpr unsigned char TagIpAddress = 0x40;
constexpr unsigned char TagCounter = 0x41;
constexpr unsigned char TagGauge = 0x42;
constexpr unsigned char TagTimeTicks = 0x43;
constexpr unsigned char TagGetRequest = 0xA0;
constexpr unsigned char TagGetResponse = 0xA2;
constexpr int MaxMessage = 1500;

// One variable of an answer.
struct Variable {
    std::string name;        // dotted identifier
    unsigned char tag = 0;   // the value's type
    std::string type;        // the type's name
    std::string text;        // the value as text
    bool isNumber = false;
    int64_t number = 0;      // INTEGER signed, the counters unsigned
};

// The encoded identifier, or false when the text is not a dotted identifier.
bool EncodeObjectId(const char* dotted, std::string* out);
// One GetRequest for every item; false when an item is not a dotted identifier.
bool EncodeGetRequest(const std::string& community, const std::vector<std::string>& items, int32_t requestId,
                      std::string* out);
// True when the bytes hold a GetResponse with that request id and community, error status 0
// and at least one variable; the variables in order. errorStatus (when given) gets the error
// status of a response to the request that refuses it, else 0.
bool DecodeGetResponse(const unsigned char* bytes, size_t length, int32_t requestId, const std::string& community,
                       std::vector<Variable>* variables, int32_t* errorStatus = nullptr);

} // namespace snmp
