// An icon in the notification area.
#include "kit/TrayIcon.h"

namespace norvane::kit {

UINT TrayIcon::TaskbarCreatedMessage() {
    // RegisterWindowMessageW gives every process the same id for the same string, so this id
    // matches the shell's broadcast; the static registers it once, on first use.
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

TrayIcon::TrayIcon(HWND owner, UINT id, UINT callbackMessage)
    : owner_(owner), id_(id), callbackMessage_(callbackMessage) {
    // Registers the broadcast message while the icon is built, so the id already exists when the
    // owner starts comparing messages against it.
    TaskbarCreatedMessage();
}

TrayIcon::~TrayIcon() {
    Hide();
}

NOTIFYICONDATAW TrayIcon::Data() const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = owner_;
    data.uID = id_;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    data.uCallbackMessage = callbackMessage_;
    data.hIcon = icon_;
    // data is zero-filled, so copying at most the buffer size minus one keeps the tip
    // null-terminated; with the 128-character szTip a 200-character tip keeps its first 127
    // characters.
    tip_.copy(data.szTip, std::size(data.szTip) - 1);
    return data;
}

bool TrayIcon::Add() {
    NOTIFYICONDATAW data = Data();
    added_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    if (added_) {
        data.uVersion = NOTIFYICON_VERSION_4;
        Shell_NotifyIconW(NIM_SETVERSION, &data);
    }
    return added_;
}

bool TrayIcon::Show(HICON icon, const std::wstring& tip) {
    icon_ = icon;
    tip_ = tip;
    // wanted_ is set even when the add fails, so a later TaskbarCreated tries again once a taskbar
    // exists.
    wanted_ = true;
    if (added_) {
        NOTIFYICONDATAW data = Data();
        return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
    }
    return Add();
}

void TrayIcon::Hide() {
    // Cleared even when the icon was never added, so a later taskbar recreation does not bring it
    // back.
    wanted_ = false;
    if (added_) {
        NOTIFYICONDATAW data = Data();
        Shell_NotifyIconW(NIM_DELETE, &data);
        added_ = false;
    }
}

bool TrayIcon::HandleTaskbarCreated(UINT message) {
    if (message != TaskbarCreatedMessage()) {
        return false;
    }
    TaskbarCreated();
    return true;
}

void TrayIcon::TaskbarCreated() {
    // The new taskbar knows nothing of the icons the old one showed.
    added_ = false;
    if (wanted_) {
        Add();
    }
}

}  // namespace norvane::kit
