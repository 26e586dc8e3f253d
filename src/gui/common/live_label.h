// CLiveLabel: a note that the program changes while a person works (why an edit was refused,
// how many lines a filter keeps), made for a screen reader as much as for the eye:
//  - its accessible name is its text, so it is read as what it says; what the note is about
//    ("Contacts: note") is its accessible description;
//  - it offers its text through the accessibility text interface (a reader's review keys and
//    braille read it there);
//  - a change of text is announced: the name, the description of the change and the text
//    are reported to the accessibility clients as they change.
// Set the text through this class (setText hides QLabel's, which reports nothing).
#pragma once

#include <QLabel>

class CLiveLabel : public QLabel {
    Q_OBJECT

public:
    explicit CLiveLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    void clear() { setText(QString()); }
};
