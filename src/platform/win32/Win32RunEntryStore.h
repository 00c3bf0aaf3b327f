// The per-user run entry in the registry: HKCU\Software\Microsoft\Windows\CurrentVersion\Run.
#pragma once

#include <string>

#include "core/StartWithWindows.h"

namespace norvane {

class Win32RunEntryStore final : public RunEntryStore {
  public:
    // The value name may be changed for tests, so they never touch Norvane's own entry.
    explicit Win32RunEntryStore(std::u16string valueName = std::u16string(kRunEntryName));

    std::optional<std::u16string> Read() override;
    bool Write(std::u16string_view command) override;
    bool Remove() override;

  private:
    std::wstring valueName_;
};

}  // namespace norvane
