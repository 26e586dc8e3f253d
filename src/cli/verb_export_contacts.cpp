// dpmr-cps-cli export-contacts: writes a codeplug file's contact list as CSV.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "dpmr/contact_csv.h"
#include "file_verbs.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli export-contacts FILE.dat [OUT.csv]\n";
constexpr const char* kHelp =
    "Writes the contact list as CSV (Name,Number,CallType; CallType is \"Private call\",\n"
    "\"Group call\" or \"All call\") to OUT.csv, or to standard output when no OUT.csv\n"
    "is given. OUT.csv is replaced whole or not at all.\n";
constexpr FileVerb kVerb{"export-contacts", kUsage, kHelp};

}  // namespace

int RunExportContacts(const Args& args)
{
    FileVerbArgs parsed;
    if (const std::optional<int> done = ParseFileVerbArgs(kVerb, args, false, parsed))
        return *done;
    const std::vector<std::string>& files = parsed.files;
    // Either no paths at all, or more than FILE.dat plus OUT.csv, is a usage error.
    if (files.empty())
        return FileVerbUsage(kVerb, "no FILE.dat given");
    if (files.size() > 2)
        return FileVerbUsage(kVerb, "too many files given");
    // OUT.csv was given. Both paths go to RefuseSameFile, and when its optional is set that value
    // is the exit status.
    if (files.size() == 2) {
        if (const std::optional<int> refused = RefuseSameFile(kVerb, files[0], files[1]))
            return *refused;
    }

    Codeplug image;
    // An unreadable codeplug gives 1 here, where diff gives 2 for the same failure.
    if (!OpenCodeplugFile(kVerb, files[0], image))
        return 1;
    // The whole CSV text is built before WriteExport gets it. WriteExport also gets parsed, so the
    // OUT.csv path, when present, travels with it.
    return WriteExport(kVerb, parsed, ExportContactCsv(image), "Exported the contact list");
}

}  // namespace dpmr::cli
