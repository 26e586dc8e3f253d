/*
 * Implements the rule-checking line editor. Keys, pastes and input-method commits pass through
 * allowedPart and admissible; drops, dragging, the context menu and the middle-button paste are
 * switched off. allowedPart filters characters against the set, and admissible also cuts the
 * result to the room the limit leaves once the selection is replaced. limitReached fires only when
 * that cut drops an allowed character. widen fits the editor to its text whenever the text
 * changes, within the cell and the right edge given by setCellGeometry.
 */
#include "gui/grid/grid_cell_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

CGridCellEdit::CGridCellEdit(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("gridCellEdit"));
    setAcceptDrops(false);
    setDragEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::textChanged, this, [this] { widen(); });
}

void CGridCellEdit::setRules(int textLimit, const QString& allowed)
{
    // A negative limit counts as 0, which means no limit.
    textLimit_ = std::max(textLimit, 0);
    allowed_ = allowed;
}

bool CGridCellEdit::allows(QChar typed) const
{
    // Only the upper-case form is looked up, so a set of upper-case letters also takes lower case;
    // an empty set takes everything.
    return allowed_.isEmpty() || allowed_.contains(typed.toUpper());
}

QString CGridCellEdit::allowedPart(const QString& text) const
{
    QString kept;
    for (QChar c : text) {
        // isPrint drops control characters such as tab and newline from pasted text even when the
        // set is empty. Backspace is not printable either, so it never enters the text.
        if (c.isPrint() && allows(c))
            kept += c;
    }
    return kept;
}

QString CGridCellEdit::admissible(const QString& text) const
{
    QString kept = allowedPart(text);
    if (textLimit_ > 0) {
        // The selection counts as free room because the insertion replaces it. For example, limit
        // 16 and a 14-character text with 3 selected leave room 5, so a 7-character paste keeps
        // its first 5.
        const qsizetype room = textLimit_ - (this->text().size() - selectedText().size());
        kept.truncate(std::max<qsizetype>(room, 0));
    }
    return kept;
}

void CGridCellEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) {
            const QString pasted = QGuiApplication::clipboard()->text();
            const QString kept = admissible(pasted);
            insert(kept);
            // The comparison is with the allowed part, not the raw paste, so dropping only
            // disallowed characters does not report the limit.
            if (kept.size() < allowedPart(pasted).size())
                emit limitReached();
        }
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Only a single printable character counts as typed text; keys such as arrows, Enter or
    // Backspace carry none.
    const bool character = typed.size() == 1 && typed[0].isPrint();
    if (event->modifiers() & Qt::AltModifier) {
        if (character) {
            event->accept();  // a system-key character
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Backspace is handled apart from typed characters because its text is not printable.
    if (event->key() == Qt::Key_Backspace) {
        if (allows(QChar(u'\b')))
            QLineEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    }
    // Ctrl combinations skip the checks and go straight to QLineEdit.
    if (character && !(event->modifiers() & Qt::ControlModifier)) {
        // An empty result comes either from a disallowed character, which is dropped silently, or
        // from an allowed one with no room left; only the second reports the limit.
        if (admissible(typed).isEmpty()) {
            if (!allowedPart(typed).isEmpty())
                emit limitReached();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CGridCellEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Committed input-method text is cut the same way as typed text, keeping the event's
    // replacement range.
    if (!event->commitString().isEmpty())
        event->setCommitString(admissible(event->commitString()), event->replacementStart(),
                               event->replacementLength());
    QLineEdit::inputMethodEvent(event);
}

void CGridCellEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();  // no selection paste past the rules
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CGridCellEdit::setCellGeometry(const QRect& cell, int rightEdge)
{
    cell_ = cell;
    rightEdge_ = rightEdge;
    widen();
}

void CGridCellEdit::widen()
{
    if (cell_.isNull())
        return;  // the text part of a choice editor: the drop-down places it
    // Room for the text, the caret and the frame the style draws.
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The text's width plus one average character for the caret and 4 pixels; sizeFromContents
    // then adds the frame the style draws.
    const QSize content(fontMetrics().horizontalAdvance(text()) + fontMetrics().averageCharWidth() + 4, height());
    const int wanted = style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, this).width();
    const int widest = std::max(rightEdge_ - cell_.x(), cell_.width());
    // The width stays between the cell's own width and the room up to rightEdge; the height and
    // position are always the cell's.
    setGeometry(cell_.x(), cell_.y(), std::clamp(wanted, cell_.width(), widest), cell_.height());
}
