// The profile-string store on real files in a temporary folder (with a non-ASCII name): missing files and keys,
// long and non-ASCII values, and a settings file written by hand in either encoding the profile functions read.
#include "platform/win32/Win32IniStore.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/FileStore.h"
#include "core/Settings.h"
#include "core/Utf.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;

// Shares read and write access so this handle does not block the store or another open of the same
// file, and turns INVALID_HANDLE_VALUE into null so callers can test the result as a boolean, as
// PutBytes and Bytes do.
UniqueKernelHandle Open(const fs::path& path, DWORD access, DWORD disposition) {
    const HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    return UniqueKernelHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Written and read with plain Win32 calls, independent of the profile functions.
void PutBytes(const fs::path& path, std::string_view bytes) {
    // CREATE_ALWAYS truncates an existing file, so the bytes written here replace whatever the
    // file held before.
    const UniqueKernelHandle file = Open(path, GENERIC_WRITE, CREATE_ALWAYS);
    // A failed ASSERT inside this void helper returns from the helper only; the calling test
    // carries on.
    ASSERT_TRUE(file) << "cannot create " << PathToUtf8(path);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

// Returns an empty string when the file cannot be opened, so a missing file and an empty file read
// alike.
std::string Bytes(const fs::path& path) {
    const UniqueKernelHandle file = Open(path, GENERIC_READ, OPEN_EXISTING);
    if (!file) {
        return {};
    }
    // Reads at most 1 MiB (1048576 bytes) in one call, then cuts the buffer to the count actually
    // read.
    std::string bytes(1 << 20, '\0');
    DWORD read = 0;
    ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    return bytes;
}

// Builds the bytes of a UTF-16LE file: the mark FF FE, then each unit low byte first, so unit
// 0x0057 appends 57 00.
std::string Utf16LeFile(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// The file's text: UTF-16LE after a byte-order mark, otherwise ASCII.
std::u16string Text(const std::string& bytes) {
    std::u16string text;
    if (bytes.starts_with("\xFF\xFE")) {
        // Pairs the bytes after the two-byte mark little-endian; the i + 1 bound drops a trailing
        // odd byte.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 static_cast<unsigned char>(bytes[i + 1]) << 8));
        }
    } else {
        // Without the mark each byte becomes one unit, which gives the right text only for ASCII
        // files.
        text.assign(bytes.begin(), bytes.end());
    }
    return text;
}

// The lines of a file that hold a key, as they stand.
std::vector<std::u16string> KeyLines(const std::string& bytes) {
    // Lines are split on LF and a trailing CR is stripped, so CRLF and LF files both work; only
    // lines holding '=' are kept, which drops section headers and blank lines. For
    // "[General]\r\nWidth=900\r\n" the result is {"Width=900"}.
    std::vector<std::u16string> lines;
    const std::u16string text = Text(bytes);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) {
            end = text.size();
        }
        std::u16string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r') {
            line.pop_back();
        }
        if (line.find(u'=') != std::u16string::npos) {
            lines.push_back(line);
        }
        // Steps past the newline; when the last line has no newline, end is the text size and the
        // loop ends.
        start = end + 1;
    }
    return lines;
}

// UTF-8 so comparisons with UTF-8 literals work and a failing EXPECT_EQ prints readable text.
std::vector<std::string> Show(const std::vector<std::u16string>& lines) {
    std::vector<std::string> shown;
    for (const std::u16string& line : lines) {
        shown.push_back(Utf16ToUtf8(line));
    }
    return shown;
}

class Win32IniStoreTest : public ::testing::Test {
  protected:
    // The folder name holds the process id and a tick count so concurrent or repeated runs do not
    // share it, and non-ASCII letters so every path passes through wide-character file calls.
    Win32IniStoreTest() {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        dir_ = fs::path(temp) / (L"Norvane-\u0422\u0435\u0441\u0442-\u8bbe\u7f6e-" +
                                 std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64()));
        fs::create_directories(dir_);
    }
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    ~Win32IniStoreTest() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
};

