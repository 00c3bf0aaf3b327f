// The data locations on Windows: the executable's folder, the shell's known folders under Wine, and resolving with
// and without the marker beside a stand-in program folder in a temporary directory.
#include "platform/win32/Win32LocationServices.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/Settings.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32IniStore.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;

// GetFileAttributesW gives INVALID_FILE_ATTRIBUTES for a missing path, which reads as false.
bool IsFolder(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Creates or truncates an empty file; the handle is closed as soon as the wrapper leaves scope.
void Touch(const fs::path& path) {
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << "cannot create " << PathToUtf8(path);
    const UniqueKernelHandle owner(handle);
}

// The real services with the program and the known folders moved into a temporary directory.
class RelocatedServices final : public Win32LocationServices {
  public:
    explicit RelocatedServices(const fs::path& root) : root_(root) {}

    fs::path ProgramFolder() override { return root_ / L"Program Files" / L"Norvane"; }
    fs::path DocumentsFolder() override { return root_ / L"Users" / L"\u00c5sa" / L"Documents"; }
    fs::path RoamingAppDataFolder() override { return root_ / L"Users" / L"\u00c5sa" / L"AppData" / L"Roaming"; }

  private:
    fs::path root_;
};

// Process id and tick count keep concurrent and repeated runs apart; the name holds non-ASCII
// letters.
fs::path UniqueTempFolder() {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    return fs::path(temp) / (L"Norvane-\u4f4d\u7f6e-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(GetTickCount64()));
}

class Win32LocationServicesTest : public ::testing::Test {
  protected:
    // Only the program folder exists at first, so a test can see what resolution creates under
    // Users.
    Win32LocationServicesTest() { fs::create_directories(services_.ProgramFolder()); }
    ~Win32LocationServicesTest() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Declared before services_, so root_ is initialised first and services_ is built from the
    // finished path.
    fs::path root_ = UniqueTempFolder();
    RelocatedServices services_{root_};
};

TEST(Win32LocationServicesRealTest, ProgramFolderHoldsTheExecutable) {
    Win32LocationServices services;
    const fs::path folder = services.ProgramFolder();
    EXPECT_TRUE(folder.is_absolute()) << PathToUtf8(folder);
    EXPECT_TRUE(IsFolder(folder)) << PathToUtf8(folder);
    // The test executable sits in the folder the real services report.
    EXPECT_TRUE(services.FileExists(folder / L"norvane_win_tests.exe")) << PathToUtf8(folder);
    // The reported folder carries no trailing backslash.
    EXPECT_NE(folder.wstring().back(), L'\\');
}

TEST(Win32LocationServicesRealTest, KnownFoldersAreExistingAbsoluteFolders) {
    Win32LocationServices services;
    const fs::path documents = services.DocumentsFolder();
    const fs::path roaming = services.RoamingAppDataFolder();
    for (const fs::path& folder : {documents, roaming}) {
        EXPECT_TRUE(folder.is_absolute()) << PathToUtf8(folder);
        EXPECT_TRUE(IsFolder(folder)) << PathToUtf8(folder);
    }
    EXPECT_NE(documents, roaming);
}

TEST_F(Win32LocationServicesTest, FileExistsIsTrueForFilesOnly) {
    const fs::path program = services_.ProgramFolder();
    Touch(program / L"SaveToAppFolder.ini");
    EXPECT_TRUE(services_.FileExists(program / L"SaveToAppFolder.ini"));
    EXPECT_FALSE(services_.FileExists(program / L"Missing.ini"));
    // A folder at the given path is not reported as a file.
    EXPECT_FALSE(services_.FileExists(program));
}

TEST_F(Win32LocationServicesTest, MarkerKeepsDataAndSettingsBesideTheProgram) {
    const fs::path program = services_.ProgramFolder();
    Touch(program / L"SaveToAppFolder.ini");
    const DataLocations locations = ResolveDataLocations(services_);
    EXPECT_EQ(locations.DataFileName, program / L"Norvane.db");
    EXPECT_EQ(locations.SettingsFileName, program / L"Settings.ini");
    // With the marker present, resolution creates nothing under the user folders.
    EXPECT_FALSE(fs::exists(root_ / L"Users"));

    Win32IniStore ini(locations.SettingsFileName);
    const LoadedSettings loaded = ReadSettings(ini, {1920, 1080, 1920, 1080}, 96);
    ASSERT_TRUE(WriteSettings(
        ini, [&] { return services_.EnsureDirectory(locations.SettingsFolder); }, loaded.Values, loaded.Geometry, 96));
    EXPECT_TRUE(services_.FileExists(program / L"Settings.ini"));
    EXPECT_FALSE(fs::exists(root_ / L"Users"));
}

// The user tree does not exist yet, so both folders must be created together with every missing
// parent.
TEST_F(Win32LocationServicesTest, WithoutMarkerTheUserFoldersAreCreatedWithTheirParents) {
    const DataLocations locations = ResolveDataLocations(services_);
    EXPECT_EQ(locations.DataFolder, services_.DocumentsFolder() / L"Norvane");
    EXPECT_EQ(locations.SettingsFolder, services_.RoamingAppDataFolder() / L"Norvane");
    EXPECT_TRUE(locations.DataFolderExists);
    EXPECT_TRUE(locations.SettingsFolderExists);
    EXPECT_TRUE(IsFolder(locations.DataFolder));
    EXPECT_TRUE(IsFolder(locations.SettingsFolder));
}

// A file where a folder should be makes creation fail; that is recorded, not reported, and the settings skip the
// write.
TEST_F(Win32LocationServicesTest, UncreatableFolderIsRecordedAndWritesAreSkipped) {
    fs::create_directories(services_.DocumentsFolder());
    fs::create_directories(services_.RoamingAppDataFolder());
    // A file named like the settings folder makes the folder impossible to create.
    Touch(services_.RoamingAppDataFolder() / L"Norvane");
    const DataLocations locations = ResolveDataLocations(services_);
    EXPECT_TRUE(locations.DataFolderExists);
    EXPECT_FALSE(locations.SettingsFolderExists);

    Win32IniStore ini(locations.SettingsFileName);
    // The callback fails, so WriteSettings returns false and no settings file is written.
    EXPECT_FALSE(WriteSettings(
        ini, [&] { return services_.EnsureDirectory(locations.SettingsFolder); }, Settings{}, {610, 290, 700, 500, 128},
        96));
    EXPECT_FALSE(ini.FileExists());
}

}  // namespace
}  // namespace norvane
