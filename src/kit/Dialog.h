// A modal dialog built in code: caption, dialog frame, controls added by the subclass, its own modal loop.
#pragma once

#include <string>

#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/ModalResult.h"
#include "kit/Window.h"

namespace norvane::kit {

// The opener owns the object; the window lives as long as the object, so results can be read after ShowModal.
// Modal as the system's own dialogs are, for a program whose main window and menus have no owner: while it shows,
// every other top-level window of the thread is disabled, whoever owns it, and the dialog stays above them. Enter
// clicks the default button, Esc and the close box cancel, Tab moves between controls; activated again, the dialog
// gives the focus to the control that had it; when it ends, the focus goes back to where it was before.
class Dialog : public Window {
  public:
    // clientUnits: the client area in 96-DPI units. owner may be null or a child; the dialog is owned by its root.
    Dialog(HWND owner, std::wstring caption, SIZE clientUnits);

    // Creates the hidden window, sizes and centres it for its density and runs Build. ShowModal calls it when
    // needed; call it earlier to add controls from outside.
    void EnsureCreated();
    // Shows the dialog with the thread's other top-level windows disabled and out of the topmost band until it ends
    // (see ModalScope); on every way out they are enabled again, the owner gets its place in the z-order back and
    // the focus returns. A dialog shown from a dialog or a message box from a dialog nests.
    ModalResult ShowModal();
    void EndModal(ModalResult result);
    bool IsShowingModal() const { return showing_; }
    void SetDefaultButton(Button* button);
    HWND Owner() const { return owner_; }

  protected:
    // Creates the controls; runs once, with Handle() valid and Dpi() known.
    virtual void Build() {}
    // Refuses to end with result (e.g. invalid input) by returning false; the close box and Esc ask too.
    virtual bool CanClose(ModalResult /*result*/) { return true; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDpiChanged(UINT dpi) override;
    // Centres the dialog on its monitor rather than over its owner, now and after density changes.
    void SetCentredOnScreen();
    // A label in the dialog at units: a label is windowless, so it lives on a panel of the dialog's colour that
    // covers exactly the label.
    Label& AddLabel(const RECT& units);

  private:
    void RequestEnd(ModalResult result);
    LRESULT Activate(WPARAM wParam, LPARAM lParam);
    void PlaceCentred();
    void RunLoop();

    HWND owner_;
    std::wstring caption_;
    SIZE clientUnits_;
    Button* defaultButton_ = nullptr;
    HWND lastFocus_ = nullptr;
    ModalResult result_ = ModalResult::None;
    bool showing_ = false;
    bool centredOnScreen_ = false;
};

}  // namespace norvane::kit
