// The transfer of the codeplug image to or from the radio, over any Port.
//
// Frames (hex):
//   wake-up 1       02 50 52 4F 47 52 41   one byte at a time, 2 ms wait + purge before each
//   wake-up 2       4D 02                  one write; the radio answers 16 identification bytes
//   acknowledge     41                     both ways
//   read command    52 hi lo 20            reply: 4 header bytes, then 32 data bytes
//   write command   57 hi lo 20 + 32 data  reply: 41
//   end of read     45 4E 44 52  "ENDR"
//   end of write    45 4E 44 57  "ENDW"    also ends every aborted transfer
//
// Blocks are 32 bytes from 0x0100 to 0x3FE0: a read moves all 504, a write skips the eight
// blocks 0x3E00..0x3EE0 and moves 496. Identification bytes 12-13 and 14-15 are the band's
// lower and upper limit in MHz, little-endian.
//
// Before a write the radio's band (from its identification) is compared with the codeplug's
// (image bytes 0x3FA0 and 0x3FA4): when both are known and they differ, the exchange ends with
// "ENDW" before any block is sent, unless the request says to write anyway.
//
// A read is transactional: the blocks go into a copy of the image, which replaces the image
// only after the last block and the end frame. A failed or cancelled read leaves the image
// exactly as it was.
//
// A write may be verified: after its end frame the port is closed and opened again, the
// radio is read back whole, and the blocks the write sent are compared with what came back
// (verify.h). A radio may restart after a write, so the read-back gives the wake-up a few
// rounds with a pause between them.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/band_limits.h"
#include "link/verify.h"

namespace dpmr {
class Codeplug;
}

namespace dpmr::link {

class Port;

enum class Direction { Read, Write };

inline constexpr int kFirstBlock = 0x0100;
inline constexpr int kLastBlock = 0x3FE0;
inline constexpr int kBlockSize = 32;
inline constexpr int kSkipFirst = 0x3E00;  // write leaves out 0x3E00..0x3EFF
inline constexpr int kSkipEnd = 0x3F00;
inline constexpr int kReadBlockCount = 504;
inline constexpr int kWriteBlockCount = 496;
inline constexpr int kHandshakeAttempts = 4;
// The read-back after a write: rounds of kHandshakeAttempts wake-ups, and the pause between.
inline constexpr int kVerifyWakeUpRounds = 3;
inline constexpr int kVerifyWakeUpPauseMs = 1000;

inline constexpr std::uint8_t kAck = 0x41;
inline constexpr std::array<std::uint8_t, 7> kWakeUp1{0x02, 0x50, 0x52, 0x4F, 0x47, 0x52, 0x41};
inline constexpr std::array<std::uint8_t, 2> kWakeUp2{0x4D, 0x02};
inline constexpr std::array<std::uint8_t, 4> kEndRead{0x45, 0x4E, 0x44, 0x52};
inline constexpr std::array<std::uint8_t, 4> kEndWrite{0x45, 0x4E, 0x44, 0x57};
inline constexpr int kIdentificationSize = 16;
inline constexpr int kReadHeaderSize = 4;

inline constexpr const char* kOpenFailedText = "Could not open the port";
inline constexpr const char* kCommunicationErrorText = "Communication error";

int BlockCount(Direction direction);
// The address after address in the given direction (the write jumps over 0x3E00..0x3EE0).
int NextBlock(Direction direction, int address);
// 52/57, high byte, low byte, 20.
std::array<std::uint8_t, 4> BlockCommand(Direction direction, int address);
// "%d%%" of position * 100 / total.
std::string PercentText(int position, int total);
// Band limits from identification bytes 12..15, in 10 Hz steps.
BandLimits BandFromIdentification(const std::array<std::uint8_t, kIdentificationSize>& id);

// The radio reports one band, the codeplug is for another.
struct BandMismatch {
    BandLimits radio;
    BandLimits codeplug;
};

// "The radio reports 400-470 MHz but this codeplug is for 136-174 MHz."
std::string BandMismatchText(const BandMismatch& mismatch);
// "400-470 MHz"; limits that are not whole megahertz keep their decimals ("136.5-174 MHz").
std::string BandText(const BandLimits& band);

struct TransferResult {
    bool ok = false;
    bool cancelled = false;
    std::string message;  // what to show a person; empty on success, on cancel and on a band mismatch
    std::string detail;   // the system's reason, when there is one
    // Set when a write stopped before its first block because the bands differ.
    std::optional<BandMismatch> bandMismatch;
    // Block commands sent to the radio, the one that failed included: after a write that did
    // not finish, anything above 0 means the radio holds a partly written configuration.
    // The read-back of a verified write is not counted.
    int blocksSent = 0;
    // A write sent every block and its end frame (whatever its read-back found).
    bool writeCompleted = false;
    // A verified write whose read-back came through: the written blocks that differ. Not
    // empty means the radio does not hold the codeplug (ok is false).
    bool verified = false;
    std::vector<BlockDifference> differences;
};

struct TransferRequest {
    Direction direction = Direction::Read;
    // A write goes ahead although the radio reports another band than the codeplug's.
    bool writeDespiteBandMismatch = false;
    // A write is read back and compared after its end frame.
    bool verify = false;
};

// Blocks a transfer moves in all: 504, 496, or 496 + 504 for a verified write. Progress is
// reported against this total.
int TransferBlockCount(const TransferRequest& request);

struct TransferHooks {
    // After every block: blocks done so far and the total (TransferBlockCount).
    std::function<void(int position, int total)> progress;
    // A verified write: its blocks are all written and the read-back begins.
    std::function<void()> verifying;
    // Shows a failure at the moment the transfer reports it; returns once it has been
    // seen (a write-block failure sends "ENDW" only after that). May be empty.
    std::function<void(const std::string& message, const std::string& detail)> notify;
    // Called once the port is open (the dialog disables "Start" then).
    std::function<void()> opened;
    // Called once the radio has answered the handshake and the identification and the first
    // block is about to move (a write's backup is made then, not before).
    std::function<void()> started;
    // Honoured between blocks. May be null.
    const std::atomic<bool>* cancel = nullptr;
};

// Runs one whole transfer. The port is opened at the start and closed on every path.
// Read: on success the image is replaced by what the radio holds, with the radio's band
// limits stamped in when byte 0x3FA3 is 0xFF. Write: the image is only read.
TransferResult RunTransfer(Port& port, const TransferRequest& request, Codeplug& image, const TransferHooks& hooks);
inline TransferResult RunTransfer(Port& port, Direction direction, Codeplug& image, const TransferHooks& hooks)
{
    return RunTransfer(port, TransferRequest{direction}, image, hooks);
}

}  // namespace dpmr::link
