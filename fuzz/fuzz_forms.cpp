// Arbitrary images through "PMS Channel", "VFO mode" and "Channel edit" opened and closed
// without an edit (every channel visited with the arrow), with the band limits the image
// holds. The first pass may correct out-of-range values; a second pass must change nothing.
//
// Input: a whole image when it is 16384 bytes long; otherwise patches onto a new codeplug,
// so that short inputs reach the channels, the VFO, the PMS entries and the lists:
//   repeated { offset (16-bit LE, taken modulo the image size), length (1 byte), bytes }
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "channels/channel_edit_form.h"
#include "channels/pms_form.h"
#include "channels/vfo_form.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "operations/new_codeplug.h"
#include "codeplug/offsets.h"

using namespace dpmr;

namespace {

Codeplug ImageFromInput(const std::uint8_t* data, std::size_t size)
{
    Codeplug image;
    if (size == static_cast<std::size_t>(kImageSize)) {
        std::copy(data, data + size, image.bytes().begin());
        return image;
    }
    WriteNewCodeplugDefaults(image, kStartupBand);
    std::size_t at = 0;
    while (at + 3 <= size) {
        const int offset = (data[at] | (data[at + 1] << 8)) % kImageSize;
        const std::size_t length = data[at + 2];
        at += 3;
        for (std::size_t i = 0; i < length && at < size; ++i, ++at) {
            if (offset + static_cast<int>(i) < kImageSize)
                image.setByte(offset + static_cast<int>(i), data[at]);
        }
    }
    return image;
}

// PMS first: the VFO scan list is built from the PMS entries as that form leaves them.
void OpenAndCloseAll(Codeplug& image, const BandLimits& band)
{
    PmsForm(image, band).close();
    VfoForm(image, band).close();
    ChannelEditForm edit(image, band, 1);
    for (int n = 1; n < off::kChannelCount; ++n)
        edit.spin(1);
    edit.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Codeplug image = ImageFromInput(data, size);
    const BandLimits band = ReadBandLimits(image);
    OpenAndCloseAll(image, band);
    const Codeplug once = image;
    OpenAndCloseAll(image, band);
    for (int i = 0; i < kImageSize; ++i) {
        if (image.byte(i) != once.byte(i)) {
            std::fprintf(stderr, "second pass changed 0x%04X: %02X -> %02X\n", i, once.byte(i), image.byte(i));
            std::abort();
        }
    }
    return 0;
}
