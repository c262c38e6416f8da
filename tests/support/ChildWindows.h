#pragma once
// Finding and pressing the controls of a page, a panel or a dialog from outside it, as a user's
// click reaches them.

#include <windows.h>

#include <functional>

// The first window below the parent, at any depth (controls of panels and section bodies
// included), whose control id is the one given; none for a null parent or when there is none.
HWND FindDescendant(HWND parent, int controlId);
// The first window below the parent, at any depth, that the test accepts.
HWND FindDescendantWhere(HWND parent, const std::function<bool(HWND)>& accepts);
// The first window below the parent, at any depth, whose text is the one given.
HWND FindDescendantWithText(HWND parent, const wchar_t* text);

// Tells the control's parent of a click, the way the parent hears of one; owner-drawn and
// hidden-label buttons answer it alike.
void ClickControl(HWND control);
