#include "codeplug/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace dpmr {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kRetry{20};

}  // namespace

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_);  // closing the last descriptor of the open file releases the lock
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(other.fd_), device_(other.device_), inode_(other.inode_)
{
    other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        device_ = other.device_;
        inode_ = other.inode_;
        other.fd_ = -1;
    }
    return *this;
}

bool FileLock::holds(const fs::path& path) const
{
    struct stat info {};
    return fd_ >= 0 && ::stat(path.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

FileLockResult LockFile(const fs::path& path, std::chrono::milliseconds wait)
{
    FileLockResult result;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Read-only is enough for flock, and a FIFO or a device must not be waited on: the
        // save refuses those itself.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return result;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return result;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            FileLock& lock = result.lock;
            lock.fd_ = fd;
            lock.device_ = info.st_dev;
            lock.inode_ = info.st_ino;
            // The holder before us may have replaced the file: then lock the new one.
            if (lock.holds(path))
                return result;
            lock = FileLock();
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR)
            return result;  // no locks on this file system
        if (std::chrono::steady_clock::now() >= deadline) {
            result.error = FileInUseText(path);
            return result;
        }
        std::this_thread::sleep_for(kRetry);
    }
}

std::string FileInUseText(const fs::path& path)
{
    return "The file " + path.string() + " is in use: another program is changing it. Try again when it is done.";
}

}  // namespace dpmr
