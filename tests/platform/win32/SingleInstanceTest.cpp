// The single-instance claim: the first claim wins, a second one hands over to the running main window.
#include "platform/win32/SingleInstance.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace norvane {
namespace {

// A top-level window registered under the instance name, standing in for the running main window.
class FakeMainWindow {
  public:
    explicit FakeMainWindow(const std::wstring& className) : className_(className) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className_.c_str();
        RegisterClassExW(&windowClass);
        window_ = CreateWindowExW(0, className_.c_str(), L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    }
    ~FakeMainWindow() {
        DestroyWindow(window_);
        UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
    }
    HWND Get() const { return window_; }

  private:
    std::wstring className_;
    HWND window_ = nullptr;
};

std::wstring UniqueInstanceName(const wchar_t* tag) {
    return std::wstring(L"NorvaneTest") + tag + std::to_wstring(GetCurrentProcessId()) + L"Norvane";
}

TEST(SingleInstanceTest, SecondClaimPostsTheRunMessageToTheRunningWindow) {
    const std::wstring name = UniqueInstanceName(L"A");
    auto first = SingleInstance::Claim(name);
    ASSERT_TRUE(first.has_value());
    FakeMainWindow running(name);
    ASSERT_NE(running.Get(), nullptr);

    EXPECT_FALSE(SingleInstance::Claim(name).has_value());
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, running.Get(), kRunMessage, kRunMessage, PM_REMOVE));
    EXPECT_EQ(message.message, 1034u);
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_EQ(message.lParam, 0);
}

TEST(SingleInstanceTest, AnotherPathIsAnotherInstanceAndAReleasedClaimCanBeTakenAgain) {
    const std::wstring name = UniqueInstanceName(L"B");
    {
        auto first = SingleInstance::Claim(name);
        ASSERT_TRUE(first.has_value());
        EXPECT_TRUE(SingleInstance::Claim(UniqueInstanceName(L"C")).has_value());
        // Still starting: no window yet, so nothing to hand over to, and no second instance either.
        EXPECT_FALSE(SingleInstance::Claim(name).has_value());
    }
    EXPECT_TRUE(SingleInstance::Claim(name).has_value());
}

}  // namespace
}  // namespace norvane
