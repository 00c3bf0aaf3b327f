// The released Norvane as a user gets it: the copy the installer put in place plays into a target program, and the
// installer run again closes it before replacing it; the portable copy keeps its library and settings beside itself.
// tests/package/install_test.sh installs and unpacks the release and names the programs in the environment; without
// those names the tests are skipped.
#include "NorvaneFixture.h"

#include <gtest/gtest.h>

#include "core/ProductInfo.h"

namespace norvane {
namespace {

using namespace e2e;
namespace fs = std::filesystem;

constexpr DWORD kInstallerTimeoutMs = 60000;

class NorvanePackageE2ETest : public NorvaneAppE2ETest {
  protected:
    // Runs a program with arguments to its end, pumping this thread's messages meanwhile; its exit code, or none.
    std::optional<DWORD> RunToEnd(const std::wstring& program, const std::wstring& arguments, DWORD ms) {
        std::wstring commandLine = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process)) {
            ADD_FAILURE() << "cannot start " << ToUtf8(program) << ": " << GetLastError();
            return std::nullopt;
        }
        std::optional<DWORD> exitCode;
        if (Pump(ms, [&process] { return WaitForSingleObject(process.hProcess, 0) == 0; })) {
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            exitCode = code;
        } else {
            TerminateProcess(process.hProcess, 1);
        }
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        return exitCode;
    }
};

TEST_F(NorvanePackageE2ETest, TheInstalledCopyPlaysAndTheInstallerClosesItBeforeReplacingIt) {
    const std::wstring installed = EnvironmentValue(L"NORVANE_INSTALLED_EXE");
    const std::wstring setup = EnvironmentValue(L"NORVANE_SETUP_EXE");
    if (installed.empty() || setup.empty()) {
        GTEST_SKIP() << "NORVANE_INSTALLED_EXE and NORVANE_SETUP_EXE name an installed Norvane and its installer";
    }
    Running& running = StartWithTarget(installed);
    ASSERT_NE(running.Main, nullptr);
    SaveScreenshot(L"package_installed.png");
    TapKey(VK_F1);
    EXPECT_GE(WaitForText(std::wstring(kProductWebAddress.begin(), kProductWebAddress.end()),
                          std::chrono::steady_clock::now()),
              0)
        << "F1 did not type the first text; the target holds \"" << ToUtf8(EditText()) << "\"";

    // The installer finds the running copy by its class name, asks it to close and waits for it.
    const std::optional<DWORD> setupExit = RunToEnd(setup, L"/S", kInstallerTimeoutMs);
    ASSERT_TRUE(setupExit.has_value()) << "the installer did not end";
    EXPECT_EQ(*setupExit, 0u);
    DWORD exitCode = 1;
    ASSERT_TRUE(HasExited(running, 0, &exitCode)) << "the installer replaced the files under a running Norvane";
    EXPECT_EQ(exitCode, 0u) << "Norvane did not end by its own close";
    EXPECT_TRUE(fs::exists(fs::path(installed)));
}

TEST_F(NorvanePackageE2ETest, ThePortableCopyKeepsItsLibraryAndSettingsBesideIt) {
    const std::wstring portable = EnvironmentValue(L"NORVANE_PORTABLE_EXE");
    if (portable.empty()) {
        GTEST_SKIP() << "NORVANE_PORTABLE_EXE names Norvane.exe in an unpacked portable zip";
    }
    const fs::path folder = fs::path(portable).parent_path();
    ASSERT_FALSE(fs::exists(folder / L"Norvane.db")) << "the folder is not fresh";
    Running& running = StartAndWait(portable);
    ASSERT_NE(running.Main, nullptr);
    EXPECT_TRUE(fs::exists(folder / L"Norvane.db"));
    Close(running);
    EXPECT_TRUE(fs::exists(folder / L"Settings.ini"));
}

}  // namespace
}  // namespace norvane
