// The keys of the dialogs themselves: page switching in the tab hosts (from inside a
// drop-down list, which must not take the keys as steps of its value), where the focus
// starts, and Alt+C on the Close button of "Channel edit" and "VFO mode". Keys go to the
// focused widget and the focus moves by Tab, mnemonics and clicks (keyboard.h).
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "codeplug/offsets.h"
#include "gui/settings/tab_host.h"
#include "keyboard.h"
#include "test_app_fixture.h"
#include "values/frequency.h"

using apptest::Window;

class TestDialogKeys : public QObject {
    Q_OBJECT

private slots:
    void init() { dpmr::gui::MessageBox::clearNextAnswer(); }

    // Ctrl+PgDn, Ctrl+PgUp, Ctrl+Tab and Ctrl+Shift+Tab with the focus in a drop-down list
    // of the first page: the page changes, the list's value does not, and the focus is in
    // the first field of the page shown.
    void pageKeysFromInsideAList_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("list");       // a drop-down list of the first page
        QTest::addColumn<QString>("firstField");  // where the focus starts
        QTest::newRow("Basic setting") << "editBasicSetting" << "ste" << "sql";
        QTest::newRow("DTMF") << "editDtmf" << "pttIdType" << "speed";
        QTest::newRow("dPMR") << "editDpmr" << "stunType" << "radioName";
    }
    void pageKeysFromInsideAList()
    {
        QFETCH(QString, command);
        QFETCH(QString, list);
        QFETCH(QString, firstField);
        Window w;
        QStringList focusAtStart;
        QList<int> pages;
        QList<int> values;
        int before = -1;
        QTimer::singleShot(0, [&] {
            auto* host = qobject_cast<CTabHost*>(QApplication::activeModalWidget());
            QVERIFY(host && kbd::ShowActive(host));
            focusAtStart << QApplication::focusWidget()->objectName();
            auto* box = host->findChild<QComboBox*>(list);
            QVERIFY(box && kbd::TabTo(box));
            before = box->currentIndex();
            const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_PageDown, Qt::ControlModifier},
                {Qt::Key_PageUp, Qt::ControlModifier},
                {Qt::Key_Tab, Qt::ControlModifier},
                {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
            };
            for (const auto& [key, modifiers] : keys) {
                kbd::Key(key, modifiers);
                pages << host->tabs()->currentIndex();
                values << box->currentIndex();
                if (pages.size() == 1)  // on the second page now
                    focusAtStart << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
                if (host->tabs()->currentIndex() == 0)
                    QVERIFY(kbd::TabTo(box));
            }
            host->close();
        });
        w.trigger(command.toLatin1().constData());
        QCOMPARE(focusAtStart.value(0), firstField);
        QVERIFY2(!focusAtStart.value(1).isEmpty(), "no field of the second page has the focus");
        QCOMPARE(pages, (QList<int>{1, 0, 1, 0}));
        QCOMPARE(values, (QList<int>{before, before, before, before}));
    }

    // "Close" is the last stop of the tab order: Tab from it goes round to the first field.
    void closeComesLastInTheTabOrder()
    {
        Window w;
        QString afterClose;
        QTimer::singleShot(0, [&] {
            auto* host = qobject_cast<CTabHost*>(QApplication::activeModalWidget());
            QVERIFY(host && kbd::ShowActive(host));
            QVERIFY(kbd::TabTo(host->findChild<QPushButton*>(QStringLiteral("closeButton"))));
            kbd::Key(Qt::Key_Tab);
            kbd::Key(Qt::Key_Tab);  // past the tab strip
            afterClose = QApplication::focusWidget()->objectName();
            host->close();
        });
        w.trigger("editDpmr");
        QCOMPARE(afterClose, QStringLiteral("radioName"));
    }

    // In the one-key calls' lists, as in every grid, Up and Down take the choice shown and
    // move to the cell above or below instead of stepping through the choices.
    void upAndDownLeaveAOneKeyList()
    {
        Window w;
        QStringList shown;
        int rowAfter = -1;
        bool listOpenAfter = true;
        QTimer::singleShot(0, [&] {
            auto* host = qobject_cast<CTabHost*>(QApplication::activeModalWidget());
            QVERIFY(host && kbd::ShowActive(host));
            kbd::Key(Qt::Key_Tab, Qt::ControlModifier);  // "One key"
            auto* grid = host->findChild<QTableWidget*>(QStringLiteral("oneKeyGrid"));
            QVERIFY(grid && kbd::HasFocus(grid));
            kbd::Key(Qt::Key_Return);  // the list of call 1's "Call mode"
            auto* list = host->findChild<QComboBox*>(QStringLiteral("oneKeyCellList"));
            QVERIFY(list && list->isVisible());
            shown << list->currentText();
            kbd::Key(Qt::Key_Down);
            listOpenAfter = list->isVisible();
            rowAfter = grid->currentRow();
            shown << grid->item(0, 1)->text();
            host->close();
        });
        w.trigger("editBasicSetting");
        QVERIFY(!listOpenAfter);
        QCOMPARE(rowAfter, 1);
        QCOMPARE(shown.value(1), shown.value(0));  // the choice as it was, not the next one
    }

    // Alt+C closes "Channel edit" and "VFO mode", storing what was typed; Enter does not.
    void altCClosesAndStores_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("VFO") << "editVfo";
        QTest::newRow("Channel edit") << "channelEdit";
    }
    void altCClosesAndStores()
    {
        QFETCH(QString, command);
        Window w;
        bool openAfterEnter = false;
        bool closedByAltC = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            QVERIFY(kbd::TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("rxFreq")), QStringLiteral("446.1")));
            kbd::Key(Qt::Key_Tab);
            kbd::Key(Qt::Key_Return);
            openAfterEnter = dialog->isVisible();
            kbd::Key(Qt::Key_C, Qt::AltModifier);
            // A mnemonic presses the button as a click does, which takes a moment.
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 3000);
            closedByAltC = !dialog->isVisible();
            if (!closedByAltC)
                dialog->close();
        });
        w.trigger(command.toLatin1().constData());
        QVERIFY(openAfterEnter);
        QVERIFY(closedByAltC);
        const int record = command == QLatin1String("editVfo") ? dpmr::off::kVfo : dpmr::off::kChannels;
        QCOMPARE(dpmr::ReadFrequency(w.frame->document().image(), record), 44610000);
    }
};

APP_TEST_MAIN(TestDialogKeys)
#include "test_dialog_keys.moc"
