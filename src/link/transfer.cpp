/*
 * Runs one read or write of the codeplug image over a Port, through a Session that lives only for
 * a single RunTransfer call. run() opens the port, wakes the radio and reads its identification.
 * It then moves the blocks with readLoop or writeLoop; each block is a command, its reply and an
 * acknowledge. A verified write closes the port afterwards, and readBack() repeats the open, the
 * wake-up and a full read into a copy for comparison. Failures reach the notify hook when they
 * happen, and a block exchange that is cut short ends with the end-of-write frame.
 */
#include "transfer.h"

#include <cstdio>
#include <span>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "link/port.h"

namespace dpmr::link {

int BlockCount(Direction direction)
{
    return direction == Direction::Read ? kReadBlockCount : kWriteBlockCount;
}

// A verified write counts its 496 write blocks plus the 504 read-back blocks, 1000 in all, so
// progress runs once from start to end across both passes.
int TransferBlockCount(const TransferRequest& request)
{
    if (request.direction == Direction::Write && request.verify)
        return kWriteBlockCount + kReadBlockCount;
    return BlockCount(request.direction);
}

int NextBlock(Direction direction, int address)
{
    // Steps 32 bytes at a time. Only a write that lands on 0x3E00 jumps to 0x3F00: from 0x3DE0 a
    // read goes to 0x3E00 and a write to 0x3F00, which is how 504 blocks become 496.
    const int next = address + kBlockSize;
    if (direction == Direction::Write && next == kSkipFirst)
        return kSkipEnd;
    return next;
}

std::array<std::uint8_t, 4> BlockCommand(Direction direction, int address)
{
    // For a read, address 0x0120 gives 52 01 20 20. Every address up to 0x3FE0 fits in the two
    // bytes.
    return {static_cast<std::uint8_t>(direction == Direction::Read ? 0x52 : 0x57),
            static_cast<std::uint8_t>(address / 256), static_cast<std::uint8_t>(address % 256),
            static_cast<std::uint8_t>(kBlockSize)};
}

std::string PercentText(int position, int total)
{
    char text[16];
    // Integer division truncates, so 999 of 1000 shows "99%". A zero total shows "0%" instead of
    // dividing by zero.
    std::snprintf(text, sizeof text, "%d%%", total > 0 ? position * 100 / total : 0);
    return text;
}

BandLimits BandFromIdentification(const std::array<std::uint8_t, kIdentificationSize>& id)
{
    // The limits are little-endian megahertz: bytes 90 01 give 400 MHz, stored as 40000000 steps
    // of 10 Hz. An identification left at zeros gives 0 for both limits.
    const std::int32_t lowerMHz = id[12] + 256 * id[13];
    const std::int32_t upperMHz = id[14] + 256 * id[15];
    return {lowerMHz * 100000, upperMHz * 100000};
}

std::string BandText(const BandLimits& band)
{
    return MegahertzText(band.lower) + "-" + MegahertzText(band.upper) + " MHz";
}

std::string BandMismatchText(const BandMismatch& mismatch)
{
    return "The radio reports " + BandText(mismatch.radio) + " but this codeplug is for " + BandText(mismatch.codeplug)
           + ".";
}

namespace {

// One transfer in progress: the port, the hooks and the steps of the exchange.
class Session {
public:
    // Keeps references to the request and hooks, so both must outlive the session; the local
    // session in RunTransfer meets this.
    Session(Port& port, const TransferRequest& request, const TransferHooks& hooks)
        : port_(port), direction_(request.direction), request_(request), hooks_(hooks)
    {
    }

    TransferResult run(Codeplug& image);

private:
    // Opens and sets up the port; on failure the result to return (already notified).
    std::optional<TransferResult> openPort();
    // Handshake, identification and its acknowledge (rounds of the handshake, with a pause
    // between them); on failure the result to return (already notified).
    std::optional<TransferResult> wakeUp(int rounds);
    bool handshake();
    bool exchangeAck();
    bool readByte(std::uint8_t& byte);
    bool readExactly(std::span<std::uint8_t> buffer);
    void send(std::span<const std::uint8_t> bytes) { port_.write(bytes); }

    TransferResult fail(const std::string& detail = {});
    TransferResult cancelled();
    void notify(const std::string& message, const std::string& detail);
    bool cancelRequested() const { return hooks_.cancel && hooks_.cancel->load(); }
    void progress(int position);

    // All 504 blocks into staging, then "ENDR". Progress counts on from progressBase.
    TransferResult readLoop(Codeplug& staging, int progressBase);
    TransferResult writeLoop(const Codeplug& image);
    // After a completed write: the port again, the radio read back, the written blocks compared.
    TransferResult readBack(const Codeplug& image);

    // Counts the block commands sent by either loop, the failing one included. run() saves and
    // restores it around the read-back.
    int blocksSent_ = 0;

    std::optional<BandMismatch> bandMismatch(const Codeplug& image) const;
    void started();

