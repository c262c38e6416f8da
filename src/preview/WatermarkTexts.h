#pragma once
// Fixed texts of the watermarks: registry keys, the record form, dialog names, formats and the
// fallbacks of the page strings. Each is defined once here.

// The machine-wide watermarks an administrator provides (HKEY_LOCAL_MACHINE, read only). The
// user's own watermarks live under UserKeyPathText (RegistryNames.h) in every mode.
inline constexpr wchar_t WatermarkKeyPath[] = L"Software\\PrinterUi\\Watermarks";
// Below the user's key: the 16 custom colours of the colour chooser, as lettered texts. The
// subkey text follows the key path directly, so it brings its own separator.
inline constexpr wchar_t CustomColoursSubkeyName[] = L"\\CustomColours";
// Red, green and blue of one custom colour.
inline constexpr wchar_t CustomColourFormat[] = L"%u,%u,%u";

// One stored watermark, its fields separated by single commas:
//   x, y, red, green, blue, three fixed fields, angle, weight, italic, height, face, text
// x and y are hundredths of an inch; a metric watermark writes a digit zero before x ("0-39"
// becomes "-039"). The text is last and runs to the end of the record; every backslash and
// comma in it is preceded by a backslash.
inline constexpr wchar_t WatermarkRecordFormat[] = L"%ls,%d,%u,%u,%u,TEXT,1,0,%d,%d,%d,%d,%ls,%ls";
inline constexpr int WatermarkRecordFieldCount = 14;
inline constexpr int WatermarkRecordFixedFields = 3;
inline constexpr wchar_t WatermarkEscapeCharacter = L'\\';
inline constexpr wchar_t WatermarkRecordSeparator = L',';

// Dialog names of the driver's libraries: the edit dialog, and the colour chooser's template
// (the empty name).
inline constexpr wchar_t EditWatermarkDialogName[] = L"EditWatermark";
inline constexpr wchar_t ColourChooserDialogName[] = L"";

// Fallbacks of the page strings.
inline constexpr wchar_t WatermarkFallbackFaceName[] = L"DejaVu Sans";
inline constexpr wchar_t ResourceFallbackText[] = L"Letter";
inline constexpr wchar_t WatermarkDeleteCaptionText[] = L"Delete watermark";
inline constexpr wchar_t EditWatermarkTitleText[] = L"Edit watermark";
inline constexpr wchar_t NewWatermarkTitleText[] = L"New watermark";

// Range messages: "The value of Size: must lie between 7 and 600."
inline constexpr wchar_t FieldRangeMessageFormat[] = L"%ls %ls %ls %d %ls %d.";
// Positions show hundredths as two decimals: "... between -99.99 and 99.99."
inline constexpr wchar_t PositionRangeMessageFormat[] = L"%ls %ls %ls %ls%d.%02d %ls %ls%d.%02d.";
inline constexpr wchar_t PositionTextFormat[] = L"%ls%d.%02d";
inline constexpr wchar_t MinusSignText[] = L"-";
inline constexpr wchar_t ZeroPositionText[] = L"0.00";

// The styles offered when the system names none for a face (weight, italic in the high word).
inline constexpr wchar_t RegularStyleText[] = L"Regular";
inline constexpr wchar_t BoldStyleText[] = L"Bold";
inline constexpr wchar_t ItalicStyleText[] = L"Italic";
inline constexpr wchar_t BoldItalicStyleText[] = L"Bold Italic";
// A text whose stored record would be longer than a record may be (commas and backslashes
// count twice there).
inline constexpr wchar_t TextTooLongText[] =
    L"The text is too long to be stored. Shorten it, or use fewer commas and backslashes.";

// The unit label of the position group.
inline constexpr wchar_t InchUnitText[] = L"Offset from the page centre, in inches";
inline constexpr wchar_t CentimetreUnitText[] = L"Offset from the page centre, in centimetres";
// The panel's controller, kept as a property of the panel's window.
inline constexpr wchar_t WatermarkControllerProperty[] = L"PrinterUiWatermarkController";
