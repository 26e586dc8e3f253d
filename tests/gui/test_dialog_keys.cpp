// The keys of the dialogs themselves: page switching in the tab hosts (from inside a
// drop-down list, which must not take the keys as steps of its value), where the focus
// starts and the order Tab follows, Esc and Alt+C closing a dialog as its Close does, and an
// Alt+letter that is no access key typing nothing. Keys go to the focused widget and the
// focus moves by Tab, mnemonics and clicks (keyboard.h).
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUndoStack>

#include "codeplug/offsets.h"
#include "gui/common/access_keys.h"
#include "gui/settings/tab_host.h"
#include "keyboard.h"
#include "settings/side_key_page.h"
#include "test_app_fixture.h"
#include "values/frequency.h"

using apptest::Window;

namespace {

// Puts a value into a field as a person does: a table cell is opened with Enter and typed
// into; an empty text chooses a drop-down list's next entry; anything else is typed over the
// field's text. The focus stays in the field (or the table).
void EnterValue(QDialog& dialog, const QString& field, const QString& text)
{
    auto* target = dialog.findChild<QWidget*>(field);
    QVERIFY2(target, qPrintable(field));
    if (qobject_cast<QTableWidget*>(target)) {
        QVERIFY(kbd::TabTo(target));
        kbd::Press(QLatin1Char('\r') + text + QLatin1Char('\r'));
    } else if (text.isEmpty()) {
        QVERIFY(kbd::TabTo(target));
        kbd::Key(Qt::Key_Down);
    } else {
        QVERIFY(kbd::TypeInto(target, text));
    }
}

// The letters that reach a control of `window` with Alt: its labels', buttons', group
// titles', tabs' and menus' access keys, as far as they are shown.
QString BoundLetters(QWidget* window)
{
    QString keys;
    const auto add = [&](const QString& text) {
        if (const QChar key = dpmr::gui::AccessKeyOf(text); !key.isNull())
            keys += key;
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            add(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(group->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
        else if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (QAction* a : bar->actions())
                add(a->text());
    }
    return keys;
}

// Up to three letters that no control of the window is reached by: F and I first, as a
// person's stray Alt+F, Alt+I.
QString UnboundLetters(QWidget* window)
{
    const QString bound = BoundLetters(window);
    QString free;
    for (const QChar c : QStringLiteral("fiqjxzkwybvg")) {
        if (!bound.contains(c) && free.size() < 3)
            free += c;
    }
    return free;
}

// What every field of a window shows: texts, choices, check marks and cells.
QStringList Shown(const QWidget* window)
{
    QStringList shown;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName() + QLatin1Char('=');
        if (auto* edit = qobject_cast<const QLineEdit*>(w))
            shown << name + edit->text() + (edit->isEnabled() ? QString() : QStringLiteral(" (greyed)"));
        else if (auto* box = qobject_cast<const QComboBox*>(w))
            shown << name + box->currentText() + QLatin1Char('#') + QString::number(box->currentIndex());
        else if (auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable())
            shown << name + (button->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
        else if (auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c)
                    shown << name + model->index(r, c).data().toString();
        }
    }
    return shown;
}

// Presses Alt and each letter at the focused control; what the window shows and where the
// focus is must not change. Returns the controls where they did.
QStringList AltLettersChangeNothing(QWidget* window, const QString& letters)
{
    QWidget* focus = QApplication::focusWidget();
    const QStringList before = Shown(window);
    for (const QChar c : letters)
        kbd::Key(static_cast<Qt::Key>(Qt::Key_A + (c.unicode() - u'a')), Qt::AltModifier);
    QStringList faults;
    if (QApplication::focusWidget() != focus)
        faults << QStringLiteral("the focus left ") + (focus ? focus->objectName() : QStringLiteral("nothing"));
    const QStringList after = Shown(window);
    for (qsizetype i = 0; i < after.size() && i < before.size(); ++i) {
        if (after[i] != before[i])
            faults << QStringLiteral("%1 became %2 at %3")
                          .arg(before[i], after[i], focus ? focus->objectName() : QString());
    }
    return faults;
}

}  // namespace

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

