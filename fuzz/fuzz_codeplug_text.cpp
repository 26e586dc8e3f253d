// The codeplug text form: any image written as text reads back to the same bytes, and the
// same text; any input read as a text either is refused or gives an image whose text reads
// back to it again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz_input.h"
#include "operations/codeplug_text.h"

using namespace dpmr;

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Codeplug image = fuzz::ImageFromInput(data, size);
    const std::string text = WriteCodeplugText(image);
    const CodeplugTextResult back = ReadCodeplugText(text);
    if (!back.image)
        Fail(("an image's own text was refused: " + (back.errors.empty() ? std::string() : back.errors[0])).c_str());
    if (!(*back.image == image))
        Fail("an image's text read back to other bytes");
    if (WriteCodeplugText(*back.image) != text)
        Fail("the text of the read image differs");

    const CodeplugTextResult read = ReadCodeplugText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.image && !(ReadCodeplugText(WriteCodeplugText(*read.image)).image == read.image))
        Fail("a text read from the input did not round trip");
    return 0;
}
