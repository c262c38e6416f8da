/*
 * Parses group and feature blocks and compares the node lines of the dump exactly, so a node too
 * many fails like a missing one. The text of each case follows two fixed groups, Main and Paper,
 * which give its features a place to go. A feature whose group cannot be found may raise a message
 * box; the DialogDriver records the boxes during the parse, and the case then expects either one
 * box naming the group or none.
 */
#include <gtest/gtest.h>

#include "DescriptionFixture.h"
#include "support/DialogDriver.h"

namespace {

const wchar_t Groups[] = L"*OpenGroup: Main/Main\tmain\n*OpenGroup: Paper/Paper\tpaper\n";

struct BlockCase {
    const wchar_t* name;
    const wchar_t* text;    // after the two groups above
    const wchar_t* expect;  // the dump's node lines (up to the first record that is no node)
    const wchar_t* boxText; // the text of the one missing-group box, or none
};

// Cuts the dump before its first constraint, definition or model line, whichever comes first.
std::wstring NodeLines(const std::wstring& dump)
{
    // The leading line break ties each search to the start of a line, so a label containing such a
    // word does not cut the dump short.
    size_t end = dump.find(L"\nmodel ");
    size_t records = dump.find(L"\nconstraint ");
    // A search that finds nothing gives npos, the largest size_t, and so never wins the
    // comparison.
    if (records < end) end = records;
    size_t definitions = dump.find(L"\ndefinition ");
    if (definitions < end) end = definitions;
    // One more than the position found keeps the line break of the last node. If none of the three
    // was found, npos + 1 wraps to 0 and the result is empty.
    return dump.substr(0, end + 1);
}

TEST(FeatureBlocksTest, ReaderRules)
{
    const BlockCase cases[] = {
        {L"group line without '/' makes no group", L"*OpenGroup: Lonely label\tx\n",
         L"0x100002 Main \"Main\" tag main\n0x100002 Paper \"Paper\" tag paper\n", nullptr},
        {L"group line without a tag keeps the next line",
         L"*OpenGroup: Bare/Bare<21>\n*OpenGroup: Next/Next\tn\n",
         L"0x100002 Main \"Main\" tag main\n0x100002 Paper \"Paper\" tag paper\n0x100002 Bare \"Bare!\"\n"
         L"0x100002 Next \"Next\" tag n\n",
         nullptr},
        {L"tag on the next line is no tag; a list block without group clause makes nothing",
         L"*%Feature: *F\n*OpenUI *F/F: PickOne\n*OrderDependency: 1 AnySetup *F\n*DefaultF: A\n*F A/A: \"\"\n*CloseUI: *F\n",
         L"0x100002 Main \"Main\" tag main\n0x100002 Paper \"Paper\" tag paper\n", nullptr},
        {L"query and multi-line value inside a block; default line alone before the options",
         L"*%Feature: *F\n*%InGroup: group Paper/P\n*OpenUI *F/Eff: PickMany\n*DefaultF: A\n"
         L"*F A/Ay: \"x\ny\"\n*End\n*?F: \"query\"\n*End\n*F B/Be: \"\"\n*CloseUI: *F\n",
         L"0x100002 Main \"Main\" tag main\n0x100002 Paper \"Paper\" tag paper\n  0x10004 *F \"Eff\" in Paper\n"
         L"    option A \"Ay\" 0\n    option B \"Be\" 1\n",
         nullptr},
        {L"a list feature without its group is named in a box and dropped",
         L"*%Feature: *F\n*%InGroup: group Nowhere/x\n*OpenUI *F/F: Boolean\n*OrderDependency: 1 AnySetup *F\n"
         L"*DefaultF: A\n*F A/A: \"\"\n*CloseUI: *F\n",
         L"0x100002 Main \"Main\" tag main\n0x100002 Paper \"Paper\" tag paper\n", L"Nowhere"},
        {L"skip tag drops the list feature",
         L"*%Feature: *F SKIPme\n*%InGroup: group Main/x\n*OpenUI *F/F: Boolean\n*OrderDependency: 1 AnySetup *F\n"
         L"*DefaultF: A\n*F A/A: \"\"\n*CloseUI: *F\n",
         L"0x100002 Main \"Main\" tag main\n0x100002 Paper \"Paper\" tag paper\n", nullptr},
        {L"text without group clause falls back; a length word that ends its line gives no tags (LF)",
         L"*%Feature: *T t1\n*%Text *T/Tee: 4\n*%Value: *Kept\n",
         L"0x100002 Main \"Main\" tag main\n  0x10007 *T \"Tee\" tag t1 in Main min 4 default (none)\n"
         L"0x100002 Paper \"Paper\" tag paper\n",
         nullptr},
        {L"top-level text with words after the length",
         L"*%Text *T/Tee: 2\tw1 w2\n*DefaultT: \"Job copy\"\n",
         L"0x100002 Main \"Main\" tag main\n  0x10007 *T \"Tee\" tag w1 w2 in Main min 2 default Job copy\n"
         L"0x100002 Paper \"Paper\" tag paper\n",
         nullptr},
        {L"numeric feature without its group", L"*%Feature: *N\n*%InGroup: group None/x\n*%Number *N/N: 1,2,3,4\n",
         L"0x100002 Main \"Main\" tag main\n0x100002 Paper \"Paper\" tag paper\n", L"None"},
        {L"static feature without its group goes silently", L"*%Feature: *S\n*%InGroup: group None/x\n*%Static *S Word\n",
         L"0x100002 Main \"Main\" tag main\n0x100002 Paper \"Paper\" tag paper\n", nullptr},
        {L"names and labels keep 63 characters",
         L"*%Feature: *S\n*%InGroup: group Main/x\n*%Number *S/"
         L"LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL: 1 2 3 4\n",
         L"0x100002 Main \"Main\" tag main\n"
         L"  0x10008 *S \"LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL\" in Main extra 3 default 4\n"
         L"    option (none) \"(none)\" 1\n    option (none) \"(none)\" 2\n0x100002 Paper \"Paper\" tag paper\n",
         nullptr},
        {L"sub-groups: kindA, and a key of neither kind",
         L"*%Definition: D/Dee\n*%SubGroup: D/Paper: kindA\n*%SubGroup: D/Main: kindC\n",
         L"0x100002 Main \"Main\" tag main\n0x100002 Paper \"Paper\" tag paper\n  0x100002 D \"Dee\" in Paper\n", nullptr},
        {L"two groups of one name: the first receives",
         L"*OpenGroup: Main/Second\tsecond\n*%Feature: *S\n*%InGroup: group Main/x\n*%Static *S W\n",
         L"0x100002 Main \"Main\" tag main\n  0x10009 *S \"\" in Main text W\n0x100002 Paper \"Paper\" tag paper\n"
         L"0x100002 Main \"Second\" tag second\n",
         nullptr},
    };
    for (const BlockCase& c : cases) {
        // Made anew for each case, so its boxes belong to this case alone, and made before the
        // parse, which is when a box can appear.
        DialogDriver driver;
        TestDescription description;
        // The result is not looked at: cases that drop a feature are judged by the nodes that
        // remain.
        ParseText(description.model, std::wstring(Groups) + c.text);
        EXPECT_EQ(NodeLines(DumpDescription(description.model)), c.expect) << c.name;
        // A case without a box text demands silence, which separates the static feature that goes
        // quietly from the list and numeric features that are reported.
        if (c.boxText == nullptr) {
            EXPECT_TRUE(driver.Boxes().empty()) << c.name;
        } else {
            // Has to be an assertion, since the next lines index the first box. When it fails it
            // ends the whole test, so the cases after it do not run.
            ASSERT_EQ(driver.Boxes().size(), 1u) << c.name;
            EXPECT_EQ(driver.Boxes()[0].text, c.boxText) << c.name;
            EXPECT_EQ(driver.Boxes()[0].caption, L"Missing feature group");
        }
    }
}

// A text feature may be followed by its default line, so the reader has to look at the next token.
// When that token is something else it must remain for the main loop; if it were used up here, the
// *%Value keyword would be lost and *After would never be recorded as a value.
TEST(FeatureBlocksTest, TextWithoutDefaultLeavesTheNextTokenToTheLoop)
{
    TestDescription description;
    ParseText(description.model, std::wstring(Groups) + L"*%Text *T/T: 1\n*%Value: *After\n");
    EXPECT_NE(DumpDescription(description.model).find(L"value Value=*After\n"), std::wstring::npos);
}

} // namespace
