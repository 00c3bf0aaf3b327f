// The settings file on the Win32 profile-string functions.
#pragma once

#include <filesystem>
#include <utility>

#include "core/IniStore.h"

namespace norvane {

// A file the store creates itself starts with a UTF-16LE byte-order mark, so that the profile functions keep it in
// UTF-16 and values outside the ANSI code page survive. An existing file keeps the encoding it has.
// A store without a file name (the system could not name the settings folder) has no file: it reads nothing and
// writes nothing, rather than letting the profile functions fall back to a file of their own choosing.
class Win32IniStore final : public IniStore {
  public:
    explicit Win32IniStore(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& File() const { return file_; }

    bool FileExists() override;
    std::optional<std::u16string> ReadString(std::u16string_view section, std::u16string_view key) override;
    bool WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) override;

  private:
    std::filesystem::path file_;
};

}  // namespace norvane
