#pragma once
// How the model has its description file read without knowing the reader: the context sets a
// reader on the model, and every load asks it to read the description into the model. The
// reader hands what it built over through DescriptionParts.

#include "base/ResultCodes.h"

class DescriptionTreeQuery;
class FeatureModel;
class ObjectBase;
class PtrList;

// What one reading hands over to the model; every pointer is owned by the model from then on
// and may be none.
struct DescriptionParts {
    PtrList* groups = nullptr;      // FeatureGroup; none keeps the model's own (empty) list
    PtrList* constraints = nullptr; // OptionConstraint; as the groups
    PtrList* valueItems = nullptr;  // NameValueItem
    PtrList* attributes = nullptr;  // NameValueItem
    ObjectBase* sectionTable = nullptr; // kept with the tree, read by nobody
    DescriptionTreeQuery* tree = nullptr;
    int switchFlag = 0;
    const wchar_t* modelName = nullptr; // copied
    const wchar_t* secondModelName = nullptr; // copied
    int modelNameSwitch = 0;
    int overlayFlag = 0;
};

class DescriptionReader {
public:
    // Reads the printer's description file and hands it over with TakeOverDescription; the
    // result of the reading.
    virtual Result ReadDescriptionInto(FeatureModel* model) = 0;

protected:
    ~DescriptionReader() = default;
};
