/*
 * Applies XML descriptions on top of a keyword description and checks which constraints, control
 * tags, options, value items and overlay flag result. Most tests write both texts to a temporary
 * folder and load them through the model, so the overlay runs at its usual place in the load. The
 * default-option check and the mutation test instead parse the keyword text directly and apply the
 * XML to that model. Tests that look at message boxes create their DialogDriver before the load,
 * since a box appears while loading.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "DescriptionFixture.h"
#include "XmlTestText.h"
#include "description/DescriptionKeywords.h"
#include "description/XmlNames.h"
#include "description/XmlOverlay.h"
#include "description/XmlReader.h"
#include "model/Feature.h"
#include "model/FeatureLink.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "support/DialogDriver.h"
#include "support/TempDir.h"

namespace {

// The baseline that the cases depart from: two PageSize options with Letter as default, one
// constraint, and *Duplex as the only value item. A case that changes nothing must still show
// these.
const wchar_t KeywordText[] = L"*OpenGroup: Main/Main\tmain\n"
                              L"*%Feature: *Duplex\n*%InGroup: group Main/Main\n"
                              L"*OpenUI *Duplex/Duplex: PickOne\n*OrderDependency: 50 AnySetup *Duplex\n*DefaultDuplex: None\n"
                              L"*Duplex None/Off: \"\"\n"
                              L"*Duplex DuplexTumble/Short: \"\"\n*CloseUI: *Duplex\n"
                              L"*%Feature: *PageSize\n*%InGroup: group Main/Main\n"
                              L"*OpenUI *PageSize/Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
                              L"*DefaultPageSize: Letter\n*PageSize Letter/Letter: \"\"\n"
                              L"*PageSize A5/A5: \"\"\n*CloseUI: *PageSize\n"
                              L"*UIConstraints: *Duplex DuplexTumble *PageSize A5\n"
                              L"*%Value: *Duplex\n";

// Side B is written before side A because a record's first-named feature is stored as B; the text
// then reads in the order of the source line. An option that was not named appears as nothing
// between two bars.
std::wstring ConstraintNames(const OptionConstraint* c)
{
    return std::wstring(c->GetConstraintFeatureNameB()) + L"|" + c->GetConstraintOptionNameB() + L"|" +
           c->GetConstraintFeatureNameA() + L"|" + c->GetConstraintOptionNameA();
}

// Keeps the order of the model's list, which the constraint test compares as well as the contents.
// ListGetNextAs moves pos forward and the loop ends once it is null.
std::vector<std::wstring> Constraints(const DescriptionModel& model)
{
    PtrList* list = nullptr;
    model.GetDescriptionConstraints(&list);
    std::vector<std::wstring> names;
    for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr;)
        names.push_back(ConstraintNames(list->ListGetNextAs<OptionConstraint>(pos)));
    return names;
}

// Cuts each wide character down to one char, so it suits only texts whose characters all fit in a
// byte, as the ASCII ones here do.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The keyword text and the XML text as the product reads them: a description file with the XML
// description beside it, loaded from disk, so that the overlay comes before post-processing and
// constraint resolution (its parse errors go to the driver).
struct Overlaid : TestDescription {
    // The load is given the .ppd path alone, so the XML must sit in the same folder under the same
    // base name. Fatal assertions cannot be used in a constructor; a failed write is recorded, the
    // load still runs, and its outcome is kept in result for the test to check.
    explicit Overlaid(const std::wstring& xml)
    {
        EXPECT_TRUE(folder.WriteFile(L"pair.ppd", Narrow(KeywordText)));
        EXPECT_TRUE(folder.WriteFile(L"pair.xml", Narrow(xml)));
        result = model.LoadDescription(folder.File(L"pair.ppd").c_str());
    }
    Feature* FeatureNamed(const wchar_t* name) { return dynamic_cast<Feature*>(model.FindFeatureInGroups(name)); }
    TempDir folder;
    Result result = ResultOk;
};

TEST(XmlOverlay, ConstraintsReplaceEqualRecordsAndGoFirst)
{
    DialogDriver driver;
    // Five elements give three records. The first equals the keyword record and replaces it, the
    // second separates its names by a tab and ends in a line break, and the third differs only in
    // case. The one with a single name and the empty one add nothing.
    Overlaid o(L"<d><constraint>*Duplex DuplexTumble *PageSize A5</constraint>"
               L"<constraint kind='link' kind='noresolve'><!-- names follow -->*PageSize\t*Duplex\r\n</constraint>"
               L"<constraint>*duplex DuplexTumble *PageSize A5</constraint>"
               L"<constraint>*Lonely</constraint><constraint/></d>");
    EXPECT_EQ(o.result, ResultOk);
    // The last collected first; a case variant is kept beside the keyword record it resembles.
    // The linked record names no options: resolution gives it feature A's option other than None.
    std::vector<std::wstring> expected = {L"*duplex|DuplexTumble|*PageSize|A5", L"*PageSize||*Duplex|DuplexTumble",
                                          L"*Duplex|DuplexTumble|*PageSize|A5"};
    EXPECT_EQ(Constraints(o.model), expected);
    PtrList* list = nullptr;
    o.model.GetDescriptionConstraints(&list);
    // Index 1 is the linked record in the order checked above. Its kind attribute occurs twice and
    // both values count: link sets the link flag, noresolve clears resolvable.
    auto* flagged = static_cast<OptionConstraint*>(list->ListGetAt(list->ListFindIndex(1)));
    EXPECT_EQ(flagged->GetConstraintLinkFlag(), 1);
    EXPECT_EQ(flagged->GetConstraintResolvable(), 0);
    EXPECT_TRUE(driver.Boxes().empty());

    // A5 holds the replacing record only: the replaced one was deleted before any option held it.
    PtrList* atA5 = o.FeatureNamed(L"*PageSize")->FindOption(L"A5")->GetOptionConstraints();
    ASSERT_EQ(atA5->ListGetCount(), 1);
    // Compares pointers, not names: the option and the model's list share one record. The count of
    // one also shows that the case variant is not held at A5 although it names it.
    EXPECT_EQ(atA5->ListGetHead(), list->ListGetTail());

    // The link of the linked record: its source is the first feature, which holds it, and the
    // feature it names second follows.
    Feature* source = o.FeatureNamed(L"*PageSize");
    Feature* follower = o.FeatureNamed(L"*Duplex");
    ASSERT_EQ(source->GetNodeLinks()->ListGetCount(), 1);
    auto* link = static_cast<FeatureLink*>(source->GetNodeLinks()->ListGetHead());
    EXPECT_EQ(link->GetLinkSource(), source);
    EXPECT_EQ(link->GetLinkTarget(), follower);
    EXPECT_EQ(follower->GetNodeLinks()->ListGetCount(), 0);
}

TEST(XmlOverlay, ControlKindsRemovalsValuesAndFlag)
{
    struct OverlayCase {
        const wchar_t* what;
        const wchar_t* xml;
        const wchar_t* duplexTag;    // a tag *Duplex must hold, or none
        int pageSizeOptions;
        const wchar_t* firstValue;
        int flag;
    };
    // A repeated kind on a control lets the last value win, while a repeated name on values adds
    // one item each, so *PageSize comes first. Removing the absent option B9 does no harm, and
    // only direct children of the root are read.
    const OverlayCase cases[] = {
        {L"combo box", L"<d><control name='*Duplex' kind='combobox'/></d>", ComboTag, 2, L"*Duplex", 0},
        {L"radio, last kind wins", L"<d><control name='*Duplex' kind='x' kind='Radio'/></d>", RadioTag, 2, L"*Duplex", 0},
        {L"third", L"<d><control name='*Duplex' kind='third'/></d>", ThirdElementTag, 2, L"*Duplex", 0},
        {L"unknown feature", L"<d><control name='*Nothing' kind='Radio'/></d>", nullptr, 2, L"*Duplex", 0},
        {L"remove", L"<d><remove name='*PageSize' option='A5'/><remove name='*PageSize' option='B9'/></d>", nullptr,
         1, L"*Duplex", 0},
        {L"values replace", L"<d><values name='*PageSize' name='*Duplex'/><values/></d>", nullptr, 2, L"*PageSize", 0},
        {L"empty values keep", L"<d><values/></d>", nullptr, 2, L"*Duplex", 0},
        {L"flag", L"<d><overlay flag='TRUE'/><note>x</note><other/></d>", nullptr, 2, L"*Duplex", 1},
        {L"deeper elements are not read",
         L"<d><group><overlay flag='True'/><remove name='*PageSize' option='A5'/></group></d>", nullptr, 2,
         L"*Duplex", 0},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what);
        Overlaid o(c.xml);
        // The tag can be null when a feature has none, so it is tested before the substring
        // searches and replaced by an empty text in the failure message.
        const wchar_t* tag = o.FeatureNamed(L"*Duplex")->GetNodeTag();
        if (c.duplexTag != nullptr)
            EXPECT_TRUE(o.FeatureNamed(L"*Duplex")->NodeHasTag(c.duplexTag)) << (tag ? tag : L"");
        else
            EXPECT_FALSE(tag != nullptr && (wcsstr(tag, ComboTag) || wcsstr(tag, RadioTag)));
        EXPECT_EQ(o.FeatureNamed(L"*PageSize")->GetOptionCount(), c.pageSizeOptions);
        PtrList* values = o.model.GetDescriptionValueItems();
        ASSERT_GT(values->ListGetCount(), 0);
        EXPECT_STREQ(static_cast<NameValueItem*>(values->ListGetHead())->Value(), c.firstValue);
        EXPECT_EQ(o.model.GetOverlayFlag(), c.flag);
    }

    // The default option stays.
    TestDescription description;
    // The text makes Letter the default, so A5 is made the default by hand before the XML is
    // applied. The same remove element that leaves one option in the table above must now leave
    // both.
    ParseText(description.model, KeywordText);
    auto* size = dynamic_cast<Feature*>(description.model.FindFeatureInGroups(L"*PageSize"));
    size->SetDefaultOption(size->FindOption(L"A5"));
    std::wstring xml = L"<d><remove name='*PageSize' option='A5'/></d>";
    description.model.ParseXmlDescription(xml.c_str(), xml.size());
    EXPECT_EQ(size->GetOptionCount(), 2);
}

TEST(XmlOverlay, MalformedDocumentShowsOneBoxAndAppliesWhatParsed)
{
    DialogDriver driver;
    Overlaid o(L"<d>\r\n<overlay flag='True'/>\r\n<control name='*Duplex' kind='Radio'/>\r\n<remove <</d>");
    EXPECT_EQ(o.result, ResultOk) << "a faulty XML description does not fail the load";
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].caption, XmlErrorCaption);
    EXPECT_NE(driver.Boxes()[0].text.find(L"line 4"), std::wstring::npos) << driver.Boxes()[0].text;
    EXPECT_EQ(o.model.GetOverlayFlag(), 1);
    EXPECT_TRUE(o.FeatureNamed(L"*Duplex")->NodeHasTag(RadioTag));
}

TEST(XmlOverlay, SampleDescriptionBesideTheKeywordFile)
{
    std::ifstream file("sample.ppd", std::ios::binary);
    std::string ppd((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    TempDir dir;
    ASSERT_TRUE(dir.WriteFile(L"sample.ppd", ppd));
    ASSERT_TRUE(dir.WriteFile(L"sample.xml", ReadSampleXmlBytes()));
    DialogDriver driver;
    TestDescription description;
    ASSERT_EQ(description.model.LoadDescription(dir.File(L"sample.ppd").c_str()), ResultOk);
    DescriptionModel& model = description.model;
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(model.GetOverlayFlag(), 1);
    EXPECT_TRUE(model.FindFeatureInGroups(L"*Duplex")->NodeHasTag(ComboTag));
    EXPECT_TRUE(model.FindFeatureInGroups(L"*Staple")->NodeHasTag(RadioTag));
    EXPECT_EQ(dynamic_cast<Feature*>(model.FindFeatureInGroups(L"*PageSize"))->FindOption(L"A5"), nullptr);
    PtrList* values = model.GetDescriptionValueItems();
    ASSERT_EQ(values->ListGetCount(), 3);
    EXPECT_STREQ(static_cast<NameValueItem*>(values->ListGetAt(values->ListFindIndex(2)))->Value(), L"*JobName");
    // Each joined text holds all four names of a record, so one search covers both sides.
    for (const std::wstring& names : Constraints(model)) EXPECT_EQ(names.find(L"*Nested"), std::wstring::npos);
}

// Any byte sequence as the XML description: the overlay applies whatever the reader built,
// never crashing or hanging.
TEST(XmlOverlay, MutatedDescriptionsNeverCrashOrHang)
{
    const std::string sample = ReadSampleXmlBytes();
    ASSERT_FALSE(sample.empty());
    const char markup[] = "<>/=\"'!-* \r\n";
    // The fixed seed repeats the same edits from run to run, so a failing round can be reached
    // again.
    std::mt19937 random(20240612u);
    for (int i = 0; i < 1500; ++i) {
        std::string bytes = sample;
        // One to four edits per round. The loop stops once the text is empty, because the position
        // is taken modulo its size.
        for (int edits = 1 + static_cast<int>(random() % 4); edits > 0 && !bytes.empty(); --edits) {
            size_t at = random() % bytes.size();
            switch (random() % 3) {
            // Replaces a byte with an arbitrary one or with a markup character, which hits the
            // document's structure more often. The minus one leaves out the terminating zero of
            // the array.
            case 0: bytes[at] = (random() % 2) ? static_cast<char>(random()) : markup[random() % (sizeof markup - 1)]; break;
            case 1: bytes.erase(at, 1 + random() % 32); break;
            // Copies up to 64 bytes to another place; substr shortens the piece at the end of the
            // text and returns a separate string, so inserting it into its own source is sound.
            default: bytes.insert(random() % bytes.size(), bytes.substr(at, 1 + random() % 64)); break;
            }
        }
        std::wstring text = WidenBytes(bytes);
        // A new model for each round keeps removals and tags of earlier rounds from affecting this
        // one.
        TestDescription description;
        ParseText(description.model, KeywordText);
        XmlParser parser;
        // Many of these texts are malformed and no DialogDriver is present in this test, so the
        // parser must not show its error box.
        parser.SetErrorBoxShown(false);
        (void)parser.XmlParseDocument(text.c_str(), text.size());
        // The parse result is ignored on purpose: the overlay has to report success for whatever
        // tree the parser holds, complete or not.
        XmlOverlay overlay(&description.model);
        ASSERT_EQ(overlay.ApplyXmlOverlay(parser), ResultOk);
    }
}

} // namespace
