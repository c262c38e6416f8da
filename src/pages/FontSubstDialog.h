#pragma once
// The font substitution dialog: the host's table of document fonts and the device font that
// stands in for each, a combo box of the device fonts to change the selected font's substitute,
// and two samples drawn in the font and in its substitute.
//
// The dialog works on its own checked copy of the host's table, kept in this object, which the
// opener passes as the dialog's parameter: two sheets of two printers each edit their own host's
// table. Every change goes to the host first; the copy follows only what the host took.
//
//   FontSubstDialog dialog(services, module);
//   DialogBoxParamW(module, MAKEINTRESOURCEW(FONTSUBST_DIALOG), page, FontSubstDialog::DialogProc,
//                   reinterpret_cast<LPARAM>(&dialog));

#include <windows.h>

#include <cstdint>

#include "base/EntryPointNames.h"

class PageServices;

class FontSubstDialog {
public:
    FontSubstDialog(PageServices* services, HMODULE module);
    ~FontSubstDialog();
    FontSubstDialog(const FontSubstDialog&) = delete;
    FontSubstDialog& operator=(const FontSubstDialog&) = delete;

    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // Reads and checks the host's table. A table the host does not give, or with a count below 0
    // or above MaxFontTableEntries, or a missing array behind a count, leaves the copy empty:
    // false. A substitute index outside the device fonts is taken as none; a name is cut to
    // HostFontNameSize - 1 characters.
    bool ReadHostTable();
    int GetFontCount() const { return fontCount_; }
    int GetDeviceFontCount() const { return deviceFontCount_; }
    const wchar_t* GetFontName(int index) const;
    const wchar_t* GetDeviceFontName(int index) const;
    // The font's substitute among the device fonts, -1 for none (and for an index past the table).
    int GetFontMapping(int index) const;

private:
    struct FontNameRow {
        wchar_t text[HostFontNameSize];
    };

    void ClearTable();
    BOOL OnInitDialog(HWND dialog);
    void OnCommand(int id, int code);
    void OnPaint();
    void FillDeviceCombo();
    void FillList(int row);
    void ShowSelectedRow();
    void OnSubstituteChosen();
    void OnResetTable();
    void End(int cancelled);
    void LoadModuleString(UINT id, wchar_t* buffer, int size, const wchar_t* fallback) const;

    PageServices* services_ = nullptr;
    HMODULE module_ = nullptr;
    HWND dialog_ = nullptr;
    FontNameRow* fonts_ = nullptr;
    int32_t* mapping_ = nullptr;
    FontNameRow* devices_ = nullptr;
    int fontCount_ = 0;
    int deviceFontCount_ = 0;
};

// Draws FontSampleText in the face of that name, 20 pixels high, clipped to the rectangle, with
// a transparent background. False, and nothing drawn, when no installed face has the name.
bool DrawFontSample(HDC dc, const RECT* rect, const wchar_t* faceName);
