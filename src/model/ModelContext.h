#pragma once
// What the settings model asks of the printer UI context that owns it. The context implements
// it; the model never includes the context.

#include <windows.h>

#include <cstddef>

class SettingNode;

class ModelContext {
public:
    // A node changed: the active page and the preset selector are told.
    virtual void NotifyFeatureChanged(SettingNode* node, int flag) = 0;
    // Opens (1) or closes (0) the context's command gate.
    virtual void SetCommandGate(int open) = 0;
    // The window of the page in front, owner of the model's message boxes; may be none.
    virtual HWND GetActivePageWindow() = 0;
    // String resource id of the driver's libraries into buffer (size characters), else the
    // fallback.
    virtual void LoadResString(int id, wchar_t* buffer, size_t size, const wchar_t* fallback) = 0;
    // 1 while the host offers its custom paper sizes; only then does a selection of the paper
    // size pass the chosen custom size to the host or read it back. A context that does not
    // know the host offers none.
    virtual int IsExtraOptionAvailable() { return 0; }

protected:
    ~ModelContext() = default;
};
