// Where the data file and the settings file live: beside the program when a marker file says so, otherwise in the
// user's documents and roaming application-data folders.
#include "core/DataLocations.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;

// The user's own folder under a known folder, created when missing.
void PlaceUserFolder(LocationServices& services, const fs::path& knownFolder, fs::path& folder, bool& exists) {
    if (knownFolder.empty()) {
        folder.clear();
        exists = false;
        return;
    }
    folder = knownFolder / kUserFolderName;
    exists = services.EnsureDirectory(folder);
}

}  // namespace

DataLocations ResolveDataLocations(LocationServices& services) {
    DataLocations locations;
    locations.ProgramFolder = services.ProgramFolder();
    if (services.FileExists(locations.ProgramFolder / kSaveToAppFolderName)) {
        locations.DataFolder = locations.ProgramFolder;
        locations.SettingsFolder = locations.ProgramFolder;
        locations.DataFolderExists = true;
        locations.SettingsFolderExists = true;
    } else {
        PlaceUserFolder(services, services.DocumentsFolder(), locations.DataFolder, locations.DataFolderExists);
        PlaceUserFolder(services, services.RoamingAppDataFolder(), locations.SettingsFolder,
                        locations.SettingsFolderExists);
    }
    if (!locations.DataFolder.empty()) {
        locations.DataFileName = locations.DataFolder / kDataFileName;
    }
    if (!locations.SettingsFolder.empty()) {
        locations.SettingsFileName = locations.SettingsFolder / kSettingsFileName;
    }
    return locations;
}

}  // namespace norvane
