// "Channel edit": one channel record at a time, read from and written to the image.
//
// The form keeps no copy of the record: it loads the channel shown, the person edits the
// field states, and the form stores the channel before every move and on close. Its own
// state is the channel number and the previous Rx text (an empty previous Rx text with a
// non-empty new one means the channel is being created: the new-channel defaults).
//
// A store writes the fields the person changed since the channel was loaded, and nothing
// when there are none: a value shown by a fallback ("None" for a contact the list lacks)
// keeps its byte until the person chooses another. A channel created or cleared in the form
// is written whole.
//
// Rules beside the field table (record_fields.h):
//   - an empty channel (Rx byte 3 0xFF, or an Rx that shows nothing: byte 3 of 0, which
//     every other reader takes as empty too) shows every field cleared and disabled except
//     the channel number and Rx, so a cleared channel stores exactly what the form shows;
//   - storing a channel just cleared first presets bytes 16, 17, 18 to C1 00 41 and writes the
//     fields over them: the cleared record with the cleared fields;
//   - Rx and Tx typed outside the band are pulled to the nearer band limit, then snapped
//     to the channel raster;
//   - the channel number wraps round 199 <-> 1.
#pragma once

#include <string>
#include <string_view>

#include "channels/record_fields.h"
#include "codeplug/band_limits.h"
#include "settings/engine.h"

namespace dpmr {

class Codeplug;

// The "Channel no." field: 1..199, 4 characters, arrows wrap round.
inline constexpr settings::Field kChannelNoField = [] {
    settings::NumberSpec channels;
    channels.min = 1;
    channels.max = 199;
    return settings::number(fieldkey::kChannelNo, "Channel no.", settings::at(0), channels, 4);
}();

class ChannelEditForm {
public:
    // Builds the lists once and loads the channel (1..199; others are brought into range).
    ChannelEditForm(Codeplug& image, const BandLimits& band, int channel);

    int channel() const { return channel_; }
    std::string channelText() const { return std::to_string(channel_); }
    const settings::FormState& form() const { return form_; }
    settings::FormState& form() { return form_; }
    const settings::FieldState& state(std::string_view key) const { return form_.state(key); }
    std::span<const settings::ListEntry> entries(std::string_view key) const { return form_.entries(key); }

    // The person's edits (no rule runs until the field is left).
    void setText(std::string_view key, std::string text);
    void setChoice(std::string_view key, int choice);
    void setChecked(std::string_view key, bool checked);
    // Leaving a field: Rx, Tx and the tones are validated.
    void leave(std::string_view key);

    // Arrow of "Channel no.": store the channel, move by step from the number the field
    // shows (the current channel, or what was typed there) with wrap-round, load.
    void spin(int step);
    void spin(int step, std::string_view shownNumber);
    // Leaving "Channel no." after typing: a different number stores and moves (1..199).
    void leaveChannelNo(std::string_view typed);
    // Stores the shown channel (on every close).
    void close();

    // Store and load of the current channel, as the moves and close use them.
    void store();
    void load(int channel);

private:
    bool rxEmpty() const;
    void clearOthers();
    void setNewChannelDefaults();
    std::int32_t pullIntoBand(std::int32_t v) const;

    Codeplug& image_;
    BandLimits band_;
    settings::FormState form_;
    int channel_ = 1;
    std::string previousRx_;
    bool loadedEmpty_ = true;  // the channel shown was empty when loaded
};

}  // namespace dpmr
