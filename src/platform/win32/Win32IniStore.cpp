// The settings file on the Win32 profile-string functions.
#include "platform/win32/Win32IniStore.h"

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideText.h"

#include <windows.h>

#include <string>

namespace norvane {
namespace {

// Far beyond any value the program writes; only a damaged file gets near it, and it is then read cut short.
constexpr std::size_t kMaxValueChars = std::size_t{1} << 24;
constexpr std::size_t kFirstBufferChars = 256;
constexpr unsigned char kUtf16LeBom[] = {0xFF, 0xFE};

// The value, or `fallback` when the key is missing. The profile functions return the number of characters copied,
// which is the buffer size less one whenever the value was cut; the buffer then grows until the whole value fits.
std::wstring ReadWithFallback(const std::wstring& file,
                              const std::wstring& section,
                              const std::wstring& key,
                              const wchar_t* fallback) {
    std::wstring buffer(kFirstBufferChars, L'\0');
    for (;;) {
        const DWORD copied = GetPrivateProfileStringW(section.c_str(), key.c_str(), fallback, buffer.data(),
                                                      static_cast<DWORD>(buffer.size()), file.c_str());
        if (copied + std::size_t{1} < buffer.size() || buffer.size() >= kMaxValueChars) {
            buffer.resize(copied);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

bool Win32IniStore::FileExists() {
    if (file_.empty()) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(file_.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::u16string> Win32IniStore::ReadString(std::u16string_view section, std::u16string_view key) {
    if (file_.empty()) {
        return std::nullopt;
    }
    // The profile functions answer a missing key with the caller's default. No value can equal two different
    // defaults, so a key is missing exactly when both come back.
    static constexpr wchar_t kMissing[] = L"\x01missing\x02";
    static constexpr wchar_t kMissingToo[] = L"\x02missing\x01";
    const std::wstring file = file_.wstring();
    const std::wstring wideSection = Wide(section);
    const std::wstring wideKey = Wide(key);
    std::wstring value = ReadWithFallback(file, wideSection, wideKey, kMissing);
    if (value == kMissing && ReadWithFallback(file, wideSection, wideKey, kMissingToo) == kMissingToo) {
        return std::nullopt;
    }
    return std::u16string(value.begin(), value.end());
}

bool Win32IniStore::WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    if (file_.empty()) {
        return false;
    }
    // CREATE_NEW never touches a file that is already there; when the folder is missing this fails and so does the
    // write below, which is the answer.
    const HANDLE raw =
        CreateFileW(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (raw != INVALID_HANDLE_VALUE) {
        UniqueKernelHandle created(raw);
        DWORD written = 0;
        const BOOL ok = WriteFile(created.Get(), kUtf16LeBom, sizeof kUtf16LeBom, &written, nullptr);
        created.Reset();
        if (!ok || written != sizeof kUtf16LeBom) {
            DeleteFileW(file_.c_str());
            return false;
        }
    }
    return WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(), file_.c_str()) !=
           FALSE;
}

}  // namespace norvane
