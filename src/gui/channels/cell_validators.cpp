/*
 * Implements the two cell validators. Each one checks the whole text at every keystroke or paste
 * and returns only Acceptable or Invalid, so a text is either taken as it stands or refused.
 */
#include "gui/channels/cell_validators.h"

QValidator::State CFrequencyValidator::validate(QString& input, int& /*pos*/) const
{
    // Same length, so the cursor position stays right.
    input.replace(QLatin1Char(','), QLatin1Char('.'));
    for (const QChar c : input) {
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('.'))
            return Invalid;
    }
    return Acceptable;
}

QValidator::State CAliasValidator::validate(QString& input, int& /*pos*/) const
{
    // The length is checked first, so a 13th character is refused before any character is looked
    // at.
    if (input.size() > kMaxLength)
        return Invalid;
    for (const QChar c : input) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return Invalid;
    }
    return Acceptable;
}
