#pragma once
// The page services of a printer context as a table a test fills: resource ids, panel
// procedures and values per (name, second name), a stored item order, and a record of what
// the pages asked.

#include <map>
#include <string>
#include <vector>

#include "view/PageServices.h"

class FakePageServices : public PageServices {
public:
    void OfferPanel(const std::wstring& name, const std::wstring& second, uint16_t templateId, HMODULE module,
                    DLGPROC procedure, uint16_t value16 = 0);

    Result LookUpResourceId(const wchar_t* name, const wchar_t* secondName, uint16_t* id, HMODULE* module) override;
    DLGPROC LookUpPanelProcedure(const wchar_t* name, const wchar_t* secondName) override;
    Result GetFeatureValue16(const wchar_t* name, const wchar_t* secondName, uint16_t* value) override;
    Result GetFeatureFlags(const wchar_t*, const wchar_t*, int32_t* flags) override;
    uint16_t LookUpIconId(const wchar_t*) override { return iconId; }
    int HasHelpFile() override { return helpFile; }
    Result ShowHelpTopic(int) override { return ResultOk; }
    Result SetActivePage(UiElement* page) override;
    Result CommitSettings(int flag) override;
    Result ReadItemOrderList(PtrList* list) override;
    Result WriteItemOrderList(const PtrList*) override { return ResultOk; }
    Result WriteUserNumber(const wchar_t*, int) override { return ResultOk; }
    Result ReadFeatureFromHost(SettingNode*, int) override { return ResultOk; }
    Result OrderElementsByExtension(PtrList* elements, UiContainer* container) override;
    HMODULE GetResourceLibrary() override { return nullptr; }
    HMODULE GetCustomLibrary() override { return nullptr; }

    uint16_t iconId = 0;
    int helpFile = 0;
    int32_t pageFlags = 0;
    std::vector<std::wstring> storedOrder; // empty: none stored
    std::vector<std::wstring> extensionOrder;
    std::vector<int> commits;
    UiElement* activePage = nullptr;

private:
    struct Panel {
        uint16_t templateId;
        HMODULE module;
        DLGPROC procedure;
        uint16_t value16;
    };
    const Panel* Find(const wchar_t* name, const wchar_t* second) const;
    std::map<std::wstring, Panel> panels_;
};
