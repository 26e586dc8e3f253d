// A serial trace: every byte that crosses a port, each way, as timestamped hex lines, written
// as the bytes move so that a log survives whatever happens to the program afterwards.
//
//   # 2026-12-12 19:30:01 read on /dev/ttyUSB0
//   0.000 open
//   0.002 > 02
//   ...
//   0.131 < 41
//   0.160 > 52 01 00 20
//   0.201 < 57 01 00 20 FF FF ...
//   0.450 < (nothing: 0 of 1 bytes within the time-out)
//
// Times are seconds since the log was opened. Several ports may share one log (a write to
// several radios at once); each then tags its lines with a name ("0.002 ttyUSB1 > 02").
//
// The log is a regular file: a FIFO or a device is refused when it is opened (a FIFO would
// hold the transfer until something reads it). A line that cannot be written (a full disk)
// does not stop the transfer, which the radio's state depends on; the log then writes no
// more and failure() says what was lost, for the caller to report.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "link/port.h"

namespace dpmr::link {

class TraceLog {
public:
    // Opens path for the log: a new, empty file, or (append) the end of an existing one.
    // Returns null and the reason in error when the file cannot be opened or is no file.
    static std::unique_ptr<TraceLog> open(const std::string& path, bool append, std::string& error);
    ~TraceLog();
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    // A "# ..." line with the wall-clock time, to mark where a transfer starts.
    void heading(std::string_view text);
    // "12.345 [tag ]text" and a flush. Safe from several threads.
    void line(std::string_view tag, std::string_view text);

    // Empty while every line was written; else "The serial trace could not be written to
    // LOG: No space left on device; it is incomplete."
    std::string failure() const;

private:
    TraceLog(std::FILE* file, std::string path);
    // Writes the text and flushes it, unless an earlier write failed; notes the first failure.
    void put(const std::string& text);

    std::FILE* file_;
    std::string path_;
    int error_ = 0;  // errno of the first write that failed
    mutable std::mutex mutex_;
    std::chrono::steady_clock::time_point start_;
};

// "02 50 52".
std::string HexBytes(std::span<const std::uint8_t> bytes);

// Passes every call to inner and logs the bytes written ("> ..") and read ("< ..").
class TracePort : public Port {
public:
    TracePort(Port& inner, TraceLog& log, std::string tag = {});

    bool open(std::string& error) override;
    bool setUp(std::string& error) override;
    void purge() override { inner_.purge(); }
    bool write(std::span<const std::uint8_t> bytes) override;
    int read(std::span<std::uint8_t> buffer) override;
    void close() override;
    void pause(std::chrono::milliseconds duration) override { inner_.pause(duration); }

private:
    Port& inner_;
    TraceLog& log_;
    std::string tag_;
};

}  // namespace dpmr::link
