#pragma once
// What the extension libraries' binding asks of the context that owns it. The printer context
// implements it; the binding's tests give a small fake.

#include <cstddef>

#include "base/ResultCodes.h"

class PrinterUiContext;
class SettingNode;
struct NamePairRecord;

class ExtensionOwner {
public:
    virtual ~ExtensionOwner() = default;

    virtual int GetSettingC() const = 0;
    virtual int GetSettingB() const = 0;
    // size: in, the buffer's size in characters; out, the path's length.
    virtual Result GetComponentFilePath(wchar_t* buffer, size_t* size, int type) = 0;
    // 1 when every condition holds (no conditions hold).
    virtual int TestConditionPairs(const NamePairRecord* pairs, int count) = 0;
    // The feature of that name (ignoring case), or none.
    virtual SettingNode* ContextFindFeature(const wchar_t* name) = 0;
    // The context as the customisation library knows it: passed to its attach, detach and
    // pages-built entries.
    virtual PrinterUiContext* ContextForExtensions() = 0;
};