    // Alt+C closes "Channel edit", "VFO mode" and "PMS Channel", storing what was typed;
    // Enter does not.
    void altCClosesAndStores_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("VFO") << "editVfo";
        QTest::newRow("PMS ch") << "editPms";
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
            const bool pms = command == QLatin1String("editPms");
            EnterValue(*dialog, pms ? QStringLiteral("pmsTable") : QStringLiteral("rxFreq"), QStringLiteral("446.1"));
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
        const int record = command == QLatin1String("editVfo")   ? dpmr::off::kVfo
                           : command == QLatin1String("editPms") ? dpmr::off::kPms
                                                                 : dpmr::off::kChannels;
        QCOMPARE(dpmr::ReadFrequency(w.frame->document().image(), record), 44610000);
    }

    // Esc closes every dialog as its Close does, with the focus in a field that holds an edit:
    // the edit is stored and the dialog is one step on the undo stack.
    void escapeClosesAsCloseDoes_data() { apptest::OneEditPerDialog(); }
    void escapeClosesAsCloseDoes()
    {
        QFETCH(QString, command);
        QFETCH(QString, label);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        Window w;
        QVERIFY(kbd::ShowActive(w.frame.get()));
        w.frame->document().StoreTable();  // the table store a dialog may run first changes nothing now
        const QByteArray before = apptest::Bytes(w.frame->document().image());
        const int steps = w.frame->document().undoStack().count();
        bool closedByEsc = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            EnterValue(*dialog, field, typed);
            kbd::Key(Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 3000);
            closedByEsc = !dialog->isVisible();
            if (!closedByEsc)
                dialog->close();
        });
        w.trigger(command.toLatin1().constData());
        QVERIFY(closedByEsc);
        QVERIFY(apptest::Bytes(w.frame->document().image()) != before);
        QCOMPARE(w.frame->document().undoStack().count(), steps + 1);
        QCOMPARE(w.frame->document().undoStack().undoText(), label);
    }

    // An Alt+letter that no control of the window is reached by types nothing: at every stop
    // of the tab order of every page of every dialog, nothing shown changes and the focus
    // stays.
    void strayAltLettersTypeNothing_data()
    {
        QTest::addColumn<QString>("command");
        for (const QString& c : apptest::CommandNames())
            QTest::newRow(qPrintable(c)) << c;
    }
    void strayAltLettersTypeNothing()
    {
        QFETCH(QString, command);
        Window w;
        w.typeRxFrequency(1, QStringLiteral("446.1"));  // "Channel edit" opens on a channel in use
        QStringList faults;
        int stops = 0;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            auto* tabs = dialog->findChild<QTabWidget*>();
            for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
                const QString letters = UnboundLetters(dialog);
                QVERIFY(!letters.isEmpty());
                QWidget* first = QApplication::focusWidget();
                for (int i = 0; i < 100; ++i) {
                    faults << AltLettersChangeNothing(dialog, letters);
                    ++stops;
                    kbd::Key(Qt::Key_Tab);
                    if (QApplication::focusWidget() == first)
                        break;
                }
                kbd::Key(Qt::Key_Tab, Qt::ControlModifier);
            }
            dialog->close();
        });
        w.trigger(command.toLatin1().constData());
        QVERIFY(stops > 1);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The same in the channel table's editor: the letters do not reach the typed frequency.
    void strayAltLettersInTheChannelTable()
    {
        Window w;
        auto* grid = w.frame->findChild<QTableWidget*>(QStringLiteral("channelTable"));
        QVERIFY(grid && kbd::ShowActive(w.frame.get()));
        QVERIFY(kbd::HasFocus(grid) || kbd::TabTo(grid));
        QVERIFY(kbd::MoveTo(grid, 1, 1));
        kbd::Key(Qt::Key_Return);
        auto* editor = w.frame->findChild<QLineEdit*>(QStringLiteral("freqEditor"));
        QVERIFY(editor && kbd::HasFocus(editor));
        kbd::Type(QStringLiteral("446.1"));
        const QString letters = UnboundLetters(w.frame.get());
        QVERIFY(!letters.isEmpty());
        QCOMPARE(AltLettersChangeNothing(w.frame.get(), letters), QStringList());
        kbd::Key(Qt::Key_Return);
        QCOMPARE(w.cell(2, 1), QStringLiteral("446.10000"));
    }

    // "Side Key": the focus starts on P0's short press and Tab reads the page as it is laid
    // out, key by key, the time last.
    void sideKeyPageReadsInOrder()
    {
        Window w;
        QStringList order;
        QTimer::singleShot(0, [&] {
            auto* host = qobject_cast<CTabHost*>(QApplication::activeModalWidget());
            QVERIFY(host && kbd::ShowActive(host));
            kbd::Key(Qt::Key_Tab, Qt::ControlModifier);
            kbd::Key(Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(host->tabs()->tabText(host->tabs()->currentIndex()).remove(QLatin1Char('&')),
                     QStringLiteral("Side Key"));
            for (int i = 0; i < 12; ++i) {
                order << QApplication::focusWidget()->objectName();
                kbd::Key(Qt::Key_Tab);
            }
            host->close();
        });
        w.trigger("editBasicSetting");
        QStringList expected;
        for (int key = 0; key < dpmr::settings::kSideKeyCount; ++key)
            expected << QString::fromStdString(dpmr::settings::SideKeyField(key, false))
                     << QString::fromStdString(dpmr::settings::SideKeyField(key, true));
        const std::string_view time = dpmr::settings::kLongKeyTime;
        expected << QString::fromLatin1(time.data(), static_cast<qsizetype>(time.size()))
                 << QStringLiteral("closeButton");
        QCOMPARE(order, expected);
    }
};

APP_TEST_MAIN(TestDialogKeys)
#include "test_dialog_keys.moc"
