// The data locations on Windows: the executable's folder, the shell's known folders and the file store's folder
// creation.
#include "platform/win32/Win32LocationServices.h"

#include "platform/win32/UniqueHandle.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <stdexcept>
#include <string>

namespace norvane {
namespace {

namespace fs = std::filesystem;

// The longest path the system can hand out, in UTF-16 code units.
constexpr DWORD kMaxPathChars = 32768;

// CoTaskMemFree is imported from a DLL, so its address cannot be a template argument.
void FreeTaskMemory(PWSTR text) {
    CoTaskMemFree(text);
}
using UniqueTaskString = UniqueHandle<PWSTR, FreeTaskMemory>;

fs::path KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR raw = nullptr;
    // KF_FLAG_CREATE: a known folder the user deleted is brought back rather than failing the lookup.
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &raw);
    // The string is freed whether or not the call succeeded.
    const UniqueTaskString owner(raw);
    if (FAILED(result) || raw == nullptr) {
        return {};
    }
    return fs::path(raw);
}

}  // namespace

fs::path ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            throw std::runtime_error("Cannot find the program's own file name (system error " +
                                     std::to_string(GetLastError()) + ")");
        }
        // A cut name fills the buffer exactly; only a shorter answer is whole.
        if (length < buffer.size()) {
            buffer.resize(length);
            return fs::path(buffer);
        }
        if (buffer.size() >= kMaxPathChars) {
            throw std::runtime_error("The program's own file name is longer than the system allows");
        }
        buffer.resize(buffer.size() * 2);
    }
}

fs::path Win32LocationServices::ProgramFolder() {
    return ExecutablePath().parent_path();
}

bool Win32LocationServices::FileExists(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

fs::path Win32LocationServices::DocumentsFolder() {
    return KnownFolder(FOLDERID_Documents);
}

fs::path Win32LocationServices::RoamingAppDataFolder() {
    return KnownFolder(FOLDERID_RoamingAppData);
}

bool Win32LocationServices::EnsureDirectory(const fs::path& dir) {
    return files_.EnsureDirectory(dir);
}

}  // namespace norvane
