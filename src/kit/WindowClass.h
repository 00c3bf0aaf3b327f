// Registration of a window class whose windows are Window objects, and the parameters to create one.
#pragma once

#include <windows.h>

#include <string>

namespace norvane::kit {

struct WindowClassOptions {
    // The exact class name; the caller may compute it at run time.
    std::wstring Name;
    // Class styles, e.g. CS_DBLCLKS | CS_SAVEBITS.
    UINT Style = 0;
    // Null paints nothing in WM_ERASEBKGND; windows that double-buffer want that.
    HBRUSH Background = nullptr;
    HCURSOR Cursor = nullptr;  // null: the arrow
    HICON Icon = nullptr;
    HICON SmallIcon = nullptr;
};

// Registers on construction, unregisters on destruction; every window of the class must be gone by then.
class WindowClass {
  public:
    // Throws std::runtime_error when the system refuses, e.g. because the name is taken.
    explicit WindowClass(WindowClassOptions options);
    ~WindowClass();
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;

    const std::wstring& Name() const { return name_; }
    ATOM Atom() const { return atom_; }

  private:
    std::wstring name_;
    ATOM atom_ = 0;
};

// How to create a window: exactly these styles and this owner (top-level) or parent (WS_CHILD).
struct WindowCreateParams {
    std::wstring Title;
    DWORD Style = WS_OVERLAPPEDWINDOW;
    DWORD ExStyle = 0;
    HWND ParentOrOwner = nullptr;
    // Pixels; CW_USEDEFAULT is allowed for top-level windows.
    int X = CW_USEDEFAULT;
    int Y = CW_USEDEFAULT;
    int Width = CW_USEDEFAULT;
    int Height = CW_USEDEFAULT;
    // The child id for WS_CHILD windows.
    UINT_PTR Id = 0;
};

}  // namespace norvane::kit
