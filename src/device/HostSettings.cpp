#include "device/HostSettings.h"

#include <winsock.h>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "device/DeviceContext.h"
#include "device/DeviceTexts.h"
#include "device/SocketsSession.h"
#include "device/WaitCursor.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"

namespace {

// Room for the ANSI form of a whole host name, also in a double-byte code page.
constexpr size_t AnsiHostSize = 2 * HostSettings::HostNameSize + 1;
// Read room for the printer's access text: a longer value is refused whole.
constexpr size_t AccessTextSize = 64;
// Blanks, control characters and DEL never appear in a host name.
constexpr wchar_t BlankChar = L' ';
constexpr wchar_t DeleteChar = 0x7F;

// The ANSI form of a text that could name a host: not empty, no blanks or control characters,
// no characters the code page cannot show, at most MaxHostNameBytes bytes.
bool HostTextToAnsi(const wchar_t* text, char* ansi, size_t ansiSize)
{
    ansi[0] = 0;
    if (text == nullptr || text[0] == 0) {
        return false;
    }
    // One comparison covers the blank and everything below it, so a tab (9) or line feed (10)
    // refuses the text just as a blank (32) does. Blanks at either end are refused too, not
    // trimmed.
    for (const wchar_t* c = text; *c != 0; ++c) {
        if (*c <= BlankChar || *c == DeleteChar) {
            return false;
        }
    }
    BOOL lossy = FALSE;
    int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, static_cast<int>(ansiSize), nullptr, &lossy);
    // The count includes the terminator: 256 means a name of 255 bytes, the longest accepted, and
    // 257 is refused. The limit is on bytes, so in a double-byte code page 128 two-byte characters
    // are already too many.
    if (bytes <= 0 || lossy || static_cast<size_t>(bytes - 1) > HostSettings::MaxHostNameBytes) {
        ansi[0] = 0;
        return false;
    }
    return true;
}

// The address of a host text in network order, from the dotted form or the resolver.
bool LookUpAddress(const char* ansi, in_addr* address)
{
    SocketsSession sockets;
    if (!sockets.Started()) {
        return false;
    }
    unsigned long dotted = inet_addr(ansi);
    if (dotted != INADDR_NONE) {
        address->s_addr = dotted;
        return true;
    }
    hostent* host = gethostbyname(ansi);
    // The family and length checks ensure that the four bytes read below really are an IPv4
    // address. Only the first address of the list is used.
    if (host == nullptr || host->h_addrtype != AF_INET || host->h_length != sizeof(in_addr) ||
        host->h_addr_list == nullptr || host->h_addr_list[0] == nullptr) {
        return false;
    }
    // The host entry belongs to Windows Sockets, so the address is copied out before the session
    // ends with this function.
    address->s_addr = reinterpret_cast<const in_addr*>(host->h_addr_list[0])->s_addr;
    return true;
}

} // namespace

// A null context leaves store_ null and both texts empty. The results of the checks below are not
// used, which is why the other methods test store_ again before using it.
HostSettings::HostSettings(DeviceContext* context, HWND ownerWindow)
    : context_(context), ownerWindow_(ownerWindow), store_(context != nullptr ? context->GetRegistryStore() : nullptr)
{
    CHECK_ARG(context != nullptr);
    CHECK_ARG(store_ != nullptr);
    LoadHostSettings();
}

// A text that neither the host nor the registry can give keeps the value held.
void HostSettings::ReloadHostName()
{
    wchar_t text[HostNameSize] = {};
    // A successful load counts even when it gives an empty text, which clears the held name. A
    // failed load counts only if it left something in the buffer, and that test works because the
    // buffer starts zeroed.
    if (store_ != nullptr && (Succeeded(store_->LoadHostName(text, HostNameSize)) || text[0] != 0)) {
        CopyText(hostName_, HostNameSize, text);
    }
}

void HostSettings::ReloadSecondText()
{
    wchar_t text[MaxSecondTextLength + 1] = {};
    if (store_ != nullptr && (Succeeded(store_->LoadHostSecondText(text, MaxSecondTextLength + 1)) || text[0] != 0)) {
        CopyText(secondText_, SecondTextSize, text);
    }
}

int HostSettings::LoadHostSettings()
{
    ReloadHostName();
    ReloadSecondText();
    return 1;
}

// Writes the held texts without re-reading them, so registry changes made since the last load are
// overwritten. The answer is 1 whatever the store returns.
int HostSettings::SaveHostSettings()
{
    if (store_ != nullptr) {
        store_->StoreHostName(hostName_);
        store_->StoreHostSecondText(secondText_);
    }
    return 1;
}

