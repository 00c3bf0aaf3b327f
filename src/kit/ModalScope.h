// What a modal window does to the rest of the program: the thread's other top-level windows disabled and out of the
// topmost band while it shows, the keyboard focus back where it was afterwards.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "kit/StayOnTopBracket.h"

namespace norvane::kit {

// The program's main window and its menus are top-level windows without an owner, so disabling the owner alone
// (what the system does for its own dialogs) would leave them clickable behind the modal window. The scope disables
// every enabled top-level window of the calling thread, whoever owns it, and takes the topmost ones out of the
// topmost band so that the modal window shows above them. Everything is undone on every way out; a nested scope
// leaves alone what an outer one already disabled, so each restores exactly its own.
class ModalScope {
  public:
    // modal: the window that stays enabled, with the windows it owns (null for a window the system creates later,
    // such as a message box). leftToSystem: a window the system itself disables and enables for its modal loop
    // (a message box's owner); the scope only takes it out of the topmost band. cancel: ends the modal window as
    // Cancel; without it the system's window is ended as a dialog with IDCANCEL.
    explicit ModalScope(HWND modal, HWND leftToSystem = nullptr, std::function<void()> cancel = {});
    // Ends the scope if End has not, then puts the topmost windows back.
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // Enables the disabled windows again and gives the focus back to the window that had it, or the foreground to
    // the program that had it, as long as this program still holds the foreground. A modal window calls it while it
    // still shows: hiding the active window would make the system pick a window to activate, maybe another
    // program's, and only the foreground program may hand the foreground on.
    void End();

    // Whether a modal window shows: a scope has begun and not yet ended.
    static bool AnyActive();
    // The window the innermost scope keeps usable, the one to bring forward when the program is asked to show
    // itself; null when none shows.
    static HWND ModalWindow();
    // Ends every modal window as Cancel, the innermost first; their loops return once the current message is
    // handled. Returns how many were asked to end.
    static std::size_t CancelAll();

  private:
    void ReturnFocus() const;
    HWND Window() const;
    void Cancel() const;

    HWND modal_;
    HWND systemsOwn_;
    std::function<void()> cancel_;
    HWND focus_;
    HWND foreground_;
    std::vector<HWND> disabled_;
    std::vector<std::unique_ptr<StayOnTopBracket>> brackets_;
    bool ended_ = false;
};

}  // namespace norvane::kit
