// dpmr-cps-cli read --port PORT FILE: the radio's codeplug into a file.
#include <cstdio>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/new_codeplug.h"
#include "progress.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

const char kReadUsage[] =
    "usage: dpmr-cps-cli read --port PORT [--quiet] [--trace LOG] [--] FILE.dat\n"
    "\n"
    "Reads the codeplug from the radio on PORT (such as /dev/ttyUSB0) and saves it in FILE.\n"
    "Band limits the radio has never had programmed are taken from its identification.\n"
    "Nothing is written to FILE unless the whole read succeeded; a FILE that cannot be\n"
    "written is refused before the transfer starts.\n"
    "\n"
    "  --port PORT   the serial port of the programming cable\n"
    "  --quiet       no progress bar\n"
    "  --trace LOG   log every byte each way, with times, in the file LOG (replaced; a\n"
    "                regular file, not FILE); a log that cannot be written whole makes\n"
    "                the exit status 1\n"
    "  --            the next argument is the file, even if it starts with '-'\n";

}  // namespace

int RunRead(const Args& args)
{
    LinkOptions options;
    int exitCode = 0;
    if (!ParseLinkOptions("read", kReadUsage, args, options, exitCode))
        return exitCode;

    // A file that cannot be written is refused before the transfer, not after it.
    if (const Status writable = CheckSaveTarget(options.file); !writable) {
        PrintFailure(writable.message, {});
        return 1;
    }
    // As the editor after New then Read: the header area (never transferred) holds the
    // new-codeplug defaults, everything else comes from the radio.
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    const LinkRun run = RunLinkTransfer(options, link::Direction::Read, image);
    if (!run.result.ok)
        return 1;
    const Status saved = SaveDatFile(options.file, image);
    if (!saved) {
        PrintFailure(saved.message, {});
        return 1;
    }
    if (!options.quiet)
        std::fprintf(stderr, "Read the codeplug into %s.\n", options.file.c_str());
    return run.traceLost ? 1 : 0;
}

}  // namespace dpmr::cli
