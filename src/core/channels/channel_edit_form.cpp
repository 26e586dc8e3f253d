#include "channels/channel_edit_form.h"

#include <algorithm>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "values/channel_record.h"
#include "values/decimal.h"
#include "values/frequency.h"
#include "values/tone.h"

namespace dpmr {

namespace k = fieldkey;
using settings::FieldState;

namespace {

constexpr std::uint8_t kClearedFlags16 = 0xC1;
constexpr std::uint8_t kClearedFlags17 = 0x00;
constexpr std::uint8_t kClearedFlags18 = 0x41;

settings::Bases BasesOf(int channel) { return {ChannelRecordOffset(channel), AliasOffset(channel)}; }

int ClampChannel(int n) { return std::clamp(n, 1, off::kChannelCount); }

}  // namespace

ChannelEditForm::ChannelEditForm(Codeplug& image, const BandLimits& band, int channel)
    : image_(image), band_(band), form_(ChannelRecordFields(), image)
{
    load(ClampChannel(channel));
}

bool ChannelEditForm::rxEmpty() const { return form_.state(k::kRxFreq).text.empty(); }

void ChannelEditForm::load(int channel)
{
    channel_ = ClampChannel(channel);
    form_.load(image_, BasesOf(channel_));
    // Byte 3 of 0xFF marks the channel empty; every other reader also takes a byte 3 of 0
    // as empty, and the Rx field shows nothing for it. Such a channel is shown and stored
    // as empty, so that what the form shows is what a close writes.
    if (rxEmpty()) {
        clearOthers();
    } else {
        for (FieldState& s : form_.states())
            s.enabled = true;
    }
    form_.markLoaded();
    loadedEmpty_ = rxEmpty();
    previousRx_ = form_.state(k::kRxFreq).text;
}

void ChannelEditForm::store()
{
    if (!form_.anyChanged())
        return;
    // A channel created or cleared is written whole, as the form shows it; otherwise only
    // the fields the person changed.
    if (rxEmpty() == loadedEmpty_) {
        form_.store(image_, BasesOf(channel_));
    } else {
        const int base = ChannelRecordOffset(channel_);
        if (rxEmpty()) {
            image_.setByte(base + rec::kFlags16, kClearedFlags16);
            image_.setByte(base + rec::kFlags17, kClearedFlags17);
            image_.setByte(base + rec::kFlags18, kClearedFlags18);
        }
        form_.storeAll(image_, BasesOf(channel_));
    }
    // What the image now holds.
    form_.markLoaded();
    loadedEmpty_ = rxEmpty();
}

void ChannelEditForm::close() { store(); }

void ChannelEditForm::clearOthers()
{
    auto& states = form_.states();
    const auto fields = form_.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].key == k::kRxFreq) {
            states[i].enabled = true;
            continue;
        }
        states[i] = FieldState{};
        states[i].enabled = false;
    }
}

void ChannelEditForm::setNewChannelDefaults()
{
    form_.state(k::kTxFreq).text = form_.state(k::kRxFreq).text;
    form_.state(k::kRxTone).text = "None";
    form_.state(k::kTxTone).text = "None";
    form_.state(k::kTxPower).choice = entry::kPowerHigh;
    form_.state(k::kScan).checked = true;
    form_.state(k::kBandwidth).choice = entry::kBandwidthWide;
    form_.state(k::kReverse).checked = false;
    form_.state(k::kSignalType).choice = entry::kNone;
    form_.state(k::kChannelType).choice = entry::kChannelTypeDigit;
    form_.state(k::kOnlyRx).choice = entry::kNone;
    form_.state(k::kContact).choice = entry::kNone;
    form_.state(k::kEncryptKey).choice = entry::kNone;
    form_.state(k::kGroupRxList).choice = entry::kNone;
}

std::int32_t ChannelEditForm::pullIntoBand(std::int32_t v) const
{
    // The nearer band limit, as the channel table and the PMS entries do, so one typed
    // value gives one result everywhere.
    return PullIntoBand(v, band_);
}

void ChannelEditForm::setText(std::string_view key, std::string text)
{
    form_.state(key).text = std::move(text);
    form_.touch(key);
}
void ChannelEditForm::setChoice(std::string_view key, int choice)
{
    form_.state(key).choice = choice;
    form_.touch(key);
}
void ChannelEditForm::setChecked(std::string_view key, bool checked)
{
    form_.state(key).checked = checked;
    form_.touch(key);
}

void ChannelEditForm::leave(std::string_view key)
{
    if (key == k::kRxFreq) {
        FieldState& rx = form_.state(k::kRxFreq);
        if (rx.text.empty()) {
            clearOthers();
        } else {
            for (FieldState& s : form_.states())
                s.enabled = true;
            rx.text = FrequencyToText(pullIntoBand(TextToFrequency(rx.text)));
            if (previousRx_.empty())
                setNewChannelDefaults();
        }
        previousRx_ = rx.text;
        return;
    }
    if (rxEmpty())
        return;
    if (key == k::kTxFreq) {
        FieldState& tx = form_.state(k::kTxFreq);
        tx.text = FrequencyToText(pullIntoBand(TextToFrequency(tx.text)));
    } else if (key == k::kRxTone || key == k::kTxTone) {
        FieldState& t = form_.state(key);
        t.text = NormalizeToneText(t.text);
    }
}

namespace {

// The number typed into "Channel no.": its leading number, 0 for none.
int TypedChannel(std::string_view typed)
{
    const std::string copy(typed);
    const double number = LeadingNumber(copy.c_str());
    return number > 1e6 ? 1000000 : (number < -1e6 ? -1000000 : static_cast<int>(number));
}

}  // namespace

void ChannelEditForm::spin(int step) { spin(step, channelText()); }

void ChannelEditForm::spin(int step, std::string_view shownNumber)
{
    store();
    int n = TypedChannel(shownNumber) + step;
    if (n > off::kChannelCount || n < 1)
        n = step > 0 ? 1 : off::kChannelCount;
    load(n);
}

void ChannelEditForm::leaveChannelNo(std::string_view typed)
{
    const int n = TypedChannel(typed);
    if (n == channel_)
        return;
    store();
    load(ClampChannel(n < 1 ? 1 : n));
}

}  // namespace dpmr
