#include "model/NameValueItem.h"

#include "base/BoundedText.h"

NameValueItem::NameValueItem(const wchar_t* name, const wchar_t* value)
{
    // One character short of the buffers: the stored forms hold 63 and 511 characters.
    CopyText(name_, NameSize - 1, name);
    CopyText(value_, ValueSize - 1, value);
}
