// Reading and writing .dat files.
//
// Opening reads the file into a buffer and only then copies it into the image, so a file
// that is refused never changes the image. Saving writes a temporary file beside the
// target and renames it over the target, so the previous file survives any failure.
#include "codeplug/dat_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace dpmr {

namespace {

namespace fs = std::filesystem;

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
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return {OpenOutcome::Failed, FailedOpen(path, "it is a folder")};

    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return {OpenOutcome::Failed, FailedOpen(path, ErrnoText(errno))};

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
    if (path.empty())
        return Status::failure("Could not save the file: no file name was given.");

    std::error_code ec;
    // Replace the file a link points to, not the link itself.
    fs::path target = path;
    if (fs::is_symlink(path, ec)) {
        const fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec)
            target = resolved;
    }
    if (fs::is_directory(target, ec))
        return Status::failure(FailedSave(path, "it is a folder"));

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // A file marked read-only is refused even for a user whose rights would override it.
    const bool readOnly = (existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
    if (exists && readOnly)
        return Status::failure(FailedSave(path, "the file is read-only"));

    fs::path tempPath;
    Descriptor fd(CreateTemporary(target, tempPath));
    if (fd.get() < 0)
        return Status::failure(FailedSave(path, ErrnoText(errno)));

    auto fail = [&](int error) {
        fd.close();
        std::error_code ignored;
        fs::remove(tempPath, ignored);
        return Status::failure(FailedSave(path, ErrnoText(error)));
    };

    if (!WriteAll(fd.get(), image.bytes().data(), image.bytes().size()))
        return fail(errno);
    // Keep the mode of the file being replaced.
    if (exists && ::fchmod(fd.get(), existing.st_mode & 07777) != 0)
        return fail(errno);
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if (fd.close() != 0) {
        const int error = errno;
        std::error_code ignored;
        fs::remove(tempPath, ignored);
        return Status::failure(FailedSave(path, ErrnoText(error)));
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        const int error = errno;
        std::error_code ignored;
        fs::remove(tempPath, ignored);
        return Status::failure(FailedSave(path, ErrnoText(error)));
    }
    // Make the rename itself durable; a failure here no longer endangers either file.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return Status::success();
}

}  // namespace dpmr
