// Writes the seed corpus of the fuzz targets: whole images as the program itself makes them,
// so that fuzzing starts from inputs that reach every region with sensible values.
//
//   new-136-174.dat, new-350-390.dat, new-400-470.dat  a new codeplug of each band
//   filled-400-470.dat, filled-136-174.dat              channels (tones, splits, every column
//                                                       value, aliases), contacts of each call
//                                                       type, group receive lists, channels
//                                                       naming contacts, lists and keys
//
// Usage: make_seed_corpus FOLDER (created when missing).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "channels/channel_table.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "codeplug/offsets.h"
#include "operations/new_codeplug.h"
#include "operations/write_preparation.h"
#include "values/channel_record.h"
#include "values/contacts.h"

using namespace dpmr;
namespace fs = std::filesystem;

namespace {

// Ten contacts through the index table, of every call type; the index ends after them.
void AddContacts(Codeplug& image)
{
    const char* const names[] = {"Base", "Team A", "Team B", "", "All", "Car 7", "Car 7", "Guard", "Night", "Depot"};
    for (int k = 0; k < 10; ++k) {
        const int record = off::kContacts + off::kContactRecordSize * k;
        image.setWord(off::kContactIndex + 2 * k, static_cast<std::uint16_t>(record));
        const std::string number = std::to_string(1000100 + 37 * k);
        for (int d = 0; d < contact::kNumberDigits; ++d)
            image.setByte(record + contact::kNumber + d, static_cast<std::uint8_t>(number[static_cast<std::size_t>(d)] - '0'));
        image.setByte(record + contact::kType, static_cast<std::uint8_t>(k % 3));
        image.setText(record + contact::kName, contact::kNameChars, names[k], contact::kNameChars);
    }
    image.setWord(off::kContactIndex + 20, 0xFFFF);
    // Group lists: members by contact number, ended by 0x00 or by a full list.
    const std::uint8_t lists[][8] = {{2, 3, 0}, {2, 5, 8, 0}, {1, 2, 0}, {3, 4, 5, 6, 7, 8, 9, 10}};
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < off::kGroupListSize; ++i)
            image.setByte(off::kGroupLists + off::kGroupListSize * g + i, lists[g][i]);
}

struct Row {
    const char* rx;
    const char* tx;
    const char* rxTone;
    const char* txTone;
    const char* power;
    const char* scan;
    const char* bandwidth;
    const char* type;
    const char* alias;
};

Codeplug Filled(const BandLimits& band, const Row* rows, int rowCount)
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, band);
    AddContacts(image);

    ChannelTable table;
    table.LoadTable(image);
    // The rows are spread over the table, the last channel included.
    for (int i = 0; i < rowCount; ++i) {
        const int channel = i < rowCount - 1 ? 1 + i * 7 : kTableChannels;
        const Row& row = rows[i];
        table.setCell(channel, col::kRx, row.rx);
        table.setCell(channel, col::kTx, row.tx);
        table.setCell(channel, col::kRxTone, row.rxTone);
        table.setCell(channel, col::kTxTone, row.txTone);
        table.setCell(channel, col::kPower, row.power);
        table.setCell(channel, col::kScan, row.scan);
        table.setCell(channel, col::kBandwidth, row.bandwidth);
        table.setCell(channel, col::kType, row.type);
        table.setCell(channel, col::kAlias, row.alias);
    }
    table.StoreTable(image);
    // The references a channel holds into the lists: group list, contact, encryption key.
    for (int i = 0; i < rowCount; ++i) {
        const int channel = i < rowCount - 1 ? 1 + i * 7 : kTableChannels;
        const int record = ChannelRecordOffset(channel);
        image.setByte(record + rec::kGroupList, static_cast<std::uint8_t>(i % 5));
        image.setByte(record + rec::kContact, static_cast<std::uint8_t>(1 + i % 11));
        image.setByte(record + rec::kKey, static_cast<std::uint8_t>(i % 17));
    }
    PrepareImageForWrite(image);
    return image;
}

constexpr Row kUhfRows[] = {
    {"446.00625", "446.00625", "None", "None", "High", "Add", "Narrow", "Digit", "PMR 1"},
    {"446.01875", "446.01875", "67.0", "67.0", "Low", "Del", "Narrow", "Analog", "PMR 2"},
    {"438.12500", "430.52500", "88.5", "88.5", "High", "Add", "Wide", "Analog", "Repeater -"},
    {"433.50000", "434.10000", "D023N", "D023N", "High", "Add", "Wide", "Mixed(Analog)", "Split +"},
    {"440.00000", "440.00000", "D754I", "254.1", "Low", "Add", "Narrow", "Mixed(Digit)", "Site ~!@#$%^"},
    {"400.00000", "470.00000", "None", "D023I", "High", "Del", "Wide", "Digit", "Band edges"},
    {"469.99375", "", "123.0", "None", "High", "Add", "Narrow", "Analog", "Rx only"},
    {"455.55555", "455.55555", "None", "None", "Low", "Add", "Narrow", "Digit", ""},
    {"462.56250", "467.56250", "151.4", "151.4", "High", "Add", "Wide", "Mixed(Digit)", "Last"},
};

constexpr Row kVhfRows[] = {
    {"145.50000", "145.50000", "None", "None", "High", "Add", "Wide", "Analog", "Calling"},
    {"145.62500", "145.02500", "88.5", "88.5", "High", "Add", "Wide", "Analog", "Repeater"},
    {"156.80000", "156.80000", "None", "None", "Low", "Del", "Narrow", "Digit", "Marine 16"},
    {"136.00000", "174.00000", "D047N", "D047I", "High", "Add", "Narrow", "Mixed(Analog)", "Edges"},
    {"173.99375", "", "250.3", "None", "Low", "Add", "Wide", "Mixed(Digit)", "Rx only"},
};

bool Write(const fs::path& path, const Codeplug& image)
{
    const Status saved = SaveDatFile(path, image);
    if (!saved)
        std::fprintf(stderr, "make_seed_corpus: %s\n", saved.message.c_str());
    return saved.ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_corpus FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code ec;
    fs::create_directories(folder, ec);
    bool ok = true;
    for (const Band& band : StandardBands()) {
        Codeplug image;
        WriteNewCodeplugDefaults(image, band.limits);
        std::string name(band.name);
        name.erase(name.find("MHz"));
        ok = Write(folder / ("new-" + name + ".dat"), image) && ok;
    }
    ok = Write(folder / "filled-400-470.dat", Filled(kStartupBand, kUhfRows, static_cast<int>(std::size(kUhfRows)))) && ok;
    ok = Write(folder / "filled-136-174.dat",
               Filled(BandLimits{13600000, 17400000}, kVhfRows, static_cast<int>(std::size(kVhfRows)))) && ok;
    return ok ? 0 : 1;
}
