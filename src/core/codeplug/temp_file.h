// The temporary file a save writes beside its target before renaming it over the target.
// It is removed when it goes out of scope without having been renamed, and also when the
// program is ended part-way by SIGINT, SIGTERM or SIGHUP (while a signal's action is the
// default one, ending the program; a signal that is ignored or handled does not end it).
//
// Its name is short (".dpmr-save-1a2b3c4d.tmp"), so that a target whose own name is as
// long as a name may be can still be saved.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace dpmr {

class TempFile {
public:
    // Creates a new file in folder, with mode (the umask still applies). -1 from fd() and the
    // errno value in error when it cannot be made.
    TempFile(const std::filesystem::path& folder, mode_t mode, int& error);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }
    // Closes the descriptor and returns close's own result, which can carry a write error.
    int close();
    // Renames the file over target; afterwards nothing is removed. False with errno set.
    bool renameTo(const std::filesystem::path& target);

private:
    int fd_ = -1;
    int slot_ = -1;  // its entry in the list the signal handler removes
    std::filesystem::path path_;
};

}  // namespace dpmr
