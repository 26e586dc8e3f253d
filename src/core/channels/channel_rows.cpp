/*
 * Keeps a channel's table row, 24-byte record and 16-byte alias together as one unit.
 * CaptureChannel snapshots all three and RestoreChannel puts them back, which is how MoveChannel
 * shifts channels one slot at a time. Insert and delete are built on moves: insert pulls the first
 * free row up to the target, and delete pushes the channel to the last slot and clears it there.
 */
#include "channels/channel_rows.h"

#include <algorithm>
#include <string>

#include "codeplug/codeplug.h"
#include "settings/basic_page.h"
#include "settings/engine.h"
#include "settings/scan_info_page.h"
#include "values/channel_record.h"

namespace dpmr {

ChannelState CaptureChannel(const ChannelTable& table, const Codeplug& image, int channel)
{
    ChannelState state;
    state.row = table.row(channel);
    const auto record = image.range(ChannelRecordOffset(channel), kRecordSize);
    std::copy(record.begin(), record.end(), state.record.begin());
    const auto alias = image.range(AliasOffset(channel), kAliasBytes);
    std::copy(alias.begin(), alias.end(), state.alias.begin());
    return state;
}

void RestoreChannel(ChannelTable& table, Codeplug& image, int channel, const ChannelState& state,
                    bool withBytes)
{
    table.setRow(channel, state.row);
    if (!withBytes)
        return;
    image.setRange(ChannelRecordOffset(channel), state.record);
    image.setRange(AliasOffset(channel), state.alias);
}

void FollowMovedChannel(Codeplug& image, int from, int to)
{
    if (from == to)
        return;
    // Maps an old channel number to its new one. For example, with from 3 and to 5, channel 3
    // becomes 5, 4 becomes 3, 5 becomes 4, and all other numbers stay as they are.
    const auto moved = [from, to](int n) {
        if (n == from)
            return to;
        if (from < to && n > from && n <= to)
            return n - 1;
        if (from > to && n >= to && n < from)
            return n + 1;
        return n;
    };
    for (const settings::PageDef* page : {&settings::ScanInfoPage(), &settings::BasicPage()}) {
        for (const settings::Field& field : page->fields) {
            if (field.list != settings::ListId::ChannelsInUse && field.list != settings::ListId::ScanChannels)
                continue;
            const settings::Bases bases{page->base, 0};
            const int n = settings::ReadPlace(image, field.where, bases);
            // Stored values outside 1..kTableChannels name no channel and are left untouched.
            if (n >= 1 && n <= kTableChannels)
                settings::WritePlace(image, field.where, bases, moved(n));
        }
    }
}

void MoveChannel(ChannelTable& table, Codeplug& image, int from, int to)
{
    if (from == to)
        return;
    FollowMovedChannel(image, from, to);
    // The moving channel is captured before the loop overwrites its slot.
    const ChannelState moving = CaptureChannel(table, image, from);
    const int step = from < to ? 1 : -1;
    // Each slot copies its neighbour on the `to` side before that neighbour is overwritten. For
    // example, with from 5 and to 2, slot 5 takes 4, slot 4 takes 3 and slot 3 takes 2.
    for (int ch = from; ch != to; ch += step)
        RestoreChannel(table, image, ch, CaptureChannel(table, image, ch + step), true);
    RestoreChannel(table, image, to, moving, true);
}

bool IsFreeRow(const ChannelTable& table, int channel)
{
    // A row whose record could not be decoded is kept byte for byte, so it never counts as free,
    // even with empty cells.
    return table.isRowEmpty(channel) && !table.isRowUndecodable(channel);
}

int FreeRowFrom(const ChannelTable& table, int channel)
{
    for (int ch = std::max(channel, 1); ch <= kTableChannels; ++ch) {
        if (IsFreeRow(table, ch))
            return ch;
    }
    return 0;
}

Status InsertChannel(ChannelTable& table, Codeplug& image, int channel)
{
    const int free = FreeRowFrom(table, channel);
    if (free == 0) {
        return Status::failure("No channel can be inserted at channel " + std::to_string(channel) +
                               ": there is no empty channel from there to channel " +
                               std::to_string(kTableChannels) + " to shift the channels into.");
    }
    // When the free row is `channel` itself, MoveChannel returns at once and nothing shifts.
    MoveChannel(table, image, free, channel);
    return Status::success();
}

void ClearChannel(ChannelTable& table, Codeplug& image, int channel, bool clearAlias)
{
    table.setRow(channel, ChannelRow{});
    ClearChannelRecord(image, channel);
    if (clearAlias)
        WriteAlias(image, channel, {});
}

void DeleteChannel(ChannelTable& table, Codeplug& image, int channel)
{
    // The deleted channel travels to the last slot, which the next line clears together with its
    // alias.
    MoveChannel(table, image, channel, kTableChannels);
    ClearChannel(table, image, kTableChannels, true);
}

}  // namespace dpmr
