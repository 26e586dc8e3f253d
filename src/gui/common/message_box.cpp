/*
 * Sends every box through show(). show() first records the combined text and counts the box. Then
 * it either returns an answer a test gave beforehand or builds and runs a modal QMessageBox. An
 * answer given with setNextAnswer is used for one box and then dropped. error and information fix
 * the icon and offer OK alone; question passes on the caller's buttons and default.
 */
#include "message_box.h"

#include <QAbstractButton>
#include <QTextEdit>

#include <optional>

namespace dpmr::gui {

namespace {
// This state is shared by all boxes in the process. An empty g_nextAnswer means boxes are really
// shown.
std::optional<QMessageBox::StandardButton> g_nextAnswer;
QString g_lastText;
int g_shown = 0;
}  // namespace

void MessageBox::setNextAnswer(QMessageBox::StandardButton answer) { g_nextAnswer = answer; }
void MessageBox::clearNextAnswer() { g_nextAnswer.reset(); }
QString MessageBox::lastText() { return g_lastText; }
int MessageBox::shownCount() { return g_shown; }

QMessageBox::StandardButton MessageBox::show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                             const QString& detail, const QString& list,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    // The parts are joined by newlines. Text "A", detail "B" and list "x\ny" give "A\nB\nx\ny";
    // with no detail they give "A\nx\ny".
    g_lastText = detail.isEmpty() ? text : text + QLatin1Char('\n') + detail;
    if (!list.isEmpty())
        g_lastText += QLatin1Char('\n') + list;
    // The count goes up before the prepared answer is checked, so boxes answered in advance are
    // counted too.
    ++g_shown;
    if (g_nextAnswer) {
        const QMessageBox::StandardButton answer = *g_nextAnswer;
        // The answer is dropped before it is returned, so a second box in the same action is shown
        // unless a test sets another answer.
        g_nextAnswer.reset();
        return answer;
    }
    QMessageBox box(icon, caption(), text, buttons, parent);
    box.setDefaultButton(defaultButton);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    if (!list.isEmpty()) {
        // The detailed text is a scrollable box behind a "Show Details..." button (the box's
        // one action-role button); it is opened at once, since the list is what the text is about.
        box.setDetailedText(list);
        // Wide enough for a line of the list, high enough for several.
        if (auto* lines = box.findChild<QTextEdit*>()) {
            // Sized from the edit's own font: 72 average characters wide and exactly 10 lines
            // high.
            const QFontMetrics metrics(lines->font());
            lines->setMinimumWidth(metrics.averageCharWidth() * 72);
            lines->setFixedHeight(metrics.lineSpacing() * 10);
        }
        // Clicking the action-role button opens the details before the box is shown.
        for (QAbstractButton* button : box.buttons()) {
            if (box.buttonRole(button) == QMessageBox::ActionRole)
                button->click();
        }
    }
    box.setAccessibleName(caption());
    box.setAccessibleDescription(text);
    // exec returns the pressed standard button's value, which is cast back to the enum.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBox::error(QWidget* parent, const QString& text, const QString& detail, const QString& list)
{
    show(parent, QMessageBox::Warning, text, detail, list, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::information(QWidget* parent, const QString& text)
{
    show(parent, QMessageBox::Information, text, {}, {}, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton MessageBox::question(QWidget* parent, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton, const QString& detail,
                                                 const QString& list)
{
    return show(parent, QMessageBox::Question, text, detail, list, buttons, defaultButton);
}

}  // namespace dpmr::gui
