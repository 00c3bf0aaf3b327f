// The base of the standard controls the kit creates in code: placement in 96-DPI units, text, enabling, focus.
#pragma once

#include <windows.h>

#include <string>

namespace norvane::kit {

// The control's bounds are kept in 96-DPI units inside the parent and scaled by the parent's density whenever it
// changes. Notifications reach the control through its parent Window, which looks it up from the sender handle.
class NativeControl {
  public:
    virtual ~NativeControl();
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    HWND Handle() const { return handle_; }
    UINT Id() const { return id_; }
    std::wstring Text() const;
    void SetText(const std::wstring& text);
    void Enable(bool enabled);
    bool IsEnabled() const;
    void Focus();
    void SetVisible(bool visible);

    void SetBounds(const RECT& units);
    const RECT& Bounds() const { return bounds_; }
    virtual void ApplyDpi(UINT dpi);

    static NativeControl* FromHandle(HWND window);

    // WM_COMMAND and WM_NOTIFY from this control, forwarded by the parent.
    virtual void OnCommand(WORD /*code*/) {}
    virtual LRESULT OnNotify(const NMHDR& /*header*/) { return 0; }

  protected:
    NativeControl(HWND parent, const RECT& units);
    // Throws std::runtime_error when the system refuses.
    void CreateHandle(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle);
    void DestroyHandle();
    HWND Parent() const { return parent_; }
    UINT Dpi() const { return dpi_; }

  private:
    HWND parent_;
    HWND handle_ = nullptr;
    RECT bounds_;
    UINT dpi_;
    UINT id_;
};

}  // namespace norvane::kit
