// Tests for reading and writing the settings file against an in-memory INI store: defaults, parsing of every kind
// of value, the clamps that bring the window onto the screen, and the order in which keys are written.
#include "core/Settings.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MemoryIniStore.h"
#include "core/Utf.h"

namespace norvane {
namespace {

using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

// The first pair bounds the clamps and the second pair is the desktop that centres the default
// origin, as the last geometry case shows by centring on a 3840-wide desktop and then clamping to
// 1920.
constexpr ScreenInfo kFullHd{1920, 1080, 1920, 1080};

std::string Show(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// Formats a geometry as "(Left, Top) WidthxHeight folder FolderWidth" so that a failed case shows
// both geometries in one readable line.
std::string Show(const WindowGeometry& g) {
    std::string text = "(";
    text += std::to_string(g.Left) + ", " + std::to_string(g.Top) + ") " + std::to_string(g.Width) + "x" +
            std::to_string(g.Height) + " folder " + std::to_string(g.FolderWidth);
    return text;
}

// Puts each pair into the settings section in vector order, so a case file holds exactly the keys
// it lists and every other key is missing.
void PutAll(MemoryIniStore& ini, const Entries& entries) {
    for (const auto& [key, value] : entries) {
        ini.Put(kSettingsSection, key, value);
    }
}

// What a first write of the defaults on a 1920×1080 screen at 96 DPI puts into the file, in that order.
const Entries kDefaultFile = {
    {u"Left", u"610"},
    {u"Top", u"290"},
    {u"Width", u"700"},
    {u"Height", u"500"},
    {u"FolderWidth", u"128"},
    {u"SelectedFolder", u"0"},
    {u"ShowHideHotkey", u"None"},
    {u"EnableHotkey", u"1"},
    {u"ShowFolder", u"1"},
    {u"AutoHide", u"0"},
    {u"HotkeyList", u"F1;F2;F3;F4;F5;F6;F7;F8;F9;F10;F11;F12;"},
    {u"SkinColor", u"14258765"},
    {u"CurrentLanguage", u"Default(English)"},
    {u"TextShowVertical", u"0"},
    {u"TextWaitingTime", u"100"},
    {u"KeyWaitingTime", u"100"},
    {u"MouseWaitingTime", u"100"},
};

// One geometry case: the screen and DPI passed to ReadSettings, the keys stored beforehand, and
// the pixel geometry expected back.
struct GeometryCase {
    const char* Name;
    ScreenInfo Screen;
    int Dpi;
    Entries File;
    WindowGeometry Expected;
};

// Stored values are units and the expected geometry is pixels; at 96 DPI they match, and the
// clamps on kFullHd keep a 100-pixel margin with a 240×160 minimum, so Width 5000 becomes 1920 -
// 100 = 1820 and pushes Left from 610 to 100.
const GeometryCase kGeometryCases[] = {
    {"first run", kFullHd, 96, {}, {610, 290, 700, 500, 128}},
    {"first run at 144 DPI", kFullHd, 144, {}, {435, 165, 1050, 750, 192}},
    {"too wide for the screen", kFullHd, 96, {{u"Width", u"5000"}}, {100, 290, 1820, 500, 128}},
    {"narrower than the minimum", kFullHd, 96, {{u"Width", u"100"}}, {610, 290, 240, 500, 128}},
    {"left of the screen", kFullHd, 96, {{u"Left", u"-50"}}, {0, 290, 700, 500, 128}},
    {"right of the screen", kFullHd, 96, {{u"Left", u"1500"}}, {1220, 290, 700, 500, 128}},
    {"too high for the screen", kFullHd, 96, {{u"Height", u"5000"}}, {610, 100, 700, 980, 128}},
    {"lower than the minimum", kFullHd, 96, {{u"Height", u"10"}}, {610, 290, 700, 160, 128}},
    {"above the screen", kFullHd, 96, {{u"Top", u"-1"}}, {610, 0, 700, 500, 128}},
    {"below the screen", kFullHd, 96, {{u"Top", u"5000"}}, {610, 580, 700, 500, 128}},
    // The minimum width wins over the screen, and the origin is clamped after the size.
    {"screen narrower than the minimum", {200, 1080, 200, 1080}, 96, {}, {-40, 290, 240, 500, 128}},
    // 100 units at 108 DPI are 112.5 pixels: the margin is 112, the minimum width 270 and height 180.
    {"margin rounded half to even", kFullHd, 108, {{u"Width", u"5000"}, {u"Left", u"0"}}, {0, 259, 1808, 562, 144}},
    {"minimum at 108 DPI", kFullHd, 108, {{u"Width", u"1"}, {u"Height", u"1"}}, {566, 259, 270, 180, 144}},
    {"minimum at 120 DPI", kFullHd, 120, {{u"Width", u"1"}, {u"Left", u"2000"}}, {1620, 228, 300, 625, 160}},
    {"extreme values",
     kFullHd,
     96,
     {{u"Left", u"2147483647"}, {u"Top", u"-2147483648"}, {u"Width", u"2147483647"}, {u"Height", u"-2147483648"}},
     {100, 0, 1820, 160, 128}},
    {"desktop wider than the screen", {1920, 1080, 3840, 1080}, 96, {}, {1220, 290, 700, 500, 128}},
};

// Each case starts from a fresh store, so keys left over from an earlier case cannot leak into the
// next.
TEST(SettingsTest, GeometryIsReadAndClampedToTheScreen) {
    for (const GeometryCase& c : kGeometryCases) {
        MemoryIniStore ini;
        PutAll(ini, c.File);
        const WindowGeometry geometry = ReadSettings(ini, c.Screen, c.Dpi).Geometry;
        EXPECT_EQ(geometry, c.Expected) << c.Name << ": got " << Show(geometry) << ", expected " << Show(c.Expected);
    }
}

// The centred default origin divides toward zero, which differs from flooring on a desktop narrower than the window.
TEST(SettingsTest, DefaultOriginRoundsTowardZero) {
    MemoryIniStore ini;
    // With a 697×497 desktop and the 700×500 default, each half-difference is -1.5, which
    // truncates to -1.
    const Settings values = ReadSettings(ini, {697, 1080, 697, 497}, 96).Values;
    EXPECT_EQ(values.Left, -1);
    EXPECT_EQ(values.Top, -1);
    // A desktop one pixel wider gives (1921 - 700) / 2 = 610.5, which truncates to 610, the same
    // Left as an even 1920.
    EXPECT_EQ(ReadSettings(ini, {1920, 1080, 1921, 1081}, 96).Values.Left, 610);
}

// A default Settings leaves the origin to ReadSettings, so only Left and Top are set, to the
// 96-DPI centre of kFullHd.
TEST(SettingsTest, MissingFileGivesEveryDefault) {
    MemoryIniStore ini;
    Settings expected;
    expected.Left = 610;
    expected.Top = 290;
    EXPECT_EQ(ReadSettings(ini, kFullHd, 96).Values, expected);
}

TEST(SettingsTest, EveryKeyIsRead) {
    MemoryIniStore ini;
    PutAll(ini, {
                    {u"Left", u"10"},
                    {u"Top", u"20"},
                    {u"Width", u"800"},
                    {u"Height", u"600"},
                    {u"FolderWidth", u"150"},
                    {u"SelectedFolder", u"3"},
                    {u"ShowHideHotkey", u"Ctrl+Alt+Z"},
                    {u"EnableHotkey", u"0"},
                    {u"ShowFolder", u"0"},
                    {u"AutoHide", u"1"},
                    {u"HotkeyList", u"F5;Ctrl+1;"},
                    {u"SkinColor", u"255"},
                    {u"CurrentLanguage", u"中文(简体)"},
                    {u"TextShowVertical", u"1"},
                    {u"TextWaitingTime", u"250"},
                    {u"KeyWaitingTime", u"0"},
                    {u"MouseWaitingTime", u"1000"},
                });
    // Every field differs from its default, so a key that is not read shows up as a mismatch.
    const Settings expected{
        .Left = 10,
        .Top = 20,
        .Width = 800,
        .Height = 600,
        .FolderWidth = 150,
        .SelectedFolder = 3,
        .ShowHideHotkey = u"Ctrl+Alt+Z",
        .EnableHotkey = false,
        .ShowFolder = false,
        .AutoHide = true,
        .HotkeyList = u"F5;Ctrl+1;",
        .SkinColor = 255,
        .CurrentLanguage = u"中文(简体)",
        .TextShowVertical = true,
        .TextWaitingTime = 250,
        .KeyWaitingTime = 0,
        .MouseWaitingTime = 1000,
    };
    const LoadedSettings loaded = ReadSettings(ini, kFullHd, 96);
    EXPECT_EQ(loaded.Values, expected);
    // At 96 DPI units equal pixels, and this stored window already fits kFullHd, so the geometry
    // repeats the stored numbers unchanged.
    EXPECT_EQ(loaded.Geometry, (WindowGeometry{10, 20, 800, 600, 150}));
}

// The text stored for SkinColor and the value expected after reading.
struct IntCase {
    std::u16string_view Text;
    int Expected;
};

// Read into SkinColor, whose default is 14258765.
constexpr IntCase kIntCases[] = {
    {u"42", 42},
    {u"+42", 42},
    {u"-42", -42},
    {u"007", 7},
    {u"-0", 0},
    {u"2147483647", 2147483647},
    {u"-2147483648", -2147483647 - 1},
    {u"2147483648", 14258765},
    {u"-2147483649", 14258765},
    {u"99999999999999999999", 14258765},
    {u"", 14258765},
    {u"abc", 14258765},
    {u"12abc", 14258765},
    {u"abc12", 14258765},
    {u"1.5", 14258765},
    {u"0x10", 14258765},
    {u"$10", 14258765},
    {u" 12", 14258765},
    {u"12 ", 14258765},
    {u"-", 14258765},
    {u"+", 14258765},
    {u"+-1", 14258765},
    {u"--1", 14258765},
    {u"1-", 14258765},
    {u"١٢", 14258765},  // Arabic-Indic digits are not decimal digits here
};

// A fresh store per case makes SkinColor the only key present, so each fallback shows as its
// default of 14258765.
TEST(SettingsTest, IntegersParseAsDecimalOrFallBackToTheDefault) {
    for (const IntCase& c : kIntCases) {
        MemoryIniStore ini;
        ini.Put(kSettingsSection, u"SkinColor", c.Text);
        EXPECT_EQ(ReadSettings(ini, kFullHd, 96).Values.SkinColor, c.Expected) << '"' << Show(c.Text) << '"';
    }
}

// A geometry value that does not parse falls back to its default before the clamps.
TEST(SettingsTest, GarbageGeometryFallsBackToTheDefaults) {
    // "99999999999" is outside the int range, so it falls back just like text that is not a
    // number.
    for (const std::u16string_view text : {u"", u"wide", u"12abc", u"99999999999"}) {
        MemoryIniStore ini;
        PutAll(ini, {{u"Left", std::u16string(text)},
                     {u"Top", std::u16string(text)},
                     {u"Width", std::u16string(text)},
                     {u"Height", std::u16string(text)},
                     {u"FolderWidth", std::u16string(text)}});
        // At 144 DPI the fallback defaults scale by 1.5, so 700×500 becomes 1050×750 and 128
        // becomes 192, centred at 435, 165.
        EXPECT_EQ(ReadSettings(ini, kFullHd, 144).Geometry, (WindowGeometry{435, 165, 1050, 750, 192}))
            << '"' << Show(text) << '"';
    }
}

// One text stored under two booleans with opposite defaults, so a fallback can be told apart from
// a parsed value.
struct BoolCase {
    std::u16string_view Text;
    bool EnableHotkey;  // default true
    bool AutoHide;      // default false
};

// Any integer other than zero reads as true and "+0" as false; unparsable text such as "x",
// "true", "" or an out-of-range number leaves each default.
constexpr BoolCase kBoolCases[] = {
    {u"0", false, false},   {u"1", true, true},    {u"-3", true, true},
    {u"2", true, true},     {u"+0", false, false}, {u"x", true, false},
    {u"true", true, false}, {u"", true, false},    {u"99999999999", true, false},
};

TEST(SettingsTest, BooleansAreAnyNonZeroInteger) {
    for (const BoolCase& c : kBoolCases) {
        MemoryIniStore ini;
        PutAll(ini, {{u"EnableHotkey", std::u16string(c.Text)}, {u"AutoHide", std::u16string(c.Text)}});
        const Settings values = ReadSettings(ini, kFullHd, 96).Values;
        EXPECT_EQ(values.EnableHotkey, c.EnableHotkey) << '"' << Show(c.Text) << '"';
        EXPECT_EQ(values.AutoHide, c.AutoHide) << '"' << Show(c.Text) << '"';
    }
}

// Strings keep their spaces and an empty value is not replaced by the default, while a missing key
// such as CurrentLanguage still is.
TEST(SettingsTest, StringsAreReadAsStored) {
    MemoryIniStore ini;
    PutAll(ini, {{u"ShowHideHotkey", u""}, {u"HotkeyList", u" F1; F2 "}});
    const Settings values = ReadSettings(ini, kFullHd, 96).Values;
    EXPECT_EQ(values.ShowHideHotkey, u"");
    EXPECT_EQ(values.HotkeyList, u" F1; F2 ");
    EXPECT_EQ(values.CurrentLanguage, u"Default(English)");
}

TEST(SettingsTest, FirstWriteStoresEveryKeyInOrder) {
    MemoryIniStore ini;
    // The lambda reports that the settings folder is ready, so every key reaches the empty store
    // and its write order can be checked against kDefaultFile.
    const LoadedSettings loaded = ReadSettings(ini, kFullHd, 96);
    EXPECT_TRUE(WriteSettings(
        ini, [] { return true; }, loaded.Values, loaded.Geometry, 96));
    EXPECT_EQ(ini.Entries(kSettingsSection), kDefaultFile);
}

// Stored sizes mean the same at every density: the 144-DPI window of 1050×750 pixels is stored as 700×500 units.
TEST(SettingsTest, GeometryIsWrittenInUnits) {
    MemoryIniStore ini;
    const LoadedSettings loaded = ReadSettings(ini, kFullHd, 144);
    ASSERT_EQ(loaded.Geometry, (WindowGeometry{435, 165, 1050, 750, 192}));
    ASSERT_TRUE(WriteSettings(
        ini, [] { return true; }, loaded.Values, loaded.Geometry, 144));
    const Entries entries = ini.Entries(kSettingsSection);
    ASSERT_GE(entries.size(), 5u);
    // The 435-pixel Left at 144 DPI divides by 1.5 to 290 units, and Top 165 to 110.
    EXPECT_EQ(entries[0], (std::pair<std::u16string, std::u16string>(u"Left", u"290")));
    EXPECT_EQ(entries[1], (std::pair<std::u16string, std::u16string>(u"Top", u"110")));
    EXPECT_EQ(entries[2], (std::pair<std::u16string, std::u16string>(u"Width", u"700")));
    EXPECT_EQ(entries[3], (std::pair<std::u16string, std::u16string>(u"Height", u"500")));
    EXPECT_EQ(entries[4], (std::pair<std::u16string, std::u16string>(u"FolderWidth", u"128")));
}

// The window's present geometry is written, not the values read at start-up; everything else comes from memory.
TEST(SettingsTest, WriteTakesThePresentGeometryAndTheValuesInMemory) {
    MemoryIniStore ini;
    // Left and Width set here must be replaced by the geometry passed to WriteSettings, while the
    // other changed fields must come back as set.
    Settings settings;
    settings.Left = 1;
    settings.Width = 2;
    settings.SelectedFolder = -1;
    settings.AutoHide = true;
    settings.CurrentLanguage = u"Deutsch";
    settings.MouseWaitingTime = 0;
    ASSERT_TRUE(WriteSettings(
        ini, [] { return true; }, settings, {-25, 50, 375, 250, 125}, 120));

    const LoadedSettings loaded = ReadSettings(ini, kFullHd, 120);
    Settings expected = settings;
    // The pixel geometry at 120 DPI divides by 1.25: -25 gives -20, 50 gives 40, 375 gives 300,
    // 250 gives 200 and 125 gives 100.
    expected.Left = -20;
    expected.Top = 40;
    expected.Width = 300;
    expected.Height = 200;
    expected.FolderWidth = 100;
    EXPECT_EQ(loaded.Values, expected);
    // Read back, Left -20 units is -25 pixels, which the clamp moves onto the screen at 0; the
    // rest fits and stays.
    EXPECT_EQ(loaded.Geometry, (WindowGeometry{0, 50, 375, 250, 125}));
}

TEST(SettingsTest, FileWithOnlyWidthKeepsTheRestAndGainsTheMissingKeys) {
    MemoryIniStore ini;
    ini.Put(kSettingsSection, u"Width", u"900");
    const LoadedSettings loaded = ReadSettings(ini, kFullHd, 96);
    Settings expected;
    expected.Left = 610;
    expected.Top = 290;
    expected.Width = 900;
    EXPECT_EQ(loaded.Values, expected);
    EXPECT_EQ(loaded.Geometry, (WindowGeometry{610, 290, 900, 500, 128}));

    ASSERT_TRUE(WriteSettings(
        ini, [] { return true; }, loaded.Values, loaded.Geometry, 96));
    // Like the profile functions, the store rewrites Width in place and appends every missing key after it.
    Entries expectedFile = kDefaultFile;
    // Width leaves its default place at index 2 and goes first, where the existing key already
    // stood, with the appended keys following in default order.
    expectedFile.erase(expectedFile.begin() + 2);
    expectedFile.insert(expectedFile.begin(), {u"Width", u"900"});
    EXPECT_EQ(ini.Entries(kSettingsSection), expectedFile);
}

TEST(SettingsTest, NothingIsWrittenWhenTheFolderCannotBeCreated) {
    MemoryIniStore ini;
    int calls = 0;
    // The lambda stands for creating the settings folder; returning false must stop WriteSettings
    // before any store write and after exactly one call.
    EXPECT_FALSE(WriteSettings(
        ini,
        [&] {
            ++calls;
            return false;
        },
        Settings{}, {610, 290, 700, 500, 128}, 96));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ini.WriteCount(), 0);
    EXPECT_FALSE(ini.FileExists());
}

TEST(SettingsTest, FailedWritesAreReported) {
    MemoryIniStore ini;
    // Every store write fails from here on, and WriteSettings must return false with no file left
    // behind.
    ini.FailWrites();
    EXPECT_FALSE(WriteSettings(
        ini, [] { return true; }, Settings{}, {610, 290, 700, 500, 128}, 96));
    EXPECT_FALSE(ini.FileExists());
}

}  // namespace
}  // namespace norvane
