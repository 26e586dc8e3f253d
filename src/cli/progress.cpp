#include "progress.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "codeplug/codeplug.h"
#include "link/serial_port.h"

namespace dpmr::cli {

namespace {

std::atomic<bool> g_cancel{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the cancel flag is set from a signal handler");

void OnInterrupt(int)
{
    g_cancel = true;
}

class ProgressBar {
public:
    explicit ProgressBar(bool shown) : shown_(shown) {}
    ~ProgressBar() { finish(); }

    void update(int position, int total)
    {
        if (!shown_)
            return;
        constexpr int kWidth = 40;
        const int filled = total > 0 ? position * kWidth / total : 0;
        std::string bar(static_cast<std::size_t>(filled), '#');
        bar.resize(kWidth, '.');
        std::fprintf(stderr, "\r[%s] %4s", bar.c_str(), link::PercentText(position, total).c_str());
        std::fflush(stderr);
        drawn_ = true;
    }
    void finish()
    {
        if (drawn_)
            std::fputc('\n', stderr);
        drawn_ = false;
    }

private:
    bool shown_;
    bool drawn_ = false;
};

}  // namespace

bool ParseLinkOptions(const char* verb, const char* usage, const Args& args, LinkOptions& options, int& exitCode,
                      bool acceptsForce)
{
    exitCode = 2;
    bool filesOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!filesOnly && arg == "--") {
            filesOnly = true;
        } else if (filesOnly) {
            if (!options.file.empty()) {
                std::fprintf(stderr, "dpmr-cps-cli %s: only one file, please ('%s' is extra)\n", verb, arg.c_str());
                std::fputs(usage, stderr);
                return false;
            }
            options.file = arg;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            exitCode = 0;
            return false;
        } else if (arg == "--quiet" || arg == "-q") {
            options.quiet = true;
        } else if (acceptsForce && arg == "--force") {
            options.force = true;
        } else if (arg == "--port") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "dpmr-cps-cli %s: --port needs a port, such as /dev/ttyUSB0\n", verb);
                std::fputs(usage, stderr);
                return false;
            }
            options.port = args[++i];
        } else if (arg.rfind("--port=", 0) == 0) {
            options.port = arg.substr(7);
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "dpmr-cps-cli %s: unknown option '%s'\n", verb, arg.c_str());
            std::fputs(usage, stderr);
            return false;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            std::fprintf(stderr, "dpmr-cps-cli %s: only one file, please ('%s' is extra)\n", verb, arg.c_str());
            std::fputs(usage, stderr);
            return false;
        }
    }
    if (options.port.empty() || options.file.empty()) {
        std::fprintf(stderr, "dpmr-cps-cli %s: %s\n", verb,
                     options.port.empty() ? "which port? (--port PORT)" : "which file?");
        std::fputs(usage, stderr);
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

link::TransferResult RunLinkTransfer(const LinkOptions& options, link::Direction direction, Codeplug& image)
{
    // QSerialPort wants an application object for its notifiers.
    static int argc = 1;
    static char name[] = "dpmr-cps-cli";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);

    g_cancel = false;
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous);

    ProgressBar bar(!options.quiet && ::isatty(STDERR_FILENO));
    link::TransferHooks hooks;
    hooks.cancel = &g_cancel;
    hooks.progress = [&bar](int position, int total) { bar.update(position, total); };
    hooks.notify = [&bar](const std::string& message, const std::string& detail) {
        bar.finish();
        PrintFailure(message, detail);
    };
    link::SerialPort port(QString::fromStdString(options.port));
    link::TransferResult result = link::RunTransfer(port, {direction, options.force}, image, hooks);
    bar.finish();
    sigaction(SIGINT, &previous, nullptr);
    if (result.cancelled)
        std::fprintf(stderr, "Cancelled: the transfer was stopped.\n");
    if (result.bandMismatch)
        std::fprintf(stderr, "%s\nNothing was written. Give --force to write it anyway.\n",
                     link::BandMismatchText(*result.bandMismatch).c_str());
    if (!result.ok && direction == link::Direction::Write && result.blocksSent > 0)
        std::fprintf(stderr, "The radio now holds a partly written configuration: write it again.\n");
    return result;
}

}  // namespace dpmr::cli
