#pragma once
// Fixed texts of the printer context, each defined once.

// Registry value names of the user printer key (numbers kept as decimal text).
inline constexpr wchar_t PageUnitsValueName[] = L"PageUnitsUS";
inline constexpr wchar_t CustomSizeUnitsValueName[] = L"CustomSizeUnitsUS";

// Face of the small font (kind 8).
inline constexpr wchar_t SmallFontFaceName[] = L"Small Fonts";

// The customisation library's attribute that switches the device lookup from the port text off.
inline constexpr wchar_t DeviceLookupAttributeName[] = L"DeviceLookup";

// Resource string 78 names the driver's home paper; this text stands in when the resource
// library lacks it, and a library whose string 78 is this very text is a U.S. build (inches).
inline constexpr wchar_t ResourceFallbackText[] = L"Letter";

// Component paths handed to the platform's file functions: any driver folder up to MAX_PATH.
constexpr size_t ComponentPathSize = 260;

// A condition on this feature, when the printer has no such feature, holds only when the
// description attribute of the same state names the option.
inline constexpr wchar_t AttributeBackedFeatureName[] = L"*InstalledFinisher";
inline constexpr wchar_t AttributeBackedAttributeName[] = L"InstalledFinisher";

// Shown once per query when the driver names a page whose template its library lacks; the
// page's label goes in.
inline constexpr wchar_t MissingPageTemplateFormat[] =
    L"The page \"%ls\" cannot be shown: the printer driver lacks its layout. The other pages are shown.";

// The message box of an extension API export called with a required pointer missing; the
// export's name goes in (and is the box's caption).
inline constexpr wchar_t ApiNullArgumentFormat[] = L"%ls was called with a required argument missing.";
