#include "gui/settings/number_field.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "settings/engine.h"
#include "gui/settings/typed_filter.h"

CNumberField::CNumberField(const dpmr::settings::Field& field, QWidget* parent)
    : QAbstractSpinBox(parent), spec_(field.number)
{
    setKeyboardTracking(false);
    setAccelerated(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    const QString word = QString::fromUtf8(spec_.word.data(), static_cast<qsizetype>(spec_.word.size()));
    if (field.text.limit > 0)
        lineEdit()->setMaxLength(std::max(field.text.limit, static_cast<int>(word.size())));
    if (!field.text.allowed.empty()) {
        lineEdit()->setValidator(new CTypedFilter(field.text, lineEdit()));
    } else if (!word.isEmpty() && field.text.limit > 0) {
        // The word it shows for its special value ("Off"), else digits up to the limit; the
        // word may be longer than the digits the field takes.
        const QString pattern = QStringLiteral("%1|[0-9]{0,%2}")
                                    .arg(QRegularExpression::escape(word))
                                    .arg(field.text.limit);
        lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), lineEdit()));
    }
    connect(lineEdit(), &QLineEdit::textEdited, this, &CNumberField::textEdited);
}

QString CNumberField::text() const { return lineEdit()->text(); }

void CNumberField::setText(const QString& text) { lineEdit()->setText(text); }

void CNumberField::stepBy(int steps)
{
    const int direction = steps > 0 ? 1 : -1;
    if (stepsReported_) {
        emit stepped(direction);
        return;
    }
    setText(QString::fromStdString(dpmr::settings::ArrowNumberText(spec_, text().toStdString(), direction)));
    emit stepped(direction);
}
