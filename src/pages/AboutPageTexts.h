#pragma once
// Fixed texts and ids of the about page, each defined once (the off word of the picture
// attribute is the model's AltOffWord).

// The group whose page is the about page, and its placeholders: each static's rectangle
// receives one text, the statics themselves stay hidden.
inline constexpr wchar_t AboutGroupName[] = L"About";

enum AboutPlaceholderId : int {
    AboutSecondNameText = 1637,
    AboutModelText = 1656,
    AboutVersionText = 1652,
    AboutFilesText = 1651,
    AboutNoticeTextA = 1653,
    AboutNoticeTextB = 1654,
    AboutVariantText = 1655,
    AboutExtraText = 1592,
};

// Strings of the resource library, one of the customisation library and one of this library.
enum AboutStringId : int {
    AboutLibraryNameString = 12106, // this library's own module
    AboutModelString = 12107,
    AboutVersionString = 12108,
    AboutInterfaceString = 12109,
    AboutNoticeStringA = 12110,
    AboutNoticeStringB = 12111,
    AboutVariantString = 12112,
    AboutFilesString = 12114,
    AboutExtraString = 12184, // the customisation library
};

// The model picture, and the two a description attribute may choose instead (or none).
enum AboutBitmapId : int {
    AboutDefaultBitmap = 403,
    AboutBitmapB = 584,
    AboutBitmapA = 585,
};

inline constexpr wchar_t AboutBitmapAttributeName[] = L"AboutPicture";
inline constexpr wchar_t AboutBitmapValueA[] = L"Wide";
inline constexpr wchar_t AboutBitmapValueB[] = L"Compact";
inline constexpr wchar_t AboutExtraAttributeName[] = L"AboutExtra";
inline constexpr wchar_t AboutVersionJoinText[] = L", ";
inline constexpr wchar_t AboutFileJoinText[] = L" / ";
inline constexpr wchar_t AboutVersionFormat[] = L"%u.%u.%u.%u";
