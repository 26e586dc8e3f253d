/*
 * Compares the image a write sent with the image read back, block by block over the addresses
 * NextBlock visits in the Write direction, and collects the differing offsets of each block. It
 * then turns those offsets into text: PlaceOfOffset maps an offset to a named region of kRegions,
 * and DifferencesText merges consecutive offsets of one place into ranges. VerifyFailedText only
 * counts the blocks.
 */
#include "verify.h"

#include <cstdio>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "link/transfer.h"

namespace dpmr::link {

namespace {

// A named region; records of equal size are numbered from 1 ("channel 5").
struct Region {
    // Inclusive start of the region, as an image offset.
    int first;
    int end;         // one past the last byte
    // When non-zero, the record number is (offset - first) / recordSize + 1. For example, with
    // size 8, offset first + 17 gives 17 / 8 + 1 = "one-key call 3".
    int recordSize;  // 0: one region, not numbered
    const char* name;
    const char* suffix;
};

// PlaceOfOffset scans this table in order and takes the first region that holds the offset. The
// alias region reuses the name "channel" with the suffix " alias", so its records read "channel N
// alias".
constexpr Region kRegions[] = {
    {off::kChannels, off::kVfo, off::kChannelRecordSize, "channel", ""},
    {off::kVfo, off::kPms, 0, "VFO", ""},
    {off::kPms, off::kPms + off::kPmsCount * off::kPmsEntrySize, off::kPmsEntrySize, "PMS", ""},
    {off::kBasic, off::kToneLight, 0, "basic settings", ""},
    {off::kToneLight, off::kSideKeys, 0, "tone and light settings", ""},
    {off::kSideKeys, off::kMenu, 0, "side keys", ""},
    {off::kMenu, off::kOneKeyCalls, 0, "menu and basic settings", ""},
    {off::kOneKeyCalls, off::kPassword, 8, "one-key call", ""},
    {off::kPassword, off::kScan, 0, "power-on password", ""},
    {off::kScan, off::kScanMemberMap, 0, "scan settings", ""},
    {off::kScanMemberMap, off::kAlarm, 0, "scan member map", ""},
    {off::kAlarm, off::kDpmrBasic, 0, "alarm settings", ""},
    {off::kDpmrBasic, off::kEncryption, 0, "dPMR basic settings", ""},
    {off::kEncryption, off::kContactIndex, 0, "encryption keys", ""},
    {off::kContactIndex, off::kContacts, 0, "contact index table", ""},
    {off::kContacts, off::kContactsEnd, off::kContactRecordSize, "contact slot", ""},
    {off::kMessages, off::kMessageIndex, 128, "message", ""},
    {off::kMessageIndex, off::kMessageIndex + 32, 0, "message index table", ""},
    {off::kGroupLists, off::kGroupLists + off::kGroupListCount * off::kGroupListSize, off::kGroupListSize,
     "group receive list", ""},
    {off::kDtmfBasic, off::kDtmfCodes, 0, "DTMF settings", ""},
    {off::kDtmfCodes, off::kValidChannelMap, 16, "DTMF code", ""},
    {off::kValidChannelMap, off::kAliases, 0, "valid-channel map", ""},
    {off::kAliases, off::kAliases + off::kChannelCount * off::kAliasSize, off::kAliasSize, "channel", " alias"},
    {off::kBandLower, off::kBandUpper + 4, 0, "band limits", ""},
    {off::kFirstValidChannel, off::kFirstValidChannel + 1, 0, "first valid channel", ""},
};

// The eight-byte buffer holds "0x", four digits and the terminator, so it fits values up to
// 0xFFFF. snprintf cuts any longer result to the buffer.
std::string Hex4(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

std::vector<BlockDifference> CompareWrittenBlocks(const Codeplug& sent, const Codeplug& readBack)
{
    std::vector<BlockDifference> differences;
    // Only the addresses this loop visits are compared, so bytes outside them never count as a
    // difference.
    for (int address = kFirstBlock; address <= kLastBlock; address = NextBlock(Direction::Write, address)) {
        BlockDifference block{address, {}};
        // The offset rises by one on each pass, which keeps block.offsets ascending.
        // DifferencesText relies on that order to merge runs.
        for (int offset = address; offset < address + kBlockSize; ++offset)
            if (sent.byte(offset) != readBack.byte(offset))
                block.offsets.push_back(offset);
        // Blocks that match byte for byte are left out, so an empty result means the read-back
        // agrees everywhere.
        if (!block.offsets.empty())
            differences.push_back(std::move(block));
    }
    return differences;
}

std::string PlaceOfOffset(int offset)
{
    for (const Region& region : kRegions) {
        if (offset < region.first || offset >= region.end)
            continue;
        std::string place = region.name;
        if (region.recordSize > 0)
            place += " " + std::to_string((offset - region.first) / region.recordSize + 1);
        return place + region.suffix;
    }
    // The result is empty for offsets that no region covers. DifferencesText then prints the bare
    // offset with no place.
    return {};
}

std::string DifferencesText(const std::vector<BlockDifference>& differences, int maxBlocks)
{
    std::string text;
    int shown = 0;
    for (const BlockDifference& block : differences) {
        // With maxBlocks 0 nothing is shown. A negative value never equals shown, so every block
        // is listed.
        if (shown == maxBlocks)
            break;
        ++shown;
        text += "block " + Hex4(block.address) + ":";
        // Runs of consecutive offsets that belong to the same place.
        for (std::size_t i = 0; i < block.offsets.size();) {
            const std::string place = PlaceOfOffset(block.offsets[i]);
            std::size_t j = i + 1;
            // A run grows only while offsets are consecutive and share a place. Offsets 5, 6, 7 in
            // one place and 9 print as "0x0005-0x0007 (place), 0x0009". A run that crosses a
            // record boundary splits in two.
            while (j < block.offsets.size() && block.offsets[j] == block.offsets[j - 1] + 1
                   && PlaceOfOffset(block.offsets[j]) == place)
                ++j;
            text += i == 0 ? " " : ", ";
            text += Hex4(block.offsets[i]);
            if (j - i > 1)
                text += "-" + Hex4(block.offsets[j - 1]);
            if (!place.empty())
                text += " (" + place + ")";
            i = j;
        }
        text += "\n";
    }
    // This is the count of blocks cut off by maxBlocks; it is zero when all were shown.
    const auto rest = differences.size() - static_cast<std::size_t>(shown);
    if (rest > 0)
        text += "... and " + std::to_string(rest) + (rest == 1 ? " more block\n" : " more blocks\n");
    // Drops the last "\n" so the text ends without a newline. The text is empty only when there
    // are no differences.
    if (!text.empty())
        text.pop_back();
    return text;
}

std::string VerifyFailedText(const std::vector<BlockDifference>& differences)
{
    const std::size_t n = differences.size();
    return "The radio does not hold what was written: " + std::to_string(n) + (n == 1 ? " block differs." : " blocks differ.");
}

}  // namespace dpmr::link
