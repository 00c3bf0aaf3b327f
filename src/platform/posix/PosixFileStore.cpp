// The file store on POSIX systems, for the native build: the command-line tool and the native tests.
#include "platform/posix/PosixFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace norvane {
namespace {

namespace fs = std::filesystem;

// Large single writes and reads are split so that every call stays far below what ssize_t can report.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;
// Reads grow the buffer by at most 64 KiB per call, so a large limit does not allocate memory the
// file cannot fill.
constexpr std::size_t kReadChunk = std::size_t{64} << 10;

std::string Quoted(const fs::path& path) {
    std::string text = "\"";
    text += PathToUtf8(path);
    text += '"';
    return text;
}

[[noreturn]] void ThrowSystem(const std::string& what, int error) {
    // The errno value is turned into the system's text for it.
    throw FileStoreError(what + ": " + std::system_category().message(error));
}

class UniqueFd {
  public:
    // A negative descriptor means "nothing to close", which Close relies on.
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { Close(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return fd_; }
    // The result of close(2): on some file systems that is where a failed write is finally reported.
    int Close() { return fd_ < 0 ? 0 : ::close(std::exchange(fd_, -1)); }

  private:
    int fd_;
};

fs::path FolderOf(const fs::path& path) {
    // A bare name such as a.txt has an empty parent, which becomes "." so the current folder is
    // synced.
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Makes renames in the folder durable. File systems that cannot sync a folder say EINVAL; they have nothing to
// sync, so that is not a failure.
void SyncFolder(const fs::path& folder) {
    // O_DIRECTORY makes open fail when the path is not a folder.
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) {
        ThrowSystem("Cannot open the folder " + Quoted(folder), errno);
    }
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) {
        ThrowSystem("Cannot flush the folder " + Quoted(folder), errno);
    }
}

void Rename(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        ThrowSystem("Cannot rename " + Quoted(from) + " to " + Quoted(to), errno);
    }
}

bool HasNoHardLinks(int error) {
    // These codes mean the file system cannot make hard links, as opposed to link failing for this
    // particular file.
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
}

std::vector<std::uint8_t> ReadUpTo(const fs::path& path, std::size_t limit) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        ThrowSystem("Cannot open " + Quoted(path), errno);
    }
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    // The size is only a hint for reserve; when fstat fails, reading goes on without it.
    if (::fstat(fd.Get(), &info) == 0 && info.st_size > 0) {
        bytes.reserve(std::min(limit, static_cast<std::size_t>(info.st_size)));
    }
    // Read until the end rather than trusting the size: the file may change while it is read.
    while (bytes.size() < limit) {
        const std::size_t have = bytes.size();
        // With a limit of 100000 the first read asks for 65536 bytes and the next for at most
        // 34464.
        const std::size_t want = std::min(limit - have, kReadChunk);
        bytes.resize(have + want);
        const ssize_t got = ::read(fd.Get(), bytes.data() + have, want);
        if (got < 0) {
            if (errno == EINTR) {
                // The buffer shrinks back before retrying, so an interrupted read leaves no unread
                // bytes counted.
                bytes.resize(have);
                continue;
            }
            ThrowSystem("Cannot read " + Quoted(path), errno);
        }
        // A short read only shrinks the buffer and the loop continues; a read of 0 bytes marks the
        // end of the file.
        bytes.resize(have + static_cast<std::size_t>(got));
        if (got == 0) {
            break;
        }
    }
    return bytes;
}

}  // namespace

bool PosixFileStore::EnsureDirectory(const fs::path& dir) noexcept {
    std::error_code error;
    fs::create_directories(dir, error);
    // Errors from create_directories are ignored; the result only says whether a folder is there
    // now, including one that already existed.
    return fs::is_directory(dir, error);
}

bool PosixFileStore::Exists(const fs::path& path) {
    struct stat info {};
    // lstat looks at the link itself, so a dangling symbolic link still counts as existing.
    if (::lstat(path.c_str(), &info) == 0) {
        return true;
    }
    // Only "not there" answers give false; any other lookup error throws.
    if (errno == ENOENT || errno == ENOTDIR) {
        return false;
    }
    ThrowSystem("Cannot look up " + Quoted(path), errno);
}

