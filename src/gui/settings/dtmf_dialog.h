// The "DTMF" dialog: a tab host with the basic page ("Code"), the auto-dial list ("Auto dial")
// and the decode page, which has no tab: it loads when the dialog opens and stores when it
// closes, so its bytes pass through.
//
// The auto-dial list is a table of 16 entries ("No.", "Code"). A code cell is edited in a
// one-line box placed over it: a mouse press on the cell, Enter, or typing (which replaces
// the text) opens it; Enter, or the focus leaving the box, writes the text into the cell;
// Esc puts the cell's text back. The box takes at most 16 characters of "0123456789ABCD#*",
// upper-cased. Leaving the tab or closing the dialog writes an open box first.
#pragma once

#include <QDialog>

#include <memory>

#include "gui/settings/settings_page.h"
#include "settings/dtmf_pages.h"

class CProgramDoc;
class CAutoDialDelegate;
class QTableWidget;

namespace dpmr {
class Codeplug;
}

class CAutoDialPage : public CSettingsPage {
    Q_OBJECT

public:
    explicit CAutoDialPage(dpmr::Codeplug& image, QWidget* parent = nullptr);
    ~CAutoDialPage() override;

    void load() override;
    void store() override;

    QTableWidget* table() const { return table_; }
    const dpmr::settings::AutoDialList& list() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void openEditor(int row, const QKeyEvent* typed);

    dpmr::Codeplug& image_;
    dpmr::settings::AutoDialList list_;
    QTableWidget* table_ = nullptr;
    CAutoDialDelegate* delegate_ = nullptr;
};

// The "DTMF" tab host over the document's image.
std::unique_ptr<QDialog> MakeDtmfDialog(CProgramDoc& doc, QWidget* parent);
// The same over any image (the tests, the tools).
std::unique_ptr<QDialog> MakeDtmfDialog(dpmr::Codeplug& image, QWidget* parent);
