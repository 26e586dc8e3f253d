// The parts of CGridCtrl that its editing code shares: the item view under the grid and
// the grid's state. Included only by the grid's own sources.
#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

#include "gui/grid/grid_ctrl.h"

class CGridCellCombo;
class CGridCellEdit;
class CGridModel;
class CLiveLabel;
class QAbstractButton;
class QLineEdit;

// The item view under the grid: it turns keys and clicks on cells into the grid's edits.
class CGridView : public QTableView {
public:
    CGridView(CGridCtrl::Private* grid, QWidget* parent) : QTableView(parent), d(grid) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    CGridCtrl::Private* d;
    QPersistentModelIndex pressed_;
    bool pressedOnFocused_ = false;
};

struct CGridCtrl::Private {
    enum class Caret { SelectAll, AtEnd };

    CGridCtrl* q = nullptr;
    CGridModel* model = nullptr;
    CGridView* view = nullptr;
    QAbstractButton* corner = nullptr;
    // One line under the table saying why the last edit was refused; hidden when empty.
    CLiveLabel* status = nullptr;
    CGridCellEdit* edit = nullptr;
    CGridCellCombo* combo = nullptr;
    EndEditHandler endHandler;
    // What a row is, in the names of the editors ("Name of contact 2").
    QString rowName = QStringLiteral("row");
    BeginEditHandler beginHandler;
    // Width of the number column; -1 while it is sized to its content.
    int numberColumnWidth = -1;
    int rowHeight = 0;

    // The open editor (edit or combo) and the cell it edits.
    QWidget* open = nullptr;
    int editRow = -1;
    int editColumn = -1;

    QLineEdit* openLine() const { return open == combo ? combo->lineEdit() : edit; }

    bool startEdit(int row, int column, Caret caret);
    void endEdit(bool keep);
    void placeEditor();
    // The note says that the open editor's column takes no more characters.
    void sayLimit();
    // Focus on the next (step 1) or previous (step -1) data cell, row by row.
    void stepFocus(int row, int column, int step);
    bool handleViewKey(QKeyEvent* key);
    bool handleEditorKey(QKeyEvent* key);
    void applyHeaders();
    void paintCorner();
};
