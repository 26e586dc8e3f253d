/*
 * Sets up the drop-down cell editor as an editable combo box whose text part is a CGridCellEdit,
 * and refills its choices and rules each time an edit starts.
 */
#include "gui/grid/grid_cell_combo.h"

#include <algorithm>

#include "gui/grid/grid_cell_edit.h"

CGridCellCombo::CGridCellCombo(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("gridCellCombo"));
    setEditable(true);
    edit_ = new CGridCellEdit(this);
    edit_->setObjectName(QStringLiteral("gridCellComboText"));
    setLineEdit(edit_);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void CGridCellCombo::start(const QStringList& choices, const QString& text, int textLimit, const QString& allowed)
{
    clear();
    addItems(choices);
    edit_->setRules(textLimit, allowed);
    // findText gives -1 when the text is none of the choices, which leaves no item current;
    // setEditText then shows the text in either case.
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
}

void CGridCellCombo::setCellGeometry(const QRect& cell, int rightEdge)
{
    // For example, a cell at x 100 and 80 wide with rightEdge 400 gives a width from 80 to 300, as
    // near the size hint as that range allows; widest is never below the cell width, so the
    // clamp's bounds stay in order.
    const int widest = std::max(rightEdge - cell.x(), cell.width());
    setGeometry(cell.x(), cell.y(), std::clamp(sizeHint().width(), cell.width(), widest), cell.height());
}
