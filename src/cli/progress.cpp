/*
 * Does the link verbs' shared work: option parsing, the Ctrl+C cancel flag, a terminal progress
 * bar, the serial trace, and one read or write transfer with its closing messages on stderr.
 * ParseLinkOptions fills LinkOptions, which RunLinkTransfer then uses. RunLinkTransfer creates the
 * Qt application object, opens the trace, installs an InterruptGuard whose flag the transfer
 * polls, and feeds the transfer hooks into a ProgressBar. g_cancel is the one state shared by the
 * signal handler, InterruptGuard and every transfer that is handed cancelFlag().
 */
#include "progress.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstdio>
#include <unistd.h>

#include "codeplug/codeplug.h"
#include "codeplug/file_system.h"
#include "link/serial_port.h"
#include "link/trace_port.h"
#include "output.h"

namespace dpmr::cli {

namespace {

std::atomic<bool> g_cancel{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the cancel flag is set from a signal handler");

void OnInterrupt(int)
{
    g_cancel = true;
}

// A single stderr line rewritten in place with a carriage return. finish ends it with a newline
// only if something was drawn, so following messages start on their own line; the destructor does
// the same on any exit.
class ProgressBar {
public:
    explicit ProgressBar(bool shown) : shown_(shown) {}
    ~ProgressBar() { finish(); }

    void update(int position, int total)
    {
        if (!shown_)
            return;
        std::fprintf(stderr, "\r[%s] %4s%s", BarText(position, total, 40).c_str(),
                     link::PercentText(position, total).c_str(), verifying_ ? " verifying" : "");
        std::fflush(stderr);
        drawn_ = true;
    }
    // Only marks the next update; the word appears when the next progress call redraws the line.
    void setVerifying() { verifying_ = true; }
    void finish()
    {
        if (drawn_)
            std::fputc('\n', stderr);
        drawn_ = false;
    }

private:
    bool shown_;
    bool drawn_ = false;
    bool verifying_ = false;
};

void PrintUsageError(const char* verb, const char* usage, const std::string& text)
{
    std::fprintf(stderr, "dpmr-cps-cli %s: %s\n", verb, text.c_str());
    std::fputs(usage, stderr);
}

// Whether two port names stand for one device: the same name, or two names (a link and its
// target, "ttyUSB0" and "/dev/ttyUSB0") of one node.
bool SamePort(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    const QString first = link::SerialDeviceName(QString::fromStdString(a));
    const QString second = link::SerialDeviceName(QString::fromStdString(b));
    return first == second ||
           IsSameFile(QFile::encodeName(first).toStdString(), QFile::encodeName(second).toStdString());
}

}  // namespace

std::string BarText(int position, int total, int width)
{
    // With total 12, position 3 and width 40, filled is 10: ten '#' followed by thirty '.'. A
    // position past total gives more '#' than width, and resize then cuts the bar to width.
    const int filled = total > 0 ? position * width / total : 0;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(static_cast<std::size_t>(width), '.');
    return bar;
}

bool ParseLinkOptions(const char* verb, const char* usage, const Args& args, LinkOptions& options, int& exitCode,
                      bool writeOptions)
{
    // Set to 2 up front so every usage-error return carries it; only --help overwrites it.
    exitCode = 2;
    bool filesOnly = false;
    // "--name VALUE" or "--name=VALUE"; false (reported) when the value is missing.
    std::size_t i = 0;
    const auto value = [&](const std::string& arg, const char* name, const char* what, std::string& out) {
        const std::string prefix = std::string(name) + "=";
        if (arg.rfind(prefix, 0) == 0) {
            out = arg.substr(prefix.size());
        } else if (i + 1 < args.size()) {
            out = args[++i];
        } else {
            PrintUsageError(verb, usage, std::string(name) + " needs " + what);
            return false;
        }
        // An empty value is most often a shell variable that was never set.
        if (out.empty()) {
            PrintUsageError(verb, usage, std::string(name) + " is given an empty value; it needs " + what);
            return false;
        }
        return true;
    };
    const auto is = [](const std::string& arg, const char* name) {
        // Matches the bare option or its "=VALUE" form, so "--portx" is not taken for --port.
        return arg == name || arg.rfind(std::string(name) + "=", 0) == 0;
    };
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string text;
        if (!filesOnly && arg == "--") {
            filesOnly = true;
        } else if (filesOnly || arg.empty() || arg[0] != '-') {
            if (!options.file.empty()) {
                PrintUsageError(verb, usage, "only one file, please ('" + arg + "' is extra)");
                return false;
            }
            options.file = arg;
        } else if (arg == "--help" || arg == "-h") {
            exitCode = WriteStdout(verb, usage) ? 0 : 1;
            return false;
        } else if (arg == "--quiet" || arg == "-q") {
            options.quiet = true;
        } else if (writeOptions && arg == "--force") {
            options.force = true;
        } else if (writeOptions && arg == "--verify") {
            options.verify = true;
        } else if (is(arg, "--port")) {
            if (!value(arg, "--port", "a port, such as /dev/ttyUSB0", text))
                return false;
            // A read takes one port; a write collects several for the fleet.
            if (!options.ports.empty() && !writeOptions) {
                PrintUsageError(verb, usage, "one port, please");
                return false;
            }
            for (const std::string& port : options.ports) {
                // Every port so far is compared, so the same name twice, or ttyUSB0 given
                // alongside /dev/ttyUSB0, is refused.
                if (SamePort(port, text)) {
                    PrintUsageError(verb, usage, "the port " + text + " is given twice" +
                                                     (port == text ? "" : " (" + port + " is the same device)"));
                    return false;
                }
            }
            options.ports.push_back(text);
        } else if (is(arg, "--trace")) {
            if (!value(arg, "--trace", "a file for the serial trace", options.trace))
                return false;
        } else if (writeOptions && is(arg, "--radio-id-from")) {
            if (!value(arg, "--radio-id-from", "the first radio's id, such as 1001", text))
                return false;
            options.radioIdFrom = text;
        } else {
            PrintUsageError(verb, usage, "unknown option '" + arg + "'");
            return false;
        }
    }
    // Checked after the loop so the options may come in any order; a missing port is reported
    // before a missing file.
    if (options.ports.empty() || options.file.empty()) {
        PrintUsageError(verb, usage, options.ports.empty() ? "which port? (--port PORT)" : "which file?");
        return false;
    }
    // Refused before anything is opened: the trace would replace the codeplug file, or the
    // saved codeplug the trace.
    if (!options.trace.empty() && IsSameFile(options.trace, options.file)) {
        PrintUsageError(verb, usage, "the trace file " + options.trace + " is the codeplug file " + options.file +
                                         "; give the trace another name");
        return false;
    }
    return true;
}

void PrintFailure(const std::string& message, const std::string& detail)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    if (!detail.empty())
        std::fprintf(stderr, "%s\n", detail.c_str());
}

