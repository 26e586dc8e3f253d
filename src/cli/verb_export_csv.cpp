// dpmr-cps-cli export-csv: writes a codeplug file's channels as a CSV channel list.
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

constexpr const char* kUsage = "usage: dpmr-cps-cli export-csv FILE.dat [OUT.csv]\n";
constexpr const char* kHelp =
    "Writes the channels in use as a CSV channel list (the columns spreadsheets and\n"
    "other radio programming tools exchange, then ChannelType) to OUT.csv, or to\n"
    "standard output when no OUT.csv is given. OUT.csv is replaced whole or not at all.\n";
constexpr FileVerb kVerb{"export-csv", kUsage, kHelp};

}  // namespace

int RunExportCsv(const Args& args)
{
    FileVerbArgs parsed;
    if (const std::optional<int> done = ParseFileVerbArgs(kVerb, args, false, parsed))
        return *done;
    const std::vector<std::string>& files = parsed.files;
    // Without a FILE.dat, or with more than FILE.dat and OUT.csv, it is a usage error.
    if (files.empty())
        return FileVerbUsage(kVerb, "no FILE.dat given");
    if (files.size() > 2)
        return FileVerbUsage(kVerb, "too many files given");
    if (files.size() == 2) {
        if (const std::optional<int> refused = RefuseSameFile(kVerb, files[0], files[1]))
            return *refused;
    }

    Codeplug image;
    if (!OpenCodeplugFile(kVerb, files[0], image))
        return 1;
    // The channels are exported as the channel table loads them from the image, not from the raw
    // bytes.
    ChannelTable table;
    table.LoadTable(image);
    const ChannelCsvExport out = ExportChannelCsv(table);
    // Each channel in keptAsIs is left out of the CSV and named on stderr. The export still goes
    // on, and the exit status does not change.
    for (const int channel : out.keptAsIs) {
        std::fprintf(stderr,
                     "dpmr-cps-cli export-csv: channel %d holds data this editor cannot show; it is not "
                     "in the list.\n",
                     channel);
    }
    // The count comes from out.written, so channels left out above are not counted in the success
    // message.
    return WriteExport(kVerb, parsed, out.text, "Exported " + std::to_string(out.written) + " channels");
}

}  // namespace dpmr::cli
