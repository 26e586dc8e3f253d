// dpmr-cps-cli export-contacts: writes a codeplug file's contact list as CSV.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "dpmr/contact_csv.h"
#include "csv_verbs.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli export-contacts FILE.dat [OUT.csv]\n";
constexpr CsvVerb kVerb{"export-contacts", kUsage};

}  // namespace

int RunExportContacts(const Args& args)
{
    if (WantsHelp(args)) {
        std::printf("%s\n"
                    "Writes the contact list as CSV (Name,Number,CallType; CallType is \"Private call\",\n"
                    "\"Group call\" or \"All call\") to OUT.csv, or to standard output when no OUT.csv\n"
                    "is given. OUT.csv is replaced whole or not at all.\n"
                    "\n"
                    "options:\n"
                    "  -h, --help   show this help\n",
                    kUsage);
        return 0;
    }
    CsvVerbArgs parsed;
    if (const std::optional<int> bad = ParseCsvVerbArgs(kVerb, args, false, parsed))
        return *bad;
    const std::vector<std::string>& files = parsed.files;
    if (files.empty())
        return CsvUsage(kVerb, "no FILE.dat given");
    if (files.size() > 2)
        return CsvUsage(kVerb, "too many files given");

    Codeplug image;
    if (!OpenCodeplugFile(kVerb, files[0], image))
        return 1;
    return WriteExport(kVerb, parsed, ExportContactCsv(image), "Exported the contact list");
}

}  // namespace dpmr::cli
