// The system's file dialogs: the request each kind hands to the system, the chosen file or none, and the rest of
// the program shut off while one shows.
#include "kit/FileDialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "KitTestSupport.h"

namespace norvane::kit::testing {
namespace {

// A snapshot of the request the shower received, plus the state of two windows at the moment it
// was shown.
struct Seen {
    FileDialogs::Kind Kind;
    HWND Owner;
    std::wstring Filter;  // with its zeros
    std::wstring Title;
    std::wstring DefaultExtension;
    std::wstring FileName;
    std::wstring InitialFolder;
    DWORD Flags;
    // Whether the unrelated window was still enabled while the shower ran.
    bool OtherWindowEnabled;
    // Whether the owner still had WS_EX_TOPMOST while the shower ran.
    bool OwnerTopmost;
};

// Shows the dialog through a recording shower that answers with `answer` (none: Cancel).
std::optional<std::filesystem::path> ShowRecorded(FileDialogs::Kind kind,
                                                  HWND owner,
                                                  HWND other,
                                                  const FileDialogOptions& options,
                                                  const std::optional<std::wstring>& answer,
                                                  Seen& seen) {
    // SetShower returns the shower it replaces; that one is restored after the call, so later
    // tests do not keep this lambda, which holds references to the locals.
    const FileDialogs::Shower previous = FileDialogs::SetShower([&](FileDialogs::Kind k, OPENFILENAMEW& request) {
        std::wstring filter;
        // The filter is a run of zero-terminated strings ended by an empty one; each piece is
        // re-added with its own zero, e.g. "(*.nvpak)" and "*.nvpak" give 9+1+7+1 = 18 units.
        for (const wchar_t* p = request.lpstrFilter; *p != L'\0'; p += wcslen(p) + 1) {
            filter += p;
            filter.push_back(L'\0');
        }
        // The default extension and initial folder may be null in the request and are then
        // recorded as empty.
        seen = Seen{k,
                    request.hwndOwner,
                    filter,
                    request.lpstrTitle,
                    request.lpstrDefExt != nullptr ? request.lpstrDefExt : L"",
                    request.lpstrFile,
                    request.lpstrInitialDir != nullptr ? request.lpstrInitialDir : L"",
                    request.Flags,
                    IsWindowEnabled(other) != FALSE,
                    (GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0};
        // Returning false from the shower is how Cancel is reported.
        if (!answer) {
            return false;
        }
        // The answer is written into the request's own file buffer; the test expects Save or Open
        // to return exactly this path.
        answer->copy(request.lpstrFile, request.nMaxFile - 1);
        request.lpstrFile[answer->size()] = L'\0';
        return true;
    });
    // The kind chooses which entry point is tested, so both go through the same shower.
    std::optional<std::filesystem::path> result =
        kind == FileDialogs::Kind::Save ? FileDialogs::Save(owner, options) : FileDialogs::Open(owner, options);
    FileDialogs::SetShower(previous);
    return result;
}

// Both kinds get the same options. They must pass them through unchanged and set their own flags.
// Other windows must be disabled and the owner must not be topmost while the dialog shows, and
// both must be restored afterwards.
TEST(FileDialogsTest, EachKindAsksTheSystemForItsChecksAndTheProgramWaits) {
    HostWindow owner(WS_EX_TOPMOST);
    HostWindow other;
    const FileDialogOptions options{.Title = L"Export",
                                    .FilterName = L"(*.nvpak)",
                                    .FilterPattern = L"*.nvpak",
                                    .DefaultExtension = L"nvpak",
                                    .FileName = L"Mail",
                                    .InitialFolder = L"C:\\users\\me\\Documents"};
    struct Case {
        FileDialogs::Kind Kind;
        DWORD Required;
        DWORD Absent;
    };
    // Save asks for an overwrite prompt and must not require the file to exist; Open requires the
    // file to exist and must not ask for an overwrite prompt.
    for (const Case& c : {Case{FileDialogs::Kind::Save, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, OFN_FILEMUSTEXIST},
                          Case{FileDialogs::Kind::Open, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, OFN_OVERWRITEPROMPT}}) {
        SCOPED_TRACE(c.Kind == FileDialogs::Kind::Save ? "save" : "open");
        Seen seen{};
        const std::optional<std::filesystem::path> chosen =
            ShowRecorded(c.Kind, owner.Handle(), other.Handle(), options, L"C:\\out\\Mail.nvpak", seen);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->wstring(), L"C:\\out\\Mail.nvpak");
        EXPECT_EQ(seen.Kind, c.Kind);
        EXPECT_EQ(seen.Owner, owner.Handle());
        EXPECT_EQ(seen.Filter, std::wstring(L"(*.nvpak)\0*.nvpak\0", 18));
        EXPECT_EQ(seen.Title, L"Export");
        EXPECT_EQ(seen.DefaultExtension, L"nvpak");
        EXPECT_EQ(seen.FileName, L"Mail");
        EXPECT_EQ(seen.InitialFolder, L"C:\\users\\me\\Documents");
        EXPECT_EQ(seen.Flags & c.Required, c.Required);
        EXPECT_EQ(seen.Flags & c.Absent, 0u);
        EXPECT_FALSE(seen.OtherWindowEnabled) << "the program's other windows stay usable behind the dialog";
        EXPECT_FALSE(seen.OwnerTopmost) << "a topmost owner covers its dialog";
        EXPECT_TRUE(IsWindowEnabled(other.Handle())) << "the other window stayed disabled";
        EXPECT_NE(GetWindowLongPtrW(owner.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "the owner stayed low";
    }
}

// With no answer the shower returns false, and Open must then give no path.
TEST(FileDialogsTest, CancelChoosesNothing) {
    HostWindow owner;
    HostWindow other;
    Seen seen{};
    EXPECT_FALSE(
        ShowRecorded(FileDialogs::Kind::Open, owner.Handle(), other.Handle(), FileDialogOptions{}, std::nullopt, seen)
            .has_value());
}

// The system's own dialog, closed from inside its modal loop.
TEST(FileDialogsTest, TheSystemsDialogShowsAndCancels) {
    HostWindow owner;
    const DWORD thread = GetCurrentThreadId();
    HWND dialog = nullptr;
    // After 800 ms the timer runs inside the system dialog's modal loop. It finds this thread's
    // visible dialog-class window and cancels it as the Cancel button would.
    const OneShot cancel(800, [&] {
        EnumThreadWindows(
            thread,
            [](HWND window, LPARAM found) -> BOOL {
                wchar_t name[16]{};
                GetClassNameW(window, name, 16);
                if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
                    *reinterpret_cast<HWND*>(found) = window;
                    // Returning FALSE stops the enumeration at the first match.
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&dialog));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // If the cancel did not close the dialog, this closes it so the test does not hang.
    const OneShot watchdog(8000, [&] { PostMessageW(dialog, WM_CLOSE, 0, 0); });
    EXPECT_FALSE(FileDialogs::Open(
                     owner.Handle(),
                     FileDialogOptions{.Title = L"Import", .FilterName = L"(*.nvpak)", .FilterPattern = L"*.nvpak"})
                     .has_value());
    // A null handle means the timer found no visible dialog window.
    EXPECT_NE(dialog, nullptr) << "no system dialog showed";
}

}  // namespace
}  // namespace norvane::kit::testing
