// dpmr-cps-cli info: prints a readable summary of a codeplug file.
#include <cstdio>
#include <optional>
#include <string>

#include "channels/frequency.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/summary.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

void PrintInfoHelp(std::FILE* out)
{
    std::fprintf(out,
                 "usage: dpmr-cps-cli info FILE\n"
                 "\n"
                 "Prints a summary of a codeplug file: the band limits, every channel in use as the\n"
                 "editor's channel table shows it, and the contact list.\n"
                 "\n"
                 "options:\n"
                 "  -h, --help   show this help\n");
}

int Usage(const std::string& message)
{
    std::fprintf(stderr, "dpmr-cps-cli info: %s\n", message.c_str());
    std::fprintf(stderr, "usage: dpmr-cps-cli info FILE\n");
    return 2;
}

std::string BandText(const BandLimits& band)
{
    std::string text = FrequencyToText(band.lower) + " - " + FrequencyToText(band.upper) + " MHz";
    for (const Band& standard : StandardBands()) {
        if (standard.limits == band)
            return text + " (" + std::string(standard.name) + ")";
    }
    return text;
}

// Prints one table line without the padding that an empty last column would leave.
template <typename... Values>
void PrintLine(const char* format, Values... values)
{
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    std::string text(line);
    text.erase(text.find_last_not_of(' ') + 1);
    std::printf("%s\n", text.c_str());
}

void PrintSummary(const std::string& file, const CodeplugSummary& summary)
{
    std::printf("File: %s\n", file.c_str());
    std::printf("Band limits: %s\n", BandText(summary.band).c_str());
    std::printf("Freq Range: %s\n", summary.range.c_str());

    std::printf("\nChannels in use: %zu\n", summary.channels.size());
    if (!summary.channels.empty()) {
        std::printf("  %-4s %-10s %-10s %-8s %-8s %-6s %-5s %-9s %-13s %s\n", "Ch", "Rx Freq", "Tx Freq", "Rx Tone",
                    "Tx Tone", "Power", "Scan", "Bandwidth", "Channel type", "Alias");
        for (const ChannelSummary& ch : summary.channels) {
            PrintLine("  %-4d %-10s %-10s %-8s %-8s %-6s %-5s %-9s %-13s %s", ch.number, ch.rx.c_str(),
                      ch.tx.empty() ? "-" : ch.tx.c_str(), ch.rxTone.c_str(), ch.txTone.c_str(), ch.power.c_str(),
                      ch.scan.c_str(), ch.bandwidth.c_str(), ch.type.c_str(), ch.alias.c_str());
        }
    }

    std::printf("\nContacts: %zu\n", summary.contacts.size());
    if (!summary.contacts.empty()) {
        std::printf("  %-4s %-8s %-8s %s\n", "No.", "Number", "Name", "Type");
        for (const ContactSummary& c : summary.contacts)
            PrintLine("  %-4d %-8s %-8s %s", c.position, c.number.c_str(), c.name.c_str(), c.type.c_str());
    }
}

}  // namespace

int RunInfo(const Args& args)
{
    if (WantsHelp(args)) {
        PrintInfoHelp(stdout);
        return 0;
    }
    std::optional<std::string> file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            if (file || i + 2 != args.size())
                return Usage("expected exactly one FILE after --");
            file = args[i + 1];
            break;
        }
        if (arg.size() > 1 && arg[0] == '-')
            return Usage("unknown option '" + arg + "'");
        if (file)
            return Usage("only one FILE may be given");
        file = arg;
    }
    if (!file)
        return Usage("no FILE given");

    Codeplug image;
    const OpenResult opened = OpenDatFile(*file, image);
    if (!opened.ok()) {
        std::fprintf(stderr, "dpmr-cps-cli info: %s\n", opened.message.c_str());
        return 1;
    }
    if (opened.outcome == OpenOutcome::EmptyFile) {
        std::fprintf(stderr, "dpmr-cps-cli info: the file %s is empty; it holds no codeplug.\n", file->c_str());
        return 1;
    }
    PrintSummary(*file, SummarizeCodeplug(image));
    return 0;
}

}  // namespace dpmr::cli
