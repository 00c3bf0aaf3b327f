// The settings file as the string table sees it from the first moment: no file until the data locations are
// resolved, then the real one.
#pragma once

#include <memory>
#include <utility>

#include "core/IniStore.h"

namespace norvane {

class SettingsIniStore final : public IniStore {
  public:
    void Attach(std::unique_ptr<IniStore> file) { file_ = std::move(file); }
    bool Attached() const { return file_ != nullptr; }

    bool FileExists() override { return file_ != nullptr && file_->FileExists(); }
    std::optional<std::u16string> ReadString(std::u16string_view section, std::u16string_view key) override {
        return file_ != nullptr ? file_->ReadString(section, key) : std::nullopt;
    }
    bool WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) override {
        return file_ != nullptr && file_->WriteString(section, key, value);
    }

  private:
    std::unique_ptr<IniStore> file_;
};

}  // namespace norvane
