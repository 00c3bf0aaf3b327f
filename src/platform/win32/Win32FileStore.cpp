// The file store on the Win32 API: the Windows build of Norvane and of its command-line tool.
#include "platform/win32/Win32FileStore.h"

#include "platform/win32/UniqueHandle.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

namespace norvane {
namespace {

namespace fs = std::filesystem;

// ReadFile and WriteFile count in DWORDs; larger buffers go through in pieces of this size.
constexpr DWORD kMaxChunk = DWORD{1} << 30;
// 64 KiB per read: the buffer grows by at most this much before each ReadFile call.
constexpr DWORD kReadChunk = DWORD{64} << 10;

void CloseFind(HANDLE find) {
    FindClose(find);
}
using UniqueFindHandle = UniqueHandle<HANDLE, CloseFind>;

// FormatMessageW with FORMAT_MESSAGE_ALLOCATE_BUFFER allocates with LocalAlloc, so the text is
// released with LocalFree.
struct LocalFreeDeleter {
    void operator()(wchar_t* text) const { LocalFree(text); }
};

std::string Quoted(const fs::path& path) {
    std::string text = "\"";
    text += PathToUtf8(path);
    text += '"';
    return text;
}

// Two calls: the first measures the UTF-8 length, the second converts. A failed measure gives size
// 0 and so an empty string.
std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// Trailing CR, LF and spaces are trimmed, so "message.\r\n" for code 5 becomes "message. (5)".
// When the system has no text, "system error (5)" is used instead.
std::string SystemMessage(DWORD error) {
    wchar_t* raw = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&raw), 0, nullptr);
    const std::unique_ptr<wchar_t, LocalFreeDeleter> owner(raw);
    std::wstring text = length == 0 ? std::wstring() : std::wstring(raw, length);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
        text.pop_back();
    }
    return (text.empty() ? std::string("system error") : ToUtf8(text)) + " (" + std::to_string(error) + ")";
}

[[noreturn]] void ThrowSystem(const std::string& what, DWORD error) {
    throw FileStoreError(what + ": " + SystemMessage(error));
}

// CreateFileW answers INVALID_HANDLE_VALUE, the kernel handle wrapper treats null as empty.
UniqueKernelHandle AdoptFile(HANDLE handle) {
    // Maps CreateFileW's failure value to null, so `!file` tests for failure.
    return UniqueKernelHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

DWORD Attributes(const fs::path& path) {
    return GetFileAttributesW(path.c_str());
}

// False both for files and for paths whose attributes cannot be read.
bool IsFolder(const fs::path& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// For decisions taken while a failure is already being reported: an unreadable answer counts as "not there".
bool ExistsQuietly(const fs::path& path) {
    return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

// A name beside `target` for the old file while ReplaceFileW runs without a caller's backup.
fs::path FreeSideName(FileStore& store, const fs::path& target) {
    constexpr int kMaxAttempts = 1000;
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        wchar_t suffix[48];
        std::swprintf(suffix, std::size(suffix), L".replaced-%lx-%x", GetCurrentProcessId(), counter++);
        fs::path candidate = target;
        candidate.replace_filename(target.filename().native() + suffix);
        if (!store.Exists(candidate)) {
            return candidate;
        }
    }
    throw FileStoreError("No free name beside " + Quoted(target));
}

// The buffer is resized before each read and shrunk to the bytes actually read. A read of 0 bytes
// marks the end. With limit 100000 on a larger file, it reads 65536 and then 34464 bytes, and
// stops at the limit. FILE_SHARE_READ lets other readers in but not writers.
std::vector<std::uint8_t> ReadUpTo(const fs::path& path, std::size_t limit) {
    const UniqueKernelHandle file = AdoptFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        ThrowSystem("Cannot open " + Quoted(path), GetLastError());
    }
    std::vector<std::uint8_t> bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0) {
        bytes.reserve(static_cast<std::size_t>(std::min<unsigned long long>(limit, size.QuadPart)));
    }
    // Read until the end rather than trusting the size: the file may change while it is read.
    while (bytes.size() < limit) {
        const std::size_t have = bytes.size();
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(limit - have, kReadChunk));
        bytes.resize(have + want);
        DWORD got = 0;
        if (!::ReadFile(file.Get(), bytes.data() + have, want, &got, nullptr)) {
            ThrowSystem("Cannot read " + Quoted(path), GetLastError());
        }
        bytes.resize(have + got);
        if (got == 0) {
            break;
        }
    }
    return bytes;
}

}  // namespace

// Parents are created first by recursion. parent != dir stops at a root, whose parent_path is
// itself. The result of CreateDirectoryW is ignored and success is judged by IsFolder, so a folder
// made meanwhile by someone else also counts.
bool Win32FileStore::EnsureDirectory(const fs::path& dir) noexcept {
    if (dir.empty()) {
        return false;
    }
    if (IsFolder(dir)) {
        return true;
    }
    const fs::path parent = dir.parent_path();
    if (!parent.empty() && parent != dir && !IsFolder(parent) && !EnsureDirectory(parent)) {
        return false;
    }
    CreateDirectoryW(dir.c_str(), nullptr);
    return IsFolder(dir);
}

