// Arbitrary images through the channel table as Open then Write treat them: LoadTable,
// CheckContactsAndGroups, StoreTable. The image that leaves must be settled: loading and
// storing it again changes no byte, and neither do the contact checks when every index entry
// names a whole contact record (an entry pointing into the middle of a record overlaps
// another contact's name, and renaming one renames the other). A record the table marks
// undecodable leaves with its bytes and its alias as they came, apart from bytes 20-21, which
// the contact checks own.
//
// The input's first bytes, read as a typed text, also go through the editors' closes: a
// typed tone always stores a tone of the list, an alias is printable ASCII of at most 12
// characters.
//
// Input: a whole image when it is 16384 bytes long; otherwise patches onto a new codeplug,
// so that short inputs reach the band limits, the channels, the contacts and the group lists:
//   repeated { offset (16-bit LE, taken modulo the image size), length (1 byte), bytes }
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "channels/channel_table.h"
#include "channels/contact_checks.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "operations/new_codeplug.h"
#include "operations/write_preparation.h"
#include "values/channel_record.h"
#include "values/tone.h"

#include "fuzz_input.h"

using namespace dpmr;

namespace {

using fuzz::ImageFromInput;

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

void CheckUndecodableRecordsKept(const Codeplug& input, const Codeplug& written)
{
    ChannelTable table;
    table.LoadTable(input);
    for (int ch = 1; ch <= kTableChannels; ++ch) {
        if (!table.isRowUndecodable(ch))
            continue;
        const int base = ChannelRecordOffset(ch);
        for (int i = 0; i < off::kChannelRecordSize; ++i) {
            if (i == 20 || i == 21)
                continue;
            if (input.byte(base + i) != written.byte(base + i)) {
                std::fprintf(stderr, "undecodable channel %d: byte %d %02X became %02X\n", ch, i,
                             input.byte(base + i), written.byte(base + i));
                std::abort();
            }
        }
        for (int i = 0; i < off::kAliasSize; ++i) {
            if (input.byte(AliasOffset(ch) + i) != written.byte(AliasOffset(ch) + i)) {
                std::fprintf(stderr, "undecodable channel %d: alias byte %d changed\n", ch, i);
                std::abort();
            }
        }
    }
}

void CheckTypedTexts(const std::uint8_t* data, std::size_t size)
{
    const std::string typed(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 24));
    const std::string tone = NormalizeToneText(typed);
    if (!tone.empty()) {
        const ToneBytes bytes = EncodeTone(tone);
        const auto& list = ToneList();
        if (std::find(list.begin(), list.end(), DecodeTone(bytes.low, bytes.high)) == list.end()) {
            std::fprintf(stderr, "typed tone stores an unlisted tone: %s\n", tone.c_str());
            std::abort();
        }
    }
    ChannelTable table;
    table.CloseTextEditor(1, typed);
    const std::string& alias = table.cell(1, col::kAlias);
    if (alias.size() > static_cast<std::size_t>(off::kAliasMaxChars) ||
        std::any_of(alias.begin(), alias.end(), [](char c) { return c < ' ' || c > '~'; })) {
        std::fprintf(stderr, "alias not printable ASCII of at most 12 characters\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckTypedTexts(data, size);

    const Codeplug input = ImageFromInput(data, size);
    Codeplug image = input;
    PrepareImageForWrite(image);
    CheckUndecodableRecordsKept(input, image);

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
