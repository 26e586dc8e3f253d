/*
 * Emulates the radio's end of the programming link by turning each received byte into the radio's
 * answer. receive feeds the host's bytes one at a time to onByte, which steps through wake-up,
 * identification and acknowledgement, then, in the command state, gathers a frame for onCommand.
 * state_, frame_, wakeupMatched_ and block_ carry progress between bytes and calls, so a frame may
 * arrive split over several receive calls. faultAt compares the configured fault with block_,
 * which restarts at zero when the identification is acknowledged and on reset.
 */
#include "radio_model.h"

#include <charconv>

#include "link/transfer.h"  // the frame constants (header only)

namespace dpmr::sim {

using namespace dpmr::link;  // the frame constants

// Exact names are tried first, then the ": N" forms; "none" yields the default fault. For example
// "hangup-at-block:3" gives HangupAtBlock with block 3, while "hangup-at-block:0",
// "hangup-at-block:" or "hangup-at-block:3x" give nullopt.
std::optional<RadioFault> RadioFault::parse(const std::string& text)
{
    RadioFault fault;
    if (text == "none")
        return fault;
    if (text == "no-wakeup-answer") {
        fault.kind = Kind::NoWakeupAnswer;
        return fault;
    }
    if (text == "bad-ack-after-id") {
        fault.kind = Kind::BadAckAfterId;
        return fault;
    }
    struct Named {
        const char* prefix;
        Kind kind;
    };
    constexpr Named kAtBlock[] = {{"bad-ack-at-block:", Kind::BadAckAtBlock},
                                  {"short-reply-at-block:", Kind::ShortReplyAtBlock},
                                  {"garbage-at-block:", Kind::GarbageAtBlock},
                                  {"hangup-at-block:", Kind::HangupAtBlock},
                                  {"alter-block:", Kind::AlterBlock}};
    for (const Named& named : kAtBlock) {
        const std::string prefix = named.prefix;
        // A match at position 0 is a prefix test.
        if (text.rfind(prefix, 0) != 0)
            continue;
        const char* first = text.data() + prefix.size();
        const char* last = text.data() + text.size();
        int block = 0;
        const auto [end, ec] = std::from_chars(first, last, block);
        // This rejects an empty number, trailing text, a value too large for int, and zero or
        // negative blocks.
        if (ec != std::errc() || end != last || first == last || block < 1)
            return std::nullopt;
        fault.kind = named.kind;
        fault.block = block;
        return fault;
    }
    return std::nullopt;
}

RadioModel::RadioModel(const Codeplug& memory, const BandLimits& band, RadioFault fault)
    : memory_(memory), band_(band), fault_(fault)
{
}

void RadioModel::reset()
{
    state_ = State::Idle;
    frame_.clear();
    wakeupMatched_ = 0;
    block_ = 0;
}

std::array<std::uint8_t, 16> RadioModel::identification() const
{
    std::array<std::uint8_t, 16> id{'D', 'P', 'M', 'R', '-', 'S', 'I', 'M', 0x01, 0x05, 0x06, 0x00};
    // Each limit is divided by 100000 and stored as two bytes, low byte first: 44600000 becomes
    // 446 = 0x01BE, stored as BE 01.
    const int lower = band_.lower / 100000;
    const int upper = band_.upper / 100000;
    id[12] = static_cast<std::uint8_t>(lower & 0xFF);
    id[13] = static_cast<std::uint8_t>(lower >> 8);
    id[14] = static_cast<std::uint8_t>(upper & 0xFF);
    id[15] = static_cast<std::uint8_t>(upper >> 8);
    return id;
}

std::vector<std::uint8_t> RadioModel::receive(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> reply;
    for (const std::uint8_t byte : bytes) {
        // Once the hang-up fault has fired, the rest of the input and every later call get no
        // answer, since reset leaves hangup_ set.
        if (hangup_)
            break;
        const std::vector<std::uint8_t> answer = onByte(byte);
        reply.insert(reply.end(), answer.begin(), answer.end());
    }
    return reply;
}

std::vector<std::uint8_t> RadioModel::onByte(std::uint8_t byte)
{
    switch (state_) {
    case State::Idle:
    case State::Awake:
        // A wake-up start byte restarts the handshake from any early state.
        if (byte == kWakeUp1[0] && (state_ == State::Idle || frame_.empty())) {
            state_ = State::Idle;
            wakeupMatched_ = 1;
            frame_.clear();
            return {};
        }
        if (state_ == State::Idle) {
            // A byte that does not continue the match drops all progress.
            if (wakeupMatched_ > 0 && byte == kWakeUp1[wakeupMatched_]) {
                if (++wakeupMatched_ == kWakeUp1.size()) {
                    wakeupMatched_ = 0;
                    // The whole wake-up is matched but the model stays idle, so the host never
                    // sees an acknowledgement.
                    if (fault_.kind == RadioFault::Kind::NoWakeupAnswer)
                        return {};
                    state_ = State::Awake;
                    frame_.clear();
                    return {kAck};
                }
            } else {
                wakeupMatched_ = 0;
            }
            return {};
        }
        // The second wake-up arrives as a two-byte frame; anything else sends the model back to
        // idle.
        frame_.push_back(byte);
        if (frame_.size() < kWakeUp2.size())
            return {};
        if (frame_[0] == kWakeUp2[0] && frame_[1] == kWakeUp2[1]) {
            frame_.clear();
            state_ = State::Identified;
            const auto id = identification();
            return {id.begin(), id.end()};
        }
        reset();
        return {};
    case State::Identified:
        if (byte != kAck) {
            reset();
            return {};
        }
        // Restarting the block count here makes the first command after identification block 1.
        state_ = State::Commands;
        block_ = 0;
        if (fault_.kind == RadioFault::Kind::BadAckAfterId)
            return {0x15};
        return {kAck};
    case State::ReadAck:
        // After a read reply the next byte is the host's acknowledgement; any other byte gets no
        // answer, but commands resume either way.
        state_ = State::Commands;
        if (byte != kAck)
            return {};
        if (faultAt(RadioFault::Kind::BadAckAtBlock))
            return {0x15};
        if (faultAt(RadioFault::Kind::GarbageAtBlock))
            return {0xA5};
        return {kAck};
    case State::Commands:
        frame_.push_back(byte);
        return onCommand();
    }
    return {};
}

std::vector<std::uint8_t> RadioModel::onCommand()
{
    // Every frame, including the end frames, starts with four header bytes.
    if (frame_.size() < 4)
        return {};
    const std::uint8_t kind = frame_[0];
    if (frame_ == std::vector<std::uint8_t>(kEndRead.begin(), kEndRead.end())
        || frame_ == std::vector<std::uint8_t>(kEndWrite.begin(), kEndWrite.end())) {
        reset();
        ended_ = true;
        return {};
    }
    // The address is big-endian, so 01 40 is 320. It must be block-aligned and within range, and
    // the length byte must equal kBlockSize.
    const int address = frame_[1] * 256 + frame_[2];
    const bool validAddress = address >= kFirstBlock && address <= kLastBlock && address % kBlockSize == 0
                              && frame_[3] == kBlockSize;
    // 0x52 is a read and 0x57 a write.
    if ((kind != 0x52 && kind != 0x57) || !validAddress) {
        frame_.clear();  // not a command: ignore and wait for the next one
        return {};
    }
    // A write waits until its data has arrived.
    if (kind == 0x57 && frame_.size() < 4 + static_cast<std::size_t>(kBlockSize))
        return {};

    // Each accepted read or write counts as one block.
    ++block_;
    if (faultAt(RadioFault::Kind::HangupAtBlock)) {
        hangup_ = true;
        frame_.clear();
        return {};
    }
    std::vector<std::uint8_t> reply;
    if (kind == 0x52) {
        reply = {0x57, frame_[1], frame_[2], static_cast<std::uint8_t>(kBlockSize)};
        const auto data = memory_.range(address, kBlockSize);
        reply.insert(reply.end(), data.begin(), data.end());
        if (faultAt(RadioFault::Kind::ShortReplyAtBlock))
            reply.resize(kReadHeaderSize + kBlockSize / 2);
        if (faultAt(RadioFault::Kind::GarbageAtBlock))
            for (std::size_t i = 0; i < reply.size(); ++i)
                reply[i] = static_cast<std::uint8_t>(0x5A ^ (i * 37));
        // The block fault stays active for the acknowledgement that follows, so bad-ack and
        // garbage faults also spoil that answer.
        state_ = State::ReadAck;
    } else {
        memory_.setRange(address, std::span<const std::uint8_t>(frame_).subspan(4, kBlockSize));
        if (faultAt(RadioFault::Kind::AlterBlock))
            memory_.setByte(address + kAlteredByte, static_cast<std::uint8_t>(~memory_.byte(address + kAlteredByte)));
        // The first matching fault decides the answer; a short reply to a write means no answer at
        // all.
        if (faultAt(RadioFault::Kind::ShortReplyAtBlock))
            reply = {};
        else if (faultAt(RadioFault::Kind::BadAckAtBlock))
            reply = {0x15};
        else if (faultAt(RadioFault::Kind::GarbageAtBlock))
            reply = {0xA5, 0x5A, 0x00};
        else
            reply = {kAck};
    }
    frame_.clear();
    return reply;
}

}  // namespace dpmr::sim
