#pragma once
// Option A of feature A may not be chosen while feature B has option B. Both sides are kept by
// name and, once resolved, by node, option item and list position.
//
// A description can make hundreds of thousands of these records, so a resolved record does not
// carry its names: until its names are settled (SettleConstraintNames) it keeps them, as
// written, in one block of its own; once every name is the one its node answers, the block goes
// and the nodes answer the names. A record keeps its block when a name differs from its node's
// (letter case, a missing node) and takes one back before it forgets an option.
//
// The description reader makes records whose names stand in its own store (BorrowNames): the
// store lives as long as the reading, and before it goes every such record settles its names
// or takes a block of its own (KeepOwnConstraintNames).

#include <cstddef>
#include <cstdint>
#include <new>

#include "base/BlockPool.h"
#include "base/ObjectBase.h"
#include "base/PtrList.h"
#include "base/ResultCodes.h"

class Feature;
class OptionItem;

// One slab of records with its bookkeeping stays within a 4 KB page.
inline constexpr int ConstraintRecordsPerSlab = 63;

// Records come from slabs shared by every model of the process (see BlockPool): a load makes
// thousands and the release of its model frees them all.
class OptionConstraint : public ObjectBase, public PooledInProcess<OptionConstraint, ConstraintRecordsPerSlab> {
public:
    static constexpr size_t NameSize = 65; // at most 64 characters are kept

    // A record of the four names, in the order of a description line: the forbidding pair
    // first. None when there is no memory for the record or its names.
    static OptionConstraint* NewOptionConstraint(const wchar_t* featureNameB, const wchar_t* optionNameB,
                                                 const wchar_t* featureNameA, const wchar_t* optionNameA);
    ~OptionConstraint() override;
    OptionConstraint(const OptionConstraint&) = delete;
    OptionConstraint& operator=(const OptionConstraint&) = delete;
    // The names, the resolved fields and the resolvable and linked flags; the copy is owned.
    // None when there is no memory for it. The copy of a record that borrows its names borrows
    // them too.
    static OptionConstraint* CopyOptionConstraint(const OptionConstraint& other);
    // A record whose four names stand one behind the other, each terminated and at most 64
    // characters, in the order feature A, option A, feature B, option B, in text that outlives it
    // or that it stops borrowing first.
    static OptionConstraint* BorrowNames(const wchar_t* names);
    // A record that borrows its names copies them into a block of its own; false without memory.
    [[nodiscard]] bool KeepOwnConstraintNames();
    bool BorrowsConstraintNames() const { return names_ != nullptr && namesBorrowed_; }

    // Each name setter answers false without memory for the names; the record then keeps the
    // names it had.
    const wchar_t* GetConstraintFeatureNameA() const { return Name(FeatureNameA); }
    [[nodiscard]] bool SetConstraintFeatureNameA(const wchar_t* name) { return SetName(FeatureNameA, name); }
    const wchar_t* GetConstraintOptionNameA() const { return Name(OptionNameA); }
    [[nodiscard]] bool SetConstraintOptionNameA(const wchar_t* name) { return SetName(OptionNameA, name); }
    const wchar_t* GetConstraintFeatureNameB() const { return Name(FeatureNameB); }
    [[nodiscard]] bool SetConstraintFeatureNameB(const wchar_t* name) { return SetName(FeatureNameB, name); }
    const wchar_t* GetConstraintOptionNameB() const { return Name(OptionNameB); }
    [[nodiscard]] bool SetConstraintOptionNameB(const wchar_t* name) { return SetName(OptionNameB, name); }

    Feature* GetConstraintFeatureA() const { return featureA_; }
    void SetConstraintFeatureA(Feature* feature) { featureA_ = feature; }
    OptionItem* GetConstraintOptionA() const { return optionA_; }
    void SetConstraintOptionA(OptionItem* option) { optionA_ = option; }
    ListPosition GetConstraintOptionPosA() const { return positionA_; }
    void SetConstraintOptionPosA(ListPosition position) { positionA_ = position; }
    Feature* GetConstraintFeatureB() const { return featureB_; }
    void SetConstraintFeatureB(Feature* feature) { featureB_ = feature; }
    OptionItem* GetConstraintOptionB() const { return optionB_; }
    void SetConstraintOptionB(OptionItem* option) { optionB_ = option; }
    ListPosition GetConstraintOptionPosB() const { return positionB_; }
    void SetConstraintOptionPosB(ListPosition position) { positionB_ = position; }

    int GetConstraintResolvable() const { return resolvable_; }
    void SetConstraintResolvable(int flag) { resolvable_ = flag; }
    int GetConstraintLinkFlag() const { return linked_; }
    void SetConstraintLinkFlag(int flag) { linked_ = flag; }
    int GetConstraintOwnedFlag() const { return owned_; }
    void SetConstraintOwnedFlag(int flag) { owned_ = flag; }

    Result ResolveConstraintPosA();
    Result ResolveConstraintPosB();
    static Result FindOptionPosition(Feature* feature, OptionItem* option, ListPosition* out);

    bool ConstraintEquals(const OptionConstraint& other) const;
    bool ConstraintNamesEqual(const OptionConstraint& other) const { return ConstraintEquals(other); }

    // Lets the block of names go when the resolved nodes answer every name alike (an empty
    // option name alike with no option). From then on a side given another node names that node.
    void SettleConstraintNames();
    // As SettleConstraintNames, for a caller whose lookups have matched every name exactly
    // against the very text its node answers (an empty option name: no option): no compare.
    void SettleMatchedConstraintNames() { DropNames(); }
    bool HasOwnConstraintNames() const { return names_ != nullptr; }

    // Feature B currently has option B. An unresolved side is never violated.
    bool IsConstraintViolated() const;
    // An option of the feature goes away: a side that names it becomes unresolved. False when
    // there was no memory to keep the option's name: the side is cleared all the same (the
    // option goes), and the record no longer names it.
    [[nodiscard]] bool ForgetOption(const Feature* feature, const OptionItem* option, ListPosition position);

private:
    enum NameSlot { FeatureNameA, OptionNameA, FeatureNameB, OptionNameB, NameSlotCount };

    OptionConstraint() = default;
    // In line: the constraint walk asks a record for its names about ten times.
    const wchar_t* Name(NameSlot slot) const { return names_ != nullptr ? names_ + nameStart_[slot] : NodeName(slot); }
    const wchar_t* NodeName(NameSlot slot) const;
    bool SetName(NameSlot slot, const wchar_t* name);
    // Replaces the block with the four names (each cut to 64 characters); false without memory.
    [[nodiscard]] bool StoreNames(const wchar_t* const (&names)[NameSlotCount]);
    void DropNames();

    const wchar_t* names_ = nullptr; // the four names one behind the other, each terminated
    uint16_t nameStart_[NameSlotCount] = {};
    bool namesBorrowed_ = false;
    Feature* featureA_ = nullptr;
    ListPosition positionA_ = nullptr;
    OptionItem* optionA_ = nullptr;
    Feature* featureB_ = nullptr;
    ListPosition positionB_ = nullptr;
    OptionItem* optionB_ = nullptr;
    int resolvable_ = 1;
    int linked_ = 0;
    int owned_ = 1;
};

// What one record costs once resolved, also in the largest expanded descriptions.
static_assert(sizeof(OptionConstraint) <= 64, "a constraint record stays within 64 bytes");
