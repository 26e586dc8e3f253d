/*
 * Wraps a Port so that each call is forwarded unchanged and recorded as a timestamped line in a
 * TraceLog, which several ports may share. TraceLog writes every line under one mutex and flushes
 * it at once. After the first failed write it drops all later lines and keeps that errno for
 * failure(). HexBytes renders the bytes of each write and read line.
 */
#include "trace_port.h"

#include <cerrno>
#include <ctime>
#include <unistd.h>

#include "codeplug/file_system.h"

namespace dpmr::link {

std::string HexBytes(std::span<const std::uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // Two digits and one separator per byte. The separator goes only between bytes, so {0x02,
    // 0x50} gives "02 50" and an empty span gives an empty string.
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::unique_ptr<TraceLog> TraceLog::open(const std::string& path, bool append, std::string& error)
{
    const int fd = OpenLogFile(path, append, error);
    if (fd < 0)
        return nullptr;
    // From here the stream owns the descriptor. If fdopen fails, the descriptor is closed by hand
    // so it does not leak.
    std::FILE* file = ::fdopen(fd, append ? "a" : "w");
    if (!file) {
        error = path + ": " + ErrnoText(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<TraceLog>(new TraceLog(file, path));
}

TraceLog::TraceLog(std::FILE* file, std::string path)
    : file_(file), path_(std::move(path)), start_(std::chrono::steady_clock::now())
{
}

TraceLog::~TraceLog()
{
    // Closing the stream also closes the descriptor that open() handed to it.
    std::fclose(file_);
}

void TraceLog::heading(std::string_view text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    put("# " + std::string(stamp) + " " + std::string(text) + "\n");
}

void TraceLog::line(std::string_view tag, std::string_view text)
{
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    char time[32];
    // Whole seconds, then milliseconds padded to three digits: 12345 ms gives "12.345 ".
    std::snprintf(time, sizeof time, "%lld.%03lld ", ms / 1000, ms % 1000);
    std::string out = time;
    if (!tag.empty())
        out.append(tag).append(" ");
    out.append(text).append("\n");
    put(out);
}

void TraceLog::put(const std::string& text)
{
    // One lock per line keeps each line whole when several threads log at once.
    std::lock_guard lock(mutex_);
    if (error_ != 0)
        return;
    // errno is cleared first, so a nonzero value afterwards comes from this write or flush. A
    // short write that sets no errno is recorded as EIO. Once error_ is set, every later line is
    // dropped.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
        error_ = errno != 0 ? errno : EIO;
}

std::string TraceLog::failure() const
{
    std::lock_guard lock(mutex_);
    if (error_ == 0)
        return {};
    return "The serial trace could not be written to " + path_ + ": " + ErrnoText(error_) + "; it is incomplete.";
}

TracePort::TracePort(Port& inner, TraceLog& log, std::string tag) : inner_(inner), log_(log), tag_(std::move(tag)) {}

bool TracePort::open(std::string& error)
{
    const bool ok = inner_.open(error);
    log_.line(tag_, ok ? std::string("open") : "open failed: " + error);
    return ok;
}

bool TracePort::setUp(std::string& error)
{
    const bool ok = inner_.setUp(error);
    if (!ok)
        log_.line(tag_, "set-up failed: " + error);
    return ok;
}

bool TracePort::write(std::span<const std::uint8_t> bytes)
{
    const bool ok = inner_.write(bytes);
    log_.line(tag_, "> " + HexBytes(bytes) + (ok ? "" : "  (the port refused them)"));
    return ok;
}

int TracePort::read(std::span<std::uint8_t> buffer)
{
    const int got = inner_.read(buffer);
    // A negative result is logged as nothing received, but the caller still gets it back
    // unchanged.
    const auto n = static_cast<std::size_t>(got > 0 ? got : 0);
    std::string text = "< ";
    if (n == 0)
        text += "(nothing: 0 of " + std::to_string(buffer.size()) + " bytes within the time-out)";
    else
        text += HexBytes(buffer.first(n));
    if (n > 0 && n < buffer.size())
        text += "  (" + std::to_string(n) + " of " + std::to_string(buffer.size()) + " bytes within the time-out)";
    log_.line(tag_, text);
    return got;
}

void TracePort::close()
{
    inner_.close();
    log_.line(tag_, "close");
}

}  // namespace dpmr::link
