// CChannelGrid: the grid under the channel table. A QTableWidget that
// - never moves the current cell by type-ahead search (a typed character starts the cell's
//   in-place editor instead; the form handles that),
// - paints a frame round the current cell whether or not it is selected or focused, so the
//   cell that Enter or a typed character will edit is always the one shown,
// - asks for the room of all its columns but can be made narrower and then scrolls.
#pragma once

#include <QTableWidget>

class CChannelGrid : public QTableWidget {
    Q_OBJECT
public:
    CChannelGrid(int rows, int columns, QWidget* parent = nullptr);

    // Type-ahead search is off: the current cell stays where it is.
    void keyboardSearch(const QString& search) override;

    // The width the columns want at their set-up widths (the window's first size).
    void setNaturalWidth(int columnsWidth) { columnsWidth_ = columnsWidth; }
    QSize sizeHint() const override;

private:
    int columnsWidth_ = 0;
};
