// The presets of the printer form: one subkey per preset below the presets key of the user
// printer key, holding the four numbers as DWORDs, one text value per entry (named by the
// feature) and whatever the engine stores for the comment.
//
// Storing all presets writes each preset into a fresh subkey of its name and then removes the
// subkeys of presets that are gone, deleting whole subtrees: a failure midway loses at most the
// preset at hand. Names that cannot be keys of their own are refused before anything is written.

#include <cwchar>

#include "base/BoundaryGuard.h"
#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "base/TraceLog.h"
#include "model/Preset.h"
#include "model/PresetEngine.h"
#include "model/PresetEntry.h"
#include "model/PresetSelector.h"
#include "model/PresetTexts.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"
#include "model/TextFeature.h"

namespace {

// Registry key names hold at most 255 characters.
constexpr DWORD KeyNameSize = 256;
constexpr uint32_t NumberALowBits = 0xFFFF;

const wchar_t* const PresetNumberNames[] = {PresetNumberAName, PresetNumberBName, PresetNumberCName,
                                            PresetNumberDName};

void KeepFirstFailure(Result& total, Result step)
{
    if (Succeeded(total) && Failed(step))
        total = step;
}

// Value names of the registry ignore case.
bool IsPresetNumberName(const wchar_t* name)
{
    for (const wchar_t* number : PresetNumberNames)
        if (TextEqualsNoCase(name, number))
            return true;
    return false;
}

// Deletes the key and everything below it. A child that cannot be deleted is passed over so
// the others still go; the result then fails.
Result DeleteKeyTree(HKEY parent, const wchar_t* name)
{
    HKEY key = nullptr;
    LONG opened = RegOpenKeyExW(parent, name, 0, KEY_ALL_ACCESS, &key);
    if (opened == ERROR_FILE_NOT_FOUND)
        return ResultOk;
    if (opened != ERROR_SUCCESS)
        return ResultFailure;
    Result result = ResultOk;
    for (DWORD index = 0;;) {
        wchar_t child[KeyNameSize] = {};
        DWORD size = KeyNameSize;
        LONG found = RegEnumKeyExW(key, index, child, &size, nullptr, nullptr, nullptr, nullptr);
        if (found == ERROR_NO_MORE_ITEMS)
            break;
        if (found != ERROR_SUCCESS || Failed(DeleteKeyTree(key, child))) {
            result = ResultFailure;
            ++index;
        }
    }
    RegCloseKey(key);
    if (RegDeleteKeyW(parent, name) != ERROR_SUCCESS)
        result = ResultFailure;
    return result;
}

// Deletes every subkey whose name is not kept (none: every subkey).
Result DeleteSubkeysExcept(HKEY key, PtrList* kept)
{
    Result result = ResultOk;
    for (DWORD index = 0;;) {
        wchar_t name[KeyNameSize] = {};
        DWORD size = KeyNameSize;
        LONG found = RegEnumKeyExW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (found == ERROR_NO_MORE_ITEMS)
            break;
        if (found != ERROR_SUCCESS) {
            result = ResultFailure;
            ++index;
            continue;
        }
        bool keep = false;
        for (ListPosition pos = kept != nullptr ? kept->ListGetHeadPosition() : nullptr; pos != nullptr && !keep;) {
            Preset* preset = kept->ListGetNextAs<Preset>(pos);
            keep = preset != nullptr && TextEqualsNoCase(preset->PresetName(), name);
        }
        if (keep) {
            ++index;
            continue;
        }
        if (Failed(DeleteKeyTree(key, name))) {
            result = ResultFailure;
            ++index;
        }
    }
    return result;
}

// Why the preset at the position cannot be stored, or none when it can: a name that is no key
// name of its own, or one that an earlier preset of the list already stores under (key names
// ignore case, so the second would overwrite the first).
const wchar_t* FindPresetNameProblem(PtrList* presets, ListPosition position)
{
    Preset* preset = presets->ListGetAtAs<Preset>(position);
    const wchar_t* problem = PresetKeyNameProblem(preset->PresetName());
    if (problem != nullptr)
        return problem;
    for (ListPosition earlier = presets->ListGetHeadPosition(); earlier != nullptr && earlier != position;) {
        Preset* other = presets->ListGetNextAs<Preset>(earlier);
        if (other != nullptr && TextEqualsNoCase(other->PresetName(), preset->PresetName()))
            return PresetNameClashText;
    }
    return nullptr;
}

void ReportRefusal(PresetSelector* selector, const wchar_t* name, const wchar_t* problem)
{
    wchar_t message[PresetRefusalSize] = {};
    FormatText(message, PresetRefusalSize, PresetRefusedFormat, name, problem);
    TRACE_HERE();
    Trace(TraceLevelWarning, L"%ls", message);
    selector->ShowPresetRefusal(message);
}

Result WritePresetNumbers(HKEY subkey, const Preset* preset)
{
    // In this order: C, B, A, D.
    Result result = RegistryStore::SetDwordValue(subkey, PresetNumberCName, static_cast<DWORD>(preset->GetPresetNumberC()));
    KeepFirstFailure(result, RegistryStore::SetDwordValue(subkey, PresetNumberBName, static_cast<DWORD>(preset->GetPresetNumberB())));
    KeepFirstFailure(result, RegistryStore::SetDwordValue(subkey, PresetNumberAName, preset->GetPresetNumberA()));
    KeepFirstFailure(result, RegistryStore::SetDwordValue(subkey, PresetNumberDName, static_cast<DWORD>(preset->GetPresetNumberD())));
    return result;
}

// Only entries whose names the reader takes back are written: the others would vanish at the
// next load anyway, and a value named like a number would be taken for one.
Result WritePresetEntries(SettingNode* root, Preset* preset, HKEY subkey)
{
    Result result = ResultOk;
    PtrList* entries = preset->GetPresetEntries();
    for (ListPosition pos = entries->ListGetHeadPosition(); pos != nullptr;) {
        PresetEntry* entry = entries->ListGetNextAs<PresetEntry>(pos);
        if (entry == nullptr)
            continue;
        wchar_t name[RegistryStore::RecordNameSize] = {};
        entry->GetEntryFeatureName(name, RegistryStore::RecordNameSize);
        if (name[0] != PresetEntryNameLead) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"preset entry %ls not stored: no feature name", name);
            continue;
        }
        // A masked text never goes into the registry, whatever put it into the preset.
        if (root != nullptr && IsSecretText(root->FindByName(name)))
            continue;
        wchar_t text[PresetEntry::EntryTextSize] = {};
        if (Failed(entry->FormatPresetEntry(root, text, PresetEntry::EntryTextSize)) ||
            Failed(RegistryStore::SetStringValue(subkey, name, text)))
            result = ResultFailure;
    }
    return result;
}

