/*
 * Writes one prepared codeplug to several radios at once, each port on its own QThread, and then
 * sums up the outcome. RunFleetWrite fills a vector of Radio records, one per port, and
 * FleetDisplay holds that vector by reference. The threads report progress, the start of the
 * read-back, messages and the final TransferResult through the display's methods, which all take
 * one mutex so that records and stderr lines from different threads do not interleave. Only after
 * every thread has been waited for does TableText read the records to build the stdout table, with
 * ResultText putting each outcome into words.
 */
#include "fleet_write.h"

#include <QString>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <unistd.h>

#include "codeplug/codeplug.h"
#include "dpmr/radio_id.h"
#include "link/serial_port.h"
#include "link/trace_port.h"
#include "output.h"

namespace dpmr::cli {

namespace {

// One port's row. The display's methods write it under their mutex while the threads run;
// TableText reads it without a lock once they have all finished.
struct Radio {
    std::string port;
    std::string id;
    int position = 0;
    int total = 0;
    bool verifying = false;
    bool done = false;
    link::TransferResult result;
    int plainStep = 0;  // plain lines: the last quarter reported
};

// What one radio's transfer came to, in a few words for the table.
std::string ResultText(const link::TransferResult& r, bool verify)
{
    // The cases are tried in order, so a cancelled or band-refused transfer never reaches the
    // FAILED text. Example: a failure with 5 blocks sent and writeCompleted false ends in "partly
    // written, write it again", while one with 0 blocks sent gets no suffix.
    if (r.ok)
        return verify ? "written and verified" : "written";
    if (r.cancelled) {
        if (r.writeCompleted)
            return "cancelled during the read-back: written, not verified";
        return r.blocksSent > 0 ? "cancelled: partly written, write it again" : "cancelled: nothing written";
    }
    if (r.bandMismatch)
        return "not written: " + link::BandMismatchText(*r.bandMismatch) + " (--force writes anyway)";
    std::string text = "FAILED: " + r.message;
    // When the read-back found differences, their offsets are in detail and TableText prints them
    // under the row, so detail goes inline only when there are none.
    if (r.differences.empty() && !r.detail.empty())
        text += " (" + r.detail + ")";
    if (!r.writeCompleted && r.blocksSent > 0)
        text += "; partly written, write it again";
    else if (r.writeCompleted && r.differences.empty())
        text += "; written, but not verified";
    return text;
}

// One line per radio on stderr: redrawn in place on a terminal, or plain lines at every
// quarter and at each change when stderr is a file or a pipe.
class FleetDisplay {
public:
    enum class Style { None, Terminal, Plain };

    // The port column is at least 4 wide (the header "Port") and grows to the longest name. On a
    // terminal the block is drawn once here so that later redraws have N lines to move back over.
    FleetDisplay(Style style, std::vector<Radio>& radios) : style_(style), radios_(radios)
    {
        for (const Radio& radio : radios_)
            portWidth_ = std::max(portWidth_, radio.port.size());
        if (style_ == Style::Terminal)
            draw(/*first=*/true);
    }

    void progress(std::size_t i, int position, int total)
    {
        std::lock_guard lock(mutex_);
        Radio& radio = radios_[i];
        radio.position = position;
        radio.total = total;
        if (style_ == Style::Plain) {
            // Quarter index from 0 to 4. With total 200, position 50 gives 1 and prints a line, 99
            // still gives 1 and prints nothing, and 200 gives 4. Step 0 never prints because
            // plainStep starts at 0.
            const int step = total > 0 ? position * 4 / total : 0;
            if (step > radio.plainStep) {
                radio.plainStep = step;
                plain(radio, link::PercentText(position, total));
            }
        } else if (style_ == Style::Terminal) {
            const auto now = std::chrono::steady_clock::now();
            // lastDraw_ is shared by all radios, so the whole block redraws at most every 100 ms.
            // A radio that reaches its total always redraws so that its full bar is seen.
            if (now - lastDraw_ >= std::chrono::milliseconds(100) || position == total)
                draw(false);
        }
    }
    void verifying(std::size_t i)
    {
        std::lock_guard lock(mutex_);
        radios_[i].verifying = true;
        if (style_ == Style::Plain)
            plain(radios_[i], "written; reading back to verify");
        else if (style_ == Style::Terminal)
            draw(false);
    }
    void message(std::size_t i, const std::string& text, const std::string& detail)
    {
        std::lock_guard lock(mutex_);
        // On a terminal the table at the end tells; lines would break the redrawn block.
        if (style_ == Style::Plain)
            plain(radios_[i], detail.empty() || detail.find('\n') != std::string::npos ? text : text + " (" + detail + ")");
    }
    void finished(std::size_t i, const link::TransferResult& result)
    {
        std::lock_guard lock(mutex_);
        radios_[i].result = result;
        radios_[i].done = true;
        if (style_ == Style::Plain)
            plain(radios_[i], result.ok ? "done" : "stopped");
        else if (style_ == Style::Terminal)
            draw(false);
    }

private:
    void plain(const Radio& radio, const std::string& text)
    {
        std::fprintf(stderr, "%s: %s\n", radio.port.c_str(), text.c_str());
        std::fflush(stderr);
    }
    void draw(bool first)
    {
        // ESC[nA moves the cursor up over the N lines of the previous draw, and ESC[2K clears each
        // line before it is rewritten. The block only stays in place if nothing else reaches
        // stderr in between.
        if (!first)
            std::fprintf(stderr, "\x1b[%zuA", radios_.size());
        for (const Radio& radio : radios_) {
            const char* state = radio.done ? (radio.result.ok ? "done" : "failed")
                                           : (radio.verifying ? "verifying" : "writing");
            std::fprintf(stderr, "\r\x1b[2K%-*s [%s] %4s %s\n", static_cast<int>(portWidth_), radio.port.c_str(),
                         BarText(radio.position, radio.total, 30).c_str(),
                         link::PercentText(radio.position, radio.total).c_str(), state);
        }
        std::fflush(stderr);
        lastDraw_ = std::chrono::steady_clock::now();
    }

