// The transfer dialog on its own, with the in-memory radio behind the port factory.
#include <QtTest>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "gui/common/message_box.h"
#include "gui/link/transfer_dialog.h"
#include "link/link_flags.h"
#include "scripted_radio.h"

using dpmr::Codeplug;
using dpmr::sim::RadioFault;
using dpmr::sim::RadioModel;
using dpmr::test::RadioLog;
using dpmr::test::ScriptedPort;
using dpmr::test::Pattern;

namespace {

// Every port the dialog makes talks to one radio and one log; configure() adjusts each.
struct Factory {
    // Every port made shares this radio, so memory written through one port is seen by later ones.
    std::shared_ptr<RadioModel> radio;
    std::shared_ptr<RadioLog> log = std::make_shared<RadioLog>();
    // When set, this runs on each new port before the dialog gets it, for example to make the open
    // fail or to slow writes.
    std::function<void(ScriptedPort&)> configure;
    QString lastName;

    explicit Factory(const Codeplug& memory, RadioFault fault = {})
        : radio(std::make_shared<RadioModel>(memory, dpmr::BandLimits{40000000, 47000000}, fault))
    {
        // The dialog's static factory captures this object. The destructor clears it, so no later
        // test reaches a destroyed Factory. A Factory must therefore outlive any dialog using it.
        CTransferDialog::setPortFactory([this](const QString& name) {
            lastName = name;
            // portsMade counts ports created, which is how the tests tell whether a transfer even
            // started.
            ++log->portsMade;
            auto port = std::make_unique<ScriptedPort>(radio, log);
            if (configure)
                configure(*port);
            return port;
        });
    }
    ~Factory() { CTransferDialog::setPortFactory({}); }
};

// The factory's radio reports 400-470 MHz; an image for that band passes the band check.
Codeplug InRadioBand(Codeplug image)
{
    dpmr::WriteBandLimits(image, dpmr::kStartupBand);
    return image;
}

template <typename T>
T* Find(QWidget& dialog, const char* name)
{
    // qFatal ends the process, so a renamed widget stops the run at once instead of dereferencing
    // null.
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

}  // namespace

class TestTransferDialog : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void initialState_data();
    void initialState();
    void cancelBeforeStart();
    void successfulTransfer_data();
    void successfulTransfer();
    void failureShowsMessage_data();
    void failureShowsMessage();
    void cancelWhileRunning();
    void bandMismatchAsks_data();
    void bandMismatchAsks();
};

void TestTransferDialog::cleanup()
{
    // Clears any queued message-box answer so it cannot carry over into the next test function.
    dpmr::gui::MessageBox::clearNextAnswer();
    // No transfer may still be marked busy once a test function ends.
    QVERIFY(!dpmr::link::ProcessLinkFlags().busy);
}

void TestTransferDialog::initialState_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("maximum");
    // The maximum is the block count: 504 for a read, 496 for a write with its skipped range.
    QTest::newRow("read") << true << "Read data" << 504;
    QTest::newRow("write") << false << "Write data" << 496;
}

void TestTransferDialog::initialState()
{
    QFETCH(bool, read);
    QFETCH(QString, caption);
    QFETCH(int, maximum);
    Codeplug image;
    CTransferDialog dialog(read ? CTransferDialog::Mode::Read : CTransferDialog::Mode::Write, image, "/dev/ttyUSB0");
    QCOMPARE(dialog.windowTitle(), caption);
    auto* bar = Find<QProgressBar>(dialog, "transferProgress");
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), maximum);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(Find<QLabel>(dialog, "percentLabel")->text(), QString("0%"));
    QCOMPARE(Find<QPushButton>(dialog, "startButton")->text(), QString("Start"));
    QCOMPARE(Find<QPushButton>(dialog, "cancelButton")->text(), QString("Cancel"));
    // Every child widget must have both an object name and an accessible name.
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        QVERIFY2(!child->objectName().isEmpty(), qPrintable(child->metaObject()->className()));
        QVERIFY2(!child->accessibleName().isEmpty(), qPrintable(child->objectName()));
    }
    QVERIFY(!dialog.succeeded());
}

