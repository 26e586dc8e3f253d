// An advisory lock (flock) on a file for the span of reading it, changing it and writing it
// back, so that two writers of one codeplug file cannot lose an update: the second waits a
// little while the first holds the file, then reads what the first wrote, or is told that the
// file is in use and changes nothing. Every save of this program takes the lock on the file
// it replaces (SaveWholeFile), and the command-line verbs that change a file in place hold it
// from before they read it until after they have written it.
//
// A save replaces the file by renaming a new one over it, so the lock is on the inode that
// the name stood for: whoever gets the lock after a save finds the name on a new inode and
// locks that one instead. The lock keeps out only programs that take it too.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace dpmr {

struct FileLockResult;

class FileLock {
public:
    // How long a writer waits for another one to finish before it gives up.
    static constexpr std::chrono::milliseconds kWait{5000};

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Whether a file is held; a name that stands for no file yet gives a lock that holds
    // nothing (there is nothing to keep in step, and the save creates the file).
    bool held() const { return fd_ >= 0; }
    // Whether this lock holds the file that path stands for now.
    bool holds(const std::filesystem::path& path) const;

private:
    friend FileLockResult LockFile(const std::filesystem::path& path, std::chrono::milliseconds wait);
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

struct FileLockResult {
    FileLock lock;
    std::string error;  // set when another writer held the file all the while
    bool ok() const { return error.empty(); }
};

// Locks the file path stands for (through links), waiting up to `wait` for another holder.
// A file system that cannot lock at all gives a lock that holds nothing, without an error:
// the lock only guards against this program's own writers.
FileLockResult LockFile(const std::filesystem::path& path, std::chrono::milliseconds wait = FileLock::kWait);

// "The file X is in use: another program is changing it. Try again when it is done."
std::string FileInUseText(const std::filesystem::path& path);

}  // namespace dpmr
