#pragma once
// Texts for the XML reader's tests: the sample driver's XML description, read as the library
// reads it (narrow bytes in the ANSI code page, widened).

#include <string>

std::string ReadSampleXmlBytes();
std::wstring ReadSampleXml();

// Every byte becomes one wide character, embedded nulls included.
std::wstring WidenBytes(const std::string& bytes);
