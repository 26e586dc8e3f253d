// dpmr-cps-cli new: writes the image of a new codeplug, as it stands right after New, or
// after File > "New from stock channels" with --stock.
#include <cstdio>
#include <optional>
#include <string>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/new_codeplug.h"
#include "operations/stock_channels.h"
#include "output.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

// This one usage line serves both the help text and each usage error.
constexpr const char* kUsageLine = "usage: dpmr-cps-cli new [--band 136-174|350-390|400-470] [--stock NAME] FILE\n";

// "pmr446" and the like, as --stock takes them.
std::string StockNames()
{
    // The set names are joined with ", ". For sets a, b and c this gives "a, b, c", used in error
    // messages.
    std::string names;
    for (const StockSet& set : StockSets())
        names += (names.empty() ? "" : ", ") + std::string(set.name);
    return names;
}

std::string NewHelp()
{
    std::string help = std::string(kUsageLine) +
                       "\n"
                       "Writes a new codeplug file holding the defaults of a new codeplug.\n"
                       "An existing FILE is replaced; it keeps its mode, and its owner and group where\n"
                       "they may be set. A FILE that is not a regular file (a device, a FIFO) is refused.\n"
                       "\n"
                       "options:\n"
                       "  --band BAND   frequency band of the new codeplug (default 400-470)\n"
                       "  --stock NAME  put a stock channel set in from channel 1 on; the codeplug\n"
                       "                gets the set's band\n"
                       "  -h, --help    show this help\n"
                       "\n"
                       "stock channel sets:\n";
    // Each stock set gets one help line in a 160-byte buffer, so snprintf would cut a longer
    // title.
    for (const StockSet& set : StockSets()) {
        char line[160];
        std::snprintf(line, sizeof line, "  %-8s %s, for %s codeplugs\n", std::string(set.name).c_str(),
                      std::string(set.title).c_str(), BandName(set.band).c_str());
        help += line;
    }
    return help;
}

// Argument errors exit with 2, while a failed save exits with 1.
int Usage(const std::string& message)
{
    std::fprintf(stderr, "dpmr-cps-cli new: %s\n", message.c_str());
    std::fprintf(stderr, "%s", kUsageLine);
    return 2;
}

}  // namespace

int RunNew(const Args& args)
{
    if (WantsHelp(args))
        return WriteStdout("new", NewHelp()) ? 0 : 1;
    // The band stays unset unless --band is given. kStartupBand is applied only when the image is
    // built and when the message is printed.
    std::optional<BandLimits> band;
    const StockSet* stock = nullptr;
    std::optional<std::string> file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // bandText is set only by the two --band forms. Every other branch continues, breaks or
        // returns, so only those two reach ParseBandName at the end of the loop.
        std::string bandText;
        if (arg == "--band") {
            if (i + 1 >= args.size())
                return Usage("--band needs a band: 136-174, 350-390 or 400-470");
            bandText = args[++i];
        } else if (arg.rfind("--band=", 0) == 0) {
            // substr(7) drops "--band=". A later --band replaces an earlier one.
            bandText = arg.substr(7);
        } else if (arg == "--stock" || arg.rfind("--stock=", 0) == 0) {
            if (arg == "--stock" && i + 1 >= args.size())
                return Usage("--stock needs a stock channel set: " + StockNames());
            // substr(8) drops "--stock=". A repeated --stock keeps the last set named.
            const std::string name = arg == "--stock" ? args[++i] : arg.substr(8);
            stock = FindStockSet(name);
            if (!stock)
                return Usage("unknown stock channel set '" + name + "'; choose " + StockNames());
            continue;
        } else if (arg == "--") {
            // "--" must be followed by exactly one argument, and no FILE may have come before it.
            if (i + 1 < args.size() && !file && i + 2 == args.size()) {
                file = args[i + 1];
                break;
            }
            return Usage("expected exactly one FILE after --");
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Usage("unknown option '" + arg + "'");
        } else {
            if (file)
                return Usage("only one FILE may be given");
            file = arg;
            continue;
        }
        const std::optional<BandLimits> parsed = ParseBandName(bandText);
        if (!parsed)
            return Usage("unknown band '" + bandText + "'; choose 136-174, 350-390 or 400-470");
        band = *parsed;
    }
    if (!file)
        return Usage("no FILE given");
    // A conflict exists only when --band was given and differs from the set's band. With --stock
    // alone, the set's band applies.
    if (stock && band && *band != stock->band)
        return Usage("the stock channel set " + std::string(stock->name) + " is for " + BandName(stock->band) +
                     " codeplugs");

    Codeplug image;
    // A stock set builds the whole image, including its band. Otherwise the new-codeplug defaults
    // are written for the chosen or startup band.
    if (stock)
        image = StockCodeplug(*stock);
    else
        WriteNewCodeplugDefaults(image, band.value_or(kStartupBand));
    const Status saved = SaveDatFile(*file, image);
    if (!saved) {
        std::fprintf(stderr, "dpmr-cps-cli new: %s\n", saved.message.c_str());
        return 1;
    }
    if (stock) {
        std::fprintf(stderr, "Wrote a new %s codeplug with the stock set %s (%s) to %s.\n", BandName(stock->band).c_str(),
                     std::string(stock->name).c_str(), std::string(stock->title).c_str(), file->c_str());
    } else {
        // The band named here is the same value_or(kStartupBand) used to build the image, so the
        // message matches what was written.
        std::fprintf(stderr, "Wrote a new %s codeplug to %s.\n", BandName(band.value_or(kStartupBand)).c_str(),
                     file->c_str());
    }
    return 0;
}

}  // namespace dpmr::cli
