/*
 * Wraps a dynamically loaded engine library as one session of numbers, texts, lists and presets.
 * LoadEngineModule builds the path through the model, loads the library, binds its entries into
 * function pointers and opens the session; the handle it gets is what the other calls depend on.
 * Plain requests go through CallOpenEngine, while calls that return text check their arguments
 * first and receive the answer through a FixedTextBuffer, because the engine is not told how large
 * the caller's buffer is. CloseEngine ends the session but leaves the library loaded, so a later
 * load can open a new one.
 */
#include "model/EngineModule.h"

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/EntryBinding.h"
#include "base/EntryPointNames.h"
#include "base/FixedTextBuffer.h"
#include "base/GlobalBuffers.h"
#include "base/TraceLog.h"
#include "model/BindingOwner.h"
#include "model/ComponentFiles.h"

namespace {

// An entry the engine does not export, or no open session, answers missing and calls nothing.
template <class Answer, class Entry, class... Args>
Answer CallOpenEngine(Entry entry, int32_t handle, Answer missing, Args... args)
{
    // Both tests are needed: after a partly failed binding some entries are set while the handle
    // is still 0, and after CloseEngine the entries stay set without a session.
    if (entry == nullptr || handle == 0) {
        return missing;
    }
    // The remaining arguments are passed on as they come; pointers among them are not checked on
    // this path.
    return entry(handle, args...);
}

} // namespace

// Nothing is loaded here. The two settings are only kept until the open call, and the model is
// needed later to build the library's path.
EngineModule::EngineModule(int settingB, int settingC, BindingOwner* model)
    : model_(model), settingB_(settingB), settingC_(settingC)
{
}

// CloseEngine calls into the library, so it has to run before the object is destroyed: once the
// library is freed the bound entries point to nothing.
EngineModule::~EngineModule()
{
    if (module_ != nullptr) {
        FreeLibrary(module_);
        module_ = nullptr;
    }
    FreeGlobalBuffer(nameCopy_);
    nameCopy_ = nullptr;
}

// Runs path, library, name, entries and open in that order, and stops at the first step that
// fails. What earlier steps gained is kept, so a later call can try again from there.
Result EngineModule::LoadEngineModule(const wchar_t* name, int32_t sessionNumber)
{
    // A second load keeps the session that is open: opening again would orphan its handle.
    if (IsEngineOpen()) {
        return ResultOk;
    }
    if (!CHECK_ARG(model_ != nullptr)) {
        return ResultFailure;
    }
    // The size is in characters, and path_ stays filled after a failure so that Path() and the
    // traces can name the library that was tried.
    size_t size = EnginePathSize;
    Result result = model_->BuildComponentFileName(path_, &size, EngineLibrary);
    if (Failed(result)) {
        return result;
    }
    // A library left over from a failed binding, a failed open or a closed session is used again.
    // Loading it twice would take a second reference, and the destructor gives back only one.
    if (module_ == nullptr) {
        module_ = LoadDriverLibrary(path_);
        if (module_ == nullptr) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"engine library not loaded: %ls", path_);
            return ResultFailure;
        }
    }
    // A null name keeps the copy of an earlier call; if there was none, the open entry receives
    // null. The copy has room for the terminator, so a name of 5 characters takes a buffer of 6.
    if (name != nullptr) {
        FreeGlobalBuffer(nameCopy_);
        size_t length = TextLength(name);
        nameCopy_ = AllocWideBuffer(length + 1);
        CopyText(nameCopy_, length + 1, name);
    }
    // One missing entry is enough to keep the session from being opened, even if nobody would have
    // called that entry.
    if (!BindEntries()) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"engine library lacks entries: %ls", path_);
        return ResultFailure;
    }
    sessionNumber_ = sessionNumber;
    // Zero is the engine's sign of a failed open, and it is also the value the wrappers take for
    // no session, so a failure needs no further cleanup here.
    handle_ = open_(nameCopy_, settingB_, settingC_, sessionNumber_);
    return handle_ == 0 ? ResultFailure : ResultOk;
}

