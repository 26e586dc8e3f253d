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

private:
    dpmr::settings::TextSpec spec_;
};