void EnsureCoreApplication()
{
    // Static because QCoreApplication keeps the argc and argv it is given for its whole life. Only
    // one instance is ever made, however often this is called.
    static int argc = 1;
    static char name[] = "dpmr-cps-cli";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

InterruptGuard::InterruptGuard()
{
    // Cleared on each construction so that an earlier Ctrl+C does not cancel this transfer. The
    // previous handler is saved for the destructor to put back.
    g_cancel = false;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
}

InterruptGuard::~InterruptGuard()
{
    sigaction(SIGINT, &previous_, nullptr);
}

const std::atomic<bool>& InterruptGuard::cancelFlag()
{
    return g_cancel;
}

std::unique_ptr<link::TraceLog> OpenTrace(const LinkOptions& options, bool& failed)
{
    failed = false;
    // Without --trace the result is null with failed false, and callers then skip all tracing.
    if (options.trace.empty())
        return nullptr;
    std::string error;
    std::unique_ptr<link::TraceLog> log = link::TraceLog::open(options.trace, /*append=*/false, error);
    if (!log) {
        PrintFailure("The serial trace file could not be opened.", error);
        failed = true;
    }
    return log;
}

LinkRun RunLinkTransfer(const LinkOptions& options, link::Direction direction, Codeplug& image)
{
    EnsureCoreApplication();
    LinkRun run;
    bool traceFailed = false;
    const std::unique_ptr<link::TraceLog> trace = OpenTrace(options, traceFailed);
    if (traceFailed) {
        run.result.message = "The serial trace file could not be opened.";
        // Returns with only the message set, before the port is opened and without running a
        // transfer.
        return run;
    }
    const std::string& portName = options.ports.front();
    if (trace)
        trace->heading(std::string(direction == link::Direction::Read ? "read" : "write") + " on " + portName);

    InterruptGuard interrupt;
    // Drawn only on a terminal and without --quiet; a pipe or a file gets only the messages.
    ProgressBar bar(!options.quiet && ::isatty(STDERR_FILENO));
    link::TransferHooks hooks;
    hooks.cancel = &InterruptGuard::cancelFlag();
    hooks.progress = [&bar](int position, int total) { bar.update(position, total); };
    hooks.verifying = [&bar] { bar.setVerifying(); };
    hooks.notify = [&bar](const std::string& message, const std::string& detail) {
        // The bar's line is ended first so that the message does not run on after the bar.
        bar.finish();
        PrintFailure(message, detail);
    };
    link::SerialPort serial(QString::fromStdString(portName));
    std::unique_ptr<link::TracePort> traced;
    if (trace)
        traced = std::make_unique<link::TracePort>(serial, *trace);
    link::Port& port = traced ? static_cast<link::Port&>(*traced) : serial;
    link::TransferRequest request{direction, options.force, options.verify};
    link::TransferResult& result = run.result;
    result = link::RunTransfer(port, request, image, hooks);
    bar.finish();
    if (result.cancelled)
        std::fprintf(stderr, "Cancelled: the transfer was stopped.\n");
    if (result.bandMismatch)
        std::fprintf(stderr, "%s\nNothing was written. Give --force to write it anyway.\n",
                     link::BandMismatchText(*result.bandMismatch).c_str());
    // For a write that did not succeed, says what the radio now holds: some blocks written before
    // a stop, a complete write whose read-back differed, or a complete write that could not be
    // read back.
    if (!result.ok && direction == link::Direction::Write) {
        if (!result.writeCompleted && result.blocksSent > 0)
            std::fprintf(stderr, "The radio now holds a partly written configuration: write it again.\n");
        else if (result.writeCompleted && !result.differences.empty())
            std::fprintf(stderr, "Write the codeplug again; if the same bytes differ, the radio's memory may be "
                                 "failing.\n");
        else if (result.writeCompleted)
            std::fprintf(stderr, "Every block was written, but the radio could not be read back to verify it.\n");
    }
    // Checked last, after the transfer's own messages, and kept apart from result so that the
    // transfer's outcome is reported as it was.
    run.traceLost = !TraceComplete(trace.get());
    return run;
}

bool TraceComplete(const link::TraceLog* trace)
{
    // With no trace the failure text is empty, so the result is true.
    const std::string failure = trace ? trace->failure() : std::string();
    if (!failure.empty())
        std::fprintf(stderr, "%s\n", failure.c_str());
    return failure.empty();
}

}  // namespace dpmr::cli
