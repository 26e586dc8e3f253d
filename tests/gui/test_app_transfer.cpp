// Read and Write from the main window against the radio emulator on a pseudo-terminal:
// the table is reloaded after a read, stored before a write, each transfer that got going
// leaves a dated backup of the image, a success says so in the status bar, a write to a
// radio of another band asks first, and a write that stopped half-way warns.
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "gui/link/transfer_dialog.h"
#include "keyboard.h"
#include "radio_emulator.h"
#include "test_app_fixture.h"

using apptest::Window;

class TestAppTransfer : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void readReloadsTable();
    void readGivesAnUntitledDocument();
    void readKeepsProposingTheModelName();
    void writeStoresTableFirst();
    void failedReadKeepsTable();
    void bandQuestion_data();
    void bandQuestion();
    void writeThatStopsHalfWayWarns_data();
    void writeThatStopsHalfWayWarns();
    void noBackupBeforeTheTransferStarts_data();
    void noBackupBeforeTheTransferStarts();
    void verifyAfterWrite_data();
    void verifyAfterWrite();
    void serialTraceSetting();

private:
    // Runs the command and presses "Start" in the transfer dialog it opens.
    static void runTransfer(Window& w, const char* command, QString* caption);
    // Returns the emulator's port name, or an empty string when it could not start, which is why
    // every caller checks isEmpty before a transfer.
    QString startRadio(const QStringList& options) { return radio_.start(options); }
    RadioEmulator radio_;
    // Lives as long as the test object, so files written here by one test function or data row are
    // still present in the next.
    QTemporaryDir dir_;
};

// QtTest calls this after every test function and every data row, so an emulator started with
// --serve-forever never serves the next test.
void TestAppTransfer::cleanup()
{
    radio_.stop();
}

void TestAppTransfer::runTransfer(Window& w, const char* command, QString* caption)
{
    // Queued before the trigger: the command's modal dialog runs its own event loop, and this
    // timer fires inside it, finding the dialog as the active modal widget. If no transfer dialog
    // is up, the caption stays as it was.
    QTimer::singleShot(0, [caption] {
        auto* dialog = qobject_cast<CTransferDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *caption = dialog->windowTitle();
        kbd::Click(dialog->findChild<QPushButton*>(QStringLiteral("startButton")));
    });
    w.trigger(command);
}

namespace {
// Only file names come back, matched as kind-*.dat in the backups folder; callers join them with
// that folder to read the contents.
QStringList Backups(const Window& w, const QString& kind)
{
    return QDir(w.config.folders.backups).entryList({kind + QStringLiteral("-*.dat")}, QDir::Files);
}

QString StatusText(const Window& w)
{
    // An empty message is what the tests take as "no success reported".
    return w.frame->statusBar()->currentMessage();
}

// Presses OK on every message box that comes up, as a person would, and keeps their texts.
struct BoxAnswerer {
    QTimer timer;
    QStringList texts;
    BoxAnswerer()
    {
        // Polls every 20 ms; the timer also fires in the nested loops of modal boxes shown during
        // a transfer. A box is recorded before Ok is pressed, so texts keeps the order in which
        // boxes appeared.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            kbd::Click(box->button(QMessageBox::Ok));
        });
        timer.start(20);
    }
};

// Compared as the whole box text, so any change to the message's wording fails these tests.
const QString kPartlyWritten = QStringLiteral(
    "The write did not finish: the radio now holds a partly written configuration. Write the codeplug to the "
    "radio again before using it.");
}  // namespace

