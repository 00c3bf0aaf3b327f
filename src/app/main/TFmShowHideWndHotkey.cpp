// The show/hide hotkey dialog: 37 flat buttons in columns, the current choice marked, taken combinations disabled.
#include "app/main/TFmShowHideWndHotkey.h"

#include <algorithm>
#include <utility>

#include "core/StringTable.h"
#include "kit/Fonts.h"
#include "kit/WindowDpi.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

constexpr int kB = TFmShowHideWndHotkey::kBorderUnits;
// FlowPanel1 fills the content area inside the border, so the positions from FlowPlace are
// relative to the panel, not to the client area.
constexpr RECT kFlowPanelUnits{kB, kB, kB + TFmShowHideWndHotkey::kContentUnits.cx,
                               kB + TFmShowHideWndHotkey::kContentUnits.cy};

// The flow fills a column top to bottom with as many buttons as fit, then starts the next column.
RECT FlowPlace(std::size_t index) {
    constexpr SIZE button = TFmShowHideWndHotkey::kButtonUnits;
    // 266 / 22 = 12 rows, with integer division. The max keeps the divisor below at least 1.
    constexpr std::size_t rows = std::max<std::size_t>(1, TFmShowHideWndHotkey::kContentUnits.cy / button.cy);
    // Example: index 36, SBtnNone, gives column 3 and row 0, so left 360 and top 0. Four columns
    // end at 480, inside the 484 of content.
    const int left = static_cast<int>(index / rows) * button.cx;
    const int top = static_cast<int>(index % rows) * button.cy;
    return RECT{left, top, left + button.cx, top + button.cy};
}

}  // namespace

// Each setter stores its value and invalidates, so the change shows on the next Paint.
void HotkeySpeedButton::SetCaption(std::u16string caption) {
    caption_ = std::move(caption);
    Invalidate();
}

void HotkeySpeedButton::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Invalidate();
}

void HotkeySpeedButton::SetMarked(bool marked) {
    marked_ = marked;
    Invalidate();
}

void HotkeySpeedButton::Paint(HDC dc, const RECT& pixels, UINT dpi) {
    FillRect(dc, &pixels, GetSysColorBrush(COLOR_BTNFACE));
    RECT frame = pixels;
    // Only an enabled button that is both Pressed() and Hot() looks sunken. Otherwise a marked
    // button keeps its raised edge, and an unmarked one gets a thin raised edge only while Hot().
    const bool pressed = enabled_ && Pressed() && Hot();
    if (pressed) {
        DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
    } else if (marked_) {
        DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    } else if (enabled_ && Hot()) {
        DrawEdge(dc, &frame, BDR_RAISEDINNER, BF_RECT);
    }

    // The font choice follows marked_, so the current choice is drawn in a different weight.
    const SelectGuard font(dc, kit::Fonts::Ui(kit::Fonts::kDefaultPoints, dpi, marked_));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring text = Wide(caption_);
    constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    RECT textRect = pixels;
    // The text shifts one pixel with the sunken edge, so the caption seems pressed in.
    if (pressed) {
        OffsetRect(&textRect, 1, 1);
    }
    if (!enabled_) {
        // Embossed, as the system draws disabled captions: a light copy one pixel down and right, grey on top.
        RECT light = textRect;
        OffsetRect(&light, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextW(dc, text.c_str(), -1, &light, kFormat);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    } else {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    }
    // When disabled this draws the shadow colour over the light copy; otherwise it draws normal
    // button text.
    DrawTextW(dc, text.c_str(), -1, &textRect, kFormat);
}

// Clicks on a disabled button are dropped here as well as through Interactive().
void HotkeySpeedButton::Click() {
    if (enabled_ && OnClick) {
        OnClick();
    }
}

TFmShowHideWndHotkey::TFmShowHideWndHotkey(HWND owner, HotkeyRegistrar& probe, std::u16string showHideHotkey)
    : Dialog(owner, L"", kClientUnits),
      probe_(probe),
      showHideHotkey_(std::move(showHideHotkey)),
      strings_(ComputeLanguageStrings(StringTable{}).ShowHideHotkey) {}

TFmShowHideWndHotkey::~TFmShowHideWndHotkey() = default;

void TFmShowHideWndHotkey::Build() {
    SetCentredOnScreen();
    FlowPanel1 =
        &Add<kit::Panel>(kFlowPanelUnits, kit::PanelStyle{.Background = GetSysColor(COLOR_BTNFACE), .BorderUnits = 0});

    std::vector<std::u16string> captions = ShowHideHotkeyChoices();
    // The localized "None" caption goes last, so SBtnNone is the final button and takes the last
    // flow place.
    captions.push_back(strings_.SBtnNone);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        HotkeySpeedButton& button = FlowPanel1->AddControl<HotkeySpeedButton>(captions[i]);
        button.SetBounds(FlowPlace(i));
        // The lambda keeps the button's address, so SBtnF1Click reads its caption at click time;
        // for SBtnNone that is whatever WriteStrings last set.
        button.OnClick = [this, &button] { SBtnF1Click(button); };
        SpeedButtons.push_back(&button);
    }
    SBtnNone = SpeedButtons.back();

    // A combination that registers is free; it goes back at once, since choosing it is not registering it.
    for (HotkeySpeedButton* button : SpeedButtons) {
        // SBtnNone is never probed: its caption is display text, not a combination.
        if (button == SBtnNone) {
            button->SetEnabled(true);
        } else if (RegisterHotkeyText(probe_, button->Caption())) {
            UnregisterHotkeyText(probe_, button->Caption());
            button->SetEnabled(true);
        } else {
            button->SetEnabled(false);
        }
    }
    WriteStrings();
}

// Before the window exists this only stores the strings; Build's WriteStrings applies them later.
void TFmShowHideWndHotkey::ApplyStrings(const LanguageStrings& strings) {
    strings_ = strings.ShowHideHotkey;
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void TFmShowHideWndHotkey::WriteStrings() {
    SetWindowTextW(Handle(), Wide(strings_.Caption).c_str());
    SBtnNone->SetCaption(strings_.SBtnNone);
    // The mark depends on the "None" text, so it follows every change of the strings.
    const std::optional<std::size_t> current = CurrentShowHideChoice(showHideHotkey_, strings_.SBtnNone);
    for (std::size_t i = 0; i < SpeedButtons.size(); ++i) {
        SpeedButtons[i]->SetMarked(current == i);
    }
}

void TFmShowHideWndHotkey::SBtnF1Click(const HotkeySpeedButton& button) {
    // The caption itself becomes the result, so choosing SBtnNone returns the localized "None"
    // text.
    showHideHotkey_ = button.Caption();
    EndModal(kit::ModalResult::Ok);
}

}  // namespace norvane
