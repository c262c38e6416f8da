#pragma once
// Fixed names by which the settings model finds features, options, groups and tags. The
// description files, the pages and the driver's libraries use the same texts. Every feature
// name begins with '*' (presets read back only entries whose names do).

#include <cstdint>

// Tags.
inline constexpr wchar_t TagSeparatorText[] = L",";
inline constexpr wchar_t TextLengthTag[] = L"minlen";

// Key texts that decide the kind of a top-level group.
inline constexpr wchar_t GroupKindTextA[] = L"kindA";
inline constexpr wchar_t GroupKindTextB[] = L"kindB";

// Status classes of nodes (tags) and options (flag bits), shown as status icons 620, 621 and
// 622. No tag word may occur inside another: tags are found by substring.
inline constexpr wchar_t ClassTagC[] = L"statusC";
inline constexpr wchar_t ClassTagB[] = L"statusB";
inline constexpr wchar_t ClassTagA[] = L"statusA";
constexpr uint32_t ClassFlagC = 1;
constexpr uint32_t ClassFlagB = 2;
constexpr uint32_t ClassFlagA = 4;

// Option words of the on/off features.
inline constexpr wchar_t OnWord[] = L"True";
inline constexpr wchar_t OffWord[] = L"False";
// The other "off" options: the option an empty option name of a constraint leaves out ("every
// option but off"), and a third spelling. An installable option is removed by choosing the
// first of these that it has.
inline constexpr wchar_t AltOffWord[] = L"None";
inline constexpr wchar_t ThirdOffWord[] = L"Off";

// The default word of the description file and of preset entries.
inline constexpr wchar_t DefaultWord[] = L"Default";

// Features.
// Combo boxes rebuild their lists when either of these changes: their constraints decide which
// options other features offer.
inline constexpr wchar_t ComboRuleFeatureAName[] = L"*ComboRuleA";
inline constexpr wchar_t ComboRuleFeatureBName[] = L"*ComboRuleB";
inline constexpr wchar_t PaperSizeFeatureName[] = L"*PageSize";
inline constexpr wchar_t CountFeatureName[] = L"*Copies";
inline constexpr wchar_t OrientationFeatureName[] = L"*Orientation";
inline constexpr wchar_t PageExceptionFeatureName[] = L"*PageExceptions";
inline constexpr wchar_t ValueMapSourceFeatureName[] = L"*BindingEdge";
inline constexpr wchar_t ValueMapTargetFeatureName[] = L"*Duplex";
inline constexpr wchar_t OptionNameTargetFeatureName[] = L"*OrientationRotate";

// Custom paper sizes: three indexed options and one plain one, named from the stem.
inline constexpr wchar_t CustomSizeStemText[] = L"Custom";
inline constexpr wchar_t IndexedSizeNameFormat[] = L"%ls%d";
// The plain name is the stem itself, as the description names its plain custom option.
inline constexpr wchar_t PlainSizeNameFormat[] = L"%ls";
constexpr int CustomSizeIndexedCount = 3;
// The first indexed size: while the paper size has it, the host's custom sizes are offered.
inline constexpr wchar_t ExtraOptionNameFormat[] = L"%ls0";
// Host number holding the index of the chosen indexed size (settings B and C 0); 3 stands for
// the host's own paper option.
constexpr int CustomSizeIndexNumberId = 36;
// Host coded numbers (setting C 1 or 2): the custom size's index, and whether the host offers
// custom sizes at all (-1: it does not).
constexpr wchar_t CustomSizeIndexCode = L'8';
constexpr wchar_t ExtraOptionCode = L'N';
constexpr int32_t ExtraOptionAbsentNumber = -1;

// Separators of the library's one-line records (page exceptions, presets, conflict lists,
// watermarks); each is one character.
inline constexpr wchar_t ListSeparatorText[] = L"\t";
inline constexpr wchar_t FieldSeparatorText[] = L",";

// Option names of the two-way switch features; the first character is the switch's digit.
inline constexpr wchar_t SwitchOption0Name[] = L"0";
inline constexpr wchar_t SwitchOption1Name[] = L"1";