void TestAppTransfer::readReloadsTable()
{
    const dpmr::Codeplug radio = apptest::CodeplugWithChannel(7, 44600625);
    const QString memory = dir_.filePath(QStringLiteral("radio.dat"));
    QVERIFY(apptest::WriteBytes(memory, apptest::Bytes(radio)));
    Window w;
    w.config.portName = startRadio({"--memory", memory});
    QVERIFY(!w.config.portName.isEmpty());
    // Channel 7 is empty in the new document, so the cell shows the read and not an earlier state.
    QVERIFY(w.cell(7, 1).isEmpty());

    QString caption;
    runTransfer(w, "programRead", &caption);
    QCOMPARE(caption, QStringLiteral("Read data"));
    QCOMPARE(w.cell(7, 1), QStringLiteral("446.00625"));
    QVERIFY(!w.frame->document().isModified());
    // After a read the document counts as unmodified.
    QCOMPARE(StatusText(w), QStringLiteral("Read from the radio: 504 blocks"));

    const QStringList backups = Backups(w, QStringLiteral("read"));
    QCOMPARE(backups.size(), 1);
    // Name shape: "read-", four digits, two, two with dashes between, an underscore, six digits,
    // ".dat".
    QVERIFY(QRegularExpression(QStringLiteral("^read-\\d{4}-\\d\\d-\\d\\d_\\d{6}\\.dat$")).match(backups[0]).hasMatch());
    // Only bytes 0x100 through 0x3DFF are compared; the backup is not checked outside that range.
    QCOMPARE(apptest::ReadBytes(QDir(w.config.folders.backups).filePath(backups[0])).mid(0x100, 0x3D00),
             apptest::Bytes(radio).mid(0x100, 0x3D00));
}

// After a read the document has no file: Save asks for a name and the file that was open is
// never overwritten with another radio's configuration. The read is one undo step that gives
// the document its file and contents back.
void TestAppTransfer::readGivesAnUntitledDocument()
{
    const QString memory = dir_.filePath(QStringLiteral("radioB.dat"));
    QVERIFY(apptest::WriteBytes(memory, apptest::Bytes(apptest::CodeplugWithChannel(7, 44600625))));
    // Program.ini gets a MODEL key; the file dialog's proposed name below comes from it.
    Window w(QStringLiteral("[Setup]\nMODEL=UV-D1\n"));
    const QString fleetA = w.path(QStringLiteral("fleetA.dat"));
    const QByteArray fleetABytes = apptest::Bytes(apptest::CodeplugWithChannel(2, 44500000));
    QVERIFY(apptest::WriteBytes(fleetA, fleetABytes));
    QVERIFY(w.frame->openDocumentFile(fleetA));
    // Kept to prove that Undo restores the opened image byte for byte.
    const QByteArray opened = apptest::Bytes(w.frame->document().image());
    auto* pane = w.frame->findChild<QLabel*>(QStringLiteral("filePane"));
    QCOMPARE(pane->text(), QStringLiteral("fleetA.dat"));
    w.config.portName = startRadio({"--memory", memory});
    QVERIFY(!w.config.portName.isEmpty());
    QString caption;
    runTransfer(w, "programRead", &caption);
    QCOMPARE(w.cell(7, 1), QStringLiteral("446.00625"));
    QCOMPARE(pane->text(), QStringLiteral("Read from the radio"));
    QVERIFY(!w.frame->document().isModified());

    // The whole read is a single undo step, named in the Undo action's text.
    QCOMPARE(w.frame->action(QStringLiteral("editUndo"))->text(), QStringLiteral("&Undo read from radio"));
    w.trigger("editUndo");
    QCOMPARE(pane->text(), QStringLiteral("fleetA.dat"));
    QCOMPARE(apptest::Bytes(w.frame->document().image()), opened);
    QCOMPARE(w.cell(7, 1), QString());
    QVERIFY(!w.frame->document().isModified());
    w.trigger("editRedo");
    QCOMPARE(pane->text(), QStringLiteral("Read from the radio"));
    QCOMPARE(w.cell(7, 1), QStringLiteral("446.00625"));

    const QString fleetB = w.path(QStringLiteral("fleetB.dat"));
    // The count rising by one shows Save opened a file dialog, i.e. the read left the document
    // without a file.
    const int dialogs = dpmr::gui::FileDialog::shownCount();
    dpmr::gui::FileDialog::setNextFileName(fleetB);
    w.trigger("fileSave");
    QCOMPARE(dpmr::gui::FileDialog::shownCount(), dialogs + 1);
    // What was read is a new codeplug: it is proposed under the model name, not as fleetA.
    QCOMPARE(QFileInfo(dpmr::gui::FileDialog::lastOptions().proposedName).fileName(), QStringLiteral("UV-D1"));
    QCOMPARE(apptest::ReadBytes(fleetA), fleetABytes);
    QCOMPARE(apptest::ReadBytes(fleetB), apptest::Bytes(w.frame->document().image()));
    // Read little-endian these bytes give 0x44600625, whose hex digits are the 44600625 written
    // for channel 7, so the file holds the read data.
    QCOMPARE(apptest::ReadBytes(fleetB).mid(dpmr::ChannelRecordOffset(7), 4), QByteArray::fromHex("25066044"));
    QCOMPARE(pane->text(), QStringLiteral("fleetB.dat"));
}

