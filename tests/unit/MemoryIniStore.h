// An INI file in memory: sections and keys in file order, looked up without regard to ASCII case as the profile
// functions do, with writes that can be made to fail.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/IniStore.h"

namespace norvane {

class MemoryIniStore final : public IniStore {
  public:
    // Sets a value directly (the file then exists), appending the key when it is new, as a write would.
    void Put(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    // The file disappears with all its contents.
    void Clear();
    // Every later write fails and changes nothing.
    void FailWrites(bool fail = true) { failWrites_ = fail; }

    // The keys of a section in file order, with their values.
    std::vector<std::pair<std::u16string, std::u16string>> Entries(std::u16string_view section) const;
    std::vector<std::u16string> Keys(std::u16string_view section) const;
    int WriteCount() const { return writeCount_; }

    bool FileExists() override { return exists_; }
    std::optional<std::u16string> ReadString(std::u16string_view section, std::u16string_view key) override;
    bool WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) override;

  private:
    struct Section {
        std::u16string name;
        std::vector<std::pair<std::u16string, std::u16string>> entries;
    };

    const Section* FindSection(std::u16string_view name) const;

    std::vector<Section> sections_;
    bool exists_ = false;
    bool failWrites_ = false;
    int writeCount_ = 0;
};

}  // namespace norvane