int HostSettings::GetHostName(wchar_t* buffer, uint16_t size)
{
    // The size is in characters. Zero is refused because there would be no room even for the
    // terminator.
    if (!CHECK_ARG(buffer != nullptr) || size == 0) {
        return 0;
    }
    ReloadHostName();
    CopyText(buffer, size, hostName_);
    return 1;
}

int HostSettings::GetHostSecondText(wchar_t* buffer, uint16_t size)
{
    if (!CHECK_ARG(buffer != nullptr) || size == 0) {
        return 0;
    }
    ReloadSecondText();
    CopyText(buffer, size, secondText_);
    return 1;
}

int HostSettings::SetHostName(const wchar_t* text)
{
    // The length is measured before anything changes, so a refused text leaves both member and
    // store as they were: 256 characters fit, 257 do not. An empty text is accepted and makes
    // HasHostName answer 0.
    if (!CHECK_ARG(text != nullptr) || TextLength(text) >= HostNameSize) {
        return 0;
    }
    CopyText(hostName_, HostNameSize, text);
    if (store_ != nullptr) {
        store_->StoreHostName(hostName_);
    }
    return 1;
}

int HostSettings::SetHostSecondText(const wchar_t* text)
{
    if (text == nullptr || TextLength(text) > MaxSecondTextLength) {
        return 0;
    }
    CopyText(secondText_, SecondTextSize, text);
    if (store_ != nullptr) {
        store_->StoreHostSecondText(secondText_);
    }
    return 1;
}

// A missing store or a failed read gives 0, so callers cannot tell an unset flag from one stored
// as 0. Other values come back as stored, not reduced to 1.
int HostSettings::GetHostEnabledFlag()
{
    DWORD value = 0;
    return store_ != nullptr && Succeeded(store_->ReadHostFlagA(&value)) ? static_cast<int>(value) : 0;
}

int HostSettings::SetHostEnabledFlag(int value)
{
    if (store_ != nullptr) {
        store_->WriteHostFlagA(static_cast<DWORD>(value));
    }
    return 1;
}

int HostSettings::GetHostOptionFlag()
{
    DWORD value = 0;
    return store_ != nullptr && Succeeded(store_->ReadHostFlagB(&value)) ? static_cast<int>(value) : 0;
}

int HostSettings::SetHostOptionFlag(int value)
{
    if (store_ != nullptr) {
        store_->WriteHostFlagB(static_cast<DWORD>(value));
    }
    return 1;
}

int HostSettings::IsHostNameResolvable(const wchar_t* text)
{
    if (!CHECK_ARG(text != nullptr)) {
        return 0;
    }
    WaitCursor cursor;
    char ansi[AnsiHostSize];
    in_addr address = {};
    // The text check runs first and spares the resolver call, which can block, for a text that
    // could not be a host. The address itself is dropped.
    return HostTextToAnsi(text, ansi, AnsiHostSize) && LookUpAddress(ansi, &address) ? 1 : 0;
}

int HostSettings::ResolveHostToDottedText(char* out, size_t outSize)
{
    if (!CHECK_ARG(out != nullptr) || !CHECK_ARG(outSize >= DottedAddressSize)) {
        return 0;
    }
    out[0] = 0;
    WaitCursor cursor;
    char ansi[AnsiHostSize];
    in_addr address = {};
    if (!HostTextToAnsi(hostName_, ansi, AnsiHostSize)) {
        return 0;
    }
    SocketsSession sockets; // inet_ntoa's text lives only while sockets are started
    // LookUpAddress starts and ends a session of its own inside this one. The count of starts then
    // falls from 2 to 1, not to 0, and inet_ntoa can still be used.
    if (!LookUpAddress(ansi, &address)) {
        return 0;
    }
    const char* dotted = inet_ntoa(address);
    if (dotted == nullptr) {
        return 0;
    }
    CopyText(out, outSize, dotted);
    return 1;
}

