#include "GeneratedDescription.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>

#include "description/DescriptionKeywords.h"
#include "model/ModelNames.h"

namespace {

constexpr wchar_t LineEnd[] = L"\r\n";
constexpr wchar_t FeatureNameFormat[] = L"*Feat%03d";
constexpr wchar_t OptionNameFormat[] = L"Opt%02d";
constexpr uint32_t PairSeed = 20240611u;

struct GroupLine {
    const wchar_t* name;
    const wchar_t* label;
    const wchar_t* tag;
};

// Features go round these groups, so each group holds a share of them.
constexpr GroupLine Groups[] = {
    {L"Main", L"Main settings", L"main"},       {L"Paper", L"Paper", L"paper"},
    {L"Finish", L"Finishing", L"finish"},       {L"Quality", L"Print quality", L"quality"},
    {L"Layout", L"Page layout", L"layout"},
};
constexpr int GroupCount = static_cast<int>(sizeof Groups / sizeof Groups[0]);

// A small linear congruential generator: the same pairs on every platform and run.
class PairPicker {
public:
    explicit PairPicker(uint32_t seed) : state_(seed) {}
    int Pick(int count)
    {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on as its modulus.
        state_ = state_ * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat after short cycles, so eight are dropped. The
        // count must be above zero.
        return static_cast<int>((state_ >> 8) % static_cast<uint32_t>(count));
    }

private:
    uint32_t state_;
};


std::wstring OptionName(int index)
{
    if (index == 0) return OffWord;
    wchar_t name[16];
    swprintf(name, sizeof name / sizeof name[0], OptionNameFormat, index);
    return name;
}

void WriteHeader(std::wstring& out)
{
    out += L"*PPD-Adobe: \"4.3\"";
    out += LineEnd;
    out += L"*% Generated description file of the load benchmark";
    out += LineEnd;
    out += ModelNameKeyword + std::wstring(L": Bench Laser 9000\t") + OnWord + LineEnd;
    out += SecondNameKeyword + std::wstring(L": \"Bench Laser 9000 UI\"") + LineEnd;
    out += SwitchKeyword + std::wstring(L": ") + OnWord + LineEnd;
    out += AttributeKeyword + std::wstring(L": Classify ") + OnWord + LineEnd;
    // Each group is closed as soon as it is opened; features join it later through their own group
    // clause.
    for (const GroupLine& group : Groups) {
        out += GroupKeyword + std::wstring(L": ") + group.name + L"/" + group.label + L"\t" + group.tag + LineEnd;
        out += GroupCloseKeyword + std::wstring(L": ") + group.name + LineEnd;
    }
}

void WriteFeature(std::wstring& out, int index, int options)
{
    const std::wstring name = GeneratedFeatureName(index);
    // For index 0 this is Feat001, which the default line joins to its keyword; cutting four more
    // characters leaves 001 for feat001.
    const std::wstring bare = name.substr(1);
    const GroupLine& group = Groups[index % GroupCount];
    out += LineEnd;
    out += FeatureKeyword + std::wstring(L": ") + name + L" feat" + bare.substr(4) + LineEnd;
    out += GroupClauseWord + std::wstring(L": group ") + group.name + L"/" + group.label + LineEnd;
    out += ListOpenWordA + std::wstring(L" ") + name + L"/Feature " + std::to_wstring(index + 1) + L": " +
           ListKindWordB + LineEnd;
    out += DefaultLineWord + std::wstring(L": 10 AnySetup ") + name + LineEnd;
    out += L"*" + std::wstring(DefaultWord) + bare + L": " + OffWord + LineEnd;
    out += name + L" " + OptionName(0) + L"/Off: \"\"" + LineEnd;
    // The off option is already written and counts towards options, so 40 gives Opt01 to Opt39.
    for (int option = 1; option < options; ++option) {
        const std::wstring number = std::to_wstring(option);
        out += name + L" " + OptionName(option) + L"/Choice " + number + L": \"<</" + bare + L" " + number + L">>setpagedevice\"" + LineEnd;
    }
    out += OptionsEndWordA + std::wstring(L": ") + name + LineEnd;
}

void WriteConstraint(std::wstring& out, const DescriptionShape& shape, int line, PairPicker& picker)
{
    int first = picker.Pick(shape.features);
    // Drawing from one value fewer and stepping over first avoids a redraw: with first at 10, a 9
    // stays 9 and a 10 becomes 11.
    int second = picker.Pick(shape.features - 1);
    if (second >= first) ++second; // a feature never constrains itself
    // Options 1 and up: a constraint on the off option is no constraint a file would carry.
    const int firstOption = 1 + picker.Pick(shape.optionsPerFeature - 1);
    const int secondOption = 1 + picker.Pick(shape.optionsPerFeature - 1);
    // Both options are drawn before this point even if one stays empty, so the empty settings
    // never shift the picks of later lines.
    const bool bothEmpty = shape.bothEmptyEvery > 0 && line % shape.bothEmptyEvery == 0;
    const bool oneEmpty = !bothEmpty && shape.oneEmptyEvery > 0 && line % shape.oneEmptyEvery == 0;
    // Which side stays empty alternates, so both forms of the three-name line appear.
    const bool firstEmpty = bothEmpty || (oneEmpty && (line / shape.oneEmptyEvery) % 2 == 0);
    const bool secondEmpty = bothEmpty || (oneEmpty && !firstEmpty);

    out += ConstraintKeywordA + std::wstring(L": ") + GeneratedFeatureName(first);
    if (!firstEmpty) out += L" " + OptionName(firstOption);
    out += L" " + GeneratedFeatureName(second);
    if (!secondEmpty) out += L" " + OptionName(secondOption);
    out += LineEnd;
}

} // namespace

