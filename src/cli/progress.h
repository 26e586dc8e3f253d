// The link verbs' shared parts: option parsing, a text progress bar on a terminal, the serial
// trace, and running one transfer with Ctrl+C as its cancel.
#pragma once

#include <atomic>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/transfer.h"
#include "verbs.h"

namespace dpmr {
class Codeplug;
namespace link {
class TraceLog;
}
}  // namespace dpmr

namespace dpmr::cli {

struct LinkOptions {
    std::vector<std::string> ports;  // read: exactly one; write: one or more
    std::string file;
    bool quiet = false;
    bool force = false;        // write: go ahead although the radio reports another band
    bool verify = false;       // write: read the radio back and compare
    std::string trace;         // a file for the serial trace; empty: none
    std::optional<std::string> radioIdFrom;  // write: the first radio's dPMR id; none: ids stay
};

// Parses "--port PORT [--quiet] [--trace FILE] [--] FILE"; a write (writeOptions) also takes
// --force, --verify, --radio-id-from N and several --port options. After "--" every argument
// is a file name, even one that starts with '-'. An empty value is refused like any other bad
// one (an unset shell variable must not quietly drop an option), and so are a port given twice
// (also under two names for one device, such as a link and its target) and a trace file that
// is the codeplug file. On a mistake prints it with the usage and returns false with exitCode
// set (0 after --help).
bool ParseLinkOptions(const char* verb, const char* usage, const Args& args, LinkOptions& options, int& exitCode,
                      bool writeOptions = false);

// QSerialPort wants an application object for its notifiers.
void EnsureCoreApplication();

// Ctrl+C sets cancelFlag() while the guard lives (the transfers stop between blocks).
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
    static const std::atomic<bool>& cancelFlag();

private:
    struct sigaction previous_ {};
};

// Opens the --trace file (a new file each run); null without --trace. A file that cannot be
// opened, or is no regular file, is reported and sets failed.
std::unique_ptr<link::TraceLog> OpenTrace(const LinkOptions& options, bool& failed);

// After a transfer: a trace that could not be written whole is reported; false then, for an
// exit status that is not 0 although the transfer itself succeeded.
bool TraceComplete(const link::TraceLog* trace);

// Runs the transfer on options.ports[0]. Shows a progress bar on stderr when that is a
// terminal (unless quiet), prints a failure's message and reason on stderr, and lets
// Ctrl+C stop the transfer between blocks. A write that the radio's band stopped (see
// --force) is reported with the two bands; a write that stopped half-way or whose read-back
// found differences says what the radio holds now. A trace that could not be written does not
// stop the transfer (the radio's state matters more than its log); it is reported at the end,
// and the verb's exit status is then not 0.
struct LinkRun {
    link::TransferResult result;
    bool traceLost = false;
};
LinkRun RunLinkTransfer(const LinkOptions& options, link::Direction direction, Codeplug& image);

// "Communication error" and its reason on stderr.
void PrintFailure(const std::string& message, const std::string& detail);

// A bar of width characters for position out of total: "#####.....".
std::string BarText(int position, int total, int width);

}  // namespace dpmr::cli
