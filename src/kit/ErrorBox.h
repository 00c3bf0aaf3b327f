// The application's error box: where the window procedure boundary and the message loop report exceptions.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace norvane::kit {

// Receives the owner window and the exception's message, still in UTF-8.
using ErrorBoxHandler = std::function<void(HWND owner, const std::string& utf8Message)>;

// Shows the message; by default a message box with MB_ICONERROR through MessageBoxes::Error.
void ShowErrorBox(HWND owner, const std::string& utf8Message);
// Tests install a handler that records instead of blocking on a message box. An empty handler restores the
// default. Returns the previous handler.
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);
// The caption of the default error box.
void SetErrorBoxCaption(std::wstring caption);
// UTF-8 to UTF-16 at the Win32 boundary; malformed input becomes U+FFFD.
std::wstring WideFromUtf8(const std::string& utf8);

// Runs body and shows any exception it throws in the error box: the one catch at each boundary between our code
// and the system (window procedures, the message loop). Returns false when body threw.
bool RunGuarded(HWND owner, const std::function<void()>& body);

}  // namespace norvane::kit
