/*
 * Edits the VFO record through a settings::FormState built from VfoRecordFields over the image.
 * The constructor loads at once. Setters change a field's state and mark it touched, leave
 * validates Rx, the offset and the tones, and store writes back. Leaving Rx or the offset, or
 * choosing a new direction, runs computeTx, which can also switch the direction to Off. blank_ and
 * rememberedDirection_ carry what load saw into store and chooseDirection.
 */
#include "channels/vfo_form.h"

#include <algorithm>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "values/channel_record.h"
#include "values/frequency.h"
#include "values/tone.h"

namespace dpmr {

namespace k = fieldkey;

namespace {

constexpr std::int32_t kMaxOffset = 5000000;      // 50.00000 MHz
constexpr std::int32_t kFallbackOffset = 60000;   // 0.60000 MHz
// The same bases go to load, store and storeAll, so every field is read and written at the same
// record.
constexpr settings::Bases kVfoBases{off::kVfo, 0};

}  // namespace

VfoForm::VfoForm(Codeplug& image, const BandLimits& band)
    : image_(image), band_(band), form_(VfoRecordFields(), image)
{
    load();
}

void VfoForm::load()
{
    form_.load(image_, kVfoBases);
    // Taken before the empty frequencies are filled in below, so it reflects the image, not the
    // displayed defaults.
    blank_ = form_.state(k::kRxFreq).text.empty();
    // An empty Rx or Tx shows band_.lower, for example 40000000 steps for the 400-470 MHz band.
    for (const auto key : {k::kRxFreq, k::kTxFreq}) {
        if (form_.state(key).text.empty())
            form_.state(key).text = FrequencyToText(band_.lower);
    }
    // Kept so chooseDirection can tell a repeat of the current direction from a real change.
    rememberedDirection_ = form_.state(k::kOffsetDirection).choice;
    form_.state(k::kOffsetFreq).enabled = rememberedDirection_ != entry::kDirectionOff;
    // Comes after the defaults are placed, so they belong to the loaded state and do not by
    // themselves make store write anything.
    form_.markLoaded();
    previousRx_ = form_.state(k::kRxFreq).text;
}

void VfoForm::store()
{
    // Nothing was touched since the last load or store, so the image stays as it was.
    if (!form_.anyChanged())
        return;
    // A record without an Rx frequency is being made: it is written whole, as shown.
    if (blank_)
        form_.storeAll(image_, kVfoBases);
    else
        form_.store(image_, kVfoBases);
    // An edited Rx is written as a frequency, even from an empty text.
    if (blank_ || form_.changed(k::kRxFreq))
        WriteFrequency(image_, off::kVfo + rec::kRx, TextToFrequency(form_.state(k::kRxFreq).text));
    const std::string& offset = form_.state(k::kOffsetFreq).text;
    // An empty offset text is left to the field store. A set one is range-checked again here
    // because setText can change it without leave running.
    if ((blank_ || form_.changed(k::kOffsetFreq)) && !offset.empty()) {
        std::int32_t v = TextToFrequency(offset);
        // For example, a typed 60 MHz (6000000 steps) exceeds 5000000 and is written as 60000.
        if (v < 0 || v > kMaxOffset)
            v = kFallbackOffset;
        WriteFrequency(image_, off::kVfo + rec::kOffset, v);
    }
    // What the image now holds.
    form_.markLoaded();
    // From now on the record has an Rx frequency, so later stores write only the changed fields.
    blank_ = false;
}

void VfoForm::setText(std::string_view key, std::string text)
{
    // Only sets the text and marks it; validation and the Tx update wait for leave.
    form_.state(key).text = std::move(text);
    form_.touch(key);
}
void VfoForm::setChoice(std::string_view key, int choice)
{
    form_.touch(key);
    // The direction goes through chooseDirection so that Tx and the offset's enabled state follow
    // it.
    if (key == k::kOffsetDirection)
        chooseDirection(choice);
    else
        form_.state(key).choice = choice;
}
void VfoForm::setChecked(std::string_view key, bool checked)
{
    form_.state(key).checked = checked;
    form_.touch(key);
}

void VfoForm::leave(std::string_view key)
{
    if (key == k::kRxFreq) {
        auto& rx = form_.state(k::kRxFreq);
        // The nearer band limit, as the channel table and the PMS entries do.
        rx.text = FrequencyToText(PullIntoBand(TextToFrequency(rx.text), band_));
        previousRx_ = rx.text;
        computeTx();
    } else if (key == k::kOffsetFreq) {
        auto& offset = form_.state(k::kOffsetFreq);
        std::int32_t v = TextToFrequency(offset.text);
        // In-range values are snapped. Anything else, such as a negative text, becomes 60000
        // steps.
        v = (v >= 0 && v <= kMaxOffset) ? SnapToRaster(v) : kFallbackOffset;
        offset.text = FrequencyToText(v);
        computeTx();
    } else if (key == k::kRxTone || key == k::kTxTone) {
        // A tone is normalized only while the record shows an Rx frequency.
        if (!form_.state(k::kRxFreq).text.empty())
            form_.state(key).text = NormalizeToneText(form_.state(key).text);
    }
}

void VfoForm::chooseDirection(int choice)
{
    form_.state(k::kOffsetDirection).choice = choice;
    // Picking the remembered direction again changes neither Tx nor the offset's enabled state.
    if (choice == rememberedDirection_)
        return;
    computeTx();
    // Read back because computeTx may have replaced the choice with Off.
    const int now = form_.state(k::kOffsetDirection).choice;
    form_.state(k::kOffsetFreq).enabled = now != entry::kDirectionOff;
    rememberedDirection_ = now;
}

void VfoForm::computeTx()
{
    const std::int32_t r = TextToFrequency(form_.state(k::kRxFreq).text);
    const std::int32_t o = TextToFrequency(form_.state(k::kOffsetFreq).text);
    // A reference, so the fallback below changes the form's own direction choice.
    int& d = form_.state(k::kOffsetDirection).choice;
    // 64-bit sums: a typed offset never overflows the comparison.
    const std::int64_t up = std::int64_t{r} + o;
    const std::int64_t down = std::int64_t{r} - o;
    // Take upper 47000000, Rx 46900000 and offset 500000: "+" gives 47400000, so the direction
    // becomes Off and Tx equals Rx.
    if ((d == entry::kDirectionPlus && up > band_.upper) || (d == entry::kDirectionMinus && down < band_.lower))
        d = entry::kDirectionOff;
    const std::int64_t t = d == entry::kDirectionPlus ? up : d == entry::kDirectionMinus ? down : r;
    form_.state(k::kTxFreq).text = FrequencyToText(static_cast<std::int32_t>(t));
}

}  // namespace dpmr
