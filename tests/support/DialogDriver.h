#pragma once
// Answers message boxes and drives modal dialogs on the test thread, so nothing a test does can
// block: a WH_CBT hook sees every dialog window as it is made and as it is activated. A dialog
// that is never activated (another program on the display holds the focus) is still answered,
// from a timer that looks for the dialogs this thread made.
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

    // Runs the action on the next dialog that is not a message box and is made after this call,
    // from a timer inside the dialog's own message loop. Actions run in the order they were given.
    void ScriptNextDialog(std::function<void(HWND)> action);

    const std::vector<RecordedBox>& Boxes() const { return boxes_; }
    // The texts of those boxes, in order.
    std::vector<std::wstring> BoxTexts() const;
    // Captions of the dialogs (not message boxes) seen so far.
    const std::vector<std::wstring>& DialogCaptions() const { return dialogCaptions_; }
    void Clear();

    // Helpers for scripts.
    static void Press(HWND dialog, int buttonId);
    static void SetText(HWND dialog, int controlId, const wchar_t* text);
    static void SetCheck(HWND dialog, int controlId, bool checked);
    static std::wstring GetText(HWND dialog, int controlId);

private:
    struct Script {
        std::function<void(HWND)> action;
        unsigned madeBefore; // dialogs made before the script was given are not its dialog
    };
    struct MadeDialog {
        HWND window;
        unsigned number;
        DWORD madeAt;
    };

    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK RunScript(HWND window, UINT message, UINT_PTR timerId, DWORD time);
    static void CALLBACK Watch(HWND window, UINT message, UINT_PTR timerId, DWORD time);
    void OnCreate(HWND window, const CREATESTRUCTW* create);
    void OnActivate(HWND window);
    void OnWatch();
    unsigned NumberOf(HWND window) const;

    HHOOK hook_ = nullptr;
    UINT_PTR watchTimer_ = 0;
    int boxAnswer_ = IDOK;
    std::vector<RecordedBox> boxes_;
    std::vector<std::wstring> dialogCaptions_;
    std::vector<Script> scripts_;
    std::vector<HWND> seen_;
    std::vector<MadeDialog> made_;
    unsigned madeCount_ = 0;
};
