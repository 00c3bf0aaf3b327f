// An icon in the notification area that reports mouse actions to a window and survives an Explorer restart.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace norvane::kit {

// The owner window receives callbackMessage with the mouse message in LOWORD(lParam) (NOTIFYICON_VERSION_4)
// and must call HandleTaskbarCreated for every message, or TaskbarCreated on TaskbarCreatedMessage(), so the icon
// comes back when the taskbar is recreated.
class TrayIcon {
  public:
    TrayIcon(HWND owner, UINT id, UINT callbackMessage);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Adds the icon, or modifies it when already shown. The icon handle is not owned. Returns false when the
    // shell refused, e.g. because no taskbar runs yet.
    bool Show(HICON icon, const std::wstring& tip);
    void Hide();
    bool Visible() const { return added_; }
    // Returns true when message was the shell's "TaskbarCreated" broadcast; the icon is added again then.
    bool HandleTaskbarCreated(UINT message);
    // The shell's "TaskbarCreated" broadcast, and what the icon does on it: it is added again when shown.
    static UINT TaskbarCreatedMessage();
    void TaskbarCreated();

  private:
    NOTIFYICONDATAW Data() const;
    bool Add();

    HWND owner_;
    UINT id_;
    UINT callbackMessage_;
    HICON icon_ = nullptr;
    std::wstring tip_;
    bool added_ = false;
    bool wanted_ = false;
};

}  // namespace norvane::kit
