#include "codeplug/temp_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

namespace dpmr {

namespace fs = std::filesystem;

namespace {

// The signals that end a program by default and that a person or a session sends to stop
// one: Ctrl+C, kill, a closed terminal.
constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// The names of the temporary files that exist now, for the signal handler. A handler may
// only read what is already in memory: fixed buffers, published by an atomic flag.
struct Entry {
    std::atomic<bool> taken{false};
    std::atomic<bool> ready{false};
    char path[4096] = {};
};
std::array<Entry, 8> g_entries;

// The handler is in place while any temporary file exists.
std::mutex g_mutex;
int g_files = 0;
std::array<bool, kSignals.size()> g_installed{};
std::array<struct sigaction, kSignals.size()> g_previous{};

extern "C" void RemoveTemporaryFiles(int signal)
{
    for (Entry& entry : g_entries) {
        if (entry.ready.load(std::memory_order_acquire))
            ::unlink(entry.path);
    }
    // Then end as the signal would have ended the program: it is blocked while this handler
    // runs and arrives, with its default action, as soon as the handler returns.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallHandler()
{
    std::lock_guard lock(g_mutex);
    if (g_files++ > 0)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction current {};
        g_installed[i] = false;
        if (::sigaction(kSignals[i], nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) ||
            current.sa_handler != SIG_DFL)
            continue;  // ignored or handled: the signal does not end the program
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryFiles;
        sigemptyset(&action.sa_mask);
        for (const int other : kSignals)
            sigaddset(&action.sa_mask, other);
        g_installed[i] = ::sigaction(kSignals[i], &action, &g_previous[i]) == 0;
    }
}

void RemoveHandler()
{
    std::lock_guard lock(g_mutex);
    if (--g_files > 0)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction current {};
        // Put back what was there, unless someone else has taken the signal meanwhile.
        if (g_installed[i] && ::sigaction(kSignals[i], nullptr, &current) == 0 &&
            current.sa_handler == RemoveTemporaryFiles)
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
        g_installed[i] = false;
    }
}

int TakeEntry(const fs::path& path)
{
    if (path.native().size() >= sizeof(Entry::path))
        return -1;
    for (std::size_t i = 0; i < g_entries.size(); ++i) {
        bool expected = false;
        if (g_entries[i].taken.compare_exchange_strong(expected, true)) {
            std::memcpy(g_entries[i].path, path.c_str(), path.native().size() + 1);
            g_entries[i].ready.store(true, std::memory_order_release);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void FreeEntry(int slot)
{
    if (slot < 0)
        return;
    g_entries[static_cast<std::size_t>(slot)].ready.store(false, std::memory_order_release);
    g_entries[static_cast<std::size_t>(slot)].taken.store(false, std::memory_order_release);
}

// Holds off the signals above for its lifetime, so that a file is never made without its
// name being known to the handler.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : kSignals)
            sigaddset(&set, signal);
        ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

}  // namespace

TempFile::TempFile(const fs::path& folder, mode_t mode, int& error)
{
    InstallHandler();
    std::random_device seed;
    std::mt19937 random(seed());
    error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, ".dpmr-save-%08x.tmp", static_cast<unsigned>(random()));
        const fs::path path = folder / name;
        const SignalsHeld held;
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            path_ = path;
            slot_ = TakeEntry(path_);
            error = 0;
        } else {
            error = errno;
        }
    }
}

TempFile::~TempFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!path_.empty())
        ::unlink(path_.c_str());
    FreeEntry(slot_);
    RemoveHandler();
}

int TempFile::close()
{
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
}

bool TempFile::renameTo(const fs::path& target)
{
    const SignalsHeld held;
    if (::rename(path_.c_str(), target.c_str()) != 0)
        return false;
    path_.clear();
    FreeEntry(slot_);
    slot_ = -1;
    return true;
}

}  // namespace dpmr
