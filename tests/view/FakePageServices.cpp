#include "FakePageServices.h"

#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "model/NameValueItem.h"
#include "view/UiContainer.h"

namespace {

std::wstring Key(const wchar_t* name, const wchar_t* second)
{
    // A null part is replaced first, since a wstring cannot be built from a null pointer. The bar
    // keeps the parts apart: ab with c gives ab|c, while a with bc gives a|bc.
    return std::wstring(name != nullptr ? name : L"") + L"|" + (second != nullptr ? second : L"");
}

} // namespace

void FakePageServices::OfferPanel(const std::wstring& name, const std::wstring& second, uint16_t templateId,
                                  HMODULE module, DLGPROC procedure, uint16_t value16)
{
    // Offering the same pair again replaces the earlier panel.
    panels_[Key(name.c_str(), second.c_str())] = {templateId, module, procedure, value16};
}

const FakePageServices::Panel* FakePageServices::Find(const wchar_t* name, const wchar_t* second) const
{
    auto found = panels_.find(Key(name, second));
    return found != panels_.end() ? &found->second : nullptr;
}

Result FakePageServices::LookUpResourceId(const wchar_t* name, const wchar_t* secondName, uint16_t* id, HMODULE* module)
{
    const Panel* panel = Find(name, secondName);
    // On failure id and module keep what the caller had in them.
    if (panel == nullptr) return ResultFailure;
    *id = panel->templateId;
    *module = panel->module;
    return ResultOk;
}

DLGPROC FakePageServices::LookUpPanelProcedure(const wchar_t* name, const wchar_t* secondName)
{
    const Panel* panel = Find(name, secondName);
    return panel != nullptr ? panel->procedure : nullptr;
}

Result FakePageServices::GetFeatureValue16(const wchar_t* name, const wchar_t* secondName, uint16_t* value)
{
    const Panel* panel = Find(name, secondName);
    // A value of 0, the default in OfferPanel, counts as none, so this lookup can fail for a panel
    // whose template id is found.
    if (panel == nullptr || panel->value16 == 0) return ResultFailure;
    *value = panel->value16;
    return ResultOk;
}

Result FakePageServices::GetFeatureFlags(const wchar_t*, const wchar_t*, int32_t* flags)
{
    *flags = pageFlags;
    return ResultOk;
}

Result FakePageServices::SetActivePage(UiElement* page)
{
    activePage = page;
    return ResultOk;
}

Result FakePageServices::CommitSettings(int flag)
{
    commits.push_back(flag);
    return ResultOk;
}

Result FakePageServices::ReadItemOrderList(PtrList* list)
{
    if (storedOrder.empty()) return ResultFailure;
    for (const std::wstring& name : storedOrder) list->ListAddTail(new NameValueItem(L"Item", name.c_str()));
    return ResultOk;
}

Result FakePageServices::OrderElementsByExtension(PtrList* elements, UiContainer* container)
{
    for (const std::wstring& name : extensionOrder) container->AdoptNamedElement(elements, name.c_str());
    container->AdoptRemainingElements(elements);
    return ResultOk;
}
