/*
 * Builds a tree of named elements from description lines and answers whether an entry is in it. A
 * Parse method collects the words of its line, copying those that must outlive a further read, and
 * hands them to the matching TreeAdd method. That one looks the element up by name and attaches
 * the entry, so an element's line has to come before the lines that add to it. The list of
 * top-level elements is the only state, and the destructor deletes what it holds. A failure is
 * returned before anything has been added.
 */
#include "description/DescriptionTree.h"

#include <string>

#include "base/BoundedText.h"
#include "base/NameCompare.h"
#include "description/DescriptionKeywords.h"
#include "description/DescriptionTokens.h"
#include "description/OwnedAppend.h"
#include "description/TreeElement.h"
#include "description/TreePair.h"
#include "description/TreeProperty.h"

DescriptionTree::~DescriptionTree() { elements_.ListDeleteAll(); }

int TreeKindFromWord(const wchar_t* word)
{
    if (NameEqualsNoCase(word, IntegerKindWord)) return TreeKindInteger;
    if (NameEqualsNoCase(word, RealKindWord)) return TreeKindReal;
    if (NameEqualsNoCase(word, TextKindWord)) return TreeKindText;
    return TreeKindNone;
}

Result DescriptionTree::TreeAddElement(const wchar_t* parentName, const wchar_t* name, int kind)
{
    if (name == nullptr || kind == TreeKindNone) return ResultFailure;
    // A parent name that is not found is no failure: parent stays null and the element goes to the
    // top level. Names are not checked for duplicates either; a later element of the same name is
    // added, but lookups by name keep answering the one they meet first.
    TreeElement* parent = parentName ? TreeFindElement(parentName) : nullptr;
    auto* element = new TreeElement(name, kind, parent);
    if (parent != nullptr)
        parent->AddTreeChildElement(element);
    else
        AppendOwned(elements_, element);
    return ResultOk;
}

TreeElement* DescriptionTree::TreeFindElement(const wchar_t* name) const
{
    if (name == nullptr) return nullptr;
    for (ListPosition pos = elements_.ListGetHeadPosition(); pos != nullptr;) {
        auto* element = static_cast<TreeElement*>(elements_.ListGetNextConst(pos));
        if (NameEqualsNoCase(element->GetElementName(), name)) return element;
        // The descendants are searched before the next top-level element, so a nested element
        // below the first one wins over a top-level element of the same name further down the
        // list.
        if (TreeElement* found = element->FindDescendantElement(name)) return found;
    }
    return nullptr;
}

bool DescriptionTree::ElementHasProperty(const wchar_t* elementName, const wchar_t* propertyText) const
{
    TreeElement* element = TreeFindElement(elementName);
    return element != nullptr && element->FindElementProperty(propertyText) != nullptr;
}

bool DescriptionTree::ElementHasPair(const wchar_t* elementName, const wchar_t* key, const wchar_t* value) const
{
    TreeElement* element = TreeFindElement(elementName);
    if (element == nullptr) return false;
    const PtrList& pairs = element->GetElementPairs();
    for (ListPosition pos = pairs.ListGetHeadPosition(); pos != nullptr;) {
        auto* pair = static_cast<const TreePair*>(pairs.ListGetNextConst(pos));
        // Key and value must match in the same pair. A pair with the right key and another value
        // does not end the walk, so a key held twice is found with either value. Only the
        // element's own pairs are looked at, not those of its properties.
        if (NameEqualsNoCase(pair->GetPairKey(), key) && NameEqualsNoCase(pair->GetPairValue(), value)) return true;
    }
    return false;
}

Result DescriptionTree::TreeAddProperty(const wchar_t* elementName, const wchar_t* text)
{
    if (elementName == nullptr || text == nullptr) return ResultFailure;
    TreeElement* element = TreeFindElement(elementName);
    if (element == nullptr) return ResultFailure;
    element->AddElementProperty(text);
    return ResultOk;
}

Result DescriptionTree::TreeAddPair(const wchar_t* elementName, const wchar_t* key, const wchar_t* value)
{
    if (elementName == nullptr || key == nullptr || value == nullptr) return ResultFailure;
    TreeElement* element = TreeFindElement(elementName);
    if (element == nullptr) return ResultFailure;
    element->AddElementPair(key, value);
    return ResultOk;
}

Result DescriptionTree::TreeAddPropertyPair(const wchar_t* elementName, const wchar_t* propertyText,
                                            const wchar_t* key, const wchar_t* value)
{
    if (elementName == nullptr || propertyText == nullptr || key == nullptr || value == nullptr)
        return ResultFailure;
    TreeElement* element = TreeFindElement(elementName);
    if (element == nullptr) return ResultFailure;
    // The property must already be there: a pair line that comes before its property line fails
    // here and is not kept for later.
    TreeProperty* property = element->FindElementProperty(propertyText);
    if (property == nullptr) return ResultFailure;
    property->AddPropertyPair(key, value);
    return ResultOk;
}

// The words of a tree line stay on its line: a short line must not borrow the next line's
// keyword as its last word.

Result DescriptionTree::ParseTreeElement(DescriptionTokens& tokens)
{
    wchar_t* lead = tokens.NextOnLine(TreeLeadDelimiters);
    if (lead == nullptr) return ResultFailure;
    // If the first word is not the lead text, one more word is read and dropped before the name.
    // If it is, the && skips that read and the name comes next.
    if (!NameEqualsNoCase(lead, TreeLeadText) && tokens.NextOnLine(TreeDelimiters) == nullptr)
        return ResultFailure;
    wchar_t* name = tokens.NextOnLine(TreeDelimiters);
    if (name == nullptr) return ResultFailure;
    // The name is kept before the next read moves the tokenizer on.
    std::wstring kept(name);
    wchar_t* kindWord = tokens.NextOnLine(TreeDelimiters);
    if (kindWord == nullptr) return ResultFailure;
    return TreeAddElement(nullptr, kept.c_str(), TreeKindFromWord(kindWord));
}

Result DescriptionTree::ParseTreeProperty(DescriptionTokens& tokens)
{
    wchar_t* name = tokens.NextOnLine(TreeDelimiters);
    if (name == nullptr) return ResultFailure;
    std::wstring element(name);
    wchar_t* text = tokens.NextOnLine(TreeDelimiters);
    if (text == nullptr) return ResultFailure;
    // The text needs no copy as the element name did, since no read follows it.
    return TreeAddProperty(element.c_str(), text);
}

Result DescriptionTree::ParseTreePair(DescriptionTokens& tokens)
{
    std::wstring words[3];
    // All words are collected before the tree is touched, so a line that ends early leaves it
    // unchanged. For "PageExceptions mode list" they are the element, the key and the value.
    for (std::wstring& word : words) {
        wchar_t* token = tokens.NextOnLine(TreeDelimiters);
        if (token == nullptr) return ResultFailure;
        word = token;
    }
    return TreeAddPair(words[0].c_str(), words[1].c_str(), words[2].c_str());
}

Result DescriptionTree::ParseTreePropertyPair(DescriptionTokens& tokens)
{
    // In the order of the line: element, property text, key, value. With "PageExceptions enabled
    // mode list" the pair mode/list goes to the property "enabled" of PageExceptions.
    std::wstring words[4];
    for (std::wstring& word : words) {
        wchar_t* token = tokens.NextOnLine(TreeDelimiters);
        if (token == nullptr) return ResultFailure;
        word = token;
    }
    return TreeAddPropertyPair(words[0].c_str(), words[1].c_str(), words[2].c_str(), words[3].c_str());
}
