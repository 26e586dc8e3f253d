// The "Basic setting" host, "Scan Info" and "Alarm" with their real widgets: which pages and
// tabs a host has, a tab switch going through the image, the keys that close or do not close
// each dialog, the typed-character filter, the alarm type greying, and the Edit menu rows
// storing the channel table first or not.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include "gui/settings/basic_setting_dialog.h"
#include "gui/settings/number_field.h"
#include "gui/settings/settings_dialogs.h"
#include "gui/settings/settings_page.h"
#include "keyboard.h"
#include "test_app_fixture.h"

using apptest::Window;

namespace {

dpmr::Codeplug NewCodeplug()
{
    dpmr::Codeplug image;
    dpmr::WriteNewCodeplugDefaults(image, dpmr::kStartupBand);
    return image;
}

QStringList TabCaptions(const QTabWidget* tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    return captions;
}

template <typename T>
T* Find(const QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("no widget %s", name);
    return w;
}

// Tabs to a box, types over its text and tabs on to `next`, as a person leaving the field does.
void TypeAndLeave(QWidget* box, const QString& text, QWidget* next)
{
    QVERIFY(kbd::TypeInto(box, text));
    QVERIFY(kbd::TabTo(next));
}

CProgramDoc& Doc(const Window& w) { return w.frame->document(); }

}  // namespace

class TestSettingsDialogs : public QObject {
    Q_OBJECT
private slots:
    // The visible tabs follow the page table; a removed tab's page is created and stored on
    // close but never shown: a stored four-digit password with the permit set passes through.
    void basicSettingTabsAndPasswordPassThrough()
    {
        dpmr::Codeplug image = NewCodeplug();
        image.setByte(0x1490, 0x00);
        image.setText(0x1492, 6, "4711", 6);
        image.setByte(0x1491, 0x5A);
        const dpmr::Codeplug before = image;

        QStringList visible;
        for (const BasicSettingPageRow& row : BasicSettingPages()) {
            if (!row.tabRemoved)
                visible << QString::fromLatin1(row.caption);
        }
        {
            CBasicSettingDialog host(image);
            QVERIFY(kbd::ShowActive(&host));
            QCOMPARE(host.windowTitle(), QStringLiteral("Basic setting"));
            QCOMPARE(TabCaptions(host.tabs()), visible);
            QVERIFY(!visible.contains(QStringLiteral("Password")));
            QCOMPARE(visible.mid(visible.size() - 2), (QStringList{"Tone and Light", "Menu"}));
            auto* password = Find<QWidget>(&host, "passwordPage");
            QVERIFY(password && !password->isVisible());
            QCOMPARE(Find<QLineEdit>(&host, "password")->text(), QStringLiteral("4711"));

            // Enter, where the focus is as the host opens and in a field, leaves it open; Esc
            // closes it as "Close" does.
            kbd::Key(Qt::Key_Return);
            auto* reset = Find<CNumberField>(&host, "menuResetTime");
            kbd::ClickTab(host.tabs(), 4);  // "Menu"
            QVERIFY(kbd::TabTo(reset));
            kbd::Key(Qt::Key_Return);
            QVERIFY(host.isVisible());
            kbd::Key(Qt::Key_Escape);
            QVERIFY(!host.isVisible());
        }
        // Nothing was edited: no byte changes, the Password page's included.
        QVERIFY(image == before);
    }

