#pragma once
// Type codes of the view elements: one bit under 0x200000 per class, so that code holding a
// plain element can tell a section or a panel without run-time type information.

#include <cstdint>

using ElementTypeCode = int32_t;

constexpr ElementTypeCode ElementTypeBase = 0x200000;         // plain elements, containers, the preview
constexpr ElementTypeCode ElementTypeNone = 0x200001;         // "no element": never stored in one
constexpr ElementTypeCode ElementTypeScrollView = 0x200002;
constexpr ElementTypeCode ElementTypeSection = 0x200004;
constexpr ElementTypeCode ElementTypePropertyPage = 0x200008;
constexpr ElementTypeCode ElementTypePanel = 0x200010;
constexpr ElementTypeCode ElementTypeComboBox = 0x200020;
constexpr ElementTypeCode ElementTypeCheckBox = 0x200040;
constexpr ElementTypeCode ElementTypeRadioGroup = 0x200080;
constexpr ElementTypeCode ElementTypeControl = 0x200100;
constexpr ElementTypeCode ElementTypeTextField = 0x200200;
constexpr ElementTypeCode ElementTypeNumberField = 0x200400;
constexpr ElementTypeCode ElementTypeSeparator = 0x200800;
