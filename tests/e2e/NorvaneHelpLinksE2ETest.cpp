// The Help menu's update check and contact entries of the real Norvane.exe, against an update server on the
// loopback address run by the test, with a recorder standing in for the browser and the mail program.
#include "LoopbackHttpServer.h"
#include "NorvaneFixture.h"
#include "NorvaneMenuFixture.h"

#include <gtest/gtest.h>

#include "core/BuiltInStrings.h"
#include "core/LanguageStrings.h"
#include "core/ProductInfo.h"

namespace norvane {
namespace {

using namespace e2e;
namespace fs = std::filesystem;

// The control of a message box that holds its text.
constexpr int kMessageBoxText = 0xFFFF;

// Makes the recorder the program that opens http, https and mailto addresses in this Wine prefix while it lives,
// and puts the previous commands back afterwards.
class OpenRecorderAsBrowser {
  public:
    OpenRecorderAsBrowser(const std::wstring& recorder, const fs::path& log) {
        const std::wstring command = L"\"" + recorder + L"\" \"" + log.wstring() + L"\" \"%1\"";
        for (const wchar_t* scheme : {L"http", L"https", L"mailto"}) {
            Saved& saved = saved_.emplace_back();
            saved.Key = std::wstring(L"Software\\Classes\\") + scheme + L"\\shell\\open\\command";
            wchar_t previous[1024];
            DWORD size = sizeof previous;
            saved.Existed = RegGetValueW(HKEY_LOCAL_MACHINE, saved.Key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr,
                                         previous, &size) == ERROR_SUCCESS;
            if (saved.Existed) {
                saved.Previous = previous;
            }
            Set(saved.Key, command);
        }
    }

    ~OpenRecorderAsBrowser() {
        for (const Saved& saved : saved_) {
            if (saved.Existed) {
                Set(saved.Key, saved.Previous);
            } else {
                RegDeleteKeyW(HKEY_LOCAL_MACHINE, saved.Key.c_str());
            }
        }
    }

    OpenRecorderAsBrowser(const OpenRecorderAsBrowser&) = delete;
    OpenRecorderAsBrowser& operator=(const OpenRecorderAsBrowser&) = delete;

    // The command the shell reads for a scheme, through the merged view of the classes.
    static std::wstring CommandFor(const std::wstring& scheme) {
        wchar_t command[1024];
        DWORD size = sizeof command;
        const std::wstring key = scheme + L"\\shell\\open\\command";
        return RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, command, &size) ==
                       ERROR_SUCCESS
                   ? std::wstring(command)
                   : std::wstring();
    }

  private:
    struct Saved {
        std::wstring Key;
        bool Existed = false;
        std::wstring Previous;
    };

    static void Set(const std::wstring& key, const std::wstring& value) {
        HKEY handle = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) ==
            ERROR_SUCCESS) {
            RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
            RegCloseKey(handle);
        }
    }

    std::vector<Saved> saved_;
};

std::wstring ModuleFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(std::wstring(path, length)).parent_path().wstring();
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

std::wstring ClipboardText() {
    std::wstring text;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
                text = chars;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    return text;
}

bool IsTopmost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

POINT CentreOf(HWND window) {
    const RECT rect = ScreenRect(window);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class NorvaneHelpLinksE2ETest : public NorvaneMenuE2ETest {
  protected:
    // Main menu > Help > the entry at row.
    void ClickHelpEntry(const Running& running, int row) {
        const HWND menu = OpenMainMenu(running);
        ASSERT_NE(menu, nullptr) << "the main menu did not open";
        const HWND help = OpenSubmenu(running, menu, kHelpRow);
        ASSERT_NE(help, nullptr) << "the Help submenu did not open";
        Click(RowCentre(help, kHelpRows, row));
    }

    // The message box the last command showed, once it is there.
    HWND WaitForMessageBox(const Running& running) {
        HWND box = nullptr;
        Pump(10000, [&] { return (box = MessageBoxOf(running, nullptr)) != nullptr; });
        Pump(300);
        return box;
    }

    // Clicks a button of a message box and waits until the box has gone.
    void Answer(HWND box, int button) {
        const HWND control = GetDlgItem(box, button);
        ASSERT_NE(control, nullptr) << "the box has no button " << button;
        Click(CentreOf(control));
        EXPECT_TRUE(Pump(5000, [box] { return !IsWindow(box) || !IsWindowVisible(box); }))
            << "the message box stayed after its button was clicked";
        Pump(300);
    }

    // The lines of the recorder's log once there are `count` of them (or what there is after a wait).
    std::vector<std::string> WaitForOpened(std::size_t count) {
        std::vector<std::string> lines;
        Pump(15000, [&] { return (lines = Lines(opened_)).size() >= count; });
        return lines;
    }

    // What a shown box says: its caption, its text and which of the buttons it has.
    static void ExpectBox(HWND box, const std::u16string& caption, const std::u16string& text, bool question) {
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(WindowText(box), ToWide(caption));
        EXPECT_EQ(WindowText(GetDlgItem(box, kMessageBoxText)), ToWide(text));
        EXPECT_EQ(GetDlgItem(box, IDYES) != nullptr, question);
        EXPECT_EQ(GetDlgItem(box, IDNO) != nullptr, question);
        EXPECT_EQ(GetDlgItem(box, IDOK) != nullptr, !question);
        if (question) {
            EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(box, IDYES), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON)
                << "Yes is the default answer to the offer";
        }
    }

    fs::path opened_;
};

