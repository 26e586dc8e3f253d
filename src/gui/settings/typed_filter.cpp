/*
 * Applies a field's typed-character rule as a QValidator: each edit is run through the core's
 * FilterTypedText and replaced by what it keeps. The cursor moves back by the characters dropped
 * before it, and the result is always Acceptable.
 */
#include "gui/settings/typed_filter.h"

#include "settings/engine.h"

CTypedFilter::CTypedFilter(const dpmr::settings::TextSpec& spec, QObject* parent) : QValidator(parent), spec_(spec) {}

QValidator::State CTypedFilter::validate(QString& input, int& pos) const
{
    // Only the characters before the cursor move it when they are dropped.
    const QString before = input.left(pos);
    dpmr::settings::TextSpec unlimited = spec_;
    // The part before the cursor is filtered without the limit, so the cursor counts only dropped
    // characters; the min keeps it inside the kept text when the limit cuts the end.
    unlimited.limit = 0;
    const QString keptBefore = QString::fromStdString(dpmr::settings::FilterTypedText(unlimited, before.toStdString()));
    const QString kept = QString::fromStdString(dpmr::settings::FilterTypedText(spec_, input.toStdString()));
    if (kept != input) {
        input = kept;
        pos = static_cast<int>(std::min(keptBefore.size(), kept.size()));
    }
    return Acceptable;
}
