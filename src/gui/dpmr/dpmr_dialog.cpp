#include "gui/dpmr/dpmr_dialog.h"

#include <QTabWidget>

#include <vector>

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
    std::vector<CSettingsPage*> pages;
    for (const DpmrPageRow& row : DpmrPages()) {
        if (row.make) {
            pages.push_back(row.make(doc, host->tabs()));
            host->addPage(QString::fromUtf8(row.caption), pages.back());
        }
    }
    // A contact import moves contacts to other record slots. Every other page holds what it
    // last loaded (and has stored whatever was edited on it when its tab was left), and all of
    // them store when the dialog closes: they load again, so that none writes a slot number
    // that now names another contact (a group receive list) or a stale "All call" state.
    for (CSettingsPage* page : pages) {
        if (auto* contacts = qobject_cast<CContactPage*>(page)) {
            QObject::connect(contacts, &CContactPage::listReplaced, host.get(), [pages, contacts] {
                for (CSettingsPage* other : pages) {
                    if (other != contacts)
                        other->load();
                }
            });
        }
    }
    host->start();
    return host;
}
