#pragma once
// Fixed texts of the page preview, the preview container and the printer picture: the
// features and options whose current choices the preview word carries, the description
// attributes, the registry value of the start view, the names of the views' link nodes and
// the window class of the picture. The sample driver's description files and its renderer
// library use the same texts.

#include "description/PostProcessNames.h"
#include "model/ModelNames.h"

// Shared features the word builder reads besides those of the settings model: a booklet switch
// (on/off) and the feature whose cover option also punches.
inline constexpr wchar_t CompositeValueFeatureName[] = L"*Booklet";
inline constexpr wchar_t IconRuleFeatureName[] = L"*CoverSheet";
// The folding options that the punch code also knows, PictureOptionAName and PictureOptionBName,
// are the picture panel's (model/ModelNames.h).

// Features the word builder reads besides the shared ones.
inline constexpr wchar_t PreviewFeature1Name[] = L"*Punch";
inline constexpr wchar_t PreviewFeature2Name[] = L"*HolePunch";
inline constexpr wchar_t PreviewFeature3Name[] = L"*StapleLocation";
// The folds are the layout page's folding feature, whose picture panel shows them too.
inline constexpr const wchar_t* PreviewFeature4Name = PicturePanelFeatureName;
inline constexpr wchar_t PreviewFeature5Name[] = L"*StapleCount";
inline constexpr wchar_t PreviewFeature6Name[] = L"*StapleMode";

// Description attribute: OffWord leaves the punch code out of the word.
inline constexpr wchar_t PreviewCodeAttributeName[] = L"PreviewPunch";

// Options the word builder compares. 01 to 04 are also options of the two-sided feature.
inline constexpr wchar_t PreviewOptionName01[] = L"LongEdge";
inline constexpr wchar_t PreviewOptionName02[] = L"ShortEdge";
inline constexpr wchar_t PreviewOptionName03[] = L"DuplexNoTumble";
inline constexpr wchar_t PreviewOptionName04[] = L"DuplexTumble";
inline constexpr wchar_t PreviewOptionName05[] = L"LeftTwoHoles";
inline constexpr wchar_t PreviewOptionName06[] = L"LeftThreeHoles";
inline constexpr wchar_t PreviewOptionName07[] = L"LeftFourHoles";
inline constexpr wchar_t PreviewOptionName08[] = L"LeftMultiHoles";
inline constexpr wchar_t PreviewOptionName09[] = L"LeftHoles";
inline constexpr wchar_t PreviewOptionName10[] = L"LeftEdge";
inline constexpr wchar_t PreviewOptionName11[] = L"Left";
inline constexpr wchar_t PreviewOptionName12[] = L"LeftBinding";
inline constexpr wchar_t PreviewOptionName13[] = L"LeftPunch";
inline constexpr wchar_t PreviewOptionName14[] = L"LeftPunchWide";
inline constexpr wchar_t PreviewOptionName15[] = L"TopTwoHoles";
inline constexpr wchar_t PreviewOptionName16[] = L"TopHoles";
inline constexpr wchar_t PreviewOptionName17[] = L"LongEdgeHoles";
inline constexpr wchar_t PreviewOptionName18[] = L"ShortEdgeHoles";
inline constexpr wchar_t PreviewOptionName19[] = L"Centre";
inline constexpr wchar_t PreviewOptionName20[] = L"BookletHoles";
inline constexpr wchar_t PreviewOptionName21[] = L"RightHoles";
inline constexpr wchar_t PreviewOptionName22[] = L"RightTwoHoles";
inline constexpr wchar_t PreviewOptionName23[] = L"RightThreeHoles";
inline constexpr wchar_t PreviewOptionName24[] = L"RightFourHoles";
inline constexpr wchar_t PreviewOptionName25[] = L"RightMultiHoles";
inline constexpr wchar_t PreviewOptionName26[] = L"RightEdge";
inline constexpr wchar_t PreviewOptionName27[] = L"Right";
inline constexpr wchar_t PreviewOptionName28[] = L"Top";
inline constexpr wchar_t PreviewOptionName29[] = L"TopEdge";
inline constexpr wchar_t PreviewOptionName30[] = L"Bottom";
inline constexpr wchar_t PreviewOptionName31[] = L"BottomEdge";
inline constexpr wchar_t PreviewOptionName32[] = L"BottomTwoHoles";
inline constexpr wchar_t PreviewOptionName33[] = L"BottomHoles";
inline constexpr wchar_t PreviewOptionName34[] = L"Saddle";
inline constexpr wchar_t PreviewOptionName35[] = L"SaddleStitch";
inline constexpr wchar_t PreviewOptionName36[] = L"PerfectBind";
inline constexpr wchar_t PreviewOptionName37[] = L"LeftTop";
inline constexpr wchar_t PreviewOptionName38[] = L"LeftTopHoles";
inline constexpr wchar_t PreviewOptionName39[] = L"RightTop";
inline constexpr wchar_t PreviewOptionName40[] = L"RightTopHoles";
inline constexpr wchar_t PreviewOptionName41[] = L"LeftWide";
inline constexpr wchar_t PreviewOptionName42[] = L"RightWide";
inline constexpr wchar_t PreviewOptionName43[] = L"AutoEdge";
inline constexpr wchar_t PreviewOptionName44[] = L"CoverPunch";
inline constexpr wchar_t PreviewOptionName45[] = L"TopLeft";
inline constexpr wchar_t PreviewOptionName46[] = L"TopLeftDual";
inline constexpr wchar_t PreviewOptionName47[] = L"TopRightDual";
inline constexpr wchar_t PreviewOptionName48[] = L"LeftDual";
inline constexpr wchar_t PreviewOptionName49[] = L"TopLeftTriple";
inline constexpr wchar_t PreviewOptionName50[] = L"TopRightTriple";
inline constexpr wchar_t PreviewOptionName51[] = L"LeftTriple";
inline constexpr wchar_t PreviewOptionName52[] = L"SaddleLeft";
inline constexpr wchar_t PreviewOptionName53[] = L"SaddleTop";
inline constexpr wchar_t PreviewOptionName54[] = L"SaddleRight";
inline constexpr wchar_t PreviewOptionName55[] = L"ByCountLeft";
inline constexpr wchar_t PreviewOptionName56[] = L"One";
inline constexpr wchar_t PreviewOptionName57[] = L"Two";
inline constexpr wchar_t PreviewOptionName58[] = L"Three";
inline constexpr wchar_t PreviewOptionName59[] = L"Stitched";
inline constexpr wchar_t PreviewOptionName60[] = L"NoStaple";
inline constexpr wchar_t PreviewOptionName61[] = L"Single";
inline constexpr wchar_t PreviewOptionName62[] = L"Double";
inline constexpr wchar_t PreviewOptionName63[] = L"Triple";
inline constexpr wchar_t PreviewOptionName64[] = L"Stitch";
inline constexpr wchar_t PreviewOptionName65[] = L"StapleFirst";
inline constexpr wchar_t PreviewOptionName66[] = L"StapleSecond";
inline constexpr wchar_t PreviewOptionName67[] = L"ByCountTop";
inline constexpr wchar_t PreviewOptionName68[] = L"ByCountSide";
inline constexpr const wchar_t* PreviewOptionName69 = PictureOptionBName;
inline constexpr const wchar_t* PreviewOptionName70 = PictureOptionCName;
inline constexpr wchar_t PreviewOptionName71[] = L"LetterFold";
inline constexpr wchar_t PreviewOptionName72[] = L"ZigZagFold";
inline constexpr wchar_t PreviewOptionName73[] = L"GateFold";

