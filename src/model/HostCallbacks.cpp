/*
 * Connects the feature model with a host module's exported functions and with the engine.
 * InitHostCallbacks keeps the model, module and cookie and looks up the entries; later calls test
 * their entry and pass the cookie first. ReadFeatureFromHost and WriteFeatureToHost choose the
 * source by node type: engine numbers go to the open engine session, texts are read from collected
 * name/value pairs, and other features use the host's value entries. CollectEngineNameValues
 * therefore has to run before text features are read. The numbered and coded entries also depend
 * on settings B and C.
 */
#include "model/HostCallbacks.h"

#include <climits>
#include <memory>

#include "base/Assert.h"
#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/EntryBinding.h"
#include "base/EntryPointNames.h"
#include "base/FixedTextBuffer.h"
#include "base/TraceLog.h"
#include "model/BindingOwner.h"
#include "model/EngineModule.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/NameValueItem.h"
#include "model/NodeTypes.h"
#include "model/SelectionFlags.h"
#include "model/TextFeature.h"

namespace {

// Puts a zero in the last element whatever the host wrote, so a text that filled the buffer loses
// its last character; a shorter one still ends at its own zero.
void TerminateAt(wchar_t* buffer, size_t bufferSize)
{
    if (buffer != nullptr && bufferSize > 0) {
        buffer[bufferSize - 1] = 0;
    }
}

// The base file name's buffer goes to the host with its size in bytes, which must fit an int.
constexpr size_t MaxBaseFileNameCharacters = INT_MAX / sizeof(wchar_t);

// With two-byte characters, 260 become 520 bytes. Anything above 1073741823 characters is cut to
// that number, which gives 2147483646 bytes; without the cut the conversion to int would overflow.
int BaseFileNameBytes(size_t characters)
{
    size_t kept = characters > MaxBaseFileNameCharacters ? MaxBaseFileNameCharacters : characters;
    return static_cast<int>(kept * sizeof(wchar_t));
}

} // namespace

// Gives up the collected pairs and their list. The module handle is not released here, so it
// remains the business of whoever supplied it.
HostCallbacks::~HostCallbacks()
{
    ClearNameValues();
}

// May be called again: the entries are bound anew and an existing list keeps its pairs. A null
// module is accepted and leaves every entry unset; only a null model or a list that cannot be made
// gives failure.
Result HostCallbacks::InitHostCallbacks(BindingOwner* model, HMODULE hostModule, void* hostCookie)
{
    if (!CHECK_ARG(model != nullptr)) {
        return ResultFailure;
    }
    model_ = model;
    hostModule_ = hostModule;
    hostCookie_ = hostCookie;
    BindEntries();
    if (valueItems_ == nullptr) {
        valueItems_ = NewOrNull<PtrList>();
    }
    return valueItems_ != nullptr ? ResultOk : ResultFailure;
}

