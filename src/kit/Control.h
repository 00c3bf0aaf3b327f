// The base of the windowless controls a Panel paints and hit-tests itself.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

namespace norvane::kit {

class Panel;

// Bounds are 96-DPI units inside the panel's client area; the panel scales them for painting and hit testing.
class Control {
  public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const RECT& Bounds() const { return bounds_; }
    void SetBounds(const RECT& units);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Hot() const { return hot_; }
    bool Pressed() const { return pressed_; }
    const std::wstring& Hint() const { return hint_; }
    void SetHint(std::wstring hint) { hint_ = std::move(hint); }

    // pixels: the bounds scaled to the panel's density.
    virtual void Paint(HDC dc, const RECT& pixels, UINT dpi) = 0;
    virtual HCURSOR Cursor() const { return LoadCursorW(nullptr, IDC_ARROW); }
    // Whether the control takes part in hit testing; a plain label does not.
    virtual bool Interactive() const { return false; }

    // Called by the panel.
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseDown(POINT pixels);
    virtual void MouseUp(POINT pixels, bool inside);
    virtual void Click() {}

  protected:
    Control() = default;
    void Invalidate() const;

  private:
    friend class Panel;

    Panel* panel_ = nullptr;
    RECT bounds_{};
    bool visible_ = true;
    bool hot_ = false;
    bool pressed_ = false;
    std::wstring hint_;
};

}  // namespace norvane::kit
