// A file store in memory whose calls can be made to fail one at a time, to check what a save leaves behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "core/FileStore.h"

namespace norvane {

enum class StoreCall {
    EnsureDirectory,
    Exists,
    WriteNewFile,
    ReplaceWith,
    MoveFileReplacing,
    RemoveFile,
    ListFiles,
    ReadFile,
    ReadFileHead,
};

class MemoryFileStore final : public FileStore {
  public:
    using Bytes = std::vector<std::uint8_t>;

    // The `nth` call (counted from 1) of that kind fails: EnsureDirectory answers false whatever exists,
    // RemoveFile leaves the file, the others throw FileStoreError without changing anything. With `partialWrite`, a
    // failing WriteNewFile leaves the first half of its bytes behind, as a store that breaks its promise would.
    void FailCall(StoreCall call, int nth = 1, bool partialWrite = false);

    // Sets up a file directly, creating its folders.
    void PutFile(const std::filesystem::path& path, Bytes bytes);
    bool HasFile(const std::filesystem::path& path) const;
    const Bytes& FileBytes(const std::filesystem::path& path) const;
    // Every file, by full path.
    const std::map<std::filesystem::path, Bytes>& Files() const { return files_; }
    int CallCount(StoreCall call) const;

    bool EnsureDirectory(const std::filesystem::path& dir) noexcept override;
    bool Exists(const std::filesystem::path& path) override;
    void WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override;
    void ReplaceWith(const std::filesystem::path& target,
                     const std::filesystem::path& replacement,
                     const std::filesystem::path& backup) override;
    void MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void RemoveFile(const std::filesystem::path& path) noexcept override;
    std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& dir) override;
    Bytes ReadFile(const std::filesystem::path& path) override;
    Bytes ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes) override;

  private:
    // Counts the call and tells whether it is the one to fail.
    bool Fails(StoreCall call);
    void Require(bool condition, const char* what, const std::filesystem::path& path) const;
    void AddFolders(const std::filesystem::path& dir);
    bool IsFolder(const std::filesystem::path& dir) const;
    // Exists without counting a call.
    bool Present(const std::filesystem::path& path) const;

    std::map<std::filesystem::path, Bytes> files_;
    std::set<std::filesystem::path> folders_;
    std::map<StoreCall, int> calls_;
    std::map<StoreCall, int> failAt_;
    bool partialWrite_ = false;
};

}  // namespace norvane
