// dpmr-cps-cli new: writes the image of a new codeplug, as it stands right after New.
#include <cstdio>
#include <optional>
#include <string>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/new_codeplug.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

void PrintNewHelp(std::FILE* out)
{
    std::fprintf(out,
                 "usage: dpmr-cps-cli new [--band 136-174|350-390|400-470] FILE\n"
                 "\n"
                 "Writes a new codeplug file holding the defaults of a new codeplug.\n"
                 "An existing FILE is replaced; it keeps its mode, and its owner and group where\n"
                 "they may be set. A FILE that is not a regular file (a device, a FIFO) is refused.\n"
                 "\n"
                 "options:\n"
                 "  --band BAND  frequency band of the new codeplug (default 400-470)\n"
                 "  -h, --help   show this help\n");
}

int Usage(const std::string& message)
{
    std::fprintf(stderr, "dpmr-cps-cli new: %s\n", message.c_str());
    std::fprintf(stderr, "usage: dpmr-cps-cli new [--band 136-174|350-390|400-470] FILE\n");
    return 2;
}

}  // namespace

int RunNew(const Args& args)
{
    if (WantsHelp(args)) {
        PrintNewHelp(stdout);
        return 0;
    }
    BandLimits band = kStartupBand;
    std::optional<std::string> file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string bandText;
        if (arg == "--band") {
            if (i + 1 >= args.size())
                return Usage("--band needs a band: 136-174, 350-390 or 400-470");
            bandText = args[++i];
        } else if (arg.rfind("--band=", 0) == 0) {
            bandText = arg.substr(7);
        } else if (arg == "--") {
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

    Codeplug image;
    WriteNewCodeplugDefaults(image, band);
    const Status saved = SaveDatFile(*file, image);
    if (!saved) {
        std::fprintf(stderr, "dpmr-cps-cli new: %s\n", saved.message.c_str());
        return 1;
    }
    std::fprintf(stderr, "Wrote a new %s codeplug to %s.\n", BandName(band).c_str(), file->c_str());
    return 0;
}

}  // namespace dpmr::cli
