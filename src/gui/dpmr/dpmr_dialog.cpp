#include "gui/dpmr/dpmr_dialog.h"

#include <QTabWidget>

#include "gui/document/program_doc.h"
#include "gui/dpmr/contact_page.h"
#include "gui/dpmr/dpmr_basic_page.h"
#include "gui/dpmr/encrypt_page.h"
#include "gui/dpmr/group_rx_page.h"
#include "gui/dpmr/outbox_page.h"
#include "gui/settings/tab_host.h"

namespace {

CSettingsPage* MakeBasicPage(CProgramDoc& doc, QWidget* parent)
{
    return new CDpmrBasicPage(doc.image(), doc.dpmrCodes(), parent);
}

CSettingsPage* MakeEncryptPage(CProgramDoc& doc, QWidget* parent)
{
    return new CEncryptPage(doc.image(), doc.defaultKey(), parent);
}

template <typename Page>
CSettingsPage* MakeListPage(CProgramDoc& doc, QWidget* parent)
{
    return new Page(doc.image(), parent);
}

CSettingsPage* MakeContactPage(CProgramDoc& doc, QWidget* parent)
{
    auto* page = new CContactPage(doc.image(), parent);
    if (!doc.isUntitled())
        page->setDocumentPath(doc.fileName());
    return page;
}

}  // namespace

std::span<const DpmrPageRow> DpmrPages()
{
    static const DpmrPageRow kRows[] = {
        {"Basic", MakeBasicPage},
        {"Encrypt", MakeEncryptPage},
        {"Contact", MakeContactPage},
        {"Outbox", MakeListPage<COutboxPage>},
        {"Group rx", MakeListPage<CGroupRxPage>},
    };
    return kRows;
}

std::unique_ptr<QDialog> MakeDpmrDialog(CProgramDoc& doc, QWidget* parent)
{
    auto host = std::make_unique<CTabHost>(QStringLiteral("dPMR"), QStringLiteral("dpmrDialog"), parent);
    for (const DpmrPageRow& row : DpmrPages()) {
        if (row.make)
            host->addPage(QString::fromUtf8(row.caption), row.make(doc, host->tabs()));
    }
    host->start();
    return host;
}
