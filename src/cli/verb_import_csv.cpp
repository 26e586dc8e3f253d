// dpmr-cps-cli import-csv: takes the channels of a CSV channel list into a codeplug file.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "channels/channel_csv.h"
#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "file_verbs.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli import-csv FILE.dat IN.csv [--skip-bad]\n";
constexpr const char* kHelp =
    "Puts each row of the CSV channel list IN.csv into the channel its Location names,\n"
    "taking values as the channel table takes typed ones (frequencies snapped to the\n"
    "raster, tones normalised), and saves FILE.dat. Channels the list does not name stay\n"
    "as they are. A row the table cannot hold is reported with its line number; then\n"
    "nothing is imported and FILE.dat is left unchanged, unless --skip-bad is given.\n";
constexpr FileVerb kVerb{"import-csv", kUsage, kHelp};

}  // namespace

int RunImportCsv(const Args& args)
{
    FileVerbArgs parsed;
    if (const std::optional<int> done = ParseFileVerbArgs(kVerb, args, true, parsed))
        return *done;
    const std::vector<std::string>& files = parsed.files;
    const bool skipBad = parsed.skipBad;
    if (files.size() != 2)
        return FileVerbUsage(kVerb, "expected FILE.dat and IN.csv");

    Codeplug image;
    if (!OpenCodeplugFile(kVerb, files[0], image))
        return 1;
    const TextFileRead csv = ReadChannelCsvFile(files[1]);
    if (!csv.ok()) {
        std::fprintf(stderr, "dpmr-cps-cli import-csv: %s\n", csv.error.c_str());
        return 1;
    }
    ChannelTable table;
    table.LoadTable(image);
    const ChannelCsvImport read = ParseChannelCsv(csv.text, table.band());
    if (!read.ok()) {
        std::fprintf(stderr, "dpmr-cps-cli import-csv: %s: %s\n", files[1].c_str(), read.error.c_str());
        return 1;
    }
    for (const ChannelCsvRefusal& refusal : read.refused)
        std::fprintf(stderr, "%s:%d: %s\n", files[1].c_str(), refusal.line, refusal.reason.c_str());
    if (!read.refused.empty() && !skipBad) {
        std::fprintf(stderr,
                     "dpmr-cps-cli import-csv: %zu row(s) refused; nothing was imported and %s is unchanged "
                     "(--skip-bad imports the other rows).\n",
                     read.refused.size(), files[0].c_str());
        return 1;
    }
    for (const ChannelCsvRow& row : read.rows)
        table.setRow(row.channel, row.row);
    table.StoreTable(image);
    const Status saved = SaveDatFile(files[0], image);
    if (!saved) {
        std::fprintf(stderr, "dpmr-cps-cli import-csv: %s\n", saved.message.c_str());
        return 1;
    }
    std::fprintf(stderr, "Imported %zu channel(s) into %s", read.rows.size(), files[0].c_str());
    if (!read.refused.empty())
        std::fprintf(stderr, "; %zu row(s) skipped", read.refused.size());
    std::fprintf(stderr, ".\n");
    return 0;
}

}  // namespace dpmr::cli
