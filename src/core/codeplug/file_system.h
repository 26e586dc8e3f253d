// What opening and saving files needs to know about the names it is given: which node a name
// stands for (through symbolic links, also one that leads to nothing yet), whether two names
// are one file, why a node is no file to read or replace, and a log file opened as a
// regular file only.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace dpmr {

// The system's text for an errno value, starting in lower case ("no space left on device").
std::string ErrnoText(int error);

// Why a node of this mode is no file to open or replace ("it is a named pipe (FIFO), not a
// file"), or empty for a regular file. Opening a FIFO would wait for the other end, and a
// device would be read or replaced; neither is a file.
std::string NotAFile(mode_t mode);

// The name a path leads to once every symbolic link in its last component is followed, also
// when the last link leads to a name that does not exist yet (saving through it creates that
// file, and keeps the link). A path that is no link is returned as it is. Empty, with the
// errno value in error, for a loop of links (ELOOP) or a link that cannot be read.
std::filesystem::path FollowLinks(const std::filesystem::path& path, int& error);

// Whether two names stand for the same file: the same device and inode when both exist
// (through links), else the same name once links are followed and the path made absolute
// (two names for one file that is still to be made).
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Opens a file that a program writes as it goes (a log): a new, empty file, or with append
// the end of an existing one. Only a regular file (or a link to one) is taken; a FIFO, a
// device or a socket is refused at once, without waiting for another end. Returns the
// descriptor, or -1 with the reason in error.
int OpenLogFile(const std::filesystem::path& path, bool append, std::string& error);

}  // namespace dpmr
