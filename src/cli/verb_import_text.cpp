// dpmr-cps-cli import: writes the image a codeplug text describes to a codeplug file.
#include <cstdio>
#include <optional>

#include "codeplug/dat_file.h"
#include "file_verbs.h"
#include "operations/codeplug_text.h"
#include "verbs.h"

namespace dpmr::cli {

namespace {

constexpr const char* kUsage = "usage: dpmr-cps-cli import TEXT FILE.dat\n";
constexpr const char* kHelp =
    "Reads a codeplug text (as 'export' writes it) and saves the image it describes as\n"
    "FILE.dat. An unknown section or field, a bad value, a field or byte given twice or\n"
    "left out is reported with its line number; then nothing is written.\n"
    "\n"
    "example:\n"
    "  dpmr-cps-cli import fleet.txt fleet.dat\n";
constexpr FileVerb kVerb{"import", kUsage, kHelp};

}  // namespace

int RunImportText(const Args& args)
{
    FileVerbArgs parsed;
    if (const std::optional<int> done = ParseFileVerbArgs(kVerb, args, false, parsed))
        return *done;
    // The order is TEXT then FILE.dat, the opposite of import-csv's FILE.dat then IN.csv.
    if (parsed.files.size() != 2)
        return FileVerbUsage(kVerb, "expected TEXT and FILE.dat");
    const std::string& textPath = parsed.files[0];
    const std::string& datPath = parsed.files[1];
    if (const std::optional<int> refused = RefuseSameFile(kVerb, textPath, datPath))
        return *refused;
    // The second argument to ReadTextFile describes the file; its error text is printed under the
    // verb's name.
    const TextFileRead file = ReadTextFile(textPath, "a codeplug text");
    if (!file.ok()) {
        std::fprintf(stderr, "dpmr-cps-cli import: %s\n", file.error.c_str());
        return 1;
    }
    const CodeplugTextResult read = ReadCodeplugText(file.text);
    // With no image, every message in read.errors is printed with the text path in front. The
    // summary count comes from read.errorCount, not from counting those lines.
    if (!read.image) {
        for (const std::string& error : read.errors)
            std::fprintf(stderr, "%s: %s\n", textPath.c_str(), error.c_str());
        std::fprintf(stderr, "dpmr-cps-cli import: %zu error(s); %s was not written.\n", read.errorCount,
                     datPath.c_str());
        return 1;
    }
    // FILE.dat is neither opened nor locked here. It is only replaced, so whatever it held before
    // plays no part in the result.
    const Status saved = SaveDatFile(datPath, *read.image);
    if (!saved) {
        std::fprintf(stderr, "dpmr-cps-cli import: %s\n", saved.message.c_str());
        return 1;
    }
    // The success note goes to stderr, which keeps standard output free of it.
    std::fprintf(stderr, "Wrote %s.\n", datPath.c_str());
    return 0;
}

}  // namespace dpmr::cli
