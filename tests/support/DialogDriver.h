#pragma once
// Answers message boxes and drives modal dialogs on the test thread, so nothing a test does can
// block: a WH_CBT hook sees every dialog window as it is activated.
//
//   DialogDriver driver;                       // hook installed on this thread
//   driver.AnswerBoxesWith(IDNO);
//   driver.ScriptNextDialog([](HWND dialog) {  // runs inside the dialog's own message loop
//       SetDlgItemTextW(dialog, 1001, L"Draft");
//       DialogDriver::Press(dialog, IDOK);
//   });
//   ... code that shows boxes and dialogs ...
//   EXPECT_EQ(driver.Boxes().size(), 1u);

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct RecordedBox {
    std::wstring caption;
    std::wstring text;
    std::vector<int> buttons; // ids of the push buttons the box offers (IDOK, IDYES, ...)
};

class DialogDriver {
public:
    DialogDriver();
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // The button pressed in every message box from now on (IDOK at first; a box without that
    // button gets its first button instead).
    void AnswerBoxesWith(int buttonId) { boxAnswer_ = buttonId; }

    // Runs the action on the next dialog that is not a message box, from a timer inside the
    // dialog's own message loop. Actions run in the order they were given.
    void ScriptNextDialog(std::function<void(HWND)> action);

    const std::vector<RecordedBox>& Boxes() const { return boxes_; }
    // Captions of the dialogs (not message boxes) seen so far.
    const std::vector<std::wstring>& DialogCaptions() const { return dialogCaptions_; }
    void Clear();

    // Helpers for scripts.
    static void Press(HWND dialog, int buttonId);
    static void SetText(HWND dialog, int controlId, const wchar_t* text);
    static void SetCheck(HWND dialog, int controlId, bool checked);
    static std::wstring GetText(HWND dialog, int controlId);

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK RunScript(HWND window, UINT message, UINT_PTR timerId, DWORD time);
    void OnActivate(HWND window);

    HHOOK hook_ = nullptr;
    int boxAnswer_ = IDOK;
    std::vector<RecordedBox> boxes_;
    std::vector<std::wstring> dialogCaptions_;
    std::vector<std::function<void(HWND)>> scripts_;
    std::vector<HWND> seen_;
};
