#pragma once
// Recording stand-ins for what the settings tree talks to (the host, the bound view element,
// the printer UI context, the conflict resolution) and a small tree builder.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "base/BoundedText.h"
#include "model/BoundElement.h"
#include "model/ConflictHandler.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/HostLink.h"
#include "model/ModelContext.h"
#include "model/NamedOption.h"
#include "model/NodeTypes.h"
#include "support/FailingAllocator.h"

class RecordingHost : public HostLink {
public:
    Result ReadFeatureFromHost(SettingNode*, int) override { return ResultOk; }
    Result ReadAllFeatures(PtrList*, int) override { return ResultOk; }
    Result WriteFeatureToHost(SettingNode* node) override
    {
        writes.push_back(node->GetNodeName());
        return ResultOk;
    }
    Result HostReadText(const wchar_t*, wchar_t* buffer, size_t size, int) override
    {
        CopyText(buffer, size, L"");
        return ResultOk;
    }
    Result HostWriteText(const wchar_t*, const wchar_t*, int) override { return ResultOk; }
    // Reads answer from the maps and fail for a value the host does not have.
    Result HostGetNumber(int id, int32_t* value, int) override;
    Result HostSetNumber(int id, int32_t value) override;
    Result HostGetCodedNumber(wchar_t code, int32_t* value, int) override;

    std::vector<std::wstring> writes;
    std::map<int, int32_t> numbers;
    std::map<wchar_t, int32_t> codedNumbers;
    std::vector<std::pair<int, int32_t>> numberWrites;
    std::vector<std::wstring> numberReads; // "36" or "'8'"
};

class RecordingElement : public BoundElement {
public:
    Result RefreshElement() override
    {
        ++refreshes;
        return ResultOk;
    }
    Result UpdateElement(BoundElement* changed) override
    {
        ++updates;
        lastChanged = changed;
        return ResultOk;
    }
    Result FocusNode(SettingNode*) override
    {
        ++focuses;
        return ResultOk;
    }
    void RevealInSection(SettingNode*) override { ++reveals; }

    int refreshes = 0;
    int updates = 0;
    int focuses = 0;
    int reveals = 0;
    BoundElement* lastChanged = nullptr;
};

class RecordingContext : public ModelContext {
public:
    // The double's records are the test's, not the library's: no armed allocation failure hits them.
    void NotifyFeatureChanged(SettingNode* node, int) override
    {
        AllocationFailuresPaused record;
        notified.push_back(node->GetNodeName());
    }
    void SetCommandGate(int open) override
    {
        AllocationFailuresPaused record;
        gates.push_back(open);
    }
    HWND GetActivePageWindow() override { return nullptr; }
    void LoadResString(int, wchar_t* buffer, size_t size, const wchar_t* fallback) override
    {
        CopyText(buffer, size, fallback);
    }

    int IsExtraOptionAvailable() override { return extraOptionAvailable; }

    std::vector<std::wstring> notified;
    std::vector<int> gates;
    int extraOptionAvailable = 0;
};

// Answers with a fixed outcome; on "resolved" it applies the request as the resolution would.
class ScriptedConflictHandler : public ConflictHandler {
public:
    Result ResolveSelectionConflict(OptionConstraint* violated) override;

    Result answer = ResultConflictRejected;
    int calls = 0;
    std::wstring lastForbiddingFeature;
};

// A model with a recording host and context and one top-level group.
struct ModelFixture {
    ModelFixture();

    Feature* AddFeature(const wchar_t* name, NodeTypeCode type, std::initializer_list<const wchar_t*> options,
                        FeatureGroup* group = nullptr);
    // A number feature whose first and last options carry the limits.
    Feature* AddNumber(const wchar_t* name, NodeTypeCode type, int minimum, int maximum);
    // Option n of the feature forbidden while the other feature has option m; owned by the model.
    OptionConstraint* Forbid(Feature* feature, int n, Feature* other, int m);

    FeatureModel model;
    RecordingHost host;
    RecordingContext context;
    FeatureGroup* main = nullptr;
};
