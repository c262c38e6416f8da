/*
 * Checks how page exceptions (settings that hold for some pages only) become one stored text and
 * are read back from it. PageSource stands in for the engine: it joins the pieces the helper
 * writes into one string and returns that string on a read, so a test can compare the exact stored
 * form or plant a text of its own. PageFixture adds three features, two of them tagged as list
 * features. The tests move from capability questions through the two text forms, list and paper,
 * to the size of the pieces and to conflicts between stored values and a new selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestDoubles.h"
#include "base/GlobalBuffers.h"
#include "description/DescriptionTree.h"
#include "description/TreeElement.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/PageExceptionHelper.h"
#include "model/PageExceptionSource.h"
#include "model/PageExceptionTexts.h"
#include "model/SelectionFlags.h"

namespace {

// An engine that joins the pieces it is given, and a description built in code.
struct PageSource : PageExceptionSource {
    // Attribute fills the list with items made by new, so they are released here.
    ~PageSource() { attributes.ListDeleteAll(); }
    const DescriptionTree* GetPageExceptionTree() override { return withTree ? &tree : nullptr; }
    const PtrList* GetPageExceptionAttributes() override { return &attributes; }
    FeatureModel* GetPageExceptionModel() override { return model; }
    // The index has to equal the number of pieces received so far: pieces must arrive in order
    // from 0 with none left out, or joining them would give a different text.
    Result WriteEnginePageExceptions(int key, const wchar_t* piece, int index) override
    {
        EXPECT_EQ(key, PageExceptionEngineKey);
        EXPECT_EQ(index, static_cast<int>(pieces.size()));
        pieces.emplace_back(piece);
        stored += piece;
        return ResultOk;
    }
    Result ReadEnginePageExceptions(int, wchar_t* text, size_t size) override
    {
        // Counted before the failure test, so even a refused read shows up when a test proves that
        // no read took place.
        ++reads;
        if (!hasEngine) return ResultFailure;
        CopyText(text, size, stored.c_str());
        return ResultOk;
    }

    // An element counts as enabled only with this property on it; the capability test adds one
    // without it and expects 0.
    void Enable(const wchar_t* element)
    {
        tree.TreeAddElement(nullptr, element, TreeKindText);
        tree.TreeAddProperty(element, EnabledPropertyText);
    }
    // List mode needs both parts: the enabled element and the mode pair on it.
    void ListMode()
    {
        Enable(ListModeElementName);
        tree.TreeAddPair(ListModeElementName, ListModePairKey, ListModePairValue);
    }
    void Attribute(const wchar_t* name, const wchar_t* value) { attributes.ListAddTail(new NameValueItem(name, value)); }

    DescriptionTree tree;
    PtrList attributes;
    FeatureModel* model = nullptr;
    bool withTree = true;
    bool hasEngine = true;
    std::vector<std::wstring> pieces;
    std::wstring stored;
    int reads = 0;
};

struct PageFixture : ModelFixture {
    PageFixture()
    {
        source.model = &model;
        duplex = AddFeature(L"*Duplex", NodeTypePickOne, {L"None", L"DuplexTumble"});
        media = AddFeature(L"*MediaType", NodeTypePickOne, {L"Plain", L"Heavy"});
        staple = AddFeature(L"*Staple", NodeTypePickOne, {L"False", L"True"});
        // Only *Duplex and *MediaType carry the tag. *Staple goes without it, which makes it the
        // ordinary feature whose selection can clash with stored exceptions.
        duplex->SetNodeTag(PageExceptionFeatureTag);
        media->SetNodeTag(PageExceptionFeatureTag);
        for (Feature* f : {duplex, media, staple}) f->SelectOptionAtIndex(0, SelectSilent);
    }
    PageSource source;
    // Takes the address of source, which is declared above it and so is built first and destroyed
    // last.
    PageExceptionHelper helper{&source};
    Feature* duplex = nullptr;
    Feature* media = nullptr;
    Feature* staple = nullptr;
};

TEST(PageExceptionHelper, CapabilityTestsReadTreeAndAttributes)
{
    PageFixture f;
    EXPECT_EQ(f.helper.IsPageExceptionListMode(), 0);
    f.source.Enable(ListModeElementName); // enabled but without the mode pair
    EXPECT_EQ(f.helper.IsPageExceptionListMode(), 0);
    f.source.tree.TreeAddPair(ListModeElementName, L"MODE", L"List"); // ignoring case
    EXPECT_EQ(f.helper.IsPageExceptionListMode(), 1);
    f.source.tree.TreeAddElement(nullptr, ConflictCheckElementName, TreeKindText); // no property
    EXPECT_EQ(f.helper.IsPageExceptionConflictCheckOn(), 0);
    f.source.Enable(ListHeaderElementName);
    EXPECT_EQ(f.helper.HasListHeader(), 1);
    EXPECT_EQ(f.helper.HasHeaderSwitch(), 0);
    // The elements are still in the tree, but the source now answers null for it, and both
    // questions must then give 0.
    f.source.withTree = false;
    EXPECT_EQ(f.helper.IsPageExceptionListMode() + f.helper.HasListHeader(), 0);

    struct StyleCase {
        const wchar_t* style;
        int noOnOff, legacy, header;
    };
    // The style without an on/off field is also a legacy paper style, so it answers 1 to two
    // questions. "PAPER" answers only the legacy one, and an unknown style answers 0 to all.
    for (const StyleCase& c : {StyleCase{StyleNoOnOffValue, 1, 1, 0}, StyleCase{L"PAPER", 0, 1, 0},
                               StyleCase{StyleHeaderValue, 0, 0, 1}, StyleCase{L"other", 0, 0, 0}}) {
        // A new source for each case, because Attribute only adds to the list and an earlier style
        // would stay in it.
        PageSource source;
        source.Attribute(PageExceptionStyleAttributeName, c.style);
        PageExceptionHelper helper(&source);
        EXPECT_EQ(helper.HasNoOnOffField(), c.noOnOff) << c.style;
        EXPECT_EQ(helper.HasLegacyPaperFields(), c.legacy) << c.style;
        EXPECT_EQ(helper.HasHeaderField(), c.header) << c.style;
        EXPECT_EQ(helper.HasValueMapField(), 0);
    }
}

TEST(PageExceptionHelper, ListModeRoundTrip)
{
    PageFixture f;
    f.source.ListMode();
    f.source.Enable(ListHeaderElementName);
    f.source.Enable(HeaderSwitchElementName);
    EXPECT_EQ(f.helper.IsListFeature(f.media), true);
    EXPECT_EQ(f.helper.IsListFeature(f.staple), false);

    // Labels stand in the order of the tagged features, *Duplex and then *MediaType. The first
    // line has no range and is stored as "*", the default pages.
    std::vector<PageExceptionLine> lines(3);
    lines[0].labels = {L"None", L"Plain"};
    lines[1].range = L"3-5";
    lines[1].labels = {L"DuplexTumble", L"Heavy"};
    lines[2].range = L"7";
    lines[2].labels = {L"No;such:la\\b,el", L"Plain"}; // no option: the label, without separators
    PageExceptionHeader header{L"Cover:, odd\\", true};
    ASSERT_EQ(f.helper.SavePageExceptionLines(lines, header), ResultOk);
    // The header comes first: "!", then 1 for the switch, then the text without its separators, so
    // "Cover:, odd\" becomes "Cover odd". Each record is a range, a colon, feature\option values
    // parted by tabs, and a closing semicolon. This is why a separator left inside a label would
    // break the split.
    EXPECT_EQ(f.source.stored, L"!1Cover odd*:*Duplex\\None\t*MediaType\\Plain;"
                               L"3-5:*Duplex\\DuplexTumble\t*MediaType\\Heavy;"
                               L"7:Nosuchlabel\t*MediaType\\Plain;");

    wchar_t* text = f.helper.LoadPageExceptionText();
    ASSERT_NE(text, nullptr);
    std::vector<PageExceptionRecord> records = SplitPageExceptionText(text);
    // The loaded text is a global buffer that the caller frees. The records are used after this,
    // so they must hold their own copies.
    FreeGlobalBuffer(text);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].range, L"3-5");
    EXPECT_EQ(records[1].values, L"*Duplex\\DuplexTumble\t*MediaType\\Heavy");
    PageExceptionHeader read;
    // The header has no record of its own but sits in front of the first one, which is why three
    // lines give three records.
    ASSERT_TRUE(ReadListHeader(records[0], &read));
    EXPECT_EQ(read.text, L"Cover odd");
    EXPECT_TRUE(read.switchOn);
}

TEST(PageExceptionHelper, PaperFormRecords)
{
    struct PaperCase {
        const wchar_t* style;
        const wchar_t* expected;
    };
    // Tray9 names no option, so its field stays empty while its tab remains. The no-on-off style
    // still writes the field but puts Off even for the line that is on. The header style keeps
    // only the first label and adds ",1Head" to the default record alone.
    const PaperCase cases[] = {
        {StylePaperFieldsValue, L"*:Letter\tTray2\tOff\tnone;2,4:A4\t\tOn\tsingle;"},
        {StyleNoOnOffValue, L"*:Letter\tTray2\tOff\tnone;2,4:A4\t\tOff\tsingle;"},
        {StyleHeaderValue, L"*:Letter,1Head;2,4:A4;"},
    };
    for (const PaperCase& c : cases) {
        PageFixture f;
        f.AddFeature(L"*PageSize", NodeTypePickOne, {L"Letter", L"A4"});
        f.AddFeature(PaperPageFeatureAName, NodeTypePickOne, {L"Tray1", L"Tray2"});
        // The page size feature is reached through an attribute that holds its name; the tray
        // feature above has a fixed name.
        f.source.Attribute(PaperPageFeatureBName, L"*PageSize");
        f.source.Attribute(PageExceptionStyleAttributeName, c.style);
        std::vector<PageExceptionLine> lines(2);
        lines[0].labels = {L"Letter", L"Tray2"};
        lines[1].range = L"2,4";
        lines[1].labels = {L"A4", L"Tray9"};
        lines[1].on = true;
        lines[1].pageMode = PageModeA;
        // The range keeps its comma; the header text loses its separators.
        ASSERT_EQ(f.helper.SavePageExceptionLines(lines, PageExceptionHeader{L"He,a\\d", true}), ResultOk);
        EXPECT_EQ(f.source.stored, c.expected) << c.style;
    }

    PageExceptionHeader header;
    // The header ends at the tab, so the field after it does not become part of the text.
    ASSERT_TRUE(ReadPaperHeader(SplitPageExceptionText(L"*:Letter,1Head\tTray2;")[0], &header));
    EXPECT_EQ(header.text, L"Head");
    EXPECT_TRUE(header.switchOn);
}

TEST(PageExceptionHelper, PiecesStayWithinTheirSize)
{
    struct PieceCase {
        std::vector<size_t> records;
        std::vector<size_t> pieces;
    };
    // Records are joined while they fit: 100 and 100 make one piece of 200, but 150 and 150 would
    // make 300 and stay apart. The 600 characters split into 254, 254 and 92. Even no records at
    // all give one write, with an empty piece.
    const PieceCase cases[] = {
        {{150, 150}, {150, 150}},
        {{100, 100}, {200}},
        {{10, 600}, {10, 254, 254, 92, 0}}, // a long record is cut; the last piece is written empty
        {{}, {0}},
    };
    for (const PieceCase& c : cases) {
        PageSource source;
        PageExceptionHelper helper(&source);
        std::vector<std::wstring> records;
        std::wstring joined;
        for (size_t i = 0; i < c.records.size(); ++i) {
            // Each record is a run of its own letter, so a lost or swapped piece changes the
            // joined text.
            records.emplace_back(c.records[i], static_cast<wchar_t>(L'a' + i));
            joined += records.back();
        }
        ASSERT_EQ(helper.WritePageExceptionPieces(records), ResultOk);
        ASSERT_EQ(source.pieces.size(), c.pieces.size());
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(source.pieces[i].size(), c.pieces[i]) << i;
            EXPECT_LE(source.pieces[i].size(), PageExceptionHelper::PieceSize);
        }
        EXPECT_EQ(source.stored, joined);
    }
}

TEST(PageExceptionHelper, ConflictsWithStoredValues)
{
    PageFixture f;
    f.source.ListMode();
    f.source.Enable(ConflictCheckElementName);
    f.source.stored = L"#*:*Duplex\\None\t*MediaType\\Heavy;3-5:*Duplex\\None\t*MediaType\\Heavy;";
    // Staple True is forbidden with heavy media; the default-pages record does not count.
    f.Forbid(f.staple, 1, f.media, 1);
    EXPECT_EQ(f.helper.FindPageExceptionConflicts(f.staple, f.staple->GetOptionByIndex(1)), 1);
    const std::vector<int32_t>& pairs = f.helper.GetPageExceptionConflicts();
    ASSERT_EQ(pairs.size(), 2u);
    // Each conflict adds two offsets into the stored text: the start of its record and the start
    // of the clashing option name. Here these are 33, just after the default record and its
    // semicolon, and 61.
    EXPECT_EQ(f.source.stored.substr(static_cast<size_t>(pairs[0]), 3), L"3-5");
    EXPECT_EQ(f.source.stored.substr(static_cast<size_t>(pairs[1]), 5), L"Heavy");
    EXPECT_EQ(f.helper.FindPageExceptionConflicts(f.staple, f.staple->GetOptionByIndex(0)), 0);

    // A list feature answers 0 without reading the text.
    int reads = f.source.reads;
    // The stored text does contain Heavy, so this rule would match if *Duplex were not a list
    // feature.
    f.Forbid(f.duplex, 1, f.media, 1);
    EXPECT_EQ(f.helper.FindPageExceptionConflicts(f.duplex, f.duplex->GetOptionByIndex(1)), 0);
    EXPECT_EQ(f.source.reads, reads);

    // The selection pipeline asks through the model's check.
    f.AddFeature(PageExceptionFeatureName, NodeTypePickOne, {OffWord, OnWord})->SelectOptionAtIndex(1, SelectSilent);
    f.model.SetPageExceptionCheck(&f.helper);
    ScriptedConflictHandler handler;
    f.model.SetConflictHandler(&handler);
    // The current media is Plain, which allows stapling, so the rejection can come only from the
    // stored record for pages 3-5. It is therefore reported under the page exception feature and
    // not under *MediaType.
    EXPECT_EQ(f.staple->SelectOptionAtIndex(1, SelectUserChange), ResultConflictRejected);
    EXPECT_EQ(handler.lastForbiddingFeature, PageExceptionFeatureName);
    EXPECT_EQ(f.staple->GetCurrentOptionIndex(), 0);

    // When the engine cannot deliver the text there is nothing to clash with: the load gives null
    // and the selection is not blocked.
    f.source.hasEngine = false;
    EXPECT_EQ(f.helper.LoadPageExceptionText(), nullptr);
    EXPECT_FALSE(f.helper.ClashesWithPageExceptions(f.staple, f.staple->GetOptionByIndex(1)));
}

} // namespace
