// dpmr-cps-cli import-csv: takes the channels of a CSV channel list into a codeplug file.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "channels/channel_csv.h"
#include "channels/channel_import.h"
#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "file_verbs.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli import-csv FILE.dat IN.csv [--skip-bad]\n";
constexpr const char* kHelp =
    "Puts each row of the CSV channel list IN.csv into the channel its Location names and\n"
    "saves FILE.dat. The separator (',', ';' or a tab) is told from the header line;\n"
    "numbers may have a decimal comma. Frequencies are taken exactly; one outside the\n"
    "band or off the channel raster is taken as it is, with a warning naming its line.\n"
    "Tones are normalised as the channel table normalises typed ones; Power is a wattage\n"
    "(the nearer of the radio's levels) or High / Low. Channels the list does not name\n"
    "stay as they are, byte for byte; only the tables derived from the channels follow.\n"
    "A row the table cannot hold is reported with its line number; then nothing is\n"
    "imported and FILE.dat is left unchanged, unless --skip-bad is given, which leaves\n"
    "out exactly the reported rows.\n";
constexpr FileVerb kVerb{"import-csv", kUsage, kHelp};

}  // namespace

int RunImportCsv(const Args& args)
{
    FileVerbArgs parsed;
    if (const std::optional<int> done = ParseFileVerbArgs(kVerb, args, true, parsed))
        return *done;
    const std::vector<std::string>& files = parsed.files;
    const bool skipBad = parsed.skipBad;
    // The order is FILE.dat then IN.csv, the same as for import-contacts.
    if (files.size() != 2)
        return FileVerbUsage(kVerb, "expected FILE.dat and IN.csv");
    // As in import-contacts, the CSV path goes first to RefuseSameFile.
    if (const std::optional<int> refused = RefuseSameFile(kVerb, files[1], files[0]))
        return *refused;

    // Held from the read to the write, so that a second import at the same time waits and
    // then starts from what this one wrote.
    const std::optional<FileLock> lock = LockForChange(kVerb, files[0]);
    if (!lock)
        return 1;
    Codeplug image;
    // The image is read under the lock, so a concurrent import's result is the starting point.
    if (!OpenCodeplugFile(kVerb, files[0], image))
        return 1;
    // The CSV is read with ReadChannelCsvFile rather than the generic ReadTextFile used for
    // contacts.
    const TextFileRead csv = ReadChannelCsvFile(files[1]);
    if (!csv.ok()) {
        std::fprintf(stderr, "dpmr-cps-cli import-csv: %s\n", csv.error.c_str());
        return 1;
    }
    // The table is loaded here only to pass its band to ParseChannelCsv, which judges the rows
    // against it.
    ChannelTable table;
    table.LoadTable(image);
    const ChannelCsvImport read = ParseChannelCsv(csv.text, table.band());
    // read.error is a failure of the list as a whole. It is printed alone, without per-row
    // refusals, and exits with 1 before the image is touched.
    if (!read.ok()) {
        std::fprintf(stderr, "dpmr-cps-cli import-csv: %s: %s\n", files[1].c_str(), read.error.c_str());
        return 1;
    }
    for (const ChannelCsvRefusal& refusal : read.refused)
        std::fprintf(stderr, "%s:%d: %s\n", files[1].c_str(), refusal.line, refusal.reason.c_str());
    // Refusals without --skip-bad stop the verb before ImportChannelRows, so neither the image nor
    // FILE.dat changes.
    if (!read.refused.empty() && !skipBad) {
        std::fprintf(stderr,
                     "dpmr-cps-cli import-csv: %zu row(s) refused; nothing was imported and %s is unchanged "
                     "(--skip-bad imports the other rows).\n",
                     read.refused.size(), files[0].c_str());
        return 1;
    }
    // Warnings are printed only once the import will actually go ahead. Rows with warnings are
    // still imported.
    for (const ChannelCsvWarning& warning : read.warnings)
        std::fprintf(stderr, "%s:%d: warning: %s\n", files[1].c_str(), warning.line, warning.reason.c_str());
    // Only the parsed rows go into the image. Channels that are not named are left to
    // ImportChannelRows, and the save that follows uses the lock held since the read.
    ImportChannelRows(image, read.rows);
    const Status saved = SaveDatFile(files[0], image, &*lock);
    if (!saved) {
        std::fprintf(stderr, "dpmr-cps-cli import-csv: %s\n", saved.message.c_str());
        return 1;
    }
    // The count is the number of rows imported, which excludes any refused rows skipped under
    // --skip-bad.
    std::fprintf(stderr, "Imported %zu channel(s) into %s", read.rows.size(), files[0].c_str());
    if (!read.refused.empty())
        std::fprintf(stderr, "; %zu row(s) skipped", read.refused.size());
    std::fprintf(stderr, ".\n");
    return 0;
}

}  // namespace dpmr::cli
