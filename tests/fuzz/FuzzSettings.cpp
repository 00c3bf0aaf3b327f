// libFuzzer target for reading the settings file: a screen and pixel density from the first bytes, the rest as
// "key=value" lines of the settings section. Reading must not crash, the clamps must hold, and writing the result
// back must read the same again. The hotkey list and the show/hide hotkey read from it parse to candidates only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MemoryIniStore.h"
#include "core/Dpi.h"
#include "core/Hotkeys.h"
#include "core/Settings.h"
#include "core/ShortCut.h"
#include "core/Utf.h"

namespace {

using norvane::LoadedSettings;
using norvane::MemoryIniStore;
using norvane::ScreenInfo;
using norvane::Settings;
using norvane::WindowGeometry;

// Assertions must survive release builds, so they do not use assert().
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Two bytes mapped onto [low, high]; zero when the input has run out.
    int Next(int low, int high) {
        unsigned value = 0;
        for (int i = 0; i < 2; ++i) {
            value = (value << 8) | (pos_ < size_ ? data_[pos_++] : 0u);
        }
        return low + static_cast<int>(value % static_cast<unsigned>(high - low + 1));
    }
    std::string_view Rest() const {
        return {reinterpret_cast<const char*>(data_) + pos_, size_ - std::min(pos_, size_)};
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

void PutLines(MemoryIniStore& ini, std::u16string_view text) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(u'\n'), text.size());
        std::u16string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == u'\r') {
            line.remove_suffix(1);
        }
        const std::size_t equals = line.find(u'=');
        if (equals != std::u16string_view::npos) {
            ini.Put(norvane::kSettingsSection, line.substr(0, equals), line.substr(equals + 1));
        }
    }
}

// One axis after the clamps: the size between the minimum and the screen less the margin (the minimum winning), the
// origin no further right or down than the screen allows and not negative unless the window is wider than the screen.
void CheckAxis(int origin, int size, int screen, int dpi, int minimum, const char* axis) {
    const int margin = norvane::PixelsFromUnits(100, dpi);
    const int smallest = norvane::PixelsFromUnits(minimum, dpi);
    Require(size >= smallest, axis);
    Require(size <= std::max(screen - margin, smallest), axis);
    Require(origin <= screen - size, axis);
    Require(origin >= std::min(0, screen - size), axis);
}

Settings WithoutGeometry(Settings values) {
    values.Left = values.Top = values.Width = values.Height = values.FolderWidth = 0;
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader reader(data, size);
    const int dpi = reader.Next(48, 480);
    const ScreenInfo screen{reader.Next(1, 10000), reader.Next(1, 10000), reader.Next(1, 10000), reader.Next(1, 10000)};
    MemoryIniStore ini;
    PutLines(ini, norvane::Utf8ToUtf16(reader.Rest()));

    const LoadedSettings loaded = norvane::ReadSettings(ini, screen, dpi);
    const WindowGeometry& geometry = loaded.Geometry;
    CheckAxis(geometry.Left, geometry.Width, screen.ScreenWidth, dpi, 240, "horizontal clamp");
    CheckAxis(geometry.Top, geometry.Height, screen.ScreenHeight, dpi, 160, "vertical clamp");
    Require(geometry.FolderWidth == norvane::PixelsFromUnits(loaded.Values.FolderWidth, dpi), "folder width");

    for (const std::u16string& hotkey : norvane::ParseHotkeyList(loaded.Values.HotkeyList)) {
        Require(norvane::IsHotkeyCandidate(hotkey), "a parsed hotkey that is no candidate");
        const std::uint16_t code = norvane::TextToShortCut(hotkey);
        Require(code != 0 && norvane::TextToShortCut(norvane::ShortCutToText(code)) == code, "hotkey code round trip");
    }
    const std::uint16_t showHide = norvane::TextToShortCut(loaded.Values.ShowHideHotkey);
    Require(showHide == 0 || norvane::TextToShortCut(norvane::ShortCutToText(showHide)) == showHide,
            "show/hide hotkey code round trip");

    MemoryIniStore written;
    Require(norvane::WriteSettings(
                written, [] { return true; }, loaded.Values, geometry, dpi),
            "write failed");
    const LoadedSettings again = norvane::ReadSettings(written, screen, dpi);
    Require(WithoutGeometry(again.Values) == WithoutGeometry(loaded.Values), "values changed on the way back");
    // Below 96 DPI a pixel is less than a unit, so pixels survive the trip through units exactly, and the clamps
    // leave a clamped window as it is.
    if (dpi <= norvane::kBaseDpi) {
        const WindowGeometry& back = again.Geometry;
        Require(back.Left == geometry.Left && back.Top == geometry.Top && back.Width == geometry.Width &&
                    back.Height == geometry.Height,
                "geometry changed on the way back");
    }
    return 0;
}
