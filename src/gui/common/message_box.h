// Message boxes captioned "Program", through one seam so tests can answer them in advance.
//
// A test calls MessageBox::setNextAnswer(...) before the action that would show a box;
// the next box is then not shown, its text is recorded in lastText() and the answer is
// returned as if the person had pressed that button.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace dpmr::gui {

class MessageBox {
public:
    // `detail` is a second paragraph under the text; `list`, a list of lines of any length
    // (every refused row of a file), goes in a scrollable box below, shown open. lastText()
    // holds all three.
    //
    // An OK box with the icon of a failure.
    static void error(QWidget* parent, const QString& text, const QString& detail = {}, const QString& list = {});
    static void information(QWidget* parent, const QString& text);
    // Yes / No / Cancel, or the buttons given.
    static QMessageBox::StandardButton question(
        QWidget* parent, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::StandardButton defaultButton = QMessageBox::Yes, const QString& detail = {},
        const QString& list = {});

    static QString caption() { return QStringLiteral("Program"); }

    // Test seam.
    static void setNextAnswer(QMessageBox::StandardButton answer);
    static void clearNextAnswer();
    static QString lastText();
    static int shownCount();

private:
    static QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                            const QString& detail, const QString& list,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);
};

}  // namespace dpmr::gui
