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

namespace dpmrtest {

// Keys as a string: '\r' Return, '\x1b' Esc, '\x02' F2; anything else is typed as itself.
inline void Press(const QString& keys)
{
    for (QChar c : keys) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        switch (c.unicode()) {
        case u'\r': QTest::keyClick(target, Qt::Key_Return); break;
        case u'\x1b': QTest::keyClick(target, Qt::Key_Escape); break;
        case u'\x02': QTest::keyClick(target, Qt::Key_F2); break;
        default: QTest::keyClick(target, c.toLatin1()); break;
        }
    }
}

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
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
};

inline QPoint CellCenter(CGridCtrl* grid, int row, int column)
{
    QTableView* view = grid->view();
    return view->visualRect(view->model()->index(row - 1, column - 1)).center();
}

// Gives a data cell the focus with a click (a click on the focused cell would edit it).
inline void FocusCell(CGridCtrl* grid, int row, int column)
{
    if (grid->focusedCell().row != row || grid->focusedCell().column != column) {
        grid->view()->scrollTo(grid->view()->model()->index(row - 1, column - 1));
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, CellCenter(grid, row, column));
    }
    QCOMPARE(grid->focusedCell().row, row);
    QCOMPARE(grid->focusedCell().column, column);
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
    QVERIFY(combo && combo->isVisible());
    combo->lineEdit()->selectAll();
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
