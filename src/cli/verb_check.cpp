// dpmr-cps-cli check: every stored value that an editor would change on opening and
// closing, named by the editor and the field, with the stored and the corrected value; with
// --fix, the image as the editors leave it written to a file.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "codeplug/file_system.h"
#include "file_verbs.h"
#include "operations/dialog_closing.h"
#include "output.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli check FILE [--fix OUT]\n";
constexpr const char* kHelp =
    "Opens FILE as the editor does and opens and closes every dialog without an edit,\n"
    "in the order of the Edit menu (the channel table first, \"Channel edit\" on every\n"
    "channel in use, then the table store of Save). Prints one line for every value\n"
    "they would change: the dialog, the field, the stored and the corrected value.\n"
    "A dialog closed without an edit changes nothing; Open and Save do: references to\n"
    "missing contacts and to group lists without members, unnamed or doubled contact\n"
    "names, and channel values the table writes back in its own form.\n"
    "Exit status: 0 when nothing would change, 1 when something would, 2 on an error.\n"
    "\n"
    "--fix OUT writes the image as the editors would leave it to OUT (a .dat file,\n"
    "whole or not at all), also when nothing changes; FILE itself is only written\n"
    "when it is OUT.\n"
    "\n"
    "example:\n"
    "  dpmr-cps-cli check --fix mended.dat old.dat\n"
    "  Channel table: channel 7 \"Contact\": 9 -> 255\n";
constexpr FileVerb kVerb{"check", kUsage, kHelp};

}  // namespace

int RunCheck(const Args& args)
{
    // --fix OUT is taken out here; the shared parser sees the rest.
    std::optional<std::string> fixOut;
    Args rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        if (arg != "--fix" && arg.rfind("--fix=", 0) != 0) {
            rest.push_back(arg);
            continue;
        }
        if (fixOut)
            return FileVerbUsage(kVerb, "--fix may be given once");
        if (arg == "--fix" && i + 1 >= args.size())
            return FileVerbUsage(kVerb, "--fix needs the file to write");
        fixOut = arg == "--fix" ? args[++i] : arg.substr(6);
        if (fixOut->empty())
            return FileVerbUsage(kVerb, "--fix needs the file to write");
    }
    FileVerbArgs parsed;
    if (const std::optional<int> done = ParseFileVerbArgs(kVerb, rest, false, parsed))
        return *done;
    if (parsed.files.size() != 1)
        return FileVerbUsage(kVerb, parsed.files.empty() ? "no FILE given" : "only one FILE may be given");
    const std::string& file = parsed.files[0];

    // Mending the file in place reads, changes and writes it back: held all the while.
    std::optional<FileLock> lock;
    if (fixOut && IsSameFile(*fixOut, file)) {
        lock = LockForChange(kVerb, file);
        if (!lock)
            return 2;
    }
    Codeplug image;
    if (!OpenCodeplugFile(kVerb, file, image))
        return 2;
    const CodeplugCheck check = CheckCodeplug(image);
    // The file first: a run that cannot write it reports nothing but the failure.
    if (fixOut) {
        const Status saved = SaveDatFile(*fixOut, check.fixed, lock ? &*lock : nullptr);
        if (!saved) {
            std::fprintf(stderr, "dpmr-cps-cli check: %s\n", saved.message.c_str());
            return 2;
        }
    }

    std::size_t count = 0;
    std::string report;
    for (const DialogChanges& dialog : check.dialogs) {
        const std::string name(dialog.dialog);
        for (const FieldDifference& difference : dialog.differences) {
            // A field's section names its dialog already ("Alarm", "Basic setting/Menu");
            // the others (a channel the table store mended) say which dialog moved them.
            const bool named = difference.section == name || difference.section.starts_with(name + "/");
            report += (named ? "" : name + ": ") + DescribeDifference(difference) + "\n";
            ++count;
        }
    }
    if (!WriteStdout(kVerb.name, report))
        return 2;

    if (check.clean()) {
        std::fprintf(stderr, "%s: nothing would change.%s\n", file.c_str(),
                     fixOut ? (" Wrote it unchanged to " + *fixOut + ".").c_str() : "");
        return 0;
    }
    std::fprintf(stderr, "%s: %zu value(s) in %zu dialog(s) would change.%s\n", file.c_str(), count,
                 check.dialogs.size(), fixOut ? (" Wrote the corrected image to " + *fixOut + ".").c_str() : "");
    return 1;
}

}  // namespace dpmr::cli
