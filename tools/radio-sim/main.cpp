// dpmr-radio-sim: a radio on a pseudo-terminal. It answers the programming protocol from a
// memory image, paces its bytes like a 9600-baud 8N1 line and can inject faults.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "dpmr_version.h"
#include "radio_model.h"
#include "pty_line.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

const char kUsage[] =
    "usage: dpmr-radio-sim [OPTIONS]\n"
    "\n"
    "A radio emulator on a pseudo-terminal. Prints the terminal's path on the first line;\n"
    "give that path (or the --link path) to the programmer as its port.\n"
    "\n"
    "  --link PATH            also make a symbolic link to the terminal at PATH\n"
    "  --band B               136-174, 350-390 or 400-470 (default 400-470)\n"
    "  --memory FILE.dat      start with this memory (default: blank, all 0xFF)\n"
    "  --save-on-exit FILE    save the memory to FILE at the end of each session\n"
    "  --serve-forever        serve sessions until stopped (default: one session)\n"
    "  --no-pace              answer at once instead of at 9600 baud\n"
    "  --pace-bytes           send answers byte by byte at 9600 baud instead of each answer\n"
    "                         whole when its last byte would have arrived (same timing for\n"
    "                         the host; but a busy machine that stalls the emulator for more\n"
    "                         than 50 ms inside an answer then looks like a broken line)\n"
    "  --latency-ms N         wait N ms before each answer\n"
    "  --trace                print the bytes of each exchange on stderr\n"
    "  --fault F              none, no-wakeup-answer, bad-ack-after-id, bad-ack-at-block:N,\n"
    "                         short-reply-at-block:N, garbage-at-block:N, hangup-at-block:N,\n"
    "                         alter-block:N (acknowledges the written block N but keeps its\n"
    "                         third byte inverted; only a read-back notices)\n"
    "  --version              print the version and exit\n"
    "  -h, --help             show this help\n";

struct Options {
    std::string link;
    dpmr::BandLimits band{40000000, 47000000};
    std::string memory;
    std::string saveOnExit;
    bool serveForever = false;
    bool pace = true;
    bool trace = false;
    bool paceBytes = false;
    int latencyMs = 0;
    dpmr::sim::RadioFault fault;
};

int Fail(const std::string& text)
{
    std::fprintf(stderr, "dpmr-radio-sim: %s\n", text.c_str());
    return 1;
}

std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode)
{
    Options options;
    exitCode = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return std::nullopt;
        } else if (arg == "--version") {
            std::puts("dpmr-radio-sim " DPMR_VERSION);
            return std::nullopt;
        } else if (arg == "--serve-forever") {
            options.serveForever = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--pace-bytes") {
            options.paceBytes = true;
        } else if (arg == "--no-pace") {
            options.pace = false;
        } else if (arg == "--link" && value(options.link)) {
        } else if (arg == "--memory" && value(options.memory)) {
        } else if (arg == "--save-on-exit" && value(options.saveOnExit)) {
        } else if (arg == "--band" && value(text)) {
            const auto band = dpmr::ParseBandName(text);
            if (!band) {
                exitCode = Fail("unknown band '" + text + "' (136-174, 350-390 or 400-470)");
                return std::nullopt;
            }
            options.band = *band;
        } else if (arg == "--latency-ms" && value(text)) {
            char* end = nullptr;
            const long ms = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || ms < 0 || ms > 60000) {
                exitCode = Fail("--latency-ms takes a number of milliseconds (0-60000)");
                return std::nullopt;
            }
            options.latencyMs = static_cast<int>(ms);
        } else if (arg == "--fault" && value(text)) {
            const auto fault = dpmr::sim::RadioFault::parse(text);
            if (!fault) {
                exitCode = Fail("unknown fault '" + text + "'");
                return std::nullopt;
            }
            options.fault = *fault;
        } else {
            exitCode = Fail("unknown or incomplete option '" + arg + "' (see --help)");
            std::fputs(kUsage, stderr);
            return std::nullopt;
        }
    }
    return options;
}

// Wire time: each byte takes ten bit times at 9600 baud. By default an answer is written whole
// at the moment its last byte would have arrived: the host needs the whole answer before it
// goes on, so the timing is the line's, and a scheduling stall of the emulator cannot open a
// gap inside an answer (which the host's 50 ms inter-byte time-out would take for a fault). Bytes from the host arrive at once
// on a pseudo-terminal, so the emulator charges their wire time before it answers, and sends
// each answer byte when it would have finished crossing the line. The schedule is absolute,
// so sleeping late once does not push every later byte back.
class LinePacer {
public:
    explicit LinePacer(bool enabled) : enabled_(enabled) {}

    void received(std::size_t count)
    {
        if (!enabled_)
            return;
        lineFree_ = std::max(lineFree_, Now()) + static_cast<long long>(count) * kByteNs;
    }
    void delay(int ms)
    {
        if (ms > 0)
            lineFree_ = std::max(lineFree_, Now()) + ms * 1000000LL;
    }
    // An answer starts once the line is free; its bytes then follow an absolute schedule,
    // so a late wake-up is caught up by the next byte instead of delaying all of them.
    void beginAnswer() { lineFree_ = std::max(lineFree_, Now()); }
    // Counts one byte's time on the line without waiting.
    void advance()
    {
        if (enabled_)
            lineFree_ += kByteNs;
    }
    // Waits until the next byte sent would have crossed the line.
    void beforeSend()
    {
        if (enabled_)
            lineFree_ += kByteNs;
        SleepUntil(lineFree_);
    }

private:
    static constexpr long long kByteNs = 10LL * 1000000000LL / 9600;

