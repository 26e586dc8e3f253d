// Character filters of the channel table's in-place text editors.
#pragma once

#include <QValidator>

// Frequency editor: digits and one kind of decimal point. A ',' (typed or pasted) is taken
// as the decimal point and shown as '.', so "145,5" means 145.5 MHz and never 1455 MHz.
// Any other character is refused. No length limit.
class CFrequencyValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Alias editor: the alias table holds one ASCII byte per character, so only printable ASCII
// (space to '~') is accepted, at most 12 characters. A typed or pasted text holding anything
// else (an accented letter, a euro sign, a tab) is refused whole.
class CAliasValidator : public QValidator {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 12;
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
