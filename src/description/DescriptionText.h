#pragma once
// In-place text operations of the description readers on token texts.

// Cuts every blank and tab at the end of the text.
void TrimTrailingBlanks(wchar_t* text);

// Replaces each "<hh>" of a label by the character of code hh. Only two hexadecimal digits
// whose value is not zero make a character: anything else ("<zz>", "<00>", "<4>") is kept as
// it stands, so a label is never cut short or given a character nobody wrote.
void DecodeHexEscapes(wchar_t* text);
