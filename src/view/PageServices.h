#pragma once
// What property pages, panels and page layouts ask of the printer context beyond what every
// element asks (ViewContext): the extension libraries' answers for pages and panels, help, the
// active page, the commit of the sheet, the stored item order and the libraries' order of a
// container's elements. The context implements it; the view never includes the context.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/EntryPointNames.h"
#include "base/ResultCodes.h"

class DialogResourceFinder;
class PtrList;

// The host's font table as its entry hands it over: pointers into the host's memory and counts,
// none of them checked yet.
struct HostFontTableView {
    const wchar_t (*fontNames)[HostFontNameSize] = nullptr;
    const int32_t* mapping = nullptr; // per font: its substitute's index among the device fonts, -1 for none
    const wchar_t (*deviceFonts)[HostFontNameSize] = nullptr;
    int32_t deviceFontCount = 0;
    int32_t fontCount = 0;
};
class SettingNode;
class UiContainer;
class UiElement;

class PageServices {
public:
    // Template id and module the libraries give for (name, second name); a failure without one.
    virtual Result LookUpResourceId(const wchar_t* name, const wchar_t* secondName, uint16_t* id, HMODULE* module) = 0;
    // The dialog procedure of (name, second name): the customisation library's, else the
    // library's own built-in dialog of that name; none without either.
    virtual DLGPROC LookUpPanelProcedure(const wchar_t* name, const wchar_t* secondName) = 0;
    // The libraries' 16-bit value; a failure when they give none.
    virtual Result GetFeatureValue16(const wchar_t* name, const wchar_t* secondName, uint16_t* value) = 0;
    // The libraries' page flags; a failure when neither library can answer.
    virtual Result GetFeatureFlags(const wchar_t* name, const wchar_t* secondName, int32_t* flags) = 0;
    // The icon id of a page; 0 without one.
    virtual uint16_t LookUpIconId(const wchar_t* pageName) = 0;

    // 1 when the driver has a help file; shows a topic of its compiled help.
    virtual int HasHelpFile() = 0;
    virtual Result ShowHelpTopic(int topic) = 0;

    // The page in front, which receives the change notices.
    virtual Result SetActivePage(UiElement* page) = 0;
    // 0 commits the sheet's changes to the host, 1 discards them.
    virtual Result CommitSettings(int flag) = 0;

    // The stored order of a page's items as name items (the caller deletes them); a failure
    // when none is stored.
    virtual Result ReadItemOrderList(PtrList* list) = 0;
    // Stores the order of a page's items (name items), replacing the stored one.
    virtual Result WriteItemOrderList(const PtrList* list) = 0;
    // A number as decimal text under a value of the user's printer key (page states that last).
    virtual Result WriteUserNumber(const wchar_t* valueName, int number) = 0;
    // Reads the node's value from the host again with the selection flags.
    virtual Result ReadFeatureFromHost(SettingNode* node, int flags) = 0;
    // Reads every node of the list (and of the groups in it) from the host again, with no write
    // to the host while the values are copied in.
    virtual Result ReadFeaturesWithoutWriting(PtrList*, int) { return ResultFailure; }
    // Moves the elements of the list into the container in the libraries' order for the
    // container's node, the others after them; the list is left empty.
    virtual Result OrderElementsByExtension(PtrList* elements, UiContainer* container) = 0;
    // The modules of the resource and customisation libraries (pictures drawn from either);
    // none for one that is not loaded.
    virtual HMODULE GetResourceLibrary() = 0;
    virtual HMODULE GetCustomLibrary() = 0;
    // How hand-made dialogs that open from a panel find their module, template and procedure;
    // none from a context that has no such dialogs.
    virtual DialogResourceFinder* GetDialogResourceFinder() { return nullptr; }

    // The host's font substitution: its table, a font's substitute, the table back to the
    // host's defaults, and the end of the dialog that edited it (0 after OK, 1 after Cancel).
    // A failure when the host lacks the entry.
    virtual Result HostGetFontTable(HostFontTableView*) { return ResultFailure; }
    virtual Result HostSetFontMapping(const wchar_t*, const wchar_t*) { return ResultFailure; }
    virtual Result HostResetFontTable() { return ResultFailure; }
    virtual Result HostEndFontDialog(int) { return ResultFailure; }
    // The engine's date text of the key; a failure without an engine session.
    virtual Result SetEngineDateText(int, const wchar_t*) { return ResultFailure; }
    virtual Result GetEngineDateText(int, wchar_t* text, size_t textSize)
    {
        if (text != nullptr && textSize > 0) text[0] = L'\0';
        return ResultFailure;
    }

protected:
    ~PageServices() = default;
};
