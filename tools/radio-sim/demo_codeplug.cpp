// dpmr-demo-codeplug FILE.dat: a new 400-470 MHz codeplug with a few channels in it, entered
// through the channel table as a person would type them (CTCSS and DCS tones, a repeater
// with a split Tx, aliases). The headless demo of run.sh writes it to the emulator and
// reads it back.
#include <cstdio>
#include <string>

#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/new_codeplug.h"

namespace {

struct DemoChannel {
    int number;
    const char* rx;
    const char* tx;  // nullptr: the same as Rx
    const char* rxTone;
    const char* txTone;
    const char* type;       // "Analog", "Digit", ...
    const char* bandwidth;  // "Narrow", "Wide"
    const char* alias;
};

constexpr DemoChannel kChannels[] = {
    {1, "446.00625", nullptr, "None", "None", "Digit", "Narrow", "dPMR 1"},
    {2, "446.01875", nullptr, "88.5", "88.5", "Analog", "Narrow", "PMR 2 CTCSS"},
    {3, "446.03125", nullptr, "D023N", "D023N", "Analog", "Narrow", "PMR 3 DCS"},
    {5, "439.12500", "431.52500", "None", "123.0", "Analog", "Wide", "Repeater"},
    {8, "433.50000", nullptr, "None", "None", "Analog", "Wide", "Calling"},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: dpmr-demo-codeplug FILE.dat\n");
        return 2;
    }
    dpmr::Codeplug image;
    dpmr::WriteNewCodeplugDefaults(image, dpmr::kStartupBand);
    dpmr::ChannelTable table;
    table.LoadTable(image);
    for (const DemoChannel& ch : kChannels) {
        table.CloseFrequencyEditor(ch.number, dpmr::col::kRx, ch.rx, image);
        if (ch.tx)
            table.CloseFrequencyEditor(ch.number, dpmr::col::kTx, ch.tx, image);
        table.CloseToneEditor(ch.number, dpmr::col::kRxTone, ch.rxTone);
        table.CloseToneEditor(ch.number, dpmr::col::kTxTone, ch.txTone);
        table.CloseChoiceEditor(ch.number, dpmr::col::kType, ch.type);
        table.CloseChoiceEditor(ch.number, dpmr::col::kBandwidth, ch.bandwidth);
        table.CloseTextEditor(ch.number, ch.alias);
    }
    table.StoreTable(image);
    const dpmr::Status saved = dpmr::SaveDatFile(argv[1], image);
    if (!saved) {
        std::fprintf(stderr, "dpmr-demo-codeplug: %s\n", saved.message.c_str());
        return 1;
    }
    return 0;
}
