// The step dialog for a keystroke.
#include "app/editor/TFmKey.h"

#include <algorithm>

#include "core/StringTable.h"
#include "kit/Fonts.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// The key dialog's layout is in 96-DPI units. The keyboard panel sits inside an 8-unit border, and
// the bottom row of controls is placed below it.
constexpr int kB = TFmKey::kBorderUnits;
constexpr RECT kPanelKeyboardUnits{kB, kB, kB + kKeyboardWidth, kB + kKeyboardHeight};
// The bottom row starts 12 units below the keyboard panel and is 24 units tall. With kClientUnits
// adding 40 units under the keyboard, this leaves a margin below the row.
constexpr int kBottomTop = kPanelKeyboardUnits.bottom + 12;
// The three boxes are each 70 units wide with an 8-unit gap. Ctrl starts at kB, Alt at kB + 78 and
// Shift at kB + 156.
constexpr RECT kCheckBoxCtrlUnits{kB, kBottomTop, kB + 70, kBottomTop + 24};
constexpr RECT kCheckBoxAltUnits{kB + 78, kBottomTop, kB + 148, kBottomTop + 24};
constexpr RECT kCheckBoxShiftUnits{kB + 156, kBottomTop, kB + 226, kBottomTop + 24};
constexpr int kRight = kB + kKeyboardWidth;
// The Default button is aligned to the keyboard's right edge. It starts 2 units higher and ends 2
// units lower than the row, so it is 28 units tall against the row's 24.
constexpr RECT kBtnDefaultUnits{kRight - 78, kBottomTop - 2, kRight, kBottomTop + 26};
// Laid out right to left from the Default button: the spin edit is 90 units wide with an 8-unit
// gap, and the label is 140 units wide with a 4-unit gap before the spin edit.
constexpr RECT kSpinEditUnits{kBtnDefaultUnits.left - 98, kBottomTop, kBtnDefaultUnits.left - 8, kBottomTop + 24};
constexpr RECT kLabelWaitingTimeUnits{kSpinEditUnits.left - 144, kBottomTop, kSpinEditUnits.left - 4, kBottomTop + 24};

constexpr COLORREF kHighlightColor = RGB(255, 0, 0);

// A key spanning several rows reaches from the top of its first row to the bottom of its last. For
// example, Row 3 with Rows 2 ends at KeyboardRowTop(4) plus one key height. With Rows 1, it ends
// one key height below its own row's top.
RECT KeyPlace(const KeyboardKey& key) {
    const int top = KeyboardRowTop(key.Row);
    const int bottom = KeyboardRowTop(key.Row + key.Rows - 1) + kKeyboardKeyHeight;
    return RECT{key.Left, top, key.Left + key.Width, bottom};
}

}  // namespace

// Repaints only on a real change, because SetCurrentkey calls this for every key.
void KeyButton::SetHighlighted(bool highlighted) {
    if (highlighted_ != highlighted) {
        highlighted_ = highlighted;
        Invalidate();
    }
}

