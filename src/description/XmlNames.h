#pragma once
// Fixed texts of the XML description: the reader's syntax words and messages, and the element,
// attribute and word names that the overlay looks for. Names are compared ignoring case.

// Declarations that the reader recognises after "<!" (they must begin with D, E and A).
inline constexpr wchar_t XmlDocTypeWord[] = L"DOCTYPE";
inline constexpr wchar_t XmlElementDeclWord[] = L"ELEMENT";
inline constexpr wchar_t XmlAttributeDeclWord[] = L"ATTLIST";

// Texts of the tokens that stand for themselves.
inline constexpr wchar_t XmlStartTagText[] = L"<";
inline constexpr wchar_t XmlEndTagText[] = L"</";
inline constexpr wchar_t XmlSlashText[] = L"/";
inline constexpr wchar_t XmlTagCloseText[] = L">";
inline constexpr wchar_t XmlOpenBracketText[] = L"[";
inline constexpr wchar_t XmlCloseBracketText[] = L"]";
inline constexpr wchar_t XmlEqualsText[] = L"=";

// Messages of a malformed description (the format takes the line, then the column).
inline constexpr wchar_t XmlErrorCaption[] = L"XML description";
inline constexpr wchar_t XmlErrorFormat[] = L"The XML description has a syntax error at line %d, column %d.";
inline constexpr wchar_t XmlUnexpectedEndText[] = L"The XML description ends unexpectedly.";

// Elements of the overlay (direct children of the root).
inline constexpr wchar_t XmlConstraintElement[] = L"constraint";
inline constexpr wchar_t XmlControlKindElement[] = L"control";
inline constexpr wchar_t XmlIgnoredElement[] = L"note";
inline constexpr wchar_t XmlRemoveOptionElement[] = L"remove";
inline constexpr wchar_t XmlValueListElement[] = L"values";
inline constexpr wchar_t XmlFlagElement[] = L"overlay";

// Attributes of the overlay's elements.
inline constexpr wchar_t XmlKindAttribute[] = L"kind";
inline constexpr wchar_t XmlNameAttribute[] = L"name";
inline constexpr wchar_t XmlOptionAttribute[] = L"option";
inline constexpr wchar_t XmlFlagAttribute[] = L"flag";

// Words of the overlay's attribute values.
inline constexpr wchar_t XmlLinkWord[] = L"link";
inline constexpr wchar_t XmlNoResolveWord[] = L"noresolve";
inline constexpr wchar_t XmlRadioWord[] = L"Radio";
inline constexpr wchar_t XmlThirdWord[] = L"Third";
