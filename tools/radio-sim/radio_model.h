// The radio's side of the link, as a state machine over received bytes: the emulator on a
// pseudo-terminal, the in-memory radio of the tests and the benchmark all answer with it.
//
//   idle      -> "\x02PROGRA" (02 50 52 4F 47 52 41)  answer 41
//   awake     -> 4D 02                               answer the 16 identification bytes
//   identified-> 41                                  answer 41
//   commands  -> 52 hi lo 20                         answer 4 header + 32 data bytes, then
//                41                                  answer 41
//                57 hi lo 20 + 32 data               store, answer 41
//                "ENDR" / "ENDW"                     session over, back to idle
//
// Faults can be injected at a given block (counted from 1 in each session).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"

namespace dpmr::sim {

// The byte of a block that the alter-block fault spoils.
inline constexpr int kAlteredByte = 2;

struct RadioFault {
    enum class Kind {
        None,
        NoWakeupAnswer,
        BadAckAfterId,
        BadAckAtBlock,
        ShortReplyAtBlock,
        GarbageAtBlock,
        HangupAtBlock,
        // A write of block N is acknowledged, but the radio keeps its third byte inverted
        // (as a worn memory cell would): only a read-back notices.
        AlterBlock,
    };
    Kind kind = Kind::None;
    int block = 0;

    // "none", "no-wakeup-answer", "bad-ack-after-id", "bad-ack-at-block:N",
    // "short-reply-at-block:N", "garbage-at-block:N", "hangup-at-block:N", "alter-block:N".
    static std::optional<RadioFault> parse(const std::string& text);
};

class RadioModel {
public:
    RadioModel(const Codeplug& memory, const BandLimits& band, RadioFault fault = {});

    // Takes the bytes the host sent; returns what the radio answers to them.
    std::vector<std::uint8_t> receive(const std::vector<std::uint8_t>& bytes);

    const Codeplug& memory() const { return memory_; }
    // An end frame arrived: the session is over (the model is ready for another one).
    bool sessionEnded() const { return ended_; }
    void clearSessionEnded() { ended_ = false; }
    // The hang-up fault fired: the line should be dropped now.
    bool hangupRequested() const { return hangup_; }
    // Back to idle, as after the host let go of the line.
    void reset();
    std::array<std::uint8_t, 16> identification() const;

private:
    std::vector<std::uint8_t> onByte(std::uint8_t byte);
    std::vector<std::uint8_t> onCommand();
    bool faultAt(RadioFault::Kind kind) const { return fault_.kind == kind && fault_.block == block_; }

    enum class State { Idle, Awake, Identified, Commands, ReadAck };
    Codeplug memory_;
    BandLimits band_;
    RadioFault fault_;
    State state_ = State::Idle;
    std::vector<std::uint8_t> frame_;
    std::size_t wakeupMatched_ = 0;
    int block_ = 0;
    bool ended_ = false;
    bool hangup_ = false;
};

}  // namespace dpmr::sim
