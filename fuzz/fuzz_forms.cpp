// Arbitrary images through "PMS Channel", "VFO mode" and "Channel edit" opened and closed
// without an edit (every channel visited with the arrow), then through every settings page
// opened and closed, with the band limits the image holds. Without an edit nothing may
// change, whatever the image holds (out-of-range values are shown by fallbacks and kept).
//
// Input: a whole image when it is 16384 bytes long; otherwise patches onto a new codeplug,
// so that short inputs reach the channels, the VFO, the PMS entries and the lists:
//   repeated { offset (16-bit LE, taken modulo the image size), length (1 byte), bytes }
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "channels/channel_edit_form.h"
#include "channels/pms_form.h"
#include "channels/vfo_form.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "operations/new_codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/dpmr_basic_page.h"
#include "settings/alarm_page.h"
#include "settings/basic_page.h"
#include "settings/dtmf_pages.h"
#include "settings/menu_page.h"
#include "settings/one_key_page.h"
#include "settings/password_page.h"
#include "settings/scan_info_page.h"
#include "settings/side_key_page.h"
#include "settings/tone_light_page.h"

#include "fuzz_input.h"

using namespace dpmr;

namespace {

using fuzz::ImageFromInput;

// PMS first: the VFO scan list is built from the PMS entries as that form leaves them.
void OpenAndCloseAll(Codeplug& image, const BandLimits& band)
{
    PmsForm(image, band).close();
    VfoForm(image, band).close();
    ChannelEditForm edit(image, band, 1);
    for (int n = 1; n < off::kChannelCount; ++n)
        edit.spin(1);
    edit.close();
    // The settings pages, after the channels: "Scan Info" and the GPS message list are built
    // from the channels as they were left.
    settings::OpenAndClose(settings::BasicPage(), image);
    settings::OpenAndClose(settings::SideKeyPage(), image);
    settings::OpenAndCloseOneKeyCalls(image);
    settings::OpenAndClose(settings::ToneLightPage(), image);
    settings::OpenAndClose(settings::MenuPage(), image);
    settings::OpenAndClose(settings::PasswordPage(), image);
    settings::OpenAndClose(settings::ScanInfoPage(), image);
    settings::OpenAndClose(settings::AlarmPage(), image);
    settings::OpenAndClose(settings::DtmfBasicPage(), image);
    settings::OpenAndClose(settings::DtmfDecodePage(), image);
    settings::AutoDialList autoDial;
    autoDial.load(image);
    autoDial.store(image);
    static const DpmrCodeSettings kCodes;
    settings::OpenAndClose(DpmrBasicPageDef(kCodes), image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Codeplug image = ImageFromInput(data, size);
    const BandLimits band = ReadBandLimits(image);
    const Codeplug before = image;
    OpenAndCloseAll(image, band);
    for (int i = 0; i < kImageSize; ++i) {
        if (image.byte(i) != before.byte(i)) {
            std::fprintf(stderr, "closing without an edit changed 0x%04X: %02X -> %02X\n", i, before.byte(i),
                         image.byte(i));
            std::abort();
        }
    }
    return 0;
}