// A codeplug that never had a file is proposed under the model name (Program.ini MODEL)
// when Save asks for a name, before a read and after it.
void TestAppTransfer::readKeepsProposingTheModelName()
{
    const QString memory = dir_.filePath(QStringLiteral("radio.dat"));
    QVERIFY(apptest::WriteBytes(memory, apptest::Bytes(apptest::CodeplugWithChannel(7, 44600625))));
    Window w(QStringLiteral("[Setup]\nMODEL=UV-D1\n"));
    const auto proposed = [&] {
        // An empty next file name stands for Cancel, so nothing is written and only the proposed
        // name is looked at.
        dpmr::gui::FileDialog::setNextFileName(QString());  // the person cancels the dialog
        w.trigger("fileSave");
        return QFileInfo(dpmr::gui::FileDialog::lastOptions().proposedName).fileName();
    };
    QCOMPARE(proposed(), QStringLiteral("UV-D1"));
    w.config.portName = startRadio({"--memory", memory});
    QVERIFY(!w.config.portName.isEmpty());
    QString caption;
    runTransfer(w, "programRead", &caption);
    QCOMPARE(w.cell(7, 1), QStringLiteral("446.00625"));
    QCOMPARE(w.frame->findChild<QLabel*>(QStringLiteral("filePane"))->text(), QStringLiteral("Read from the radio"));
    // The read does not give the document a name of its own: the MODEL name is proposed again.
    QCOMPARE(proposed(), QStringLiteral("UV-D1"));
}

void TestAppTransfer::writeStoresTableFirst()
{
    Window w;
    const QString file = w.path(QStringLiteral("mine.dat"));
    QVERIFY(apptest::WriteBytes(file, apptest::Bytes(apptest::CodeplugWithChannel(9, 44500000))));
    QVERIFY(w.frame->openDocumentFile(file));
    // The typed value sits only in the table at this point; finding it in the image below shows
    // the table was stored before the write.
    w.typeRxFrequency(9, QStringLiteral("445.1"));  // only in the table so far

    const QString held = dir_.filePath(QStringLiteral("held.dat"));
    // --save-on-exit makes the emulator write its memory to held when it ends, which is compared
    // with the written image further down.
    w.config.portName = startRadio({"--save-on-exit", held});
    QVERIFY(!w.config.portName.isEmpty());
    QString caption;
    runTransfer(w, "programWrite", &caption);
    QCOMPARE(caption, QStringLiteral("Write data"));
    QCOMPARE(StatusText(w), QStringLiteral("Written to the radio"));
    // One session, then the emulator ends (it may have ended while the dialog showed 100%).
    QVERIFY(radio_.process().state() == QProcess::NotRunning || radio_.process().waitForFinished(10000));

    const QByteArray written = apptest::Bytes(w.frame->document().image());
    const int record = dpmr::ChannelRecordOffset(9);
    // Little-endian 0x44510000: hex digits 44510000 in 10 Hz steps, the 445.1 typed into the
    // table.
    QCOMPARE(written.mid(record, 4), QByteArray::fromHex("00005144"));  // 445.10000 stored
    QCOMPARE(apptest::ReadBytes(held).mid(0x100, 0x3D00), written.mid(0x100, 0x3D00));

    const QStringList backups = Backups(w, QStringLiteral("write"));
    QCOMPARE(backups.size(), 1);
    // Unlike the read backup, the write backup is compared in full with the document image.
    QCOMPARE(apptest::ReadBytes(QDir(w.config.folders.backups).filePath(backups[0])), written);
}

