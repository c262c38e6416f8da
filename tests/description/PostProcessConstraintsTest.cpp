/*
 * Parses a fixed two-feature keyword text with extra constraint or link lines behind it, then
 * checks what post-processing leaves in the model. Each test builds a Resolved with its own lines;
 * the constructor does the parsing, so the model is ready to be queried at once. Constraints are
 * judged by their number in the model's list and by whether an option reports an active one; links
 * by where they end up.
 */
#include <gtest/gtest.h>

#include <string>

#include "DescriptionFixture.h"
#include "model/Feature.h"
#include "model/FeatureLink.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"

namespace {

// Each feature has one off option (None, False) and two others. An omitted option name can
// therefore expand to two records, and Staple needs its third option, Both, for this although it
// is declared Boolean.
const wchar_t Features[] = L"*OpenGroup: Main/Main\tmain\n"
                           L"*%Feature: *Duplex\n*%InGroup: group Main/Main\n"
                           L"*OpenUI *Duplex/Duplex: PickOne\n*OrderDependency: 50 AnySetup *Duplex\n"
                           L"*DefaultDuplex: None\n*Duplex None/Off: \"\"\n*Duplex Long/Long: \"\"\n"
                           L"*Duplex Short/Short: \"\"\n*CloseUI: *Duplex\n"
                           L"*%Feature: *Staple\n*%InGroup: group Main/Main\n"
                           L"*OpenUI *Staple/Staple: Boolean\n*OrderDependency: 60 AnySetup *Staple\n"
                           L"*DefaultStaple: False\n*Staple False/No: \"\"\n*Staple True/Yes: \"\"\n"
                           L"*Staple Both/Both: \"\"\n*CloseUI: *Staple\n";

struct Resolved : TestDescription {
    explicit Resolved(const std::wstring& lines) { ParseText(model, Features + lines); }
    Feature* Named(const wchar_t* name) { return dynamic_cast<Feature*>(model.FindFeatureInGroups(name)); }
    int Count()
    {
        PtrList* list = nullptr;
        model.GetDescriptionConstraints(&list);
        return list->ListGetCount();
    }
    // Whether choosing option of the feature is refused while other has otherOption.
    bool Forbidden(const wchar_t* feature, const wchar_t* option, const wchar_t* other, const wchar_t* otherOption)
    {
        // The other feature is selected first because the answer depends on its current option.
        // That selection stays in the model, so a later call on the same object starts from it and
        // sets only the feature it passes as other.
        Feature* f = Named(feature);
        Feature* o = Named(other);
        o->SelectOptionByName(otherOption, SelectSilent);
        OptionConstraint* found = nullptr;
        return f->FindOption(option)->FindActiveConstraint(&found);
    }
};

TEST(PostProcessConstraints, ExpansionOverOptionsButOff)
{
    struct ExpandCase {
        const wchar_t* line;
        int records;
    };
    const ExpandCase cases[] = {
        {L"*UIConstraints: *Staple True *Duplex Short\n", 1},
        {L"*UIConstraints: *Staple True *Duplex\n", 2}, // Long, Short
        {L"*UIConstraints: *Staple *Duplex Short\n", 2}, // True, Both
        {L"*UIConstraints: *Staple *Duplex\n", 4},
        {L"*UIConstraints: *Staple True *Missing\n", 1}, // stays, unresolved
    };
    for (const ExpandCase& c : cases) {
        Resolved r(c.line);
        EXPECT_EQ(r.Count(), c.records) << c.line;
    }
    // The four records pair Long and Short with True and Both. None and False occur in none of
    // them, so the last two queries find nothing.
    Resolved both(L"*UIConstraints: *Staple *Duplex\n");
    EXPECT_TRUE(both.Forbidden(L"*Duplex", L"Long", L"*Staple", L"Both"));
    EXPECT_TRUE(both.Forbidden(L"*Duplex", L"Short", L"*Staple", L"True"));
    EXPECT_FALSE(both.Forbidden(L"*Duplex", L"Short", L"*Staple", L"False"));
    EXPECT_FALSE(both.Forbidden(L"*Duplex", L"None", L"*Staple", L"True"));
}

TEST(PostProcessConstraints, MirrorPairsAndAFailedRecordBetween)
{
    // The middle record names an option Staple does not have. It sits between the mirrored pair so
    // that its failure would show if it stopped the third line from being handled or spread to
    // Staple True.
    Resolved r(L"*UIConstraints: *Duplex Short *Staple True\n"
               L"*UIConstraints: *Duplex Long *Staple Nothing\n"
               L"*UIConstraints: *Staple True *Duplex Short\n");
    EXPECT_TRUE(r.Forbidden(L"*Staple", L"True", L"*Duplex", L"Short"));
    EXPECT_TRUE(r.Forbidden(L"*Duplex", L"Short", L"*Staple", L"True"));
    EXPECT_FALSE(r.Forbidden(L"*Duplex", L"Long", L"*Staple", L"True"));
}

TEST(PostProcessConstraints, LinksAreValidated)
{
    Resolved r(L"*%Link: *Duplex *Staple\n*%Link: *Duplex *Missing\n*%Link: *Duplex *Staple\n");
    EXPECT_EQ(r.model.GetDescriptionLinks()->ListGetCount(), 0);
    // The line names Duplex first and Staple second; the link is held by Staple, with Duplex as
    // its target.
    PtrList* links = r.Named(L"*Staple")->GetNodeLinks();
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->ListGetCount(), 1); // the duplicate was refused
    auto* link = static_cast<FeatureLink*>(links->ListGetHead());
    EXPECT_EQ(link->GetLinkTarget(), r.Named(L"*Duplex"));
    EXPECT_EQ(r.Named(L"*Duplex")->GetNodeLinks()->ListGetCount(), 0);
}

} // namespace