    static long long Now()
    {
        timespec ts{};
        ::clock_gettime(CLOCK_MONOTONIC, &ts);
        return ts.tv_sec * 1000000000LL + ts.tv_nsec;
    }
    static void SleepUntil(long long ns)
    {
        if (ns <= Now())
            return;
        timespec ts{static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
        while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR && !g_stop) {
        }
    }

    bool enabled_;
    long long lineFree_ = 0;
};

void Trace(const std::vector<std::uint8_t>& received, const std::vector<std::uint8_t>& answer)
{
    std::string text = "<-";
    char hex[4];
    for (const std::uint8_t byte : received) {
        std::snprintf(hex, sizeof hex, " %02X", byte);
        text += hex;
    }
    if (!answer.empty()) {
        text += "  ->";
        for (const std::uint8_t byte : answer) {
            std::snprintf(hex, sizeof hex, " %02X", byte);
            text += hex;
        }
    }
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const std::optional<Options> parsed = ParseOptions(argc, argv, exitCode);
    if (!parsed)
        return exitCode;
    const Options& options = *parsed;

    dpmr::Codeplug memory;
    if (!options.memory.empty()) {
        const dpmr::OpenResult opened = dpmr::OpenDatFile(options.memory, memory);
        if (opened.outcome != dpmr::OpenOutcome::Loaded)
            return Fail(opened.message.empty() ? options.memory + ": not a codeplug file" : opened.message);
    }

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // Sleep overshoot of the default 50 us slack would show in the pacing.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);

    dpmr::sim::PtyLine line;
    std::string error;
    if (!line.open(error))
        return Fail(error);
    if (!options.link.empty()) {
        std::error_code ec;
        if (std::filesystem::is_symlink(options.link, ec))
            std::filesystem::remove(options.link, ec);
        std::filesystem::create_symlink(line.path(), options.link, ec);
        if (ec)
            return Fail("cannot make the link " + options.link + ": " + ec.message());
    }
    std::printf("%s\n", line.path().c_str());
    std::fflush(stdout);

    auto removeLink = [&] {
        if (!options.link.empty()) {
            std::error_code ec;
            std::filesystem::remove(options.link, ec);
        }
    };
    auto saveMemory = [&](const dpmr::Codeplug& image) {
        if (options.saveOnExit.empty())
            return;
        const dpmr::Status saved = dpmr::SaveDatFile(options.saveOnExit, image);
        if (!saved)
            std::fprintf(stderr, "dpmr-radio-sim: %s\n", saved.message.c_str());
    };

    dpmr::sim::RadioModel radio(memory, options.band, options.fault);
    LinePacer pacer(options.pace);
    bool inSession = false;
    int status = 0;
    while (!g_stop) {
        std::vector<std::uint8_t> received;
        const auto event = line.receive(received, std::chrono::milliseconds(250));
        if (event == dpmr::sim::PtyLine::Event::Failed) {
            status = Fail(std::string("reading the terminal failed: ") + std::strerror(errno));
            break;
        }
        if (event == dpmr::sim::PtyLine::Event::HostHungUp) {
            // The host closed the port (or pulled the cable) without an end frame.
            const bool sessionWasOpen = inSession;
            radio.reset();
            if (sessionWasOpen)
                saveMemory(radio.memory());
            inSession = false;
            if (!line.rearm()) {
                status = Fail("cannot reopen " + line.path());
                break;
            }
            if (sessionWasOpen && !options.serveForever)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if (event != dpmr::sim::PtyLine::Event::Data)
            continue;
        if (!inSession) {
            inSession = true;
            line.hostArrived();
        }
        pacer.received(received.size());
        const std::vector<std::uint8_t> answer = radio.receive(received);
        if (options.trace)
            Trace(received, answer);
        if (radio.hangupRequested()) {
            saveMemory(radio.memory());
            line.drop();
            break;
        }
        if (!answer.empty()) {
            pacer.delay(options.latencyMs);
            pacer.beginAnswer();
            if (options.pace && !options.paceBytes) {
                for (std::size_t i = 1; i < answer.size(); ++i)
                    pacer.advance();
                pacer.beforeSend();  // the last byte's slot
                line.send(answer.data(), answer.size());
            } else if (options.pace) {
                for (const std::uint8_t byte : answer) {
                    pacer.beforeSend();
                    line.send(&byte, 1);
                }
            } else {
                pacer.beforeSend();
                line.send(answer.data(), answer.size());
            }
        }
        if (radio.sessionEnded()) {
            radio.clearSessionEnded();
            saveMemory(radio.memory());
            inSession = false;
            if (!options.serveForever)
                break;
            // The host still holds the port; its closing it later is not a new session.
            line.rearm();
        }
    }
    removeLink();
    line.drop();
    return status;
}
