#include "gui/settings/basic_setting_dialog.h"

#include <QTabWidget>

#include "gui/settings/basic_pages.h"
#include "gui/settings/basic_setting_pages.h"
#include "gui/settings/settings_page.h"

std::span<const BasicSettingPageRow> BasicSettingPages()
{
    static const BasicSettingPageRow kRows[] = {
        {"Basic", MakeBasicPage, false},
        {"One key", MakeOneKeyPage, false},
        {"Side Key", MakeSideKeyPage, false},
        {"Tone and Light", MakeToneLightPage, false},
        {"Menu", MakeMenuPage, false},
        {"Password", MakePasswordPage, true},
    };
    return kRows;
}

CBasicSettingDialog::CBasicSettingDialog(dpmr::Codeplug& image, QWidget* parent)
    : CTabHost(tr("Basic setting"), QStringLiteral("basicSettingDialog"), parent)
{
    for (const BasicSettingPageRow& row : BasicSettingPages()) {
        // Made inside the dialog, so that a page's own tab order is set within the dialog's.
        CSettingsPage* page = row.make(image, tabs());
        // A page without a caption gets no tab: the host keeps it hidden.
        addPage(row.tabRemoved ? QString() : QString::fromLatin1(row.caption), page);
        if (row.tabRemoved)
            page->setAccessibleName(QString::fromLatin1(row.caption));
    }
    start();
}
