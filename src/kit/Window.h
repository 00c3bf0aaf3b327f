// The base of every window of the kit: one window procedure that finds the C++ object behind a handle.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "kit/NativeControl.h"
#include "kit/WindowClass.h"

namespace norvane::kit {

// The object lives in a window property, so GWLP_USERDATA stays free for window markers. The object and its
// handle may end in either order: destroying the object destroys the window; a window destroyed first leaves
// an object with a null Handle().
class Window {
  public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return handle_; }
    // The density the window is laid out for.
    UINT Dpi() const { return dpi_; }

    // The object behind a window of the kit, or null for any other window.
    static Window* FromHandle(HWND window);
    // Window markers: random values that tell the application's own windows apart.
    static void SetMarker(HWND window, LONG_PTR marker);
    static LONG_PTR GetMarker(HWND window);

    // For a child window: its bounds in 96-DPI units inside the parent, re-applied when the density changes.
    void SetBounds(const RECT& units);
    const RECT& Bounds() const { return bounds_; }

    // Lays out this window's children for dpi: native controls and child windows go back to their 96-DPI bounds
    // scaled, then OnDpiChanged runs. WM_DPICHANGED calls it; tests may too.
    void ApplyDpi(UINT dpi);

    // Creates a control or child window (e.g. a Panel) owned by this window, as a child of it.
    template <typename Control, typename... Args>
    Control& Add(Args&&... args) {
        auto control = std::make_unique<Control>(handle_, std::forward<Args>(args)...);
        Control& result = *control;
        Adopt(std::move(control));
        return result;
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // A handler of one message; it returns the message's result (DefaultProc() when it wants the default too).
    using MessageHandler = std::function<LRESULT(WPARAM wParam, LPARAM lParam)>;
    // Registers the handler of message, replacing an earlier one. A registered handler takes the message before
    // HandleMessage sees it (it calls DefaultProc() or the class's HandleMessage itself when it wants that too);
    // windows register theirs when they are built instead of writing a switch.
    void On(UINT message, MessageHandler handler);

  protected:
    // Throws std::runtime_error when the system refuses.
    void Create(const WindowClass& windowClass, const WindowCreateParams& params);
    // For messages without a registered handler. The default routes WM_COMMAND and WM_NOTIFY to the control that
    // sent them, handles density changes and leaves the rest to DefWindowProc. Kit classes that implement a
    // message family for their subclasses override it; application windows register handlers with On().
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The registered handler of message, or null.
    const MessageHandler* HandlerOf(UINT message) const;
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void OnDpiChanged(UINT /*dpi*/) {}
    // After WM_NCDESTROY, when Handle() is already null.
    virtual void OnDestroyed() {}

  private:
    void Adopt(std::unique_ptr<NativeControl> control);
    void Adopt(std::unique_ptr<Window> child);
    void Detach();

    HWND handle_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    RECT bounds_{};
    bool hasBounds_ = false;
    std::vector<std::unique_ptr<NativeControl>> controls_;
    std::vector<std::unique_ptr<Window>> children_;
    std::vector<std::pair<UINT, MessageHandler>> handlers_;
};

}  // namespace norvane::kit
