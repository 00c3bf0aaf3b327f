// The file store on POSIX systems, for the native build: the command-line tool and the native tests.
#pragma once

#include "core/FileStore.h"

namespace norvane {

// Files are created readable and writable by their owner only: the data file is personal. A replace with backup
// first adds the backup name as a second link to the old file, then renames the replacement over the target, so
// the old contents have a name at every instant; where the file system has no hard links, the old file is renamed
// to the backup name instead, which leaves the target name missing for a moment while the backup name holds the
// data. Renames are made durable by syncing the folder.
class PosixFileStore final : public FileStore {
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
