// Edits made with the keyboard and the mouse land where the person sees them: a typed channel
// number moves "Channel edit" however the box is left, a close right after opening rewrites
// nothing, text fields that hold ASCII bytes take only ASCII while typing, and a contact
// added with "Add" is the one typed into next. Keys go to the focused widget and the focus
// moves by Tab, Enter or a click (keyboard.h).
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "channels/channel_edit_form.h"
#include "channels/vfo_form.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/dpmr_basic_page.h"
#include "gui/channels/channel_edit_dlg.h"
#include "gui/channels/vfo_dlg.h"
#include "gui/document/program_doc.h"
#include "gui/dpmr/dpmr_dialog.h"
#include "gui/grid/grid_ctrl.h"
#include "gui/settings/number_field.h"
#include "gui/settings/tab_host.h"
#include "keyboard.h"
#include "operations/new_codeplug.h"
#include "test_app_fixture.h"
#include "values/channel_record.h"
#include "values/contacts.h"
#include "values/frequency.h"

using namespace dpmr;

namespace {

constexpr BandLimits kBand{40000000, 47000000};

Codeplug WithChannels()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kBand);
    for (const auto& [channel, rx, alias] : {std::tuple{2, 44600000, "Two"}, std::tuple{8, 44500000, "Eight"}}) {
        ClearChannelRecord(image, channel);
        WriteFrequency(image, ChannelRecordOffset(channel), rx);
        WriteFrequency(image, ChannelRecordOffset(channel) + rec::kTx, rx);
        WriteAlias(image, channel, alias);
    }
    return image;
}

template <typename T>
T* Find(QWidget& parent, const char* name)
{
    auto* w = parent.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("no widget %s", name);
    return w;
}

enum class Leave { Tab, ShiftTab, Enter, Click, Close };

}  // namespace

class TestKeyboardEdits : public QObject {
    Q_OBJECT

private slots:
    // Type 8 over channel 2's number and leave the box: the dialog shows channel 8, and what
    // is typed next goes into channel 8, never into channel 2.
    void typedChannelNumberMoves_data()
    {
        QTest::addColumn<Leave>("leave");
        QTest::newRow("Tab") << Leave::Tab;
        QTest::newRow("Shift+Tab") << Leave::ShiftTab;
        QTest::newRow("Enter") << Leave::Enter;
        QTest::newRow("click into Alias") << Leave::Click;
        QTest::newRow("window closed") << Leave::Close;
    }
    void typedChannelNumberMoves()
    {
        QFETCH(Leave, leave);
        Codeplug image = WithChannels();
        // What the forms leave of channel 2 and channel 8 closed without an edit.
        Codeplug unchanged = image;
        ChannelEditForm(unchanged, kBand, 2).close();
        ChannelEditForm(unchanged, kBand, 8).close();
        auto dialog = std::make_unique<CChannelEditDlg>(image, kBand, 2);
        QVERIFY(kbd::ShowActive(dialog.get()));
        auto* number = Find<CNumberField>(*dialog, "channelNo");
        auto* rx = Find<QLineEdit>(*dialog, "rxFreq");
        auto* alias = Find<QLineEdit>(*dialog, "alias");
        QVERIFY(number && rx && alias);

        QVERIFY(kbd::TypeInto(number, QStringLiteral("8")));
        switch (leave) {
        case Leave::Tab: kbd::Key(Qt::Key_Tab); break;
        case Leave::ShiftTab: kbd::Key(Qt::Key_Backtab, Qt::ShiftModifier); break;
        case Leave::Enter: kbd::Key(Qt::Key_Return); break;
        case Leave::Click: kbd::Click(alias); break;
        case Leave::Close:
            dialog->close();
            // Channel 2 was stored as shown, channel 8 loaded and stored as it was.
            QCOMPARE(apptest::Bytes(image), apptest::Bytes(unchanged));
            return;
        }
        QCOMPARE(number->text(), QStringLiteral("8"));
        QCOMPARE(rx->text(), QStringLiteral("445.00000"));
        QCOMPARE(alias->text(), QStringLiteral("Eight"));

        QVERIFY(kbd::TypeInto(alias, QStringLiteral("Yard")));
        kbd::Key(Qt::Key_Tab);
        dialog->close();
        QCOMPARE(ReadAlias(image, 8), std::string("Yard"));
        QCOMPARE(ReadAlias(image, 2), std::string("Two"));
        QCOMPARE(ReadFrequency(image, ChannelRecordOffset(2)), 44600000);
    }

    // Opened and closed without an edit, the channel and VFO dialogs leave every byte as the
    // forms' own open and close leave it, whichever field has the focus (given by a click, so
    // that only the field that had it is left on the way): the VFO's Tx is not recomputed
    // from an Rx nobody touched, and an out-of-band Rx is not pulled into the band.
    void closeWithoutEditRewritesNothing_data()
    {
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("focusField");
        QTest::newRow("VFO, focus as opened (Rx)") << "vfo" << "";
        QTest::newRow("Channel edit, focus as opened") << "channel" << "";
        QTest::newRow("Channel edit, focus in Rx") << "channel" << "rxFreq";
        QTest::newRow("Channel edit, focus in Tx tone") << "channel" << "txTone";
    }
    void closeWithoutEditRewritesNothing()
    {
        QFETCH(QString, dialogName);
        QFETCH(QString, focusField);
        Codeplug image = WithChannels();
        // VFO: Rx 446, Tx 450, direction Off, offset 4 MHz (Tx would become 446 on a recompute).
        WriteFrequency(image, off::kVfo + rec::kRx, 44600000);
        WriteFrequency(image, off::kVfo + rec::kTx, 45000000);
        WriteFrequency(image, off::kVfo + rec::kOffset, 400000);
        image.setByte(off::kVfo + 18, static_cast<std::uint8_t>(image.byte(off::kVfo + 18) & 0xCF));
        // Channel 2: Rx above the band (the table shows it as stored).
        WriteFrequency(image, ChannelRecordOffset(2), 48000000);

        Codeplug expected = image;
        std::unique_ptr<QDialog> dialog;
        if (dialogName == QLatin1String("vfo")) {
            VfoForm(expected, kBand).close();
            dialog = std::make_unique<CVfoDlg>(image, kBand);
        } else {
            ChannelEditForm(expected, kBand, 2).close();
            dialog = std::make_unique<CChannelEditDlg>(image, kBand, 2);
        }
        QVERIFY(kbd::ShowActive(dialog.get()));
        if (!focusField.isEmpty()) {
            auto* field = dialog->findChild<QWidget*>(focusField);
            kbd::Click(field);
            QVERIFY(kbd::HasFocus(field));
        }
        dialog->close();
        QCOMPARE(apptest::Bytes(image), apptest::Bytes(expected));
        QCOMPARE(ReadFrequency(image, off::kVfo + rec::kTx), 45000000);
        QCOMPARE(ReadFrequency(image, ChannelRecordOffset(2)), 48000000);
    }

