// CNumberField: a text box with up/down arrows whose steps follow a number field's rules
// (grid, step, wrap-round at the range ends, a word for a special value). The arrows and
// the Up/Down keys ask the core for the next text; leaving the box is left to the form.
#pragma once

#include <QAbstractSpinBox>

#include "settings/field.h"

class CNumberField : public QAbstractSpinBox {
    Q_OBJECT

public:
    CNumberField(const dpmr::settings::Field& field, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* editor() const { return lineEdit(); }

    // When set, an arrow only reports the step (the form decides what follows, as the
    // channel number does); otherwise the box steps itself by the field's rules.
    void setStepsReported(bool reported) { stepsReported_ = reported; }

    void stepBy(int steps) override;

signals:
    void stepped(int direction);
    void textEdited(const QString& text);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    dpmr::settings::NumberSpec spec_;
    bool stepsReported_ = false;
};
