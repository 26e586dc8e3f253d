/*
 * Builds the remaining settings pages as CFieldPage instances over the image, each one naming its
 * rows column by column and getting an object name through Named. Most pages are a single column
 * of rows. The alarm page adds a group box of its own to the row layout that the CFieldPage
 * constructor made, and places it before the closing stretch.
 */
#include "gui/settings/basic_setting_pages.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>

#include "gui/settings/field_page.h"
#include "gui/settings/form_builder.h"
#include "settings/alarm_page.h"
#include "settings/menu_page.h"
#include "settings/password_page.h"
#include "settings/scan_info_page.h"
#include "settings/tone_light_page.h"

using namespace dpmr::settings;

namespace {

// Returns the same page it was given, so each factory can name the page in the same expression
// that builds it.
CFieldPage* Named(CFieldPage* page, const char* objectName)
{
    page->setObjectName(QString::fromLatin1(objectName));
    return page;
}

}  // namespace

CSettingsPage* MakeToneLightPage(dpmr::Codeplug& image, QWidget* parent)
{
    // The light switches are never shown: they have no widgets.
    return Named(new CFieldPage(ToneLightPage(), image,
                                {{"tone", "powerOnTone", "callOutTone", "lowVoltage", "exhaledEndTone",
                                  "singleCallTone", "groupCallTone", "callEndTone"}},
                                parent),
                 "toneLightPage");
}

CSettingsPage* MakeMenuPage(dpmr::Codeplug& image, QWidget* parent)
{
    return Named(new CFieldPage(MenuPage(), image, {{"menuResetTime", "menuLanguage"}}, parent), "menuPage");
}

CSettingsPage* MakePasswordPage(dpmr::Codeplug& image, QWidget* parent)
{
    return Named(new CFieldPage(PasswordPage(), image, {{"passwordPermit", "password"}}, parent), "passwordPage");
}

CSettingsPage* MakeScanInfoPage(dpmr::Codeplug& image, QWidget* parent)
{
    // One column of four rows, so the scan page has no spacing between columns.
    return Named(new CFieldPage(ScanInfoPage(), image, {{"scanMode", "priorityChannel", "stopTime", "resumeDelay"}},
                                parent),
                 "scanInfoPage");
}

CSettingsPage* MakeAlarmPage(dpmr::Codeplug& image, QWidget* parent)
{
    auto* page = Named(new CFieldPage(AlarmPage(), image,
                                      {{"alarmType", "idType", "idCode", "alarmTime", "txTime", "rxTime", "cycle"}},
                                      parent),
                       "alarmPage");
    // The "Auto contact" group stands at the top of the right column.
    auto* group = new QGroupBox(QObject::tr("Auto contact"), page);
    group->setObjectName(QStringLiteral("autoContactGroup"));
    auto* form = new QFormLayout(group);
    // These three rows are left out of the page's columns and appear only inside the group;
    // addRows skips any key that has no widget.
    page->widgets().addRows(form, {"autoContact", "txInterval", "queryInterval"});
    auto* column = new QVBoxLayout;
    column->addWidget(group);
    // The stretch below the group keeps it at the top of the column, whatever the height of the
    // left column.
    column->addStretch(1);
    // The CFieldPage constructor made a QHBoxLayout that ends in a stretch. Inserting at count() -
    // 1 puts the new items before that stretch. With one column the row is [form, stretch], count
    // 2: the spacing goes to index 1, the column then goes to index 2, giving [form, spacing,
    // column, stretch].
    auto* row = static_cast<QBoxLayout*>(page->layout());
    row->insertSpacing(row->count() - 1, 16);
    row->insertLayout(row->count() - 1, column);
    return page;
}