void KeyButton::Paint(HDC dc, const RECT& pixels, UINT dpi) {
    FillRect(dc, &pixels, GetSysColorBrush(COLOR_BTNFACE));
    RECT frame = pixels;
    // The key is drawn sunk only while the pointer is still over it. A key pressed and then left
    // shows the thin frame.
    const bool pressed = Pressed() && Hot();
    if (pressed) {
        DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    } else if (Hot()) {
        DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    } else {
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
    }

    const SelectGuard font(dc, kit::Fonts::Ui(kit::Fonts::kDefaultPoints, dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, highlighted_ ? kHighlightColor : GetSysColor(COLOR_BTNTEXT));
    const std::wstring text = Wide(key_.Caption);
    constexpr UINT kFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    RECT area = pixels;
    InflateRect(&area, -2, -2);
    // DrawText centres a wrapped caption only across: measure it to centre it down too.
    RECT measured = area;
    DrawTextW(dc, text.c_str(), -1, &measured, kFormat | DT_CALCRECT);
    const int height = measured.bottom - measured.top;
    // Centres the text vertically. An area 30 pixels tall with a 14-pixel caption moves the top
    // down by 8. A caption taller than the area keeps the top where it is.
    area.top += std::max(0L, (area.bottom - area.top - height) / 2);
    // Moves the caption one pixel down and right so it follows the sunken edge.
    if (pressed) {
        OffsetRect(&area, 1, 1);
    }
    DrawTextW(dc, text.c_str(), -1, &area, kFormat);
}

void KeyButton::Click() {
    if (OnClick) {
        OnClick();
    }
}

// Strings start from the default string table until ApplyStrings supplies the current language.
TFmKey::TFmKey(HWND owner, Settings& settings)
    : Dialog(owner, L"", kClientUnits), settings_(settings), strings_(ComputeLanguageStrings(StringTable{}).Key) {}

TFmKey::~TFmKey() = default;

void TFmKey::Build() {
    PanelKeyboard = &Add<kit::Panel>(kPanelKeyboardUnits,
                                     kit::PanelStyle{.Background = GetSysColor(COLOR_BTNFACE), .BorderUnits = 0});
    for (const KeyboardKey& key : KeyboardKeys()) {
        KeyButton& button = PanelKeyboard->AddControl<KeyButton>(key);
        button.SetBounds(KeyPlace(key));
        // The lambda holds a reference to a button that the panel owns, so the click reaches the
        // button made for this key.
        button.OnClick = [this, &button] { KeyButtonClick(button); };
        KeyButtons.push_back(&button);
    }
    CheckBoxCtrl = &Add<kit::CheckBox>(kCheckBoxCtrlUnits, L"Ctrl");
    CheckBoxAlt = &Add<kit::CheckBox>(kCheckBoxAltUnits, L"Alt");
    CheckBoxShift = &Add<kit::CheckBox>(kCheckBoxShiftUnits, L"Shift");
    kit::Label& label = AddLabel(kLabelWaitingTimeUnits);
    label.SetAlign(kit::TextAlign::Right);
    WaitingTimeBox = std::make_unique<WaitingTimeControl>(*this, label, kSpinEditUnits, kBtnDefaultUnits,
                                                          kMinWaitingTime, kMaxWaitingTime, settings_.KeyWaitingTime);
    // A key set by SetCurrentkey before creation found no buttons, so it is re-applied now that
    // they exist.
    SetCurrentkey(currentKey_);
    WriteStrings();
}

void TFmKey::ApplyStrings(const LanguageStrings& strings) {
    strings_ = strings.Key;
    // Before the window exists, the strings are only stored; Build writes them.
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void TFmKey::WriteStrings() {
    SetWindowTextW(Handle(), Wide(strings_.Caption).c_str());
    WaitingTimeBox->SetTexts(Wide(strings_.LabelWaitingTime), Wide(strings_.BtnDefault));
}

void TFmKey::SetCurrentkey(int key) {
    currentKey_ = key;
    for (KeyButton* button : KeyButtons) {
        // Key holds -1 until a key is set, and no uint8_t tag equals -1, so nothing is
        // highlighted.
        button->SetHighlighted(button->Tag() == key);
    }
}

int TFmKey::WaitingTime() const {
    return WaitingTimeBox->Value();
}

void TFmKey::SetWaitingTime(int waitingTime) {
    // Creates the window first so that WaitingTimeBox exists.
    EnsureCreated();
    WaitingTimeBox->SetValue(waitingTime);
}

void TFmKey::KeyButtonClick(const KeyButton& button) {
    FKeyName = button.Caption();
    FKeyValue = button.Tag();
    // Stores the waiting time in settings_ so that the next keystroke step starts from it.
    settings_.KeyWaitingTime = WaitingTime();
    EndModal(kit::ModalResult::Ok);
}

}  // namespace norvane
