// The system's file dialogs for saving and opening one file, modal to the whole program like the kit's dialogs.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace norvane::kit {

struct FileDialogOptions {
    std::wstring Title{};
    // One description and one pattern, such as L"(*.nvpak)" and L"*.nvpak".
    std::wstring FilterName{};
    std::wstring FilterPattern{};
    // Added to a name typed without extension, without the dot.
    std::wstring DefaultExtension{};
    std::wstring FileName{};
    std::filesystem::path InitialFolder{};
};

class FileDialogs {
  public:
    enum class Kind { Save, Open };
    // The call that shows a dialog, with GetSaveFileNameW's or GetOpenFileNameW's structure; true for a chosen file.
    // Tests replace it.
    using Shower = std::function<bool(Kind kind, OPENFILENAMEW& request)>;

    // Save asks before overwriting and needs an existing folder; Open needs an existing file. None on Cancel.
    static std::optional<std::filesystem::path> Save(HWND owner, const FileDialogOptions& options);
    static std::optional<std::filesystem::path> Open(HWND owner, const FileDialogOptions& options);

    // An empty shower restores the system's dialogs. Returns the previous one.
    static Shower SetShower(Shower shower);

  private:
    static std::optional<std::filesystem::path> Show(HWND owner, const FileDialogOptions& options, Kind kind);
};

}  // namespace norvane::kit
