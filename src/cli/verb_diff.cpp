// dpmr-cps-cli diff: the fields in which two codeplug files differ.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/codeplug.h"
#include "file_verbs.h"
#include "operations/codeplug_diff.h"
#include "output.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli diff A.dat B.dat\n";
constexpr const char* kHelp =
    "Prints every field that differs, by dialog and label with both values, one per\n"
    "line, then the differing bytes that no field owns. Exit status: 0 when the\n"
    "images are equal (nothing is printed), 1 when they differ, 2 on an error.\n"
    "\n"
    "example:\n"
    "  dpmr-cps-cli diff old.dat new.dat\n"
    "  channel 5 \"Rx freq (MHz)\": 446.00625 -> 446.01250\n";
constexpr FileVerb kVerb{"diff", kUsage, kHelp};

}  // namespace

int RunDiff(const Args& args)
{
    FileVerbArgs parsed;
    if (const std::optional<int> done = ParseFileVerbArgs(kVerb, args, false, parsed))
        return *done;
    // Exactly two paths are taken, and no output path, so the list always goes to standard output.
    if (parsed.files.size() != 2)
        return FileVerbUsage(kVerb, "expected two codeplug files");
    Codeplug a;
    Codeplug b;
    // Because of the ||, B is not opened once A fails. Open failures give 2, not 1, so that 1 can
    // only mean the images differ.
    if (!OpenCodeplugFile(kVerb, parsed.files[0], a) || !OpenCodeplugFile(kVerb, parsed.files[1], b))
        return 2;
    const std::vector<FieldDifference> differences = DiffCodeplugs(a, b);
    // All lines are gathered first so that a single WriteStdout call prints them. With no
    // differences the string stays empty and nothing is printed.
    std::string lines;
    for (const FieldDifference& difference : differences)
        lines += DescribeDifference(difference) + "\n";
    if (!WriteStdout(kVerb.name, lines))
        return 2;
    // A failed write has already returned 2 above, so 0 and 1 only ever describe the comparison.
    return differences.empty() ? 0 : 1;
}

}  // namespace dpmr::cli
