// Every change a person makes can be taken back from the Edit menu: each dialog that changed
// bytes, a band change, and (in test_app_transfer) a read from the radio, as one step named
// after it. Undo puts the image back byte for byte, Redo puts the change back, a dialog that
// changed nothing adds no step, and undoing to the saved state reads as unmodified. Driven
// with the keyboard and the mouse (keyboard.h).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QUndoStack>

#include "codeplug/offsets.h"
#include "gui/channels/program_view.h"
#include "keyboard.h"
#include "test_app_fixture.h"
#include "values/frequency.h"

using apptest::Bytes;
using apptest::RunDialog;
using apptest::Window;

namespace {

// The frame shown and active, so that its shortcuts (Ctrl+Z, Alt+R) reach it.
void ShowFrame(Window& w)
{
    QVERIFY(kbd::ShowActive(w.frame.get()));
}

QString UndoText(Window& w)
{
    return w.frame->action(QStringLiteral("editUndo"))->text();
}

}  // namespace

class TestUndoSteps : public QObject {
    Q_OBJECT

private slots:
    void init() { dpmr::gui::MessageBox::clearNextAnswer(); }

    // One edit in each dialog of the command table: Ctrl+Z restores the image byte for byte
    // (and reads as unmodified), Ctrl+Y puts the edit back.
    void dialogEditUndoneAndRedone_data() { apptest::OneEditPerDialog(); }
    void dialogEditUndoneAndRedone()
    {
        QFETCH(QString, command);
        QFETCH(QString, label);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        Window w;
        ShowFrame(w);
        w.frame->document().StoreTable();  // the table store a dialog may run first changes nothing now
        const QByteArray before = Bytes(w.frame->document().image());
        const int steps = w.frame->document().undoStack().count();

        RunDialog(w, command.toLatin1().constData(), [&](QDialog& dialog) {
            auto* target = dialog.findChild<QWidget*>(field);
            QVERIFY2(target, qPrintable(field));
            if (auto* table = qobject_cast<QTableWidget*>(target)) {
                kbd::ClickCell(table, 0, 1);
                kbd::Type(typed);
                kbd::Key(Qt::Key_Return);
            } else if (typed.isEmpty()) {
                auto* box = qobject_cast<QComboBox*>(target);
                QVERIFY(box && kbd::TabTo(box));
                kbd::Key(Qt::Key_Down);
            } else {
                QVERIFY(kbd::TypeInto(target, typed));
                kbd::Key(Qt::Key_Tab);
            }
        });
        const QByteArray after = Bytes(w.frame->document().image());
        QVERIFY(after != before);
        QCOMPARE(w.frame->document().undoStack().count(), steps + 1);
        QCOMPARE(UndoText(w), QStringLiteral("&Undo ") + label);
        QVERIFY(w.frame->document().isModified());

        ShowFrame(w);
        kbd::Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Bytes(w.frame->document().image()), before);
        QVERIFY(!w.frame->document().isModified());
        kbd::Key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Bytes(w.frame->document().image()), after);
        QVERIFY(w.frame->document().isModified());
    }

    // Opened and closed without a change: no step, not modified.
    void dialogWithoutChangeAddsNoStep()
    {
        Window w;
        ShowFrame(w);
        w.frame->document().StoreTable();
        const int steps = w.frame->document().undoStack().count();
        RunDialog(w, "editAlarm", [](QDialog&) {});
        QCOMPARE(w.frame->document().undoStack().count(), steps);
        QVERIFY(!w.frame->document().isModified());
    }

    // "Freq Range" chosen with the keyboard: the status bar says what lies outside the new
    // band and how to go back; Undo restores the band, the VFO and the channels.
    void bandChangeIsUndone()
    {
        Window w;
        const QString file = w.path(QStringLiteral("fleet.dat"));
        QVERIFY(apptest::WriteBytes(file, Bytes(apptest::CodeplugWithChannel(7, 44600625))));
        QVERIFY(w.frame->openDocumentFile(file));
        ShowFrame(w);
        const QByteArray before = Bytes(w.frame->document().image());
        auto* range = w.frame->findChild<QComboBox*>(QStringLiteral("freqRangeCombo"));
        QVERIFY(range);
        QCOMPARE(range->currentText(), QStringLiteral("400-470MHz"));

        kbd::Key(Qt::Key_R, Qt::AltModifier);
        QVERIFY(kbd::HasFocus(range));
        kbd::Key(Qt::Key_Up);
        QCOMPARE(range->currentText(), QStringLiteral("350-390MHz"));
        QCOMPARE(w.frame->statusBar()->currentMessage(),
                 QStringLiteral("Band 350-390 MHz: 1 channel lies outside it (Edit > Undo restores 400-470 MHz)"));
        QCOMPARE(dpmr::ReadFrequency(w.frame->document().image(), dpmr::off::kVfo), 35000000);
        QCOMPARE(UndoText(w), QStringLiteral("&Undo Freq Range"));
        QVERIFY(w.frame->document().isModified());

        kbd::Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(range->currentText(), QStringLiteral("400-470MHz"));
        QCOMPARE(w.frame->document().band(), (dpmr::BandLimits{40000000, 47000000}));
        QCOMPARE(Bytes(w.frame->document().image()), before);
        QCOMPARE(w.cell(7, 1), QStringLiteral("446.00625"));
        QVERIFY(!w.frame->document().isModified());

        kbd::Key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(range->currentText(), QStringLiteral("350-390MHz"));
        QCOMPARE(dpmr::ReadFrequency(w.frame->document().image(), dpmr::off::kVfo), 35000000);
    }

    // The dialog's step and the table's own steps interleave: undoing them in turn brings
    // back each state, the table's cells included.
    void tableAndDialogStepsInterleave()
    {
        Window w;
        ShowFrame(w);
        w.frame->document().StoreTable();
        const QByteArray start = Bytes(w.frame->document().image());
        auto* grid = w.frame->findChild<QTableWidget*>(QStringLiteral("channelTable"));
        kbd::ClickCell(grid, 3, 1);  // channel 4, "Rx Freq": a click opens its editor
        kbd::Type(QStringLiteral("446.1"));
        kbd::Key(Qt::Key_Return);
        QCOMPARE(w.cell(4, 1), QStringLiteral("446.10000"));
        RunDialog(w, "editAlarm", [](QDialog& dialog) {
            QVERIFY(kbd::TypeInto(dialog.findChild<QWidget*>(QStringLiteral("idCode")), QStringLiteral("77")));
            kbd::Key(Qt::Key_Tab);
        });
        ShowFrame(w);
        kbd::Key(Qt::Key_Z, Qt::ControlModifier);  // the Alarm step
        QCOMPARE(w.cell(4, 1), QStringLiteral("446.10000"));
        kbd::Key(Qt::Key_Z, Qt::ControlModifier);  // the cell edit
        QCOMPARE(w.cell(4, 1), QString());
        QCOMPARE(Bytes(w.frame->document().image()), start);
        QVERIFY(!w.frame->document().isModified());
    }
};

APP_TEST_MAIN(TestUndoSteps)
#include "test_undo_steps.moc"