void TestAppTransfer::failedReadKeepsTable()
{
    Window w;
    const QString file = w.path(QStringLiteral("mine.dat"));
    QVERIFY(apptest::WriteBytes(file, apptest::Bytes(apptest::CodeplugWithChannel(2, 44500000))));
    QVERIFY(w.frame->openDocumentFile(file));
    // The emulator hangs up at block 20, so the read fails part-way.
    w.config.portName = startRadio({"--fault", "hangup-at-block:20"});
    QVERIFY(!w.config.portName.isEmpty());
    // The failure box is answered in advance, so the link's message returns Ok without waiting.
    dpmr::gui::MessageBox::setNextAnswer(QMessageBox::Ok);  // the link's failure message
    const int boxes = dpmr::gui::MessageBox::shownCount();
    QString caption;
    runTransfer(w, "programRead", &caption);
    QCOMPARE(dpmr::gui::MessageBox::shownCount(), boxes + 1);
    // Channel 2 still shows 445.00000: a failed read leaves the table and image as they were.
    QCOMPARE(w.cell(2, 1), QStringLiteral("445.00000"));
    QVERIFY(Backups(w, QStringLiteral("read")).isEmpty());
    QVERIFY(StatusText(w).isEmpty());
}

void TestAppTransfer::bandQuestion_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Yes writes") << QMessageBox::Yes;
    QTest::newRow("No writes nothing") << QMessageBox::No;
}

void TestAppTransfer::bandQuestion()
{
    QFETCH(QMessageBox::StandardButton, answer);
    const bool yes = answer == QMessageBox::Yes;
    Window w;  // a new codeplug: 400-470 MHz
    w.typeRxFrequency(3, QStringLiteral("440.5"));
    const QString held = dir_.filePath(QStringLiteral("vhf-held.dat"));
    // held lives in dir_, shared by both rows; removing it stops the Yes row's file from
    // satisfying the exists check in the No row.
    QFile::remove(held);
    // --serve-forever keeps the emulator up after a session, and the band option makes it report
    // 136-174 MHz against the codeplug's 400-470 MHz.
    w.config.portName = startRadio({"--band", "136-174", "--serve-forever", "--save-on-exit", held});
    QVERIFY(!w.config.portName.isEmpty());
    const int boxes = dpmr::gui::MessageBox::shownCount();
    dpmr::gui::MessageBox::setNextAnswer(answer);
    QString caption;
    runTransfer(w, "programWrite", &caption);

    QCOMPARE(dpmr::gui::MessageBox::shownCount(), boxes + 1);  // the question, once
    QCOMPARE(dpmr::gui::MessageBox::lastText(),
             QStringLiteral("The radio reports 136-174 MHz but this codeplug is for 400-470 MHz. Write anyway?"));
    // The emulator saves its memory at the end of every session: blank means no block arrived.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(held), 10000);
    const QByteArray image = apptest::Bytes(w.frame->document().image());
    if (yes) {
        QTRY_COMPARE_WITH_TIMEOUT(apptest::ReadBytes(held).mid(0x100, 0x3D00), image.mid(0x100, 0x3D00), 10000);
        QCOMPARE(StatusText(w), QStringLiteral("Written to the radio"));
        QCOMPARE(Backups(w, QStringLiteral("write")).size(), 1);
    } else {
        // The No answer: held is kImageSize bytes of 0xFF, so no block reached the radio.
        QCOMPARE(apptest::ReadBytes(held), QByteArray(dpmr::kImageSize, '\xFF'));
        QVERIFY(StatusText(w).isEmpty());
        QVERIFY(Backups(w, QStringLiteral("write")).isEmpty());
    }
}

void TestAppTransfer::writeThatStopsHalfWayWarns_data()
{
    QTest::addColumn<QStringList>("radio");
    QTest::addColumn<bool>("cancelAtBlock10");
    QTest::addColumn<QStringList>("boxes");  // in the order shown
    QTest::addColumn<int>("backups");

    const QString comm = QStringLiteral("Communication error");
    // Columns: emulator options, whether to press Cancel once progress reaches 10, the box texts
    // in order, and the number of write backups. A bad acknowledgement at block 5 shows the
    // communication error and then the partly-written warning.
    QTest::newRow("refused at block 5") << QStringList{"--fault", "bad-ack-at-block:5"} << false
                                        << QStringList{comm, kPartlyWritten} << 1;
    // A cancel mid-write shows only the partly-written warning.
    QTest::newRow("cancelled during the write") << QStringList{"--latency-ms", "5"} << true
                                                << QStringList{kPartlyWritten} << 1;
    // Refused right after the identification, no block was sent: only the communication error and
    // no backup.
    QTest::newRow("refused before any block") << QStringList{"--fault", "bad-ack-after-id"} << false
                                              << QStringList{comm} << 0;
}

