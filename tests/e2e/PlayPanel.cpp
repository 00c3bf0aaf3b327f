// A small always-on-top window that never takes the focus and plays the text of the row clicked into whichever
// window has the keyboard focus.
#include "PlayPanel.h"

#include <windowsx.h>

#include <algorithm>
#include <exception>

#include "core/Dpi.h"
#include "core/StepContent.h"
#include "core/TextInfo.h"
#include "kit/PaintScope.h"

namespace norvane {
namespace {

// Layout sizes are in units that Scale turns into pixels for the window's current density. Rows
// sit directly under the header, and the padding is added once below the last row.
constexpr int kWidth = 320;
constexpr int kHeaderHeight = 30;
constexpr int kRowHeight = 40;
constexpr int kPadding = 6;
constexpr int kCloseBox = 22;

constexpr COLORREF kHeaderColor = RGB(0x2B, 0x3A, 0x55);
constexpr COLORREF kHeaderTextColor = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBackColor = RGB(0xF7, 0xF8, 0xFA);
constexpr COLORREF kHotColor = RGB(0xDC, 0xE8, 0xFA);
constexpr COLORREF kPressedColor = RGB(0xC2, 0xD6, 0xF5);
constexpr COLORREF kEdgeColor = RGB(0x8A, 0x96, 0xAA);
constexpr COLORREF kTextColor = RGB(0x1E, 0x1E, 0x1E);
constexpr COLORREF kPreviewColor = RGB(0x70, 0x76, 0x80);
constexpr COLORREF kRuleColor = RGB(0xE3, 0xE6, 0xEB);

// Every size on the panel goes through this helper, with the window's current density, so header,
// rows, close box, fonts and pen all grow together when the density changes.
int Scale(int units, UINT dpi) {
    return PixelsFromUnits(units, static_cast<int>(dpi));
}

// Turns an exception's UTF-8 message into a wide string for the message box. Passing -1 makes the
// returned length count the terminator, so a result of 1 or less means an empty message or a
// failed conversion, and both show the fixed text instead.
std::wstring Widen(const char* utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (length <= 1) {
        return L"Unexpected error.";
    }
    std::wstring out(static_cast<std::size_t>(length - 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), length);
    return out;
}

// Builds the grey second line of a row once, from the decoded steps: each step's content is
// appended in order, and carriage returns, line feeds and tabs become spaces so the preview fits
// one line and DrawTextW can end it with an ellipsis.
std::wstring PreviewOf(const std::u16string& textInfo) {
    static const MouseKindNames kMouseNames = {u"Left Click", u"Left Double Click", u"Right Click",
                                               u"Right Double Click", u"Mouse Move"};
    std::wstring preview;
    for (const TKeyInfo& step : DecodeTextInfo(textInfo).Steps) {
        for (const char16_t unit : StepContentText(step, kMouseNames)) {
            preview.push_back(unit == u'\r' || unit == u'\n' || unit == u'\t' ? L' ' : static_cast<wchar_t>(unit));
        }
    }
    return preview;
}

// Fills with the stock DC brush after setting its colour, so no brush object is created or freed
// per fill. This helper hides the system FillRect inside the namespace, hence the qualified call.
void FillRect(HDC dc, const RECT& rect, COLORREF color) {
    SetDCBrushColor(dc, color);
    ::FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

// Previews are built here, once, in the same order as texts_, because PaintContent indexes both
// vectors with the same row number.
PlayPanel::PlayPanel(std::vector<PlayPanelText> texts) : texts_(std::move(texts)) {
    previews_.reserve(texts_.size());
    for (const PlayPanelText& text : texts_) {
        previews_.push_back(PreviewOf(text.TextInfo));
    }
}

// WM_DESTROY clears window_, so the window is destroyed here only when it is still alive and never
// twice.
PlayPanel::~PlayPanel() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

// Row `index` starts below the header at index row heights. If Scale left units unchanged, row 1
// would span 70 to 110 and row 2 110 to 150.
RECT PlayPanel::RowRect(UINT dpi, int index) {
    const int top = Scale(kHeaderHeight, dpi) + index * Scale(kRowHeight, dpi);
    return RECT{0, top, Scale(kWidth, dpi), top + Scale(kRowHeight, dpi)};
}

// The height is the top of the row past the last one plus the padding, so zero rows gives a panel
// of just the header and the padding.
SIZE PlayPanel::ClientSize(UINT dpi, int rowCount) {
    return SIZE{Scale(kWidth, dpi), RowRect(dpi, rowCount).top + Scale(kPadding, dpi)};
}

// Registering the class a second time in the process fails with ERROR_CLASS_ALREADY_EXISTS, which
// is accepted, so a panel can be created more than once. The extra window bytes hold the PlayPanel
// pointer that WindowProc reads back.
bool PlayPanel::Create(HINSTANCE instance, int left, int top) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &PlayPanel::WindowProc;
    windowClass.cbWndExtra = sizeof(PlayPanel*);
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return false;
    }
    // No owner, never activated, above ordinary windows: the user's window keeps the keyboard focus.
    const HWND window = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, L"Norvane",
                                        WS_POPUP, left, top, 0, 0, nullptr, nullptr, instance, this);
    // The window starts at size 0 because its density is only known once it exists; fonts and the
    // frame size are derived from that density and then applied in one SetWindowPos that also
    // shows it.
    if (window == nullptr) {
        return false;
    }
    dpi_ = GetDpiForWindow(window);
    RecreateFonts();
    const SIZE client = ClientSize(dpi_, static_cast<int>(texts_.size()));
    RECT frame{0, 0, client.cx, client.cy};
    // The client size is widened into a frame size with the same styles and density the window was
    // created with, so the client area ends up exactly ClientSize.
    AdjustWindowRectExForDpi(&frame, WS_POPUP, FALSE, WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, dpi_);
    SetWindowPos(window, HWND_TOPMOST, left, top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

// `this` arrives through lpCreateParams at WM_NCCREATE and is stored in window slot 0; the
// playback engine is made there too, because it needs the window handle. Messages that come before
// it find no pointer and go straight to DefWindowProcW.
LRESULT CALLBACK PlayPanel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<PlayPanel*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
        self->engine_ =
            std::make_unique<PlaybackEngine>(self->input_, self->timerGen_, reinterpret_cast<WindowRef>(window));
    }
    auto* self = reinterpret_cast<PlayPanel*>(GetWindowLongPtrW(window, 0));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // No exception may cross into the system: show it and carry on.
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (const std::exception& error) {
        MessageBoxW(nullptr, Widen(error.what()).c_str(), L"Norvane", MB_OK | MB_ICONERROR | MB_TOPMOST);
    }
    // After an exception the message counts as handled and 0 is returned.
    return 0;
}

