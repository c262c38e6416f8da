#pragma once
// The host's callbacks, bound by name from the host module: every value the pages show is read
// from the host and every change written back at once. Values held by the driver's engine go to
// the engine module instead; the engine's own name/value pairs are kept here.
//
// A missing entry never stops the library: its wrapper answers a fixed value (ResultFailure,
// -1 or 1) and the caller goes on. A text buffer handed to the host has the size its entry
// documents (EntryPointNames.h): zero-filled before the call, terminated after it, and an answer
// that does not fit is refused.

#include <windows.h>

#include <cstdint>

#include "base/ObjectBase.h"
#include "base/PtrList.h"
#include "model/HostLink.h"

class BindingOwner;
class NameValueItem;
class TextFeature;

// The host's entries. Each takes the host cookie first; sizes are in characters unless named
// otherwise.
using HostGetValueEntry = Result(WINAPI*)(void* cookie, const wchar_t* name, int32_t* value, int which);
using HostSetValueEntry = Result(WINAPI*)(void* cookie, const wchar_t* name, int32_t value);
using HostCommitEntry = Result(WINAPI*)(void* cookie, int flag, int reserved1, int reserved2);
using HostGetBaseFileNameEntry = Result(WINAPI*)(void* cookie, wchar_t* buffer, int bufferBytes);
using HostWriteTextEntry = Result(WINAPI*)(void* cookie, const wchar_t* name, const wchar_t* text, int flag);
// buffer holds HostReadTextSize characters.
using HostReadTextEntry = Result(WINAPI*)(void* cookie, const wchar_t* name, wchar_t* buffer, int flag);
using HostGetNumberEntry = Result(WINAPI*)(void* cookie, int id, int32_t* value, int flag);
using HostSetNumberEntry = Result(WINAPI*)(void* cookie, int id, int32_t value);
// text holds HostNumberedTextSize characters.
using HostGetNumberedTextEntry = Result(WINAPI*)(void* cookie, int id, wchar_t* text, int32_t* value, int flag);
using HostCallNumberEntry4Entry = Result(WINAPI*)(void* cookie, int32_t a, int32_t b, int32_t c);
using HostGetCodedNumberEntry = Result(WINAPI*)(void* cookie, int code, int32_t* value, int flag);
using HostSetCodedNumberEntry = Result(WINAPI*)(void* cookie, int code, int32_t value);
using HostCallCodedEntry3Entry = Result(WINAPI*)(void* cookie, int32_t a, int32_t b);
using HostCallCodedEntry4Entry = Result(WINAPI*)(void* cookie, int32_t a, int32_t b);
using HostGetListOptionCountEntry = int(WINAPI*)(void* cookie, const wchar_t* listName);
using HostGetListOptionTextEntry = Result(WINAPI*)(void* cookie, const wchar_t* listName, int index, wchar_t* buffer, int* size);
using HostSupportsFeatureEntry = int(WINAPI*)(void* cookie, const wchar_t* featureName);

// The host value that carries the session number handed to the engine.
inline constexpr wchar_t SessionValueName[] = L"SessionNumber";

// Which value HostGetValue reads.
constexpr int HostCurrentValue = 0;
constexpr int HostDefaultValue = 1;

// An engine that never reports its last pair stops being asked after this many.
constexpr int MaxEngineNameValues = 4096;

class HostCallbacks : public ObjectBase, public HostLink {
public:
    HostCallbacks() = default;
    ~HostCallbacks() override;

    // Keeps the owner, module and cookie and binds every entry the module exports. 0.
    Result InitHostCallbacks(BindingOwner* model, HMODULE hostModule, void* hostCookie);

    // The settings tree's requests (HostLink).
    Result ReadFeatureFromHost(SettingNode* node, int selectionFlags) override;
    Result ReadAllFeatures(PtrList* nodes, int selectionFlags) override;
    Result WriteFeatureToHost(SettingNode* node) override;
    Result HostReadText(const wchar_t* name, wchar_t* buffer, size_t bufferSize, int flag) override;
    Result HostWriteText(const wchar_t* name, const wchar_t* text, int flag) override;

