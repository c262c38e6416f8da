#pragma once
// The description key record under which a node was created: a key and a second text.

#include <cstddef>

#include "base/ObjectBase.h"

class NodeKeyRecord : public ObjectBase {
public:
    static constexpr size_t TextSize = 65;
    static constexpr size_t KeptChars = 63;

    NodeKeyRecord(const wchar_t* key, const wchar_t* second);
    NodeKeyRecord(const NodeKeyRecord& other);

    const wchar_t* GetKey() const { return key_; }
    const wchar_t* GetSecondText() const { return second_; }

private:
    wchar_t key_[TextSize] = {};
    wchar_t second_[TextSize] = {};
};
