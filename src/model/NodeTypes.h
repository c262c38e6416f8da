#pragma once
// Type codes of the nodes of the settings tree, used by every subsystem. Bit 0x100000 marks a
// group; the view picks the element it builds for a node from the code.

#include <cstdint>

using NodeTypeCode = int32_t;

constexpr NodeTypeCode NodeTypeNoValue = 0x10001;      // plain anchor node, summary node
constexpr NodeTypeCode NodeTypeListA = 0x10002;        // option list: check box with two options
constexpr NodeTypeCode NodeTypePickOne = 0x10003;      // option list, pick one; opens the command gate
constexpr NodeTypeCode NodeTypeListB = 0x10004;        // option list of the third description kind
constexpr NodeTypeCode NodeTypeRange = 0x10006;        // number in a range (first and last option)
constexpr NodeTypeCode NodeTypeText = 0x10007;         // text feature
constexpr NodeTypeCode NodeTypeEngineNumber = 0x10008; // number held by the engine
constexpr NodeTypeCode NodeTypeStatic = 0x10009;       // static text without a value
constexpr NodeTypeCode NodeTypeGroupBit = 0x100000;
constexpr NodeTypeCode NodeTypeGroupA = 0x100002;
constexpr NodeTypeCode NodeTypeGroupB = 0x100004; // the kind the main page and page layouts take

// How CollectByType and CollectByKey compare.
constexpr int CollectModeExact = 0;   // type equals the code
constexpr int CollectModeAnyBit = 1;  // type and code share a bit
constexpr int CollectModeKey = 2;     // key record's key equals the text

constexpr bool IsOptionType(NodeTypeCode type)
{
    return type == NodeTypeListA || type == NodeTypePickOne || type == NodeTypeListB;
}

constexpr bool IsValueType(NodeTypeCode type) { return type == NodeTypeRange || type == NodeTypeEngineNumber; }

constexpr bool IsGroupType(NodeTypeCode type) { return (type & NodeTypeGroupBit) != 0; }
