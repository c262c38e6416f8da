#pragma once
// The driver's engine library: values that the engine holds rather than the host. One session
// is opened for the printer and every request passes its handle first. A missing library, a
// missing entry or a failed open leaves the module unusable: each wrapper then answers its
// failure value without calling the engine.

#include <windows.h>

#include <cstdint>

#include "base/EntryPointNames.h"
#include "base/ObjectBase.h"
#include "base/ResultCodes.h"

class BindingOwner;

// The engine's entries; all but open take the session handle first. Out texts go into buffers
// of the fixed sizes that EntryPointNames.h gives for each entry.
using EngineOpenEntry = int32_t(WINAPI*)(const wchar_t* name, int settingB, int settingC, int32_t sessionNumber);
using EngineCloseEntry = Result(WINAPI*)(int32_t handle);
using EngineSetNumberEntry = Result(WINAPI*)(int32_t handle, int id, int32_t value);
using EngineGetNumberEntry = int32_t(WINAPI*)(int32_t handle, int id);
using EngineCommitEntry = Result(WINAPI*)(int32_t handle);
using EngineNextNameValueEntry = Result(WINAPI*)(int32_t handle, wchar_t* name, wchar_t* value, int32_t* unused);
using EngineSetNamedTextEntry = Result(WINAPI*)(int32_t handle, const wchar_t* name, const wchar_t* text, int size);
using EngineSetIdTextEntry = Result(WINAPI*)(int32_t handle, int id, const wchar_t* text);
using EngineGetListEntry = Result(WINAPI*)(int32_t handle, int id, wchar_t* buffer, int32_t* count);
using EngineWritePageExceptionsEntry = Result(WINAPI*)(int32_t handle, int key, const wchar_t* text, int count);
using EngineReadPageExceptionsEntry = Result(WINAPI*)(int32_t handle, int key, wchar_t* text);
using EngineSavePresetEntry = Result(WINAPI*)(int32_t handle, HKEY key, const wchar_t* data);
// The engine allocates *data in global memory; the caller frees it.
using EngineLoadPresetEntry = Result(WINAPI*)(int32_t handle, HKEY key, wchar_t** data);
using EngineSetKeyTextEntry = Result(WINAPI*)(int32_t handle, int key, const wchar_t* text);
using EngineGetKeyTextEntry = Result(WINAPI*)(int32_t handle, int key, wchar_t* text);
using EngineGetValueByNameEntry = int32_t(WINAPI*)(int32_t handle, const wchar_t* featureName, int which);
using EngineSetValueByNameEntry = Result(WINAPI*)(int32_t handle, const wchar_t* featureName, int32_t value);
using EngineCall3Entry = Result(WINAPI*)(int32_t handle, int32_t a, int32_t b, int32_t c);
using EngineCall2Entry = Result(WINAPI*)(int32_t handle, int32_t a, int32_t b);
using EngineSetFeatureOptionEntry = Result(WINAPI*)(int32_t handle, const wchar_t* featureName, const wchar_t* optionName);

// What GetEngineNumber and GetEngineValueByName answer without an entry or a session.
constexpr int32_t EngineNumberMissing = -1;
constexpr int32_t EngineValueMissing = 0xFFFF;
constexpr size_t EnginePathSize = 260;

class EngineModule : public ObjectBase {
public:
    EngineModule(int settingB, int settingC, BindingOwner* model);
    ~EngineModule() override;

    Result LoadEngineModule(const wchar_t* name, int32_t sessionNumber);
    // True once a session is open: only then does the engine hold any value.
    bool IsEngineOpen() const { return handle_ != 0 && module_ != nullptr; }
    HMODULE Module() const { return module_; }
    const wchar_t* Path() const { return path_; }
    // Number of the 23 entries the library exports.
    int BoundEntryCount() const;

    Result CloseEngine();
    Result SetEngineNumber(int id, int32_t value);
    int32_t GetEngineNumber(int id);
    Result CommitEngine();
    // A pair too long for the entry's buffers comes back with an empty name.
    // Sizes in characters; a caller that needs an answer whole passes at least the entry's fixed
    // size (EntryPointNames.h), a smaller buffer gets the answer cut. An answer too long for
    // the fixed size is refused.
    Result NextEngineNameValue(wchar_t* name, size_t nameSize, wchar_t* value, size_t valueSize);
    Result SetEngineNamedText(const wchar_t* name, const wchar_t* text, int size);
    Result SetEngineIdText(int id, const wchar_t* text);
    Result GetEngineList(int id, wchar_t* buffer, size_t bufferSize, int32_t* count);
    Result WriteEnginePageExceptions(int key, const wchar_t* text, int count);
    Result ReadEnginePageExceptions(int key, wchar_t* text, size_t textSize);
    Result SaveEnginePreset(HKEY key, const wchar_t* data);
    Result LoadEnginePreset(HKEY key, wchar_t** data);
    Result SetEngineStatusText(int key, const wchar_t* text);
    // The text is emptied first.
    Result GetEngineStatusText(int key, wchar_t* text, size_t textSize);
    Result SetEngineDateText(int key, const wchar_t* text);
    Result GetEngineDateText(int key, wchar_t* text, size_t textSize);
    int32_t GetEngineValueByName(const wchar_t* featureName, int which);
    Result SetEngineValueByName(const wchar_t* featureName, int32_t value);
    Result CallEngineEntry20(int32_t a, int32_t b, int32_t c);
    Result SetEngineFeatureOption(const wchar_t* featureName, const wchar_t* optionName);
    Result CallEngineEntry22(int32_t a, int32_t b, int32_t c);
    Result CallEngineEntry23(int32_t a, int32_t b);

private:
    bool BindEntries();
    Result GetKeyText(EngineGetKeyTextEntry entry, int key, wchar_t* text, size_t textSize);

    int32_t sessionNumber_ = 0;
    BindingOwner* model_ = nullptr;
    HMODULE module_ = nullptr;
    wchar_t* nameCopy_ = nullptr;
    int settingB_ = 0;
    int settingC_ = 0;
    int32_t handle_ = 0;
    EngineOpenEntry open_ = nullptr;
    EngineCloseEntry close_ = nullptr;
    EngineSetNumberEntry setNumber_ = nullptr;
    EngineGetNumberEntry getNumber_ = nullptr;
    EngineCommitEntry commit_ = nullptr;
    EngineNextNameValueEntry nextNameValue_ = nullptr;
    EngineSetNamedTextEntry setNamedText_ = nullptr;
    EngineSetIdTextEntry setIdText_ = nullptr;
    EngineGetListEntry getList_ = nullptr;
    EngineWritePageExceptionsEntry writePageExceptions_ = nullptr;
    EngineReadPageExceptionsEntry readPageExceptions_ = nullptr;
    EngineSavePresetEntry savePreset_ = nullptr;
    EngineLoadPresetEntry loadPreset_ = nullptr;
    EngineSetKeyTextEntry setStatusText_ = nullptr;
    EngineGetKeyTextEntry getStatusText_ = nullptr;
    EngineSetKeyTextEntry setDateText_ = nullptr;
    EngineGetKeyTextEntry getDateText_ = nullptr;
    wchar_t path_[EnginePathSize] = {};
    EngineGetValueByNameEntry getValueByName_ = nullptr;
    EngineSetValueByNameEntry setValueByName_ = nullptr;
    EngineCall3Entry callEntry20_ = nullptr;
    EngineSetFeatureOptionEntry setFeatureOption_ = nullptr;
    EngineCall3Entry callEntry22_ = nullptr;
    EngineCall2Entry callEntry23_ = nullptr;
};
