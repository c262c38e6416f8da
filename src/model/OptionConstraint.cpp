#include "model/OptionConstraint.h"

#include <cwchar>
#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "model/Feature.h"
#include "model/OptionItem.h"

namespace {

constexpr wchar_t NoName[] = L"";

// Null counts as an empty name. The test on length + 1 leaves room for the terminator, so a name
// of 70 characters counts as 64.
size_t KeptNameLength(const wchar_t* name)
{
    size_t length = 0;
    if (name != nullptr) {
        while (length + 1 < OptionConstraint::NameSize && name[length] != 0) ++length;
    }
    return length;
}

} // namespace

OptionConstraint* OptionConstraint::NewOptionConstraint(const wchar_t* featureNameB, const wchar_t* optionNameB,
                                                        const wchar_t* featureNameA, const wchar_t* optionNameA)
{
    auto* record = new (std::nothrow) OptionConstraint();
    if (record == nullptr) return nullptr;
    const wchar_t* names[NameSlotCount] = {featureNameA, optionNameA, featureNameB, optionNameB};
    // A record without its names would answer four empty ones: none at all instead.
    if (!record->StoreNames(names)) {
        delete record;
        return nullptr;
    }
    return record;
}

OptionConstraint::~OptionConstraint() { DropNames(); }

// Borrowed text is not deleted here. With names_ null, Name() turns to the nodes, so on a living
// record they must be able to answer.
void OptionConstraint::DropNames()
{
    if (!namesBorrowed_) delete[] names_;
    names_ = nullptr;
    namesBorrowed_ = false;
}

OptionConstraint* OptionConstraint::BorrowNames(const wchar_t* names)
{
    if (!CHECK_ARG(names != nullptr)) return nullptr;
    auto* record = new (std::nothrow) OptionConstraint();
    if (record == nullptr) return nullptr;
    size_t at = 0;
    // Each start is the previous one plus that name's length and terminator: "Tray", "One",
    // "Size", "A4" start at 0, 5, 9 and 14.
    for (int slot = 0; slot < NameSlotCount; ++slot) {
        record->nameStart_[slot] = static_cast<uint16_t>(at);
        at += TextLength(names + at) + 1;
    }
    record->names_ = names;
    record->namesBorrowed_ = true;
    return record;
}

bool OptionConstraint::KeepOwnConstraintNames()
{
    // A record with its own block, or one whose nodes answer the names, has nothing to copy.
    if (!BorrowsConstraintNames()) return true;
    const wchar_t* names[NameSlotCount] = {Name(FeatureNameA), Name(OptionNameA), Name(FeatureNameB),
                                           Name(OptionNameB)};
    return StoreNames(names);
}

OptionConstraint* OptionConstraint::CopyOptionConstraint(const OptionConstraint& other)
{
    auto* copy = new (std::nothrow) OptionConstraint();
    if (copy == nullptr) return nullptr;
    // Sharing the text also shares its lifetime: the copy has to stop borrowing before the store
    // goes, just as the source does. A settled source takes neither branch, and its copy gets its
    // names from the nodes assigned below.
    if (other.BorrowsConstraintNames()) {
        copy->names_ = other.names_;
        copy->namesBorrowed_ = true;
        for (int slot = 0; slot < NameSlotCount; ++slot) copy->nameStart_[slot] = other.nameStart_[slot];
    } else if (other.names_ != nullptr) {
        const wchar_t* names[NameSlotCount] = {other.Name(FeatureNameA), other.Name(OptionNameA),
                                               other.Name(FeatureNameB), other.Name(OptionNameB)};
        if (!copy->StoreNames(names)) {
            delete copy;
            return nullptr;
        }
    }
    copy->featureA_ = other.featureA_;
    copy->positionA_ = other.positionA_;
    copy->optionA_ = other.optionA_;
    copy->featureB_ = other.featureB_;
    copy->positionB_ = other.positionB_;
    copy->optionB_ = other.optionB_;
    copy->resolvable_ = other.resolvable_;
    copy->linked_ = other.linked_;
    return copy;
}

// Measures first, then fills a single block. Four names of at most 64 characters and their
// terminators take up to 260 places, so each start fits in 16 bits.
bool OptionConstraint::StoreNames(const wchar_t* const (&names)[NameSlotCount])
{
    size_t lengths[NameSlotCount];
    size_t total = 0;
    for (int slot = 0; slot < NameSlotCount; ++slot) {
        lengths[slot] = KeptNameLength(names[slot]);
        total += lengths[slot] + 1;
    }
    auto* block = new (std::nothrow) wchar_t[total];
    // Nothing has been changed yet, so on failure the record keeps its former names and offsets.
    if (block == nullptr) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"no memory for the names of a constraint");
        return false;
    }
    // The names may stand in the block being replaced: it goes only after the copy.
    size_t at = 0;
    // The sources are pointers, not offsets, so overwriting nameStart_ does not disturb names
    // still to be copied from the old block.
    for (int slot = 0; slot < NameSlotCount; ++slot) {
        nameStart_[slot] = static_cast<uint16_t>(at);
        if (lengths[slot] > 0) std::wmemcpy(block + at, names[slot], lengths[slot]);
        block[at + lengths[slot]] = 0;
        at += lengths[slot] + 1;
    }
    // Also clears the borrowed flag, so that the new block is deleted with the record.
    DropNames();
    names_ = block;
    return true;
}

