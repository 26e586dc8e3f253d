/*
 * Builds the settings dialogs over a document's image and hands each to the caller: Scan Info and
 * Alarm wrap one page in a CSettingsDialog, Basic Setting uses its own dialog class.
 */
#include "gui/settings/settings_dialogs.h"

#include "gui/document/program_doc.h"
#include "gui/settings/basic_setting_dialog.h"
#include "gui/settings/basic_setting_pages.h"
#include "gui/settings/tab_host.h"

std::unique_ptr<QDialog> MakeScanInfoDialog(CProgramDoc& doc, QWidget* parent)
{
    // The page is made without a parent; the dialog's constructor puts it into its scroll area.
    return std::make_unique<CSettingsDialog>(QObject::tr("Scan Info"), QStringLiteral("scanInfoDialog"),
                                             MakeScanInfoPage(doc.image(), nullptr), parent);
}

std::unique_ptr<QDialog> MakeBasicSettingDialog(CProgramDoc& doc, QWidget* parent)
{
    return std::make_unique<CBasicSettingDialog>(doc.image(), parent);
}

std::unique_ptr<QDialog> MakeAlarmDialog(CProgramDoc& doc, QWidget* parent)
{
    return std::make_unique<CSettingsDialog>(QObject::tr("Alarm"), QStringLiteral("alarmDialog"),
                                             MakeAlarmPage(doc.image(), nullptr), parent);
}
