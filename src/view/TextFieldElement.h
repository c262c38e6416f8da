#pragma once
// A text feature shown as a bold label above an edit control. The node's tags choose the
// edit's style (digits only, masked, multi-line when the text is long) and an input filter;
// every edit notification stores the filtered text in the feature.

#include <windows.h>

#include <cstddef>

#include "base/ResultCodes.h"
#include "view/ControlElement.h"

class SettingNode;
class TextFeature;

class TextFieldElement : public ControlElement {
public:
    TextFieldElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent);

    Result CreateControl(const RECT* area) override;
    Result UpdateElement(BoundElement* cause) override;
    Result OnControlCommand(HWND parent, HWND control, int id) override;
    Result ResetElement(int flag) override;
    Result FocusNode(SettingNode* node) override;
    UiElement* FindElementByWindow(HWND window) override;
    Result MoveElementTo(int x, int y) override;

    // Adds the style bits the node's tags and text length ask for to style, and sets the
    // edit's height (and the element's) for a multi-line edit.
    Result ComputeEditStyle(DWORD* style, int* editHeight);
    // Filters the text in place; when it removed anything the user hears a beep and the edit
    // shows the filtered text with the caret at its end.
    void FilterFieldInput(HWND edit, wchar_t* text);

    HWND GetLabelWindow() const { return label_; }
    HWND GetEditWindow() const { return edit_; }

private:
    TextFeature* GetTextFeature() const;
    // Places the label and the edit for an element whose origin is (x, y).
    void PlaceControls(int x, int y);

    HWND label_ = nullptr;
    HWND edit_ = nullptr;
};

// What the tags of a text feature keep of the typed text.
enum class FieldInputFilter {
    KeepAll,
    AsciiWithoutPunctuation, // letters and digits tags together
    LettersOnly,             // letters tag alone
    NoCommas,                // no filter tag, and the feature that takes no commas
};

FieldInputFilter ChooseFieldInputFilter(const SettingNode* node);

// Removes in place every character the filter does not keep; answers how many it removed.
size_t ApplyFieldInputFilter(wchar_t* text, FieldInputFilter filter);

// The edit's style, its height and the element's height for a feature of textLength characters
// in a font fontHeight pixels high. A text that does not fit on a line of 500 pixels gets a
// multi-line edit with a scroll bar, one line per 500 pixels; elementHeight changes only then.
struct EditLayout {
    DWORD style;
    int editHeight;
    int elementHeight;
};
Result ComputeEditLayout(const SettingNode* node, int textLength, int fontHeight, EditLayout* layout);

// The edit's character limit: the feature's text length, and never more than the feature keeps
// (also when the length is 0, which would mean no limit at all).
int TextFieldTextLimit(int textLength);
