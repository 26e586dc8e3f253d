// dpmr-cps-cli write --port PORT FILE: a codeplug file to the radio.
#include <cstdio>

#include "operations/write_preparation.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "progress.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

const char kWriteUsage[] =
    "usage: dpmr-cps-cli write --port PORT [--quiet] [--force] [--] FILE.dat\n"
    "\n"
    "Writes the codeplug in FILE to the radio on PORT (such as /dev/ttyUSB0). The image is\n"
    "prepared exactly as the editor prepares it when the file is opened and written.\n"
    "When the radio reports another band than the codeplug's, nothing is written (the\n"
    "exit status is 1) unless --force is given.\n"
    "\n"
    "  --port PORT   the serial port of the programming cable\n"
    "  --quiet       no progress bar\n"
    "  --force       write even to a radio of another band\n"
    "  --            the next argument is the file, even if it starts with '-'\n";

}  // namespace

int RunWrite(const Args& args)
{
    LinkOptions options;
    int exitCode = 0;
    if (!ParseLinkOptions("write", kWriteUsage, args, options, exitCode, /*acceptsForce=*/true))
        return exitCode;

    Codeplug image;
    const OpenResult opened = OpenDatFile(options.file, image);
    if (opened.outcome == OpenOutcome::Failed) {
        PrintFailure(opened.message, {});
        return 1;
    }
    if (opened.outcome == OpenOutcome::EmptyFile) {
        PrintFailure(options.file + ": the file is empty; nothing to write.", {});
        return 1;
    }
    // As the editor's Open then Write: table load, contact and group checks, table store.
    PrepareImageForWrite(image);
    const link::TransferResult result = RunLinkTransfer(options, link::Direction::Write, image);
    if (!result.ok)
        return 1;
    if (!options.quiet)
        std::fprintf(stderr, "Wrote %s to the radio.\n", options.file.c_str());
    return 0;
}

}  // namespace dpmr::cli
