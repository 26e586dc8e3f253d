// dpmr-cps-cli: scripted work on codeplug files and radios.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "dpmr_version.h"
#include "output.h"
#include "verbs.h"

namespace {

// The name matched against argv[1], the one-line summary for UsageText, and the function that
// takes the arguments after the verb and returns the exit status.
struct Verb {
    const char* name;
    const char* summary;
    int (*run)(const dpmr::cli::Args&);
};

// Dispatch is a linear search of this table, so its order is also the order of the usage list.
constexpr Verb kVerbs[] = {
    {"new", "write a new codeplug file", dpmr::cli::RunNew},
    {"info", "print a summary of a codeplug file", dpmr::cli::RunInfo},
    {"read", "read the codeplug from a radio into a file", dpmr::cli::RunRead},
    {"write", "write a codeplug file to a radio", dpmr::cli::RunWrite},
    {"export-csv", "write the channels of a codeplug file as a CSV list", dpmr::cli::RunExportCsv},
    {"import-csv", "take the channels of a CSV list into a codeplug file", dpmr::cli::RunImportCsv},
    {"export-contacts", "write the contact list of a codeplug file as CSV", dpmr::cli::RunExportContacts},
    {"import-contacts", "replace the contact list of a codeplug file with a CSV list", dpmr::cli::RunImportContacts},
    {"export", "write a codeplug file as readable text, one field per line", dpmr::cli::RunExportText},
    {"import", "write the codeplug a text describes to a codeplug file", dpmr::cli::RunImportText},
    {"diff", "print the fields in which two codeplug files differ", dpmr::cli::RunDiff},
    {"check", "list the values the editors would change on opening and closing", dpmr::cli::RunCheck},
};

std::string UsageText()
{
    std::string text = "usage: dpmr-cps-cli VERB [OPTIONS] ...\n\nverbs:\n";
    for (const Verb& verb : kVerbs) {
        // snprintf cuts any line longer than 127 characters rather than overrunning the buffer.
        // Names of up to 15 characters keep the summaries lined up.
        char line[128];
        std::snprintf(line, sizeof line, "  %-15s %s\n", verb.name, verb.summary);
        text += line;
    }
    return text + "\n'dpmr-cps-cli VERB --help' describes a verb.\n"
                  "'dpmr-cps-cli --version' prints the version.\n";
}

}  // namespace

namespace dpmr::cli {

bool WantsHelp(const Args& args)
{
    // Any --help or -h among the verb's arguments counts, wherever it stands.
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h")
            return true;
    return false;
}

}  // namespace dpmr::cli

int main(int argc, char** argv)
{
    // A file size limit then makes a write fail with a message instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc < 2) {
        std::fputs(UsageText().c_str(), stderr);
        return 2;
    }
    const std::string_view name = argv[1];
    // Help that was asked for goes to stdout with status 0, or 1 if stdout fails. A missing or
    // unknown verb prints the same text to stderr with status 2.
    if (name == "--help" || name == "-h" || name == "help")
        return dpmr::cli::WriteStdout("", UsageText()) ? 0 : 1;
    if (name == "--version")
        return dpmr::cli::WriteStdout("", "dpmr-cps-cli " DPMR_VERSION "\n") ? 0 : 1;
    for (const Verb& verb : kVerbs) {
        // The verb gets argv[2] onward, so it never sees its own name.
        if (name == verb.name)
            return verb.run(dpmr::cli::Args(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "dpmr-cps-cli: unknown verb '%s'\n", argv[1]);
    std::fputs(UsageText().c_str(), stderr);
    return 2;
}
