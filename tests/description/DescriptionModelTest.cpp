/*
 * Turns description text into a model and compares a readable dump of that model with expected
 * text. The tests of the whole sample read sample.ppd by a relative path, so they need a working
 * directory that holds it; the table tests pass short texts through DumpOfText and look at single
 * lines of the dump. Every read gets a fresh TestDescription, so no case depends on what an
 * earlier one left in a model. Two further sides of a load are checked without a dump: the result
 * codes of a missing or empty file, and the number of live allocations.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/FailingAllocator.h"
#include "DescriptionFixture.h"
#include "support/TempDir.h"
#include "base/ResultCodes.h"

namespace {

// What the sample description gives, as DumpDescription writes it.
const wchar_t SampleDump[] =
    L"0x100002 Main \"Main settings\" tag main\n"
    L"  0x100002 Sections \"Sections\" tag sections in Main\n"
    L"    0x100004 Output \"Output\" tag output in Sections\n"
    L"      0x10003 *Duplex \"Two-sided printing\" tag duplexTag key K1 in Output\n"
    L"        option None \"Off\" 0\n"
    L"        option DuplexNoTumble \"Long edge\" 1\n"
    L"        option DuplexTumble \"Short edge\" 2\n"
    L"    0x100004 Quality \"Print quality\" tag quality in Sections\n"
    L"      0x10008 *Darkness \"Darkness\" in Quality extra 1 default 5\n"
    L"        option (none) \"(none)\" 0\n"
    L"        option (none) \"(none)\" 10\n"
    L"      0x10009 *Sep1 \"\" in Quality text Separator\n"
    L"    0x100004 Job \"Job\" tag job in Sections\n"
    L"      0x10007 *JobName \"Job name\" tag minlen,jobTag in Job min 3 default Untitled\n"
    L"0x100002 Paper \"Paper\" tag paper\n"
    L"  0x100004 Finish \"Finishing options\" tag fin-tag in Paper\n"
    L"    0x10002 *Staple \"Staple\" key K1 in Finish\n"
    L"      option False \"No\" 0\n"
    L"      option True \"Yes\" 1\n"
    L"  0x10003 *PageSize \"Paper size\" key K1 in Paper\n"
    L"    option Letter \"US Letter\" 0\n"
    L"    option A4 \"A4\" 1\n"
    L"    option A5 \"A5 (148 x 210 mm)\" 2\n"
    // The tree asks for the page-exception list in list mode, so the paper group gets its feature.
    L"  0x10003 *PageExceptions \"Page exceptions\" tag builtin in Paper\n"
    L"    option False \"Off\" 0\n"
    L"    option True \"On\" 1\n"
    L"constraint *Duplex [DuplexTumble] *PageSize [A5]\n"
    L"constraint *PageSize [A5] *Duplex [DuplexTumble]\n"
    // Both options empty: one record per pair of options but off; the link went to its source.
    L"constraint *Staple [True] *Duplex [DuplexNoTumble]\n"
    L"constraint *Staple [True] *Duplex [DuplexTumble]\n"
    L"definition Finish \"Finishing options\" fin-tag\n"
    L"definition Sections \"Sections\" sections\n"
    L"definition Output \"Output\" output\n"
    L"definition Quality \"Print quality\" quality\n"
    L"definition Job \"Job\" job\n"
    L"model \"Sample Laser 100\" switch 1\n"
    L"second name \"Sample Laser 100 UI\"\n"
    L"keyword switch 1\n"
    L"attribute Classify=True\n"
    L"attribute PageExceptionStyle=paper\n"
    L"value Value=*Duplex\n"
    L"value Value=*MediaType\n"
    L"element PageExceptions kind 3\n"
    L"  property enabled\n"
    L"    pair mode=list\n"
    L"  pair mode=list\n"
    L"table state 4 rows 2\n"
    L"  entry EntryA 0: 3 4 5\n"
    L"  entry EntryB 0: 6 7\n"
    L"  range [*TrayRanges] Tray1 1..250\n";

// The result of the parse is dropped, so a text that fails to parse shows only through what its
// dump lacks. The dump is a string of its own and outlives the model, which is destroyed on
// return.
std::wstring DumpOfText(const std::wstring& text)
{
    TestDescription description;
    DescriptionModel& model = description.model;
    ParseText(model, text);
    return DumpDescription(model);
}

TEST(DescriptionModelTest, SampleFileGivesItsTree)
{
    TestDescription description;
    DescriptionModel& model = description.model;
    // An assertion rather than an expectation: after a failed load the comparison of dumps would
    // only add noise.
    ASSERT_EQ(model.LoadDescription(L"sample.ppd"), ResultOk);
    EXPECT_EQ(DumpDescription(model), SampleDump);
}

TEST(DescriptionModelTest, SampleGivesTheSameTreeWithLineFeedsOnly)
{
    // Binary mode hands over the bytes untranslated, so the loop below alone decides which line
    // ends the parser sees.
    std::ifstream file("sample.ppd", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives no bytes, so this also stops the test when the sample is
    // missing.
    ASSERT_FALSE(bytes.empty());
    std::wstring text;
    // Each byte becomes one character. The step through unsigned char keeps bytes from 0x80 up in
    // the range 128 to 255; where char is signed, a direct cast would extend the sign and 0xE9
    // would no longer be character 0xE9.
    for (char c : bytes)
        if (c != '\r') text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    EXPECT_EQ(DumpOfText(text), SampleDump);
}

TEST(DescriptionModelTest, MissingOrEmptyFileReportsTheFileResult)
{
    TempDir dir;
    ASSERT_TRUE(dir.WriteFile(L"empty.ppd", ""));
    TestDescription missingFile;
    DescriptionModel& missing = missingFile.model;
    EXPECT_EQ(missing.LoadDescription(dir.File(L"none.ppd").c_str()), ResultFileNotOpened);
    // Starts null so that the check below proves the getter set it. The model must answer with an
    // empty list even after a failed load, and the null check has to stop the test before the list
    // is used.
    PtrList* groups = nullptr;
    EXPECT_EQ(missing.GetDescriptionGroups(&groups), ResultOk);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->ListGetCount(), 0);
    TestDescription emptyFile;
    DescriptionModel& empty = emptyFile.model;
    EXPECT_EQ(empty.LoadDescription(dir.File(L"empty.ppd").c_str()), ResultFileEmpty);
}

struct KeywordCase {
    // Appears only in the failure message.
    const wchar_t* name;
    const wchar_t* text;
    const wchar_t* dumpPart; // a line the dump must hold
};

TEST(DescriptionModelTest, KeywordRules)
{
    // A part ending in "keyword switch 0\ntable" spans two dump lines: attributes, values and
    // elements are dumped between them, so the match proves that none was added. In the SkipA case
    // the first *%Value is swallowed as the skipped token and the second one reads "kept". In the
    // *%Switch: *%Value: case the switch takes the keyword as its word, so x stays a plain word.
    // The long model name is cut to six runs of ten digits plus 012, which makes 63 characters.
    const KeywordCase cases[] = {
        {L"keyword in the wrong case is a word", L"*%switch: True\n", L"keyword switch 0\n"},
        {L"switch word other than on is consumed", L"*%Switch: Yes *%Switch True\n", L"keyword switch 1\n"},
        {L"switch word is consumed even when it is a keyword", L"*%Switch: *%Value: x\n",
         L"keyword switch 0\ntable"},
        {L"keyword in mid-line starts its handler", L"some words *%Value: *Mid more\n", L"value Value=*Mid\n"},
        {L"attribute without value adds nothing", L"*%Attribute: Lonely", L"keyword switch 0\ntable"},
        {L"model name ending its line has no switch word", L"*%Model: Sample\n*NickName: \"Nick\"\n",
         L"model \"Sample\" switch 0\nsecond name \"Nick\"\n"},
        {L"model switch word with trailing blanks", L"*%Model: M\tTrue  \n", L"model \"M\" switch 1\n"},
        {L"names keep 63 characters",
         L"*%Model: 0123456789012345678901234567890123456789012345678901234567890123456789\tTrue\n",
         L"model \"012345678901234567890123456789012345678901234567890123456789012\" switch 1\n"},
        {L"skip keywords swallow one token in every mode", L"*%SkipA *%Value *%Value: kept\n", L"value Value=kept\n"},
        {L"mode keywords are words in mode 0", L"*%ModeSkip *%Value: kept\n", L"value Value=kept\n"},
    };
    for (const KeywordCase& c : cases) {
        std::wstring dump = DumpOfText(c.text);
        // A search, not a comparison, so a case pins down only the lines it is about and the rest
        // of the dump may change.
        EXPECT_NE(dump.find(c.dumpPart), std::wstring::npos) << c.name << L"\n" << dump;
    }
}

// The constraint lines of a dump, in their order.
std::wstring ConstraintLines(const std::wstring& dump)
{
    std::wistringstream lines(dump);
    std::wstring line;
    std::wstring kept;
    // Searching backwards from position 0 can match only at the start of the line, so a line that
    // merely contains the word is left out. The line break that getline removes is put back, which
    // lets the expected records be written as whole lines.
    while (std::getline(lines, line))
        if (line.rfind(L"constraint ", 0) == 0) kept += line + L"\n";
    return kept;
}

// Features A and B are not defined in these texts, yet their records are expected with the names
// as written: reading a constraint line does not depend on its features being known.
TEST(DescriptionModelTest, ConstraintLinesTakeTheirWordsFromTheirOwnLine)
{
    struct ConstraintCase {
        const wchar_t* text;
        const wchar_t* records; // the dump's constraint lines: feature B [option B] feature A [option A]
        const wchar_t* dumpPart; // a further line the dump must hold, or none
    };
    // The limit of 63 characters counts the asterisk, so of the 70 letters only 62 are left in the
    // expected record.
    const std::wstring longName(70, L'n');
    // This string and the next are named variables because the table stores only pointers to their
    // characters; they must live until the loop is done.
    const std::wstring longLine = L"*UIConstraints: *" + longName + L" x *B y\n";
    const std::wstring longRecord = L"constraint *" + longName.substr(0, 62) + L" [x] *B [y]\n";
    // Empty records mean that the dump may hold no constraint line at all, while a null dumpPart
    // means that nothing more is checked. The cases with a *%Value line after the constraint show
    // that a missing word is not fetched from the next line: if it were, "value Value=kept" would
    // be gone from the dump. With "\r\n" after *B the option stays empty, so the carriage return
    // does not count as a word.
    const ConstraintCase cases[] = {
        {L"*UIConstraints: *A x *B y\n", L"constraint *A [x] *B [y]\n", nullptr},
        {L"*UIConstraints: *A *B\n*%Value: kept\n", L"constraint *A [] *B []\n", L"value Value=kept\n"},
        {L"*UIConstraints: *A x *B\r\n*%Value: kept\r\n", L"constraint *A [x] *B []\n", L"value Value=kept\n"},
        {L"*UIConstraints:\t*A\tx  *B y \t\r\n", L"constraint *A [x] *B [y]\n", nullptr},
        {L"*UIConstraints: *A x *B y", L"constraint *A [x] *B [y]\n", nullptr},
        // A line without its second feature makes no record and leaves the next line alone.
        {L"*UIConstraints: *A x\n*%Value: *B\n", L"", L"value Value=*B\n"},
        {L"*UIConstraints: *A\r\n*%Value: kept\n", L"", L"value Value=kept\n"},
        {L"*UIConstraints:\n*A x *B y\n", L"", nullptr},
        {L"*UIConstraints: \t \n*%Value: kept\n", L"", L"value Value=kept\n"},
        {L"*UIConstraints: *A x *B y *C z\n*NonUIConstraints: *C z *D\n",
         L"constraint *A [x] *B [y]\nconstraint *C [z] *D []\n", nullptr},
        {longLine.c_str(), longRecord.c_str(), nullptr},
    };
    for (const ConstraintCase& c : cases) {
        // Printed with escapes, so that cases differing only in tabs, blanks or line ends can be
        // told apart in a failure message.
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const std::wstring dump = DumpOfText(c.text);
        // Compares all constraint lines at once, so a surplus record or a wrong order fails as
        // well as a missing one.
        EXPECT_EQ(ConstraintLines(dump), c.records);
        if (c.dumpPart != nullptr) {
            EXPECT_NE(dump.find(c.dumpPart), std::wstring::npos) << dump;
        }
    }
}

TEST(DescriptionModelTest, ALoadReleasesEverythingItMade)
{
    // The second turn checks that the count also balances for a load that follows an earlier one
    // in the same process.
    for (int i = 0; i < 2; ++i) {
        // Taken before the model exists, so the model's own blocks count as part of the load.
        long before = LiveAllocationCount();
        {
            // The inner block ends the life of both models before the count is taken again;
            // without it their blocks would still be live.
            TestDescription description;
            ASSERT_EQ(description.model.LoadDescription(L"sample.ppd"), ResultOk);
            // Shows that the load really allocates through the counter. Otherwise the equality
            // below could hold without anything having been counted.
            EXPECT_GT(LiveAllocationCount(), before + 20);
        }
        EXPECT_EQ(LiveAllocationCount(), before) << "load " << i;
    }
}

// Both turns use a model of their own, so this guards against a first read leaving something
// outside its model that changes the next one.
TEST(DescriptionModelTest, SecondReadGivesTheSameTree)
{
    std::wstring first;
    for (int i = 0; i < 2; ++i) {
        TestDescription description;
    DescriptionModel& model = description.model;
        ASSERT_EQ(model.LoadDescription(L"sample.ppd"), ResultOk);
        // The first turn only records the dump that the second is measured against.
        if (i == 0)
            first = DumpDescription(model);
        else
            EXPECT_EQ(DumpDescription(model), first);
    }
}

} // namespace