// Clears all pointers first, so that binding again to no module leaves none pointing into the
// former one. A new entry has to be added to both halves and to BoundEntryCount.
void HostCallbacks::BindEntries()
{
    getValue_ = nullptr;
    setValue_ = nullptr;
    commit_ = nullptr;
    getBaseFileName_ = nullptr;
    writeText_ = nullptr;
    readText_ = nullptr;
    getNumber_ = nullptr;
    setNumber_ = nullptr;
    getNumberedText_ = nullptr;
    callNumberEntry4_ = nullptr;
    getCodedNumber_ = nullptr;
    setCodedNumber_ = nullptr;
    callCodedEntry3_ = nullptr;
    callCodedEntry4_ = nullptr;
    supportsFeature_ = nullptr;
    getListOptionCount_ = nullptr;
    getListOptionName_ = nullptr;
    getListOptionLabel_ = nullptr;
    if (hostModule_ == nullptr) {
        return;
    }
    BindEntry(hostModule_, HostGetValueEntryName, getValue_);
    BindEntry(hostModule_, HostSetValueEntryName, setValue_);
    BindEntry(hostModule_, HostCommitEntryName, commit_);
    BindEntry(hostModule_, HostGetBaseFileNameEntryName, getBaseFileName_);
    BindEntry(hostModule_, HostWriteTextEntryName, writeText_);
    BindEntry(hostModule_, HostReadTextEntryName, readText_);
    BindEntry(hostModule_, HostGetNumberEntryName, getNumber_);
    BindEntry(hostModule_, HostSetNumberEntryName, setNumber_);
    BindEntry(hostModule_, HostGetNumberedTextEntryName, getNumberedText_);
    BindEntry(hostModule_, HostCallNumberEntry4EntryName, callNumberEntry4_);
    BindEntry(hostModule_, HostGetCodedNumberEntryName, getCodedNumber_);
    BindEntry(hostModule_, HostSetCodedNumberEntryName, setCodedNumber_);
    BindEntry(hostModule_, HostCallCodedEntry3EntryName, callCodedEntry3_);
    BindEntry(hostModule_, HostCallCodedEntry4EntryName, callCodedEntry4_);
    BindEntry(hostModule_, HostSupportsFeatureEntryName, supportsFeature_);
    BindEntry(hostModule_, HostGetListOptionCountEntryName, getListOptionCount_);
    BindEntry(hostModule_, HostGetListOptionNameEntryName, getListOptionName_);
    BindEntry(hostModule_, HostGetListOptionLabelEntryName, getListOptionLabel_);
}

// The casts serve only to compare function pointers of different types with null in one loop. The
// result runs from 0 to 18.
int HostCallbacks::BoundEntryCount() const
{
    const void* entries[] = {
        reinterpret_cast<const void*>(getValue_), reinterpret_cast<const void*>(setValue_),
        reinterpret_cast<const void*>(commit_), reinterpret_cast<const void*>(getBaseFileName_),
        reinterpret_cast<const void*>(writeText_), reinterpret_cast<const void*>(readText_),
        reinterpret_cast<const void*>(getNumber_), reinterpret_cast<const void*>(setNumber_),
        reinterpret_cast<const void*>(getNumberedText_), reinterpret_cast<const void*>(callNumberEntry4_),
        reinterpret_cast<const void*>(getCodedNumber_), reinterpret_cast<const void*>(setCodedNumber_),
        reinterpret_cast<const void*>(callCodedEntry3_), reinterpret_cast<const void*>(callCodedEntry4_),
        reinterpret_cast<const void*>(supportsFeature_), reinterpret_cast<const void*>(getListOptionCount_),
        reinterpret_cast<const void*>(getListOptionName_), reinterpret_cast<const void*>(getListOptionLabel_),
    };
    int count = 0;
    for (const void* entry : entries) {
        count += entry != nullptr ? 1 : 0;
    }
    return count;
}

// Makes two separate reads, first the current value, which selects an option under the caller's
// flags, and then the default. The default is read and set even when the current value failed.
Result HostCallbacks::ReadFeatureFromHost(SettingNode* node, int selectionFlags)
{
    if (!CHECK_ARG(node != nullptr)) {
        return ResultFailure;
    }
    // Types with a source of their own are settled before the cast to Feature. Static nodes have
    // nothing to read and count as a success.
    switch (node->GetNodeType()) {
    case NodeTypeText:
        return ReadTextFeature(static_cast<TextFeature*>(node));
    case NodeTypeEngineNumber:
        return ReadEngineNumber(node);
    case NodeTypeStatic:
        return ResultOk;
    default:
        break;
    }
    // Only features hold a value; groups and plain nodes have nothing to read.
    auto* feature = dynamic_cast<Feature*>(node);
    if (feature == nullptr) {
        return ResultOk;
    }
    // Leaves before anything is changed, so without the entry the feature keeps its selection and
    // its default.
    if (getValue_ == nullptr) {
        return ResultFailure;
    }
    int32_t value = 0;
    Result current = HostGetValue(feature->GetNodeName(), &value, HostCurrentValue);
    if (Succeeded(current)) {
        current = feature->SelectOptionByValue(value, selectionFlags);
    }
    // A host value that cannot stand falls back to value 0; a resolved conflict keeps its choice.
    bool currentFailed = Failed(current) && current != ResultConflictResolved;
    if (currentFailed) {
        feature->SelectOptionByValue(0, SelectUserChange);
    }
    int32_t defaultValue = 0;
    Result result = HostGetValue(feature->GetNodeName(), &defaultValue, HostDefaultValue);
    // After a failed read the default becomes 0, whatever the host may have left in the variable.
    feature->SetDefaultByValue(Succeeded(result) ? defaultValue : 0);
    // The first failure is the answer: a good default must not hide a current value that failed.
    return currentFailed ? current : result;
}