// Paper sizes that turn the automatic punch edge round.
inline constexpr wchar_t SpecialPaperName01[] = L"Env10";
inline constexpr wchar_t SpecialPaperName02[] = L"EnvDL";
inline constexpr wchar_t SpecialPaperName03[] = L"EnvC5";
inline constexpr wchar_t SpecialPaperName04[] = L"EnvC6";
inline constexpr wchar_t SpecialPaperName05[] = L"EnvMonarch";
inline constexpr wchar_t SpecialPaperName06[] = L"EnvB5";
inline constexpr wchar_t SpecialPaperName07[] = L"Postcard";
inline constexpr wchar_t SpecialPaperName08[] = L"DoublePostcard";
inline constexpr wchar_t SpecialPaperName09[] = L"Index3x5";
inline constexpr wchar_t SpecialPaperName10[] = L"Index4x6";
inline constexpr wchar_t SpecialPaperName11[] = L"Index5x8";
inline constexpr wchar_t SpecialPaperName12[] = L"Label";
inline constexpr wchar_t SpecialPaperName13[] = L"Transparency";

// The link nodes of the two views; they join no group.
inline constexpr wchar_t PreviewNodeName[] = L"PagePreview";
inline constexpr wchar_t PreviewNodeLabel[] = L"Page preview";
inline constexpr wchar_t PictureNodeName[] = L"PrinterPicture";
inline constexpr wchar_t PictureNodeLabel[] = L"Printer picture";

inline constexpr wchar_t RendererMissingText[] = L"The driver's preview library could not be loaded.";

// The main page's start view, in the user's printer key: 1 the printer picture, 0 the preview.
inline constexpr wchar_t PreviewChoiceValueName[] = L"PreviewView";
// Description attribute that puts two bitmap buttons in place of the tabs.
inline constexpr wchar_t PreviewButtonsAttributeName[] = L"PreviewSwitch";
inline constexpr wchar_t PreviewButtonsAttributeValue[] = L"Buttons";

inline constexpr wchar_t PicturePanelClassName[] = L"PrinterUiPicturePanel";
