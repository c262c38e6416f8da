#pragma once
// Description files of a chosen size, written with the reader's own keywords, so the load
// benchmark can measure files as large as the largest real printer descriptions without
// shipping one. The same shape always gives the same bytes (a fixed-seed generator picks the
// constraint pairs).
//
//   *OpenGroup: Paper/Paper	paper
//   *CloseGroup: Paper
//   ...
//   *%Feature: *Feat001 feat001
//   *%InGroup: group Paper/Paper
//   *OpenUI *Feat001/Feature 1: PickOne
//   *OrderDependency: 10 AnySetup *Feat001
//   *DefaultFeat001: False
//   *Feat001 False/Off: ""
//   *Feat001 Opt01/Choice 1: "<</Feat001 1>>setpagedevice"
//   ...
//   *CloseUI: *Feat001
//   ...
//   *UIConstraints: *Feat012 Opt07 *Feat045 Opt33
//   *UIConstraints: *Feat013 *Feat046 Opt02      (empty option: every option but the off one)

#include <string>

struct DescriptionShape {
    int features = 85;
    int optionsPerFeature = 40; // the first is the off option
    int constraints = 9300;
    // Every n-th constraint line leaves one option empty, every m-th both; 0 for none.
    int oneEmptyEvery = 0;
    int bothEmptyEvery = 0;
};

// The name of the feature of that index (from 0): "*Feat001" and on.
std::wstring GeneratedFeatureName(int index);
// The whole file as ANSI bytes with CRLF line ends.
std::string GenerateDescription(const DescriptionShape& shape);

// The main group's lines, to stand before its sections.
inline constexpr char MainGroupLinesText[] = "*OpenGroup: Main/Main<20>settings\tmain\r\n*CloseGroup: Main\r\n";
// The sections group of the main group and its sub-groups S001 and on (the main group must
// stand before them).
std::string SectionGroupLines(int sections);
// The largest generated description with all its features dealt into sections of its main
// group, featuresPerSection to a section, as a main page shows a description's settings;
// sections gets their number.
std::string GenerateDescriptionInSections(int featuresPerSection, int* sections);