    // What one tab stores when it is left, the image holds; entering a tab loads from the
    // image as it then stands.
    void tabSwitchStoresAndReloads()
    {
        dpmr::Codeplug image = NewCodeplug();
        CBasicSettingDialog host(image);
        QVERIFY(kbd::ShowActive(&host));
        QCOMPARE(static_cast<QWidget*>(host.pageAt(3)), Find<QWidget>(&host, "toneLightPage"));
        QCOMPARE(static_cast<QWidget*>(host.pageAt(4)), Find<QWidget>(&host, "menuPage"));
        kbd::ClickTab(host.tabs(), 3);  // "Tone and Light"

        auto* callOut = Find<QCheckBox>(&host, "callOutTone");
        QCOMPARE(callOut->accessibleName(), QStringLiteral("Call out tone"));
        QVERIFY(!callOut->isChecked());
        kbd::Click(callOut);
        QVERIFY(callOut->isChecked());

        kbd::ClickTab(host.tabs(), 4);  // "Menu"
        QCOMPARE(image.byte(0x1438), 0xDC | 0x20);
        image.setByte(0x1438, 0x01);  // as if another page had stored it
        kbd::ClickTab(host.tabs(), 3);  // "Tone and Light"
        QVERIFY(!callOut->isChecked());
        QVERIFY(Find<QCheckBox>(&host, "callEndTone")->isChecked());
        // The light switches are never shown: no widgets, yet their bits pass through.
        QVERIFY(!host.findChild<QWidget*>(QStringLiteral("txLight")));
    }

    void menuResetTimeField()
    {
        dpmr::Codeplug image = NewCodeplug();
        CBasicSettingDialog host(image);
        QVERIFY(kbd::ShowActive(&host));
        kbd::ClickTab(host.tabs(), 4);  // "Menu"
        auto* reset = Find<CNumberField>(&host, "menuResetTime");
        auto* language = Find<QComboBox>(&host, "menuLanguage");
        QCOMPARE(reset->accessibleName(), QStringLiteral("Menu reset time (s)"));

        TypeAndLeave(reset, QStringLiteral("45x"), language);
        QTRY_COMPARE(reset->text(), QStringLiteral("10"));
        TypeAndLeave(reset, QStringLiteral("30"), language);
        QVERIFY(kbd::TabTo(reset, true));
        kbd::Key(Qt::Key_Up);
        QCOMPARE(reset->text(), QStringLiteral("5"));
        QVERIFY(kbd::Choose(language, language->itemText(1)));
        host.close();
        QCOMPARE(image.byte(0x1450), 5);
        QCOMPARE(image.byte(0x1451), 1);
    }