// The text of a text feature comes from the engine's name/value pairs, not from the host.
Result HostCallbacks::ReadTextFeature(TextFeature* node)
{
    // The list is tested here because FindNameValue treats a missing list as a bad argument, while
    // at this point it only means that nothing was collected.
    NameValueItem* item = valueItems_ != nullptr ? FindNameValue(node->GetNodeName()) : nullptr;
    if (item == nullptr) {
        return ResultFailure;
    }
    // Success when the text was set (answering a failure for it misled every caller).
    return node->SetTextValue(item->Value());
}

Result HostCallbacks::ReadEngineNumber(SettingNode* node)
{
    auto* feature = dynamic_cast<Feature*>(node);
    if (feature == nullptr) {
        return ResultFailure;
    }
    // Without an open session the engine holds no value: the feature gets 0. With one, the
    // engine's value is read before anything is selected: selecting 0 first would write 0 back
    // to the engine and lose its value.
    EngineModule* engine = model_ != nullptr ? model_->GetEngineModule() : nullptr;
    // The feature is still brought to a defined state, 0 for both selection and default, although
    // the answer is a failure.
    if (engine == nullptr || !engine->IsEngineOpen()) {
        feature->SelectOptionByValue(0, SelectUserChange);
        feature->SetDefaultByValue(0);
        return ResultFailure;
    }
    // The result of the selection is not looked at: ResultOk says that the engine was asked, not
    // that an option matched.
    feature->SelectOptionByValue(engine->GetEngineValueByName(feature->GetNodeName(), HostCurrentValue), SelectUserChange);
    feature->SetDefaultByValue(engine->GetEngineValueByName(feature->GetNodeName(), HostDefaultValue));
    return ResultOk;
}

// Visits a group before its children, to any depth. The results of single reads are dropped and
// the answer is always ResultOk, so one feature that fails does not keep the others from being
// read.
Result HostCallbacks::ReadAllFeatures(PtrList* nodes, int selectionFlags)
{
    if (nodes == nullptr) {
        return ResultOk;
    }
    for (ListPosition pos = nodes->ListGetHeadPosition(); pos != nullptr;) {
        // ListGetNext moves pos on before the node is looked at, so skipping a null node cannot
        // stall the loop.
        auto* node = static_cast<SettingNode*>(nodes->ListGetNext(pos));
        if (node == nullptr) {
            continue;
        }
        ReadFeatureFromHost(node, selectionFlags);
        if (IsGroupType(node->GetNodeType())) {
            // A group without a child list needs no test here, as the call returns at once for
            // null.
            ReadAllFeatures(static_cast<FeatureGroup*>(node)->GetGroupChildren(), selectionFlags);
        }
    }
    return ResultOk;
}