// Values that cannot be read whole (a name or data too long) are passed over; the others
// still become entries.
void ReadPresetEntries(SettingNode* root, HKEY subkey, Preset* preset)
{
    for (DWORD index = 0;; ++index) {
        wchar_t name[RegistryStore::PresetValueNameSize] = {};
        DWORD nameSize = RegistryStore::PresetValueNameSize;
        wchar_t data[RegistryStore::PresetValueDataSize / sizeof(wchar_t) + 1] = {};
        DWORD dataSize = RegistryStore::PresetValueDataSize;
        DWORD type = 0;
        LONG read = RegEnumValueW(subkey, index, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data),
                                  &dataSize);
        if (read == ERROR_MORE_DATA)
            continue;
        if (read != ERROR_SUCCESS)
            break;
        if (type != REG_SZ || name[0] != PresetEntryNameLead || IsPresetNumberName(name))
            continue;
        data[dataSize / sizeof(wchar_t)] = 0;
        // A masked text stored by an earlier version is not taken back.
        if (root != nullptr && IsSecretText(root->FindByName(name))) {
            SecureZeroMemory(data, sizeof data);
            continue;
        }
        PresetEntry* entry = PresetEntry::PresetEntryFromText(root, name, data);
        if (entry != nullptr)
            preset->AppendPresetEntry(entry);
    }
}

} // namespace

Result RegistryStore::OpenPresetKey(HKEY* key)
{
    if (!CHECK_ARG(key != nullptr))
        return ResultFailure;
    *key = nullptr;
    if (userPrinterKey_ == nullptr || RegCreateKeyW(userPrinterKey_, PresetsKeyName, key) != ERROR_SUCCESS)
        return ResultFailure;
    return ResultOk;
}