    void SetHostWritesSuspended(int flag) { writesSuspended_ = flag; }
    int HostWritesSuspended() const { return writesSuspended_; }

    Result HostGetSessionNumber(int32_t* value);
    Result HostSetSessionNumber(int32_t value);

    // The engine's name/value pairs.
    Result CollectEngineNameValues();
    NameValueItem* FindNameValue(const wchar_t* name) const;
    void ClearNameValues();
    PtrList* NameValues() const { return valueItems_; }

    // Wrappers of the host entries (the numbered and coded reads and the numbered write also
    // for HostLink).
    Result HostGetValue(const wchar_t* name, int32_t* value, int which);
    Result HostSetValue(const wchar_t* name, int32_t value);
    Result HostCommit(int flag);
    Result HostGetBaseFileName(wchar_t* buffer, size_t bufferSize);
    Result HostGetNumber(int id, int32_t* value, int flag) override;
    Result HostSetNumber(int id, int32_t value) override;
    Result HostGetNumberedText(int id, wchar_t* text, size_t textSize, int32_t* value, int flag);
    Result HostCallNumberEntry4(int32_t a, int32_t b, int32_t c);
    Result HostGetCodedNumber(wchar_t code, int32_t* value, int flag) override;
    Result HostSetCodedNumber(wchar_t code, int32_t value);
    Result HostCallCodedEntry3(int32_t a, int32_t b);
    Result HostCallCodedEntry4(int32_t a, int32_t b);
    int HostGetListOptionCount(const wchar_t* listName);
    // size: in, the buffer's size in characters; out, what the host reports.
    Result HostGetListOptionName(const wchar_t* listName, int index, wchar_t* buffer, int* size);
    Result HostGetListOptionLabel(const wchar_t* listName, int index, wchar_t* buffer, int* size);
    int HostSupportsFeature(const wchar_t* featureName);

    HMODULE HostModule() const { return hostModule_; }
    void* HostCookie() const { return hostCookie_; }
    // Number of the 18 entries the host module exports.
    int BoundEntryCount() const;

private:
    void BindEntries();
    Result ReadTextFeature(TextFeature* node);
    Result ReadEngineNumber(SettingNode* node);
    bool NumberedEntriesAllowed() const;
    bool CodedEntriesAllowed() const;
    Result GetListOptionText(HostGetListOptionTextEntry entry, const wchar_t* listName, int index,
                             wchar_t* buffer, int* size);

    PtrList* valueItems_ = nullptr;
    HostGetValueEntry getValue_ = nullptr;
    HostSetValueEntry setValue_ = nullptr;
    HostCommitEntry commit_ = nullptr;
    HostGetBaseFileNameEntry getBaseFileName_ = nullptr;
    HostWriteTextEntry writeText_ = nullptr;
    HostReadTextEntry readText_ = nullptr;
    HostGetNumberEntry getNumber_ = nullptr;
    HostSetNumberEntry setNumber_ = nullptr;
    HostGetNumberedTextEntry getNumberedText_ = nullptr;
    HostCallNumberEntry4Entry callNumberEntry4_ = nullptr;
    HostGetCodedNumberEntry getCodedNumber_ = nullptr;
    HostSetCodedNumberEntry setCodedNumber_ = nullptr;
    HostCallCodedEntry3Entry callCodedEntry3_ = nullptr;
    HostCallCodedEntry4Entry callCodedEntry4_ = nullptr;
    HostSupportsFeatureEntry supportsFeature_ = nullptr;
    HostGetListOptionCountEntry getListOptionCount_ = nullptr;
    HostGetListOptionTextEntry getListOptionName_ = nullptr;
    HostGetListOptionTextEntry getListOptionLabel_ = nullptr;
    BindingOwner* model_ = nullptr;
    HMODULE hostModule_ = nullptr;
    void* hostCookie_ = nullptr;
    int writesSuspended_ = 0;
};