// The &= always evaluates its right side, so binding goes on after a missing entry. With && the
// rest would stay unbound, and BoundEntryCount would tell where binding stopped rather than how
// many entries exist.
bool EngineModule::BindEntries()
{
    bool all = true;
    all &= BindEntry(module_, EngineOpenEntryName, open_);
    all &= BindEntry(module_, EngineCloseEntryName, close_);
    all &= BindEntry(module_, EngineSetNumberEntryName, setNumber_);
    all &= BindEntry(module_, EngineGetNumberEntryName, getNumber_);
    all &= BindEntry(module_, EngineCommitEntryName, commit_);
    all &= BindEntry(module_, EngineNextNameValueEntryName, nextNameValue_);
    all &= BindEntry(module_, EngineSetNamedTextEntryName, setNamedText_);
    all &= BindEntry(module_, EngineSetIdTextEntryName, setIdText_);
    all &= BindEntry(module_, EngineGetListEntryName, getList_);
    all &= BindEntry(module_, EngineWritePageExceptionsEntryName, writePageExceptions_);
    all &= BindEntry(module_, EngineReadPageExceptionsEntryName, readPageExceptions_);
    all &= BindEntry(module_, EngineSavePresetEntryName, savePreset_);
    all &= BindEntry(module_, EngineLoadPresetEntryName, loadPreset_);
    all &= BindEntry(module_, EngineSetStatusTextEntryName, setStatusText_);
    all &= BindEntry(module_, EngineGetStatusTextEntryName, getStatusText_);
    all &= BindEntry(module_, EngineSetDateTextEntryName, setDateText_);
    all &= BindEntry(module_, EngineGetDateTextEntryName, getDateText_);
    all &= BindEntry(module_, EngineGetValueByNameEntryName, getValueByName_);
    all &= BindEntry(module_, EngineSetValueByNameEntryName, setValueByName_);
    all &= BindEntry(module_, EngineCallEntry20EntryName, callEntry20_);
    all &= BindEntry(module_, EngineSetFeatureOptionEntryName, setFeatureOption_);
    all &= BindEntry(module_, EngineCallEntry22EntryName, callEntry22_);
    all &= BindEntry(module_, EngineCallEntry23EntryName, callEntry23_);
    return all;
}

// Counts the pointers that are set: 0 before the first load, 22 if a single entry is missing. A
// new entry must be added both here and in BindEntries, or the count no longer matches.
int EngineModule::BoundEntryCount() const
{
    const void* entries[] = {
        reinterpret_cast<const void*>(open_), reinterpret_cast<const void*>(close_),
        reinterpret_cast<const void*>(setNumber_), reinterpret_cast<const void*>(getNumber_),
        reinterpret_cast<const void*>(commit_), reinterpret_cast<const void*>(nextNameValue_),
        reinterpret_cast<const void*>(setNamedText_), reinterpret_cast<const void*>(setIdText_),
        reinterpret_cast<const void*>(getList_), reinterpret_cast<const void*>(writePageExceptions_),
        reinterpret_cast<const void*>(readPageExceptions_), reinterpret_cast<const void*>(savePreset_),
        reinterpret_cast<const void*>(loadPreset_), reinterpret_cast<const void*>(setStatusText_),
        reinterpret_cast<const void*>(getStatusText_), reinterpret_cast<const void*>(setDateText_),
        reinterpret_cast<const void*>(getDateText_), reinterpret_cast<const void*>(getValueByName_),
        reinterpret_cast<const void*>(setValueByName_), reinterpret_cast<const void*>(callEntry20_),
        reinterpret_cast<const void*>(setFeatureOption_), reinterpret_cast<const void*>(callEntry22_),
        reinterpret_cast<const void*>(callEntry23_),
    };
    int count = 0;
    for (const void* entry : entries) {
        count += entry != nullptr ? 1 : 0;
    }
    return count;
}

Result EngineModule::CloseEngine()
{
    if (close_ == nullptr || handle_ == 0) {
        return ResultFailure;
    }
    // The handle is cleared whatever the engine answers, so it is never used again. A second close
    // fails without a call, and LoadEngineModule is free to open a new session.
    Result result = close_(handle_);
    handle_ = 0;
    return result;
}

Result EngineModule::SetEngineNumber(int id, int32_t value)
{
    return CallOpenEngine(setNumber_, handle_, ResultFailure, id, value);
}

// The engine could itself answer -1, so a caller that must tell a missing session from a value
// asks IsEngineOpen first.
int32_t EngineModule::GetEngineNumber(int id)
{
    return CallOpenEngine(getNumber_, handle_, EngineNumberMissing, id);
}

Result EngineModule::CommitEngine()
{
    return CallOpenEngine(commit_, handle_, ResultFailure);
}

Result EngineModule::NextEngineNameValue(wchar_t* name, size_t nameSize, wchar_t* value, size_t valueSize)
{
    if (nextNameValue_ == nullptr || handle_ == 0 || !CHECK_ARG(name != nullptr && nameSize > 0)
        || !CHECK_ARG(value != nullptr && valueSize > 0)) {
        return ResultFailure;
    }
    // The engine writes up to its own fixed size and is never told the caller's, so it is given
    // the buffers that these two objects provide rather than name and value directly.
    FixedTextBuffer nameAnswer(name, nameSize, EngineNameTextSize);
    FixedTextBuffer valueAnswer(value, valueSize, EngineValueTextSize);
    if (nameAnswer.Data() == nullptr || valueAnswer.Data() == nullptr) {
        return ResultFailure;
    }
    // The entry insists on this output, but its value is not passed on.
    int32_t unused = 0;
    Result result = nextNameValue_(handle_, nameAnswer.Data(), valueAnswer.Data(), &unused);
    // Both answers are finished before either is tested, so a failing name does not leave the
    // value unfinished.
    Result nameResult = nameAnswer.Finish(result);
    Result valueResult = valueAnswer.Finish(result);
    if (Failed(nameResult) || Failed(valueResult)) {
        // A pair that does not fit is refused whole: it comes back without a name, and the
        // engine's answer still says whether more pairs follow.
        name[0] = 0;
        value[0] = 0;
    }
    // The engine's own result is returned, not that of the copying: a loop over the pairs would
    // otherwise end at the first one that is too long.
    return result;
}

