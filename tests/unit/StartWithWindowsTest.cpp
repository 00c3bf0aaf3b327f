// Tests for the run entry: which command lines start this executable, and the Settings menu's toggle over a store
// that holds nothing, this copy, another copy, or refuses writes.
#include "core/StartWithWindows.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace norvane {
namespace {

// The path has a space and a comma, so an unquoted command would end at the space.
constexpr std::u16string_view kExe = u"C:\\Users\\Smith, John\\Apps\\Norvane\\Norvane.exe";

// Run entry held in memory; when refuse is set, Write fails and Remove leaves any value in place.
class MemoryRunEntry final : public RunEntryStore {
  public:
    std::optional<std::u16string> Read() override { return value; }
    bool Write(std::u16string_view command) override {
        if (refuse) {
            return false;
        }
        value = std::u16string(command);
        return true;
    }
    bool Remove() override {
        if (!refuse) {
            value.reset();
        }
        // Success means no value remains, so a refused Remove on an empty store still reports
        // true.
        return !value.has_value();
    }

    std::optional<std::u16string> value;
    bool refuse = false;
};

TEST(StartWithWindowsTest, TheCommandQuotesThePath) {
    // The command is the executable path wrapped in double quotes with no arguments.
    EXPECT_EQ(RunEntryCommand(kExe), u"\"C:\\Users\\Smith, John\\Apps\\Norvane\\Norvane.exe\"");
    EXPECT_TRUE(RunEntryStartsProgram(RunEntryCommand(kExe), kExe));
}

TEST(StartWithWindowsTest, CommandsThatStartThisExecutable) {
    struct Case {
        std::u16string_view Command;
        bool Starts;
    };
    // Matching ignores case, leading spaces, slash direction and any arguments after the program,
    // but the program must be the whole path and not a longer name.
    const Case cases[] = {
        {u"\"c:\\users\\smith, john\\apps\\norvane\\NORVANE.EXE\"", true},
        {u"  \"C:/Users/Smith, John/Apps/Norvane/Norvane.exe\" /minimized", true},
        {u"C:\\Apps\\Norvane.exe", false},
        {u"\"C:\\Users\\Smith, John\\Apps\\Norvane\\Norvane.exe.bak\"", false},
        {u"C:\\Users\\Smith, John\\Apps\\Norvane\\Norvane.exe", false},   // unquoted: the space ends the program
        {u"\"C:\\Users\\Smith, John\\Apps\\Norvane\\Norvane.exe", true},  // a missing closing quote ends the line
        {u"", false},
        {u"   ", false},
        {u"\"\"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunEntryStartsProgram(c.Command, kExe), c.Starts) << std::string(c.Command.begin(), c.Command.end());
    }
    // An unquoted path with no space ends at the first space, before its arguments, and then
    // matches.
    EXPECT_TRUE(RunEntryStartsProgram(u"C:\\Apps\\Norvane.exe -x", u"c:\\apps\\norvane.exe"));
}

TEST(StartWithWindowsTest, TheToggleTurnsThisCopyOnAndOffAndTakesOverAnotherCopysEntry) {
    MemoryRunEntry store;
    // The toggle returns the state that holds afterwards: on after the first call, off after the
    // second.
    EXPECT_FALSE(StartsWithWindows(store, kExe));
    EXPECT_TRUE(ToggleStartWithWindows(store, kExe));
    EXPECT_EQ(store.value, RunEntryCommand(kExe));
    EXPECT_FALSE(ToggleStartWithWindows(store, kExe));
    EXPECT_FALSE(store.value.has_value());

    // An entry for another copy reads as off, and turning on replaces it with this copy's command.
    store.value = u"\"D:\\Portable\\Norvane.exe\"";
    EXPECT_FALSE(StartsWithWindows(store, kExe));
    EXPECT_TRUE(ToggleStartWithWindows(store, kExe));
    EXPECT_EQ(store.value, RunEntryCommand(kExe));
}

TEST(StartWithWindowsTest, ARefusedChangeReportsTheStateThatRemains) {
    MemoryRunEntry store;
    store.refuse = true;
    // With writes refused on an empty store, the toggle stays off and returns false.
    EXPECT_FALSE(ToggleStartWithWindows(store, kExe));
    store.value = RunEntryCommand(kExe);
    // With a removal refused, this copy's entry remains, so the toggle returns true.
    EXPECT_TRUE(ToggleStartWithWindows(store, kExe));
}

}  // namespace
}  // namespace norvane
