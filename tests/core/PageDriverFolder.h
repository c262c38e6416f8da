#pragma once
// A driver folder of a test's own: a description of generated groups and copies of the sample
// driver's libraries under its name, so that a context created as the host creates it loads
// them, and the test scripts the libraries' answers for its groups.

#include <memory>
#include <string>

#include "common/DoubleClient.h"
#include "support/TempDir.h"

// Groups "G01" and on, labelled "Group 01" and on, each with `features` three-option features.
std::string GroupsDescription(int groups, int features);
// One group of that name and label whose features have labels of labelLength characters.
std::string OneGroupDescription(const char* name, const std::string& label, int features, int labelLength);
std::wstring GroupName(int index); // from 0

class PageDriverFolder {
public:
    explicit PageDriverFolder(const std::string& description);

    const std::wstring& DescriptionPath() const { return description_; }
    // The group becomes a page with the sample's generated-page template and the
    // customisation library's procedure; templateId 0 gives the sample's template.
    void OfferPage(const std::wstring& group, int templateId = 0);
    DoubleClient& Resources() { return *resources_; }
    DoubleClient& Custom() { return *custom_; }

private:
    TempDir dir_;
    std::wstring description_;
    std::unique_ptr<DoubleClient> resources_;
    std::unique_ptr<DoubleClient> custom_;
};
