// The command-line write must send the bytes the editor sends after Open then Write. The
// editor's side runs through the real main window (Open, then Program > Write against the
// radio emulator); the command line's through PrepareImageForWrite. Both start from images
// with the oddities a file or a radio may hold.
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>

#include "channels/channel_table.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "gui/link/transfer_dialog.h"
#include "keyboard.h"
#include "operations/new_codeplug.h"
#include "operations/write_preparation.h"
#include "operations/write_preparation.h"
#include "radio_emulator.h"
#include "test_app_fixture.h"
#include "values/channel_record.h"
#include "values/frequency.h"

using namespace dpmr;

Q_DECLARE_METATYPE(dpmr::Codeplug)

namespace {

Codeplug Defaults(const BandLimits& band)
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, band);
    return image;
}

// Channels with a 0x00 tone byte, power bits 1, a Tx of FF FF FF FF, a contact that is not
// listed, a group list holding a single-call contact, two contacts of the same name.
Codeplug Oddities(const BandLimits& band)
{
    Codeplug image = Defaults(band);
    const int ch1 = ChannelRecordOffset(1);
    WriteFrequency(image, ch1 + rec::kRx, band.lower + 100000);
    WriteFrequency(image, ch1 + rec::kTx, band.lower + 700000);
    image.setByte(ch1 + rec::kRxTone + 1, 0x00);
    image.setBits(ch1 + rec::kFlags16, rec::kPowerMask, 0x40);
    image.setByte(ch1 + rec::kContact, 5);
    WriteAlias(image, 1, "Odd one");
    const int ch7 = ChannelRecordOffset(7);
    WriteFrequency(image, ch7 + rec::kRx, band.upper);
    image.fill(ch7 + rec::kTx, 4, 0xFF);
    image.setByte(ch7 + rec::kGroupList, 2);
    // Contact 2, a single call also named "Name 1", listed second; group list 2 names it.
    image.setWord(off::kContactIndex + 2, static_cast<std::uint16_t>(off::kContacts + 16));
    image.setRange(off::kContacts + 16,
                   std::array<std::uint8_t, 16>{1, 2, 3, 4, 5, 6, 7, 0x00, 'N', 'a', 'm', 'e', ' ', '1', 0xFF, 0xFF});
    image.setByte(off::kGroupLists + 8, 2);
    image.setByte(off::kGroupLists + 9, 0);
    // Channel 9's alias stays although the channel is empty.
    WriteAlias(image, 9, "Kept");
    return image;
}

}  // namespace

class TestWritePreparation : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { radio_.stop(); }

    void editorAndCommandLineSendTheSameImage_data()
    {
        QTest::addColumn<Codeplug>("file");
        QTest::addColumn<QString>("radioBand");  // the emulator's; another band than the file's is written anyway
        QTest::newRow("new codeplug, 400-470") << Defaults({40000000, 47000000}) << "400-470";
        QTest::newRow("new codeplug, 136-174") << Defaults({13600000, 17400000}) << "136-174";
        QTest::newRow("oddities, 350-390") << Oddities({35000000, 39000000}) << "350-390";
        QTest::newRow("oddities, unlisted band 420-450") << Oddities({42000000, 45000000}) << "400-470";
        QTest::newRow("blank image") << Codeplug() << "400-470";
    }

    void editorAndCommandLineSendTheSameImage()
    {
        QFETCH(Codeplug, file);
        QFETCH(QString, radioBand);

        apptest::Window w;
        const QString path = w.path(QStringLiteral("file.dat"));
        QVERIFY(apptest::WriteBytes(path, apptest::Bytes(file)));
        QVERIFY(w.frame->openDocumentFile(path));
        const QString held = w.path(QStringLiteral("held.dat"));
        w.config.portName = startRadio({"--band", radioBand, "--save-on-exit", held, "--serve-forever"});
        QVERIFY(!w.config.portName.isEmpty());
        // A band question, if one comes, is answered Yes; nothing else may ask anything.
        dpmr::gui::MessageBox::setNextAnswer(QMessageBox::Yes);
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<CTransferDialog*>(QApplication::activeModalWidget());
            if (dialog)
                kbd::Click(dialog->findChild<QPushButton*>(QStringLiteral("startButton")));
        });
        w.trigger("programWrite");
        dpmr::gui::MessageBox::clearNextAnswer();
        QCOMPARE(w.frame->statusBar()->currentMessage(), QStringLiteral("Written to the radio"));

        Codeplug commandLine = file;
        PrepareImageForWrite(commandLine);
        // What the emulator holds once it has saved the session: the blocks sent, and its own
        // blank header and reserved range.
        Codeplug expected = commandLine;
        expected.fill(0, 0x100, 0xFF);
        expected.fill(0x3E00, 0x100, 0xFF);
        // Waits for the save; a difference is then reported byte by byte below.
        (void)QTest::qWaitFor([&] { return apptest::ReadBytes(held) == apptest::Bytes(expected); }, 10000);
        const QByteArray radio = apptest::ReadBytes(held);
        QCOMPARE(radio.size(), kImageSize);
        for (int i = 0; i < kImageSize; ++i) {
            const auto got = static_cast<std::uint8_t>(radio[i]);
            if (got != expected.byte(i))
                QFAIL(qPrintable(QString("byte 0x%1: the editor sent %2, the command line sends %3")
                                     .arg(i, 4, 16, QChar('0'))
                                     .arg(got, 2, 16, QChar('0'))
                                     .arg(expected.byte(i), 2, 16, QChar('0'))));
        }
        // The preparation did something: at least the derived tables were written.
        QCOMPARE(commandLine.byte(off::kClearedByStore), std::uint8_t{0});
    }

private:
    QString startRadio(const QStringList& options) { return radio_.start(options); }

    RadioEmulator radio_;
};

APP_TEST_MAIN(TestWritePreparation)
#include "test_write_preparation.moc"
