// What the verbs that work on files share (the CSV lists, the text form, diff, check): their
// help, their arguments (files, "--", and --skip-bad where the verb takes it), refusing an
// output that is one of the inputs, the lock a verb that changes a file in place holds,
// opening the codeplug file, and writing an export to a file or to standard output. Each
// reports on stderr under the verb's name and returns the exit status to give, or nothing to
// go on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "codeplug/file_lock.h"
#include "verbs.h"

namespace dpmr {
class Codeplug;
}

namespace dpmr::cli {

struct FileVerb {
    const char* name;   // "export-csv"
    const char* usage;  // "usage: dpmr-cps-cli export-csv FILE.dat [OUT.csv]\n"
    const char* help;   // what the verb does, printed by --help between the usage and the options
};

struct FileVerbArgs {
    std::vector<std::string> files;
    bool skipBad = false;
};

// Prints "dpmr-cps-cli VERB: message" and the usage; returns 2.
int FileVerbUsage(const FileVerb& verb, const std::string& message);
// Splits args into files and options; takesSkipBad allows --skip-bad. --help prints the
// verb's help and returns 0; any other option is a usage error, whose exit status is returned.
std::optional<int> ParseFileVerbArgs(const FileVerb& verb, const Args& args, bool takesSkipBad, FileVerbArgs& out);
// An output that is the same file as an input (also through a link) would destroy the input
// it is made from: refused (exit status 2) before anything is opened.
std::optional<int> RefuseSameFile(const FileVerb& verb, const std::string& input, const std::string& output);
// The lock a verb holds on the file it reads, changes and writes back (file_lock.h), taken
// before it reads; nothing (reported) when another program keeps the file: exit with 1.
std::optional<FileLock> LockForChange(const FileVerb& verb, const std::string& path);
// Reads a codeplug file; an empty or refused file is reported. False: exit with 1.
bool OpenCodeplugFile(const FileVerb& verb, const std::string& path, Codeplug& image);
// The export's text to files[1], whole or not at all (then "<what> to OUT.csv." on stderr), or
// to standard output when only FILE.dat was given. Returns the exit status.
int WriteExport(const FileVerb& verb, const FileVerbArgs& args, const std::string& text, const std::string& what);

}  // namespace dpmr::cli
