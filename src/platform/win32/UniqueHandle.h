// Owning wrappers for Win32 handles: each releases its handle with the matching call when it goes out of scope.
#pragma once

#include <windows.h>

#include <utility>

namespace norvane {

// Deleter is a compile-time callable taking the handle. Invalid defaults to a value-initialised
// Handle, which is null for Win32 pointer handles. Handles whose failure value is something else
// must be converted before adoption, as AdoptFile does.
template <typename Handle, auto Deleter, Handle Invalid = Handle{}>
class UniqueHandle {
  public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    // The move target releases its current handle through Reset and takes over the other's. The
    // source is left Invalid, so only one object ever releases a handle.
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Invalid; }
    // Gives up ownership without releasing.
    Handle Release() { return std::exchange(handle_, Invalid); }
    // The new value is stored before the old one is released. The wrapper therefore never holds a
    // handle that has already been freed, and releasing Invalid is skipped.
    void Reset(Handle handle = Invalid) {
        const Handle old = std::exchange(handle_, handle);
        if (old != Invalid) {
            Deleter(old);
        }
    }

  private:
    Handle handle_ = Invalid;
};

namespace detail {
// These adapt the Win32 release calls to a void deleter; their results are ignored.
inline void DeleteGdiObject(HGDIOBJ object) {
    DeleteObject(object);
}
inline void DeleteMemoryDc(HDC dc) {
    DeleteDC(dc);
}
inline void CloseKernelHandle(HANDLE handle) {
    CloseHandle(handle);
}
inline void FreeGlobal(HGLOBAL block) {
    GlobalFree(block);
}
inline void DestroyIconHandle(HICON icon) {
    DestroyIcon(icon);
}
inline void UnhookHook(HHOOK hook) {
    UnhookWindowsHookEx(hook);
}
}  // namespace detail

using UniqueFont = UniqueHandle<HFONT, detail::DeleteGdiObject>;
using UniqueBitmap = UniqueHandle<HBITMAP, detail::DeleteGdiObject>;
using UniquePen = UniqueHandle<HPEN, detail::DeleteGdiObject>;
using UniqueBrush = UniqueHandle<HBRUSH, detail::DeleteGdiObject>;
using UniqueRegion = UniqueHandle<HRGN, detail::DeleteGdiObject>;
using UniqueIcon = UniqueHandle<HICON, detail::DestroyIconHandle>;
using UniqueMemoryDc = UniqueHandle<HDC, detail::DeleteMemoryDc>;
using UniqueKernelHandle = UniqueHandle<HANDLE, detail::CloseKernelHandle>;
using UniqueGlobal = UniqueHandle<HGLOBAL, detail::FreeGlobal>;
using UniqueHook = UniqueHandle<HHOOK, detail::UnhookHook>;

// Selects an object into a device context for the lifetime of the guard.
class SelectGuard {
  public:
    // Remembers the object previously selected into the DC and puts it back on destruction. The
    // guard must be destroyed before the selected object is deleted, so declare the object before
    // the guard.
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~SelectGuard() { SelectObject(dc_, old_); }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace norvane