    Style style_;
    std::vector<Radio>& radios_;
    std::mutex mutex_;
    std::size_t portWidth_ = 4;
    std::chrono::steady_clock::time_point lastDraw_{};
};

std::string TableText(const std::vector<Radio>& radios, bool withIds, bool verify)
{
    std::size_t portWidth = 4;
    for (const Radio& radio : radios)
        portWidth = std::max(portWidth, radio.port.size());
    const auto pad = [](const std::string& text, std::size_t width) {
        return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
    };
    std::string out = pad("Port", portWidth) + "  " + (withIds ? pad("Radio id", 8) + "  " : "") + "Result\n";
    for (const Radio& radio : radios) {
        out += pad(radio.port, portWidth) + "  " + (withIds ? pad(radio.id, 8) + "  " : "") +
               ResultText(radio.result, verify) + "\n";
        // The differing offsets of a failed read-back, under the radio's row.
        if (!radio.result.differences.empty()) {
            const std::string& detail = radio.result.detail;
            // Splits detail at its newlines and indents each piece by the port width plus 4
            // spaces. A trailing newline adds no empty line, because the loop stops when start
            // reaches the size.
            for (std::size_t start = 0; start < detail.size();) {
                std::size_t end = detail.find('\n', start);
                if (end == std::string::npos)
                    end = detail.size();
                out += std::string(portWidth + 4, ' ') + detail.substr(start, end - start) + "\n";
                start = end + 1;
            }
        }
    }
    return out;
}

}  // namespace

int RunFleetWrite(const LinkOptions& options, const Codeplug& prepared, const std::vector<std::string>& ids)
{
    EnsureCoreApplication();
    bool traceFailed = false;
    const std::unique_ptr<link::TraceLog> trace = OpenTrace(options, traceFailed);
    // A --trace file that cannot be opened stops the run before any port is touched.
    if (traceFailed)
        return 1;

    std::vector<Radio> radios(options.ports.size());
    for (std::size_t i = 0; i < radios.size(); ++i) {
        radios[i].port = options.ports[i];
        // When ids are given they are indexed by port position, one per port.
        radios[i].id = ids.empty() ? std::string() : ids[i];
        // Each radio gets its block count up front, so the bars have a denominator before the
        // first progress call.
        radios[i].total = link::TransferBlockCount({link::Direction::Write, options.force, options.verify});
        if (trace)
            trace->heading("write on " + radios[i].port + (ids.empty() ? "" : ", radio id " + ids[i]));
    }

    // One guard for the whole fleet: Ctrl+C sets the single shared cancel flag and so stops every
    // radio's transfer.
    InterruptGuard interrupt;
    FleetDisplay::Style style = FleetDisplay::Style::None;
    if (!options.quiet)
        style = ::isatty(STDERR_FILENO) ? FleetDisplay::Style::Terminal : FleetDisplay::Style::Plain;
    FleetDisplay display(style, radios);

    // QThreads: the serial port's notifiers work only in threads that Qt started.
    std::vector<std::unique_ptr<QThread>> threads;
    for (std::size_t i = 0; i < radios.size(); ++i) {
        // The lambda captures display, prepared, ids, options and trace by reference. They stay
        // alive because every thread is waited for before the function returns.
        threads.emplace_back(QThread::create([&, i] {
            // Each thread writes the radio id into its own copy, so the id reaches only this port.
            Codeplug image = prepared;
            if (!ids.empty())
                WriteRadioId(image, ids[i]);
            link::TransferHooks hooks;
            hooks.cancel = &InterruptGuard::cancelFlag();
            hooks.progress = [&display, i](int position, int total) { display.progress(i, position, total); };
            hooks.verifying = [&display, i] { display.verifying(i); };
            hooks.notify = [&display, i](const std::string& message, const std::string& detail) {
                display.message(i, message, detail);
            };
            // The serial port is made here, so it belongs to the thread that uses it.
            link::SerialPort serial(QString::fromStdString(options.ports[i]));
            std::unique_ptr<link::TracePort> traced;
            if (trace)
                traced = std::make_unique<link::TracePort>(serial, *trace, options.ports[i]);
            link::Port& port = traced ? static_cast<link::Port&>(*traced) : serial;
            const link::TransferResult result =
                link::RunTransfer(port, {link::Direction::Write, options.force, options.verify}, image, hooks);
            display.finished(i, result);
        }));
        threads.back()->start();
    }
    for (const std::unique_ptr<QThread>& thread : threads)
        thread->wait();

    // This runs after all threads have ended, so the table sees every result and the terminal
    // block is complete above it.
    const bool tableWritten = WriteStdout("write", TableText(radios, !ids.empty(), options.verify));
    std::size_t failed = 0;
    for (const Radio& radio : radios)
        failed += radio.result.ok ? 0 : 1;
    if (failed == 0)
        std::fprintf(stderr, "All %zu radios written%s.\n", radios.size(), options.verify ? " and verified" : "");
    else
        std::fprintf(stderr, "%zu of %zu radios failed.\n", failed, radios.size());
    const bool traceComplete = TraceComplete(trace.get());
    // Exit status 1 also when every radio succeeded but the table could not be written or the
    // trace was cut short.
    return failed == 0 && tableWritten && traceComplete ? 0 : 1;
}

}  // namespace dpmr::cli
