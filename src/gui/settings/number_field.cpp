#include "gui/settings/number_field.h"

#include <QLineEdit>

#include "settings/engine.h"
#include "gui/settings/typed_filter.h"

CNumberField::CNumberField(const dpmr::settings::Field& field, QWidget* parent)
    : QAbstractSpinBox(parent), spec_(field.number)
{
    setKeyboardTracking(false);
    setAccelerated(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    if (field.text.limit > 0)
        lineEdit()->setMaxLength(field.text.limit);
    if (!field.text.allowed.empty())
        lineEdit()->setValidator(new CTypedFilter(field.text, lineEdit()));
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
