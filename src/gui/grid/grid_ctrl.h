// CGridCtrl: the editable grid of the list pages (contacts, encryption keys, messages).
//
// A table of rows x columns of cells (CGridCell), counted from 0 including a fixed header
// row and a fixed number column. The fixed row and column are drawn as the table's headers:
// never edited, never focused, never sorted. Every other cell is a data cell, edited in
// place with the rules of its column (text limit, allowed characters, text or choice list).
//
// Editing, for a data cell that is not read-only while the editable switch is on:
//  - starting on the focused cell: F2, Enter, a double click or a click on the cell that
//    already has the focus open the editor with the caret at the end; Backspace does the
//    same and deletes the last character; space and the characters ! " # $ % & ' ( open it
//    with the whole text selected and are not inserted; any other character opens it with
//    the text selected and is typed into it (so it replaces the text). Esc does not open it;
//  - ending: Enter keeps the text; Tab and Shift+Tab keep it and move to the next or the
//    previous cell; Esc puts back the cell's text; Left, Right, Page Up and Page Down (and
//    Up and Down in a text editor; they step through the choices in a choice list) keep it
//    and then move as they do outside editing; a click elsewhere or another
//    window taking the focus keeps it.
//  - when the kept text differs from the cell's, the cell takes it and the owner's
//    end-of-edit handler is asked; a refusal puts the previous text back, and the owner says
//    why in the note under the table (setStatusText). An unchanged text asks nothing.
// Outside editing, arrows, Page Up/Down, Home and End move the focused cell and Tab leaves
// the table for the next control.
//
// Operations on a row or column that does not exist do nothing and report false, an empty
// text, the value 0 or the index -1.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "gui/grid/grid_cell.h"

class QTableView;

class CGridCtrl : public QWidget {
    Q_OBJECT
public:
    // The kind of a column: its cells edit with a one-line text editor, or with a drop-down
    // list of the column's choices that also takes a typed text.
    enum ColumnKind : int { TextColumn = 0, ChoiceListColumn = 4 };

    // The owner's answer to an end of edit.
    enum class EditAnswer { Accept, Refuse };
    // Asked after an edit changed a cell's text; the cell already holds newText, and the
    // owner may replace it (with setCellText) before it accepts. A refusal restores the
    // text the cell had before the edit. Without a handler every edit is accepted.
    using EndEditHandler = std::function<EditAnswer(int row, int column, const QString& newText)>;
    // Asked before an editor opens; false keeps it closed. Without a handler every edit may
    // start.
    using BeginEditHandler = std::function<bool(int row, int column)>;

    explicit CGridCtrl(QWidget* parent = nullptr);
    ~CGridCtrl() override;

    void setEndEditHandler(EndEditHandler handler);
    void setBeginEditHandler(BeginEditHandler handler);
    // The name a screen reader gives the table (the owner says what the list is), and what
    // one row is, which names the open editor after its cell ("Name of contact 2").
    void setTableName(const QString& name);
    void setRowName(const QString& name);
    // A one-line note under the table, hidden while empty: an end-of-edit handler that
    // refuses an edit says why here ("The name Yard is already used."). The next edit that
    // ends clears it.
    void setStatusText(const QString& text);
    QString statusText() const;

    // Structure. Rows come empty at the end or go from the end.
    void setRowCount(int rows);
    int rowCount() const;
    void setColumnCount(int columns);
    int columnCount() const;
    // A header row and a number column: 0 or 1 of each (false otherwise). The table grows
    // to hold them.
    bool setFixedRowCount(int rows);
    int fixedRowCount() const;
    bool setFixedColumnCount(int columns);
    int fixedColumnCount() const;
    // Every row takes this height.
    void setDefaultRowHeight(int pixels);
    int defaultRowHeight() const;
    bool setColumnWidth(int column, int pixels);
    int columnWidth(int column) const;
    // Every column as wide, every row as high as its widest and highest text.
    void sizeToContent();
    // The last column takes the room the table has beyond its columns (a list of long texts).
    void setLastColumnStretched(bool stretched);

    // Editing rules of a column. A limit of 0 and an empty set mean none.
    bool setColumnTextLimit(int column, int count);
    int columnTextLimit(int column) const;
    bool setColumnAllowedCharacters(int column, const QString& characters);
    QString columnAllowedCharacters(int column) const;
    bool setColumnKind(int column, int kind);
    int columnKind(int column) const;
    // The list is copied.
    bool setColumnChoices(int column, const QStringList& choices);
    QStringList columnChoices(int column) const;

    // Cells, by grid row and column (the header row is row 0 when there is one).
    bool setCellText(int row, int column, const QString& text);
    QString cellText(int row, int column) const;
    bool setCellValue(int row, int column, std::uint32_t value);
    std::uint32_t cellValue(int row, int column) const;
    // CGridCell::State bits.
    bool setCellState(int row, int column, unsigned state);
    unsigned cellState(int row, int column) const;
    // Sets or clears CGridCell::ReadOnly alone.
    bool setCellReadOnly(int row, int column, bool readOnly);
    bool isCellReadOnly(int row, int column) const;

    // Rows. The new row's index; its cells are empty but for heading in the number column.
    // A position below 0 or past the end appends; a fixed row's position gives -1.
    int appendRow(const QString& heading);
    int insertRow(const QString& heading, int position);
    // Rows below move up one place. When the focused row goes, the focus stays at its
    // position, so it falls on the next row, or is gone when no row is left there.
    bool deleteRow(int row);
    // Data rows reordered by the text of a column, byte by byte as unsigned characters.
    // A row's data cells move together, with their values and states, and the focus moves
    // with its row; the number column keeps its place and its texts.
    bool sortRowsByColumn(int column, bool ascending = true);

    // The focused cell; row -1 (and column -1) when there is none.
    struct CellPosition {
        int row = -1;
        int column = -1;
    };
    CellPosition focusedCell() const;
    // Makes a data cell the focused one and gives the table the keyboard focus, so that the
    // next typed character edits that cell (false for a fixed or missing cell).
    bool focusCell(int row, int column);

    // The editable switch for the whole table (on by default).
    void setEditable(bool on);
    bool isEditable() const;

    // Opens the editor of a cell as F2 does; false when the cell may not be edited now.
    bool editCell(int row, int column);
    bool isEditing() const;
    // Ends an open edit keeping its text, as a click elsewhere does. Owners call it before
    // they read the cells to store them.
    void endEditing();

    // Shows the current contents.
    void redraw();

    // The item view that shows the cells (for layouts and tests).
    QTableView* view() const;

    // As wide as its columns (with the number column and a scroll bar), so that a list page
    // does not stretch a short list across the dialog.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Private;
    friend class CGridView;
    std::unique_ptr<Private> d;
};
