// bench-transfer: how close a read and a write come to the speed of the line.
//
// Starts the radio emulator at 9600 baud (paced like 8N1), runs a read and then a write
// through the real serial-port class, and prints for each the measured time, the line's
// limit (bytes on the wire x 10 bits / 9600 baud) and their ratio. Target: ratio <= 1.03.
//
//   bench-transfer [--runs N] [--pace-bytes]
//     --runs N          best of N runs of each (default 1)
//     --pace-bytes      the emulator sends answers byte by byte instead of each answer whole
//                       when its last byte would have arrived (same line time)
//
// It also watches for the whole machine standing still: a thread that sleeps 1 ms at a time
// and wakes more than 10 ms late saw a freeze (on a shared virtual machine these come several
// times a second; a busy loop sees the same gaps). The time frozen during a run is printed,
// with the ratio of the run's time without it beside the measured ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "link/serial_port.h"
#include "link/transfer.h"

namespace {

// Microseconds the machine stood still, added up by the watchdog thread.
std::atomic<long long> g_frozenUs{0};

struct Measure {
    double medianBlockMs = 0;
    double seconds = 0;
    double frozenSeconds = 0;
    double limit = 0;
    long long bytes = 0;
    bool ok = false;
    std::string message;
};

Measure RunOnce(const QString& port, dpmr::link::Direction direction, dpmr::Codeplug& image)
{
    dpmr::link::SerialPort serial(port);
    // Time of each block, from one progress report to the next.
    std::vector<double> blockMs;
    QElapsedTimer block;
    dpmr::link::TransferHooks hooks;
    hooks.progress = [&](int position, int) {
        if (position > 1)
            blockMs.push_back(static_cast<double>(block.nsecsElapsed()) / 1e6);
        block.start();
    };
    QElapsedTimer timer;
    const long long frozenBefore = g_frozenUs.load();
    timer.start();
    const dpmr::link::TransferResult result = dpmr::link::RunTransfer(serial, direction, image, hooks);
    Measure m;
    m.frozenSeconds = static_cast<double>(g_frozenUs.load() - frozenBefore) / 1e6;
    if (!blockMs.empty()) {
        std::nth_element(blockMs.begin(), blockMs.begin() + static_cast<std::ptrdiff_t>(blockMs.size() / 2), blockMs.end());
        m.medianBlockMs = blockMs[blockMs.size() / 2];
    }
    m.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    m.ok = result.ok;
    m.message = result.bandMismatch ? dpmr::link::BandMismatchText(*result.bandMismatch)
                                    : result.message + (result.detail.empty() ? "" : " (" + result.detail + ")");
    m.bytes = serial.bytesWritten() + serial.bytesRead();
    m.limit = static_cast<double>(m.bytes) * 10.0 / 9600.0;
    return m;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The emulator runs on this machine too; a run lost to the machine not scheduling it in
    // time would say nothing about the link (successful exchanges are not slowed by this).
    qputenv("DPMR_LINK_SLACK_MS", "1000");
    int runs = 1;
    QStringList radioArgs{QStringLiteral("--serve-forever"), QStringLiteral("--band"), QStringLiteral("400-470")};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--pace-bytes") == 0) {
            radioArgs << QStringLiteral("--pace-bytes");
        } else {
            std::fprintf(stderr, "usage: bench-transfer [--runs N] [--pace-bytes]\n");
            return 2;
        }
    }

    // A thread that sleeps 1 ms at a time and adds up how late it wakes.
    std::atomic<bool> stop{false};
    std::atomic<long long> lateUs{0};
    std::atomic<int> stalls{0};
    std::thread sleeper([&] {
        auto previous = std::chrono::steady_clock::now();
        while (!stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = std::chrono::steady_clock::now();
            const auto late = std::chrono::duration_cast<std::chrono::microseconds>(now - previous).count() - 1000;
            previous = now;
            if (late > 2000) {
                lateUs += late;
                if (late > 20000)
                    ++stalls;
            }
            if (late > 10000)
                g_frozenUs += late;
        }
    });

    QProcess radio;
    radio.start(QStringLiteral(DPMR_SIM_PATH), radioArgs);
    if (!radio.waitForStarted(5000)) {
        std::fprintf(stderr, "bench-transfer: cannot start %s\n", DPMR_SIM_PATH);
        return 1;
    }
    while (!radio.canReadLine() && radio.waitForReadyRead(5000)) {
    }
    const QString port = QString::fromLocal8Bit(radio.readLine()).trimmed();

    dpmr::Codeplug image;
    for (int i = 0; i < dpmr::kImageSize; ++i)
        image.setByte(i, static_cast<std::uint8_t>(i * 29 + 7));
    // The emulator's band, so that the band check lets the write go ahead.
    dpmr::WriteBandLimits(image, dpmr::kStartupBand);

    int status = 0;
    struct Case {
        const char* name;
        dpmr::link::Direction direction;
    };
    for (const Case c : {Case{"read", dpmr::link::Direction::Read}, Case{"write", dpmr::link::Direction::Write}}) {
        Measure best;
        for (int run = 0; run < runs; ++run) {
            dpmr::Codeplug work = image;
            const Measure m = RunOnce(port, c.direction, work);
            if (!m.ok) {
                std::printf("%-5s run %d failed: %s\n", c.name, run + 1, m.message.c_str());
                continue;
            }
            if (!best.ok || m.seconds / m.limit < best.seconds / best.limit)
                best = m;
        }
        if (!best.ok) {
            status = 1;
            continue;
        }
        const double ratio = best.seconds / best.limit;
        std::printf("%-5s measured %.3f s, line limit %.3f s (%lld bytes x 10 bits / 9600 baud), ratio %.4f %s\n",
                    c.name, best.seconds, best.limit, best.bytes, ratio, ratio <= 1.03 ? "(target <= 1.03 met)"
                                                                                    : "(target <= 1.03 NOT met)");
        // A block's bytes: read 4 + 36 + 1 + 1, write 4 + 32 + 1.
        const int blockBytes = c.direction == dpmr::link::Direction::Read ? 42 : 37;
        const double blockLineMs = blockBytes * 10.0 * 1000.0 / 9600.0;
        std::printf("%-5s machine frozen %.3f s during the run; without it %.3f s, ratio %.4f\n", c.name,
                    best.frozenSeconds, best.seconds - best.frozenSeconds,
                    (best.seconds - best.frozenSeconds) / best.limit);
        std::printf("%-5s median block %.3f ms, line limit %.3f ms, ratio %.4f\n", c.name, best.medianBlockMs,
                    blockLineMs, best.medianBlockMs / blockLineMs);
        std::fflush(stdout);
    }
    stop = true;
    sleeper.join();
    std::printf("machine: a 1 ms sleeper woke %.2f s late in all (%d stalls over 20 ms) during the runs\n",
                static_cast<double>(lateUs.load()) / 1e6, stalls.load());
    radio.terminate();
    radio.waitForFinished(3000);
    return status;
}
