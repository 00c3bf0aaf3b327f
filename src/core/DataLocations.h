// Where the data file and the settings file live: beside the program when a marker file says so, otherwise in the
// user's documents and roaming application-data folders.
#pragma once

#include <filesystem>

namespace norvane {

// Marks a copy of the program that keeps its data beside the executable; its content is never read.
inline constexpr char16_t kSaveToAppFolderName[] = u"SaveToAppFolder.ini";
// The folder created under the documents and the roaming application-data folders.
inline constexpr char16_t kUserFolderName[] = u"Norvane";
inline constexpr char16_t kDataFileName[] = u"Norvane.db";
inline constexpr char16_t kSettingsFileName[] = u"Settings.ini";

// What resolving the locations needs from the system.
class LocationServices {
  public:
    virtual ~LocationServices() = default;

    // The folder of the executable.
    virtual std::filesystem::path ProgramFolder() = 0;
    virtual bool FileExists(const std::filesystem::path& path) = 0;
    // The user's documents folder and roaming application-data folder; empty when the system cannot tell.
    virtual std::filesystem::path DocumentsFolder() = 0;
    virtual std::filesystem::path RoamingAppDataFolder() = 0;
    // Creates the folder with all missing parents. True when it exists afterwards.
    virtual bool EnsureDirectory(const std::filesystem::path& dir) = 0;
};

struct DataLocations {
    std::filesystem::path ProgramFolder;
    std::filesystem::path DataFolder;
    std::filesystem::path SettingsFolder;
    std::filesystem::path DataFileName;
    std::filesystem::path SettingsFileName;
    // A folder that could not be created is not reported; writes into it are skipped instead.
    bool DataFolderExists = false;
    bool SettingsFolderExists = false;
};

// Resolves the folders and file names and creates the two folders when they are missing. A known folder the system
// cannot name leaves its folder and file name empty and not existing.
DataLocations ResolveDataLocations(LocationServices& services);

}  // namespace norvane
