#pragma once
// A fresh folder with a short path for one test, removed with everything in it afterwards.

#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::wstring& Path() const { return path_; }
    // Full path of a file in the folder.
    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }
    // Writes bytes as they stand (narrow text is written without conversion).
    bool WriteFile(const std::wstring& name, const std::string& bytes) const;
    std::string ReadFile(const std::wstring& name) const;

private:
    std::wstring path_;
};

// The bytes of any file as they stand; empty when it cannot be read.
std::string ReadWholeFile(const std::wstring& path);