// Groups that get built-in features.
inline constexpr wchar_t MainGroupName[] = L"Main";
// The group whose sections put the paper size first, and the page-exception list keeps.
inline constexpr wchar_t PageExceptionGroupName[] = L"Paper";
inline constexpr wchar_t AltMainGroupName[] = L"Basic";
inline constexpr wchar_t LayoutGroupName[] = L"Layout";
inline constexpr wchar_t AltLayoutGroupName[] = L"PageLayout";
inline constexpr wchar_t FontGroupName[] = L"Fonts";
inline constexpr wchar_t SwitchGroupAName[] = L"SwitchesA";
inline constexpr wchar_t SwitchGroupBName[] = L"SwitchesB";
inline constexpr wchar_t WatermarkGroupName[] = L"Watermarks";
inline constexpr wchar_t WatermarkGroupBName[] = L"Stamps";
inline constexpr wchar_t OptionsGroupName[] = L"Options";
inline constexpr wchar_t SummaryNodeName[] = L"*Summary";
// The main page's preset selector, a node of the main group; the context tells it of changes.
inline constexpr wchar_t PresetNodeName[] = L"PresetSelector";

// Tag of every built-in feature but the watermark switches.
inline constexpr wchar_t BuiltInFeatureTag[] = L"builtin";

// Built-in features.
inline constexpr wchar_t PagesPerSheetFeatureName[] = L"*NUp";
inline constexpr wchar_t PagesPerSheetSwitchFeatureName[] = L"*NUpBorder";
inline constexpr wchar_t NumberPanelFeatureName[] = L"*Scaling";
inline constexpr wchar_t OrientationSwitch1FeatureName[] = L"*OrientationSwitch1";
inline constexpr wchar_t OrientationSwitch2FeatureName[] = L"*OrientationSwitch2";
inline constexpr wchar_t WatermarkFeatureName[] = L"*Watermark";
inline constexpr wchar_t WatermarkSwitch1FeatureName[] = L"*WatermarkSwitch1";
inline constexpr wchar_t WatermarkSwitch2FeatureName[] = L"*WatermarkSwitch2";
inline constexpr wchar_t WatermarkSwitch3FeatureName[] = L"*WatermarkSwitch3";
inline constexpr wchar_t RangeSwitchAFeatureName[] = L"*RangeSwitchA";
inline constexpr wchar_t RangeSwitchBFeatureName[] = L"*RangeSwitchB";
inline constexpr wchar_t ExtraChoiceFeatureName[] = L"*ExtraChoice";
inline constexpr wchar_t FontChoiceFeatureName[] = L"*FontChoice";
inline constexpr wchar_t FontSwitchFeatureName[] = L"*FontSwitch";
inline constexpr wchar_t FontChoice3FeatureName[] = L"*FontChoice3";
inline constexpr wchar_t FontChoice4FeatureName[] = L"*FontChoice4";
inline constexpr wchar_t FontChoice5FeatureName[] = L"*FontChoice5";
inline constexpr wchar_t FontChoice10FeatureName[] = L"*FontChoice10";
inline constexpr wchar_t FontToggleFeatureName[] = L"*FontToggle";
inline constexpr wchar_t FontNumberFeatureName[] = L"*FontNumber";
inline constexpr wchar_t FontVersionSwitchAFeatureName[] = L"*FontVersionSwitchA";
inline constexpr wchar_t FontVersionSwitchBFeatureName[] = L"*FontVersionSwitchB";
inline constexpr wchar_t OptionsChoiceAFeatureName[] = L"*OptionsChoiceA";
inline constexpr wchar_t OptionsChoiceBFeatureName[] = L"*OptionsChoiceB";
inline constexpr wchar_t OptionsChoiceCFeatureName[] = L"*OptionsChoiceC";
inline constexpr wchar_t OptionsChoiceDFeatureName[] = L"*OptionsChoiceD";
inline constexpr wchar_t OptionsChoiceEFeatureName[] = L"*OptionsChoiceE";
inline constexpr wchar_t OptionsSwitchFeatureName[] = L"*OptionsSwitch";
inline constexpr wchar_t OptionsToggleFeatureName[] = L"*OptionsToggle";
inline constexpr wchar_t OptionsNumberAFeatureName[] = L"*OptionsNumberA";
inline constexpr wchar_t OptionsNumberBFeatureName[] = L"*OptionsNumberB";
inline constexpr wchar_t OptionsRangeAFeatureName[] = L"*OptionsRangeA";
inline constexpr wchar_t OptionsRangeBFeatureName[] = L"*OptionsRangeB";
inline constexpr wchar_t OptionsRangeCFeatureName[] = L"*OptionsRangeC";

