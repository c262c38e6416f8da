/*
 * Makes a uniquely named folder under C:\t, reads and writes whole files in it as raw bytes, and
 * deletes the tree on destruction. path_ is set only once a folder has been created, so the
 * destructor takes an empty path_ to mean that nothing is to be removed.
 */
#include "support/TempDir.h"

#include <windows.h>

namespace {

void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            // Following these entries would recurse into the same folder again or climb to its
            // parent.
            if (name == L"." || name == L"..") {
                continue;
            }
            std::wstring child = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                // DeleteFileW refuses read-only files, and one file left behind would keep the
                // folder from being removed.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Succeeds only on an empty folder, hence after the loop and after the search handle is
    // closed.
    RemoveDirectoryW(folder.c_str());
}

} // namespace

TempDir::TempDir()
{
    // Short paths under C:\, so tests that care about path lengths start from a known base.
    CreateDirectoryW(L"C:\\t", nullptr);
    // Shared by all instances: process 1234 tries 1234_1, then 1234_2, and a name left on disk
    // just moves it on to the next number.
    static unsigned counter = 0;
    for (;;) {
        wchar_t name[64];
        wsprintfW(name, L"C:\\t\\%lu_%u", GetCurrentProcessId(), ++counter);
        if (CreateDirectoryW(name, nullptr)) {
            path_ = name;
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            return;
        }
    }
}

TempDir::~TempDir()
{
    if (!path_.empty()) {
        RemoveTree(path_);
    }
}

bool TempDir::WriteFile(const std::wstring& name, const std::string& bytes) const
{
    HANDLE file = CreateFileW(File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    BOOL ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    // A short write counts as a failure too.
    return ok && written == bytes.size();
}

std::string TempDir::ReadFile(const std::wstring& name) const { return ReadWholeFile(File(name)); }

std::string ReadWholeFile(const std::wstring& path)
{
    std::string bytes;
    // Sharing write access lets a file be read while another handle still has it open for writing.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return bytes;
    }
    char chunk[4096];
    DWORD read = 0;
    while (::ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) {
        bytes.append(chunk, read);
    }
    CloseHandle(file);
    return bytes;
}
