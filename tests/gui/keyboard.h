// A keyboard and a mouse for GUI tests. Every key goes to QApplication::focusWidget(), as a
// real key does, and the focus moves only by Tab / Shift+Tab, a mnemonic or a click: a test
// that gave the focus away with setFocus() would skip the focus-out that commits a typed
// value (a spin box's focus-out reaches the box, not its line edit), and pass over the very
// faults a person meets.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

namespace kbd {

// The widget that has the keyboard focus (the active window when none has); while a popup
// (an open menu) is up, the keyboard goes to it.
inline QWidget* Focus()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* w = QApplication::focusWidget())
        return w;
    return QApplication::activeWindow();
}

// Shows a window and waits until it is the active one, so that the focus can move in it.
inline bool ShowActive(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    // The platform may report the window active before the application has moved its
    // focus there (a dialog opened over an active main window).
    for (int i = 0; i < 100 && QApplication::activeWindow() != window->window(); ++i) {
        window->activateWindow();
        QTest::qWait(10);
    }
    return QApplication::activeWindow() == window->window();
}

inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(Focus(), key, modifiers);
}

// Types each character into whatever has the focus when it is typed. A character outside
// Latin-1 comes as a key press carrying its text, as a keyboard layout sends it.
inline void Type(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(Focus(), QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, Focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Keys as a string, each to whatever has the focus when it is pressed: '\r' Return, '\b'
// Backspace, '\x1b' Esc, '\t' Tab, '\x02' F2, '\x01' puts Alt on the next character; anything
// else is typed as itself.
inline void Press(const QString& keys)
{
    bool alt = false;
    for (const QChar c : keys) {
        const Qt::KeyboardModifiers mods = alt ? Qt::AltModifier : Qt::NoModifier;
        alt = false;
        switch (c.unicode()) {
        case u'\r': Key(Qt::Key_Return); break;
        case u'\b': Key(Qt::Key_Backspace); break;
        case u'\x1b': Key(Qt::Key_Escape); break;
        case u'\t': Key(Qt::Key_Tab); break;
        case u'\x02': Key(Qt::Key_F2); break;
        case u'\x01': alt = true; break;
        default: QTest::keyClick(Focus(), c.toLatin1(), mods); break;
        }
    }
}

// Selects the focused line edit's text as Ctrl+A does, so typing replaces it.
inline void SelectAll()
{
    Key(Qt::Key_A, Qt::ControlModifier);
}

// True when `target` (or a widget it delegates its focus to, or one of its children) has it.
inline bool HasFocus(const QWidget* target)
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !target)
        return false;
    return focus == target || target->isAncestorOf(focus) || focus->focusProxy() == target
           || target->focusProxy() == focus;
}

// Presses Tab (Shift+Tab backwards) until `target` has the focus. False when a whole round of
// the focus chain passes without reaching it.
inline bool TabTo(const QWidget* target, bool backwards = false)
{
    for (int i = 0; i < 200 && !HasFocus(target); ++i)
        Key(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    return HasFocus(target);
}

// Tabs to a line edit (or a box with one), selects its text and types over it; the focus stays.
inline bool TypeInto(const QWidget* target, const QString& text)
{
    if (!TabTo(target))
        return false;
    SelectAll();
    Type(text);
    return true;
}

// A left click in the middle of a widget (or at `at`): the focus goes where a click sends it.
// An editable drop-down list is clicked in its text, as a person clicks to type there, and a
// check box or radio button on its indicator (the middle of a wide one is outside it).
inline void Click(QWidget* widget, QPoint at = {})
{
    if (auto* box = qobject_cast<QComboBox*>(widget); box && box->lineEdit() && at.isNull())
        widget = box->lineEdit();
    const bool check = qobject_cast<QCheckBox*>(widget), radio = qobject_cast<QRadioButton*>(widget);
    if ((check || radio) && at.isNull()) {
        QStyleOptionButton option;
        option.initFrom(widget);
        const auto element = check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
        at = widget->style()->subElementRect(element, &option, widget).center();
    }
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
}

// A click on a cell of a table or tree.
inline void ClickCell(QAbstractItemView* view, int row, int column)
{
    const QRect rect = view->visualRect(view->model()->index(row, column));
    Click(view->viewport(), rect.center());
}

// Walks the current cell of a table (or tree) that has the focus with the arrow keys until it
// is (row, column): rows first, then columns, as a person steps there. False when the view
// does not have the focus or the keys stop short of the cell.
inline bool MoveTo(QAbstractItemView* view, int row, int column)
{
    if (!HasFocus(view))
        return false;
    for (int i = 0; i < 2000; ++i) {
        const QModelIndex at = view->currentIndex();
        if (at.isValid() && at.row() == row && at.column() == column)
            return true;
        if (!at.isValid() || at.row() < row)
            Key(Qt::Key_Down);
        else if (at.row() > row)
            Key(Qt::Key_Up);
        else
            Key(at.column() < column ? Qt::Key_Right : Qt::Key_Left);
        if (view->currentIndex() == at)
            return false;  // the key did not move it
    }
    return false;
}

// Walks the focused drop-down list with the arrow keys (as a person does without opening it)
// until it shows `text`; false when no entry has that text.
inline bool Choose(QComboBox* box, const QString& text)
{
    if (!TabTo(box))
        return false;
    const int wanted = box->findText(text);
    if (wanted < 0)
        return false;
    Key(Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentIndex() != wanted; ++i)
        Key(Qt::Key_Down);
    return box->currentIndex() == wanted;
}

// Types the first letter of `text` into the focused drop-down list until it shows `text`:
// each press moves on to the next entry that begins with it, as a closed list does. For the
// lists in which the arrow keys leave the cell (a grid's cell list).
inline bool TypeToChoose(QComboBox* box, const QString& text)
{
    if (!HasFocus(box) || box->findText(text) < 0)
        return false;
    for (int i = 0; i < box->count() && box->currentText() != text; ++i)
        Type(text.left(1));
    return box->currentText() == text;
}

// Clicks the tab of a tab widget, as a person picks a page with the mouse.
inline void ClickTab(QTabWidget* tabs, int index)
{
    QWidget* bar = tabs->tabBar();
    const QRect rect = tabs->tabBar()->tabRect(index);
    Click(bar, rect.center());
}

}  // namespace kbd
