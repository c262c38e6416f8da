/*
 * Keeps two short texts, cut to 63 characters on creation, so a copy takes them over whole.
 */
#include "model/NodeKeyRecord.h"

#include "base/BoundedText.h"

NodeKeyRecord::NodeKeyRecord(const wchar_t* key, const wchar_t* second)
{
    CopyText(key_, KeptChars + 1, key);
    CopyText(second_, KeptChars + 1, second);
}

NodeKeyRecord::NodeKeyRecord(const NodeKeyRecord& other) : ObjectBase()
{
    CopyText(key_, TextSize, other.key_);
    CopyText(second_, TextSize, other.second_);
}
