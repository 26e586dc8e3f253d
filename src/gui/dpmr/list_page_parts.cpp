/*
 * Builds the pieces the list pages share: the character set of their free-text columns, the button
 * column with its three buttons, the enabling of those buttons, and the mapping from the grid's
 * focused cell to a 0-based data row. MakeListButtons creates each button through MakePageButton
 * and adds it to the caller's column, then adds a stretch so the buttons stay together at the top.
 */
#include "gui/dpmr/list_page_parts.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "gui/grid/grid_ctrl.h"

namespace dpmrgui {

QString PrintableCharacters()
{
    QString characters;
    // Covers 0x20 (space) to 0x7E inclusive, 95 characters; after 0x7E the counter reaches 0x7F
    // and the loop stops, so a plain char never wraps here.
    for (char c = 0x20; c <= 0x7E; ++c)
        characters.append(QChar::fromLatin1(c));
    // Backspace is part of the set because CGridCellEdit lets the Backspace key work only when the
    // column's set holds '\b'.
    characters.append(QLatin1Char('\b'));
    return characters;
}

QPushButton* MakePageButton(QWidget* parent, const QString& caption, const QString& objectName,
                            const QString& accessibleName)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setAutoDefault(false);
    return button;
}

ListButtons MakeListButtons(QWidget* parent, QVBoxLayout* column, const QString& prefix, const QString& what)
{
    auto make = [&](const QString& caption, const QString& name, const QString& accessible) {
        QPushButton* button = MakePageButton(parent, caption, prefix + name, accessible);
        column->addWidget(button);
        return button;
    };
    ListButtons buttons;
    // Each objectName is the prefix plus the caption, for example prefix "message" gives
    // "messageAdd", "messageInsert" and "messageDelete".
    buttons.add = make(QStringLiteral("Add"), QStringLiteral("Add"), QStringLiteral("Add %1").arg(what));
    buttons.insert = make(QStringLiteral("Insert"), QStringLiteral("Insert"),
                          QStringLiteral("Insert %1 before the selected one").arg(what));
    buttons.remove = make(QStringLiteral("Delete"), QStringLiteral("Delete"),
                          QStringLiteral("Delete the selected %1").arg(what));
    column->addStretch(1);
    return buttons;
}

void SetListButtonStates(const ListButtons& buttons, bool canAdd, bool canDelete)
{
    buttons.add->setEnabled(canAdd);
    buttons.insert->setEnabled(canAdd);
    buttons.remove->setEnabled(canDelete);
}

int FocusedDataRow(CGridCtrl& grid)
{
    // Closing the edit first lets its text reach the owner's handler before a row is inserted or
    // removed around it.
    grid.endEditing();
    const int focused = grid.focusedCell().row;
    // Grid row 0 is the header, so grid row 1 is data row 0; for example, focused row 3 gives 2,
    // and no focus (row -1), the header row or a row past the end gives -1.
    return focused >= 1 && focused < grid.rowCount() ? focused - 1 : -1;
}

}  // namespace dpmrgui
