#pragma once
// A plain top-level window that records the button and cursor messages it receives, for the
// view tests to put their windows in and to be the target of forwarded clicks.

#include <windows.h>
#include <vector>

struct RecordedMessage {
    UINT message;
    WPARAM wParam;
    int x;
    int y;
};

class TestWindow {
public:
    static constexpr LRESULT ClickAnswer = 77; // what a recorded click answers

    TestWindow(int x, int y, int width, int height);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return window_; }
    // A child window of any class, at client coordinates.
    HWND AddChild(const wchar_t* className, DWORD style, int id, int x, int y, int width, int height);
    const std::vector<RecordedMessage>& Messages() const { return messages_; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::vector<RecordedMessage> messages_;
};

// Where a window's rectangle lies in another window's client coordinates.
RECT RectIn(HWND window, HWND reference);