    // Enter and Esc close the stand-alone dialogs, which store as on any close.
    void scanInfoClosesOnEnterAndStores()
    {
        Window w;
        dpmr::Codeplug& image = Doc(w).image();
        image.setByte(0x14C2, 0);  // shows 0.5, stored as 5
        auto dialog = MakeScanInfoDialog(Doc(w), nullptr);
        QVERIFY(kbd::ShowActive(dialog.get()));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Scan Info"));
        auto* stop = Find<CNumberField>(dialog.get(), "stopTime");
        QCOMPARE(stop->text(), QStringLiteral("0.5"));
        auto* mode = Find<QComboBox>(dialog.get(), "scanMode");
        QCOMPARE(mode->currentText(), QStringLiteral("Carrier"));
        QCOMPARE(Find<QComboBox>(dialog.get(), "priorityChannel")->itemText(0), QStringLiteral("None"));
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("scanTxChannel")));

        TypeAndLeave(stop, QStringLiteral("2.7"), mode);
        QTRY_COMPARE(stop->text(), QStringLiteral("2.5"));
        QVERIFY(kbd::TabTo(stop, true));
        kbd::Key(Qt::Key_Up);
        QCOMPARE(stop->text(), QStringLiteral("3.0"));
        kbd::Key(Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(image.byte(0x14C2), 30);
    }

    void alarmFieldsAndTypeRule()
    {
        Window w;
        dpmr::Codeplug& image = Doc(w).image();
        image.setByte(0x150B, 255);  // exit delay "unlimited", a field with no widget
        auto dialog = MakeAlarmDialog(Doc(w), nullptr);
        QVERIFY(kbd::ShowActive(dialog.get()));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Alarm"));
        for (const char* hidden : {"workAlone", "workAloneTime", "upside", "exitDelay", "upsideAngle"})
            QVERIFY2(!dialog->findChild<QWidget*>(QString::fromLatin1(hidden)), hidden);
        QVERIFY(Find<QWidget>(dialog.get(), "autoContactGroup"));

        // The alarm type greys the transmit/receive cycle.
        auto* type = Find<QComboBox>(dialog.get(), "alarmType");
        auto* tx = Find<CNumberField>(dialog.get(), "txTime");
        auto* rx = Find<CNumberField>(dialog.get(), "rxTime");
        auto* cycle = Find<CNumberField>(dialog.get(), "cycle");
        QVERIFY(tx->isEnabled() && rx->isEnabled() && cycle->isEnabled());
        QVERIFY(kbd::Choose(type, QStringLiteral("only whistle")));
        QVERIFY(!tx->isEnabled() && !rx->isEnabled() && !cycle->isEnabled());
        QVERIFY(kbd::Choose(type, QStringLiteral("normal")));
        QVERIFY(tx->isEnabled() && rx->isEnabled() && cycle->isEnabled());

        // The word shows whole in a three-character box; typing takes digits only.
        QCOMPARE(cycle->text(), QStringLiteral("continuous"));
        auto* idCode = Find<QLineEdit>(dialog.get(), "idCode");
        TypeAndLeave(cycle, QStringLiteral("3a00"), idCode);
        QTRY_COMPARE(cycle->text(), QStringLiteral("continuous"));  // 300 is out of range
        QVERIFY(kbd::TabTo(cycle, true));
        kbd::Key(Qt::Key_Down);
        QCOMPARE(cycle->text(), QStringLiteral("255"));

        // The ID code filter: upper-cased, non-DTMF characters dropped.
        QVERIFY(kbd::TypeInto(idCode, QStringLiteral("a-E1*#")));
        QCOMPARE(idCode->text(), QStringLiteral("A1*#"));

        kbd::Key(Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(image.byte(0x14F0), 2);
        QCOMPARE(image.byte(0x14F7), 255);
        QCOMPARE(image.byte(0x150B), 255);
        const std::uint8_t code[] = {0x0A, 0x01, 0x0E, 0x0F, 0xFF};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(image.byte(0x14F8 + i), code[i]);
    }

    // A channel typed into the table reaches the image when "Scan Info" or "Basic setting"
    // opens, not when "Alarm" opens; the dialogs come in Edit menu order before "VFO".
    void editMenuRowsStoreTheTableFirst_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("stored");
        QTest::newRow("Scan Info") << "editScanInfo" << true;
        QTest::newRow("Basic setting") << "editBasicSetting" << true;
        QTest::newRow("Alarm") << "editAlarm" << false;
    }
    void editMenuRowsStoreTheTableFirst()
    {
        QFETCH(QString, action);
        QFETCH(bool, stored);
        Window w;
        QStringList order;
        for (const EditCommand& row : EditCommands())
            order << QString::fromLatin1(row.label);
        QVERIFY(order.indexOf(QStringLiteral("Scan Info")) < order.indexOf(QStringLiteral("Basic setting")));
        QVERIFY(order.indexOf(QStringLiteral("Basic setting")) < order.indexOf(QStringLiteral("Alarm")));
        QVERIFY(order.indexOf(QStringLiteral("Alarm")) < order.indexOf(QStringLiteral("VFO")));

        w.typeRxFrequency(3, QStringLiteral("446.125"));
        bool seenInImage = false;
        QString title;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            title = dialog->windowTitle();
            seenInImage = dpmr::ReadFrequency(Doc(w).image(), dpmr::ChannelRecordOffset(3)) == 44612500;
            dialog->close();
        });
        w.trigger(action.toLatin1().constData());
        QCOMPARE(title, QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(seenInImage, stored);
    }
};

APP_TEST_MAIN(TestSettingsDialogs)
#include "test_settings_dialogs.moc"