void PosixFileStore::WriteNewFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // O_EXCL makes creation fail when anything already has this name, and the new file is readable
    // and writable by its owner only.
    UniqueFd fd(::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (fd.Get() < 0) {
        ThrowSystem("Cannot create " + Quoted(path), errno);
    }
    try {
        std::size_t written = 0;
        while (written < bytes.size()) {
            // Each write asks for at most 1 GiB and a short write simply continues from where it
            // stopped.
            const ssize_t done = ::write(fd.Get(), bytes.data() + written, std::min(bytes.size() - written, kMaxChunk));
            if (done < 0 && errno == EINTR) {
                continue;
            }
            // A write that reports 0 bytes is treated as EIO, which keeps the loop from spinning
            // without progress.
            if (done <= 0) {
                ThrowSystem("Cannot write " + Quoted(path), done < 0 ? errno : EIO);
            }
            written += static_cast<std::size_t>(done);
        }
        // The data reaches the disk before close, so a caller that renames the file next does not
        // rename an unflushed file.
        if (::fsync(fd.Get()) != 0) {
            ThrowSystem("Cannot flush " + Quoted(path), errno);
        }
        if (fd.Close() != 0) {
            ThrowSystem("Cannot close " + Quoted(path), errno);
        }
    } catch (const FileStoreError&) {
        // O_EXCL guarantees this call created the file, so removing it on failure only removes its
        // own partial output.
        fd.Close();
        ::unlink(path.c_str());
        throw;
    }
}

void PosixFileStore::ReplaceWith(const fs::path& target, const fs::path& replacement, const fs::path& backup) {
    // Without a backup a single rename replaces the target in one step.
    if (backup.empty()) {
        Rename(replacement, target);
        SyncFolder(FolderOf(target));
        return;
    }
    // link gives the old contents the backup name while target keeps its own name, and it fails
    // with EEXIST when the backup already exists.
    if (::link(target.c_str(), backup.c_str()) == 0) {
        if (::rename(replacement.c_str(), target.c_str()) != 0) {
            const int error = errno;
            ::unlink(backup.c_str());
            ThrowSystem("Cannot replace " + Quoted(target) + " with " + Quoted(replacement), error);
        }
    } else {
        const int linkError = errno;
        // EPERM also means "target is a folder"; only a plain file may take the rename path.
        struct stat info {};
        // lstat checks the entry itself, so a symbolic link or a folder at target is refused here.
        const bool plainFile = ::lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        if (!HasNoHardLinks(linkError) || !plainFile) {
            ThrowSystem("Cannot keep " + Quoted(target) + " as " + Quoted(backup), linkError);
        }
        // rename(2) would silently overwrite an existing backup; link(2) refuses, and so does this path.
        if (Exists(backup)) {
            ThrowSystem("Cannot keep " + Quoted(target) + " as " + Quoted(backup), EEXIST);
        }
        // On this path the target name briefly does not exist between the two renames.
        Rename(target, backup);
        if (::rename(replacement.c_str(), target.c_str()) != 0) {
            const int error = errno;
            const std::string what = "Cannot replace " + Quoted(target) + " with " + Quoted(replacement);
            // Tries to put the old contents back; when that fails too, the message names the
            // backup where they now are.
            if (::rename(backup.c_str(), target.c_str()) != 0) {
                ThrowSystem(what + " (the previous contents are kept as " + Quoted(backup) + ")", error);
            }
            ThrowSystem(what, error);
        }
    }
    // Both folders are synced, so the backup's entry and the target's new entry both persist, even
    // when the two are in different folders.
    SyncFolder(FolderOf(backup));
    SyncFolder(FolderOf(target));
}

void PosixFileStore::MoveFileReplacing(const fs::path& from, const fs::path& to) {
    Rename(from, to);
    SyncFolder(FolderOf(to));
    // The folders are compared as paths, not as files on disk, so two spellings of one folder get
    // two syncs.
    if (FolderOf(from) != FolderOf(to)) {
        SyncFolder(FolderOf(from));
    }
}

// The result of unlink is ignored; a missing file is not reported.
void PosixFileStore::RemoveFile(const fs::path& path) noexcept {
    ::unlink(path.c_str());
}

std::vector<fs::path> PosixFileStore::ListFiles(const fs::path& dir) {
    std::error_code error;
    fs::directory_iterator entry(dir, error);
    // A missing folder lists as empty; any other error stops the loop and throws below.
    if (error == std::errc::no_such_file_or_directory) {
        return {};
    }
    std::vector<fs::path> names;
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code statusError;
        // symlink_status does not follow links, so symbolic links are left out, and an entry whose
        // status cannot be read is skipped.
        if (entry->symlink_status(statusError).type() == fs::file_type::regular) {
            // Only the bare file names are returned, not the full paths.
            names.push_back(entry->path().filename());
        }
    }
    if (error) {
        throw FileStoreError("Cannot list the folder " + Quoted(dir) + ": " + error.message());
    }
    return names;
}

std::vector<std::uint8_t> PosixFileStore::ReadFile(const fs::path& path) {
    // The largest size_t serves as "no limit", so the whole file is read.
    return ReadUpTo(path, static_cast<std::size_t>(-1));
}

std::vector<std::uint8_t> PosixFileStore::ReadFileHead(const fs::path& path, std::size_t maxBytes) {
    return ReadUpTo(path, maxBytes);
}

}  // namespace norvane
