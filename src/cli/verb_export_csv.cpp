// dpmr-cps-cli export-csv: writes a codeplug file's channels as a CSV channel list.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "channels/channel_csv.h"
#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli export-csv FILE.dat [OUT.csv]\n";

int Usage(const std::string& message)
{
    std::fprintf(stderr, "dpmr-cps-cli export-csv: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int RunExportCsv(const Args& args)
{
    if (WantsHelp(args)) {
        std::printf("%s\n"
                    "Writes the channels in use as a CSV channel list (the columns spreadsheets and\n"
                    "other radio programming tools exchange, then ChannelType) to OUT.csv, or to\n"
                    "standard output when no OUT.csv is given. OUT.csv is replaced whole or not at all.\n"
                    "\n"
                    "options:\n"
                    "  -h, --help   show this help\n",
                    kUsage);
        return 0;
    }
    std::vector<std::string> files;
    bool optionsEnd = false;
    for (const std::string& arg : args) {
        if (!optionsEnd && arg == "--") {
            optionsEnd = true;
            continue;
        }
        if (!optionsEnd && arg.size() > 1 && arg[0] == '-')
            return Usage("unknown option '" + arg + "'");
        files.push_back(arg);
    }
    if (files.empty())
        return Usage("no FILE.dat given");
    if (files.size() > 2)
        return Usage("too many files given");

    Codeplug image;
    const OpenResult opened = OpenDatFile(files[0], image);
    if (!opened.ok() || opened.outcome == OpenOutcome::EmptyFile) {
        std::fprintf(stderr, "dpmr-cps-cli export-csv: %s\n",
                     opened.ok() ? ("the file " + files[0] + " is empty; it holds no codeplug.").c_str()
                                 : opened.message.c_str());
        return 1;
    }
    ChannelTable table;
    table.LoadTable(image);
    const ChannelCsvExport out = ExportChannelCsv(table);
    for (const int channel : out.keptAsIs) {
        std::fprintf(stderr,
                     "dpmr-cps-cli export-csv: channel %d holds data this editor cannot show; it is not "
                     "in the list.\n",
                     channel);
    }
    if (files.size() == 1) {
        std::fwrite(out.text.data(), 1, out.text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(out.text.data());
    const Status saved = SaveWholeFile(files[1], {bytes, out.text.size()});
    if (!saved) {
        std::fprintf(stderr, "dpmr-cps-cli export-csv: %s\n", saved.message.c_str());
        return 1;
    }
    std::fprintf(stderr, "Exported %d channels to %s.\n", out.written, files[1].c_str());
    return 0;
}

}  // namespace dpmr::cli
