// The system's save and open dialogs behind the kit's modal scope.
#include "kit/FileDialogs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "kit/ModalScope.h"

namespace norvane::kit {
namespace {

// Room for the long paths the system allows, so a deep folder is never cut.
constexpr std::size_t kFileNameUnits = 32768;

FileDialogs::Shower& CurrentShower() {
    static FileDialogs::Shower shower;
    return shower;
}

}  // namespace

std::optional<std::filesystem::path> FileDialogs::Save(HWND owner, const FileDialogOptions& options) {
    return Show(owner, options, Kind::Save);
}

std::optional<std::filesystem::path> FileDialogs::Open(HWND owner, const FileDialogOptions& options) {
    return Show(owner, options, Kind::Open);
}

std::optional<std::filesystem::path> FileDialogs::Show(HWND owner, const FileDialogOptions& options, Kind kind) {
    std::wstring filter = options.FilterName;
    filter.push_back(L'\0');
    filter += options.FilterPattern;
    filter.push_back(L'\0');
    std::vector<wchar_t> fileName(kFileNameUnits, L'\0');
    options.FileName.copy(fileName.data(), std::min(options.FileName.size(), kFileNameUnits - 1));
    const std::wstring initialFolder = options.InitialFolder.wstring();

    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = fileName.data();
    request.nMaxFile = static_cast<DWORD>(fileName.size());
    request.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    request.lpstrTitle = options.Title.c_str();
    request.lpstrDefExt = options.DefaultExtension.empty() ? nullptr : options.DefaultExtension.c_str();
    request.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                    (kind == Kind::Save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);

    // As for a message box: the system disables the owner, the scope the program's other windows, and a topmost
    // owner steps back so that it does not cover the dialog.
    const ModalScope scope(nullptr, owner);
    bool chosen = false;
    if (CurrentShower()) {
        chosen = CurrentShower()(kind, request);
    } else {
        chosen = (kind == Kind::Save ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request)) != FALSE;
    }
    if (!chosen) {
        return std::nullopt;
    }
    return std::filesystem::path(fileName.data());
}

FileDialogs::Shower FileDialogs::SetShower(Shower shower) {
    return std::exchange(CurrentShower(), std::move(shower));
}

}  // namespace norvane::kit
