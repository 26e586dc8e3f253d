// The check against the program itself: an image with odd values opened in the main window,
// every dialog of the command table opened, passed through with Tab and closed by hand (the
// "Channel edit" dialog on every row the table shows in use), then saved. No dialog changes a
// byte or adds an undo step, and the saved file is exactly the image the check says the
// editors leave.
#include <QApplication>
#include <QRandomGenerator>

#include "codeplug/offsets.h"
#include "dpmr/keys.h"
#include "gui/document/edit_command.h"
#include "keyboard.h"
#include "operations/dialog_closing.h"
#include "operations/stock_channels.h"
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

// "0x0102: saved 05, check 03" for each byte in which two images of the same size differ.
QStringList Differing(const QByteArray& a, const QByteArray& b, const char* aName, const char* bName)
{
    QStringList lines;
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i])
            lines << QStringLiteral("0x%1: %2 %3, %4 %5")
                         .arg(i, 4, 16, QLatin1Char('0'))
                         .arg(QLatin1String(aName))
                         .arg(quint8(a[i]), 2, 16, QLatin1Char('0'))
                         .arg(QLatin1String(bName))
                         .arg(quint8(b[i]), 2, 16, QLatin1Char('0'));
    }
    return lines;
}

// Opens the window's command and closes its dialog as a person does: once it is the active
// window, with the focus where the dialog put it, after passing through its first fields with
// Tab, by its close box. The main window is active again afterwards, as a desktop makes it.
void RunCommand(Window& w, const EditCommand& command)
{
    bool closed = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QVERIFY(kbd::ShowActive(dialog));
        for (int i = 0; i < 6; ++i)
            kbd::Key(Qt::Key_Tab);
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
        QTest::addColumn<bool>("settled");  // the check finds nothing
        QTest::newRow("odd values in every dialog") << apptest::Bytes(OddImage()) << false;
        Codeplug bare;
        WriteNewCodeplugDefaults(bare, kStartupBand);
        QTest::newRow("bare defaults") << apptest::Bytes(bare) << false;
        for (const StockSet& set : StockSets())
            QTest::newRow(qPrintable(QStringLiteral("stock %1").arg(QLatin1String(set.name))))
                << apptest::Bytes(StockCodeplug(set)) << true;
        for (const quint32 seed : {1u, 2u, 3u})
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(seed))) << apptest::Bytes(RandomImage(seed)) << false;
        // The two dPMR times load as they stand; their boxes take two characters, and the
        // window's box shows a longer text cut (195 as 19): closed without an edit the bytes
        // stay as they are all the same.
        Codeplug times = OddImage();
        times.setByte(kGroupHoldTime, 195);
        times.setByte(kSingleCallTime, 127);
        QTest::newRow("three-digit dPMR times") << apptest::Bytes(times) << false;
    }
    void savedFileIsTheFixedImage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, settled);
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
        // No dialog closed without an edit changes a byte of what Open and the table store a
        // dialog may run first left, or adds a step.
        CProgramDoc& doc = w.frame->document();
        doc.StoreTable();
        const int steps = doc.undoStack().count();
        const auto unchanged = [&, opened = apptest::Bytes(doc.image())](const char* command) {
            const QStringList changed = Differing(opened, apptest::Bytes(doc.image()), "opened", "now");
            QVERIFY2(changed.isEmpty(), qPrintable(QString::fromLatin1(command) + ": " + changed.join(", ")));
            QVERIFY2(doc.undoStack().count() == steps, command);
            QVERIFY2(!doc.isModified(), command);
        };
        for (const EditCommand& command : EditCommands()) {
            if (command.place == EditCommand::Place::ChannelEditButton) {
                for (const int channel : inUse) {
                    QVERIFY(kbd::HasFocus(grid) || kbd::TabTo(grid));
                    QVERIFY(kbd::MoveTo(grid, channel - 1, 1));
                    RunCommand(w, command);
                    unchanged(command.objectName);
                }
            } else {
                RunCommand(w, command);
                unchanged(command.objectName);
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
        const QStringList differing = Differing(written, fixed, "saved", "check");
        QVERIFY2(differing.isEmpty(), qPrintable(differing.mid(0, 40).join('\n')));
        QCOMPARE(check.clean(), settled);
        if (settled)
            QCOMPARE(written, bytes);
    }
};

APP_TEST_MAIN(TestCheckInWindow)
#include "test_check_in_window.moc"