// Described features of the layout panels. The third orientation switch: with it present the
// orientation feature loses its last option, and the panel's rotation box switches it.
inline constexpr wchar_t OrientationSwitch3FeatureName[] = L"*OrientationSwitch3";
// The picture panel's feature, its options with pictures, and the second feature it describes
// (whose option of this name stands for the paper size itself).
inline constexpr wchar_t PicturePanelFeatureName[] = L"*Folding";
inline constexpr wchar_t PictureOptionAName[] = L"Booklet";
inline constexpr wchar_t PictureOptionBName[] = L"HalfFold";
inline constexpr wchar_t PictureOptionCName[] = L"TriFold";
inline constexpr wchar_t PictureSecondFeatureName[] = L"*CoverPaper";
inline constexpr wchar_t PictureSameAsPaperOptionName[] = L"SameAsPaper";
// A static note of a page shown by a panel without controls of its own.
inline constexpr wchar_t EmptyPanelFeatureName[] = L"*LayoutNote";
// The page of the installable options and the sub-group whose features they are; a node of
// that group with the excluded name is not offered for installing.
inline constexpr wchar_t InstalledOptionsGroupName[] = L"Installed";
inline constexpr wchar_t InstallablesGroupName[] = L"InstallableOptions";
inline constexpr wchar_t InstallablesExcludedName[] = L"*InstallablesFromDevice";
// Paper media of the summary's default rows (the alternative name first).
inline constexpr wchar_t PaperMediaFeatureName[] = L"*MediaType";
inline constexpr wchar_t PaperMediaAltFeatureName[] = L"*MediaKind";
// Features that panels and dialogs of the main page show themselves: the summary does not
// offer them as rows.
inline constexpr wchar_t ModeFeatureName[] = L"*PrintMode";
inline constexpr wchar_t MainSwitchAFeatureName[] = L"*MainSwitchA";
inline constexpr wchar_t MainSwitchBFeatureName[] = L"*MainSwitchB";
inline constexpr wchar_t MainSwitchCFeatureName[] = L"*MainSwitchC";
inline constexpr wchar_t MainPairFeatureName[] = L"*MainPair";
inline constexpr wchar_t MainTripleFeatureName[] = L"*MainTriple";
inline constexpr wchar_t MainListAFeatureName[] = L"*MainListA";
inline constexpr wchar_t MainListBFeatureName[] = L"*MainListB";
inline constexpr wchar_t MainListCFeatureName[] = L"*MainListC";
inline constexpr wchar_t MainListDFeatureName[] = L"*MainListD";
inline constexpr wchar_t MainListDSwapFeatureName[] = L"*MainListDSwap";
inline constexpr wchar_t OptionDialogAFeature1Name[] = L"*OptionA1";
inline constexpr wchar_t OptionDialogAFeature2Name[] = L"*OptionA2";
inline constexpr wchar_t OptionDialogAFeature3Name[] = L"*OptionA3";
inline constexpr wchar_t OptionDialogBList1FeatureName[] = L"*OptionBList1";
inline constexpr wchar_t OptionDialogBList2FeatureName[] = L"*OptionBList2";
inline constexpr wchar_t OptionDialogBList3FeatureName[] = L"*OptionBList3";
inline constexpr wchar_t OptionDialogBSwitch1FeatureName[] = L"*OptionBSwitch1";
inline constexpr wchar_t OptionDialogBSwitch2FeatureName[] = L"*OptionBSwitch2";
inline constexpr wchar_t OptionDialogBSwitch3FeatureName[] = L"*OptionBSwitch3";
inline constexpr wchar_t FrontCoverSourceFeatureName[] = L"*FrontCoverSource";
inline constexpr wchar_t FrontCoverMediaFeatureName[] = L"*FrontCoverMedia";
inline constexpr wchar_t BackCoverSourceFeatureName[] = L"*BackCoverSource";
inline constexpr wchar_t BackCoverMediaFeatureName[] = L"*BackCoverMedia";