Result HostCallbacks::WriteFeatureToHost(SettingNode* node)
{
    if (!CHECK_ARG(node != nullptr)) {
        return ResultFailure;
    }
    // Suspended writes answer success although nothing is sent, so ResultOk is no proof that the
    // value arrived.
    if (writesSuspended_ != 0) {
        return ResultOk;
    }
    // Engine numbers never go to the host. As with reading, they need an open session.
    if (node->GetNodeType() == NodeTypeEngineNumber) {
        EngineModule* engine = model_ != nullptr ? model_->GetEngineModule() : nullptr;
        if (engine == nullptr || !engine->IsEngineOpen()) {
            return ResultFailure;
        }
        engine->SetEngineValueByName(node->GetNodeName(), node->GetNodeValue());
        return ResultOk;
    }
    if (setValue_ == nullptr) {
        return ResultFailure;
    }
    return HostSetValue(node->GetNodeName(), node->GetNodeValue());
}

// The number travels through the ordinary value entry under a reserved name. It is set to 0 first,
// so the caller has a defined value even when the entry is missing.
Result HostCallbacks::HostGetSessionNumber(int32_t* value)
{
    if (!CHECK_ARG(value != nullptr)) {
        return ResultFailure;
    }
    *value = 0;
    return HostGetValue(SessionValueName, value, HostCurrentValue);
}

Result HostCallbacks::HostSetSessionNumber(int32_t value)
{
    return HostSetValue(SessionValueName, value);
}

// Takes pairs until the engine gives no more, which is the normal end and a success. A second run
// adds behind the pairs already held; since FindNameValue returns the first match, the older value
// of a repeated name wins unless ClearNameValues ran in between.
Result HostCallbacks::CollectEngineNameValues()
{
    EngineModule* engine = model_ != nullptr ? model_->GetEngineModule() : nullptr;
    if (engine == nullptr) {
        return ResultFailure;
    }
    if (valueItems_ == nullptr) {
        valueItems_ = NewOrNull<PtrList>();
    }
    if (valueItems_ == nullptr) {
        return ResultFailure;
    }
    wchar_t name[NameValueItem::NameSize];
    wchar_t value[NameValueItem::ValueSize];
    // Limits the number of calls, not of pairs kept: refused pairs use up rounds too, so an engine
    // that never ends cannot hold the loop.
    for (int count = 0; count < MaxEngineNameValues; ++count) {
        // Cleared in every round; otherwise a refused pair would leave the previous name standing
        // and be stored as a repeat.
        name[0] = 0;
        value[0] = 0;
        if (Failed(engine->NextEngineNameValue(name, NameValueItem::NameSize, value, NameValueItem::ValueSize))) {
            return ResultOk;
        }
        if (name[0] == 0) {
            continue; // a refused pair
        }
        // The pairs collected so far stay; the rest are given up with the memory.
        std::unique_ptr<NameValueItem> item(NewOrNull<NameValueItem>(name, value));
        // The unique_ptr keeps the item until the list has it, so a failed append deletes the
        // item.
        if (item == nullptr || valueItems_->ListAddTail(item.get()) == nullptr) {
            return ResultFailure;
        }
        (void)item.release();
    }
    // Reached when every permitted call succeeded. The pairs collected stay usable, so this is
    // only traced.
    TRACE_HERE();
    Trace(TraceLevelWarning, L"engine reported more than %d name/value pairs", MaxEngineNameValues);
    return ResultOk;
}

// Searches from the head and returns the first match. The item stays the list's property and must
// not be used after ClearNameValues.
NameValueItem* HostCallbacks::FindNameValue(const wchar_t* name) const
{
    if (!CHECK_ARG(valueItems_ != nullptr) || !CHECK_ARG(name != nullptr)) {
        return nullptr;
    }
    for (ListPosition pos = valueItems_->ListGetHeadPosition(); pos != nullptr;) {
        auto* item = static_cast<NameValueItem*>(valueItems_->ListGetNextConst(pos));
        if (TextEquals(item->Name(), name)) {
            return item;
        }
    }
    return nullptr;
}

