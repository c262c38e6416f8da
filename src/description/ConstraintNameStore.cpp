#include "description/ConstraintNameStore.h"

ConstraintNameStore::~ConstraintNameStore()
{
    for (wchar_t* chunk : chunks_) delete[] chunk;
}

wchar_t* ConstraintNameStore::Reserve(size_t count)
{
    if (capacity_ - used_ < count) {
        const size_t size = count > ChunkCharacters ? count : ChunkCharacters;
        chunks_.reserve(chunks_.size() + 1); // the only step that may throw before the chunk is owned
        chunks_.push_back(new wchar_t[size]);
        used_ = 0;
        capacity_ = size;
    }
    wchar_t* room = chunks_.back() + used_;
    used_ += count;
    return room;
}
