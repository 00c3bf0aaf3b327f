// Norvane's entry point: a play panel with sample texts to play into the focused window.
#include <windows.h>

#include "core/TextInfo.h"
#include "win/app/PlayPanel.h"

namespace {

constexpr std::uint8_t kVkTab = 0x09;
constexpr std::uint8_t kVkReturn = 0x0D;
constexpr std::uint8_t kVkHome = 0x24;

std::vector<norvane::PlayPanelText> SampleTexts() {
    using norvane::EncodeTextInfo;
    using norvane::TKeyInfo;
    std::vector<norvane::PlayPanelText> texts;
    const auto add = [&texts](const wchar_t* caption, const std::vector<TKeyInfo>& steps) {
        texts.push_back({caption, EncodeTextInfo(steps)});
    };
    add(L"Greeting", {TKeyInfo::MakeText(u"Hello, \u4E16\u754C", 0)});
    add(L"Signature", {TKeyInfo::MakeText(u"Best regards,\r\nThe Norvane team", 0)});
    add(L"Form: name, Tab, city, Enter",
        {TKeyInfo::MakeText(u"Jane Doe", 100), TKeyInfo::MakeKeystroke(kVkTab, u"Tab", false, false, false, 100),
         TKeyInfo::MakeText(u"Springfield", 100),
         TKeyInfo::MakeKeystroke(kVkReturn, u"Enter", false, false, false, 0)});
    add(L"Replace the current line", {TKeyInfo::MakeKeystroke(kVkHome, u"Home", false, false, true, 100),
                                      TKeyInfo::MakeText(u"(this line was replaced)", 0)});
    add(L"Slowly, one word at a time",
        {TKeyInfo::MakeText(u"one ", 400), TKeyInfo::MakeText(u"two ", 400), TKeyInfo::MakeText(u"three", 0)});
    return texts;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    norvane::PlayPanel panel(SampleTexts());
    const int left = GetSystemMetrics(SM_CXSCREEN) - 380;
    if (!panel.Create(instance, left > 0 ? left : 0, 80)) {
        MessageBoxW(nullptr, L"The window could not be created.", L"Norvane", MB_OK | MB_ICONERROR);
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
