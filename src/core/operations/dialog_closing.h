// What opening an editor and closing it again, without an edit, does to the image: one row
// per editor, in the order a person meets them (the main window's channel table, then the
// Edit menu's dialogs, the "Channel edit" dialog, and the table store of File > Save). Each
// row runs the editor's own page definitions, lists and forms over the image, exactly as its
// window does.
//
// A dialog closed without an edit writes nothing: a value it shows by a fallback (a number
// out of range, a choice byte without an entry, a reference to a missing contact, list or
// key) keeps its bytes until the person edits it. What changes is what the table does on
// Open and Save: the contact name, contact reference and group list checks after the load,
// and the table store (a channel's cells written back as the table shows them, the band
// limits, the derived tables). The dialogs' rows stay, so that any value a dialog would
// change without an edit shows here too.
//
//   row             what the window does                          store table first
//   Channel table   Open: table load, contact and group checks;   (the store itself)
//                   the table store of the first dialog or Save
//   Scan Info       its page loads, then stores                   yes
//   Basic setting   the six pages load in tab order, then store   yes
//                   in tab order (Password has no tab)
//   Alarm           its page                                      no
//   DTMF            "Code", "Auto dial" and the decode page       no
//                   (no tab) load, then store in that order
//   dPMR            "Basic", "Encrypt", "Contact", "Outbox",      yes
//                   "Group rx" (list 1 shown) load, then store
//   VFO             the VFO form loads, then stores                no
//   PMS ch          the PMS form loads, then stores               no
//   Channel edit    opened and closed on each row the table       yes (and a table load
//                   shows in use, in turn; the focus stays in     after each)
//                   "Channel no.", so only the store runs
//   Save            the table store File > Save makes             (the store itself)
//
// A table store before a dialog is a load and a store of the image as it stands: the
// window's working copy was loaded from the same channel records, which no dialog between
// two stores changes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/codeplug.h"
#include "dpmr/dpmr_basic_page.h"
#include "operations/codeplug_diff.h"

namespace dpmr {

// What the editors take from the program's settings (Program.ini) rather than from the
// image; the built-in values by default.
struct DialogSettings {
    DpmrCodeSettings dpmrCodes;  // the stun and active codes a reserved entry falls back to
    std::string defaultKey;      // the key new encryption keys get; empty: the built-in one
};

struct DialogClosing {
    std::string_view dialog;  // "Alarm", as the Edit menu labels it
    void (*openAndClose)(Codeplug& image, const DialogSettings& settings);
};

// The rows, in the order above.
std::span<const DialogClosing> DialogClosings();

struct DialogChanges {
    std::string_view dialog;
    std::vector<FieldDifference> differences;  // stored value -> the value the editors leave
};

struct CodeplugCheck {
    std::vector<DialogChanges> dialogs;  // in row order; only rows that own a difference
    Codeplug fixed;                      // the image after every row: as the editors leave it
    bool clean() const { return dialogs.empty(); }
};

// Runs every row in turn on a copy of image. The differences are those between image and
// the fixed image, each under the last row that moved that field: its close leaves the
// value the file keeps. A value that two editors disagree on and that comes back to what is
// stored (the contact list's store writes FF for the VFO's "no contact", the VFO dialog
// writes 00 again) is no difference: saving after both leaves it as it is.
CodeplugCheck CheckCodeplug(const Codeplug& image, const DialogSettings& settings = {});

}  // namespace dpmr
