/*
 * Gives fixed tone results: encoding returns a value-initialized ToneBytes, decoding and
 * normalizing return "None", and ToneList holds kToneCount empty strings.
 */
#include "channels/tone.h"

namespace dpmr {

ToneBytes EncodeTone(std::string_view) { return {}; }
std::string DecodeTone(std::uint8_t, std::uint8_t) { return "None"; }
std::string NormalizeToneText(std::string_view) { return "None"; }
const std::array<std::string, kToneCount>& ToneList()
{
    static const std::array<std::string, kToneCount> kList{};
    return kList;
}

}  // namespace dpmr