TEST_F(Win32IniStoreTest, MissingFileAndMissingKeysReadAsNothing) {
    Win32IniStore ini(dir_ / L"Settings.ini");
    // Reading before any write must give nullopt and leave the file uncreated; FileExists becomes
    // true only after the first write.
    EXPECT_FALSE(ini.FileExists());
    EXPECT_EQ(ini.ReadString(u"General", u"Width"), std::nullopt);

    ASSERT_TRUE(ini.WriteString(u"General", u"Width", u"900"));
    ASSERT_TRUE(ini.WriteString(u"General", u"ShowHideHotkey", u""));
    EXPECT_TRUE(ini.FileExists());
    EXPECT_EQ(ini.ReadString(u"General", u"Width"), u"900");
    // The profile functions match names without regard to case.
    EXPECT_EQ(ini.ReadString(u"general", u"WIDTH"), u"900");
    // Present but empty is not missing.
    EXPECT_EQ(ini.ReadString(u"General", u"ShowHideHotkey"), u"");
    // A missing key in an existing section and a key in a missing section both read as nullopt.
    EXPECT_EQ(ini.ReadString(u"General", u"Height"), std::nullopt);
    EXPECT_EQ(ini.ReadString(u"Other", u"Width"), std::nullopt);
}

// The values used to tell a missing key apart must not hide a stored value that happens to look like one of them.
TEST_F(Win32IniStoreTest, StoredValueEqualToAMissingMarkerIsRead) {
    Win32IniStore ini(dir_ / L"Settings.ini");
    ASSERT_TRUE(ini.WriteString(u"General", u"Odd", u"\x01missing\x02"));
    EXPECT_EQ(ini.ReadString(u"General", u"Odd"), u"\x01missing\x02");
}

TEST_F(Win32IniStoreTest, LongValuesAreNotCut) {
    Win32IniStore ini(dir_ / L"Settings.ini");
    std::u16string longValue;
    // Appends "F1;", "F2;" up to "F24;" and then starts again at "F1;", until the value holds at
    // least 20000 units.
    for (int i = 0; longValue.size() < 20000; ++i) {
        longValue += u"F" + Utf8ToUtf16(std::to_string(i % 24 + 1)) + u";";
    }
    // The sizes sit on each side of 256 and just under 512, and the last is the whole value of at
    // least 20000 units; the streamed size labels which length failed.
    for (const std::size_t size : {std::size_t{255}, std::size_t{256}, std::size_t{511}, longValue.size()}) {
        const std::u16string value = longValue.substr(0, size);
        ASSERT_TRUE(ini.WriteString(u"General", u"HotkeyList", value));
        EXPECT_EQ(ini.ReadString(u"General", u"HotkeyList"), value) << size << " characters";
    }
}

// A file the store creates is UTF-16, so values outside the ANSI code page survive on disk.
TEST_F(Win32IniStoreTest, NewFileKeepsNonAsciiValues) {
    const fs::path file = dir_ / L"Settings.ini";
    Win32IniStore ini(file);
    ASSERT_TRUE(ini.WriteString(u"General", u"CurrentLanguage", u"中文(简体) Ελληνικά"));
    EXPECT_EQ(ini.ReadString(u"General", u"CurrentLanguage"), u"中文(简体) Ελληνικά");
    // The raw bytes are read with plain Win32 calls, so this check does not depend on the profile
    // functions agreeing with themselves.
    const std::string bytes = Bytes(file);
    EXPECT_TRUE(bytes.starts_with("\xFF\xFE"));
    // Exactly one key line is expected, holding the value unchanged after decoding from UTF-16LE.
    EXPECT_EQ(Show(KeyLines(bytes)), std::vector<std::string>{"CurrentLanguage=中文(简体) Ελληνικά"});
}

