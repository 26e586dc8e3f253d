// CChannelGrid: the grid under the channel table. A QTableWidget that
// - never moves the current cell by type-ahead search (a typed character starts the cell's
//   in-place editor instead; the form handles that),
// - paints a frame round the current cell whether or not it is selected or focused, so the
//   cell that Enter or a typed character will edit is always the one shown,
// - asks for the room of all its columns but can be made narrower and then scrolls,
// - shows a number column that stays in place when the other columns scroll sideways (the
//   row headings, with the column's heading painted in the corner),
// - asks for the row context menu at the row under the pointer (a right click) or at the
//   current cell (the Menu key, Shift+F10).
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

    // Shows the row headings as the fixed number column: `width` wide, `heading` above it.
    void setNumberColumn(int width, const QString& heading);

signals:
    // at: the cell clicked, or the current cell when the keyboard asked; globalPos: where
    // the menu opens.
    void rowMenuRequested(const QModelIndex& at, const QPoint& globalPos, bool byMouse);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int columnsWidth_ = 0;
    QWidget* corner_ = nullptr;
    QString cornerText_;
};
