// The settings file: every key with its default, reading it into a clamped window geometry and writing it back.
#include "core/Settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Dpi.h"

namespace norvane {
namespace {

constexpr SettingsKey kKeys[] = {
    {u"Left", &Settings::Left},
    {u"Top", &Settings::Top},
    {u"Width", &Settings::Width},
    {u"Height", &Settings::Height},
    {u"FolderWidth", &Settings::FolderWidth},
    {u"SelectedFolder", &Settings::SelectedFolder},
    {u"ShowHideHotkey", &Settings::ShowHideHotkey},
    {u"EnableHotkey", &Settings::EnableHotkey},
    {u"ShowFolder", &Settings::ShowFolder},
    {u"AutoHide", &Settings::AutoHide},
    {u"HotkeyList", &Settings::HotkeyList},
    {u"SkinColor", &Settings::SkinColor},
    {u"CurrentLanguage", &Settings::CurrentLanguage},
    {u"TextShowVertical", &Settings::TextShowVertical},
    {u"TextWaitingTime", &Settings::TextWaitingTime},
    {u"KeyWaitingTime", &Settings::KeyWaitingTime},
    {u"MouseWaitingTime", &Settings::MouseWaitingTime},
};

// Limits of the main window in 96-DPI units: the margin it leaves free on the screen and its smallest size.
constexpr int kScreenMargin = 100;
constexpr int kMinWidth = 240;
constexpr int kMinHeight = 160;

// A decimal integer with an optional sign and nothing else; no value when the text is anything other or the number
// does not fit an int.
std::optional<int> ParseInt(std::u16string_view text) {
    if (!text.empty() && text.front() == u'+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == u'-') {
            return std::nullopt;
        }
    }
    std::string ascii;
    ascii.reserve(text.size());
    for (const char16_t c : text) {
        if (c != u'-' && (c < u'0' || c > u'9')) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>(c));
    }
    int value = 0;
    const char* end = ascii.data() + ascii.size();
    const auto [stop, error] = std::from_chars(ascii.data(), end, value);
    if (error != std::errc() || stop != end || ascii.empty()) {
        return std::nullopt;
    }
    return value;
}

std::u16string FormatInt(int value) {
    const std::string ascii = std::to_string(value);
    return {ascii.begin(), ascii.end()};
}

struct KeyReader {
    Settings& Target;
    std::u16string_view Text;

    void operator()(int Settings::*member) const {
        if (const auto value = ParseInt(Text)) {
            Target.*member = *value;
        }
    }
    void operator()(bool Settings::*member) const {
        if (const auto value = ParseInt(Text)) {
            Target.*member = *value != 0;
        }
    }
    void operator()(std::u16string Settings::*member) const { Target.*member = std::u16string(Text); }
};

struct KeyWriter {
    const Settings& Source;

    std::u16string operator()(int Settings::*member) const { return FormatInt(Source.*member); }
    std::u16string operator()(bool Settings::*member) const { return Source.*member ? u"1" : u"0"; }
    std::u16string operator()(std::u16string Settings::*member) const { return Source.*member; }
};

// Clamps one axis of the window: its size to the screen minus the margin, then up to the minimum (which wins), then
// its origin onto the screen. Computed in 64 bits so that no stored value can overflow.
void ClampAxis(int& origin, int& size, int screen, int dpi, int minimum) {
    const std::int64_t margin = PixelsFromUnits(kScreenMargin, dpi);
    std::int64_t clampedSize = size;
    if (clampedSize > screen - margin) {
        clampedSize = screen - margin;
    }
    clampedSize = std::max<std::int64_t>(clampedSize, PixelsFromUnits(minimum, dpi));
    std::int64_t clampedOrigin = std::max(origin, 0);
    if (clampedOrigin > screen - clampedSize) {
        clampedOrigin = screen - clampedSize;
    }
    size = static_cast<int>(clampedSize);
    origin = static_cast<int>(clampedOrigin);
}

}  // namespace

std::span<const SettingsKey> SettingsKeys() {
    return kKeys;
}

LoadedSettings ReadSettings(IniStore& ini, const ScreenInfo& screen, int currentDpi) {
    Settings values;
    // Integer division rounds toward zero, which is how a desktop narrower than the window centres it.
    values.Left = (UnitsFromPixels(screen.VirtualWidth, currentDpi) - values.Width) / 2;
    values.Top = (UnitsFromPixels(screen.VirtualHeight, currentDpi) - values.Height) / 2;

    if (ini.FileExists()) {
        for (const SettingsKey& key : kKeys) {
            if (const auto text = ini.ReadString(kSettingsSection, key.Name)) {
                std::visit(KeyReader{values, *text}, key.Member);
            }
        }
    }

    WindowGeometry geometry{
        .Left = PixelsFromUnits(values.Left, currentDpi),
        .Top = PixelsFromUnits(values.Top, currentDpi),
        .Width = PixelsFromUnits(values.Width, currentDpi),
        .Height = PixelsFromUnits(values.Height, currentDpi),
        .FolderWidth = PixelsFromUnits(values.FolderWidth, currentDpi),
    };
    ClampAxis(geometry.Left, geometry.Width, screen.ScreenWidth, currentDpi, kMinWidth);
    ClampAxis(geometry.Top, geometry.Height, screen.ScreenHeight, currentDpi, kMinHeight);
    return {values, geometry};
}

bool WriteSettings(IniStore& ini,
                   const std::function<bool()>& ensureSettingsFolder,
                   const Settings& settings,
                   const WindowGeometry& presentPixels,
                   int currentDpi) {
    if (!ensureSettingsFolder()) {
        return false;
    }
    Settings values = settings;
    values.Left = UnitsFromPixels(presentPixels.Left, currentDpi);
    values.Top = UnitsFromPixels(presentPixels.Top, currentDpi);
    values.Width = UnitsFromPixels(presentPixels.Width, currentDpi);
    values.Height = UnitsFromPixels(presentPixels.Height, currentDpi);
    values.FolderWidth = UnitsFromPixels(presentPixels.FolderWidth, currentDpi);

    bool allWritten = true;
    for (const SettingsKey& key : kKeys) {
        // A key that fails is no reason to drop the ones after it.
        allWritten =
            ini.WriteString(kSettingsSection, key.Name, std::visit(KeyWriter{values}, key.Member)) && allWritten;
    }
    return allWritten;
}

}  // namespace norvane
