// The small port interface the transfer runs over: the serial port in the program, an
// in-memory radio in tests, a pseudo-terminal to the radio emulator in integration tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <thread>

namespace dpmr::link {

class Port {
public:
    virtual ~Port() = default;

    // Opens the port for exclusive reading and writing. On failure returns false and puts
    // the system's reason (and, where it helps, what to do about it) into error.
    virtual bool open(std::string& error) = 0;
    // 9600 baud, 8 data bits, no parity, 1 stop bit, binary; queue sizes and time-outs.
    // Other line settings keep the values the port already has.
    virtual bool setUp(std::string& error) = 0;
    // Waits until everything written has left, then discards what was received.
    virtual void purge() = 0;
    // Writes all bytes; false when the port refused them.
    virtual bool write(std::span<const std::uint8_t> bytes) = 0;
    // Reads up to buffer.size() bytes. Returns when all have arrived, when the gap between
    // two bytes exceeds 50 ms, or 100 + 50 * size ms after the call, with what has arrived.
    virtual int read(std::span<std::uint8_t> buffer) = 0;
    virtual void close() = 0;

    // The short wait before each wake-up byte. Ports that do not need real time may skip it.
    virtual void pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }
};

}  // namespace dpmr::link