int RegistryStore::PresetStoreMarked()
{
    HKEY key = nullptr;
    if (Failed(OpenPresetKey(&key)))
        return 0;
    bool marked = RegQueryValueExW(key, PresetStoreMarkName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    CloseRegistryKey(key);
    return marked ? 1 : 0;
}

Result RegistryStore::MarkPresetStore()
{
    HKEY key = nullptr;
    if (Failed(OpenPresetKey(&key)))
        return ResultFailure;
    Result result = SetDwordValue(key, PresetStoreMarkName, 0);
    CloseRegistryKey(key);
    return result;
}

Result RegistryStore::SavePresetToKey(SettingNode* root, Preset* preset, HKEY presetsKey, PresetEngine* engine)
{
    if (!CHECK_ARG(preset != nullptr && presetsKey != nullptr))
        return ResultFailure;
    // A name that is no key of its own would write into another key.
    if (PresetKeyNameProblem(preset->PresetName()) != nullptr)
        return ResultFailure;
    HKEY subkey = nullptr;
    if (RegCreateKeyW(presetsKey, preset->PresetName(), &subkey) != ERROR_SUCCESS)
        return ResultFailure;
    Result result = WritePresetNumbers(subkey, preset);
    KeepFirstFailure(result, WritePresetEntries(root, preset, subkey));
    if (engine != nullptr)
        engine->SaveEnginePreset(subkey, preset->GetPresetComment());
    CloseRegistryKey(subkey);
    return result;
}

Result RegistryStore::LoadPresetFromKey(SettingNode* root, HKEY presetsKey, const wchar_t* subkeyName, Preset** out,
                                        PresetEngine* engine)
{
    if (!CHECK_ARG(subkeyName != nullptr && out != nullptr))
        return ResultFailure;
    *out = nullptr;
    HKEY subkey = nullptr;
    if (presetsKey == nullptr || RegOpenKeyW(presetsKey, subkeyName, &subkey) != ERROR_SUCCESS)
        return ResultFailure;
    DWORD numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (Failed(QueryDwordValue(subkey, PresetNumberNames[i], &numbers[i]))) {
            CloseRegistryKey(subkey);
            return ResultFailure;
        }
    }
    auto* preset = NewOrNull<Preset>(subkeyName, static_cast<uint16_t>(numbers[0] & NumberALowBits),
                                      static_cast<int32_t>(numbers[1]), static_cast<int32_t>(numbers[2]),
                                      static_cast<int32_t>(numbers[3]));
    if (preset == nullptr) {
        CloseRegistryKey(subkey);
        return ResultFailure;
    }
    ReadPresetEntries(root, subkey, preset);
    if (engine != nullptr) {
        preset->FreePresetComment();
        engine->LoadEnginePreset(subkey, preset->GetPresetCommentAddress());
    }
    CloseRegistryKey(subkey);
    *out = preset;
    return ResultOk;
}

Result RegistryStore::DeleteAllSubkeys()
{
    HKEY key = nullptr;
    if (Failed(OpenPresetKey(&key)))
        return ResultFailure;
    Result result = DeleteSubkeysExcept(key, nullptr);
    CloseRegistryKey(key);
    return result;
}

Result RegistryStore::SaveAllPresets(PresetSelector* selector)
{
    if (!CHECK_ARG(selector != nullptr))
        return ResultFailure;
    PtrList* presets = selector->GetSelectorPresetList();
    if (presets == nullptr)
        return ResultFailure;
    HKEY key = nullptr;
    if (Failed(OpenPresetKey(&key)))
        return ResultFailure;
    Result result = MarkPresetStore();
    SettingNode* root = selector->GetSelectorRoot();
    PresetEngine* engine = selector->GetSelectorEngine();
    for (ListPosition pos = presets->ListGetHeadPosition(); pos != nullptr;) {
        ListPosition position = pos;
        Preset* preset = presets->ListGetNextAs<Preset>(pos);
        if (preset == nullptr)
            continue;
        // Only the preset at fault stays out; every other one is saved.
        const wchar_t* problem = FindPresetNameProblem(presets, position);
        if (problem != nullptr) {
            ReportRefusal(selector, preset->PresetName(), problem);
            KeepFirstFailure(result, ResultFailure);
            continue;
        }
        // A fresh key, so no entry or engine value of an earlier version stays behind.
        KeepFirstFailure(result, DeleteKeyTree(key, preset->PresetName()));
        KeepFirstFailure(result, SavePresetToKey(root, preset, key, engine));
    }
    KeepFirstFailure(result, DeleteSubkeysExcept(key, presets));
    CloseRegistryKey(key);
    return result;
}

Result RegistryStore::LoadAllPresets(PresetSelector* selector)
{
    if (!CHECK_ARG(selector != nullptr))
        return ResultFailure;
    HKEY key = nullptr;
    if (Failed(OpenPresetKey(&key)))
        return ResultFailure;
    SettingNode* root = selector->GetSelectorRoot();
    PresetEngine* engine = selector->GetSelectorEngine();
    for (DWORD index = 0;; ++index) {
        wchar_t name[PresetSubkeyNameSize] = {};
        DWORD size = PresetSubkeyNameSize;
        LONG found = RegEnumKeyExW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        // A name too long for a preset's is passed over; the others still load.
        if (found == ERROR_MORE_DATA)
            continue;
        if (found != ERROR_SUCCESS)
            break;
        Preset* preset = nullptr;
        if (Failed(LoadPresetFromKey(root, key, name, &preset, engine)))
            continue;
        if (Failed(selector->AddPresetToSelector(preset, 0)))
            delete preset;
    }
    CloseRegistryKey(key);
    return ResultOk;
}