// Features the model itself looks at.
inline constexpr wchar_t RingSlotFeatureName[] = L"*SessionSlot";
inline constexpr wchar_t EngineCommitFeatureName[] = L"*EngineMode";
inline constexpr wchar_t ToolPanelFeatureName[] = L"*ToolMode";

// Options of the built-in features. The pages-per-sheet option of one page is the switch's
// "on" option: both must begin with the digit 1.
inline constexpr wchar_t OrientationOption0Name[] = L"Portrait";
inline constexpr wchar_t OrientationOption1Name[] = L"Landscape";
inline constexpr wchar_t OrientationOption2Name[] = L"RotatedPortrait";
inline constexpr wchar_t OrientationLastOptionName[] = L"RotatedLandscape";
inline constexpr wchar_t PagesPerSheetOption2Name[] = L"2";
inline constexpr wchar_t PagesPerSheetOption4Name[] = L"4";
inline constexpr wchar_t PagesPerSheetOption6Name[] = L"6";
inline constexpr wchar_t PagesPerSheetOption9Name[] = L"9";
inline constexpr wchar_t PagesPerSheetOption16Name[] = L"16";
inline constexpr wchar_t OptionsChoiceAOption3Name[] = L"3";
inline constexpr wchar_t OptionsChoiceBOption0Name[] = L"ChoiceB0";
inline constexpr wchar_t OptionsChoiceBOption1Name[] = L"ChoiceB1";
inline constexpr wchar_t OptionsChoiceBOption2Name[] = L"ChoiceB2";
inline constexpr wchar_t OptionsChoiceBOption3Name[] = L"ChoiceB3";
inline constexpr wchar_t OptionsChoiceCOption0Name[] = L"ChoiceC0";
inline constexpr wchar_t OptionsChoiceCOption1Name[] = L"ChoiceC1";
inline constexpr wchar_t OptionsChoiceDOption0Name[] = L"ChoiceD0";
inline constexpr wchar_t OptionsChoiceDOption1Name[] = L"ChoiceD1";
inline constexpr wchar_t OptionsChoiceDOption2Name[] = L"ChoiceD2";
inline constexpr wchar_t OptionsChoiceDOption3Name[] = L"ChoiceD3";

// Labels of built-in features and options that have no string resource.
inline constexpr wchar_t WatermarkLabelText[] = L"Watermark";
inline constexpr wchar_t CountLabelText[] = L"Copies";
inline constexpr wchar_t PageExceptionFallbackLabelText[] = L"Page exceptions";
inline constexpr wchar_t ExtraChoiceLabelText[] = L"Extra choice";
inline constexpr wchar_t FontChoiceLabelText[] = L"Font choice";
inline constexpr wchar_t FontSwitchLabelText[] = L"Font switch";
inline constexpr wchar_t FontChoice3LabelText[] = L"Font choice (3)";
inline constexpr wchar_t FontChoice4LabelText[] = L"Font choice (4)";
inline constexpr wchar_t FontChoice5LabelText[] = L"Font choice (5)";
inline constexpr wchar_t FontChoice10LabelText[] = L"Font choice (10)";
inline constexpr wchar_t FontToggleLabelText[] = L"Font toggle";
inline constexpr wchar_t FontNumberLabelText[] = L"Font number";
inline constexpr wchar_t FontVersionSwitchALabelText[] = L"Font switch A";
inline constexpr wchar_t FontVersionSwitchBLabelText[] = L"Font switch B";
inline constexpr wchar_t OptionsChoiceALabelText[] = L"Choice A";
inline constexpr wchar_t OptionsChoiceBLabelText[] = L"Choice B";
inline constexpr wchar_t OptionsChoiceCLabelText[] = L"Choice C";
inline constexpr wchar_t OptionsChoiceDLabelText[] = L"Choice D";
inline constexpr wchar_t OptionsChoiceELabelText[] = L"Choice E";
inline constexpr wchar_t OptionsSwitchLabelText[] = L"Switch";
inline constexpr wchar_t OptionsToggleLabelText[] = L"Toggle";
inline constexpr wchar_t OptionsNumberALabelText[] = L"Number A";
inline constexpr wchar_t OptionsNumberBLabelText[] = L"Number B";
inline constexpr wchar_t OptionsRangeALabelText[] = L"Range A";
inline constexpr wchar_t OptionsRangeBLabelText[] = L"Range B";
inline constexpr wchar_t OptionsRangeCLabelText[] = L"Range C";
inline constexpr wchar_t RangeSwitchBLabelText[] = L"Switch B";

