#pragma once
// What a panel dialog keeps as its user data: the panel element that owns it, the panel's own
// procedure and a few user slots for the panel procedure.

#include <windows.h>

#include <cstdint>

class PanelElement;

class PanelDialogBinding {
public:
    static constexpr int SlotCount = 10;
    static constexpr int32_t NoSlot = -1;

    PanelDialogBinding(PanelElement* owner, DLGPROC procedure) : owner_(owner), procedure_(procedure) {}
    virtual ~PanelDialogBinding() = default;

    PanelElement* GetOwner() const { return owner_; }
    DLGPROC GetProcedure() const { return procedure_; }
    int32_t GetUserValue() const { return userValue_; }
    void SetUserValue(int32_t value) { userValue_ = value; }
    // Slots 0 to 9; another index reads NoSlot and is not written.
    int32_t GetSlot(int index) const { return index >= 0 && index < SlotCount ? slots_[index] : NoSlot; }
    void SetSlot(int index, int32_t value)
    {
        if (index >= 0 && index < SlotCount) slots_[index] = value;
    }

private:
    PanelElement* owner_ = nullptr;
    int32_t userValue_ = 0;
    DLGPROC procedure_ = nullptr;
    int32_t slots_[SlotCount] = {};
};