void TestAppTransfer::writeThatStopsHalfWayWarns()
{
    QFETCH(QStringList, radio);
    QFETCH(bool, cancelAtBlock10);
    QFETCH(QStringList, boxes);
    QFETCH(int, backups);
    Window w;
    w.config.portName = startRadio(radio);
    QVERIFY(!w.config.portName.isEmpty());
    BoxAnswerer answerer;
    QTimer canceller;
    if (cancelAtBlock10) {
        // Polls every 5 ms and presses Cancel once the progress bar reads 10 or more.
        connect(&canceller, &QTimer::timeout, [] {
            auto* dialog = qobject_cast<CTransferDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->findChild<QProgressBar*>(QStringLiteral("transferProgress"))->value() >= 10)
                kbd::Click(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")));
        });
        canceller.start(5);
    }
    QString caption;
    runTransfer(w, "programWrite", &caption);
    // Stopped at once, so it cannot press Cancel in a later dialog.
    canceller.stop();
    QCOMPARE(answerer.texts, boxes);
    QCOMPARE(Backups(w, QStringLiteral("write")).size(), backups);
    QVERIFY(StatusText(w).isEmpty());
}

void TestAppTransfer::noBackupBeforeTheTransferStarts_data()
{
    QTest::addColumn<bool>("badPort");
    QTest::newRow("port cannot be opened") << true;
    QTest::newRow("Cancel before Start") << false;
}

void TestAppTransfer::noBackupBeforeTheTransferStarts()
{
    QFETCH(bool, badPort);
    Window w;
    // A path in dir_ that is never created, so opening it as the port fails whenever Start is
    // pressed.
    w.config.portName = dir_.filePath(QStringLiteral("no-such-port"));
    BoxAnswerer answerer;
    // One row presses Start and gets the port error; the other presses Cancel and expects no box
    // at all.
    QTimer::singleShot(0, [badPort] {
        auto* dialog = qobject_cast<CTransferDialog*>(QApplication::activeModalWidget());
        if (dialog)
            kbd::Click(dialog->findChild<QPushButton*>(badPort ? QStringLiteral("startButton")
                                                               : QStringLiteral("cancelButton")));
    });
    w.trigger("programWrite");
    QCOMPARE(answerer.texts, badPort ? QStringList{QStringLiteral("Could not open the port")} : QStringList{});
    QVERIFY(Backups(w, QStringLiteral("write")).isEmpty());
    // Not even the backups folder may be created: it must be missing or empty.
    QVERIFY(!QFileInfo::exists(w.config.folders.backups) || QDir(w.config.folders.backups).isEmpty());
}

void TestAppTransfer::verifyAfterWrite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("box");  // empty: none
    QTest::addColumn<QString>("status");
    // "none" passes the fault option with no fault, so both rows start the emulator the same way.
    QTest::newRow("good radio") << "none" << "" << "Written to the radio and verified";
    // Block 4 is 0x0160; the emulator keeps its third byte inverted.
    QTest::newRow("radio that alters block 4")
        << "alter-block:4" << "The radio does not hold what was written: 1 block differs.\nblock 0x0160: 0x0162 (channel 5)"
        << "";
}

void TestAppTransfer::verifyAfterWrite()
{
    QFETCH(QString, fault);
    QFETCH(QString, box);
    QFETCH(QString, status);
    Window w;
    QAction* verify = w.frame->action(QStringLiteral("settingVerify"));
    // The action starts unchecked; triggering it both checks it and sets verifyAfterWrite in the
    // config.
    QVERIFY(verify && verify->isCheckable() && !verify->isChecked());
    QCOMPARE(verify->text(), QStringLiteral("&Verify after write"));
    verify->trigger();
    QVERIFY(w.config.verifyAfterWrite);

    // The read-back is a session of its own.
    w.config.portName = startRadio({"--serve-forever", "--fault", fault});
    QVERIFY(!w.config.portName.isEmpty());
    const int boxes = dpmr::gui::MessageBox::shownCount();
    // An answer is preset only when a mismatch box is expected; a good radio shows none.
    if (!box.isEmpty())
        dpmr::gui::MessageBox::setNextAnswer(QMessageBox::Ok);
    QString caption;
    runTransfer(w, "programWrite", &caption);
    QCOMPARE(dpmr::gui::MessageBox::shownCount(), boxes + (box.isEmpty() ? 0 : 1));
    if (!box.isEmpty())
        QCOMPARE(dpmr::gui::MessageBox::lastText(), box);  // and not the partly-written warning
    QCOMPARE(StatusText(w), status);

    // The choice is kept in Program.ini.
    w.config.save();
    AppConfig again;
    again.load(w.config.folders);
    QVERIFY(again.verifyAfterWrite);
}

