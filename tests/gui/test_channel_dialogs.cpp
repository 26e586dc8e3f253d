// "Channel edit", "VFO mode" and "PMS Channel" driven through their real widgets: the
// wiring between widgets and the core forms, the keys, the labels, and the main window's
// rows that open them. With
// DPMR_SCREENSHOT_DIR set (run under xvfb-run, also with QT_SCALE_FACTOR=2) each dialog is
// saved there as a PNG to look at.
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "codeplug/codeplug.h"
#include "gui/channels/channel_edit_dlg.h"
#include "gui/channels/pms_dlg.h"
#include "gui/channels/vfo_dlg.h"
#include "gui/settings/number_field.h"
#include "keyboard.h"
#include "operations/new_codeplug.h"
#include "test_app_fixture.h"
#include "values/channel_record.h"
#include "values/frequency.h"

using namespace dpmr;

namespace {

// The band runs from 400.00000 to 470.00000 in the units ReadFrequency uses, tens of hertz
// (44600625 shows as "446.00625"); a typed 480 is pulled down to 47000000.
constexpr BandLimits kBand{40000000, 47000000};

// A fresh codeplug with the new-codeplug defaults written for kBand, so each test starts from the
// same bytes.
Codeplug NewImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kBand);
    return image;
}

// Puts rx at both r and r + 4 of the channel's record (the tests read r + 4 back as Tx), sets the
// four bytes after them to 0xFF and names the channel "Base".
void SetChannel(Codeplug& image, int n, std::int32_t rx)
{
    const int r = ChannelRecordOffset(n);
    WriteFrequency(image, r, rx);
    WriteFrequency(image, r + 4, rx);
    image.setRange(r + 8, std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF});
    WriteAlias(image, n, "Base");
}

// Does nothing unless DPMR_SCREENSHOT_DIR is set. The file name carries the scale factor, so "vfo"
// under QT_SCALE_FACTOR=2 becomes vfo-x2.png, and vfo-x1.png without it. A failed save is ignored
// and fails no test.
void Save(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("DPMR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    window->grab().save(QDir(dir).filePath(name + QStringLiteral("-x") + scale + QStringLiteral(".png")));
}

// Every shown field has an objectName, an accessible name and a label that is its buddy
// (a check box carries its own text).
void CheckLabels(QDialog& dialog)
{
    // Line edits inside a combo box or a CNumberField are those widgets' own editors. They are
    // skipped so that each field is counted and checked once, as its outer widget.
    QList<QWidget*> fields;
    for (auto* w : dialog.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
            continue;  // the editable list's own text box
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<CNumberField*>(w->parentWidget()))
            continue;
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<CNumberField*>(w) ||
            qobject_cast<QCheckBox*>(w))
            fields << w;
    }
    // The lower bound keeps the check from passing when the search finds almost nothing, for
    // example if the widget types change.
    QVERIFY(fields.size() > 10);
    for (QWidget* w : fields) {
        QVERIFY2(!w->objectName().isEmpty(), qPrintable(w->accessibleName()));
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        if (qobject_cast<QCheckBox*>(w))
            continue;
        // A field passes only if some label is its buddy and that label's text, with the mnemonic
        // '&' removed, equals the field's accessible name exactly.
        bool hasBuddy = false;
        for (auto* label : dialog.findChildren<QLabel*>())
            hasBuddy = hasBuddy || (label->buddy() == w && QString(label->text()).remove(QLatin1Char('&')) == w->accessibleName());
        QVERIFY2(hasBuddy, qPrintable(w->objectName()));
    }
}

template <typename T>
T* Find(QWidget& dialog, const char* name)
{
    // When the widget is missing, this logs its name and returns null, so the caller's QVERIFY on
    // the pointer fails with the name in the log.
    auto* w = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("no widget %s", name);
    return w;
}

}  // namespace