LRESULT PlayPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEACTIVATE:
            // Come back on top of the other topmost windows, but never take the activation.
            SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return MA_NOACTIVATE;
        // Counts every activation and then still falls through to DefWindowProcW; the count
        // becomes the host's exit code at WM_DESTROY.
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                ++activations_;
            }
            break;
        case WM_NCHITTEST: {
            // The header moves the window, except over the close box.
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(window_, &point);
            const RECT closeBox = CloseBoxRect();
            if (point.y >= 0 && point.y < Scale(kHeaderHeight, dpi_) && !PtInRect(&closeBox, point)) {
                return HTCAPTION;
            }
            return HTCLIENT;
        }
        // Leave tracking is requested once per entry into the window; WM_MOUSELEAVE clears the
        // flag so that the next move asks for it again.
        case WM_MOUSEMOVE: {
            if (!trackingLeave_) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
                trackingLeave_ = TrackMouseEvent(&track) != FALSE;
            }
            SetHotRow(RowAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
            return 0;
        }
        case WM_MOUSELEAVE:
            trackingLeave_ = false;
            SetHotRow(-1);
            return 0;
        // With CS_DBLCLKS the second press of a quick pair arrives as a double click, so it must
        // set the pressed row too, or that second click would never play.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            pressedRow_ = RowAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        // The press is cleared and repainted first. The close box is checked before the rows, and
        // a text plays only when the button comes up on the same row it went down on, so dragging
        // off a row cancels it.
        case WM_LBUTTONUP: {
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const int row = RowAt(point);
            const int pressed = pressedRow_;
            pressedRow_ = -1;
            InvalidateRect(window_, nullptr, FALSE);
            const RECT closeBox = CloseBoxRect();
            if (PtInRect(&closeBox, point)) {
                DestroyWindow(window_);
            } else if (row >= 0 && row == pressed) {
                engine_->PlayText(texts_[static_cast<std::size_t>(row)].TextInfo);
            }
            return 0;
        }
        // The new density is in the high word of wParam and the suggested window rectangle is in
        // lParam; fonts are rebuilt before the window is resized to that rectangle.
        case WM_DPICHANGED: {
            dpi_ = HIWORD(wParam);
            RecreateFonts();
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            InvalidateRect(window_, nullptr, TRUE);
            return 0;
        }
        // Paint covers the whole client area itself, so background erasing is skipped to avoid a
        // flash.
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        // Stopping the timer first means no later timer callback reaches the engine. The
        // activation count goes out as the quit code, which PlayHost returns as its exit code.
        case WM_DESTROY:
            timerGen_.Stop();
            window_ = nullptr;
            PostQuitMessage(activations_);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Both fonts start from the system message font for the current density; only the height, a
// negative character height of 13 units, the quality and, for the bold one, the weight are
// changed.
void PlayPanel::RecreateFonts() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi_);
    LOGFONTW logFont = metrics.lfMessageFont;
    logFont.lfHeight = -Scale(13, dpi_);
    logFont.lfQuality = CLEARTYPE_QUALITY;
    font_.Reset(CreateFontIndirectW(&logFont));
    logFont.lfWeight = FW_SEMIBOLD;
    boldFont_.Reset(CreateFontIndirectW(&logFont));
}

