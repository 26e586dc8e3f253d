// How the fuzz targets turn an input into an image: a 16384-byte input is a whole image as a
// file would hold it; any other input is a run of patches onto a new codeplug, so that short
// inputs reach the channels, the settings and the lists:
//
//   patch   offset (2 bytes, little-endian, modulo 16384), length (1 byte), then the bytes
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "operations/new_codeplug.h"

namespace dpmr::fuzz {

inline Codeplug ImageFromInput(const std::uint8_t* data, std::size_t size)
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

}  // namespace dpmr::fuzz
