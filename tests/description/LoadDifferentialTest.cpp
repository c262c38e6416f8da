// The whole model that a load builds, as the host's context loads it: groups, features,
// options, the constraints registered at each option, links, the model's constraint list and
// the name index with its answers. Each case is pinned by a fingerprint of that dump, taken
// from a build known to be right, so that work on the readers' speed or memory cannot change
// what a user sees. When a fingerprint differs, the dump is left beside the test program
// (<case>.dump.txt) to compare with the same dump of the earlier build.

#include <gtest/gtest.h>

#include <cstdint>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "GeneratedDescription.h"
#include "ModelDump.h"
#include "XmlTestText.h"
#include "base/BoundedText.h"
#include "description/DescriptionLoader.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureLink.h"
#include "model/FeatureModel.h"
#include "model/FeatureNameIndex.h"
#include "model/ModelContext.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "support/DialogDriver.h"
#include "support/FallbackTextContext.h"
#include "support/TempDir.h"

namespace {

struct LoadCase {
    const char* name;
    int lines;
    uint64_t hash;
};

// Loads the description of the folder as a query does and dumps what it built.
void ExpectSameModel(const LoadCase& expected, const TempDir& folder, const std::wstring& file)
{
    DialogDriver boxes;
    FallbackTextContext context;
    DescriptionLoader loader;
    FeatureModel model;
    model.SetDescriptionReader(&loader);
    HostDoubleReset();
    HostDoubleSetBaseFileName(folder.File(file).c_str());
    ASSERT_EQ(model.InitFeatureModel(GetModuleHandleW(nullptr), HostDoubleCookie(), 0, 0, &context,
                                     ReducedModeSettingA, nullptr),
              ResultOk);
    ASSERT_EQ(model.LoadFeatureModel(), ResultOk);
    DumpSink sink(true);
    DumpModel(sink, model);
    EXPECT_EQ(sink.Lines(), expected.lines) << expected.name;
    EXPECT_EQ(sink.Hash(), expected.hash) << expected.name;
    if (sink.Lines() != expected.lines || sink.Hash() != expected.hash) {
        std::wofstream dump(std::string(expected.name) + ".dump.txt", std::ios::binary);
        dump << sink.Text();
        std::printf("%s lines=%d hash=0x%llxull\n", expected.name, sink.Lines(),
                    static_cast<unsigned long long>(sink.Hash()));
    }
}

std::string ReadFileBytes(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Lines a generated file lacks: mirrored pairs (one written in other letter case), which take
// the nodes of the line before them.
constexpr char MirrorLines[] = "*UIConstraints: *Feat001 Opt01 *Feat002 Opt02\r\n"
                               "*UIConstraints: *Feat002 Opt02 *Feat001 Opt01\r\n"
                               "*UIConstraints: *Feat003 Opt03 *Feat004 Opt04\r\n"
                               "*UIConstraints: *FEAT004 opt04 *feat003 OPT03\r\n";

TEST(LoadDifferential, SampleDriverBuildsTheSameModel)
{
    // The one record that differs from the first fingerprint's build: the XML description
    // removes A5, so "*PageSize A5 *Duplex DuplexTumble" no longer resolves and is no longer
    // registered at DuplexTumble.
    const LoadCase expected = {"sample", 51, 0x7be5a5621ef6fb5cull};
    TempDir folder;
    ASSERT_TRUE(folder.WriteFile(L"sample.ppd", ReadFileBytes("sample.ppd")));
    ASSERT_TRUE(folder.WriteFile(L"sample.xml", ReadSampleXmlBytes()));
    ExpectSameModel(expected, folder, L"sample.ppd");
}

TEST(LoadDifferential, LargeGeneratedFilesBuildTheSameModel)
{
    DescriptionShape largest;
    DescriptionShape emptyOptions = largest;
    emptyOptions.oneEmptyEvery = 4;
    emptyOptions.bothEmptyEvery = 100;
    struct GeneratedCase {
        LoadCase expected;
        DescriptionShape shape;
    };
    const GeneratedCase cases[] = {
        {{"generated", 22220, 0xddad7c48d5f2d980ull}, largest},
        {{"generated-empty", 474572, 0xa22ca0e06503d79aull}, emptyOptions},
    };
    for (const GeneratedCase& c : cases) {
        TempDir folder;
        ASSERT_TRUE(folder.WriteFile(L"large.ppd", GenerateDescription(c.shape) + MirrorLines));
        ExpectSameModel(c.expected, folder, L"large.ppd");
    }
}

// Lines at the edges of what the readers take: names that differ only in letter case, a byte
// beyond ASCII inside a name, names past the kept length, an empty option name, features whose
// options have no names, lines that lack words (which must not take the next line's), blanks
// and tabs between words, the custom-size keyword, expansion on both sides, and a last line
// without its line break.
TEST(LoadDifferential, EdgeLinesBuildTheSameModel)
{
    const std::string longName(80, 'N');
    const std::string longLabel(90, 'L');
    const std::string edgeLines =
        "*%Feature: *Media\r\n"
        "*%InGroup: group Paper/Paper\r\n"
        "*OpenUI *Media/Media: PickOne\r\n"
        "*DefaultMedia: Plain\r\n"
        "*Media None/Off: \"\"\r\n"
        "*Media Plain/Plain: \"\"\r\n"
        "*Media plain/Lower plain: \"\"\r\n"
        "*Media Thick\xe9/Thick \xe9t\xe9: \"\"\r\n"
        "*Media " + longName + "/" + longLabel + ": \"\"\r\n"
        "*Media Plain/Second plain: \"\"\r\n"
        "*Media /Nameless: \"\"\r\n"
        "*CloseUI: *Media\r\n"
        "\r\n"
        "*%Feature: *media\r\n"
        "*%InGroup: group Paper/Paper\r\n"
        "*OpenUI *media/Lower media: PickOne\r\n"
        "*media Plain/Plain: \"\"\r\n"
        "*media Off/Off: \"\"\r\n"
        "*CloseUI: *media\r\n"
        "\r\n"
        "*UIConstraints: *Media plain *Duplex DuplexTumble\r\n"
        "*UIConstraints: *Media Plain *Duplex DuplexTumble\r\n"
        "*UIConstraints: *Duplex DuplexTumble *Media Plain\r\n"
        "*UIConstraints: *duplex duplextumble *media plain\r\n"
        "*UIConstraints: *media Plain *Duplex\r\n"
        "*UIConstraints: *MEDIA Plain *Duplex None\r\n"
        "*UIConstraints: *Media\r\n"
        "*Duplex None/Stray: \"\"\r\n"
        "*UIConstraints:\r\n"
        "*UIConstraints: *Media Thick\xe9 *PageSize\r\n"
        "*UIConstraints: *PageSize A4 *Media Thick\xe9\r\n"
        "*UIConstraints: *Media " + longName + " *PageSize A4\r\n"
        "*UIConstraints: *Media " + longName + "X *PageSize A4\r\n"
        "*UIConstraints: \t *Media\t Plain  *Staple\tTrue \t\r\n"
        "*UIConstraints: *Media *Duplex\r\n"
        "*UIConstraints: *Staple *media\r\n"
        "*UIConstraints: *CustomPageSize True *Staple True\r\n"
        "*UIConstraints: *Staple True *CustomPageSize True\n"
        "*UIConstraints: *Missing Plain *Media Plain\r"
        "*UIConstraints: *Media Plain *Missing\r\n"
        "*UIConstraints: *Media Gone *Staple True\r\n"
        "\xe9*UIConstraints: *Media Plain *Staple True\r\n"
        "*UIConstraints: *Media Plain\xe9 *Staple True\r\n"
        "*UIConstraints: *Media \xe9Plain *Staple True\r\n"
        "*UIConstraints: *JobName Untitled *Staple True\r\n"
        "*UIConstraints: *Staple True *JobName Untitled\r\n"
        "*UIConstraints: *JobName Untitled *Media\r\n"
        "*UIConstraints: *Darkness *Staple True\r\n"
        "*UIConstraints: *Staple *JobName\r\n";
    // How the text ends: a whole line, or one cut after any of its words or inside a quote.
    const std::string trayStart = "*%Feature: *Tray\r\n*%InGroup: group Paper/Paper\r\n*OpenUI *Tray/Tray: PickOne\r\n"
                                  "*DefaultTray: A\r\n*Tray A/A: \"\"\r\n";
    const struct {
        LoadCase expected;
        std::string last;
    } cases[] = {
        {{"edge-lines", 142, 0xa2ce8bfc86d3846ull}, "*UIConstraints: *Staple True *Media Plain"},
        {{"edge-cut-keyword", 140, 0x917b204426bb47b0ull}, "*UIConstraints:"},
        {{"edge-cut-feature", 140, 0x917b204426bb47b0ull}, "*UIConstraints: *Staple"},
        {{"edge-cut-option", 160, 0x1df7738799291a58ull}, "*UIConstraints: *Staple True *Media"},
        {{"edge-cut-quote", 143, 0x2529b94ec11b350cull}, trayStart + "*Tray B/B: \"open"},
        {{"edge-cut-option-line", 143, 0x2529b94ec11b350cull}, trayStart + "*Tray B/B"},
    };
    for (const auto& c : cases) {
        TempDir folder;
        ASSERT_TRUE(folder.WriteFile(L"edge.ppd", ReadFileBytes("sample.ppd") + edgeLines + c.last));
        ExpectSameModel(c.expected, folder, L"edge.ppd");
    }
}

} // namespace
