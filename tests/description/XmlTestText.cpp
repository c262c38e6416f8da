/*
 * Loads ReaderSample.xml from the directory of this source file and hands it out as raw bytes or
 * as text widened through the ANSI code page. A file that cannot be opened gives an empty string,
 * so a caller sees a failed read as empty text.
 */
#include "XmlTestText.h"

#include <windows.h>

namespace {

// The sample lives in the source tree, which the Wine prefix sees under drive Z:.
std::wstring SampleXmlPath()
{
    std::string path = __FILE__;
    path = path.substr(0, path.find_last_of("/\\") + 1) + "ReaderSample.xml";
    std::wstring wide = L"Z:";
    // Going through unsigned char keeps a path byte above 0x7F from being sign-extended into a
    // wrong wide character.
    for (char c : path)
        wide += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

} // namespace

std::string ReadSampleXmlBytes()
{
    HANDLE file = CreateFileW(SampleXmlPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

std::wstring ReadSampleXml()
{
    return WidenBytes(ReadSampleXmlBytes());
}

std::wstring WidenBytes(const std::string& bytes)
{
    if (bytes.empty())
        return std::wstring();
    std::wstring wide(bytes.size(), L'\0');
    int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                                     static_cast<int>(wide.size()));
    // The buffer starts at one character per byte and is cut to the count converted; a failed call
    // returns 0 and gives an empty string.
    wide.resize(length > 0 ? length : 0);
    return wide;
}