    Port& port_;
    Direction direction_;
    const TransferRequest& request_;
    const TransferHooks& hooks_;
    BandLimits radioBand_;
};

void Session::notify(const std::string& message, const std::string& detail)
{
    if (hooks_.notify)
        hooks_.notify(message, detail);
}

TransferResult Session::fail(const std::string& detail)
{
    TransferResult result;
    result.message = kCommunicationErrorText;
    result.detail = detail;
    return result;
}

TransferResult Session::cancelled()
{
    TransferResult result;
    result.cancelled = true;
    return result;
}

void Session::started()
{
    if (hooks_.started)
        hooks_.started();
}

// The codeplug's band against the radio's, when both are known: a blank band-limit area or an
// identification without limits compares with nothing.
std::optional<BandMismatch> Session::bandMismatch(const Codeplug& image) const
{
    // A 0xFF in byte 3 of either limit marks a blank band-limit area, which is not compared.
    if (image.byte(off::kBandLower + 3) == 0xFF || image.byte(off::kBandUpper + 3) == 0xFF)
        return std::nullopt;
    // An unknown radio band is not compared either, for example the zeros left by an
    // identification that never arrived.
    if (radioBand_.lower <= 0 || radioBand_.upper <= radioBand_.lower)
        return std::nullopt;
    const BandLimits codeplug = ReadBandLimits(image);
    if (codeplug == radioBand_)
        return std::nullopt;
    return BandMismatch{radioBand_, codeplug};
}

void Session::progress(int position)
{
    if (hooks_.progress)
        hooks_.progress(position, TransferBlockCount(request_));
}

bool Session::readByte(std::uint8_t& byte)
{
    // True only when the port delivered exactly one byte within its read time-out.
    return port_.read(std::span<std::uint8_t>(&byte, 1)) == 1;
}

bool Session::readExactly(std::span<std::uint8_t> buffer)
{
    return port_.read(buffer) == static_cast<int>(buffer.size());
}

bool Session::handshake()
{
    // Makes up to kHandshakeAttempts tries. Each sends the seven wake-up bytes one by one, with a
    // 2 ms pause and a purge before each byte. It then waits for one byte, and only the
    // acknowledge counts as awake.
    for (int attempt = 0; attempt < kHandshakeAttempts; ++attempt) {
        for (const std::uint8_t byte : kWakeUp1) {
            port_.pause(std::chrono::milliseconds(2));
            port_.purge();
            send(std::span<const std::uint8_t>(&byte, 1));
        }
        port_.purge();
        std::uint8_t answer = 0;
        if (readByte(answer) && answer == kAck)
            return true;
    }
    return false;
}

// Purge, send the acknowledge, and expect one back.
bool Session::exchangeAck()
{
    port_.purge();
    const std::uint8_t ack = kAck;
    send(std::span<const std::uint8_t>(&ack, 1));
    std::uint8_t answer = 0;
    return readByte(answer) && answer == kAck;
}

std::optional<TransferResult> Session::openPort()
{
    std::string reason;
    if (!port_.open(reason)) {
        TransferResult result;
        result.message = kOpenFailedText;
        result.detail = reason;
        notify(result.message, result.detail);
        return result;
    }
    // The opened hook runs before setUp, so it fires even when setUp then fails and the port is
    // closed again.
    if (hooks_.opened)
        hooks_.opened();
    if (!port_.setUp(reason)) {
        port_.close();
        TransferResult result;
        result.message = kOpenFailedText;
        result.detail = reason;
        notify(result.message, result.detail);
        return result;
    }
    return std::nullopt;
}

std::optional<TransferResult> Session::wakeUp(int rounds)
{
    bool awake = false;
    // An ordinary transfer uses one round. The read-back passes kVerifyWakeUpRounds, giving up to
    // 3 rounds of 4 attempts, with a 1000 ms pause only between rounds.
    for (int round = 0; round < rounds && !awake; ++round) {
        if (round > 0)
            port_.pause(std::chrono::milliseconds(kVerifyWakeUpPauseMs));
        awake = handshake();
    }
    if (!awake) {
        TransferResult result = fail("The radio did not answer the wake-up.");
        notify(result.message, result.detail);
        return result;
    }
    port_.purge();
    send(kWakeUp2);
    std::array<std::uint8_t, kIdentificationSize> id{};
    const bool idComplete = readExactly(id);
    // The band is decoded even from a short identification. That case fails just below, so this
    // value is never compared.
    radioBand_ = BandFromIdentification(id);
    // A short identification is refused like a wrong acknowledge after it.
    if (!idComplete || !exchangeAck()) {
        TransferResult result =
            fail(idComplete ? "The radio refused the identification." : "The identification was incomplete.");
        notify(result.message, result.detail);
        return result;
    }
    return std::nullopt;
}

TransferResult Session::run(Codeplug& image)
{
    // A failed open returns at once: nothing was sent, so there is nothing to close.
    if (auto failed = openPort())
        return *failed;

    TransferResult result;
    if (auto failed = wakeUp(1)) {
        result = *failed;
    } else if (direction_ == Direction::Read) {
        started();
        // The blocks go into a copy, and image is assigned only after readLoop succeeds. A failed
        // or cancelled read therefore leaves image untouched.
        Codeplug staging = image;
        result = readLoop(staging, 0);
        if (result.ok) {
            // An unprogrammed band-limit area takes the band the radio reported.
            if (staging.byte(off::kBandLower + 3) == 0xFF)
                WriteBandLimits(staging, radioBand_);
            image = staging;
        }
    } else if (const auto mismatch = bandMismatch(image); mismatch && !request_.writeDespiteBandMismatch) {
        // Nothing is sent: the caller asks whether to write anyway.
        send(kEndWrite);
        // ok stays false and message stays empty, so the caller recognises this case by
        // bandMismatch. The ENDW just sent ends the exchange with the woken radio.
        result.bandMismatch = mismatch;
    } else {
        started();
        result = writeLoop(image);
    }
    // The port is closed before the read-back, which opens it again for its own wake-up.
    port_.close();
    if (result.ok && direction_ == Direction::Write && request_.verify) {
        // The read-back's readLoop adds its 504 commands to blocksSent_, so the write's count is
        // saved here and put back after.
        const int written = blocksSent_;
        result = readBack(image);
        blocksSent_ = written;
    }
    result.blocksSent = blocksSent_;
    return result;
}

TransferResult Session::readBack(const Codeplug& image)
{
    if (hooks_.verifying)
        hooks_.verifying();
    // Every read-back result, failures included, carries writeCompleted, because the write before
    // it did finish.
    const auto completed = [](TransferResult result) {
        result.writeCompleted = true;
        return result;
    };
    if (auto failed = openPort())
        return completed(*failed);
    TransferResult result;
    if (auto failed = wakeUp(kVerifyWakeUpRounds)) {
        result = *failed;
    } else {
        Codeplug back = image;
        // Progress continues from 496 and reaches 1000 at the last read-back block.
        result = readLoop(back, kWriteBlockCount);
        if (result.ok) {
            result.verified = true;
            result.differences = CompareWrittenBlocks(image, back);
            // Any difference turns the result into a failure, even though the read itself
            // succeeded.
            if (!result.differences.empty()) {
                result.ok = false;
                result.message = VerifyFailedText(result.differences);
                result.detail = DifferencesText(result.differences);
                notify(result.message, result.detail);
            }
        }
    }
    port_.close();
    return completed(result);
}

TransferResult Session::readLoop(Codeplug& staging, int progressBase)
{
    int position = progressBase;
    for (int address = kFirstBlock; address <= kLastBlock; address = NextBlock(Direction::Read, address)) {
        port_.purge();
        send(BlockCommand(Direction::Read, address));
        // The command is counted before its reply arrives, so a block that fails is still
        // included.
        ++blocksSent_;
        std::array<std::uint8_t, kReadHeaderSize + kBlockSize> reply{};
        const bool complete = readExactly(std::span(reply).first(kReadHeaderSize))
                              && readExactly(std::span(reply).subspan(kReadHeaderSize));
        // Even an incomplete reply is copied into staging. Every caller discards staging when this
        // loop fails.
        staging.setRange(address, std::span<const std::uint8_t>(reply).subspan(kReadHeaderSize));
        // A short reply is refused like a wrong acknowledge (the acknowledge is not sent).
        if (!complete || !exchangeAck()) {
            // Here ENDW goes out before the failure is notified, the reverse of the order in
            // writeLoop.
            send(kEndWrite);
            TransferResult result = fail(complete ? "The radio did not acknowledge a block." : "A block arrived incomplete.");
            notify(result.message, result.detail);
            return result;
        }
        progress(++position);
        // Cancel is checked only after a block is acknowledged, so the block in progress always
        // completes first.
        if (cancelRequested()) {
            send(kEndWrite);
            return cancelled();
        }
    }
    send(kEndRead);
    TransferResult result;
    result.ok = true;
    return result;
}

TransferResult Session::writeLoop(const Codeplug& image)
{
    int position = 0;
    for (int address = kFirstBlock; address <= kLastBlock; address = NextBlock(direction_, address)) {
        const std::span<const std::uint8_t> data = image.range(address, kBlockSize);
        port_.purge();
        send(BlockCommand(direction_, address));
        send(data);
        ++blocksSent_;
        std::uint8_t answer = 0;
        // On failure, notify is called first and returns only once the person has seen the
        // message; ENDW is sent after that.
        if (!readByte(answer) || answer != kAck) {
            TransferResult result = fail("The radio did not acknowledge a block.");
            notify(result.message, result.detail);
            send(kEndWrite);
            return result;
        }
        progress(++position);
        if (cancelRequested()) {
            send(kEndWrite);
            return cancelled();
        }
    }
    send(kEndWrite);
    TransferResult result;
    result.ok = true;
    result.writeCompleted = true;
    return result;
}

}  // namespace

TransferResult RunTransfer(Port& port, const TransferRequest& request, Codeplug& image, const TransferHooks& hooks)
{
    Session session(port, request, hooks);
    return session.run(image);
}

}  // namespace dpmr::link
