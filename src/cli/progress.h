// The link verbs' shared parts: option parsing, a text progress bar on a terminal, and
// running one transfer with Ctrl+C as its cancel.
#pragma once

#include <string>

#include "link/transfer.h"
#include "verbs.h"

namespace dpmr {
class Codeplug;
}

namespace dpmr::cli {

struct LinkOptions {
    std::string port;
    std::string file;
    bool quiet = false;
    bool force = false;  // write: go ahead although the radio reports another band
};

// Parses "--port PORT [--quiet] [--force] [--] FILE" (--force only where acceptsForce); after
// "--" every argument is a file name, even one that starts with '-'. On a mistake prints it
// with the usage and returns false with exitCode set (0 after --help).
bool ParseLinkOptions(const char* verb, const char* usage, const Args& args, LinkOptions& options, int& exitCode,
                      bool acceptsForce = false);

// Runs the transfer on the serial port. Shows a progress bar on stderr when that is a
// terminal (unless quiet), prints a failure's message and reason on stderr, and lets
// Ctrl+C stop the transfer between blocks. A write that the radio's band stopped (see
// --force) is reported with the two bands.
link::TransferResult RunLinkTransfer(const LinkOptions& options, link::Direction direction, Codeplug& image);

// "Communication error" and its reason on stderr.
void PrintFailure(const std::string& message, const std::string& detail);

}  // namespace dpmr::cli
