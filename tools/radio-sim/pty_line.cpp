/*
 * Wraps a POSIX pseudo-terminal pair. open makes the controlling side and at once opens the
 * terminal side itself in raw mode. receive and send work on the controlling side, and receive
 * turns an end of file or an error other than EINTR and EAGAIN into HostHungUp. hostArrived lets
 * go of the emulator's terminal descriptor; rearm reopens it after a hang-up. drop closes both
 * descriptors and also runs from the destructor.
 */
#include "pty_line.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace dpmr::sim {

namespace {

// O_NOCTTY keeps the terminal from becoming the emulator's controlling terminal. If open fails, fd
// is left at -1, so the descriptor stays marked as closed.
bool OpenRaw(const std::string& path, int& fd)
{
    fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return false;
    termios tio{};
    // If tcgetattr fails, the descriptor is still kept open and counted as success, with the
    // terminal's settings left untouched.
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B9600);
        ::cfsetospeed(&tio, B9600);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    return true;
}

}  // namespace

PtyLine::~PtyLine()
{
    drop();
}

bool PtyLine::open(std::string& error)
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error = std::string("cannot make a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    const char* name = ::ptsname(master_);
    if (!name) {
        error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    path_ = name;
    if (!OpenRaw(path_, slave_)) {
        error = "cannot open " + path_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// A single read takes at most 512 bytes, so a longer burst reaches the caller over several calls,
// each appending to bytes.
PtyLine::Event PtyLine::receive(std::vector<std::uint8_t>& bytes, std::chrono::milliseconds timeout)
{
    pollfd pfd{master_, POLLIN, 0};
    const int ready = ::poll(&pfd, 1, static_cast<int>(timeout.count()));
    if (ready < 0)
        return errno == EINTR ? Event::Interrupted : Event::Failed;
    if (ready == 0)
        return Event::Timeout;
    std::uint8_t buffer[512];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n > 0) {
        bytes.insert(bytes.end(), buffer, buffer + n);
        return Event::Data;
    }
    if (n < 0 && errno == EINTR)
        return Event::Interrupted;
    // EAGAIN means there was nothing to read after all, so it is treated like an expired wait.
    if (n < 0 && errno == EAGAIN)
        return Event::Timeout;
    // EIO (or end of file): nobody holds the terminal side any more.
    return Event::HostHungUp;
}

// Loops because write may take only part of the buffer. On an error other than EINTR it returns
// false and leaves the rest unsent.
bool PtyLine::send(const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t n = ::write(master_, bytes, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

void PtyLine::hostArrived()
{
    if (slave_ >= 0) {
        ::close(slave_);
        slave_ = -1;
    }
}

// Returns true at once while the terminal descriptor is still held.
bool PtyLine::rearm()
{
    if (slave_ >= 0)
        return true;
    return OpenRaw(path_, slave_);
}

void PtyLine::drop()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    // Both descriptors are set to -1, so a second drop, for example the destructor's after main's,
    // closes nothing twice.
    slave_ = master_ = -1;
}

}  // namespace dpmr::sim
