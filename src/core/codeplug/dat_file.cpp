// Reading and writing .dat files.
//
// Opening reads the file into a buffer and only then copies it into the image, so a file
// that is refused never changes the image. Saving writes a temporary file beside the
// target and renames it over the target, so the previous file survives any failure; the
// rename waits for a writer that holds the file's lock (file_lock.h).
#include "codeplug/dat_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codeplug/file_lock.h"
#include "codeplug/file_system.h"
#include "codeplug/temp_file.h"

namespace dpmr {

namespace {

namespace fs = std::filesystem;

// A channel list of 199 rows is a few tens of kilobytes and a codeplug text a few hundred;
// anything this large is neither.
constexpr std::uintmax_t kMaxTextFileSize = 4 * 1024 * 1024;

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

private:
    int fd_;
};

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

fs::path FolderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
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

// What a name to save to stands for, as far as the save needs to know before it writes.
struct SaveTarget {
    fs::path file;         // the name links lead to: the file that is replaced or created
    bool exists = false;
    struct stat info {};   // of the existing file
};

// The refusals a save makes before it writes anything.
Status ExamineSaveTarget(const fs::path& path, SaveTarget& target)
{
    if (path.empty())
        return Status::failure("Could not save the file: no file name was given.");
    // Replace the file a link leads to, not the link itself, also when the link leads to a
    // name that does not exist yet.
    int linkError = 0;
    target.file = FollowLinks(path, linkError);
    if (linkError != 0)
        return Status::failure(FailedSave(path, ErrnoText(linkError)));

    // Only a regular file is replaced; a device or a FIFO is refused, never swapped for a file.
    target.exists = ::stat(target.file.c_str(), &target.info) == 0;
    if (!target.exists && errno != ENOENT)
        return Status::failure(FailedSave(path, ErrnoText(errno)));
    if (target.exists) {
        if (const std::string problem = NotAFile(target.info.st_mode); !problem.empty())
            return Status::failure(FailedSave(path, problem));
        if (::access(target.file.c_str(), W_OK) != 0) {
            const int error = errno;
            // A file system mounted read-only is not the file's own doing.
            if (error == EROFS)
                return Status::failure(FailedSave(path, "the file system is read-only"));
            if (error != EACCES)
                return Status::failure(FailedSave(path, ErrnoText(error)));
            return Status::failure(FailedSave(path, "the file is read-only"));
        }
        // A file marked read-only is refused even for a user whose rights would override it.
        if ((target.info.st_mode & 0222) == 0)
            return Status::failure(FailedSave(path, "the file is read-only"));
    }
    // The new file is made in the folder, and renamed there.
    const fs::path folder = FolderOf(target.file);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        const int error = errno;
        if (error == EROFS)
            return Status::failure(FailedSave(path, "the file system is read-only"));
        if (error == EACCES)
            return Status::failure(FailedSave(path, "the folder " + folder.string() + " cannot be written"));
        return Status::failure(FailedSave(path, ErrnoText(error)));
    }
    return Status::success();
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

Status SaveDatFile(const fs::path& path, const Codeplug& image, const FileLock* held)
{
    return SaveWholeFile(path, image.bytes(), held);
}

Status CheckSaveTarget(const fs::path& path)
{
    SaveTarget target;
    return ExamineSaveTarget(path, target);
}

Status SaveWholeFile(const fs::path& path, std::span<const std::uint8_t> data, const FileLock* held)
{
    SaveTarget target;
    if (Status examined = ExamineSaveTarget(path, target); !examined)
        return examined;
    if (const std::string problem = SizeLimitProblem(data.size()); !problem.empty())
        return Status::failure(FailedSave(path, problem));

    // A file that replaces another one is made private at once and takes the old file's mode
    // before anything is written into it: a codeplug that holds encryption keys is never
    // readable by others, not even for a moment. A new file takes the usual mode.
    int error = 0;
    TempFile temp(FolderOf(target.file), target.exists ? 0600 : 0666, error);
    if (temp.fd() < 0)
        return Status::failure(FailedSave(path, error == EROFS ? "the file system is read-only" : ErrnoText(error)));
    const auto fail = [&](int why) { return Status::failure(FailedSave(path, WriteErrorText(why))); };
    if (target.exists) {
        // Keep the owner and group of the file being replaced where this process may set
        // them (a save run by the superuser must not take a user's file away from the user).
        // The group alone may still be settable when the owner is not. Owner first: a change
        // of owner clears set-id bits, which the mode below then restores.
        if (::fchown(temp.fd(), target.info.st_uid, target.info.st_gid) != 0)
            (void)::fchown(temp.fd(), static_cast<uid_t>(-1), target.info.st_gid);
        if (::fchmod(temp.fd(), target.info.st_mode & 07777) != 0)
            return fail(errno);
    }
    if (!WriteAll(temp.fd(), data.data(), data.size()))
        return fail(errno);
    if (::fsync(temp.fd()) != 0)
        return fail(errno);
    if (temp.close() != 0)
        return fail(errno);

    // Not while another writer reads, changes and writes the file back: its update would
    // replace this one, or this one the file it has read.
    FileLockResult locked;
    if (target.exists && !(held && held->holds(target.file))) {
        locked = LockFile(target.file);
        if (!locked.ok())
            return Status::failure(FailedSave(path, "another program is changing it; try again when it is done"));
    }
    if (!temp.renameTo(target.file))
        return fail(errno);
    // Make the rename itself durable; a failure here no longer endangers either file.
    Descriptor dir(::open(FolderOf(target.file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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