void TestAppTransfer::serialTraceSetting()
{
    Window w;
    // Nothing chosen: Program.ini gets none of the keys.
    w.config.save();
    // Before any choice the saved Program.ini has no TRACE text at all.
    QVERIFY(!apptest::ReadBytes(w.path(QStringLiteral("Program.ini"))).contains("TRACE"));

    QAction* trace = w.frame->action(QStringLiteral("settingTrace"));
    QVERIFY(trace && trace->isCheckable() && !trace->isChecked());
    QCOMPARE(trace->text(), QStringLiteral("Serial &trace..."));
    QVERIFY(w.frame->findChild<QMenu*>(QStringLiteral("settingMenu"))->actions().contains(trace));

    // Cancelling the file dialog leaves the trace off.
    dpmr::gui::FileDialog::setNextFileName(QString());
    trace->trigger();
    QVERIFY(!trace->isChecked());
    QVERIFY(!w.config.traceOn);

    const QString log = dir_.filePath(QStringLiteral("serial"));
    // An existing log with text, to show that turning the trace on starts it empty.
    QVERIFY(apptest::WriteBytes(log + QStringLiteral(".txt"), "an old log\n"));
    dpmr::gui::FileDialog::setNextFileName(log);
    trace->trigger();
    QVERIFY(trace->isChecked());
    // The name chosen without a suffix becomes serial.txt.
    QCOMPARE(w.config.traceFile, log + QStringLiteral(".txt"));  // the dialog's suffix
    QVERIFY(apptest::ReadBytes(w.config.traceFile).isEmpty());   // a new, empty log

    w.config.portName = startRadio({"--serve-forever"});
    QVERIFY(!w.config.portName.isEmpty());
    QString caption;
    runTransfer(w, "programRead", &caption);
    QCOMPARE(StatusText(w), QStringLiteral("Read from the radio: 504 blocks"));
    const QStringList lines = QString::fromLatin1(apptest::ReadBytes(w.config.traceFile)).split('\n', Qt::SkipEmptyParts);
    // More than 2000 lines for one read.
    QVERIFY(lines.size() > 2000);
    // The first line names the transfer and the port.
    QVERIFY2(lines[0].endsWith(QStringLiteral(" read on ") + w.config.portName), qPrintable(lines[0]));
    // Each line is seconds with three decimals, then > and the bytes sent or < and the bytes
    // received.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3} > 52 01 00 20$")).match(lines.filter(" > 52 01 00 20")[0]).hasMatch());
    // At least 505 such received lines, one more than the 504 blocks in the status text.
    QVERIFY(lines.filter(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3} < 41$"))).size() >= 505);

    // Choosing it again turns it off: the next transfer adds nothing.
    trace->trigger();
    QVERIFY(!trace->isChecked());
    QVERIFY(!w.config.traceOn);
    const QByteArray before = apptest::ReadBytes(w.config.traceFile);
    runTransfer(w, "programRead", &caption);
    // The file is unchanged after another read, so nothing was added while off.
    QCOMPARE(apptest::ReadBytes(w.config.traceFile), before);

    // Off, with the file remembered for the next time.
    w.config.save();
    AppConfig again;
    again.load(w.config.folders);
    QVERIFY(!again.traceOn);
    // After a save and load the trace is still off and the file name is kept.
    QCOMPARE(again.traceFile, log + QStringLiteral(".txt"));
}

APP_TEST_MAIN(TestAppTransfer)
#include "test_app_transfer.moc"