// Attribute whose value OnWord switches the description's optional behaviour on.
inline constexpr wchar_t AttributeSwitchName[] = L"Classify";

// Tags that choose the control a view element builds for a feature.
inline constexpr wchar_t ComboTag[] = L"combo";
inline constexpr wchar_t RadioTag[] = L"radio";
inline constexpr wchar_t ThirdElementTag[] = L"third";
// The window class of a combo box; also the control-kind word of the XML description.
inline constexpr wchar_t ComboBoxClassName[] = L"ComboBox";

// Groups and tags that decide which groups become pages and how a page is laid out. Names
// here are compared without regard to case when pages are admitted, exactly when a layout is
// chosen.
inline constexpr wchar_t PageSetTwoGroupName[] = L"Device";
inline constexpr wchar_t PageSetTwoTag[] = L"pagesettwo";
inline constexpr wchar_t PageSetZeroTag[] = L"pagesetzero";
inline constexpr wchar_t NtSkippedGroupName[] = L"Extras";
inline constexpr wchar_t SpecialLayoutGroupName[] = L"Sections";
inline constexpr wchar_t ArrangedLayoutGroupNameA[] = L"Paper";
inline constexpr wchar_t ArrangedLayoutGroupNameB[] = L"Finishing";

// Tags of text features that the user types as into a password field. Their texts are secrets:
// they stay out of presets, the registry form of presets, preset files and the trace log.
inline constexpr wchar_t MaskedTagA[] = L"password";
inline constexpr wchar_t MaskedTagB[] = L"secret";
inline constexpr wchar_t MaskedTagC[] = L"pincode";

// The mode panel (its mode feature ModeFeatureName and the option dialogs' features are named
// above): the options of the mode feature, the model attribute that asks for its reduced layout,
// and the key of the option dialog its button opens.
inline constexpr wchar_t ModesGroupName[] = L"Modes"; // the group whose page shows these panels
inline constexpr wchar_t MainCaptionCFallbackText[] = L"Standard"; // modes 0 and 1
inline constexpr wchar_t ModeOption2Name[] = L"Saving";
inline constexpr wchar_t ModelAttributeName[] = L"ModelVariant";
inline constexpr wchar_t ModelVariantFValue[] = L"F";
inline constexpr wchar_t ModeDialogKey[] = L"ModeOptions";
inline constexpr wchar_t OptionDialogBFirstOptionName[] = L"True";
inline constexpr wchar_t OptionDialogBSecondOptionName[] = L"False";

// The option-tool panel (feature ToolPanelFeatureName): the option that offers the driver's
// tool, the options with pictures, and the tool library's one entry.
inline constexpr wchar_t ToolEnableOptionName[] = L"Custom";
inline constexpr wchar_t ToolIconOptionA[] = L"Light";
inline constexpr wchar_t ToolIconOptionB[] = L"Normal";
inline constexpr wchar_t ToolIconOptionC[] = L"Dark";
inline constexpr char ToolEntryName[] = "RunPrinterTool";

// The composite-value panel (offered by the description attribute CompositeValueFeatureName of
// PreviewNames.h): the feature the panel stands in for on its page, and the engine's text of its
// four fields.
inline constexpr wchar_t CompositeValuePanelName[] = L"*SeparatorSheets";
inline constexpr wchar_t CompositeValueFormat[] = L"%d,%d,%d,%d";
