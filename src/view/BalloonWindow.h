#pragma once
// The fixed-style sibling of the floating label: black text on light yellow in a black frame.
// It sizes itself to its text and leaves the cursor and left clicks to its parent.

#include <windows.h>
#include "base/ObjectBase.h"

class BalloonWindow : public ObjectBase {
public:
    explicit BalloonWindow(HWND parent);
    ~BalloonWindow() override;

    void SetBalloonText(const wchar_t* text);
    HWND GetBalloonWindow() const { return balloonWindow_; }

    static constexpr COLORREF BalloonBackground = 0x80FFFF; // light yellow

private:
    static constexpr int PaddingWidth = 10; // pixels added to the text's width
    static constexpr int PaddingHeight = 4; // pixels added to the text's height
    static constexpr int InitialWidth = 150;
    static constexpr int InitialHeight = 20;

    bool RegisterBalloonClass();
    void FitBalloonToText();
    void PaintBalloon();
    LRESULT ForwardToParent(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK BalloonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND parent_;
    HINSTANCE module_ = nullptr;
    HFONT font_ = nullptr; // owned
    HWND balloonWindow_ = nullptr;
    DWORD classRegistered_ = 0;
};
