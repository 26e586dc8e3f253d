// CGridCellEdit: the one-line editor a CGridCtrl places over the cell being edited (and the
// text part of its choice-list editor). It applies the column's rules to what is typed:
//  - a typed character is checked in its upper-case form against the allowed characters
//    (when the set is not empty) and inserted as typed, so "a" passes a set of "ABCDEF";
//    Backspace passes only when the set holds "\b", as every set the pages use does;
//  - no more characters than the text limit (when set); a longer text already in the cell
//    is shown whole, never cut; an allowed character typed or pasted past the limit is
//    dropped and reported (limitReached), so that the grid can say why;
//  - characters typed with Alt are dropped;
//  - a paste keeps only the allowed characters, up to the limit; drops and the X11 middle
//    button paste are off.
// The keys that end an edit are the grid's business (it filters this editor's events).
#pragma once

#include <QLineEdit>

class CGridCellEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CGridCellEdit(QWidget* parent = nullptr);

    // limit 0 = no limit; an empty set allows every character.
    void setRules(int textLimit, const QString& allowed);
    bool allows(QChar typed) const;

    // The width the editor wants for its text: never narrower than its cell, never past
    // rightEdge (both in the parent's coordinates).
    void setCellGeometry(const QRect& cell, int rightEdge);

signals:
    // A character the column allows was dropped because the text is at its limit.
    void limitReached();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The characters of text the column allows, and the part of them that may go in place
    // of the selection (within the limit).
    QString allowedPart(const QString& text) const;
    QString admissible(const QString& text) const;
    void widen();

    int textLimit_ = 0;
    QString allowed_;
    QRect cell_;
    int rightEdge_ = 0;
};
