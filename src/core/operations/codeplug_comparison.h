// The named difference of two images as the comparison window lists it: the lines `diff`
// prints, in the order it prints them, grouped by the dialog that shows each field, with
// the bytes no field owns last. Each line says where its field is shown (the page of the
// dialog, the field's key, the channel, the row of a list), so that the window can open the
// dialog with that field in front.
//
//   section                   owner           page              channel / entry
//   Band                      Freq Range      -                 -
//   channel 5                 Channel edit    -                 channel 5
//   VFO                       VFO             -                 -
//   PMS ch/3                  PMS ch          -                 entry 3
//   Scan Info                 Scan Info       -                 -
//   Basic setting/One key 2   Basic setting   "One key 2"       entry 2
//   Basic setting/Side Key/P0 Basic setting   "Side Key/P0"     -
//   Alarm                     Alarm           -                 -
//   DTMF/Auto dial (label 4)  DTMF            "Auto dial"       entry 4
//   DTMF/Code                 DTMF            "Code"            -
//   dPMR/Contact slot 3       dPMR            "Contact slot 3"  -
//   (a byte no field owns)    (none)          -                 -
//
// The owner is the dialog's label in the Edit menu (and in the command table), or the
// channel table's "Freq Range" list for the band limits. A page is the section's text after
// the dialog's name: the tab that shows it is the one whose caption begins it ("Side Key",
// "Contact"); a page without a tab (the password, the DTMF decode settings) matches none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "operations/codeplug_diff.h"

namespace dpmr {

class Codeplug;

inline constexpr std::string_view kFreqRangeOwner = "Freq Range";

struct DifferenceLine {
    std::string text;      // exactly as `diff` prints it
    std::string page;      // the dialog's page that shows the field; empty: no tabs
    std::string fieldKey;  // the key the field's widget is named after ("rxFreq"); empty for
                           // a list entry, a run of bytes or a byte
    int channel = 0;       // 1..199 for a channel's field, else 0
    int entry = 0;         // the numbered row of a list editor (a PMS entry, a one-key call,
                           // an auto-dial key), else 0
};

struct DifferenceGroup {
    std::string owner;  // "Channel edit", "Alarm", "Freq Range"; empty: bytes no field owns
    std::vector<DifferenceLine> lines;
};

// The dialog that shows a catalogue section's fields; empty when none does.
std::string_view OwnerOfSection(std::string_view section);

// Groups in the order their first line comes; empty for equal images.
std::vector<DifferenceGroup> GroupDifferences(const std::vector<FieldDifference>& differences);
std::vector<DifferenceGroup> CompareCodeplugs(const Codeplug& before, const Codeplug& after);

}  // namespace dpmr
