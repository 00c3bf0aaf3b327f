// The few file-system operations a safe save needs, behind an interface so the save logic can be tested against an
// in-memory store that fails on demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvane {

// A file-system call failed. The message names the operation, the path and the system's own description.
class FileStoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The path as UTF-8, for messages.
inline std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

class FileStore {
  public:
    virtual ~FileStore() = default;

    // Creates the folder with all missing parents. True when the folder exists afterwards.
    virtual bool EnsureDirectory(const std::filesystem::path& dir) noexcept = 0;

    // True when a file or folder of that name exists; throws when the system cannot tell (access denied, ...).
    virtual bool Exists(const std::filesystem::path& path) = 0;

    // Creates a file that must not exist yet, writes all bytes and flushes them to the disk before returning. On
    // any failure the partly written file is removed again and FileStoreError is thrown.
    virtual void WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) = 0;

    // Gives `replacement` the name of `target`, which must exist; both are in the same folder. With a non-empty
    // `backup` (a name that must not exist yet, on the same volume) the previous target is kept under that name;
    // with an empty one it is discarded. On failure FileStoreError is thrown and the previous contents are still
    // under `target`, or, where the system cannot put them back, under the name the message gives. (Not called
    // ReplaceFile: windows.h would rename that to ReplaceFileW in some files and not in others.)
    virtual void ReplaceWith(const std::filesystem::path& target,
                             const std::filesystem::path& replacement,
                             const std::filesystem::path& backup) = 0;

    // Renames `from` to `to`, replacing an existing `to` in one step, and makes the rename durable.
    virtual void MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) = 0;

    // Best effort: a missing file or a failure is not reported; callers that care check Exists afterwards.
    virtual void RemoveFile(const std::filesystem::path& path) noexcept = 0;

    // Names (file name only, no folder) of the plain files directly in `dir`, in no particular order. Folders and
    // links are left out. A missing folder lists as empty; other failures throw.
    virtual std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& dir) = 0;

    virtual std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) = 0;

    // The first `maxBytes` bytes of the file, fewer when the file is shorter.
    virtual std::vector<std::uint8_t> ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes) = 0;
};

}  // namespace norvane
