// Reads and writes the run entry with the registry's value functions; the Run key always exists for a user, and
// RegSetKeyValueW creates it otherwise.
#include "platform/win32/Win32RunEntryStore.h"

#include <windows.h>

namespace norvane {
namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

Win32RunEntryStore::Win32RunEntryStore(std::u16string valueName) : valueName_(valueName.begin(), valueName.end()) {}

std::optional<std::u16string> Win32RunEntryStore::Read() {
    DWORD bytes = 0;
    // REG_EXPAND_SZ is read as written: the entry's own quoting decides what runs, not an expansion here.
    constexpr DWORD kFlags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, valueName_.c_str(), kFlags, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, valueName_.c_str(), kFlags, nullptr, text.data(), &bytes) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    text.resize(wcsnlen(text.c_str(), text.size()));
    return std::u16string(text.begin(), text.end());
}

bool Win32RunEntryStore::Write(std::u16string_view command) {
    const std::wstring text(command.begin(), command.end());
    return RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, valueName_.c_str(), REG_SZ, text.c_str(),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool Win32RunEntryStore::Remove() {
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, valueName_.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace norvane
