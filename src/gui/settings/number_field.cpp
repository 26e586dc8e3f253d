#include "gui/settings/number_field.h"

#include <QLineEdit>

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
    // The box's own limit leaves room for the special word; the filter keeps typed digits to
    // the field's limit.
    if (field.text.limit > 0)
        lineEdit()->setMaxLength(std::max(field.text.limit, static_cast<int>(word.size())));
    if (!field.text.allowed.empty()) {
        auto* filter = new CTypedFilter(field.text, lineEdit());
        filter->setKeptWord(word);
        lineEdit()->setValidator(filter);
    }
    connect(lineEdit(), &QLineEdit::textEdited, this, &CNumberField::textEdited);
}

QString CNumberField::text() const { return lineEdit()->text(); }

void CNumberField::setText(const QString& text)
{
    // A stored number longer than the typing limit (195 in a two-digit box) is shown whole:
    // cut, it would be written back as another number by a close without an edit. The typed
    // filter, which holds what a person types to the field's limit, is not asked here.
    if (lineEdit()->maxLength() < text.size())
        lineEdit()->setMaxLength(static_cast<int>(text.size()));
    const QValidator* filter = lineEdit()->validator();
    lineEdit()->setValidator(nullptr);
    lineEdit()->setText(text);
    lineEdit()->setValidator(filter);
}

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
