// Helpers of the pointer tests: mouse buttons swapped for one test, and physical button events through the input
// queue.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>

namespace norvane::kit::testing {

// A physical button event at the pointer's position: MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP and so on. The
// hardware state GetAsyncKeyState polls follows it.
inline void PhysicalButton(DWORD flag) {
    INPUT button{};
    button.type = INPUT_MOUSE;
    button.mi.dwFlags = flag;
    SendInput(1, &button, sizeof(INPUT));
}

// Swaps the mouse buttons for its lifetime, so the physical right button is the logical primary one; puts back the
// setting it found, and releases the physical right button if the test left it held.
class SwappedButtons {
  public:
    SwappedButtons() : previous_(SwapMouseButton(TRUE)) {}
    ~SwappedButtons() {
        if ((GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0) {
            PhysicalButton(MOUSEEVENTF_RIGHTUP);
        }
        SwapMouseButton(previous_);
    }
    SwappedButtons(const SwappedButtons&) = delete;
    SwappedButtons& operator=(const SwappedButtons&) = delete;

  private:
    BOOL previous_;
};

// A fixture `Base` run with the buttons swapped; the setting is put back in the teardown whatever the test did.
template <typename Base>
class WithSwappedButtons : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        swapped_.emplace();
        ASSERT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 1) << "the system did not swap the buttons";
    }
    void TearDown() override {
        swapped_.reset();
        Base::TearDown();
    }

  private:
    std::optional<SwappedButtons> swapped_;
};

}  // namespace norvane::kit::testing
