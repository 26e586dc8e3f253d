// Whole-channel operations on the channel table and the image together: insert, delete with
// shift, move and clear, and the snapshots that undo them.
//
// A channel is more than its row of cells: its record also holds what only the channel edit
// dialog shows (signal type, PTTID, only rx, busy lockout, talk around, reverse, group list,
// contact, encryption key) and its alias lies in the alias table. Moving a row therefore moves
// the row's cells, its 24-byte record and its 16-byte alias together, so that nothing a
// channel holds stays behind at the old number:
//
//   record N  0x0100 + 24*(N-1)   24 bytes   moves with row N
//   alias  N  0x3180 + 16*(N-1)   16 bytes   moves with row N
//   settings naming channel N     (the scan's priority and specified channel, the GPS
//                                 message channel) name it at its new number
//
// Pending cell edits move with their row and reach the moved record at the next table store.
#pragma once

#include <array>
#include <cstdint>

#include "channels/channel_table.h"
#include "codeplug/result.h"

namespace dpmr {

class Codeplug;

inline constexpr int kRecordSize = 24;
inline constexpr int kAliasBytes = 16;

// Everything one channel holds: its cells and its bytes in the image.
struct ChannelState {
    ChannelRow row;
    std::array<std::uint8_t, kRecordSize> record{};
    std::array<std::uint8_t, kAliasBytes> alias{};
    friend bool operator==(const ChannelState&, const ChannelState&) = default;
};

ChannelState CaptureChannel(const ChannelTable& table, const Codeplug& image, int channel);
// Puts the cells back; the record and alias bytes only when withBytes (a cell edit never
// wrote them, so undoing one must not undo what a dialog wrote there since).
void RestoreChannel(ChannelTable& table, Codeplug& image, int channel, const ChannelState& state,
                    bool withBytes);

// Moves channel `from` to number `to` with its record and alias; the channels in between
// shift one place towards `from`. The settings that name a channel by number (the scan's
// priority and specified channel, the GPS message channel) follow it. MoveChannel(to, from)
// undoes it.
void MoveChannel(ChannelTable& table, Codeplug& image, int from, int to);
// Only the settings that name a channel by number, renumbered as MoveChannel moves channels.
void FollowMovedChannel(Codeplug& image, int from, int to);

// A free row: empty cells and not a record kept as it is.
bool IsFreeRow(const ChannelTable& table, int channel);
// The first free row from `channel` on, or 0 when there is none.
int FreeRowFrom(const ChannelTable& table, int channel);

// An empty channel at `channel`: the channels from there down to the first free row shift
// down by one (the free row comes up to `channel`). Refused when no row from `channel` on is
// free; a free `channel` is left as it is.
Status InsertChannel(ChannelTable& table, Codeplug& image, int channel);

// Empties the row and clears the record at once, as emptying the "Rx Freq" cell does; the
// alias bytes stay unless clearAlias. A record kept as it is is cleared too: the person asked
// for it.
void ClearChannel(ChannelTable& table, Codeplug& image, int channel, bool clearAlias = false);

// Removes the channel: the channels below shift up by one and channel 199 becomes empty,
// with a cleared record and no alias.
void DeleteChannel(ChannelTable& table, Codeplug& image, int channel);

}  // namespace dpmr