Result EngineModule::SetEngineNamedText(const wchar_t* name, const wchar_t* text, int size)
{
    return CallOpenEngine(setNamedText_, handle_, ResultFailure, name, text, size);
}

Result EngineModule::SetEngineIdText(int id, const wchar_t* text)
{
    return CallOpenEngine(setIdText_, handle_, ResultFailure, id, text);
}

// The list text is bounded by the fixed buffer, while count goes to the engine unchecked.
Result EngineModule::GetEngineList(int id, wchar_t* buffer, size_t bufferSize, int32_t* count)
{
    if (getList_ == nullptr || handle_ == 0 || !CHECK_ARG(buffer != nullptr && bufferSize > 0)) {
        return ResultFailure;
    }
    FixedTextBuffer answer(buffer, bufferSize, EngineListTextSize);
    if (answer.Data() == nullptr) {
        return ResultFailure;
    }
    return answer.Finish(getList_(handle_, id, answer.Data(), count));
}

Result EngineModule::WriteEnginePageExceptions(int key, const wchar_t* text, int count)
{
    return CallOpenEngine(writePageExceptions_, handle_, ResultFailure, key, text, count);
}

Result EngineModule::ReadEnginePageExceptions(int key, wchar_t* text, size_t textSize)
{
    if (readPageExceptions_ == nullptr || handle_ == 0 || !CHECK_ARG(text != nullptr && textSize > 0)) {
        return ResultFailure;
    }
    FixedTextBuffer answer(text, textSize, EnginePageExceptionTextSize);
    if (answer.Data() == nullptr) {
        return ResultFailure;
    }
    return answer.Finish(readPageExceptions_(handle_, key, answer.Data()));
}

Result EngineModule::SaveEnginePreset(HKEY key, const wchar_t* data)
{
    return CallOpenEngine(savePreset_, handle_, ResultFailure, key, data);
}

// The engine allocates this text itself, so no fixed buffer is involved and only the pointer that
// receives it is checked. When the call is refused here, *data keeps its former value.
Result EngineModule::LoadEnginePreset(HKEY key, wchar_t** data)
{
    if (loadPreset_ == nullptr || handle_ == 0 || !CHECK_ARG(data != nullptr)) {
        return ResultFailure;
    }
    return loadPreset_(handle_, key, data);
}

Result EngineModule::SetEngineStatusText(int key, const wchar_t* text)
{
    return CallOpenEngine(setStatusText_, handle_, ResultFailure, key, text);
}

// Shared by the status and date texts, whose entries have the same signature. The caller passes
// the bound pointer, which may be null.
Result EngineModule::GetKeyText(EngineGetKeyTextEntry entry, int key, wchar_t* text, size_t textSize)
{
    if (!CHECK_ARG(text != nullptr && textSize > 0)) {
        return ResultFailure;
    }
    // Emptied before the session is tested, so a caller that ignores the result still reads an
    // empty text when there is no engine.
    text[0] = 0;
    if (entry == nullptr || handle_ == 0) {
        return ResultFailure;
    }
    FixedTextBuffer answer(text, textSize, EngineKeyTextSize);
    if (answer.Data() == nullptr) {
        return ResultFailure;
    }
    return answer.Finish(entry(handle_, key, answer.Data()));
}

Result EngineModule::GetEngineStatusText(int key, wchar_t* text, size_t textSize)
{
    return GetKeyText(getStatusText_, key, text, textSize);
}

Result EngineModule::SetEngineDateText(int key, const wchar_t* text)
{
    return CallOpenEngine(setDateText_, handle_, ResultFailure, key, text);
}

Result EngineModule::GetEngineDateText(int key, wchar_t* text, size_t textSize)
{
    return GetKeyText(getDateText_, key, text, textSize);
}

// The missing value is 65535, a positive number, so a test for a negative answer would not notice
// it; compare with EngineValueMissing.
int32_t EngineModule::GetEngineValueByName(const wchar_t* featureName, int which)
{
    return CallOpenEngine(getValueByName_, handle_, EngineValueMissing, featureName, which);
}

Result EngineModule::SetEngineValueByName(const wchar_t* featureName, int32_t value)
{
    return CallOpenEngine(setValueByName_, handle_, ResultFailure, featureName, value);
}

Result EngineModule::CallEngineEntry20(int32_t a, int32_t b, int32_t c)
{
    return CallOpenEngine(callEntry20_, handle_, ResultFailure, a, b, c);
}

// Feature and option are both given by name; neither is checked for null before the engine gets
// it.
Result EngineModule::SetEngineFeatureOption(const wchar_t* featureName, const wchar_t* optionName)
{
    return CallOpenEngine(setFeatureOption_, handle_, ResultFailure, featureName, optionName);
}

Result EngineModule::CallEngineEntry22(int32_t a, int32_t b, int32_t c)
{
    return CallOpenEngine(callEntry22_, handle_, ResultFailure, a, b, c);
}

Result EngineModule::CallEngineEntry23(int32_t a, int32_t b)
{
    return CallOpenEngine(callEntry23_, handle_, ResultFailure, a, b);
}
