#include "description/StoredPaperOrder.h"

#include <unordered_set>
#include <vector>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "description/PostProcessNames.h"
#include "model/Feature.h"
#include "model/NamedOption.h"

namespace {

std::vector<std::wstring> SplitLabels(const wchar_t* text)
{
    std::vector<std::wstring> labels(1);
    for (const wchar_t* c = text; *c != 0; ++c) {
        if (*c == StoredOrderSeparatorText[0])
            labels.emplace_back();
        else
            labels.back().push_back(*c);
    }
    return labels;
}

bool ReadLengthHint(HKEY key)
{
    DWORD length = 0;
    DWORD type = 0;
    DWORD bytes = sizeof length;
    return RegQueryValueExW(key, StoredOrderLengthValueName, nullptr, &type, reinterpret_cast<BYTE*>(&length),
                            &bytes) == ERROR_SUCCESS &&
           type == REG_DWORD && length != 0;
}

} // namespace

// The separate length is the writer's mark that an order is stored; it never sizes the read,
// since nothing ties it to the text beside it.
Result ReadStoredPaperOrder(HKEY key, std::wstring* text)
{
    if (!CHECK_ARG(text != nullptr)) return ResultFailure;
    text->clear();
    if (key == nullptr || !ReadLengthHint(key)) return ResultFailure;
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, StoredOrderValueName, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        type != REG_SZ || bytes > StoredOrderMaxChars * sizeof(wchar_t))
        return ResultFailure;
    // One character more than the data holds, so that the text ends even when the data does not.
    std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 2, L'\0');
    DWORD read = static_cast<DWORD>((data.size() - 1) * sizeof(wchar_t));
    if (RegQueryValueExW(key, StoredOrderValueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &read) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return ResultFailure;
    data[read / sizeof(wchar_t)] = L'\0';
    text->assign(data.data());
    return text->empty() ? ResultFailure : ResultOk;
}

// The labels are taken from the last to the first, so a label named twice keeps the place of
// its last naming and the values of earlier places stay unused.
Result ApplyStoredPaperOrder(Feature* paperSize, const wchar_t* text)
{
    if (!CHECK_ARG(paperSize != nullptr) || !CHECK_ARG(text != nullptr)) return ResultFailure;
    PtrList* options = paperSize->GetOptionList();
    if (options == nullptr || text[0] == 0) return ResultFailure;
    std::vector<std::wstring> labels = SplitLabels(text);
    // Which options the text names; a set rather than a marker value, which a long text could
    // reach as a place.
    std::unordered_set<OptionItem*> named;
    int32_t place = static_cast<int32_t>(labels.size()) - 1;
    for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
        OptionItem* option = paperSize->FindOptionByLabel(label->c_str());
        if (option == nullptr) {
            auto* added = new NamedOption(CustomSizeOptionNameFor(label->c_str()), label->c_str(), place);
            if (Failed(paperSize->AddOption(added))) {
                delete added;
                continue;
            }
            option = added;
        } else if (named.count(option) != 0) {
            continue;
        }
        option->SetOptionValue(place);
        named.insert(option);
        --place;
    }
    for (ListPosition pos = options->ListGetHeadPosition(); pos != nullptr;) {
        ListPosition at = pos;
        OptionItem* option = options->ListGetNextAs<OptionItem>(pos);
        if (named.count(option) == 0) (void)paperSize->RemoveOptionAt(at);
    }
    return ResultOk;
}

const wchar_t* CustomSizeOptionNameFor(const wchar_t* label)
{
    if (label == nullptr || label[0] == 0) return CustomSizeStemText;
    for (const wchar_t* custom : {CustomSizeLabelText1, CustomSizeLabelText2, CustomSizeLabelText3,
                                  CustomSizeLabelText4, CustomSizeLabelText5, CustomSizeLabelText6}) {
        if (TextEqualsNoCase(label, custom)) return CustomSizeStemText;
    }
    return label;
}
