#pragma once
// The names of the constraint lines while a description is read, in one store that grows by
// large chunks instead of a block of its own for every line: a description may hold ten
// thousand lines. Records borrow their names from it (OptionConstraint::BorrowNames) until
// they are resolved; the description model owns the store, and before the store goes every
// record that still borrows takes its names as its own.

#include <cstddef>
#include <vector>

class ConstraintNameStore {
public:
    ConstraintNameStore() = default;
    ~ConstraintNameStore();
    ConstraintNameStore(const ConstraintNameStore&) = delete;
    ConstraintNameStore& operator=(const ConstraintNameStore&) = delete;

    // Room for count characters that stays put as long as the store; throws std::bad_alloc
    // when there is no memory for it.
    wchar_t* Reserve(size_t count);

private:
    static constexpr size_t ChunkCharacters = 16384;

    std::vector<wchar_t*> chunks_;
    size_t used_ = 0;     // characters taken from the last chunk
    size_t capacity_ = 0; // characters of the last chunk
};
