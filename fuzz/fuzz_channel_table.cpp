// Arbitrary images through the channel table as Open then Write treat them: LoadTable,
// CheckContactsAndGroups, StoreTable. The image that leaves must be settled: loading and
// storing it again changes no byte, and neither do the contact checks when every index entry
// names a whole contact record (an entry pointing into the middle of a record overlaps
// another contact's name, and renaming one renames the other).
//
// Input: a whole image when it is 16384 bytes long; otherwise patches onto a new codeplug,
// so that short inputs reach the band limits, the channels, the contacts and the group lists:
//   repeated { offset (16-bit LE, taken modulo the image size), length (1 byte), bytes }
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "channels/channel_table.h"
#include "channels/contact_checks.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "operations/write_preparation.h"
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

bool ContactEntriesAligned(const Codeplug& image)
{
    for (int i = 0; i < off::kContactCount; ++i) {
        const int entry = image.word(off::kContactIndex + 2 * i);
        if (entry < off::kContacts || entry > 0x1A70)
            break;
        if ((entry - off::kContacts) % off::kContactRecordSize != 0)
            return false;
    }
    return true;
}

void Settle(Codeplug& image)
{
    ChannelTable table;
    table.LoadTable(image);
    if (ContactEntriesAligned(image))
        CheckContactsAndGroups(image);
    table.StoreTable(image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Codeplug image = ImageFromInput(data, size);
    PrepareImageForWrite(image);

    Codeplug again = image;
    Settle(again);
    if (!(again == image)) {
        for (int i = 0; i < kImageSize; ++i) {
            if (again.byte(i) != image.byte(i))
                std::fprintf(stderr, "0x%04X: %02X became %02X\n", i, image.byte(i), again.byte(i));
        }
        std::abort();
    }
    return 0;
}
