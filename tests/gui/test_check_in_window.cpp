// The check against the program itself: an image with odd values opened in the main window,
// every dialog of the command table opened and closed by hand (the "Channel edit" dialog on
// every row the table shows in use), then saved. The saved file is exactly the image the
// check says the editors leave.
#include <QApplication>
#include <QRandomGenerator>

#include "codeplug/offsets.h"
#include "dpmr/keys.h"
#include "gui/document/edit_command.h"
#include "keyboard.h"
#include "operations/dialog_closing.h"
#include "test_app_fixture.h"
#include "values/channel_record.h"
#include "values/frequency.h"

using apptest::Window;
using namespace dpmr;

namespace {

// A new codeplug with two channels in use and a value in every dialog that its close mends.
Codeplug OddImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    for (const int channel : {1, 2}) {
        ClearChannelRecord(image, channel);
        WriteFrequency(image, ChannelRecordOffset(channel), 44600625);
        WriteFrequency(image, ChannelRecordOffset(channel) + rec::kTx, 44600625);
    }
    WriteFrequency(image, ChannelRecordOffset(2), 48000000);        // outside the band
    image.setByte(ChannelRecordOffset(1) + rec::kKey, 5);           // a key that is not there
    image.setByte(ChannelRecordOffset(1) + rec::kContact, 40);      // a contact that is not there
    image.setByte(off::kScan + 2, 200);                             // "Stop time" above its range
    image.setByte(off::kBasic, 12);                                 // "SQL" without an entry
    image.setByte(0x1442 + 3, 40);                                  // P1 long press: no function
    image.setByte(off::kAlarm + 0x21, 62);                          // "Tx interval (s)" above 60
    image.setByte(0x3008, 50);                                      // DTMF "Hold time (s)" above 2.0
    image.setByte(keys::kEncrypt, 5);                               // "Encrypt" neither 0 nor 1
    image.setByte(0x1549, 200);                                     // tx pre-carrier time, passed through
    WriteFrequency(image, off::kVfo, 48000000);                     // VFO outside the band
    image.fill(off::kPms, 4, 0x00);                                 // PMS 1 low frequency 0
    return image;
}

constexpr int kGroupHoldTime = 0x154A;
constexpr int kSingleCallTime = 0x154B;

// Every byte from a seeded generator, except the band limits, which stay a real band (a
// store writes a standard band over limits that make none, so the window and the check
// would agree trivially), and the dPMR "Group hold time" and "Single call time", which stay
// within two digits (see threeDigitDpmrTimes).
Codeplug RandomImage(quint32 seed)
{
    QRandomGenerator random(seed);
    Codeplug image;
    for (int i = 0; i < kImageSize; ++i)
        image.setByte(i, std::uint8_t(random.bounded(256)));
    WriteBandLimits(image, kStartupBand);
    image.setByte(kGroupHoldTime, std::uint8_t(random.bounded(100)));
    image.setByte(kSingleCallTime, std::uint8_t(random.bounded(100)));
    return image;
}

// Opens the window's command and closes its dialog as a person does: once it is the active
// window, with the focus where the dialog put it, by its close box. The main window is
// active again afterwards, as a desktop makes it.
void RunCommand(Window& w, const EditCommand& command)
{
    bool closed = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QVERIFY(kbd::ShowActive(dialog));
        dialog->close();
        closed = true;
    });
    w.trigger(command.objectName);
    QVERIFY2(closed, command.objectName);
    // A desktop gives the window the focus back when its dialog closes; the offscreen
    // platform leaves no window active.
    QVERIFY(kbd::ShowActive(w.frame.get()));
}

}  // namespace

class TestCheckInWindow : public QObject {
    Q_OBJECT

private slots:
    // Every dialog of the command table has its row, in the same order, between the open's
    // table row and the save's.
    void everyCommandHasItsRow()
    {
        QStringList commands{QStringLiteral("Channel table")};
        for (const EditCommand& command : EditCommands())
            commands << QString::fromLatin1(command.label);
        commands << QStringLiteral("Save");
        QStringList rows;
        for (const DialogClosing& row : DialogClosings())
            rows << QString::fromLatin1(row.dialog.data(), qsizetype(row.dialog.size()));
        QCOMPARE(rows, commands);
    }

    void savedFileIsTheFixedImage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("odd values in every dialog") << apptest::Bytes(OddImage());
        Codeplug bare;
        WriteNewCodeplugDefaults(bare, kStartupBand);
        QTest::newRow("bare defaults") << apptest::Bytes(bare);
        for (const quint32 seed : {1u, 2u, 3u})
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(seed))) << apptest::Bytes(RandomImage(seed));
        // The two dPMR times load as they stand and store back whatever their text holds;
        // their boxes take two characters, and the window's box cuts a longer text when it
        // shows it (195 is stored back as 19), where the page passes the byte through.
        Codeplug times = OddImage();
        times.setByte(kGroupHoldTime, 195);
        times.setByte(kSingleCallTime, 127);
        QTest::newRow("three-digit dPMR times") << apptest::Bytes(times);
    }
    void savedFileIsTheFixedImage()
    {
        QFETCH(QByteArray, bytes);
        Window w;
        const QString odd = w.path(QStringLiteral("odd.dat"));
        QVERIFY(apptest::WriteBytes(odd, bytes));
        Codeplug image;
        QVERIFY(OpenDatFile(odd.toStdString(), image).ok());

        QVERIFY(kbd::ShowActive(w.frame.get()));
        QVERIFY(w.frame->openDocumentFile(odd));
        auto* grid = w.frame->findChild<QTableWidget*>(QStringLiteral("channelTable"));
        QVERIFY(grid);
        // The rows that show a frequency (not those whose record the table keeps as is).
        QList<int> inUse;
        for (int channel = 1; channel <= off::kChannelCount; ++channel) {
            if (!w.frame->document().table().isRowEmpty(channel))
                inUse << channel;
        }
        for (const EditCommand& command : EditCommands()) {
            if (command.place == EditCommand::Place::ChannelEditButton) {
                for (const int channel : inUse) {
                    QVERIFY(kbd::HasFocus(grid) || kbd::TabTo(grid));
                    QVERIFY(kbd::MoveTo(grid, channel - 1, 1));
                    RunCommand(w, command);
                }
            } else {
                RunCommand(w, command);
            }
            if (QTest::currentTestFailed())
                return;
        }
        const QString saved = w.path(QStringLiteral("saved.dat"));
        dpmr::gui::FileDialog::setNextFileName(saved);
        w.trigger("fileSaveAs");

        const CodeplugCheck check = CheckCodeplug(image);
        const QByteArray fixed = apptest::Bytes(check.fixed);
        const QByteArray written = apptest::ReadBytes(saved);
        QCOMPARE(written.size(), fixed.size());
        QStringList differing;
        for (qsizetype i = 0; i < fixed.size(); ++i) {
            if (written[i] != fixed[i])
                differing << QStringLiteral("0x%1: saved %2, check %3")
                                 .arg(i, 4, 16, QLatin1Char('0'))
                                 .arg(quint8(written[i]), 2, 16, QLatin1Char('0'))
                                 .arg(quint8(fixed[i]), 2, 16, QLatin1Char('0'));
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.mid(0, 40).join('\n')));
        QVERIFY(!check.clean());
    }
};

APP_TEST_MAIN(TestCheckInWindow)
#include "test_check_in_window.moc"