// Checks each row in turn; the header, the close box and the padding below the last row give -1.
int PlayPanel::RowAt(POINT clientPoint) const {
    for (int row = 0; row < static_cast<int>(texts_.size()); ++row) {
        const RECT rect = RowRect(dpi_, row);
        if (PtInRect(&rect, clientPoint)) {
            return row;
        }
    }
    return -1;
}

// A square box centred vertically in the header, with the same margin on its right as above and
// below. If Scale left units unchanged: margin (30-22)/2 = 4, right edge 316, box {294, 4, 316,
// 26}.
RECT PlayPanel::CloseBoxRect() const {
    const int header = Scale(kHeaderHeight, dpi_);
    const int box = Scale(kCloseBox, dpi_);
    const int right = Scale(kWidth, dpi_) - (header - box) / 2;
    return RECT{right - box, (header - box) / 2, right, (header - box) / 2 + box};
}

// Repaints only when the hot row changes, so moving inside one row causes no repaint.
void PlayPanel::SetHotRow(int row) {
    if (row != hotRow_) {
        hotRow_ = row;
        InvalidateRect(window_, nullptr, FALSE);
    }
}

// The guard selects the bold font once and restores the device context's own font at the end;
// PaintContent switches fonts with SelectObject without restoring them and relies on this guard.
void PlayPanel::Paint() {
    // Off screen, so hovering never flickers.
    const kit::BufferedPaint paint(window_);
    const HDC dc = paint.Dc();
    if (dc == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(window_, &client);
    const SelectGuard selectFont(dc, boldFont_.Get());
    SetBkMode(dc, TRANSPARENT);
    PaintContent(dc, client);
}

// Drawn back to front: background, header and title, close cross, rows, and finally the edge frame
// so that row fills never cover it.
void PlayPanel::PaintContent(HDC dc, const RECT& client) {
    FillRect(dc, client, kBackColor);
    RECT header{0, 0, client.right, Scale(kHeaderHeight, dpi_)};
    FillRect(dc, header, kHeaderColor);
    SetTextColor(dc, kHeaderTextColor);
    RECT title = header;
    title.left += Scale(10, dpi_);
    DrawTextW(dc, L"Norvane \x2014 click a text to play it", -1, &title,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);

    // The close box: a cross drawn at the current density.
    const RECT closeBox = CloseBoxRect();
    // The cross is inset from the box edges, and its pen is at least one pixel wide at low
    // densities.
    const int inset = Scale(7, dpi_);
    {
        const UniquePen pen(CreatePen(PS_SOLID, std::max(Scale(2, dpi_), 1), kHeaderTextColor));
        const SelectGuard selectPen(dc, pen.Get());
        MoveToEx(dc, closeBox.left + inset, closeBox.top + inset, nullptr);
        LineTo(dc, closeBox.right - inset, closeBox.bottom - inset);
        MoveToEx(dc, closeBox.right - inset, closeBox.top + inset, nullptr);
        LineTo(dc, closeBox.left + inset, closeBox.bottom - inset);
    }

    const int pad = Scale(10, dpi_);
    for (int row = 0; row < static_cast<int>(texts_.size()); ++row) {
        const RECT rect = RowRect(dpi_, row);
        // The pressed colour shows only while the pointer is still over the pressed row, matching
        // the button-up rule that plays only on that same row.
        if (row == pressedRow_ && row == hotRow_) {
            FillRect(dc, rect, kPressedColor);
        } else if (row == hotRow_) {
            FillRect(dc, rect, kHotColor);
        }
        FillRect(dc, RECT{rect.left + pad, rect.bottom - 1, rect.right - pad, rect.bottom}, kRuleColor);
        // The caption sits in the upper half aligned to its bottom, and the preview sits in the
        // lower half aligned to its top, so the two lines meet near the middle of the row.
        const int half = (rect.bottom - rect.top) / 2;
        RECT captionRect{rect.left + pad, rect.top + Scale(2, dpi_), rect.right - pad, rect.top + half + 2};
        SelectObject(dc, boldFont_.Get());
        SetTextColor(dc, kTextColor);
        DrawTextW(dc, texts_[static_cast<std::size_t>(row)].Caption.c_str(), -1, &captionRect,
                  DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | DT_END_ELLIPSIS);
        RECT previewRect{rect.left + pad, rect.top + half, rect.right - pad, rect.bottom - Scale(2, dpi_)};
        SelectObject(dc, font_.Get());
        SetTextColor(dc, kPreviewColor);
        DrawTextW(dc, previews_[static_cast<std::size_t>(row)].c_str(), -1, &previewRect,
                  DT_SINGLELINE | DT_TOP | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    SetDCBrushColor(dc, kEdgeColor);
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace norvane