void TestTransferDialog::cancelBeforeStart()
{
    Factory factory(Pattern(1));
    Codeplug image = Pattern(2);
    const Codeplug before = image;
    CTransferDialog dialog(CTransferDialog::Mode::Read, image, "/dev/ttyUSB0");
    // A zero-time single shot fires once exec() is running its event loop.
    QTimer::singleShot(0, &dialog, [&] { Find<QPushButton>(dialog, "cancelButton")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(factory.log->portsMade, 0);  // the port was never opened
    QVERIFY(!dialog.succeeded());
    QVERIFY(image == before);
}

void TestTransferDialog::successfulTransfer_data()
{
    QTest::addColumn<bool>("read");
    QTest::newRow("read") << true;
    QTest::newRow("write") << false;
}

void TestTransferDialog::successfulTransfer()
{
    QFETCH(bool, read);
    const Codeplug radioMemory = Pattern(3);
    Factory factory(radioMemory);
    Codeplug image = InRadioBand(Pattern(4));
    const Codeplug before = image;
    CTransferDialog dialog(read ? CTransferDialog::Mode::Read : CTransferDialog::Mode::Write, image, "/tmp/radio");
    // The finished state is on screen for a moment before the dialog closes.
    bool sawFinished = false;
    QTimer watch;
    // Polled every 10 ms, this sees the 100% state while the dialog is still visible, before
    // exec() returns.
    connect(&watch, &QTimer::timeout, &dialog, [&] {
        sawFinished = sawFinished || (dialog.isVisible() && Find<QLabel>(dialog, "percentLabel")->text() == "100%");
    });
    watch.start(10);
    QTimer::singleShot(0, &dialog, [&] { Find<QPushButton>(dialog, "startButton")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(sawFinished);
    QVERIFY(dialog.succeeded());
    // The port name given to the dialog reaches the factory unchanged.
    QCOMPARE(factory.lastName, QString("/tmp/radio"));
    QCOMPARE(factory.log->portsMade, 1);
    QCOMPARE(Find<QProgressBar>(dialog, "transferProgress")->value(), read ? 504 : 496);
    QCOMPARE(Find<QLabel>(dialog, "percentLabel")->text(), QString("100%"));
    QVERIFY(!Find<QPushButton>(dialog, "startButton")->isEnabled());
    if (read) {
        // 0x0100 and 0x3FE0 are the first and last read blocks, while 0x0000 lies in the header
        // area that is never read.
        QCOMPARE(image.byte(0x0100), radioMemory.byte(0x0100));
        QCOMPARE(image.byte(0x3FE0), radioMemory.byte(0x3FE0));
        QCOMPARE(image.byte(0x0000), before.byte(0x0000));
    } else {
        QVERIFY(image == before);
        QCOMPARE(factory.radio->memory().byte(0x2000), before.byte(0x2000));
    }
}

void TestTransferDialog::failureShowsMessage_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("openError");
    QTest::addColumn<QString>("message");
    // With no fault, an open error makes the message the fixed text plus the detail on a new line.
    // Rows with an empty openError open normally and fail at block 7.
    QTest::newRow("port cannot be opened") << true << "none" << "/dev/ttyUSB0: Permission denied"
                                           << "Could not open the port\n/dev/ttyUSB0: Permission denied";
    QTest::newRow("read block refused") << true << "bad-ack-at-block:7" << "" << "Communication error";
    QTest::newRow("write block refused") << false << "bad-ack-at-block:7" << "" << "Communication error";
}

void TestTransferDialog::failureShowsMessage()
{
    QFETCH(bool, read);
    QFETCH(QString, fault);
    QFETCH(QString, openError);
    QFETCH(QString, message);
    Factory factory(Pattern(5), *RadioFault::parse(fault.toStdString()));
    factory.configure = [&](ScriptedPort& port) { port.openError = openError.toStdString(); };
    Codeplug image = InRadioBand(Pattern(6));
    const Codeplug before = image;
    const int shown = dpmr::gui::MessageBox::shownCount();
    // A queued Ok answers the box without user input.
    dpmr::gui::MessageBox::setNextAnswer(QMessageBox::Ok);
    CTransferDialog dialog(read ? CTransferDialog::Mode::Read : CTransferDialog::Mode::Write, image, "/dev/ttyUSB0");
    QTimer::singleShot(0, &dialog, [&] { Find<QPushButton>(dialog, "startButton")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.succeeded());
    QCOMPARE(dpmr::gui::MessageBox::shownCount(), shown + 1);
    // The shown text only has to start with the expected message.
    QVERIFY2(dpmr::gui::MessageBox::lastText().startsWith(message), qPrintable(dpmr::gui::MessageBox::lastText()));
    QVERIFY(image == before);
}

void TestTransferDialog::cancelWhileRunning()
{
    Factory factory(Pattern(7));
    // 300 µs per write slows the transfer enough for the 5 ms poll to cancel it partway through.
    factory.configure = [](ScriptedPort& port) { port.delayPerWrite = std::chrono::microseconds(300); };
    Codeplug image = Pattern(8);
    const Codeplug before = image;
    CTransferDialog dialog(CTransferDialog::Mode::Read, image, "/dev/ttyUSB0");
    auto* bar = Find<QProgressBar>(dialog, "transferProgress");
    QTimer poll;
    int valueAtCancel = -1;
    connect(&poll, &QTimer::timeout, &dialog, [&] {
        // Cancels once, when the bar reaches 20 blocks.
        if (bar->value() >= 20 && valueAtCancel < 0) {
            valueAtCancel = bar->value();
            Find<QPushButton>(dialog, "cancelButton")->click();
            QVERIFY(dialog.isVisible());  // stays up until the worker has stopped
        }
    });
    poll.start(5);
    QTimer::singleShot(0, &dialog, [&] { Find<QPushButton>(dialog, "startButton")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.succeeded());
    QVERIFY(valueAtCancel >= 20);
    // Stopping short of 504 shows the cancel took effect.
    QVERIFY(bar->value() < 504);
    QCOMPARE(factory.log->frames().back(), std::string("45 4E 44 57"));  // ENDW
    QVERIFY(image == before);
}

void TestTransferDialog::bandMismatchAsks_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Yes writes") << QMessageBox::Yes;
    QTest::newRow("No writes nothing") << QMessageBox::No;
}

void TestTransferDialog::bandMismatchAsks()
{
    QFETCH(QMessageBox::StandardButton, answer);
    const Codeplug radioMemory = Pattern(9);
    Factory factory(radioMemory);
    Codeplug image = Pattern(10);
    // The image is for 136-174 MHz while the radio reports 400-470 MHz, so the first run stops at
    // the band check.
    dpmr::WriteBandLimits(image, {13600000, 17400000});
    const int shown = dpmr::gui::MessageBox::shownCount();
    dpmr::gui::MessageBox::setNextAnswer(answer);
    CTransferDialog dialog(CTransferDialog::Mode::Write, image, "/dev/ttyUSB0");
    // transferStarted fires only when a transfer gets past the check, which here means only on the
    // rerun.
    QSignalSpy started(&dialog, &CTransferDialog::transferStarted);
    QTimer::singleShot(0, &dialog, [&] { Find<QPushButton>(dialog, "startButton")->click(); });
    const bool yes = answer == QMessageBox::Yes;
    QCOMPARE(dialog.exec(), int(yes ? QDialog::Accepted : QDialog::Rejected));

    QCOMPARE(dpmr::gui::MessageBox::shownCount(), shown + 1);  // asked once, not again on the rerun
    QCOMPARE(dpmr::gui::MessageBox::lastText(),
             QString("The radio reports 400-470 MHz but this codeplug is for 136-174 MHz. Write anyway?"));
    QCOMPARE(dialog.succeeded(), yes);
    QCOMPARE(started.count(), yes ? 1 : 0);
    // The first port is used up by the stopped run. Yes makes a second port for the rerun.
    QCOMPARE(factory.log->portsMade, yes ? 2 : 1);  // Yes starts again from the handshake
    std::size_t blocks = 0;
    for (const std::string& frame : factory.log->frames())
        blocks += frame.rfind("57 ", 0) == 0 ? 1 : 0;
    QCOMPARE(blocks, yes ? std::size_t(496) : std::size_t(0));
    QCOMPARE(factory.radio->memory().byte(0x0100), yes ? image.byte(0x0100) : radioMemory.byte(0x0100));
    QCOMPARE(dialog.result().blocksSent, yes ? 496 : 0);
}

// A dialog left open fails its test function instead of hanging the run.
int main(int argc, char** argv)
{
    // A 60 s per-function limit is set only if none is given, and before qExec reads it.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "60000");
    // A QApplication is used because the dialog needs widgets.
    QApplication app(argc, argv);
    TestTransferDialog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_transfer_dialog.moc"
