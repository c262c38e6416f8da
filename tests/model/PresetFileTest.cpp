/*
 * Checks the text file form of presets: a header line, a version, a name, one line for each entry
 * and a footer, with an optional comment block. Most tests write presets to a file in a temporary
 * directory or plant its bytes by hand, then read presets back through the same file handle until
 * none is left. The feature tree of the fixture decides what the entries mean, since option names,
 * unknown features and masked texts are all judged by it. The last test leaves files aside and
 * looks at the text buffer of a masked feature.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PresetTestSupport.h"
#include "model/ModelNames.h"
#include "model/PresetEntry.h"
#include "support/TempDir.h"

namespace {

using PresetPtr = std::unique_ptr<Preset>;

// Splits at line feeds. A last line without one is still returned, and a closing line feed adds no
// empty line after it.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class PresetFileTest : public ::testing::Test {
protected:
    // OpenFile takes an ANSI path, hence the conversion. It returns HFILE_ERROR on failure, and
    // the caller closes the handle with _lclose.
    HFILE Open(UINT mode)
    {
        char path[MAX_PATH] = {};
        WideToAnsi(path, MAX_PATH, dir.File(L"presets.txt").c_str());
        OFSTRUCT info = {};
        return OpenFile(path, &info, mode);
    }
    // Writes the presets one after another through one handle, so they follow each other in the
    // file. ASSERT_NE needs a function that returns void.
    void Write(std::initializer_list<Preset*> presets)
    {
        HFILE file = Open(OF_CREATE | OF_WRITE);
        ASSERT_NE(file, HFILE_ERROR);
        for (Preset* preset : presets) EXPECT_EQ(preset->WritePresetText(f.main, file), ResultOk);
        _lclose(file);
    }
    // Reads from the current position of the handle, so repeated calls walk through the file. The
    // result is owned by the caller and is null when no preset could be read.
    PresetPtr ReadNext(HFILE file)
    {
        wchar_t name[Preset::NameSize] = {};
        return PresetPtr(Preset::ReadPresetText(f.main, file, name));
    }

    PresetTreeFixture f;
    TempDir dir;
};

TEST_F(PresetFileTest, TwoPresetsInOneFileReadBackAsTwo)
{
    Preset office(L"Office", 0, 1, 1, 0);
    office.AddPresetEntry(L"*PageSize", 1, 1);
    office.AddPresetTextEntry(L"*JobName", L"Monthly report", 0);
    office.AddPresetEntry(L"*NotInTree", 4, 0);
    Preset draft(L"Draft", 0, 1, 1, 0);
    draft.AddPresetEntry(L"*PageSize", 7, 0);
    Write({&office, &draft});

    // The 73 characters end just inside the footer. As "[End" follows the *JobName line directly,
    // the entry for *NotInTree was left out, and Write still expects success.
    EXPECT_EQ(dir.ReadFile(L"presets.txt").substr(0, 73),
              "[PrinterUi Preset]\nV0200\nOffice\n*PageSize A4\n*JobName Monthly report\n[End");

    HFILE file = Open(OF_READ);
    PresetPtr first = ReadNext(file);
    // Gets the second preset only if the first read stopped right behind its own footer.
    PresetPtr second = ReadNext(file);
    PresetPtr third = ReadNext(file);
    _lclose(file);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(third);
    EXPECT_STREQ(first->PresetName(), L"Office");
    ASSERT_EQ(first->GetPresetEntries()->ListGetCount(), 2);
    EXPECT_EQ(first->FindPresetEntry(L"*PageSize")->GetEntryValue(), 1);
    EXPECT_STREQ(first->FindPresetEntry(L"*JobName")->GetEntryText(), L"Monthly report");
    EXPECT_STREQ(second->PresetName(), L"Draft");
    // No option has index 7, so the number itself goes into the file and comes back unchanged.
    EXPECT_EQ(second->FindPresetEntry(L"*PageSize")->GetEntryValue(), 7);
}

TEST_F(PresetFileTest, ACommentGoesInPiecesOf128AndComesBackWhole)
{
    std::wstring comment;
    // The letters repeat every 26 characters, which does not divide 128: the three pieces start
    // with a, y and w, so a swapped or repeated piece is noticed.
    for (int i = 0; i < 300; ++i) comment += static_cast<wchar_t>(L'a' + i % 26);
    Preset preset(L"Commented", 0, 1, 1, 0);
    preset.AddPresetEntry(L"*PageSize", 0, 0);
    preset.SetPresetComment(comment.c_str());
    Write({&preset});

    std::string bytes = dir.ReadFile(L"presets.txt");
    std::string narrow(comment.begin(), comment.end());
    // The 300 characters make pieces of 128, 128 and 44, each on its own line between the comment
    // markers.
    EXPECT_NE(bytes.find("[Comment]\n" + narrow.substr(0, 128) + "\n" + narrow.substr(128, 128) + "\n" +
                         narrow.substr(256) + "\n[End Comment]\n"),
              std::string::npos);

    HFILE file = Open(OF_READ);
    PresetPtr back = ReadNext(file);
    _lclose(file);
    ASSERT_TRUE(back);
    EXPECT_STREQ(back->GetPresetComment(), comment.c_str());
}

// Entry lines stay within the 256 bytes a reader of the file's form keeps: a literal that fills
// a line is written and read whole, one byte more is left out (the write says so) while the
// other entries are written.
TEST_F(PresetFileTest, ALiteralThatDoesNotFitALineIsLeftOut)
{
    const std::wstring prefix = L"*JobName ";
    for (size_t extra : {0u, 1u}) {
        // With the feature name, the space and the four characters of " end", the line comes to
        // exactly WrittenLineBytes when extra is 0 and to one more when it is 1. The space inside
        // the literal also shows that the value runs to the end of its line.
        std::wstring literal(Preset::WrittenLineBytes - prefix.size() + extra - 4, L'x');
        literal += L" end";
        Preset preset(L"Long", 0, 1, 1, 0);
        preset.AddPresetTextEntry(L"*JobName", literal.c_str(), 0);
        preset.AddPresetEntry(L"*PageSize", 1, 1);
        HFILE file = Open(OF_CREATE | OF_WRITE);
        ASSERT_NE(file, HFILE_ERROR);
        EXPECT_EQ(Failed(preset.WritePresetText(f.main, file)), extra != 0) << extra;
        _lclose(file);
        for (const std::string& line : Lines(dir.ReadFile(L"presets.txt")))
            EXPECT_LE(line.size(), Preset::WrittenLineBytes) << extra;

        file = Open(OF_READ);
        PresetPtr back = ReadNext(file);
        _lclose(file);
        ASSERT_TRUE(back) << extra;
        // This entry was added after the long one, so the write must go on after leaving a line
        // out.
        EXPECT_EQ(back->FindPresetEntry(L"*PageSize")->GetEntryValue(), 1) << extra;
        PresetEntry* text = back->FindPresetEntry(L"*JobName");
        if (extra == 0) {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text->GetEntryText(), literal.c_str());
        } else {
            EXPECT_EQ(text, nullptr);
        }
    }
}

// A preset of the file whose name could never be a key of its own is passed over; the presets
// after it are read.
TEST_F(PresetFileTest, APresetWithANameThatIsNoKeyIsPassedOver)
{
    ASSERT_TRUE(dir.WriteFile(L"presets.txt", "[PrinterUi Preset]\nV0200\nOuter\\Inner\n*PageSize A4\n[End Preset]\n"
                                              "[PrinterUi Preset]\nV0200\nDraft\n*PageSize A4\n[End Preset]\n"));
    HFILE file = Open(OF_READ);
    // A single call skips the refused preset and returns the next one. A null here would look like
    // the end of the file to a caller that reads until null.
    PresetPtr first = ReadNext(file);
    PresetPtr second = ReadNext(file);
    _lclose(file);
    ASSERT_TRUE(first);
    EXPECT_STREQ(first->PresetName(), L"Draft");
    EXPECT_FALSE(second);
}

TEST_F(PresetFileTest, ReadsHandWrittenFiles)
{
    // The options are named 0 and 1 like their indexes, so an inverted value in the cases below
    // comes from the old format and not from the name lookup.
    auto* switch1 = f.AddFeature(OrientationSwitch1FeatureName, NodeTypeListA, {L"0", L"1"});
    struct {
        const char* bytes;
        bool read;
        const wchar_t* name;
        int entries;
        int switchValue; // -1: no entry
    } const cases[] = {
        // Old format (no version line, or the old one): the switch is stored inverted.
        {"[PrinterUi Preset]\nOld\n*OrientationSwitch1 0\n[End Preset]\n", true, L"Old", 1, 1},
        {"[PrinterUi Preset]\r\nV0100\r\nOld\r\n*OrientationSwitch1 1\r\n[End Preset]\r\n", true, L"Old", 1, 0},
        {"[PrinterUi Preset]\nV0200\nNew\n*OrientationSwitch1 0\n[End Preset]\n", true, L"New", 1, 0},
        // An empty old-format value stays empty and names no option.
        {"[PrinterUi Preset]\nOld\n*OrientationSwitch1 \n[End Preset]\n", true, L"Old", 1, 0},
        // A footer without a line feed: the end of the file ends the preset.
        {"[PrinterUi Preset]\nV0200\nEnd\n*PageSize A5\n[End Preset]", true, L"End", 1, -1},
        // The last line without a line feed is lost.
        {"[PrinterUi Preset]\nV0200\nCut\n*PageSize A5", true, L"Cut", 0, -1},
        // Names keep 32 characters.
        {"[PrinterUi Preset]\nV0200\nabcdefghijklmnopqrstuvwxyz0123456789\n[End Preset]\n", true,
         L"abcdefghijklmnopqrstuvwxyz012345", 0, -1},
        {"[Other]\nV0200\nX\n[End Preset]\n", false, nullptr, 0, -1},
        {"[PrinterUi Preset]\nV0200\nX\n*PageSizeA5\n[End Preset]\n", false, nullptr, 0, -1},
        {"[PrinterUi Preset]\nV0200\n", false, nullptr, 0, -1},
    };
    // The refused files show what ends a read without a preset: a foreign header, an entry line
    // with no space after the feature name, or no name line. A last line that is merely cut off
    // costs only its own entry.
    for (const auto& c : cases) {
        ASSERT_TRUE(dir.WriteFile(L"presets.txt", c.bytes));
        HFILE file = Open(OF_READ);
        PresetPtr preset = ReadNext(file);
        _lclose(file);
        ASSERT_EQ(preset != nullptr, c.read) << c.bytes;
        if (!preset) continue;
        EXPECT_STREQ(preset->PresetName(), c.name) << c.bytes;
        EXPECT_EQ(preset->GetPresetEntries()->ListGetCount(), c.entries) << c.bytes;
        PresetEntry* entry = preset->FindPresetEntry(switch1->GetNodeName());
        EXPECT_EQ(entry != nullptr ? entry->GetEntryValue() : -1, c.switchValue) << c.bytes;
    }
}

// Masked texts (passwords, PINs) are secrets: whatever tag marks them, no preset takes them, no
// file gets them, and a file that holds one gives it to no preset.
TEST_F(PresetFileTest, MaskedTextsStayOutOfPresetsAndFiles)
{
    for (const wchar_t* tag : {MaskedTagA, MaskedTagB, MaskedTagC}) {
        SCOPED_TRACE(testing::Message() << tag);
        // Built anew for each tag, so only one masked feature exists at a time.
        PresetTreeFixture tree;
        auto* code = new TextFeature(L"*AccessCode", L"Access code", NodeTypeText, 0, tag, &tree.model, tree.main,
                                     nullptr);
        tree.main->AddGroupChild(code);
        code->SetTextValue(L"4711");
        tree.text->SetTextValue(L"Report");

        Preset saved(L"Saved", 0, 1, 1, 0);
        // Saving succeeds although the masked text is skipped; the ordinary text beside it must
        // still be taken.
        ASSERT_EQ(tree.main->SaveToPreset(&saved), ResultOk);
        EXPECT_FALSE(saved.PresetHasEntryFor(L"*AccessCode"));
        EXPECT_TRUE(saved.PresetHasEntryFor(L"*JobName"));

        // An entry put in by hand is not written either.
        saved.AddPresetTextEntry(L"*AccessCode", L"4711", 0);
        HFILE out = Open(OF_CREATE | OF_WRITE);
        ASSERT_NE(out, HFILE_ERROR);
        // Leaving out a masked entry counts as success, unlike a literal too long for its line,
        // which makes the write fail.
        EXPECT_EQ(saved.WritePresetText(tree.main, out), ResultOk);
        _lclose(out);
        std::string bytes = dir.ReadFile(L"presets.txt");
        EXPECT_EQ(bytes.find("4711"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("*JobName Report\n"), std::string::npos) << bytes;

        ASSERT_TRUE(dir.WriteFile(L"presets.txt", "[PrinterUi Preset]\nV0200\nIn\n*AccessCode 9999\n"
                                                  "*JobName Weekly\n[End Preset]\n"));
        HFILE in = Open(OF_READ);
        wchar_t name[Preset::NameSize] = {};
        // Called directly and not through ReadNext, which would use the fixture's own tree, where
        // *AccessCode does not exist and would be dropped for that reason alone.
        PresetPtr read(Preset::ReadPresetText(tree.main, in, name));
        _lclose(in);
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->PresetHasEntryFor(L"*AccessCode"));
        EXPECT_STREQ(read->FindPresetEntry(L"*JobName")->GetEntryText(), L"Weekly");
        EXPECT_EQ(read->ApplyPreset(tree.main), ResultOk);
        // Neither 9999 nor an empty text has replaced the value: a preset without an entry for the
        // feature leaves it alone.
        EXPECT_STREQ(code->GetTextValue(), L"4711");
    }
}

// A shorter text leaves nothing of the longer one before it in the feature's buffer.
TEST(MaskedText, ChangedTextLeavesNoTailOfTheOldOne)
{
    PresetTreeFixture tree;
    auto* code = new TextFeature(L"*AccessCode", L"Access code", NodeTypeText, 0, MaskedTagA, &tree.model, tree.main,
                                 nullptr);
    tree.main->AddGroupChild(code);
    // Being a text is not enough, and neither is being a feature: the masked tag makes the
    // difference.
    EXPECT_TRUE(IsSecretText(code));
    EXPECT_FALSE(IsSecretText(tree.text));
    EXPECT_FALSE(IsSecretText(tree.paper));
    code->SetTextValue(L"correct horse battery");
    code->SetTextValue(L"ab");
    const wchar_t* buffer = code->GetTextValue();
    // "ab" fills indexes 0 and 1. A plain string copy would end it at index 2 and leave the old
    // text in 3 to 20, so the whole rest of the buffer is checked.
    for (size_t i = 2; i < TextFeature::TextSize; ++i) ASSERT_EQ(buffer[i], 0) << i;
    code->SetTextValue(L"longer again");
    code->ResetText(0);
    // Uses the pointer taken before the last two calls, so the feature must keep its text in the
    // same buffer throughout.
    for (size_t i = 0; i < TextFeature::TextSize; ++i) ASSERT_EQ(buffer[i], 0) << i;
}

} // namespace