class TestChannelDialogs : public QObject {
    Q_OBJECT

private slots:
    // Channel 199 is the last one: Up wraps to channel 1 and loads its Rx, 445.00000. Leaving 199
    // has already stored the typed alias "Top", which Down then reloads.
    void channelEditSpinWrapsAndStores()
    {
        Codeplug image = NewImage();
        SetChannel(image, 199, 44600000);
        SetChannel(image, 1, 44500000);
        CChannelEditDlg dialog(image, kBand, 199);
        QVERIFY(kbd::ShowActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Channel edit"));
        auto* number = Find<CNumberField>(dialog, "channelNo");
        auto* alias = Find<QLineEdit>(dialog, "alias");
        auto* rx = Find<QLineEdit>(dialog, "rxFreq");
        QVERIFY(number && alias && rx);
        QCOMPARE(number->text(), QStringLiteral("199"));
        QVERIFY(kbd::TypeInto(alias, QStringLiteral("Top")));
        QVERIFY(kbd::TabTo(number, true));
        kbd::Key(Qt::Key_Up);
        QCOMPARE(number->text(), QStringLiteral("1"));
        QCOMPARE(rx->text(), QStringLiteral("445.00000"));
        QCOMPARE(ReadAlias(image, 199), std::string("Top"));
        kbd::Key(Qt::Key_Down);
        QCOMPARE(number->text(), QStringLiteral("199"));
        QCOMPARE(alias->text(), QStringLiteral("Top"));
        CheckLabels(dialog);
    }

    // In an empty channel, Tx and the channel type stay disabled and the type shows nothing until
    // an Rx is given. Leaving Rx fills in Tx, Digit, High power and scan.
    void channelEditTypingIntoAnEmptyChannel()
    {
        Codeplug image = NewImage();
        CChannelEditDlg dialog(image, kBand, 4);
        QVERIFY(kbd::ShowActive(&dialog));
        auto* rx = Find<QLineEdit>(dialog, "rxFreq");
        auto* tx = Find<QLineEdit>(dialog, "txFreq");
        auto* type = Find<QComboBox>(dialog, "channelType");
        auto* scan = Find<QCheckBox>(dialog, "scan");
        QVERIFY(rx && tx && type && scan);
        QVERIFY(!tx->isEnabled() && !type->isEnabled());
        QCOMPARE(type->currentIndex(), -1);
        QVERIFY(kbd::TabTo(rx));
        // The validator drops the x. On leaving the field, the entered 446.0063 is shown as
        // 446.00625.
        kbd::Type(QStringLiteral("44x6.0063"));  // the x is refused
        QCOMPARE(rx->text(), QStringLiteral("446.0063"));
        // Tab lands on the channel number because it is the only other enabled field. Leaving Rx
        // this way is what triggers its validation.
        QVERIFY(kbd::TabTo(Find<CNumberField>(dialog, "channelNo")));  // the one other field enabled
        QCOMPARE(rx->text(), QStringLiteral("446.00625"));
        QVERIFY(tx->isEnabled());
        QCOMPARE(tx->text(), QStringLiteral("446.00625"));
        QCOMPARE(type->currentText(), QStringLiteral("Digit"));
        QCOMPARE(Find<QComboBox>(dialog, "txPower")->currentText(), QStringLiteral("High"));
        QVERIFY(scan->isChecked());
        Save(&dialog, QStringLiteral("channel-edit"));
        dialog.close();
        // Closing stores the channel: the Tx copied from Rx is read back at r + 4 as 44600625.
        QCOMPARE(ReadFrequency(image, ChannelRecordOffset(4) + 4), 44600625);
    }

    // Enter in a field other than Rx does nothing; Esc closes and stores, the typed Rx
    // validated as if it were left.
    void channelEditEscape()
    {
        Codeplug image = NewImage();
        SetChannel(image, 8, 44600000);
        CChannelEditDlg dialog(image, kBand, 8);
        QVERIFY(kbd::ShowActive(&dialog));
        auto* alias = Find<QLineEdit>(dialog, "alias");
        auto* rx = Find<QLineEdit>(dialog, "rxFreq");
        QVERIFY(kbd::TabTo(alias));
        kbd::Key(Qt::Key_End);  // Tab selected the alias: add to it
        kbd::Type(QStringLiteral("X"));
        kbd::Key(Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // 480 is above the band and is never tabbed out of. The Esc that follows must validate it,
        // clamping it to 47000000, before storing.
        QVERIFY(kbd::TypeInto(rx, QStringLiteral("480")));
        kbd::Key(Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(QString::fromStdString(ReadAlias(image, 8)), QStringLiteral("BaseX"));
        QCOMPARE(ReadFrequency(image, ChannelRecordOffset(8)), 47000000);
    }

    // Tx is read-only and follows Rx and the offset. Direction item 1 adds the offset, item 2
    // subtracts it, and item 0 disables the offset field and makes Tx equal Rx.
    void vfoDirectionChange()
    {
        Codeplug image = NewImage();
        CVfoDlg dialog(image, kBand);
        QVERIFY(kbd::ShowActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("VFO mode"));
        auto* rx = Find<QLineEdit>(dialog, "rxFreq");
        auto* tx = Find<QLineEdit>(dialog, "txFreq");
        auto* offset = Find<QLineEdit>(dialog, "offsetFreq");
        auto* direction = Find<QComboBox>(dialog, "offsetDirection");
        QVERIFY(rx && tx && offset && direction);
        QVERIFY(tx->isReadOnly());
        QVERIFY(!offset->isEnabled());
        QVERIFY(kbd::TypeInto(rx, QStringLiteral("446")));
        kbd::Key(Qt::Key_Return);  // ignored: neither validates nor closes
        QVERIFY(dialog.isVisible());
        QVERIFY(kbd::TabTo(direction));
        QCOMPARE(rx->text(), QStringLiteral("446.00000"));
        QVERIFY(kbd::Choose(direction, direction->itemText(1)));
        QVERIFY(offset->isEnabled());
        // Item 1 is chosen with no offset typed yet. The default offset gives 446.00000 + 0.6 =
        // 446.60000.
        QCOMPARE(tx->text(), QStringLiteral("446.60000"));
        QVERIFY(kbd::TypeInto(offset, QStringLiteral("5")));
        QVERIFY(kbd::TabTo(direction));
        QCOMPARE(offset->text(), QStringLiteral("5.00000"));
        // With offset 5, Tx becomes 446 + 5 = 451.00000. The next choice, item 2, gives 446 − 5 =
        // 441.00000.
        QCOMPARE(tx->text(), QStringLiteral("451.00000"));
        QVERIFY(kbd::Choose(direction, direction->itemText(2)));
        QCOMPARE(tx->text(), QStringLiteral("441.00000"));
        QVERIFY(kbd::Choose(direction, direction->itemText(0)));
        QVERIFY(!offset->isEnabled());
        QCOMPARE(tx->text(), QStringLiteral("446.00000"));
        QVERIFY(kbd::Choose(direction, direction->itemText(1)));
        Save(&dialog, QStringLiteral("vfo"));
        CheckLabels(dialog);
        dialog.close();
        // After the close, the stored Tx is 45100000, the offset is 500000, and the bits under
        // mask 0x30 read 1, the index of the direction chosen last.
        QCOMPARE(ReadFrequency(image, 0x13A8 + 4), 45100000);
        QCOMPARE(image.bits(0x13A8 + 18, 0x30), 1);
        QCOMPARE(ReadFrequency(image, 0x13A8 + 12), 500000);
    }

    // Enter on the table opens the editor; Enter in it commits (clamped to the band) and
    // moves right; Enter on an empty text moves down; nothing is stored before the close.
    void pmsEditWithEnter()
    {
        Codeplug image = NewImage();
        CPmsDlg dialog(image, kBand);
        QVERIFY(kbd::ShowActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("PMS Channel"));
        QTableWidget* table = dialog.table();
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Low freq"));
        QVERIFY(kbd::TabTo(table));
        QVERIFY(kbd::MoveTo(table, 0, 1));
        kbd::Key(Qt::Key_Return);
        auto* editor = table->findChild<QLineEdit*>(QStringLiteral("pmsCellEditor"));
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasFocus());
        // Of "48a0" only 480 comes through, and committing clamps it to the band top, 470.00000.
        kbd::Type(QStringLiteral("48a0"));
        kbd::Key(Qt::Key_Return);  // the view commits on its next turn
        QTRY_COMPARE(table->item(0, 1)->text(), QStringLiteral("470.00000"));
        QTRY_COMPARE(table->currentColumn(), 2);
        // The byte is still 0xFF: the committed cell exists only in the table until the dialog
        // closes.
        QCOMPARE(int(image.byte(0x13C3)), 0xFF);
        QTRY_VERIFY(table->hasFocus());
        kbd::Key(Qt::Key_Return);
        editor = table->findChild<QLineEdit*>(QStringLiteral("pmsCellEditor"));
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasFocus());
        // Enter on an empty editor commits nothing and moves down a row, staying in column 2.
        kbd::Key(Qt::Key_Return);
        QTRY_COMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), 2);
        // An edit still open at the close is committed first.
        QTRY_VERIFY(table->hasFocus());
        kbd::Key(Qt::Key_Return);
        editor = table->findChild<QLineEdit*>(QStringLiteral("pmsCellEditor"));
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasFocus());
        // This edit is still open when the dialog closes. The close commits it, so 446.0063 is
        // stored as 44600625 at 0x13C8 + 4.
        kbd::Type(QStringLiteral("446.0063"));
        Save(&dialog, QStringLiteral("pms"));
        dialog.close();
        QCOMPARE(ReadFrequency(image, 0x13C0), 47000000);
        QCOMPARE(int(image.byte(0x13C7)), 0xFF);
        QCOMPARE(ReadFrequency(image, 0x13C8 + 4), 44600625);
    }


    // The button stores the table first (a typed but unstored Rx reaches the dialog),
    // opens the current row's channel and reloads the table after the close.
    void channelEditFromTheTable()
    {
        // Rx is typed into row 3 but not yet stored. The dialog can only show it if the button
        // stores the table before opening.
        apptest::Window w;
        w.typeRxFrequency(3, QStringLiteral("446.125"));
        QString shownRx;
        // Queued before the click, this runs once the modal dialog's event loop is going. It
        // records the Rx the dialog shows and types an alias, then closes the dialog so the click
        // returns.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CChannelEditDlg*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            shownRx = Find<QLineEdit>(*dialog, "rxFreq")->text();
            QVERIFY(kbd::TypeInto(Find<QLineEdit>(*dialog, "alias"), QStringLiteral("Rptr")));
            dialog->close();
        });
        QTest::mouseClick(w.frame->findChild<QPushButton*>(QStringLiteral("channelEditButton")), Qt::LeftButton);
        QCOMPARE(shownRx, QStringLiteral("446.12500"));
        // Column 9 shows "Rptr", which proves the table was reloaded from the image after the
        // dialog closed.
        QCOMPARE(w.cell(3, 9), QStringLiteral("Rptr"));
    }

    void editMenuOpensVfoAndPms_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        QTest::newRow("VFO") << "editVfo" << "VFO mode";
        QTest::newRow("PMS ch") << "editPms" << "PMS Channel";
    }
    void editMenuOpensVfoAndPms()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);
        apptest::Window w;
        QString seen;
        // Closes whatever modal window the action opened and records its title, so a wrong dialog
        // fails the compare instead of blocking.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            seen = dialog->windowTitle();
            dialog->close();
        });
        w.trigger(action.toLatin1().constData());
        QCOMPARE(seen, title);
        // The action texts carry their mnemonics, and the check covers their placement, "&VFO" and
        // "PMS c&h".
        QCOMPARE(w.frame->action(action)->text(), action == QLatin1String("editVfo") ? QStringLiteral("&VFO")
                                                                                    : QStringLiteral("PMS c&h"));
    }
};

APP_TEST_MAIN(TestChannelDialogs)
#include "test_channel_dialogs.moc"
