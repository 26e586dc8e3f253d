// Reading and writing .dat files.
//
// Opening reads the file into a buffer and only then copies it into the image, so a file
// that is refused never changes the image. Saving writes a temporary file beside the
// target and renames it over the target, so the previous file survives any failure.
#include "codeplug/dat_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace dpmr {

namespace {

namespace fs = std::filesystem;

// A channel list of 199 rows is a few tens of kilobytes and a codeplug text a few hundred;
// anything this large is neither.
constexpr std::uintmax_t kMaxTextFileSize = 4 * 1024 * 1024;

std::string ErrnoText(int error)
{
    std::string text = std::generic_category().message(error);
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string Bytes(std::uintmax_t n)
{
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// Closes a POSIX descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the error of close itself, which can carry a write error.
    int close()
    {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// Why a path that exists is no file to open or replace, or empty when it is a regular file.
// Opening a FIFO would wait for a writer, and a device would be read or replaced; neither
// is a codeplug file.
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

// The reason for a failed write, in the words a person needs.
std::string WriteErrorText(int error)
{
    if (error == EFBIG)
        return "the file size limit of this session was reached";
    return ErrnoText(error);
}

// The file size limit of this process, when one is set below a whole image: a write would
// stop part-way (or the process would be killed), so the save is refused before it starts.
std::string SizeLimitProblem(std::size_t size)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= static_cast<rlim_t>(size))
        return {};
    return "the file size limit of this session (" + Bytes(limit.rlim_cur) + ") is smaller than the file (" +
           std::to_string(size) + " bytes)";
}

std::string FailedOpen(const fs::path& path, const std::string& reason)
{
    return "Could not open the file " + path.string() + ": " + reason + ". Nothing was opened.";
}

std::string FailedSave(const fs::path& path, const std::string& reason)
{
    return "Could not save the file " + path.string() + ": " + reason +
           ". Nothing was saved; any previous file is unchanged.";
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Creates a new, unique file beside target; returns its descriptor and name.
int CreateTemporary(const fs::path& target, fs::path& tempPath)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08llx.tmp",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFull));
        tempPath = folder / ("." + target.filename().string() + suffix);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

OpenResult OpenDatFile(const fs::path& path, Codeplug& image)
{
    // Look before opening: opening a device can already have an effect on it.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {OpenOutcome::Failed, FailedOpen(path, ErrnoText(errno))};
    if (const std::string problem = NotAFile(info.st_mode); !problem.empty())
        return {OpenOutcome::Failed, FailedOpen(path, problem)};

    // Non-blocking, and checked again once open: the name may have been replaced by a FIFO
    // in between, and an open FIFO must not wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        return {OpenOutcome::Failed, FailedOpen(path, ErrnoText(errno))};
    if (::fstat(fd.get(), &info) != 0)
        return {OpenOutcome::Failed, FailedOpen(path, ErrnoText(errno))};
    if (const std::string problem = NotAFile(info.st_mode); !problem.empty())
        return {OpenOutcome::Failed, FailedOpen(path, problem)};

    // One byte more than an image tells a long file from an exact one without reading it all.
    std::vector<std::uint8_t> buffer(kImageSize + 1);
    std::size_t got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd.get(), buffer.data() + got, buffer.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {OpenOutcome::Failed, FailedOpen(path, ErrnoText(errno))};
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }

    if (got == 0)
        return {OpenOutcome::EmptyFile, {}};
    if (got < static_cast<std::size_t>(kImageSize)) {
        return {OpenOutcome::Failed,
                "The file " + path.string() + " is " + Bytes(got) + " long; a codeplug file holds " +
                    std::to_string(kImageSize) + " bytes. Nothing was opened."};
    }
    std::copy_n(buffer.begin(), kImageSize, image.bytes().begin());
    return {OpenOutcome::Loaded, {}};
}

Status SaveDatFile(const fs::path& path, const Codeplug& image)
{
    return SaveWholeFile(path, image.bytes());
}

Status SaveWholeFile(const fs::path& path, std::span<const std::uint8_t> data)
{
    if (path.empty())
        return Status::failure("Could not save the file: no file name was given.");

    // What the name stands for now. Only a regular file (or a link to one) is replaced; a
    // device, a FIFO or a link that leads nowhere usable is refused, never swapped for a file.
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return Status::failure(FailedSave(path, ErrnoText(errno)));
    if (exists) {
        if (const std::string problem = NotAFile(existing.st_mode); !problem.empty())
            return Status::failure(FailedSave(path, problem));
    }

    // Replace the file a link points to, not the link itself.
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(path, ec)) {
        const fs::path resolved = fs::weakly_canonical(path, ec);
        if (ec)
            return Status::failure(FailedSave(path, ErrnoText(ec.value())));
        target = resolved;
    }

    if (exists && ::access(target.c_str(), W_OK) != 0) {
        const int error = errno;
        // A file system mounted read-only is not the file's own doing.
        if (error == EROFS)
            return Status::failure(FailedSave(path, "the file system is read-only"));
        if (error != EACCES)
            return Status::failure(FailedSave(path, ErrnoText(error)));
        return Status::failure(FailedSave(path, "the file is read-only"));
    }
    // A file marked read-only is refused even for a user whose rights would override it.
    if (exists && (existing.st_mode & 0222) == 0)
        return Status::failure(FailedSave(path, "the file is read-only"));

    if (const std::string problem = SizeLimitProblem(data.size()); !problem.empty())
        return Status::failure(FailedSave(path, problem));

    fs::path tempPath;
    Descriptor fd(CreateTemporary(target, tempPath));
    if (fd.get() < 0) {
        if (errno == EROFS)
            return Status::failure(FailedSave(path, "the file system is read-only"));
        return Status::failure(FailedSave(path, ErrnoText(errno)));
    }

    // Every failure from here on removes the temporary file.
    auto fail = [&](int error) {
        if (fd.get() >= 0)
            fd.close();
        std::error_code ignored;
        fs::remove(tempPath, ignored);
        return Status::failure(FailedSave(path, WriteErrorText(error)));
    };

    if (!WriteAll(fd.get(), data.data(), data.size()))
        return fail(errno);
    if (exists) {
        // Keep the owner and group of the file being replaced where this process may set
        // them (a save run by the superuser must not take a user's file away from the user).
        // The group alone may still be settable when the owner is not. Owner first: a change
        // of owner clears set-id bits, which the mode below then restores.
        if (::fchown(fd.get(), existing.st_uid, existing.st_gid) != 0)
            (void)::fchown(fd.get(), static_cast<uid_t>(-1), existing.st_gid);
        // Keep the mode of the file being replaced.
        if (::fchmod(fd.get(), existing.st_mode & 07777) != 0)
            return fail(errno);
    }
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if (fd.close() != 0)
        return fail(errno);
    if (::rename(tempPath.c_str(), target.c_str()) != 0)
        return fail(errno);
    // Make the rename itself durable; a failure here no longer endangers either file.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return Status::success();
}

TextFileRead ReadTextFile(const std::filesystem::path& path, std::string_view what)
{
    TextFileRead result;
    const std::string name = path.string();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) {
        result.error = "Could not read the file " + name + ": " + error.message() + ".";
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.error = "Could not read " + name + ": it is not a file.";
        return result;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > kMaxTextFileSize) {
        result.error = "The file " + name + " is too large to be " + std::string(what) + ".";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "Could not read the file " + name + ": " + std::strerror(errno) + ".";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        result.error = "Could not read the file " + name + ".";
        return result;
    }
    result.text = std::move(text).str();
    return result;
}

}  // namespace dpmr
