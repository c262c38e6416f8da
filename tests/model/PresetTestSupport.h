/*
 * Lets preset code work on a real list and real registry keys without a user interface. A test
 * builds the tree, hands its root to a selector and, where comments matter, points the selector at
 * an engine. Refusals and engine calls are recorded instead of shown, so that a test can count
 * them afterwards.
 */
#pragma once
// What the preset tests share: a small tree (an option feature, a number and a text feature), a
// selector that holds its presets in a list, and an engine that keeps comments in the preset's
// key the way an engine library may (a value and a subkey of its own).

#include <windows.h>

#include <string>
#include <vector>

#include "ModelTestDoubles.h"
#include "base/BoundedText.h"
#include "base/GlobalBuffers.h"
#include "model/Preset.h"
#include "model/PresetEngine.h"
#include "model/PresetSelector.h"
#include "model/TextFeature.h"

struct PresetTreeFixture : ModelFixture {
    PresetTreeFixture()
    {
        paper = AddFeature(L"*PageSize", NodeTypePickOne, {L"Letter", L"A4", L"A5"});
        // Index 0 is Letter, so the tree starts from a known choice.
        paper->SelectOptionAtIndex(0, SelectSilent);
        text = new TextFeature(L"*JobName", L"Job name", NodeTypeText, 0, nullptr, &model, main, nullptr);
        main->AddGroupChild(text);
    }
    Feature* paper = nullptr;
    TextFeature* text = nullptr;
};

// Owns the presets in its list: they must come from new, and a test that takes one out has to
// delete it itself.
class ListSelector : public PresetSelector {
public:
    explicit ListSelector(SettingNode* root) : root_(root) {}
    ~ListSelector()
    {
        presets.ListDeleteAll();
    }
    PtrList* GetSelectorPresetList() override { return &presets; }
    // Appends without looking at the name, so a test can add two presets whose names clash. The
    // position argument is ignored.
    Result AddPresetToSelector(Preset* preset, int) override
    {
        presets.ListAddTail(preset);
        return ResultOk;
    }
    Result MarkPresetModified(const wchar_t*) override { return ResultOk; }
    SettingNode* GetSelectorRoot() override { return root_; }
    PresetEngine* GetSelectorEngine() override { return engine; }
    void ShowPresetRefusal(const wchar_t* message) override { refusals.push_back(message); }

    Preset* Find(const wchar_t* name)
    {
        // ListGetNextAs moves pos on, which is why the loop has no step of its own. The first
        // match wins.
        for (ListPosition pos = presets.ListGetHeadPosition(); pos != nullptr;) {
            Preset* preset = presets.ListGetNextAs<Preset>(pos);
            if (TextEquals(preset->PresetName(), name)) return preset;
        }
        return nullptr;
    }

    PtrList presets;
    // Borrowed, and null until a test sets it.
    PresetEngine* engine = nullptr;
    std::vector<std::wstring> refusals;

private:
    SettingNode* root_;
};

constexpr wchar_t EngineCommentValueName[] = L"EngineComment";
constexpr wchar_t EngineDataSubkeyName[] = L"EngineData";

class KeyCommentEngine : public PresetEngine {
public:
    Result SaveEnginePreset(HKEY key, const wchar_t* comment) override
    {
        // Counted before the null check, so a call without a key or a comment is seen too.
        ++saves;
        if (key == nullptr || comment == nullptr) return ResultOk;
        HKEY data = nullptr;
        // The subkey keeps a plain RegDeleteKeyW from removing the preset's key.
        RegCreateKeyW(key, EngineDataSubkeyName, &data);
        RegCloseKey(data);
        // The size is in bytes and includes the final zero: a comment of two characters takes 6.
        DWORD bytes = static_cast<DWORD>((wcslen(comment) + 1) * sizeof(wchar_t));
        return RegSetValueExW(key, EngineCommentValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(comment), bytes) ==
                       ERROR_SUCCESS
                   ? ResultOk
                   : ResultFailure;
    }
    Result LoadEnginePreset(HKEY key, wchar_t** comment) override
    {
        ++loads;
        wchar_t text[1024] = {};
        // One character is held back from the zeroed buffer, so data stored without a final zero
        // still ends in one. A longer value makes the query fail, and then comment is left
        // untouched.
        DWORD bytes = sizeof(text) - sizeof(wchar_t);
        if (RegQueryValueExW(key, EngineCommentValueName, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &bytes) !=
            ERROR_SUCCESS)
            return ResultFailure;
        *comment = AllocWideBuffer(wcslen(text) + 1);
        // The caller takes over the buffer; nothing here frees it.
        CopyText(*comment, wcslen(text) + 1, text);
        return ResultOk;
    }
    int saves = 0;
    int loads = 0;
};