TEST_F(Win32IniStoreTest, WritingIntoAMissingFolderFailsAndCreatesNothing) {
    Win32IniStore ini(dir_ / L"missing" / L"Settings.ini");
    // The store is expected not to create a missing parent folder: the write fails and neither the
    // folder nor the file appears.
    EXPECT_FALSE(ini.WriteString(u"General", u"Width", u"900"));
    EXPECT_FALSE(ini.FileExists());
    EXPECT_FALSE(fs::exists(dir_ / L"missing"));
}

TEST_F(Win32IniStoreTest, StoreWithoutAFileNameReadsAndWritesNothing) {
    // An empty path: every call is expected to fail or read nothing.
    Win32IniStore ini{fs::path{}};
    EXPECT_FALSE(ini.WriteString(u"General", u"Width", u"900"));
    EXPECT_FALSE(ini.FileExists());
    EXPECT_EQ(ini.ReadString(u"General", u"Width"), std::nullopt);
}

// A settings file holding only Width keeps every other key at its default, and the next write rewrites Width in
// place and adds the missing keys after it in table order, in the file's own encoding.
TEST_F(Win32IniStoreTest, SettingsFileWithOnlyWidthGainsTheMissingKeysInOrder) {
    struct EncodingCase {
        const wchar_t* Name;
        std::string Bytes;
    };
    // The same text in both encodings: plain single-byte text with no mark, and UTF-16LE after the
    // FF FE mark.
    const EncodingCase cases[] = {
        {L"Ansi.ini", "[General]\r\nWidth=900\r\n"},
        {L"Utf16.ini", Utf16LeFile(u"[General]\r\nWidth=900\r\n")},
    };
    for (const EncodingCase& c : cases) {
        // Labels every failure in this iteration with the file name.
        SCOPED_TRACE(fs::path(c.Name).string());
        const fs::path file = dir_ / c.Name;
        PutBytes(file, c.Bytes);
        Win32IniStore ini(file);

        // Only Width comes from the file; expected starts from a default Settings and overrides
        // Left, Top and Width, so every other field must equal its default.
        const LoadedSettings loaded = ReadSettings(ini, {1920, 1080, 1920, 1080}, 96);
        Settings expected;
        expected.Left = 610;
        expected.Top = 290;
        expected.Width = 900;
        EXPECT_EQ(loaded.Values, expected);
        // Height 500 and FolderWidth 128 are not in the file, and they match the values the write
        // below puts on disk.
        EXPECT_EQ(loaded.Geometry, (WindowGeometry{610, 290, 900, 500, 128}));

        ASSERT_TRUE(WriteSettings(
            ini, [] { return true; }, loaded.Values, loaded.Geometry, 96));
        const std::string bytes = Bytes(file);
        // The rewritten file keeps its encoding: the mark is present only when the hand-written
        // file had it.
        EXPECT_EQ(bytes.starts_with("\xFF\xFE"), c.Bytes.starts_with("\xFF\xFE"));
        // Width stays first where it stood, and every key the file lacked follows it.
        EXPECT_EQ(Show(KeyLines(bytes)), (std::vector<std::string>{
                                             "Width=900",
                                             "Left=610",
                                             "Top=290",
                                             "Height=500",
                                             "FolderWidth=128",
                                             "SelectedFolder=0",
                                             "ShowHideHotkey=None",
                                             "EnableHotkey=1",
                                             "ShowFolder=1",
                                             "AutoHide=0",
                                             "HotkeyList=F1;F2;F3;F4;F5;F6;F7;F8;F9;F10;F11;F12;",
                                             "SkinColor=14258765",
                                             "CurrentLanguage=Default(English)",
                                             "TextShowVertical=0",
                                             "TextWaitingTime=100",
                                             "KeyWaitingTime=100",
                                             "MouseWaitingTime=100",
                                         }));
    }
}

}  // namespace
}  // namespace norvane
