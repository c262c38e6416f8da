/*
 * Builds driver folders for tests: two functions generate printer description text of a chosen
 * size, and the class writes such text to a temporary folder beside copies of the sample
 * libraries. The files share one base name, so a library is found by the description's path and
 * its own extension. A test generates a description, constructs the folder from it, then scripts
 * the answers that turn a group into a page.
 */
#include "PageDriverFolder.h"

#include <windows.h>

#include <cstdio>
#include <memory>

#include "base/CoreTexts.h"
#include "base/EntryPointNames.h"
#include "host/HostDouble.h"
#include "resources/SampleResourceIds.h"

namespace {

constexpr wchar_t FolderBaseName[] = L"pages";
// The sample's libraries by their component extensions: resources, customisation, engine.
const wchar_t* const LibraryExtensions[] = {L"lan", L"oem", L"cmm"};

} // namespace

// The index counts from 0 but the names from 1, so 0 gives "G01" and 11 gives "G12".
// GroupsDescription numbers its groups the same way, which lets a test pass the result to
// OfferPage.
std::wstring GroupName(int index)
{
    wchar_t name[8];
    swprintf(name, 8, L"G%02d", index + 1);
    return name;
}

std::string GroupsDescription(int groups, int features)
{
    std::string text = "*PPD-Adobe: \"4.3\"\r\n";
    char line[160];
    for (int g = 0; g < groups; ++g) {
        // The group is closed at once and its features follow outside it; they join it by their
        // "*%InGroup" line. The <20> is a hexadecimal space, so this label reads "Group 01", as
        // the plain text in that line does.
        snprintf(line, sizeof line, "*OpenGroup: G%02d/Group<20>%02d\tpagegroup\r\n*CloseGroup: G%02d\r\n", g + 1, g + 1,
                 g + 1);
        text += line;
        for (int f = 0; f < features; ++f) {
            snprintf(line, sizeof line,
                     "*%%Feature: *F%02d_%03d\r\n*%%InGroup: group G%02d/Group %02d\r\n"
                     "*OpenUI *F%02d_%03d/Setting %d: PickOne\r\n*DefaultF%02d_%03d: A\r\n",
                     g + 1, f + 1, g + 1, g + 1, g + 1, f + 1, f + 1, g + 1, f + 1);
            text += line;
            for (const char* option : {"A", "B", "C"}) {
                snprintf(line, sizeof line, "*F%02d_%03d %s/Choice %s: \"\"\r\n", g + 1, f + 1, option, option);
                text += line;
            }
            snprintf(line, sizeof line, "*CloseUI: *F%02d_%03d\r\n", g + 1, f + 1);
            text += line;
        }
    }
    return text;
}

std::string OneGroupDescription(const char* name, const std::string& label, int features, int labelLength)
{
    std::string text = "*PPD-Adobe: \"4.3\"\r\n*OpenGroup: " + std::string(name) + "/" + label + "\tpagegroup\r\n";
    text += "*CloseGroup: " + std::string(name) + "\r\n";
    for (int f = 0; f < features; ++f) {
        char feature[16];
        snprintf(feature, sizeof feature, "*S%03d", f + 1);
        // Pads with enough x's for any number, then cuts to the exact length: feature 1 with
        // length 5 goes from "1 xxxxx" to "1 xxx". The length must not be negative, since the cast
        // would make it huge.
        std::string featureLabel = std::to_string(f + 1) + " " + std::string(static_cast<size_t>(labelLength), 'x');
        featureLabel.resize(static_cast<size_t>(labelLength));
        text += "*%Feature: " + std::string(feature) + "\r\n*%InGroup: group " + name + "/" + label + "\r\n";
        text += "*OpenUI " + std::string(feature) + "/" + featureLabel + ": PickOne\r\n";
        // Adding 1 skips the asterisk in "*S001", giving "*DefaultS001".
        text += "*Default" + std::string(feature + 1) + ": A\r\n";
        for (const char* option : {"A", "B", "C"}) text += std::string(feature) + " " + option + "/Choice " + option + ": \"\"\r\n";
        text += "*CloseUI: " + std::string(feature) + "\r\n";
    }
    return text;
}

PageDriverFolder::PageDriverFolder(const std::string& description)
{
    std::wstring base = std::wstring(FolderBaseName) + L".";
    dir_.WriteFile(base + L"ppd", description);
    // The first variant (setting C 1 or 2) reads the description under its other extension.
    dir_.WriteFile(base + L"pdd", description);
    description_ = dir_.File(base + L"ppd");
    std::wstring sample = HostDoubleDriverFolder() + L"\\sample.";
    for (const wchar_t* extension : LibraryExtensions)
        CopyFileW((sample + extension).c_str(), dir_.File(base + extension).c_str(), FALSE);
    // The clients are opened on the copies, so the copying has to come first.
    resources_ = std::make_unique<DoubleClient>(dir_.File(base + L"lan"));
    custom_ = std::make_unique<DoubleClient>(dir_.File(base + L"oem"));
}

void PageDriverFolder::OfferPage(const std::wstring& group, int templateId)
{
    resources_->SetAnswer(ResourceGetResourceIdEntryName, group.c_str(), EmptyText,
                          templateId != 0 ? templateId : SAMPLE_PAPER_PAGE);
    custom_->SetAnswer(CustomGetDialogProcEntryName, group.c_str(), EmptyText, 1);
}
