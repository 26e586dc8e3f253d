// Read and Write from the main window against the radio emulator on a pseudo-terminal:
// the table is reloaded after a read, stored before a write, and each transfer leaves a
// dated backup of the image.
#include <QProcess>
#include <QPushButton>

#include "gui/link/transfer_dialog.h"
#include "test_app_fixture.h"

using apptest::Window;

class TestAppTransfer : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void readReloadsTable();
    void writeStoresTableFirst();
    void failedReadKeepsTable();

private:
    QString startRadio(const QStringList& extra);
    // Runs the command and presses "Start" in the transfer dialog it opens.
    static void runTransfer(Window& w, const char* command, QString* caption);
    QProcess radio_;
    QTemporaryDir dir_;
};

void TestAppTransfer::cleanup()
{
    if (radio_.state() != QProcess::NotRunning) {
        radio_.terminate();
        if (!radio_.waitForFinished(3000))
            radio_.kill();
        radio_.waitForFinished(1000);
    }
}

QString TestAppTransfer::startRadio(const QStringList& extra)
{
    radio_.setProgram(QStringLiteral(DPMR_SIM_PATH));
    radio_.setArguments(QStringList{"--no-pace"} + extra);
    radio_.start();
    if (!radio_.waitForStarted(5000))
        return {};
    while (!radio_.canReadLine() && radio_.waitForReadyRead(5000)) {
    }
    return QString::fromLocal8Bit(radio_.readLine()).trimmed();
}

void TestAppTransfer::runTransfer(Window& w, const char* command, QString* caption)
{
    QTimer::singleShot(0, [caption] {
        auto* dialog = qobject_cast<TransferDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *caption = dialog->windowTitle();
        dialog->findChild<QPushButton*>(QStringLiteral("startButton"))->click();
    });
    w.trigger(command);
}

namespace {
QStringList Backups(const Window& w, const QString& kind)
{
    return QDir(w.config.folders.backups).entryList({kind + QStringLiteral("-*.dat")}, QDir::Files);
}
}  // namespace

void TestAppTransfer::readReloadsTable()
{
    const dpmr::Codeplug radio = apptest::CodeplugWithChannel(7, 44600625);
    const QString memory = dir_.filePath(QStringLiteral("radio.dat"));
    QVERIFY(apptest::WriteBytes(memory, apptest::Bytes(radio)));
    Window w;
    w.config.portName = startRadio({"--memory", memory});
    QVERIFY(!w.config.portName.isEmpty());
    QVERIFY(w.cell(7, 1).isEmpty());

    QString caption;
    runTransfer(w, "programRead", &caption);
    QCOMPARE(caption, QStringLiteral("Read data"));
    QCOMPARE(w.cell(7, 1), QStringLiteral("446.00625"));
    QVERIFY(!w.frame->document().isModified());

    const QStringList backups = Backups(w, QStringLiteral("read"));
    QCOMPARE(backups.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^read-\\d{4}-\\d\\d-\\d\\d_\\d{6}\\.dat$")).match(backups[0]).hasMatch());
    QCOMPARE(apptest::ReadBytes(QDir(w.config.folders.backups).filePath(backups[0])).mid(0x100, 0x3D00),
             apptest::Bytes(radio).mid(0x100, 0x3D00));
}

void TestAppTransfer::writeStoresTableFirst()
{
    Window w;
    const QString file = w.path(QStringLiteral("mine.dat"));
    QVERIFY(apptest::WriteBytes(file, apptest::Bytes(apptest::CodeplugWithChannel(9, 44500000))));
    QVERIFY(w.frame->openDocumentFile(file));
    w.typeRxFrequency(9, QStringLiteral("445.1"));  // only in the table so far

    const QString held = dir_.filePath(QStringLiteral("held.dat"));
    w.config.portName = startRadio({"--save-on-exit", held});
    QVERIFY(!w.config.portName.isEmpty());
    QString caption;
    runTransfer(w, "programWrite", &caption);
    QCOMPARE(caption, QStringLiteral("Write data"));
    QVERIFY(radio_.waitForFinished(10000));

    const QByteArray written = apptest::Bytes(w.frame->document().image());
    const int record = dpmr::ChannelRecordOffset(9);
    QCOMPARE(written.mid(record, 4), QByteArray::fromHex("00005144"));  // 445.10000 stored
    QCOMPARE(apptest::ReadBytes(held).mid(0x100, 0x3D00), written.mid(0x100, 0x3D00));

    const QStringList backups = Backups(w, QStringLiteral("write"));
    QCOMPARE(backups.size(), 1);
    QCOMPARE(apptest::ReadBytes(QDir(w.config.folders.backups).filePath(backups[0])), written);
}

void TestAppTransfer::failedReadKeepsTable()
{
    Window w;
    const QString file = w.path(QStringLiteral("mine.dat"));
    QVERIFY(apptest::WriteBytes(file, apptest::Bytes(apptest::CodeplugWithChannel(2, 44500000))));
    QVERIFY(w.frame->openDocumentFile(file));
    w.config.portName = startRadio({"--fault", "hangup-at-block:20"});
    QVERIFY(!w.config.portName.isEmpty());
    dpmr::gui::MessageBox::setNextAnswer(QMessageBox::Ok);  // the link's failure message
    const int boxes = dpmr::gui::MessageBox::shownCount();
    QString caption;
    runTransfer(w, "programRead", &caption);
    QCOMPARE(dpmr::gui::MessageBox::shownCount(), boxes + 1);
    QCOMPARE(w.cell(2, 1), QStringLiteral("445.00000"));
    QVERIFY(Backups(w, QStringLiteral("read")).isEmpty());
}

APP_TEST_MAIN(TestAppTransfer)
#include "test_app_transfer.moc"
