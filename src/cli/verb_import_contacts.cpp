// dpmr-cps-cli import-contacts: replaces a codeplug file's contact list with a CSV list.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "dpmr/contact_csv.h"
#include "file_verbs.h"
#include "operations/contact_references.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli import-contacts FILE.dat IN.csv [--skip-bad]\n";
constexpr const char* kHelp =
    "Replaces the contact list with the contacts of IN.csv (Name,Number,CallType) under\n"
    "the contact list's rules (unique names, unique numbers of up to 7 digits padded with\n"
    "0 in front, at most one \"All call\" and only when all calls are allowed, at most 64\n"
    "contacts), stores it in name order and saves FILE.dat. Every setting that names a\n"
    "contact (a channel's, the VFO's, GPS Contact, a one-key call, a group receive list)\n"
    "goes on naming the same contact by its name; one whose contact is gone is cleared\n"
    "and reported. A refused row is reported with its line number; then nothing is\n"
    "imported and FILE.dat is left unchanged, unless --skip-bad is given, which leaves out\n"
    "exactly the reported rows.\n";
constexpr FileVerb kVerb{"import-contacts", kUsage, kHelp};

}  // namespace

int RunImportContacts(const Args& args)
{
    FileVerbArgs parsed;
    if (const std::optional<int> done = ParseFileVerbArgs(kVerb, args, true, parsed))
        return *done;
    const std::vector<std::string>& files = parsed.files;
    const bool skipBad = parsed.skipBad;
    // The order is FILE.dat first, then IN.csv. No other count of paths is accepted.
    if (files.size() != 2)
        return FileVerbUsage(kVerb, "expected FILE.dat and IN.csv");
    // The CSV path is passed first here, the reverse of the export verbs' order of codeplug first.
    if (const std::optional<int> refused = RefuseSameFile(kVerb, files[1], files[0]))
        return *refused;

    // Held from the read to the write, so that a second import at the same time waits and
    // then starts from what this one wrote.
    const std::optional<FileLock> lock = LockForChange(kVerb, files[0]);
    // When the lock cannot be taken, the verb stops with 1 before reading anything.
    if (!lock)
        return 1;
    Codeplug image;
    // The codeplug is read only after the lock is held, so it reflects any import that finished
    // while this one waited.
    if (!OpenCodeplugFile(kVerb, files[0], image))
        return 1;
    const TextFileRead csv = ReadTextFile(files[1], "a contact list");
    if (!csv.ok()) {
        std::fprintf(stderr, "dpmr-cps-cli import-contacts: %s\n", csv.error.c_str());
        return 1;
    }
    // The contact list is changed in the in-memory image only. FollowContactReferences is passed
    // so that settings naming a contact are updated as well.
    const ContactCsvImport read = ImportContactCsv(image, csv.text, skipBad, FollowContactReferences);
    // Refused rows are printed as path:line: reason before success is decided, so they show even
    // when the whole import is abandoned.
    for (const ContactCsvRefusal& refusal : read.refused)
        std::fprintf(stderr, "%s:%d: %s\n", files[1].c_str(), refusal.line, refusal.reason.c_str());
    // On failure SaveDatFile is never reached, so FILE.dat keeps its old bytes. The --skip-bad
    // hint appears only when rows were refused and the flag was not given.
    if (!read.ok()) {
        std::fprintf(stderr, "dpmr-cps-cli import-contacts: %s: %s %s is unchanged%s.\n", files[1].c_str(),
                     read.error.c_str(), files[0].c_str(),
                     read.refused.empty() || skipBad ? "" : " (--skip-bad imports the other rows)");
        return 1;
    }
    // SaveDatFile gets the lock held since the read, so the write happens while it is still held.
    const Status saved = SaveDatFile(files[0], image, &*lock);
    if (!saved) {
        std::fprintf(stderr, "dpmr-cps-cli import-contacts: %s\n", saved.message.c_str());
        return 1;
    }
    // Cleared references are reported only after the save succeeded, since before that nothing was
    // changed on disk.
    for (const std::string& line : read.cleared)
        std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "Imported %d contact(s) into %s", read.imported, files[0].c_str());
    // On this successful path, any refused row is one that was left out, so it is counted as
    // skipped.
    if (!read.refused.empty())
        std::fprintf(stderr, "; %zu row(s) skipped", read.refused.size());
    std::fprintf(stderr, ".\n");
    return 0;
}

}  // namespace dpmr::cli
