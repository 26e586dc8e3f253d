// Arbitrary bytes through everything that reads an image: open as a .dat file, every
// decoder of the channel records, tones, aliases, band limits, text and digit fields,
// the normalisation of texts taken from the data, the derived tables and save.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "channels/derived_tables.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "codeplug/offsets.h"
#include "operations/new_codeplug.h"
#include "operations/summary.h"
#include "values/channel_record.h"
#include "values/decimal.h"
#include "values/digits.h"
#include "values/frequency.h"
#include "values/tone.h"

using namespace dpmr;
namespace fs = std::filesystem;

namespace {

#define FUZZ_CHECK(condition)                                                  \
    do {                                                                       \
        if (!(condition)) {                                                    \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition,     \
                         __FILE__, __LINE__);                                  \
            std::abort();                                                      \
        }                                                                      \
    } while (0)

// A fresh folder per input, removed afterwards; a memory file system keeps the file work
// (and save's fsync) cheap.
class WorkFolder {
public:
    WorkFolder()
    {
        std::error_code ec;
        std::string pattern = fs::is_directory("/dev/shm", ec) ? "/dev/shm/dpmr-fuzz-XXXXXX"
                                                              : "/tmp/dpmr-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = pattern;
    }
    ~WorkFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

void WriteFile(const fs::path& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

// Texts a person might have typed, made from the data itself.
void NormaliseText(std::string_view text)
{
    const std::string copy(text);
    (void)LeadingNumber(copy.c_str());
    const std::int32_t count = TextToFrequency(text);
    (void)ApplyChannelRaster(count);
    const std::string tone = NormalizeToneText(text);
    const ToneBytes bytes = EncodeTone(tone);
    (void)DecodeTone(bytes.low, bytes.high);
    (void)EncodeTone(text);
    (void)FitToLength(text, '0', static_cast<int>(text.size() % 12), text.size() % 2 == 0);
    (void)IsOrdinaryId(text);
    for (char c : text) {
        (void)DtmfCodeToChar(DtmfCharToCode(c));
        (void)DialCodeToChar(DialCharToCode(c));
    }
    // A normalised tone is stable: cleaning it again changes nothing.
    if (!tone.empty())
        FUZZ_CHECK(NormalizeToneText(tone) == tone);
}

void DecodeEverything(Codeplug& image)
{
    const BandLimits band = ReadBandLimits(image);
    (void)BandName(band);
    for (int n = 1; n <= off::kChannelCount; ++n) {
        const int base = ChannelRecordOffset(n);
        (void)IsChannelEmpty(image, n);
        for (int field : {rec::kRx, rec::kTx, rec::kOffset}) {
            const std::int32_t v = ReadFrequency(image, base + field);
            (void)IsFrequencyAbsent(image, base + field);
            const std::string text = FrequencyToText(v);
            // Any stored count survives the trip through its text.
            FUZZ_CHECK(TextToFrequency(text) == v);
            (void)SnapToRaster(v);
        }
        for (int field : {rec::kRxTone, rec::kTxTone}) {
            const std::string tone = DecodeTone(image.byte(base + field), image.byte(base + field + 1));
            const std::string cleaned = NormalizeToneText(tone);
            FUZZ_CHECK(NormalizeToneText(cleaned) == cleaned);
        }
        const std::string alias = ReadAlias(image, n);
        FUZZ_CHECK(alias.size() <= static_cast<std::size_t>(off::kAliasMaxChars));
        NormaliseText(alias);
    }
    // Fixed text and digit fields of the settings and dPMR areas.
    NormaliseText(image.text(0x1520, 8));
    for (int offset : {0x1518, 0x1528, 0x1530, 0x1538, 0x1540, off::kDtmfCodes})
        NormaliseText(image.dtmf(offset, 16));
    for (int k = 0; k < off::kContactCount; ++k)
        NormaliseText(image.text(off::kContacts + 16 * k + 8, 8));
    const CodeplugSummary summary = SummarizeCodeplug(image);
    FUZZ_CHECK(summary.contacts.size() <= static_cast<std::size_t>(off::kContactCount));
}

// An input of exactly one image's size is the file as it is, so that the seed corpus of
// whole images (and their mutations that keep the size) is opened as it stands. Otherwise the
// first byte chooses how the rest becomes a file, so that short inputs reach every path of
// opening and put their bytes into every region of the image:
//   0  the bytes as they are (empty, short and long files)
//   1  the bytes repeated to exactly one image
//   2  the bytes repeated to a little more than one image
//   3  a new codeplug with the bytes written over it at the offset the next two bytes give
std::vector<std::uint8_t> MakeFile(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    if (size == static_cast<std::size_t>(kImageSize))
        return std::vector<std::uint8_t>(data, data + size);
    const int mode = data[0] % 4;
    const std::uint8_t* payload = data + 1;
    std::size_t length = size - 1;
    auto tiled = [&](std::size_t fileSize) {
        std::vector<std::uint8_t> file(fileSize, 0xFF);
        if (length > 0) {
            for (std::size_t i = 0; i < fileSize; ++i)
                file[i] = payload[i % length];
        }
        return file;
    };
    switch (mode) {
    case 1:
        return tiled(kImageSize);
    case 2:
        return tiled(kImageSize + 1 + length % 7);
    case 3: {
        Codeplug image;
        WriteNewCodeplugDefaults(image, kStartupBand);
        std::size_t at = 0;
        if (length >= 2) {
            at = (static_cast<std::size_t>(payload[0]) | (static_cast<std::size_t>(payload[1]) << 8)) % kImageSize;
            payload += 2;
            length -= 2;
        }
        std::vector<std::uint8_t> file(image.bytes().begin(), image.bytes().end());
        for (std::size_t i = 0; i < length && at + i < file.size(); ++i)
            file[at + i] = payload[i];
        return file;
    }
    default:
        return std::vector<std::uint8_t>(payload, payload + length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const WorkFolder folder;
    const fs::path input = folder / "input.dat";
    const std::vector<std::uint8_t> file = MakeFile(data, size);
    WriteFile(input, file.data(), file.size());

    Codeplug image;
    const OpenResult opened = OpenDatFile(input, image);
    if (file.empty())
        FUZZ_CHECK(opened.outcome == OpenOutcome::EmptyFile && image == Codeplug());
    else if (file.size() < static_cast<std::size_t>(kImageSize))
        FUZZ_CHECK(opened.outcome == OpenOutcome::Failed && image == Codeplug());
    else
        FUZZ_CHECK(opened.outcome == OpenOutcome::Loaded &&
                   std::equal(image.bytes().begin(), image.bytes().end(), file.begin()));

    // Short files still reach the decoders: they fill the image from its start.
    if (opened.outcome != OpenOutcome::Loaded)
        image.setRange(0, std::span(file.data(), std::min(file.size(), static_cast<std::size_t>(kImageSize))));

    NormaliseText(std::string_view(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 64)));
    DecodeEverything(image);

    RecomputeDerivedChannelTables(image, ReadBandLimits(image));
    RecomputeDerivedChannelTables(image, kStartupBand);

    const fs::path output = folder / "output.dat";
    FUZZ_CHECK(SaveDatFile(output, image).ok);
    Codeplug reopened;
    FUZZ_CHECK(OpenDatFile(output, reopened).outcome == OpenOutcome::Loaded);
    FUZZ_CHECK(reopened == image);
    return 0;
}
