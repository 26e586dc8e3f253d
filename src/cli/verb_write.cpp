// dpmr-cps-cli write --port PORT FILE: a codeplug file to the radio (or to several radios at
// once, one --port each).
#include <cstdio>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "dpmr/radio_id.h"
#include "fleet_write.h"
#include "operations/write_preparation.h"
#include "progress.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

const char kWriteUsage[] =
    "usage: dpmr-cps-cli write --port PORT [--port PORT ...] [--radio-id-from N] [--verify]\n"
    "                          [--quiet] [--force] [--trace LOG] [--] FILE.dat\n"
    "\n"
    "Writes the codeplug in FILE to the radio on PORT (such as /dev/ttyUSB0). The image is\n"
    "prepared exactly as the editor prepares it when the file is opened and written.\n"
    "When the radio reports another band than the codeplug's, nothing is written (the\n"
    "exit status is 1) unless --force is given.\n"
    "\n"
    "With several --port options every radio is written at the same time, each on its own\n"
    "port; a line per radio shows its progress and a table at the end its result. The exit\n"
    "status is 0 only when every radio was written.\n"
    "\n"
    "  --port PORT          the serial port of the programming cable (repeat for more radios)\n"
    "  --radio-id-from N    give the radios, in the order of the --port options, the dPMR\n"
    "                       \"Radio id\" N, N+1, ... (1 to 7 digits; leading zeros are kept)\n"
    "  --verify             read each radio back after the write and compare; a difference\n"
    "                       is a failure that names the differing offsets\n"
    "  --quiet              no progress display\n"
    "  --force              write even to a radio of another band\n"
    "  --trace LOG          log every byte each way, with times, in the file LOG (replaced;\n"
    "                       a regular file, not FILE); with several radios each line names\n"
    "                       its port; a log that cannot be written whole makes the exit\n"
    "                       status 1 once the radios are written\n"
    "  --                   the next argument is the file, even if it starts with '-'\n";

}  // namespace

// Runs the write verb and returns the exit status: 2 for a bad --radio-id-from, 1 when the file
// cannot be opened, is empty, the transfer fails or the trace log was lost, otherwise 0, or the
// code ParseLinkOptions chose.
int RunWrite(const Args& args)
{
    LinkOptions options;
    // Set by ParseLinkOptions only when it stops the run, such as for help or bad arguments.
    int exitCode = 0;
    if (!ParseLinkOptions("write", kWriteUsage, args, options, exitCode, /*writeOptions=*/true))
        return exitCode;

    std::vector<std::string> ids;
    if (options.radioIdFrom) {
        // One id per --port, so ids[i] belongs to the i-th port.
        RadioIdSequence sequence = MakeRadioIdSequence(*options.radioIdFrom, static_cast<int>(options.ports.size()));
        if (!sequence.error.empty()) {
            std::fprintf(stderr, "dpmr-cps-cli write: --radio-id-from %s: %s\n", options.radioIdFrom->c_str(),
                         sequence.error.c_str());
            // Status 2 marks an argument error, apart from the 1 of a failed open or write.
            return 2;
        }
        ids = std::move(sequence.ids);
    }

    Codeplug image;
    const OpenResult opened = OpenDatFile(options.file, image);
    if (opened.outcome == OpenOutcome::Failed) {
        PrintFailure(opened.message, {});
        return 1;
    }
    // An empty file opens without failing but gives no image worth sending, so it is refused too.
    if (opened.outcome == OpenOutcome::EmptyFile) {
        PrintFailure(options.file + ": the file is empty; nothing to write.", {});
        return 1;
    }
    // As the editor's Open then Write: table load, contact and group checks, table store.
    PrepareImageForWrite(image);
    // The image is prepared once before this branch, so every radio of a fleet gets the same
    // prepared bytes; the fleet path also gets all the ids.
    if (options.ports.size() > 1)
        return RunFleetWrite(options, image, ids);

    if (!ids.empty())
        WriteRadioId(image, ids.front());
    const LinkRun run = RunLinkTransfer(options, link::Direction::Write, image);
    if (!run.result.ok)
        return 1;
    if (!options.quiet) {
        std::fprintf(stderr, "Wrote %s to the radio%s%s.\n", options.file.c_str(),
                     ids.empty() ? "" : (" with the radio id " + ids.front()).c_str(),
                     options.verify ? "; the read-back matches" : "");
    }
    // A lost trace log fails the run only after the radio was written and the message printed.
    return run.traceLost ? 1 : 0;
}

}  // namespace dpmr::cli
