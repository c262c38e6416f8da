#pragma once
// Every fixed text of the description file: keywords, the delimiter sets that cut its tokens,
// and the words the readers compare with. Description files, the sample driver and the tests
// use these and only these. Custom keywords live in the "*%" comment space, so that a
// description file stays readable to other tools of its kind.

// DefaultWord, which preset entries share, comes with the model's names.
#include "model/ModelNames.h"

// Delimiter sets. Each read of the reader names the set that ends its token.
inline constexpr wchar_t KeywordDelimiters[] = L" \t\r\n:";
// A name may be followed by '/' and a label.
inline constexpr wchar_t NameDelimiters[] = L" \t\r\n:/";
// A label may hold blanks; a tab ends it and starts a tag.
inline constexpr wchar_t LabelDelimiters[] = L":\t\r\n";
inline constexpr wchar_t LineEndDelimiters[] = L"\r\n";
inline constexpr wchar_t QuoteDelimiters[] = L"\"";
inline constexpr wchar_t NumberDelimiters[] = L" \t\r\n:,";
inline constexpr wchar_t TreeDelimiters[] = L" \t\r\n:";
inline constexpr wchar_t TreeLeadDelimiters[] = L" \t\r\n:";
// Cuts a rest of line into words (table rows).
inline constexpr wchar_t TokenSeparators[] = L" ";

// Keywords of the keyword loop, in the order in which it compares them.
inline constexpr wchar_t GroupKeyword[] = L"*OpenGroup";
inline constexpr wchar_t DefinitionKeyword[] = L"*%Definition";
inline constexpr wchar_t DefinedGroupKeyword[] = L"*%SubGroup";
inline constexpr wchar_t FeatureKeyword[] = L"*%Feature";
inline constexpr wchar_t TextFeatureKeyword[] = L"*%Text";
inline constexpr wchar_t ConstraintKeywordA[] = L"*UIConstraints";
inline constexpr wchar_t ConstraintKeywordB[] = L"*NonUIConstraints";
inline constexpr wchar_t ConstraintKeywordC[] = L"*%Constraint";
inline constexpr wchar_t ConstraintKeywordD[] = L"*%NonUIConstraint";
inline constexpr wchar_t LinkKeyword[] = L"*%Link";
inline constexpr wchar_t ValueKeyword[] = L"*%Value";
inline constexpr wchar_t TableKeyword[] = L"*%Table";
inline constexpr wchar_t SwitchKeyword[] = L"*%Switch";
inline constexpr wchar_t AttributeKeyword[] = L"*%Attribute";
inline constexpr wchar_t SecondNameKeyword[] = L"*NickName";
inline constexpr wchar_t KeyRecordKeyword[] = L"*%Key";
inline constexpr wchar_t KeyRecordEndKeyword[] = L"*%KeyEnd";
inline constexpr wchar_t TreeElementKeyword[] = L"*%TreeElement";
inline constexpr wchar_t TreePropertyKeyword[] = L"*%TreeProperty";
inline constexpr wchar_t TreeReservedKeywordA[] = L"*%TreeReservedA";
inline constexpr wchar_t TreePairKeyword[] = L"*%TreePair";
inline constexpr wchar_t TreePropertyPairKeyword[] = L"*%TreePropertyPair";
inline constexpr wchar_t TreeReservedKeywordB[] = L"*%TreeReservedB";
inline constexpr wchar_t TreeReservedKeywordC[] = L"*%TreeReservedC";
inline constexpr wchar_t TreeReservedKeywordD[] = L"*%TreeReservedD";
inline constexpr wchar_t ModelNameKeyword[] = L"*%Model";
// Only in the setting-C modes 1 and 2: each swallows the token after it.
inline constexpr wchar_t ModeSkipKeyword[] = L"*%ModeSkip";
inline constexpr wchar_t CustomSizeKeyword[] = L"*CustomPageSize";
// In every mode: each swallows the token after it.
inline constexpr wchar_t SkipValueKeywordA[] = L"*%SkipA";
inline constexpr wchar_t SkipValueKeywordB[] = L"*%SkipB";

// Closes a group line for other readers of the file, which want every group closed before the
// next opens; the keyword loop passes over it, since a group line makes its group whole.
inline constexpr wchar_t GroupCloseKeyword[] = L"*CloseGroup";

// Words of the feature blocks.
inline constexpr wchar_t GroupClauseWord[] = L"*%InGroup";
inline constexpr wchar_t ListOpenWordA[] = L"*OpenUI";
inline constexpr wchar_t ListOpenWordB[] = L"*JCLOpenUI";
inline constexpr wchar_t ListKindWordA[] = L"PickMany";
inline constexpr wchar_t ListKindWordB[] = L"PickOne";
inline constexpr wchar_t ListKindWordC[] = L"Boolean";
inline constexpr wchar_t DefaultLineWord[] = L"*OrderDependency";
inline constexpr wchar_t OptionSkipWord[] = L"*End";
inline constexpr wchar_t OptionsEndWordA[] = L"*CloseUI";
inline constexpr wchar_t OptionsEndWordB[] = L"*JCLCloseUI";
inline constexpr wchar_t NumericKindWordA[] = L"*%Number";
inline constexpr wchar_t NumericKindWordB[] = L"*%EngineNumber";
inline constexpr wchar_t StaticKindWord[] = L"*%Static";
inline constexpr wchar_t SkipFeatureTag[] = L"skip";
inline constexpr wchar_t MissingGroupCaption[] = L"Missing feature group";
inline constexpr wchar_t TextFallbackGroupName[] = L"Main";

// Words of the description tree.
inline constexpr wchar_t TreeLeadText[] = L"element";
inline constexpr wchar_t IntegerKindWord[] = L"integer";
inline constexpr wchar_t RealKindWord[] = L"real";
inline constexpr wchar_t TextKindWord[] = L"text";

// Words of the table section (compared ignoring case).
inline constexpr wchar_t TableMarkerText[] = L"Table";
inline constexpr wchar_t TableStartWord[] = L"Begin";
inline constexpr wchar_t TableEntriesEndWordA[] = L"Entries";
inline constexpr wchar_t TableEntriesEndWordB[] = L"End";
inline constexpr wchar_t TableRangesEndWordA[] = L"Ranges";
inline constexpr wchar_t TableRangesEndWordB[] = L"End";
inline constexpr wchar_t TableEndWord[] = L"Finish";
// A table section line that names the section of the range lines after it: "#*Name".
inline constexpr wchar_t TableHeadingMark = L'#';
inline constexpr wchar_t TableSectionMark = L'*';

// Hex escapes in labels: "<hh>" stands for the character of code hh.
inline constexpr wchar_t HexEscapeOpen = L'<';
inline constexpr wchar_t HexEscapeClose = L'>';

// The fixed name of every value item (the feature names of the summary rows).
inline constexpr wchar_t ValueItemName[] = L"Value";
