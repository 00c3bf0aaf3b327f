// A small always-on-top window that never takes the focus and plays the text of the row clicked into whichever
// window has the keyboard focus.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/InputSimulator.h"
#include "core/PlaybackEngine.h"
#include "kit/Timer.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32InputDevice.h"

namespace norvane {

struct PlayPanelText {
    std::wstring Caption;
    std::u16string TextInfo;
};

class PlayPanel {
  public:
    static constexpr const wchar_t* kClassName = L"NorvanePlayPanel";

    explicit PlayPanel(std::vector<PlayPanelText> texts);
    ~PlayPanel();
    PlayPanel(const PlayPanel&) = delete;
    PlayPanel& operator=(const PlayPanel&) = delete;

    // Creates the window at the given screen position and shows it without activating it.
    bool Create(HINSTANCE instance, int left, int top);
    HWND Handle() const { return window_; }
    // How often the window became the active window; it never should.
    int ActivationCount() const { return activations_; }

    // Geometry in client coordinates at the given pixel density; the end-to-end tests click rows through it.
    static RECT RowRect(UINT dpi, int index);
    static SIZE ClientSize(UINT dpi, int rowCount);

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void PaintContent(HDC dc, const RECT& client);
    void RecreateFonts();
    int RowAt(POINT clientPoint) const;
    RECT CloseBoxRect() const;
    void SetHotRow(int row);

    std::vector<PlayPanelText> texts_;
    std::vector<std::wstring> previews_;
    HWND window_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    UniqueFont font_;
    UniqueFont boldFont_;
    int hotRow_ = -1;
    int pressedRow_ = -1;
    bool trackingLeave_ = false;
    int activations_ = 0;

    Win32InputDevice device_;
    InputSimulator input_{device_};
    // Declared before the engine, which holds it, so that it outlives the engine.
    kit::Timer timerGen_{[this] { engine_->TimerGenTimer(); }};
    std::unique_ptr<PlaybackEngine> engine_;
};

}  // namespace norvane
