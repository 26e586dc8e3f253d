#include "codeplug/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <system_error>
#include <vector>

namespace dpmr {

namespace fs = std::filesystem;

namespace {

// As many links as the system itself follows before it reports a loop.
constexpr int kMaxLinks = 40;

}  // namespace

std::string ErrnoText(int error)
{
    std::string text = std::generic_category().message(error);
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string NotAFile(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a named pipe (FIFO), not a file";
    if (S_ISCHR(mode))
        return "it is a character device, not a file";
    if (S_ISBLK(mode))
        return "it is a block device, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    return "it is not a regular file";
}

fs::path FollowLinks(const fs::path& path, int& error)
{
    error = 0;
    fs::path name = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return name;
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t n = ::readlink(name.c_str(), target.data(), target.size());
        if (n < 0) {
            error = errno;
            return {};
        }
        const fs::path next(std::string(target.data(), static_cast<std::size_t>(n)));
        // A relative link is taken from the folder that holds it.
        name = next.is_absolute() ? next : name.parent_path() / next;
    }
    error = ELOOP;
    return {};
}

bool IsSameFile(const fs::path& a, const fs::path& b)
{
    struct stat first {};
    struct stat second {};
    const bool firstExists = ::stat(a.c_str(), &first) == 0;
    const bool secondExists = ::stat(b.c_str(), &second) == 0;
    if (firstExists && secondExists)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    if (firstExists != secondExists)
        return false;
    int error = 0;
    std::error_code ec;
    const fs::path x = fs::weakly_canonical(fs::absolute(FollowLinks(a, error), ec), ec);
    const fs::path y = fs::weakly_canonical(fs::absolute(FollowLinks(b, error), ec), ec);
    return !x.empty() && x == y;
}

int OpenLogFile(const fs::path& path, bool append, std::string& error)
{
    const auto refuse = [&](const std::string& reason) {
        error = path.string() + ": " + reason;
        return -1;
    };
    // Look before opening: a FIFO opened for writing waits for a reader.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (const std::string problem = NotAFile(info.st_mode); !problem.empty())
            return refuse(problem);
    } else if (errno != ENOENT) {
        return refuse(ErrnoText(errno));
    }
    // Non-blocking, and checked again once open: the name may have been replaced by a FIFO
    // in between (opening one without a reader then fails instead of waiting).
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (append ? O_APPEND : 0);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return refuse(ErrnoText(errno));
    std::string problem;
    if (::fstat(fd, &info) != 0)
        problem = ErrnoText(errno);
    else
        problem = NotAFile(info.st_mode);
    // Emptied only once it is known to be a file: a new log replaces the old one.
    if (problem.empty() && !append && ::ftruncate(fd, 0) != 0)
        problem = ErrnoText(errno);
    if (!problem.empty()) {
        ::close(fd);
        return refuse(problem);
    }
    return fd;
}

}  // namespace dpmr
