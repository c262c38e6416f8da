#pragma once
// The small tree of named elements that a description file may carry; other parts of the
// library test it for the presence of entries. Lookups ignore case; the first match wins.
//
//   *%TreeElement: element PageExceptions text
//   *%TreeProperty: PageExceptions enabled
//   *%TreePair: PageExceptions mode list
//   *%TreePropertyPair: PageExceptions enabled mode list
//
// A line with a missing word, an unknown kind word or an element that does not exist (yet)
// adds nothing. Description lines make only top-level elements.

#include "base/PtrList.h"
#include "base/ResultCodes.h"
#include "model/DescriptionTreeQuery.h"

class DescriptionTokens;
class TreeElement;

class DescriptionTree : public DescriptionTreeQuery {
public:
    DescriptionTree() = default;
    ~DescriptionTree() override;

    Result TreeAddElement(const wchar_t* parentName, const wchar_t* name, int kind);
    TreeElement* TreeFindElement(const wchar_t* name) const;
    Result TreeAddProperty(const wchar_t* elementName, const wchar_t* text);
    Result TreeAddPair(const wchar_t* elementName, const wchar_t* key, const wchar_t* value);
    Result TreeAddPropertyPair(const wchar_t* elementName, const wchar_t* propertyText, const wchar_t* key,
                               const wchar_t* value);

    const PtrList& GetTreeElements() const { return elements_; }

    // DescriptionTreeQuery.
    bool ElementHasProperty(const wchar_t* elementName, const wchar_t* propertyText) const override;
    bool ElementHasPair(const wchar_t* elementName, const wchar_t* key, const wchar_t* value) const override;

    // Handlers of the tree keywords; the keyword itself has been read.
    Result ParseTreeElement(DescriptionTokens& tokens);
    Result ParseTreeProperty(DescriptionTokens& tokens);
    Result ParseTreePair(DescriptionTokens& tokens);
    Result ParseTreePropertyPair(DescriptionTokens& tokens);

private:
    PtrList elements_;
};

// The value kind that a kind word names (ignoring case), 0 for any other word.
int TreeKindFromWord(const wchar_t* word);
