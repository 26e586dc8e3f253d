// The four list pages in a tab host, in the dialog's table order: opening and closing
// without an edit keeps a new codeplug byte for byte, and a contact added on "Contact"
// reaches "Group rx" once the tab is left.
#include <QtTest>

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "channels/contact_checks.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "dpmr/group_lists.h"
#include "gui/dpmr/contact_page.h"
#include "gui/dpmr/encrypt_page.h"
#include "gui/dpmr/group_rx_page.h"
#include "gui/dpmr/outbox_page.h"
#include "gui/settings/tab_host.h"
#include "keyboard.h"
#include "operations/new_codeplug.h"

using namespace dpmr;

namespace {

void AddPages(CTabHost& host, Codeplug& image)
{
    host.addPage(QStringLiteral("Encrypt"), new CEncryptPage(image, QStringLiteral("5D2B8E61")));
    host.addPage(QStringLiteral("Contact"), new CContactPage(image));
    host.addPage(QStringLiteral("Outbox"), new COutboxPage(image));
    host.addPage(QStringLiteral("Group rx"), new CGroupRxPage(image));
    host.start();
}

Codeplug NewCodeplug()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    CheckContactsAndGroups(image);  // as New does after its table load
    return image;
}

}  // namespace

class TestDpmrPagesInHost : public QObject {
    Q_OBJECT

private slots:
    void openAndCloseKeepsANewCodeplug()
    {
        Codeplug image = NewCodeplug();
        const Codeplug before = image;
        {
            CTabHost host(QStringLiteral("dPMR"), QStringLiteral("dpmrDialog"));
            AddPages(host, image);
            QVERIFY(kbd::ShowActive(&host));
            for (int i = 0; i < host.tabs()->count(); ++i)
                kbd::ClickTab(host.tabs(), i);
            host.close();
        }
        for (int i = 0; i < kImageSize; ++i)
            QVERIFY2(image.byte(i) == before.byte(i), qPrintable(QString::number(i, 16)));
    }

    void contactAddedReachesGroupRx()
    {
        Codeplug image = NewCodeplug();
        CTabHost host(QStringLiteral("dPMR"), QStringLiteral("dpmrDialog"));
        AddPages(host, image);
        QVERIFY(kbd::ShowActive(&host));
        kbd::ClickTab(host.tabs(), 1);
        kbd::Click(host.findChild<QPushButton*>(QStringLiteral("contactAdd")));
        kbd::ClickTab(host.tabs(), 3);
        auto* candidates = host.findChild<QListWidget*>(QStringLiteral("groupRxCandidates"));
        QCOMPARE(candidates->count(), 2);
        QCOMPARE(candidates->item(1)->text(), QString("Name 2"));
        kbd::ClickCell(candidates, 1, 0);  // the click selects that contact alone
        QCOMPARE(candidates->selectedItems(), QList<QListWidgetItem*>{candidates->item(1)});
        kbd::Click(host.findChild<QPushButton*>(QStringLiteral("groupRxAdd")));
        host.close();
        QCOMPARE(int(image.byte(GroupListOffset(1))), 2);
        QCOMPARE(int(image.byte(GroupListOffset(1) + 1)), 0xFF);
    }
};

QTEST_MAIN(TestDpmrPagesInHost)
#include "test_dpmr_pages_in_host.moc"
