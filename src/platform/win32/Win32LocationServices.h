// The data locations on Windows: the executable's folder, the shell's known folders and the file store's folder
// creation.
#pragma once

#include "core/DataLocations.h"
#include "platform/win32/Win32FileStore.h"

namespace norvane {

// The executable's full path, longer than MAX_PATH if need be. Throws std::runtime_error when the system cannot
// name it.
std::filesystem::path ExecutablePath();

// Not final: tests put the program folder somewhere else.
class Win32LocationServices : public LocationServices {
  public:
    // Throws std::runtime_error when the system cannot name the executable.
    std::filesystem::path ProgramFolder() override;
    // True for a file, not for a folder of that name.
    bool FileExists(const std::filesystem::path& path) override;
    std::filesystem::path DocumentsFolder() override;
    std::filesystem::path RoamingAppDataFolder() override;
    bool EnsureDirectory(const std::filesystem::path& dir) override;

  private:
    Win32FileStore files_;
};

}  // namespace norvane
