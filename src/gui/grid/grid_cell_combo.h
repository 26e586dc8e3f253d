// CGridCellCombo: the drop-down editor of a choice-list column. It offers the column's
// choices and also takes a typed text that is none of them (the grid's owner decides
// whether to accept it); its text part is a CGridCellEdit with the column's rules. No
// completion: a typed text stays exactly as typed. Up and Down step through the choices,
// Alt+Down or F4 opens the list.
#pragma once

#include <QComboBox>

class CGridCellEdit;

class CGridCellCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CGridCellCombo(QWidget* parent = nullptr);

    // Fills the list and shows text, which need not be one of the choices.
    void start(const QStringList& choices, const QString& text, int textLimit, const QString& allowed);
    CGridCellEdit* textEdit() const { return edit_; }
    // The cell's rectangle; the editor is at least as wide as its longest choice needs,
    // never past rightEdge.
    void setCellGeometry(const QRect& cell, int rightEdge);

private:
    CGridCellEdit* edit_ = nullptr;
};
