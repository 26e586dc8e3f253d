// CTypedFilter: a field's typed-character filter as a validator, so that typing and pasting
// go through the same rule: characters outside the field's set are dropped and the rest
// upper-cased, as the core's FilterTypedText does.
#pragma once

#include <QValidator>

#include "settings/field.h"

class CTypedFilter : public QValidator {
    Q_OBJECT

public:
    CTypedFilter(const dpmr::settings::TextSpec& spec, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

    // A number field's special word ("continuous") stands in the box as it is, though the
    // filter would not let its letters be typed.
    void setKeptWord(const QString& word) { keptWord_ = word; }

private:
    dpmr::settings::TextSpec spec_;
    QString keptWord_;
};
