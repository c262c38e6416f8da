/*
 * Keeps a free text in the option's own buffer. Name and label report EmptyText instead, so
 * callers reach the text by comparing with OptionNameEquals or copying with CopyOptionText.
 */
#include "model/TextOption.h"

#include "base/BoundedText.h"
#include "base/CoreTexts.h"

TextOption::TextOption(const wchar_t* text) : OptionItem(0) { CopyText(text_, TextSize, text); }

const wchar_t* TextOption::GetOptionName() { return EmptyText; }

const wchar_t* TextOption::GetOptionLabel() { return EmptyText; }

bool TextOption::OptionNameEquals(const wchar_t* text) { return TextEquals(text_, text); }

void TextOption::SetOptionText(const wchar_t* text) { CopyText(text_, TextSize, text); }

void TextOption::CopyOptionText(wchar_t* buffer, size_t size) const { CopyText(buffer, size, text_); }
