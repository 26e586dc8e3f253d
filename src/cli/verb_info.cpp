// dpmr-cps-cli info: prints a readable summary of a codeplug file.
#include <cstdio>
#include <optional>
#include <string>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/summary.h"
#include "output.h"
#include "values/frequency.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kInfoHelp =
    "usage: dpmr-cps-cli info FILE\n"
    "\n"
    "Prints a summary of a codeplug file: the band limits, every channel in use as the\n"
    "editor's channel table shows it, and the contact list.\n"
    "\n"
    "options:\n"
    "  -h, --help   show this help\n";

// Argument errors exit with 2, while problems with the file itself exit with 1 in RunInfo.
int Usage(const std::string& message)
{
    std::fprintf(stderr, "dpmr-cps-cli info: %s\n", message.c_str());
    std::fprintf(stderr, "usage: dpmr-cps-cli info FILE\n");
    return 2;
}

// The range is always printed. A standard band's name is added only when the limits equal that
// band's limits exactly, so nearby custom limits show the range alone.
std::string BandText(const BandLimits& band)
{
    std::string text = FrequencyToText(band.lower) + " - " + FrequencyToText(band.upper) + " MHz";
    for (const Band& standard : StandardBands()) {
        if (standard.limits == band)
            return text + " (" + std::string(standard.name) + ")";
    }
    return text;
}

// One table line, without the padding that an empty last column would leave.
template <typename... Values>
std::string Line(const char* format, Values... values)
{
    // snprintf cuts anything longer than 255 characters, so a very long alias is shortened rather
    // than overflowing the buffer.
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    std::string text(line);
    // Only trailing spaces are removed. On a line made only of spaces, find_last_not_of gives
    // npos, npos + 1 wraps to 0, and the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text + "\n";
}

std::string SummaryText(const std::string& file, const CodeplugSummary& summary)
{
    std::string out = "File: " + file + "\n";
    out += "Band limits: " + BandText(summary.band) + "\n";
    out += "Freq Range: " + summary.range + "\n";

    out += "\nChannels in use: " + std::to_string(summary.channels.size()) + "\n";
    if (!summary.channels.empty()) {
        // The header and the rows use the same widths so that the columns line up. Alias is last,
        // so its empty padding is what Line trims.
        out += Line("  %-4s %-10s %-10s %-8s %-8s %-6s %-5s %-9s %-13s %s", "Ch", "Rx Freq", "Tx Freq", "Rx Tone",
                    "Tx Tone", "Power", "Scan", "Bandwidth", "Channel type", "Alias");
        for (const ChannelSummary& ch : summary.channels) {
            // A channel with no Tx frequency text shows "-" rather than an empty, misaligned
            // column.
            out += Line("  %-4d %-10s %-10s %-8s %-8s %-6s %-5s %-9s %-13s %s", ch.number, ch.rx.c_str(),
                        ch.tx.empty() ? "-" : ch.tx.c_str(), ch.rxTone.c_str(), ch.txTone.c_str(), ch.power.c_str(),
                        ch.scan.c_str(), ch.bandwidth.c_str(), ch.type.c_str(), ch.alias.c_str());
        }
    }

    out += "\nContacts: " + std::to_string(summary.contacts.size()) + "\n";
    if (!summary.contacts.empty()) {
        out += Line("  %-4s %-8s %-8s %s", "No.", "Number", "Name", "Type");
        for (const ContactSummary& c : summary.contacts)
            out += Line("  %-4d %-8s %-8s %s", c.position, c.number.c_str(), c.name.c_str(), c.type.c_str());
    }
    return out;
}

}  // namespace

int RunInfo(const Args& args)
{
    // Help is handled before argument parsing, so it works whatever else is given.
    if (WantsHelp(args))
        return WriteStdout("info", kInfoHelp) ? 0 : 1;
    std::optional<std::string> file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--" there must be exactly one argument and no FILE before it. For args {"--",
        // "-x.dat"}, "-x.dat" is taken as the file.
        if (arg == "--") {
            if (file || i + 2 != args.size())
                return Usage("expected exactly one FILE after --");
            file = args[i + 1];
            break;
        }
        // A lone "-" has size 1, so it is taken as a file name rather than an option.
        if (arg.size() > 1 && arg[0] == '-')
            return Usage("unknown option '" + arg + "'");
        if (file)
            return Usage("only one FILE may be given");
        file = arg;
    }
    if (!file)
        return Usage("no FILE given");

    Codeplug image;
    // OpenDatFile is used directly. An empty file counts as opened, so the EmptyFile outcome needs
    // its own check below.
    const OpenResult opened = OpenDatFile(*file, image);
    if (!opened.ok()) {
        std::fprintf(stderr, "dpmr-cps-cli info: %s\n", opened.message.c_str());
        return 1;
    }
    if (opened.outcome == OpenOutcome::EmptyFile) {
        std::fprintf(stderr, "dpmr-cps-cli info: the file %s is empty; it holds no codeplug.\n", file->c_str());
        return 1;
    }
    // If standard output cannot be written, the exit status is 1, the same as a file error.
    return WriteStdout("info", SummaryText(*file, SummarizeCodeplug(image))) ? 0 : 1;
}

}  // namespace dpmr::cli
