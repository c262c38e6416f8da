#include "core/LiveContexts.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "base/PtrList.h"
#include "core/PrinterUiContext.h"
#include "view/UiContainer.h"

namespace {

// Contexts are made and destroyed on the host's threads, and tests make them on several: the
// register takes a lock. The list is short (one entry per open printer sheet).
struct Register {
    CRITICAL_SECTION lock;
    std::vector<PrinterUiContext*> contexts;
    Register() { InitializeCriticalSection(&lock); }
};

Register& TheRegister()
{
    static Register instance;
    return instance;
}

class Locked {
public:
    Locked() : lock_(&TheRegister().lock) { EnterCriticalSection(lock_); }
    ~Locked() { LeaveCriticalSection(lock_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    CRITICAL_SECTION* lock_;
};

// Walks down from the page: only pointers reached from a live page are compared, never read.
bool HoldsElement(UiElement* root, const void* target)
{
    if (root == target) return true;
    auto* container = dynamic_cast<UiContainer*>(root);
    PtrList* children = container != nullptr ? container->GetElementChildren() : nullptr;
    if (children == nullptr) return false;
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;) {
        if (HoldsElement(children->ListGetNextAs<UiElement>(pos), target)) return true;
    }
    return false;
}

} // namespace

void RegisterLiveContext(PrinterUiContext* context)
{
    Locked locked;
    TheRegister().contexts.push_back(context);
}

int UnregisterLiveContext(PrinterUiContext* context)
{
    Locked locked;
    auto& contexts = TheRegister().contexts;
    contexts.erase(std::remove(contexts.begin(), contexts.end(), context), contexts.end());
    return static_cast<int>(contexts.size());
}

bool IsLiveContext(const void* pointer)
{
    if (pointer == nullptr) return false;
    Locked locked;
    const auto& contexts = TheRegister().contexts;
    return std::find(contexts.begin(), contexts.end(), pointer) != contexts.end();
}

PrinterUiContext* FindContextOfElement(const void* element)
{
    if (element == nullptr) return nullptr;
    Locked locked;
    for (PrinterUiContext* context : TheRegister().contexts) {
        PtrList* pages = context->GetPageList();
        if (pages == nullptr) continue;
        for (ListPosition pos = pages->ListGetHeadPosition(); pos != nullptr;) {
            if (HoldsElement(pages->ListGetNextAs<UiElement>(pos), element)) return context;
        }
    }
    return nullptr;
}

PrinterUiContext* FindContextOwning(const void* object)
{
    if (object == nullptr) return nullptr;
    Locked locked;
    for (PrinterUiContext* context : TheRegister().contexts) {
        if (static_cast<const void*>(context->GetHostSettings()) == object ||
            static_cast<const void*>(context->GetDeviceLink()) == object)
            return context;
    }
    return nullptr;
}
