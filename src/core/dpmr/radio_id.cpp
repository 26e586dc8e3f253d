/*
 * Reads and writes the radio's own id through the shared right-aligned DTMF helpers, over the 7
 * bytes from 0x1528. It also builds runs of consecutive ids for programming several radios.
 */
#include "dpmr/radio_id.h"

#include <algorithm>

#include "codeplug/codeplug.h"
#include "settings/engine.h"
#include "values/digits.h"

namespace dpmr {

// The same right-aligned encoding as the dPMR basic page's "Radio id" row.
std::string ReadRadioId(const Codeplug& image)
{
    return settings::ReadRightAlignedDtmf(image, kRadioIdFirst, kRadioIdDigits);
}

void WriteRadioId(Codeplug& image, std::string_view text)
{
    settings::WriteRightAlignedDtmf(image, kRadioIdFirst, kRadioIdDigits, text);
}

RadioIdSequence MakeRadioIdSequence(std::string_view first, int count)
{
    RadioIdSequence sequence;
    const bool digitsOnly = std::all_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (first.empty() || !digitsOnly || first.size() > kRadioIdDigits) {
        sequence.error = "a radio id is 1 to 7 decimal digits ('" + std::string(first) + "' is not)";
        return sequence;
    }
    // first has at most 7 digits here, so it always fits in a long long.
    long long number = std::stoll(std::string(first));
    const std::size_t width = first.size();
    for (int i = 0; i < count; ++i, ++number) {
        std::string id = std::to_string(number);
        // Zeros go back in front up to the width of first: "0042" plus one gives "0043".
        if (id.size() < width)
            id.insert(0, width - id.size(), '0');
        // An id that outgrows 7 digits fails the whole run: "9999999" with a count of 2 stops at
        // 10000000.
        if (id.size() > kRadioIdDigits) {
            sequence.ids.clear();
            sequence.error = "radio " + std::to_string(i + 1) + " would get the id " + id
                             + ", longer than the field's 7 digits";
            return sequence;
        }
        const std::string padded = std::string(kRadioIdDigits - id.size(), '0') + id;
        // The check runs on the 7-digit form, so "0999999" with a count of 2 fails at radio 2,
        // whose id "1000000" is reserved.
        if (!IsOrdinaryId(padded)) {
            sequence.ids.clear();
            sequence.error = "radio " + std::to_string(i + 1) + " would get the id " + id
                             + ", which is reserved (a digit followed by six zeros is no radio's identity)";
            return sequence;
        }
        sequence.ids.push_back(std::move(id));
    }
    // A count of zero or less gives no ids and an empty error.
    return sequence;
}

}  // namespace dpmr
