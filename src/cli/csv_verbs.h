// What the four CSV verbs (export-csv, import-csv, export-contacts, import-contacts) share:
// their arguments (files, "--", and --skip-bad where the verb takes it), opening the codeplug
// file, and writing an export to a file or to standard output. Each reports on stderr under
// the verb's name and returns the exit status to give, or nothing to go on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "verbs.h"

namespace dpmr {
class Codeplug;
}

namespace dpmr::cli {

struct CsvVerb {
    const char* name;   // "export-csv"
    const char* usage;  // "usage: dpmr-cps-cli export-csv FILE.dat [OUT.csv]\n"
};

struct CsvVerbArgs {
    std::vector<std::string> files;
    bool skipBad = false;
};

// Prints "dpmr-cps-cli VERB: message" and the usage; returns 2.
int CsvUsage(const CsvVerb& verb, const std::string& message);
// Splits args into files and options; takesSkipBad allows --skip-bad. Any other option is a
// usage error, whose exit status is returned.
std::optional<int> ParseCsvVerbArgs(const CsvVerb& verb, const Args& args, bool takesSkipBad, CsvVerbArgs& out);
// Reads a codeplug file; an empty or refused file is reported. False: exit with 1.
bool OpenCodeplugFile(const CsvVerb& verb, const std::string& path, Codeplug& image);
// The export's text to files[1], whole or not at all (then "<what> to OUT.csv." on stderr), or
// to standard output when only FILE.dat was given. Returns the exit status.
int WriteExport(const CsvVerb& verb, const CsvVerbArgs& args, const std::string& text, const std::string& what);

}  // namespace dpmr::cli
