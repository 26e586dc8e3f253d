// An in-memory radio behind the Port interface, for fast protocol and dialog tests.
//
// Each write goes to a RadioModel; its answer "arrives" only when the host next reads, so a
// purge right after a write does not discard it (as on a real line, where the answer is
// still on its way). Everything the host writes is logged, with the messages it shows.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "link/port.h"
#include "radio_model.h"

namespace dpmr::test {

// Hex text of bytes: "52 01 00 20".
inline std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

struct RadioLog {
    std::mutex mutex;
    std::vector<std::string> events;  // "W:52 01 00 20", "MSG:Communication error", "OPEN", "CLOSE"
    int portsMade = 0;

    void add(std::string event)
    {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }
    // The written frames only, in order.
    std::vector<std::string> frames()
    {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.rfind("W:", 0) == 0)
                out.push_back(e.substr(2));
        return out;
    }
    std::vector<std::string> all()
    {
        std::lock_guard lock(mutex);
        return events;
    }
};

class ScriptedPort : public link::Port {
public:
    ScriptedPort(std::shared_ptr<sim::RadioModel> radio, std::shared_ptr<RadioLog> log)
        : radio_(std::move(radio)), log_(std::move(log))
    {
    }

    // Set before the transfer.
    std::string openError;                                  // non-empty: open fails with it
    std::function<void(std::vector<std::uint8_t>&)> tamper;  // may change each answer
    std::chrono::microseconds delayPerWrite{0};             // slows the transfer for UI tests

    bool open(std::string& error) override
    {
        if (!openError.empty()) {
            error = openError;
            return false;
        }
        log_->add("OPEN");
        return true;
    }
    bool setUp(std::string&) override { return true; }
    void purge() override { arrived_.clear(); }
    bool write(std::span<const std::uint8_t> bytes) override
    {
        const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
        log_->add("W:" + Hex(data));
        if (delayPerWrite.count() > 0)
            std::this_thread::sleep_for(delayPerWrite);
        if (radio_->hangupRequested())
            return false;
        std::vector<std::uint8_t> answer = radio_->receive(data);
        if (tamper)
            tamper(answer);
        inFlight_.insert(inFlight_.end(), answer.begin(), answer.end());
        return true;
    }
    int read(std::span<std::uint8_t> buffer) override
    {
        arrived_.insert(arrived_.end(), inFlight_.begin(), inFlight_.end());
        inFlight_.clear();
        const std::size_t n = std::min(buffer.size(), arrived_.size());
        std::copy_n(arrived_.begin(), n, buffer.begin());
        arrived_.erase(arrived_.begin(), arrived_.begin() + static_cast<std::ptrdiff_t>(n));
        return static_cast<int>(n);
    }
    void close() override { log_->add("CLOSE"); }
    void pause(std::chrono::milliseconds) override {}

private:
    std::shared_ptr<sim::RadioModel> radio_;
    std::shared_ptr<RadioLog> log_;
    std::vector<std::uint8_t> inFlight_;
    std::vector<std::uint8_t> arrived_;
};

// An image whose every byte differs from its neighbours, so a misplaced block shows.
inline Codeplug Pattern(std::uint8_t seed, int step = 7)
{
    Codeplug image;
    for (int i = 0; i < kImageSize; ++i)
        image.setByte(i, static_cast<std::uint8_t>((i * step + seed) & 0xFF));
    return image;
}

}  // namespace dpmr::test
