// A number edit with an up-down control as its buddy.
#include "kit/SpinEdit.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

namespace norvane::kit {

SpinEdit::SpinEdit(HWND parent, const RECT& units, int minimum, int maximum, int value)
    : NativeControl(parent, units), minimum_(std::min(minimum, maximum)), maximum_(std::max(minimum, maximum)) {
    // ES_NUMBER would refuse the minus sign of a negative range.
    CreateHandle(L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL | (minimum_ >= 0 ? ES_NUMBER : 0), WS_EX_CLIENTEDGE);
    upDown_ =
        CreateWindowExW(0, UPDOWN_CLASSW, L"",
                        WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0,
                        0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (upDown_ == nullptr) {
        throw std::runtime_error("Cannot create an up-down control (error " + std::to_string(GetLastError()) + ").");
    }
    SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
    SendMessageW(upDown_, UDM_SETRANGE32, static_cast<WPARAM>(minimum_), static_cast<LPARAM>(maximum_));
    SetValue(value);
}

SpinEdit::~SpinEdit() {
    if (upDown_ != nullptr && IsWindow(upDown_)) {
        DestroyWindow(upDown_);
    }
}

int SpinEdit::Value() const {
    // Read from the text rather than the up-down control, which reports a typed number outside its range as an
    // error and so cannot tell 999 from nonsense.
    const std::optional<long long> typed = ParseInteger(Text());
    return typed ? static_cast<int>(std::clamp<long long>(*typed, minimum_, maximum_)) : lastValue_;
}

void SpinEdit::SetValue(int value) {
    lastValue_ = std::clamp(value, minimum_, maximum_);
    SendMessageW(upDown_, UDM_SETPOS32, 0, lastValue_);
}

std::optional<long long> SpinEdit::ParseInteger(const std::wstring& text) {
    std::size_t at = text.find_first_not_of(L' ');
    if (at == std::wstring::npos) {
        return std::nullopt;
    }
    const bool negative = text[at] == L'-';
    at += negative ? 1 : 0;
    const std::size_t end = text.find_last_not_of(L' ') + 1;
    if (at >= end) {
        return std::nullopt;
    }
    // Saturates far beyond any int range, so that a long row of digits still clamps to the maximum.
    constexpr long long kLimit = 1LL << 40;
    long long value = 0;
    for (std::size_t i = at; i < end; ++i) {
        if (text[i] < L'0' || text[i] > L'9') {
            return std::nullopt;
        }
        value = std::min(value * 10 + (text[i] - L'0'), kLimit);
    }
    return negative ? -value : value;
}

void SpinEdit::SetRange(int minimum, int maximum) {
    const int value = Value();
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    SendMessageW(upDown_, UDM_SETRANGE32, static_cast<WPARAM>(minimum_), static_cast<LPARAM>(maximum_));
    SetValue(value);
}

void SpinEdit::ApplyDpi(UINT dpi) {
    NativeControl::ApplyDpi(dpi);
    // Setting the buddy again sizes the arrows to the edit's new height and narrows the edit beside them.
    SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
}

void SpinEdit::OnCommand(WORD code) {
    if (code == EN_CHANGE && OnChange) {
        OnChange();
    }
}

}  // namespace norvane::kit