int HostSettings::QueryAccessText(char* out, size_t outSize)
{
    if (!CHECK_ARG(out != nullptr) || outSize == 0) {
        return 0;
    }
    out[0] = 0;
    wchar_t text[AccessTextSize] = {};
    HKEY key = nullptr;
    DWORD bytes = 0;
    bool own = store_ != nullptr && Succeeded(store_->GetUserKey(&key, UserPrinterKeyKind)) &&
               RegQueryValueExW(key, QueryAccessValueName, nullptr, nullptr, nullptr, &bytes) == ERROR_SUCCESS &&
               bytes > sizeof(wchar_t);
    if (own) {
        // The printer's own text, even when it cannot be used: a refused setting must not
        // quietly fall back to another access text.
        (void)RegistryStore::QueryStringValue(key, QueryAccessValueName, text, AccessTextSize);
    } else if (context_ != nullptr) {
        context_->LoadResString(static_cast<int>(QueryAccessDefaultStringId), text, AccessTextSize, nullptr);
    }
    size_t length = TextLength(text);
    BOOL lossy = FALSE;
    int converted = length > 0 && length <= QueryAccessTextMaxLength && length < outSize
                        ? WideCharToMultiByte(CP_ACP, 0, text, -1, out, static_cast<int>(outSize), nullptr, &lossy)
                        : 0;
    SecureZeroMemory(text, sizeof text);
    if (converted <= 0 || lossy || static_cast<size_t>(converted - 1) > QueryAccessTextMaxLength) {
        SecureZeroMemory(out, outSize);
        TRACE_HERE();
        Trace(TraceLevelWarning, L"the printer's query access text is missing, too long or not plain text");
        return 0;
    }
    return 1;
}

// ---- Host-address dialog ----------------------------------------------------------------------

INT_PTR HostSettings::ShowHostDialog()
{
    if (context_ == nullptr) {
        return 0;
    }
    int settingC = context_->GetContextSettingC();
    const wchar_t* key = settingC == 1 || settingC == 2 ? HostDialogKey1 : HostDialogKey2;
    HMODULE module = nullptr;
    uint16_t templateId = 0;
    DLGPROC procedure = nullptr;
    HWND owner = nullptr;
    if (Failed(context_->FindDialogResource(key, &module, &templateId, &procedure, &owner)) || module == nullptr ||
        templateId == 0 || procedure == nullptr) {
        return 0;
    }
    // The lookup's owner is not used: ownerWindow_ owns the dialog. The call is modal, so the
    // pointer passed to the procedure stays valid until the dialog ends.
    return DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), ownerWindow_, procedure,
                           reinterpret_cast<LPARAM>(this));
}

namespace {

void EnableOkByEdit(HWND dialog)
{
    // Only the length counts here, so an entry of blanks enables OK and is refused later by the
    // resolution.
    EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthW(GetDlgItem(dialog, HostNameEditId)) > 0);
}

void OnHostDialogOk(HWND dialog, HostSettings* settings)
{
    wchar_t text[HostSettings::HostNameSize] = {};
    GetDlgItemTextW(dialog, HostNameEditId, text, static_cast<int>(HostSettings::HostNameSize));
    // Resolving comes before storing, so a name that cannot be found never replaces the stored
    // one. On failure the dialog stays open with the whole entry selected, ready to be typed over.
    if (settings->IsHostNameResolvable(text) != 0 && settings->SetHostName(text) != 0) {
        EndDialog(dialog, IDOK);
        return;
    }
    if (settings->GetHostContext() != nullptr) {
        settings->GetHostContext()->ShowResMessageBox(dialog, HostUnresolvedStringId, HostUnresolvedCaptionStringId,
                                                      MB_ICONERROR);
    }
    HWND edit = GetDlgItem(dialog, HostNameEditId);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
}

} // namespace

INT_PTR CALLBACK HostDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto* settings = reinterpret_cast<HostSettings*>(lParam);
        if (settings == nullptr) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        // Only WM_INITDIALOG carries the pointer in lParam, so it is kept in the dialog for later
        // messages. It must be stored before the text is set below, which can already send
        // EN_CHANGE.
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(settings));
        // The whole host name the settings keep, and no more.
        SendDlgItemMessageW(dialog, HostNameEditId, EM_LIMITTEXT, HostSettings::HostNameSize - 1, 0);
        wchar_t name[HostSettings::HostNameSize] = {};
        settings->GetHostName(name, static_cast<uint16_t>(HostSettings::HostNameSize));
        SetDlgItemTextW(dialog, HostNameEditId, name);
        EnableOkByEdit(dialog);
        return TRUE;
    }
    case WM_COMMAND: {
        auto* settings = reinterpret_cast<HostSettings*>(GetWindowLongPtrW(dialog, DWLP_USER));
        // A command that arrives before WM_INITDIALOG has stored the pointer finds zero here and
        // is ignored.
        if (settings == nullptr) {
            return FALSE;
        }
        if (LOWORD(wParam) == HostNameEditId && HIWORD(wParam) == EN_CHANGE) {
            EnableOkByEdit(dialog);
        } else if (LOWORD(wParam) == IDOK) {
            OnHostDialogOk(dialog, settings);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}
