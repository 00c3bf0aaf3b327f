// The file store on the Win32 API: the Windows build of Norvane and of its command-line tool.
#pragma once

#include "core/FileStore.h"

namespace norvane {

// ReplaceFileW swaps the data file in, so the new file inherits the old one's attributes and security. It is always
// given a backup name, also when the caller wants none: without one, a failure after the old file was removed
// (ERROR_UNABLE_TO_MOVE_REPLACEMENT) would leave no copy of it at all. When a failure leaves the old file under the
// backup name (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2), it is moved back to the target's name.
class Win32FileStore final : public FileStore {
  public:
    bool EnsureDirectory(const std::filesystem::path& dir) noexcept override;
    bool Exists(const std::filesystem::path& path) override;
    void WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override;
    void ReplaceWith(const std::filesystem::path& target,
                     const std::filesystem::path& replacement,
                     const std::filesystem::path& backup) override;
    void MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void RemoveFile(const std::filesystem::path& path) noexcept override;
    std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& dir) override;
    std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) override;
    std::vector<std::uint8_t> ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes) override;
};

}  // namespace norvane
