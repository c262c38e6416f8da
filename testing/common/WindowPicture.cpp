/*
 * Copies the window's rectangle from the screen into a 24-bit bitmap and writes headers and pixels
 * to a file. As the source is the screen, anything covering the window appears in the picture.
 */
#include "WindowPicture.h"

bool WriteWindowPicture(HWND window, const wchar_t* path)
{
    RECT rect = {};
    if (window == nullptr || path == nullptr || !GetWindowRect(window, &rect)) {
        return false;
    }
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return false;
    }
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height means rows run from the bottom up, the usual order in a BMP file.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool written = false;
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        // GDI may batch the copy; it must be finished before bits is read directly.
        GdiFlush();
        // A bitmap still selected into a context cannot be deleted.
        SelectObject(memory, old);

        // Rows of a 24-bit bitmap are padded to four bytes.
        DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
        // A width of 5 needs 15 bytes, padded to 16; two such rows take 32.
        DWORD imageSize = stride * static_cast<DWORD>(height);
        BITMAPFILEHEADER file = {};
        file.bfType = 0x4D42; // "BM"
        file.bfOffBits = sizeof file + sizeof info.bmiHeader;
        file.bfSize = file.bfOffBits + imageSize;
        HANDLE out = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (out != INVALID_HANDLE_VALUE) {
            DWORD count = 0;
            // The first failed write stops the rest and leaves a partial file behind.
            written = WriteFile(out, &file, sizeof file, &count, nullptr) &&
                      WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &count, nullptr) &&
                      WriteFile(out, bits, imageSize, &count, nullptr);
            CloseHandle(out);
        }
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}
