// What the three grid pages of the "dPMR" dialog share: text conversions between the grid and
// the core lists, the characters their text columns take, and the Add / Insert / Delete
// buttons.
#pragma once

#include <QString>

#include <string>
#include <string_view>

class CGridCtrl;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace dpmrgui {

// The core compares and stores bytes; UTF-8 keeps a character it cannot store from looking
// like one it can (Latin-1 would turn every unknown character into a printable '?').
inline std::string ToCore(const QString& text)
{
    return text.toUtf8().toStdString();
}
inline QString FromCore(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Printable ASCII and backspace: the characters a name or a message can keep.
QString PrintableCharacters();
inline const QString kDigitCharacters = QStringLiteral("0123456789\b");
inline const QString kHexCharacters = QStringLiteral("0123456789ABCDEF\b");

// A push button of a list page's button column: it never becomes the dialog's default button,
// so Return in the grid never presses it.
QPushButton* MakePageButton(QWidget* parent, const QString& caption, const QString& objectName,
                            const QString& accessibleName);

struct ListButtons {
    QPushButton* add = nullptr;
    QPushButton* insert = nullptr;
    QPushButton* remove = nullptr;
};
// "Add", "Insert" and "Delete" stacked in a column; objectNames prefix + "Add", "Insert",
// "Delete"; accessible names say what they do to which list ("Add contact").
ListButtons MakeListButtons(QWidget* parent, QVBoxLayout* column, const QString& prefix, const QString& what);
// Add and Insert while the list has room, Delete while it may lose a row.
void SetListButtonStates(const ListButtons& buttons, bool canAdd, bool canDelete);

// Ends an open edit, then gives the data row (0-based) of the grid's focused cell, -1 when no
// data row has the focus: the row Delete takes and Insert goes in front of.
int FocusedDataRow(CGridCtrl& grid);

}  // namespace dpmrgui
