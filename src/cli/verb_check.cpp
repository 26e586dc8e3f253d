// dpmr-cps-cli check: every stored value that an editor would change on opening and
// closing, named by the editor and the field, with the stored and the corrected value; with
// --fix, the image as the editors leave it written to a file.
#include <cstdio>
#include <optional>
#include <string>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "csv_verbs.h"
#include "operations/dialog_closing.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli check FILE [--fix OUT]\n";
constexpr CsvVerb kVerb{"check", kUsage};

void PrintCheckHelp()
{
    std::printf("%s\n"
                "Opens FILE as the editor does and opens and closes every dialog without an edit,\n"
                "in the order of the Edit menu (the channel table first, \"Channel edit\" on every\n"
                "channel in use, then the table store of Save). Prints one line for every value\n"
                "they would change: the dialog, the field, the stored and the corrected value.\n"
                "Out-of-range numbers, choice values without an entry, references to missing\n"
                "contacts, lists or keys and channels outside the band are such values.\n"
                "\n"
                "Exit status: 0 when nothing would change, 1 when something would, 2 on an error.\n"
                "\n"
                "options:\n"
                "  --fix OUT    write the image as the editors would leave it to OUT (.dat), also\n"
                "               when nothing changes; FILE itself is never written unless it is OUT\n"
                "  -h, --help   show this help\n",
                kUsage);
}

}  // namespace

int RunCheck(const Args& args)
{
    if (WantsHelp(args)) {
        PrintCheckHelp();
        return 0;
    }
    std::optional<std::string> file;
    std::optional<std::string> fixOut;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnd && arg == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && (arg == "--fix" || arg.rfind("--fix=", 0) == 0)) {
            if (fixOut)
                return CsvUsage(kVerb, "--fix may be given once");
            if (arg == "--fix") {
                if (i + 1 >= args.size())
                    return CsvUsage(kVerb, "--fix needs the file to write");
                fixOut = args[++i];
            } else {
                fixOut = arg.substr(6);
            }
            if (fixOut->empty())
                return CsvUsage(kVerb, "--fix needs the file to write");
        } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
            return CsvUsage(kVerb, "unknown option '" + arg + "'");
        } else if (file) {
            return CsvUsage(kVerb, "only one FILE may be given");
        } else {
            file = arg;
        }
    }
    if (!file)
        return CsvUsage(kVerb, "no FILE given");

    Codeplug image;
    if (!OpenCodeplugFile(kVerb, *file, image))
        return 2;
    const CodeplugCheck check = CheckCodeplug(image);
    // The file first: a run that cannot write it reports nothing but the failure.
    if (fixOut) {
        const Status saved = SaveDatFile(*fixOut, check.fixed);
        if (!saved) {
            std::fprintf(stderr, "dpmr-cps-cli check: %s\n", saved.message.c_str());
            return 2;
        }
    }

    std::size_t count = 0;
    for (const DialogChanges& dialog : check.dialogs) {
        const std::string name(dialog.dialog);
        for (const FieldDifference& difference : dialog.differences) {
            std::printf("%s: %s\n", name.c_str(), DescribeDifference(difference).c_str());
            ++count;
        }
    }
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "dpmr-cps-cli check: the report could not be written.\n");
        return 2;
    }

    if (check.clean()) {
        std::fprintf(stderr, "%s: nothing would change.%s\n", file->c_str(),
                     fixOut ? (" Wrote it unchanged to " + *fixOut + ".").c_str() : "");
        return 0;
    }
    std::fprintf(stderr, "%s: %zu value(s) in %zu dialog(s) would change.%s\n", file->c_str(), count,
                 check.dialogs.size(), fixOut ? (" Wrote the corrected image to " + *fixOut + ".").c_str() : "");
    return 1;
}

}  // namespace dpmr::cli
