// The settings file: every key with its default, reading it into a clamped window geometry and writing it back.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/IniStore.h"

namespace norvane {

// The one section of the settings file.
inline constexpr std::u16string_view kSettingsSection = u"General";

// The values of the settings file as held in memory. Left, Top, Width, Height and FolderWidth are 96-DPI units as
// stored; the window itself works with the pixels of WindowGeometry.
struct Settings {
    int Left = 0;
    int Top = 0;
    int Width = 700;
    int Height = 500;
    int FolderWidth = 128;
    int SelectedFolder = 0;
    std::u16string ShowHideHotkey = u"None";
    bool EnableHotkey = true;
    bool ShowFolder = true;
    bool AutoHide = false;
    std::u16string HotkeyList = u"F1;F2;F3;F4;F5;F6;F7;F8;F9;F10;F11;F12;";
    // A Windows colour value 0x00BBGGRR: red 77, green 146, blue 217.
    int SkinColor = 14258765;
    std::u16string CurrentLanguage = u"Default(English)";
    bool TextShowVertical = false;
    int TextWaitingTime = 100;
    int KeyWaitingTime = 100;
    int MouseWaitingTime = 100;

    bool operator==(const Settings&) const = default;
};

// One key of the settings file and the member that holds it; the kind of member decides how the value is written
// and parsed.
struct SettingsKey {
    std::u16string_view Name;
    std::variant<int Settings::*, bool Settings::*, std::u16string Settings::*> Member;
};

// Every key, in the order in which the file is written.
std::span<const SettingsKey> SettingsKeys();

// Sizes in pixels: the primary monitor (the screen) and the rectangle spanning all monitors.
struct ScreenInfo {
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    int VirtualWidth = 0;
    int VirtualHeight = 0;
};

// The main window's rectangle and the folder column's width, in pixels.
struct WindowGeometry {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int FolderWidth = 0;

    bool operator==(const WindowGeometry&) const = default;
};

struct LoadedSettings {
    // Values as read, the geometry still in units and unclamped.
    Settings Values;
    // The geometry to apply: in pixels at the current DPI, brought onto the screen.
    WindowGeometry Geometry;
};

// Starts from the defaults (Left and Top centre the default size on the virtual desktop), reads every key when the
// file exists, converts the geometry to pixels and clamps it to the screen. A value that is not a decimal integer in
// the int range reads as its key's default.
LoadedSettings ReadSettings(IniStore& ini, const ScreenInfo& screen, int currentDpi);

// Writes every key in table order: the geometry from `presentPixels` converted to units, the rest from `settings`.
// `ensureSettingsFolder` creates the folder of the file with all missing parents and tells whether it exists
// afterwards; when it does not, nothing is written. False when nothing or not everything could be written.
bool WriteSettings(IniStore& ini,
                   const std::function<bool()>& ensureSettingsFolder,
                   const Settings& settings,
                   const WindowGeometry& presentPixels,
                   int currentDpi);

}  // namespace norvane
