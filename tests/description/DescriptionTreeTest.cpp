/*
 * Checks the tree of elements, properties and pairs in two ways: through description lines, whose
 * result is read from the dump, and through direct calls on a DescriptionTree. Both rest on the
 * same rule: names are matched without regard to case, and of several equal names the first one
 * added is found. A line can refer only to what earlier lines have added, so the order of lines in
 * a text matters.
 */
#include <gtest/gtest.h>

#include "DescriptionFixture.h"
#include "description/DescriptionTree.h"
#include "description/TreeElement.h"
#include "description/TreePair.h"
#include "description/TreeProperty.h"

namespace {

struct TreeCase {
    const wchar_t* name;
    const wchar_t* text;
    const wchar_t* dump; // the tree part of the dump
};

std::wstring TreeDump(const std::wstring& text)
{
    TestDescription description;
    DescriptionModel& model = description.model;
    ParseText(model, text);
    std::wstring dump = DumpDescription(model);
    // The elements stand directly before the table line in the dump, so these two words bound the
    // tree part. Neither search is tied to the start of a line, so a case must not use such words
    // in anything dumped earlier.
    size_t start = dump.find(L"element ");
    size_t end = dump.find(L"table ");
    // Without any element the result is empty, which is what cases that add nothing expect.
    return start == std::wstring::npos ? L"" : dump.substr(start, end - start);
}

TEST(DescriptionTreeLinesTest, EachLineAddsWhatItNamesOrNothing)
{
    // The dump shows kinds as numbers: integer is 1, real 2 and text 3. In the third case the
    // first pair line comes before element A exists and is lost, while the later one finds A under
    // the name a. In the fourth, both "on" and "ON" match "On", and the pair goes to the earlier
    // property.
    const TreeCase cases[] = {
        {L"lead word, kinds", L"*%TreeElement: element A integer\n*%TreeElement: x y B real\n*%TreeElement: ELEMENT C TEXT\n",
         L"element A kind 1\nelement B kind 2\nelement C kind 3\n"},
        {L"unknown kind word", L"*%TreeElement: element A number\n", L""},
        {L"pair before its element", L"*%TreePair: A k v\n*%TreeElement: element A text\n*%TreePair: a k v\n",
         L"element A kind 3\n  pair k=v\n"},
        {L"property pair goes to the first property of that text",
         L"*%TreeElement: element A text\n*%TreeProperty: A on\n*%TreeProperty: A ON\n*%TreePropertyPair: a On k v\n",
         L"element A kind 3\n  property on\n    pair k=v\n  property ON\n"},
        {L"property pair without the property", L"*%TreeElement: element A text\n*%TreePropertyPair: A on k v\n",
         L"element A kind 3\n"},
        {L"short line keeps off the next line",
         L"*%TreeElement: element A text\n*%TreePair: A k\n*%TreeProperty: A p\n",
         L"element A kind 3\n  property p\n"},
        {L"element line without kind", L"*%TreeElement: element A\n*%TreeElement: element B text\n",
         L"element B kind 3\n"},
        {L"reserved keywords read nothing", L"*%TreeReservedA *%TreeElement: element A text\n", L"element A kind 3\n"},
    };
    for (const TreeCase& c : cases) EXPECT_EQ(TreeDump(c.text), c.dump) << c.name;
}

TEST(DescriptionTreeTest, LookupsIgnoreCaseAndTheFirstElementWins)
{
    DescriptionTree tree;
    ASSERT_EQ(tree.TreeAddElement(nullptr, L"Modes", TreeKindText), ResultOk);
    // A second element of the same name is accepted, not refused; it is merely hidden from lookups
    // by name.
    ASSERT_EQ(tree.TreeAddElement(nullptr, L"MODES", TreeKindInteger), ResultOk);
    ASSERT_EQ(tree.TreeAddElement(L"modes", L"Child", TreeKindReal), ResultOk);
    EXPECT_EQ(tree.TreeAddElement(nullptr, nullptr, TreeKindText), ResultFailure);
    EXPECT_EQ(tree.TreeAddElement(nullptr, L"X", TreeKindNone), ResultFailure);

    TreeElement* found = tree.TreeFindElement(L"mOdEs");
    ASSERT_NE(found, nullptr);
    // The two elements differ in kind, so Text proves that the first was found and not the later
    // Integer one.
    EXPECT_EQ(found->GetElementValueKind(), TreeKindText);
    TreeElement* child = tree.TreeFindElement(L"child");
    ASSERT_NE(child, nullptr);
    // The parent was given by name as "modes", and that lookup too must have reached the first
    // element.
    EXPECT_EQ(child->GetElementParent(), found);
    EXPECT_EQ(tree.TreeFindElement(L"none"), nullptr);

    EXPECT_EQ(tree.TreeAddProperty(L"CHILD", L"enabled"), ResultOk);
    EXPECT_EQ(tree.TreeAddProperty(L"missing", L"enabled"), ResultFailure);
    TreeProperty* property = child->FindElementProperty(L"ENABLED");
    ASSERT_NE(property, nullptr);
    // The property was added without a kind of its own and reports Real, the kind its element was
    // added with.
    EXPECT_EQ(property->GetPropertyValueKind(), TreeKindReal);
    EXPECT_EQ(child->FindElementProperty(nullptr), nullptr);
}

} // namespace