void HostCallbacks::ClearNameValues()
{
    if (valueItems_ == nullptr) {
        return;
    }
    // The list has to be emptied while it still exists; deleting it first would leave no way to
    // reach its items.
    valueItems_->ListDeleteAll();
    DeleteOwned(valueItems_);
}

Result HostCallbacks::HostGetValue(const wchar_t* name, int32_t* value, int which)
{
    if (getValue_ == nullptr) {
        return ResultFailure;
    }
    return getValue_(hostCookie_, name, value, which);
}

Result HostCallbacks::HostSetValue(const wchar_t* name, int32_t value)
{
    if (setValue_ == nullptr) {
        return ResultFailure;
    }
    return setValue_(hostCookie_, name, value);
}

Result HostCallbacks::HostCommit(int flag)
{
    if (commit_ == nullptr) {
        return ResultFailure;
    }
    // The last two arguments are 0 in every call; only the flag comes from the caller.
    return commit_(hostCookie_, flag, 0, 0);
}

Result HostCallbacks::HostGetBaseFileName(wchar_t* buffer, size_t bufferSize)
{
    if (getBaseFileName_ == nullptr || !CHECK_ARG(buffer != nullptr) || !CHECK_ARG(bufferSize > 0)) {
        return ResultFailure;
    }
    // The host is told the size in bytes, while the line below counts in characters: a buffer of
    // 128 characters is announced as 256 bytes. The end is set even when the entry fails.
    Result result = getBaseFileName_(hostCookie_, buffer, BaseFileNameBytes(bufferSize));
    TerminateAt(buffer, bufferSize);
    return result;
}

Result HostCallbacks::HostWriteText(const wchar_t* name, const wchar_t* text, int flag)
{
    if (writeText_ == nullptr) {
        return ResultFailure;
    }
    return writeText_(hostCookie_, name, text, flag);
}

Result HostCallbacks::HostReadText(const wchar_t* name, wchar_t* buffer, size_t bufferSize, int flag)
{
    if (readText_ == nullptr || !CHECK_ARG(buffer != nullptr) || !CHECK_ARG(bufferSize > 0)) {
        return ResultFailure;
    }
    // The entry is given no size, so it cannot know how long the caller's buffer is. It writes
    // through a FixedTextBuffer set up for HostReadTextSize, and Finish completes the answer from
    // the entry's result.
    FixedTextBuffer answer(buffer, bufferSize, HostReadTextSize);
    if (answer.Data() == nullptr) {
        return ResultFailure;
    }
    return answer.Finish(readText_(hostCookie_, name, answer.Data(), flag));
}

// Needs both settings at 0 and is tested at every call, not when the entries are bound. With C 0
// and B 1 neither the numbered nor the coded entries may be used.
bool HostCallbacks::NumberedEntriesAllowed() const
{
    return model_ != nullptr && model_->GetSettingC() == 0 && model_->GetSettingB() == 0;
}

// Setting B plays no part here. As C cannot be 0 at the same time, this never holds together with
// the condition above.
bool HostCallbacks::CodedEntriesAllowed() const
{
    return model_ != nullptr && (model_->GetSettingC() == 1 || model_->GetSettingC() == 2);
}

// An entry that is bound but barred by the settings fails just like a missing one, so the caller
// cannot tell the two apart.
Result HostCallbacks::HostGetNumber(int id, int32_t* value, int flag)
{
    if (getNumber_ == nullptr || !NumberedEntriesAllowed()) {
        return ResultFailure;
    }
    return getNumber_(hostCookie_, id, value, flag);
}

Result HostCallbacks::HostSetNumber(int id, int32_t value)
{
    if (setNumber_ == nullptr || !NumberedEntriesAllowed()) {
        return ResultFailure;
    }
    return setNumber_(hostCookie_, id, value);
}

