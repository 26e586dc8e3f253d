// CProgramView: the main working area. The "Freq Range" list, the "Channel edit" button and
// the 199-channel table edited in place. The cells are the working copy of the channel
// records between LoadTable and StoreTable; the rules live in the core's ChannelTable.
#pragma once

#include <QWidget>

#include <memory>

#include "codeplug/band_limits.h"

namespace dpmr {
class Codeplug;
class ChannelTable;
}

class CProgramView : public QWidget {
    Q_OBJECT
public:
    explicit CProgramView(QWidget* parent = nullptr);
    ~CProgramView() override;

    // The image the table loads from and stores into; owned by the document.
    void setImage(dpmr::Codeplug* image);
    // Renders a table owned elsewhere (the document's) and edits it against image.
    void attach(dpmr::ChannelTable* table, dpmr::Codeplug* image);
    // Repaints every cell and the "Freq Range" list from the attached table.
    void refresh();
    // Gives the keyboard focus to the table (its current cell).
    void focusTable();

    // Image -> cells, band limits and "Freq Range" selection.
    void LoadTable();
    // CommitEditor, then cells -> image (band limits, records, aliases, derived tables).
    void StoreTable();
    // The same store into another image (used to compare with the saved state without
    // touching the document's image).
    void StoreTableInto(dpmr::Codeplug& target);
    // Contact names, contact references, group lists of the image.
    void CheckContactsAndGroups();
    // Closes the open in-place editor, if any, as if it had lost the focus.
    void CommitEditor();

    // The band limits in force (start-up 400-470 MHz); New writes these.
    dpmr::BandLimits band() const;
    // Channel number (1..199) of the current row.
    int currentChannel() const;
    // The cells as the core holds them.
    const dpmr::ChannelTable& table() const;

signals:
    // "Channel edit" was pressed; the host stores, opens the dialog, reloads.
    void channelEditRequested(int channel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens the in-place editor of a cell (row and column of the grid).
    void openEditor(int row, int column);
    // Takes the open editor's text into its cell and hides it.
    void closeEditor();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
