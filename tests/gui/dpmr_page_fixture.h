// Helpers of the dPMR page tests: a page shown alone in a window, keys typed as a person
// would, and cells of a CGridCtrl reached by clicks.
#pragma once

#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

#include "gui/grid/grid_ctrl.h"
#include "keyboard.h"

namespace dpmrtest {

using kbd::Press;

// Shows a page alone in a window that owns it.
template <typename Page>
struct Shown {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Page* page = nullptr;

    template <typename... Args>
    void show(Args&&... args)
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        page = new Page(std::forward<Args>(args)..., window.get());
        layout->addWidget(page);
        window->resize(560, 380);
        QVERIFY(kbd::ShowActive(window.get()));
    }
};

// Gives a data cell the keyboard focus: a click on it, or Tab back into the grid when it is
// the grid's focused cell already (a click on that cell would edit it).
inline bool GiveCellFocus(CGridCtrl* grid, int row, int column)
{
    if (grid->focusedCell().row == row && grid->focusedCell().column == column) {
        if (!kbd::HasFocus(grid->view()) && !kbd::TabTo(grid->view()))
            return false;
    } else {
        grid->view()->scrollTo(grid->view()->model()->index(row - 1, column - 1));
        kbd::ClickCell(grid->view(), row - 1, column - 1);
    }
    return kbd::HasFocus(grid->view()) && grid->focusedCell().row == row && grid->focusedCell().column == column;
}

inline void FocusCell(CGridCtrl* grid, int row, int column)
{
    QVERIFY(GiveCellFocus(grid, row, column));
    QCOMPARE(grid->focusedCell().row, row);
    QCOMPARE(grid->focusedCell().column, column);
}

// Whether F2 on the cell opens an editor (one that opens stays open).
inline bool EditorOpensOn(CGridCtrl* grid, int row, int column)
{
    if (!GiveCellFocus(grid, row, column))
        return false;
    Press(QStringLiteral("\x02"));
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != grid->view() && grid->isAncestorOf(focus);
}

// Types a text into a cell: the first character opens the editor and replaces the text.
inline void TypeInto(CGridCtrl* grid, int row, int column, const QString& text)
{
    FocusCell(grid, row, column);
    Press(text + QLatin1Char('\r'));
}

// Chooses or types a text in a choice-list cell.
inline void ChooseIn(CGridCtrl* grid, int row, int column, const QString& text)
{
    FocusCell(grid, row, column);
    Press(QStringLiteral("\x02"));
    auto* combo = grid->findChild<QComboBox*>(QStringLiteral("gridCellCombo"));
    QVERIFY(combo && combo->isVisible() && kbd::HasFocus(combo));
    kbd::SelectAll();
    Press(text + QLatin1Char('\r'));
}

inline QStringList Column(const CGridCtrl* grid, int column)
{
    QStringList texts;
    for (int r = 1; r < grid->rowCount(); ++r)
        texts << grid->cellText(r, column);
    return texts;
}

}  // namespace dpmrtest