std::wstring GeneratedFeatureName(int index)
{
    wchar_t name[16];
    swprintf(name, sizeof name / sizeof name[0], FeatureNameFormat, index + 1);
    return name;
}

std::string GenerateDescription(const DescriptionShape& shape)
{
    std::wstring text;
    WriteHeader(text);
    for (int feature = 0; feature < shape.features; ++feature) WriteFeature(text, feature, shape.optionsPerFeature);
    text += LineEnd;
    PairPicker picker(PairSeed);
    // With a single feature or option, a pick would divide by zero. Lines count from 1 because 0
    // is a multiple of everything.
    if (shape.features > 1 && shape.optionsPerFeature > 1) {
        for (int line = 1; line <= shape.constraints; ++line) WriteConstraint(text, shape, line, picker);
    }
    // Every character written is ASCII, so the bytes are the characters.
    return std::string(text.begin(), text.end());
}


// The sections group of the main group and its sub-groups S001 and on (the main group must
// stand before them).
std::string SectionGroupLines(int sections)
{
    std::string lines = "*%Definition: Sections/Sections: sections\r\n*%SubGroup: Sections/Main: kindA\r\n";
    char line[128];
    for (int s = 1; s <= sections; ++s) {
        snprintf(line, sizeof line, "*%%Definition: S%03d/Section %d: s%03d\r\n*%%SubGroup: S%03d/Sections: kindB\r\n",
                 s, s, s, s);
        lines += line;
    }
    return lines;
}

// The largest generated description with all its features dealt into sections of its main
// group, five to a section, as a main page shows a description's settings.
std::string GenerateDescriptionInSections(int featuresPerSection, int* sections)
{
    DescriptionShape shape;
    std::string text = GenerateDescription(shape);
    *sections = (shape.features + featuresPerSection - 1) / featuresPerSection;
    // After the group lines: the first feature block.
    text.insert(text.find("*%Feature:"), SectionGroupLines(*sections));
    for (int f = 0; f < shape.features; ++f) {
        char feature[64];
        snprintf(feature, sizeof feature, "*%%Feature: *Feat%03d feat%03d\r\n", f + 1, f + 1);
        size_t clause = text.find(feature);
        if (clause == std::string::npos)
            continue;
        clause += std::string(feature).size();
        size_t end = text.find("\r\n", clause);
        char group[48];
        snprintf(group, sizeof group, "*%%InGroup: group S%03d/Section", f / featuresPerSection + 1);
        text.replace(clause, end - clause, group);
    }
    return text;
}