Result HostCallbacks::HostGetNumberedText(int id, wchar_t* text, size_t textSize, int32_t* value, int flag)
{
    if (getNumberedText_ == nullptr || !NumberedEntriesAllowed() || !CHECK_ARG(text != nullptr)
        || !CHECK_ARG(textSize > 0)) {
        return ResultFailure;
    }
    // This entry gets no text size either, so the text takes the same way as in HostReadText; the
    // number goes straight to the caller's variable.
    FixedTextBuffer answer(text, textSize, HostNumberedTextSize);
    if (answer.Data() == nullptr) {
        return ResultFailure;
    }
    return answer.Finish(getNumberedText_(hostCookie_, id, answer.Data(), value, flag));
}

Result HostCallbacks::HostCallNumberEntry4(int32_t a, int32_t b, int32_t c)
{
    if (callNumberEntry4_ == nullptr || !NumberedEntriesAllowed()) {
        return ResultFailure;
    }
    return callNumberEntry4_(hostCookie_, a, b, c);
}

// The value is chosen by a single character instead of an id or a name.
Result HostCallbacks::HostGetCodedNumber(wchar_t code, int32_t* value, int flag)
{
    if (getCodedNumber_ == nullptr || !CodedEntriesAllowed()) {
        return ResultFailure;
    }
    return getCodedNumber_(hostCookie_, code, value, flag);
}

Result HostCallbacks::HostSetCodedNumber(wchar_t code, int32_t value)
{
    if (setCodedNumber_ == nullptr || !CodedEntriesAllowed()) {
        return ResultFailure;
    }
    return setCodedNumber_(hostCookie_, code, value);
}

Result HostCallbacks::HostCallCodedEntry3(int32_t a, int32_t b)
{
    if (callCodedEntry3_ == nullptr || !CodedEntriesAllowed()) {
        return ResultFailure;
    }
    return callCodedEntry3_(hostCookie_, a, b);
}

Result HostCallbacks::HostCallCodedEntry4(int32_t a, int32_t b)
{
    if (callCodedEntry4_ == nullptr || !CodedEntriesAllowed()) {
        return ResultFailure;
    }
    return callCodedEntry4_(hostCookie_, a, b);
}

// Answers -1 when the host cannot be asked, which keeps 0 free for a list without options.
int HostCallbacks::HostGetListOptionCount(const wchar_t* listName)
{
    if (getListOptionCount_ == nullptr || listName == nullptr) {
        return -1;
    }
    return getListOptionCount_(hostCookie_, listName);
}

Result HostCallbacks::GetListOptionText(HostGetListOptionTextEntry entry, const wchar_t* listName,
                                        int index, wchar_t* buffer, int* size)
{
    if (entry == nullptr || !CHECK_ARG(buffer != nullptr) || !CHECK_ARG(size != nullptr) || !CHECK_ARG(*size > 0)) {
        return ResultFailure;
    }
    // Kept before the call because the host gets size as a pointer and may change it. If 64 goes
    // in and 5 comes back, the closing zero still belongs at index 63, the end of the real buffer.
    size_t capacity = static_cast<size_t>(*size);
    Result result = entry(hostCookie_, listName, index, buffer, size);
    TerminateAt(buffer, capacity);
    return result;
}

Result HostCallbacks::HostGetListOptionName(const wchar_t* listName, int index, wchar_t* buffer, int* size)
{
    return GetListOptionText(getListOptionName_, listName, index, buffer, size);
}

Result HostCallbacks::HostGetListOptionLabel(const wchar_t* listName, int index, wchar_t* buffer, int* size)
{
    return GetListOptionText(getListOptionLabel_, listName, index, buffer, size);
}

// A host without this entry counts as supporting every feature, so EntryApplies leaves a feature
// out only when the host itself answers 0 or there is no callbacks object.
int HostCallbacks::HostSupportsFeature(const wchar_t* featureName)
{
    if (supportsFeature_ == nullptr) {
        return 1;
    }
    return supportsFeature_(hostCookie_, featureName);
}
