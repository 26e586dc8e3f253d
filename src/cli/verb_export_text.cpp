// dpmr-cps-cli export: writes a codeplug file as its readable text form.
#include <cstdio>
#include <optional>

#include "codeplug/codeplug.h"
#include "csv_verbs.h"
#include "operations/codeplug_text.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli export FILE.dat [OUT.txt]\n";
constexpr CsvVerb kVerb{"export", kUsage};

}  // namespace

int RunExportText(const Args& args)
{
    if (WantsHelp(args)) {
        std::printf("%s\n"
                    "Writes every field of the codeplug, one per line under its dialog's name, and\n"
                    "every byte no field owns as hex, to OUT.txt or to standard output. Values are\n"
                    "written as stored, so 'import' gives back the very same image; a value an editor\n"
                    "would change carries a note. OUT.txt is replaced whole or not at all.\n"
                    "\n"
                    "example:\n"
                    "  dpmr-cps-cli export fleet.dat > fleet.txt\n"
                    "\n"
                    "options:\n"
                    "  -h, --help   show this help\n",
                    kUsage);
        return 0;
    }
    CsvVerbArgs parsed;
    if (const std::optional<int> bad = ParseCsvVerbArgs(kVerb, args, false, parsed))
        return *bad;
    if (parsed.files.empty())
        return CsvUsage(kVerb, "no FILE.dat given");
    if (parsed.files.size() > 2)
        return CsvUsage(kVerb, "too many files given");
    Codeplug image;
    if (!OpenCodeplugFile(kVerb, parsed.files[0], image))
        return 1;
    return WriteExport(kVerb, parsed, WriteCodeplugText(image), "Exported the codeplug");
}

}  // namespace dpmr::cli