// Only "file not found" and "path not found" mean absent. Any other lookup error, such as access
// denied, throws instead of answering false.
bool Win32FileStore::Exists(const fs::path& path) {
    if (Attributes(path) != INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return false;
    }
    ThrowSystem("Cannot look up " + Quoted(path), error);
}

// CREATE_NEW fails if the path exists, so an existing file is never overwritten. Share mode 0
// keeps others out while writing. A write of 0 bytes is treated as a fault, which keeps the loop
// from spinning. On any failure the handle is closed first, so the partial file can be deleted.
void Win32FileStore::WriteNewFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    UniqueKernelHandle file =
        AdoptFile(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        ThrowSystem("Cannot create " + Quoted(path), GetLastError());
    }
    try {
        std::size_t written = 0;
        while (written < bytes.size()) {
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, kMaxChunk));
            DWORD done = 0;
            if (!WriteFile(file.Get(), bytes.data() + written, want, &done, nullptr)) {
                ThrowSystem("Cannot write " + Quoted(path), GetLastError());
            }
            if (done == 0) {
                ThrowSystem("Cannot write " + Quoted(path), ERROR_WRITE_FAULT);
            }
            written += done;
        }
        if (!FlushFileBuffers(file.Get())) {
            ThrowSystem("Cannot flush " + Quoted(path), GetLastError());
        }
    } catch (const FileStoreError&) {
        file.Reset();
        DeleteFileW(path.c_str());
        throw;
    }
}

// An empty backup means the caller wants none. A side name is still used so the old contents
// survive a failed swap.
void Win32FileStore::ReplaceWith(const fs::path& target, const fs::path& replacement, const fs::path& backup) {
    const bool ownBackup = backup.empty();
    // ReplaceFileW overwrites an existing backup; callers rely on a backup name never destroying a file.
    if (!ownBackup && Exists(backup)) {
        ThrowSystem("Cannot keep " + Quoted(target) + " as " + Quoted(backup), ERROR_FILE_EXISTS);
    }
    const fs::path keep = ownBackup ? FreeSideName(*this, target) : backup;
    // On success a self-chosen side name only holds the old file, so it is deleted. A caller's
    // backup is kept.
    if (ReplaceFileW(target.c_str(), replacement.c_str(), keep.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
        if (ownBackup) {
            DeleteFileW(keep.c_str());
        }
        return;
    }
    const DWORD error = GetLastError();
    const std::string what = "Cannot replace " + Quoted(target) + " with " + Quoted(replacement);
    // The target is gone but the side name holds the old file: moving it back restores the state
    // before the call. If that move fails, the message tells where the data is.
    if (!ExistsQuietly(target) && ExistsQuietly(keep)) {
        // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: the old file went to the backup name, the replacement stayed put.
        if (!MoveFileExW(keep.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            ThrowSystem(what + " (the previous contents are kept as " + Quoted(keep) + ")", error);
        }
    } else if (ownBackup && ExistsQuietly(target) && ExistsQuietly(replacement)) {
        // Nothing was swapped, so a copy left under the side name is not the only one.
        DeleteFileW(keep.c_str());
    }
    ThrowSystem(what, error);
}

// MOVEFILE_WRITE_THROUGH makes the call return only after the move is flushed to disk.
void Win32FileStore::MoveFileReplacing(const fs::path& from, const fs::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowSystem("Cannot rename " + Quoted(from) + " to " + Quoted(to), GetLastError());
    }
}

// Failures, including a missing file, are ignored.
void Win32FileStore::RemoveFile(const fs::path& path) noexcept {
    DeleteFileW(path.c_str());
}

// A missing folder lists as empty. Directories, which include "." and "..", and reparse points are
// skipped. Only file names are returned, not full paths.
std::vector<fs::path> Win32FileStore::ListFiles(const fs::path& dir) {
    WIN32_FIND_DATAW found{};
    const fs::path pattern = dir / L"*";
    HANDLE raw = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (raw == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return {};
        }
        ThrowSystem("Cannot list the folder " + Quoted(dir), error);
    }
    const UniqueFindHandle find(raw);
    std::vector<fs::path> names;
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
            names.emplace_back(found.cFileName);
        }
    } while (FindNextFileW(find.Get(), &found));
    // FindNextFileW fails both at the end and on errors; only ERROR_NO_MORE_FILES means the
    // listing is complete.
    const DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES) {
        ThrowSystem("Cannot list the folder " + Quoted(dir), error);
    }
    return names;
}

std::vector<std::uint8_t> Win32FileStore::ReadFile(const fs::path& path) {
    // The largest size_t as the limit means the read runs until the end of the file.
    return ReadUpTo(path, static_cast<std::size_t>(-1));
}

std::vector<std::uint8_t> Win32FileStore::ReadFileHead(const fs::path& path, std::size_t maxBytes) {
    return ReadUpTo(path, maxBytes);
}

}  // namespace norvane
