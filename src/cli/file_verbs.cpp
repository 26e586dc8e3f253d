/*
 * Shared steps of the file verbs: splitting their arguments into files and options, refusing an
 * output that is the input, locking a file before a change, opening a codeplug file and writing an
 * export to a file or standard output. Each step reports on stderr as "dpmr-cps-cli VERB: ..." and
 * gives either an exit status (2 for usage errors, 1 for failures) or nothing, meaning the verb
 * goes on.
 */
#include "file_verbs.h"

#include <cstdint>
#include <cstdio>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "codeplug/file_system.h"
#include "output.h"

namespace dpmr::cli {

int FileVerbUsage(const FileVerb& verb, const std::string& message)
{
    std::fprintf(stderr, "dpmr-cps-cli %s: %s\n%s", verb.name, message.c_str(), verb.usage);
    return 2;
}

// Returns nothing to go on, 0 or 1 after printing help depending on whether the help was written,
// or 2 for an unknown option.
std::optional<int> ParseFileVerbArgs(const FileVerb& verb, const Args& args, bool takesSkipBad, FileVerbArgs& out)
{
    if (WantsHelp(args)) {
        std::string help = std::string(verb.usage) + "\n" + verb.help + "\noptions:\n";
        if (takesSkipBad)
            help += "  --skip-bad   import the other rows and leave out the refused ones\n";
        help += "  -h, --help   show this help\n";
        return WriteStdout(verb.name, help) ? 0 : 1;
    }
    // After "--" every argument is a file, even one beginning with '-'; a lone "-" is also kept as
    // a file because an option needs more than one character.
    bool optionsEnd = false;
    for (const std::string& arg : args) {
        if (!optionsEnd && arg == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && takesSkipBad && arg == "--skip-bad") {
            out.skipBad = true;
        } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
            return FileVerbUsage(verb, "unknown option '" + arg + "'");
        } else {
            out.files.push_back(arg);
        }
    }
    return std::nullopt;
}

std::optional<int> RefuseSameFile(const FileVerb& verb, const std::string& input, const std::string& output)
{
    // Distinct files give nothing so the verb goes on; the same file gives 2 before anything is
    // written.
    if (!IsSameFile(input, output))
        return std::nullopt;
    std::fprintf(stderr,
                 "dpmr-cps-cli %s: %s and %s are the same file; writing one would destroy the other. Nothing was "
                 "written.\n",
                 verb.name, output.c_str(), input.c_str());
    return 2;
}

std::optional<FileLock> LockForChange(const FileVerb& verb, const std::string& path)
{
    FileLockResult locked = LockFile(path);
    // On failure the lock's error is printed and nothing is returned; on success the lock is moved
    // out to the caller.
    if (!locked.ok()) {
        std::fprintf(stderr, "dpmr-cps-cli %s: %s Nothing was changed.\n", verb.name, locked.error.c_str());
        return std::nullopt;
    }
    return std::move(locked.lock);
}

bool OpenCodeplugFile(const FileVerb& verb, const std::string& path, Codeplug& image)
{
    const OpenResult opened = OpenDatFile(path, image);
    // An empty file opens without error but holds no codeplug, so it is refused here with its own
    // message instead of opened.message.
    if (opened.ok() && opened.outcome != OpenOutcome::EmptyFile)
        return true;
    std::fprintf(stderr, "dpmr-cps-cli %s: %s\n", verb.name,
                 opened.ok() ? ("the file " + path + " is empty; it holds no codeplug.").c_str()
                             : opened.message.c_str());
    return false;
}

int WriteExport(const FileVerb& verb, const FileVerbArgs& args, const std::string& text, const std::string& what)
{
    // With only FILE.dat the text goes to standard output; otherwise the confirmation goes to
    // stderr, apart from the written text.
    if (args.files.size() == 1)
        return WriteStdout(verb.name, text) ? 0 : 1;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const Status saved = SaveWholeFile(args.files[1], {bytes, text.size()});
    if (!saved) {
        std::fprintf(stderr, "dpmr-cps-cli %s: %s\n", verb.name, saved.message.c_str());
        return 1;
    }
    std::fprintf(stderr, "%s to %s.\n", what.c_str(), args.files[1].c_str());
    return 0;
}

}  // namespace dpmr::cli
