// A pseudo-terminal that plays the radio's end of the programming cable.
//
// The emulator keeps its own descriptor of the terminal side open while it waits for a
// host (without one, reading the controlling side fails). Once a host has sent its first
// byte that descriptor is let go, so the host closing the port shows up as a hang-up.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace dpmr::sim {

class PtyLine {
public:
    PtyLine() = default;
    ~PtyLine();
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    bool open(std::string& error);
    const std::string& path() const { return path_; }

    enum class Event { Data, Timeout, HostHungUp, Interrupted, Failed };
    // Waits up to timeout for bytes from the host and appends them to bytes.
    Event receive(std::vector<std::uint8_t>& bytes, std::chrono::milliseconds timeout);
    bool send(const std::uint8_t* bytes, std::size_t count);

    // A host is talking: from now on its closing the port is noticed.
    void hostArrived();
    // After a hang-up: ready for the next host.
    bool rearm();
    // Drop the line as a pulled cable would.
    void drop();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

}  // namespace dpmr::sim
