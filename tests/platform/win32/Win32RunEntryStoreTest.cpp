// Tests for the run entry in the real registry, under a value name of the test's own so Norvane's entry is never
// touched: writing, reading back, the toggle, and removing an entry that is not there.
#include "platform/win32/Win32RunEntryStore.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace norvane {
namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char16_t kTestValue[] = u"NorvaneRunEntryTest";

class Win32RunEntryStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { store_.Remove(); }
    void TearDown() override { store_.Remove(); }

    // The value as the system's own reader sees it, and its type.
    static std::wstring RawValue(DWORD& type) {
        wchar_t text[512] = {};
        DWORD bytes = sizeof(text);
        if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"NorvaneRunEntryTest", RRF_RT_ANY, &type, text, &bytes) !=
            ERROR_SUCCESS) {
            return L"<none>";
        }
        return text;
    }

    Win32RunEntryStore store_{kTestValue};
};

TEST_F(Win32RunEntryStoreTest, AnEntryIsWrittenAsAStringReadBackAndRemoved) {
    EXPECT_FALSE(store_.Read().has_value());
    const std::u16string command = RunEntryCommand(u"C:\\Program Files\\Norvane\\Norvane.exe");
    ASSERT_TRUE(store_.Write(command));
    DWORD type = 0;
    EXPECT_EQ(RawValue(type), L"\"C:\\Program Files\\Norvane\\Norvane.exe\"");
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(store_.Read(), command);
    EXPECT_TRUE(store_.Remove());
    EXPECT_EQ(RawValue(type), L"<none>");
    EXPECT_TRUE(store_.Remove()) << "removing what is not there leaves no entry";
}

TEST_F(Win32RunEntryStoreTest, TheToggleWorksOnTheRegistry) {
    const std::u16string_view exe = u"C:\\Users\\Public\\Norvane\\Norvane.exe";
    EXPECT_TRUE(ToggleStartWithWindows(store_, exe));
    EXPECT_TRUE(StartsWithWindows(store_, exe));
    EXPECT_FALSE(ToggleStartWithWindows(store_, exe));
    EXPECT_FALSE(store_.Read().has_value());
}

TEST_F(Win32RunEntryStoreTest, AnExpandableEntryIsReadAsWritten) {
    const wchar_t text[] = L"\"%LOCALAPPDATA%\\Norvane\\Norvane.exe\"";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, L"NorvaneRunEntryTest", REG_EXPAND_SZ, text, sizeof(text)),
              ERROR_SUCCESS);
    EXPECT_EQ(store_.Read(), u"\"%LOCALAPPDATA%\\Norvane\\Norvane.exe\"");
}

}  // namespace
}  // namespace norvane
