/*
 * Builds the Basic tab from the core page definition, made with the code defaults, and two columns
 * of field keys.
 */
#include "gui/dpmr/dpmr_basic_page.h"

namespace {

// Copies a span of field keys into a field page column, keeping their order.
CFieldPage::Column ColumnOf(std::span<const std::string_view> keys) { return {keys.begin(), keys.end()}; }

}  // namespace

CDpmrBasicPage::CDpmrBasicPage(dpmr::Codeplug& image, const dpmr::DpmrCodeSettings& codes, QWidget* parent)
    : CFieldPage(dpmr::DpmrBasicPageDef(codes), image,
                 {ColumnOf(dpmr::kDpmrBasicLeft), ColumnOf(dpmr::kDpmrBasicRight)}, parent)
{
    setObjectName(QStringLiteral("dpmrBasicPage"));
    setAccessibleName(tr("Basic"));
}