// A feature slot asks its feature, an option slot its option. A missing node or an option without
// a name gives the empty text, never null for an option slot.
const wchar_t* OptionConstraint::NodeName(NameSlot slot) const
{
    const Feature* feature = slot == FeatureNameA ? featureA_ : slot == FeatureNameB ? featureB_ : nullptr;
    if (feature != nullptr) return feature->GetNodeName();
    OptionItem* option = slot == OptionNameA ? optionA_ : slot == OptionNameB ? optionB_ : nullptr;
    const wchar_t* name = option != nullptr ? option->GetOptionName() : nullptr;
    return name != nullptr ? name : NoName;
}

bool OptionConstraint::SetName(NameSlot slot, const wchar_t* name)
{
    const wchar_t* names[NameSlotCount] = {Name(FeatureNameA), Name(OptionNameA), Name(FeatureNameB),
                                           Name(OptionNameB)};
    // A settled record that is told the name its node answers needs no block.
    const size_t length = KeptNameLength(name);
    if (TextLength(names[slot]) == length && (length == 0 || std::wcsncmp(names[slot], name, length) == 0)) return true;
    names[slot] = name;
    return StoreNames(names);
}

void OptionConstraint::SettleConstraintNames()
{
    if (names_ == nullptr) return;
    for (int slot = 0; slot < NameSlotCount; ++slot) {
        const auto which = static_cast<NameSlot>(slot);
        // One difference keeps the whole block. A side without a node answers empty text, so a
        // name that was never resolved stays stored.
        if (!TextEquals(names_ + nameStart_[which], NodeName(which))) return;
    }
    DropNames();
}

Result OptionConstraint::ResolveConstraintPosA() { return FindOptionPosition(featureA_, optionA_, &positionA_); }

Result OptionConstraint::ResolveConstraintPosB() { return FindOptionPosition(featureB_, optionB_, &positionB_); }

// The result is cleared before the search, so a failed lookup through ResolveConstraintPosA or
// ResolveConstraintPosB also drops the position found earlier.
Result OptionConstraint::FindOptionPosition(Feature* feature, OptionItem* option, ListPosition* out)
{
    if (!CHECK_ARG(out != nullptr)) return ResultFailure;
    *out = nullptr;
    if (!CHECK_ARG(feature != nullptr) || !CHECK_ARG(option != nullptr)) return ResultFailure;
    PtrList* options = feature->GetOptionList();
    if (options == nullptr) return ResultFailure;
    ListPosition pos = options->ListFind(option);
    if (pos == nullptr) return ResultFailure;
    *out = pos;
    return ResultOk;
}

// Compares through Name(), so a settled record and one with a block can be equal; the resolved
// nodes, positions and flags play no part.
bool OptionConstraint::ConstraintEquals(const OptionConstraint& other) const
{
    return TextEquals(Name(FeatureNameA), other.Name(FeatureNameA)) &&
           TextEquals(Name(OptionNameA), other.Name(OptionNameA)) &&
           TextEquals(Name(FeatureNameB), other.Name(FeatureNameB)) &&
           TextEquals(Name(OptionNameB), other.Name(OptionNameB));
}

// Looks at side B only; that option A is the one being chosen is for the caller to know. The null
// test matters because a feature without a current position would otherwise match an unresolved
// side.
bool OptionConstraint::IsConstraintViolated() const
{
    return featureB_ != nullptr && positionB_ != nullptr && featureB_->GetCurrentPosition() == positionB_;
}

bool OptionConstraint::ForgetOption(const Feature* feature, const OptionItem* option, ListPosition position)
{
    const bool sideA = optionA_ == option || (featureA_ == feature && positionA_ == position);
    const bool sideB = optionB_ == option || (featureB_ == feature && positionB_ == position);
    if (!sideA && !sideB) return true;
    // The option's name goes with the option: the record keeps it as its own first.
    bool kept = true;
    if (names_ == nullptr) {
        const wchar_t* names[NameSlotCount] = {Name(FeatureNameA), Name(OptionNameA), Name(FeatureNameB),
                                               Name(OptionNameB)};
        kept = StoreNames(names);
    }
    if (sideA) {
        optionA_ = nullptr;
        positionA_ = nullptr;
    }
    if (sideB) {
        optionB_ = nullptr;
        positionB_ = nullptr;
    }
    return kept;
}
