// The tab host and the stand-alone settings dialog: when pages load and store, the keys that
// never close a host, and a page built from a field table going through the image.
#include <QtTest>

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "codeplug/codeplug.h"
#include "gui/settings/field_page.h"
#include "gui/settings/number_field.h"
#include "gui/settings/tab_host.h"
#include "keyboard.h"

using namespace dpmr::settings;

namespace {

QStringList journal;

// A page that only notes what the host asks of it.
class CRecordingPage : public CSettingsPage {
public:
    explicit CRecordingPage(QString name) : name_(std::move(name)) { journal << "load " + name_; }
    void load() override { journal << "load " + name_; }
    void store() override { journal << "store " + name_; }

private:
    QString name_;
};

// Two fields on one byte of a test page: a number 5..50 (clamped) in the low bits' byte and a
// check box on bit 7 of the next byte; bit 0 of that byte belongs to nobody.
constexpr Field kFields[] = {
    number("delay", "Delay", at(0), {.min = 5, .max = 50, .grid = 5}, 2),
    check("beep", "Beep", bits(1, 0x80)),
};
constexpr PageDef kPage{kFields, 0x1420, {}};

}  // namespace

class TestTabHost : public QObject {
    Q_OBJECT
private slots:
    void init() { journal.clear(); }

    void pagesLoadOnEntryAndStoreOnLeaveAndClose()
    {
        CTabHost host(QStringLiteral("Host"), QStringLiteral("hostDialog"));
        host.addPage(QStringLiteral("One"), new CRecordingPage(QStringLiteral("one")));
        host.addPage(QString(), new CRecordingPage(QStringLiteral("hidden")));
        host.addPage(QStringLiteral("Two"), new CRecordingPage(QStringLiteral("two")));
        host.start();
        QCOMPARE(host.tabs()->count(), 2);
        QCOMPARE(journal, (QStringList{"load one", "load hidden", "load two"}));

        journal.clear();
        QVERIFY(kbd::ShowActive(&host));
        QVERIFY(journal.isEmpty());
        kbd::ClickTab(host.tabs(), 1);
        QCOMPARE(journal, (QStringList{"store one", "load two"}));

        journal.clear();
        kbd::Key(Qt::Key_Return);
        QVERIFY(host.isVisible());
        QVERIFY(journal.isEmpty());

        // Esc closes as "Close" does: every page stores, once.
        kbd::Key(Qt::Key_Escape);
        QCOMPARE(journal, (QStringList{"store one", "store hidden", "store two"}));
        QVERIFY(!host.isVisible());
        host.close();
        QCOMPARE(journal.size(), 3);
    }

    void standAloneDialogClosesOnEnterAndEscAndStores_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void standAloneDialogClosesOnEnterAndEscAndStores()
    {
        QFETCH(int, key);
        CSettingsDialog dialog(QStringLiteral("Alone"), QStringLiteral("aloneDialog"),
                               new CRecordingPage(QStringLiteral("page")));
        QVERIFY(kbd::ShowActive(&dialog));
        kbd::Key(Qt::Key(key));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(journal, (QStringList{"load page", "store page"}));
    }

    // A field page: widgets named from the table, a number normalised when the person leaves
    // it, and a store that changes only the rows' own bits.
    void fieldPageThroughTheImage()
    {
        dpmr::Codeplug image;
        image.setByte(0x1420, 47);    // off the grid: loads as 45
        image.setByte(0x1421, 0x01);  // bit 0 is nobody's
        CTabHost host(QStringLiteral("Host"), QStringLiteral("hostDialog"));
        auto* first = new CFieldPage(kPage, image, {{"delay", "beep"}});
        auto* second = new CFieldPage(kPage, image, {{"delay"}});
        host.addPage(QStringLiteral("First"), first);
        host.addPage(QStringLiteral("Second"), second);
        host.start();
        QVERIFY(kbd::ShowActive(&host));

        auto* delay = first->findChild<CNumberField*>(QStringLiteral("delay"));
        QVERIFY(delay);
        QCOMPARE(delay->accessibleName(), QStringLiteral("Delay"));
        QCOMPARE(delay->text(), QStringLiteral("45"));
        auto* beep = first->findChild<QCheckBox*>(QStringLiteral("beep"));
        QVERIFY(beep && !beep->isChecked());
        kbd::Click(beep);
        QVERIFY(beep->isChecked());

        // Typed 70, then the focus moves on: clamped to 50.
        QVERIFY(kbd::TypeInto(delay, QStringLiteral("70")));
        QVERIFY(kbd::TabTo(beep));
        QTRY_COMPARE(delay->text(), QStringLiteral("50"));

        // The second tab shows what the first stored when it was left.
        kbd::ClickTab(host.tabs(), 1);
        QCOMPARE(image.byte(0x1420), 50);
        QCOMPARE(second->findChild<CNumberField*>(QStringLiteral("delay"))->text(), QStringLiteral("50"));
        host.close();
        QCOMPARE(image.byte(0x1421), 0x81);
    }
};

QTEST_MAIN(TestTabHost)
#include "test_tab_host.moc"
