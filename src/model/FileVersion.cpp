#include "model/FileVersion.h"

#include <new>

namespace {

constexpr wchar_t VersionRootBlockText[] = L"\\";

} // namespace

bool ReadFixedFileVersion(const wchar_t* path, VS_FIXEDFILEINFO* out)
{
    if (path == nullptr || path[0] == 0 || out == nullptr) return false;
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return false;
    auto* data = new (std::nothrow) unsigned char[size]();
    if (data == nullptr) return false;
    void* block = nullptr;
    UINT blockSize = 0;
    bool found = GetFileVersionInfoW(path, 0, size, data) && VerQueryValueW(data, VersionRootBlockText, &block, &blockSize) &&
                 block != nullptr && blockSize >= sizeof(VS_FIXEDFILEINFO);
    if (found) *out = *static_cast<const VS_FIXEDFILEINFO*>(block);
    delete[] data;
    return found;
}
