// dpmr-cps-cli export: writes a codeplug file as its readable text form.
#include <cstdio>
#include <optional>

#include "codeplug/codeplug.h"
#include "file_verbs.h"
#include "operations/codeplug_text.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli export FILE.dat [OUT.txt]\n";
constexpr const char* kHelp =
    "Writes every field of the codeplug, one per line under its dialog's name, and\n"
    "every byte no field owns as hex, to OUT.txt or to standard output. Values are\n"
    "written as stored, so 'import' gives back the very same image; a value an editor\n"
    "would change carries a note. OUT.txt is replaced whole or not at all.\n"
    "\n"
    "example:\n"
    "  dpmr-cps-cli export fleet.dat > fleet.txt\n";
constexpr FileVerb kVerb{"export", kUsage, kHelp};

}  // namespace

int RunExportText(const Args& args)
{
    FileVerbArgs parsed;
    if (const std::optional<int> done = ParseFileVerbArgs(kVerb, args, false, parsed))
        return *done;
    // The argument checks are the same as export-csv's: one FILE.dat and an optional OUT.txt.
    if (parsed.files.empty())
        return FileVerbUsage(kVerb, "no FILE.dat given");
    if (parsed.files.size() > 2)
        return FileVerbUsage(kVerb, "too many files given");
    // An OUT.txt is checked against FILE.dat before anything is read.
    if (parsed.files.size() == 2) {
        if (const std::optional<int> refused = RefuseSameFile(kVerb, parsed.files[0], parsed.files[1]))
            return *refused;
    }
    Codeplug image;
    // As with the other export verbs, an open failure exits with 1.
    if (!OpenCodeplugFile(kVerb, parsed.files[0], image))
        return 1;
    // WriteCodeplugText renders the whole image into one string, which WriteExport then sends to
    // OUT.txt or to standard output.
    return WriteExport(kVerb, parsed, WriteCodeplugText(image), "Exported the codeplug");
}

}  // namespace dpmr::cli
