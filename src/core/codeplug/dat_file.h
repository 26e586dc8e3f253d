// .dat files: the image written out byte for byte, exactly 16384 bytes, no header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "codeplug/codeplug.h"
#include "codeplug/result.h"

namespace dpmr {

class FileLock;

enum class OpenOutcome {
    Loaded,      // the first 16384 bytes replaced the image (bytes beyond are ignored)
    EmptyFile,   // 0 bytes: the image is left as it was
    Failed,      // cannot be read, or shorter than 16384 bytes: the image is untouched
};

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Failed;
    std::string message;  // set when Failed; names the file and the reason
    bool ok() const { return outcome != OpenOutcome::Failed; }
};

// Reads the file into a buffer first, so a refused file never reaches the image. Only a
// regular file (or a link to one) is read: a FIFO, a device or a socket is refused at once,
// without waiting for data.
OpenResult OpenDatFile(const std::filesystem::path& path, Codeplug& image);

// Writes exactly the image through a temporary file in the target's folder that is then
// renamed over the target: a failure part-way, or the program ended by a signal, leaves the
// previous file intact and removes the temporary file. Only a regular file is replaced; a
// device, a FIFO or a link loop is refused. A symbolic link stays and the file it leads to is
// written (also one that does not exist yet). The replacement has the previous file's mode
// from the moment it is made, and its owner and group where the process may set them. A file
// size limit below one image is refused before anything is written.
//
// The rename waits for another writer's lock on the file (file_lock.h) and gives up with a
// message when that writer keeps it; `held`, when it holds the file already (a verb that
// reads, changes and writes the file back), stands for this save's own lock.
Status SaveDatFile(const std::filesystem::path& path, const Codeplug& image, const FileLock* held = nullptr);
// The same whole-or-nothing write for any file's bytes (a channel list).
Status SaveWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                     const FileLock* held = nullptr);
// The refusals a save would make before writing anything (not a file, read-only, a folder
// that cannot be written), so that a long task (a read from a radio) can refuse its
// destination before it starts.
Status CheckSaveTarget(const std::filesystem::path& path);

// Reads a text file (a channel list, a codeplug text) whole. Only a regular file is read, and
// one larger than 4 MiB is refused as too large to be `what` ("a channel list").
struct TextFileRead {
    std::string text;
    std::string error;
    bool ok() const { return error.empty(); }
};
TextFileRead ReadTextFile(const std::filesystem::path& path, std::string_view what);

}  // namespace dpmr