    // A typed value is validated when the dialog closes with the focus still in its field.
    void closeValidatesTheEditedField()
    {
        Codeplug image = WithChannels();
        CChannelEditDlg dialog(image, kBand, 2);
        QVERIFY(kbd::ShowActive(&dialog));
        QVERIFY(kbd::TypeInto(Find<QLineEdit>(dialog, "rxFreq"), QStringLiteral("446.0063")));
        dialog.close();
        QCOMPARE(ReadFrequency(image, ChannelRecordOffset(2)), 44600625);
    }

    // "Radio name" takes printable ASCII only while typing: the image holds one ASCII byte per
    // character, and a name cut at the first other character would be a surprise.
    void radioNameTakesAsciiOnly()
    {
        apptest::Window w;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            auto* name = Find<QLineEdit>(*dialog, "radioName");
            QVERIFY(kbd::TypeInto(name, QStringLiteral("Zürich Ω")));
            shown = name->text();
            kbd::Key(Qt::Key_Tab);
            dialog->close();
        });
        w.trigger("editDpmr");
        QCOMPARE(shown, QStringLiteral("Zrich "));
        QCOMPARE(w.frame->document().image().text(dpmr_basic::kRadioName, 8), std::string("Zrich "));
    }

    // "Add" and "Insert" make the new contact the focused row, its name cell current: typing
    // right away names the new contact, not contact 1.
    void addedContactIsTypedInto_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("newRow");
        QTest::newRow("Add") << "contactAdd" << 2;
        QTest::newRow("Insert") << "contactInsert" << 1;
    }
    void addedContactIsTypedInto()
    {
        QFETCH(QString, button);
        QFETCH(int, newRow);
        apptest::Window w;
        QString first, added;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CTabHost*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            kbd::ClickTab(dialog->tabs(), 2);
            auto* grid = Find<CGridCtrl>(*dialog, "contactGrid");
            QVERIFY(grid);
            // Insert goes in front of the focused row: the first contact's name cell.
            kbd::ClickCell(grid->view(), 0, 0);
            kbd::Click(Find<QPushButton>(*dialog, button.toLatin1().constData()));
            kbd::Type(QStringLiteral("Yard"));
            kbd::Key(Qt::Key_Return);
            first = grid->cellText(newRow == 1 ? 2 : 1, 1);
            added = grid->cellText(newRow, 1);
            dialog->close();
        });
        w.trigger("editDpmr");
        QCOMPARE(added, QStringLiteral("Yard"));
        QCOMPARE(first, QStringLiteral("Name 1"));
        QStringList names;
        for (const Contact& c : WalkContacts(w.frame->document().image()))
            names << QString::fromStdString(c.name);
        QVERIFY2(names.contains(QStringLiteral("Yard")) && names.contains(QStringLiteral("Name 1")),
                 qPrintable(names.join(u',')));
    }

    // A refused cell edit puts the old text back and says why under the grid, without a
    // message box; the next edit that is taken clears the note.
    void refusedCellSaysWhy()
    {
        apptest::Window w;
        QStringList notes;
        QString nameAfter;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CTabHost*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            kbd::ClickTab(dialog->tabs(), 2);
            auto* grid = Find<CGridCtrl>(*dialog, "contactGrid");
            kbd::Click(Find<QPushButton>(*dialog, "contactAdd"));  // "Name 2", focused
            kbd::Type(QStringLiteral("Name 1"));
            kbd::Key(Qt::Key_Return);
            nameAfter = grid->cellText(2, 1);
            notes << grid->statusText();
            kbd::Key(Qt::Key_Right);
            kbd::Key(Qt::Key_Right);  // "Type"
            kbd::Key(Qt::Key_F2);
            kbd::SelectAll();
            kbd::Type(QStringLiteral("All call"));
            kbd::Key(Qt::Key_Return);
            notes << grid->statusText();
            kbd::Key(Qt::Key_Left);
            kbd::Key(Qt::Key_Left);  // "Name"
            kbd::Type(QStringLiteral("Yard"));
            kbd::Key(Qt::Key_Return);
            notes << grid->statusText();
            dialog->close();
        });
        w.trigger("editDpmr");
        QCOMPARE(nameAfter, QStringLiteral("Name 2"));
        QCOMPARE(notes, (QStringList{QStringLiteral("The name Name 1 is already used."),
                                     QStringLiteral("All call needs \"Allow all call\" on the Basic tab."),
                                     QString()}));
    }
};

APP_TEST_MAIN(TestKeyboardEdits)
#include "test_keyboard_edits.moc"
