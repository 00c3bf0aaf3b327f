// The settings file as the program sees it: string values by section and key, read and written one at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvane {

// The Windows build reaches the file through the profile-string functions; native tests use an in-memory double.
class IniStore {
  public:
    virtual ~IniStore() = default;

    virtual bool FileExists() = 0;
    // The value as stored, or nothing when the key (or the file) is missing.
    virtual std::optional<std::u16string> ReadString(std::u16string_view section, std::u16string_view key) = 0;
    // Creates the file on first write. False when it could not be written.
    virtual bool WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) = 0;
};

}  // namespace norvane
