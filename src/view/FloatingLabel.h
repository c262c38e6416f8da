#pragma once
// A small text window that its owner moves next to the mouse pointer to name what lies under
// it. It sizes itself to its text, and hands mouse clicks on to a click target so that it
// never swallows a click meant for the window below.

#include <windows.h>
#include "base/ObjectBase.h"

class FloatingLabel : public ObjectBase {
public:
    // font: the owner's font for the label; none draws with the stock default GUI font.
    // clickTarget and cursor may be none.
    FloatingLabel(HWND parent, HWND clickTarget, HFONT font, COLORREF textColour,
                  COLORREF backgroundColour, bool framed, HCURSOR cursor);
    ~FloatingLabel() override;

    int SetFloatingLabelText(const wchar_t* text);
    int GetFloatingLabelText(wchar_t* buffer, int size) const;
    bool GetFloatingLabelRect(RECT* rect) const;
    void ShowFloatingLabel(int showCommand);
    void MoveFloatingLabel(int x, int y, HWND insertAfter);
    bool IsFloatingLabelVisible() const;
    HWND GetFloatingLabelParent() const { return parent_; }
    HWND GetFloatingLabelWindow() const { return labelWindow_; }

private:
    static constexpr int PaddingWidth = 10;  // pixels added to the text's width
    static constexpr int PaddingHeight = 8;  // pixels added to the text's height
    static constexpr int InitialWidth = 150;
    static constexpr int InitialHeight = 20;
    static constexpr int ClassExtraBytes = 8;
    static constexpr int WindowExtraBytes = 8;

    bool RegisterLabelClass();
    void FitLabelToText();
    void PaintLabel();
    LRESULT ForwardClick(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK LabelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    COLORREF textColour_;
    COLORREF backgroundColour_;
    DWORD framed_;
    HWND clickTarget_;
    HCURSOR cursor_;
    HFONT font_;
    HINSTANCE module_ = nullptr;
    HWND parent_;
    HWND labelWindow_ = nullptr;
    DWORD classRegistered_ = 0;
};