TEST_F(NorvaneHelpLinksE2ETest, TheUpdateCheckAndTheContactEntriesReachTheirServerProgramsAndClipboard) {
    const SharedStrings strings = ComputeLanguageStrings(BuiltInTable()).Shared;
    LoopbackHttpServer server;
    ASSERT_NE(server.Port(), 0) << "the local update server could not listen";
    const std::string base = server.Base();

    opened_ = root_ / L"opened.txt";
    const std::wstring recorder = ModuleFolder() + L"\\norvane_open_recorder.exe";
    ASSERT_NE(GetFileAttributesW(recorder.c_str()), INVALID_FILE_ATTRIBUTES) << "no recorder beside the tests";
    const OpenRecorderAsBrowser browser(recorder, opened_);
    for (const wchar_t* scheme : {L"http", L"https", L"mailto"}) {
        ASSERT_NE(OpenRecorderAsBrowser::CommandFor(scheme).find(recorder), std::wstring::npos)
            << "the shell would not run the recorder for " << ToUtf8(scheme);
    }

    // Norvane reads the server from its environment, which it takes from this process when it starts.
    SetEnvironmentVariableW(L"NORVANE_UPDATE_SERVER", std::wstring(base.begin(), base.end()).c_str());
    Running& running = StartAndWait(PrepareCopy(L"help-links"));
    SetEnvironmentVariableW(L"NORVANE_UPDATE_SERVER", nullptr);
    ASSERT_NE(running.Main, nullptr);
    Pump(1500);

    // A newer version: the offer, answered No, opens nothing; the main window steps back while the box shows.
    server.SetResponse(LoopbackHttpServer::Ok("[1001]"));
    ASSERT_TRUE(IsTopmost(running.Main));
    ClickHelpEntry(running, kCheckForUpdateRow);
    HWND box = WaitForMessageBox(running);
    ExpectBox(box, strings.Information_Str, strings.A_new_version_is_available_Str, true);
    EXPECT_FALSE(IsTopmost(running.Main)) << "the main window covers the box";
    SaveScreenshot(L"update_newer_question.png");
    Answer(box, IDNO);
    EXPECT_TRUE(Pump(3000, [&running] { return IsTopmost(running.Main); }))
        << "the main window did not take the topmost band back";
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    EXPECT_EQ(request.rfind("GET /code/checkforupdates.php HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("User-Agent: Norvane/1.1\r\n"), std::string::npos) << request;

    // Answered Yes, the installer's address on the same server goes to the browser.
    ClickHelpEntry(running, kCheckForUpdateRow);
    box = WaitForMessageBox(running);
    ExpectBox(box, strings.Information_Str, strings.A_new_version_is_available_Str, true);
    Answer(box, IDYES);
    std::vector<std::string> opened = WaitForOpened(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], base + "/nvapp_setup.exe");

    // The same version, with the line end a server may add.
    server.SetResponse(LoopbackHttpServer::Ok("[1000]\r\n"));
    ClickHelpEntry(running, kCheckForUpdateRow);
    box = WaitForMessageBox(running);
    ExpectBox(box, strings.Information_Str, strings.No_new_version_is_available_Str, false);
    SaveScreenshot(L"update_same_information.png");
    Answer(box, IDOK);

    // The web site and a mail to the support address.
    ClickHelpEntry(running, kHomePageRow);
    opened = WaitForOpened(2);
    ClickHelpEntry(running, kEmailRow);
    opened = WaitForOpened(3);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[1], Narrow(kProductWebAddress));
    EXPECT_EQ(opened[2], "mailto:" + Narrow(kProductSupportMail));

    // The messaging entries put their numbers on the clipboard and say so.
    for (const auto& [row, contact] : {std::pair{kWeixinRow, kWeixinContact}, std::pair{kQQRow, kQQContact}}) {
        ClickHelpEntry(running, row);
        box = WaitForMessageBox(running);
        ExpectBox(box, strings.Information_Str, strings.The_number_has_been_copied_to_the_clipboard_Str, false);
        EXPECT_EQ(ClipboardText(), ToWide(std::u16string(contact.Number)));
        if (row == kWeixinRow) {
            SaveScreenshot(L"contact_number_copied.png");
        }
        Answer(box, IDOK);
    }

    // The server gone: the web site opens instead, and no box shows, neither at once nor a little later.
    server.Stop();
    ClickHelpEntry(running, kCheckForUpdateRow);
    bool boxShown = false;
    Pump(15000, [&] {
        boxShown = boxShown || MessageBoxOf(running, nullptr) != nullptr;
        return Lines(opened_).size() >= 4;
    });
    Pump(1500, [&] { return boxShown = boxShown || MessageBoxOf(running, nullptr) != nullptr; });
    opened = Lines(opened_);
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[3], Narrow(kProductWebAddress));
    EXPECT_FALSE(boxShown) << "a failed check showed a message";

    Close(running);
}

}  // namespace
}  // namespace norvane
