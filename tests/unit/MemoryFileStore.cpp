// A file store in memory whose calls can be made to fail one at a time, to check what a save leaves behind.
#include "MemoryFileStore.h"

#include <algorithm>
#include <string>

namespace norvane {
namespace {

namespace fs = std::filesystem;

// Every map and set lookup goes through this key, so "a/./b" and "a/x/../b" name the same entry;
// the normalising is purely lexical and never consults a real disk.
fs::path Key(const fs::path& path) {
    return path.lexically_normal();
}

}  // namespace

// A later FailCall for the same kind replaces its nth, and partialWrite is shared by all kinds, so
// the last call sets it. Counts in calls_ are never reset, so nth counts from the first call ever
// made: after two WriteNewFile calls, FailCall(WriteNewFile, 1) never fires.
void MemoryFileStore::FailCall(StoreCall call, int nth, bool partialWrite) {
    failAt_[call] = nth;
    partialWrite_ = partialWrite;
}

// Skips Fails and the existence checks, so it counts no call and silently overwrites a file
// already at that path.
void MemoryFileStore::PutFile(const fs::path& path, Bytes bytes) {
    AddFolders(Key(path).parent_path());
    files_[Key(path)] = std::move(bytes);
}

bool MemoryFileStore::HasFile(const fs::path& path) const {
    return files_.contains(Key(path));
}

const MemoryFileStore::Bytes& MemoryFileStore::FileBytes(const fs::path& path) const {
    const auto found = files_.find(Key(path));
    Require(found != files_.end(), "no such file", path);
    return found->second;
}

int MemoryFileStore::CallCount(StoreCall call) const {
    const auto found = calls_.find(call);
    return found == calls_.end() ? 0 : found->second;
}

// The counter goes up before the check, whether or not the call fails. With nth 2, the first call
// passes, the second fails and the third passes again, so the failure fires only once.
bool MemoryFileStore::Fails(StoreCall call) {
    const int count = ++calls_[call];
    const auto found = failAt_.find(call);
    return found != failAt_.end() && found->second == count;
}

void MemoryFileStore::Require(bool condition, const char* what, const fs::path& path) const {
    if (!condition) {
        throw FileStoreError(std::string(what) + ": " + path.generic_string());
    }
}

void MemoryFileStore::AddFolders(const fs::path& dir) {
    // Adds each ancestor in turn. The loop ends on an empty path, where relative paths run out, or
    // when parent_path returns the same path, as a root like "/" does.
    for (fs::path folder = dir; !folder.empty(); folder = folder.parent_path()) {
        folders_.insert(folder);
        if (folder == folder.parent_path()) {
            break;
        }
    }
}

// An empty parent means a bare file name in the current folder, which is always taken to exist.
bool MemoryFileStore::IsFolder(const fs::path& dir) const {
    return dir.empty() || folders_.contains(Key(dir));
}

bool MemoryFileStore::Present(const fs::path& path) const {
    return files_.contains(Key(path)) || folders_.contains(Key(path));
}

bool MemoryFileStore::EnsureDirectory(const fs::path& dir) noexcept {
    if (Fails(StoreCall::EnsureDirectory)) {
        return false;
    }
    AddFolders(Key(dir));
    return true;
}

bool MemoryFileStore::Exists(const fs::path& path) {
    // The injected failure throws rather than answering false, so callers see a failed lookup, not
    // a missing file.
    Require(!Fails(StoreCall::Exists), "injected failure to look up", path);
    return Present(path);
}

void MemoryFileStore::WriteNewFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // Counted before the real checks, so a call that later throws for a missing folder still
    // advances the count.
    const bool fail = Fails(StoreCall::WriteNewFile);
    // The folder and already-exists checks run before the injected failure. A genuine error
    // therefore wins and leaves no partial bytes.
    Require(IsFolder(Key(path).parent_path()), "no such folder", path);
    Require(!Present(path), "already exists", path);
    // For 5 bytes the partial file keeps the first 2 (5 / 2). The throw below still follows.
    if (fail && partialWrite_) {
        files_[Key(path)] = Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    }
    Require(!fail, "injected failure to write", path);
    files_[Key(path)] = Bytes(bytes.begin(), bytes.end());
}

void MemoryFileStore::ReplaceWith(const fs::path& target, const fs::path& replacement, const fs::path& backup) {
    // Checked before anything else, so an injected failure leaves target, replacement and backup
    // all untouched.
    Require(!Fails(StoreCall::ReplaceWith), "injected failure to replace", target);
    Require(HasFile(target), "no such file", target);
    Require(HasFile(replacement), "no such file", replacement);
    if (!backup.empty()) {
        Require(IsFolder(Key(backup).parent_path()), "no such folder", backup);
        Require(!Present(backup), "already exists", backup);
        // The old target goes to backup before the replacement takes its place; with an empty
        // backup path the old content is dropped.
        files_[Key(backup)] = std::move(files_[Key(target)]);
    }
    files_[Key(target)] = std::move(files_[Key(replacement)]);
    // Without this erase, the moved-from vector would stay in the map and show up as an empty
    // replacement file.
    files_.erase(Key(replacement));
}

void MemoryFileStore::MoveFileReplacing(const fs::path& from, const fs::path& to) {
    // Unlike WriteNewFile, this does not check `to`, so an existing file there is overwritten.
    Require(!Fails(StoreCall::MoveFileReplacing), "injected failure to rename", from);
    Require(HasFile(from), "no such file", from);
    Require(IsFolder(Key(to).parent_path()), "no such folder", to);
    files_[Key(to)] = std::move(files_[Key(from)]);
    files_.erase(Key(from));
}

void MemoryFileStore::RemoveFile(const fs::path& path) noexcept {
    // A failing removal reports nothing and leaves the file in place.
    if (!Fails(StoreCall::RemoveFile)) {
        files_.erase(Key(path));
    }
}

std::vector<fs::path> MemoryFileStore::ListFiles(const fs::path& dir) {
    Require(!Fails(StoreCall::ListFiles), "injected failure to list", dir);
    std::vector<fs::path> names;
    for (const auto& [path, bytes] : files_) {
        // Only direct children match; files in subfolders and empty folders are not listed.
        if (path.parent_path() == Key(dir)) {
            names.push_back(path.filename());
        }
    }
    // Real folders list in no particular order; reversed names make sure nobody relies on sorted ones.
    std::reverse(names.begin(), names.end());
    return names;
}

MemoryFileStore::Bytes MemoryFileStore::ReadFile(const fs::path& path) {
    Require(!Fails(StoreCall::ReadFile), "injected failure to read", path);
    return FileBytes(path);
}

MemoryFileStore::Bytes MemoryFileStore::ReadFileHead(const fs::path& path, std::size_t maxBytes) {
    Require(!Fails(StoreCall::ReadFileHead), "injected failure to read", path);
    const Bytes& bytes = FileBytes(path);
    // Clamped to the file size, so asking for 100 bytes of a 10-byte file returns all 10.
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(maxBytes, bytes.size())));
}

}  // namespace norvane
