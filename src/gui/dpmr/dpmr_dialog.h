// The "dPMR" dialog: a tab host over the radio's digital settings and lists. Its page table
// fixes the tabs' order, which is also the order in which the pages are created and, when the
// dialog closes, store: the basic page stores before the contact list, so the contact list's
// own rows have the last word on the all-call contact's number.
#pragma once

#include <QDialog>

#include <memory>
#include <span>

class CProgramDoc;
class CSettingsPage;
class QWidget;

struct DpmrPageRow {
    const char* caption;
    // Creates the page over the document's image; nullptr while the page is not part of the
    // program yet (the tab is then left out).
    CSettingsPage* (*make)(CProgramDoc& doc, QWidget* parent);
};

// "Basic", "Encrypt", "Contact", "Outbox", "Group rx", in this order.
std::span<const DpmrPageRow> DpmrPages();

// The "dPMR" tab host; the channel table is stored before it opens.
std::unique_ptr<QDialog> MakeDpmrDialog(CProgramDoc& doc, QWidget* parent);
