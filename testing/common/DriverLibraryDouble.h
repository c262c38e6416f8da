#pragma once
// What the doubles of the driver's customisation and resource libraries answer alike: the icon
// table a test sets, name lists and "key|option" pairs scripted as one text.

#include <cstdint>
#include <vector>

#include "core/ExtensionRecords.h"

// The rows DoubleSetIconRows set; the double's reset clears them.
std::vector<ExtensionIconEntry>& IconRows();

// The icon table entry: a negative answer hands out no table.
int32_t AnswerIconTable(int32_t answer, ExtensionIconEntry** table, uint16_t* count);

// Splits "a|b|c" into names of ExtensionNameSize characters, ended by an empty name.
const wchar_t* NameList(const wchar_t* text);

// "key|option" into two buffers of size characters; without a bar the option is empty.
void FillKeyAndOption(const wchar_t* text, wchar_t* key, wchar_t* option, int size);
