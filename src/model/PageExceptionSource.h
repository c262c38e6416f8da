#pragma once
// What a page-exception helper reads and writes through: the description's tree and attributes,
// the settings model and the engine library that keeps the list as text. The printer UI context
// implements it for the pages and the selection check; the description model implements it while
// it post-processes, when the tree and the attributes are still its own.

#include <cstddef>

#include "base/ResultCodes.h"

class DescriptionTreeQuery;
class FeatureModel;
class PtrList;

class PageExceptionSource {
public:
    // None when there is no description tree (every capability test then answers 0).
    virtual const DescriptionTreeQuery* GetPageExceptionTree() = 0;
    // The description's attributes (NameValueItem); none when there are none.
    virtual const PtrList* GetPageExceptionAttributes() = 0;
    // The model whose features the list names; none while the description is being read.
    virtual FeatureModel* GetPageExceptionModel() = 0;
    // The engine library's page-exception text: one piece written, or the whole text read back
    // into text (textSize characters, always terminated).
    virtual Result WriteEnginePageExceptions(int key, const wchar_t* piece, int index) = 0;
    virtual Result ReadEnginePageExceptions(int key, wchar_t* text, size_t textSize) = 0;

protected:
    ~PageExceptionSource() = default;
};
