// dpmr-cps-cli export-contacts: writes a codeplug file's contact list as CSV.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "dpmr/contact_csv.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli export-contacts FILE.dat [OUT.csv]\n";

int Usage(const std::string& message)
{
    std::fprintf(stderr, "dpmr-cps-cli export-contacts: %s\n%s", message.c_str(), kUsage);
    return 2;
}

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
    std::vector<std::string> files;
    bool optionsEnd = false;
    for (const std::string& arg : args) {
        if (!optionsEnd && arg == "--") {
            optionsEnd = true;
            continue;
        }
        if (!optionsEnd && arg.size() > 1 && arg[0] == '-')
            return Usage("unknown option '" + arg + "'");
        files.push_back(arg);
    }
    if (files.empty())
        return Usage("no FILE.dat given");
    if (files.size() > 2)
        return Usage("too many files given");

    Codeplug image;
    const OpenResult opened = OpenDatFile(files[0], image);
    if (!opened.ok() || opened.outcome == OpenOutcome::EmptyFile) {
        std::fprintf(stderr, "dpmr-cps-cli export-contacts: %s\n",
                     opened.ok() ? ("the file " + files[0] + " is empty; it holds no codeplug.").c_str()
                                 : opened.message.c_str());
        return 1;
    }
    const std::string text = ExportContactCsv(image);
    if (files.size() == 1) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const Status saved = SaveWholeFile(files[1], {bytes, text.size()});
    if (!saved) {
        std::fprintf(stderr, "dpmr-cps-cli export-contacts: %s\n", saved.message.c_str());
        return 1;
    }
    std::fprintf(stderr, "Exported the contact list to %s.\n", files[1].c_str());
    return 0;
}

}  // namespace dpmr::cli
