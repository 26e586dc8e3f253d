// The "Scan Info" dialog: how the radio scans its channels. Bytes 0x14C0, 0x14C1, 0x14C2,
// 0x14C4, 0x14C7 (bits 0, 2, 3, 6-7; bits 1, 4 and 5 kept), 0x14C8 and 0x14CA; nothing else.
//
// The priority channel is chosen from the scan channels, the specified channel from the
// channels in use, both built from the channel records when the dialog opens (so the channel
// table is stored first). A stored channel that is not in its list shows "None" and stores 0.
// Six fields are on the form but never shown; they load and store like the others. The two
// times are in tenths of a second and clamp into range; the stop time keeps to a 0.5 s grid.
#pragma once

#include "settings/page.h"

namespace dpmr::settings {

const PageDef& ScanInfoPage();

}  // namespace dpmr::settings
