// The command-line write must send the bytes the editor sends after Open then Write. The
// editor's path runs through the real form (load, contact and group checks, store); the
// command line's through PrepareImageForWrite. Both start from images with the oddities a
// file or a radio may hold.
#include <QtTest>

#include "channels/channel_record.h"
#include "channels/channel_table.h"
#include "channels/frequency.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "operations/write_preparation.h"
#include "operations/new_codeplug.h"
#include "codeplug/offsets.h"
#include "gui/channels/program_view.h"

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
    void editorAndCommandLineSendTheSameImage_data()
    {
        QTest::addColumn<Codeplug>("file");
        QTest::newRow("new codeplug, 400-470") << Defaults({40000000, 47000000});
        QTest::newRow("new codeplug, 136-174") << Defaults({13600000, 17400000});
        QTest::newRow("oddities, 350-390") << Oddities({35000000, 39000000});
        QTest::newRow("oddities, unlisted band 420-450") << Oddities({42000000, 45000000});
        QTest::newRow("blank image") << Codeplug();
    }

    void editorAndCommandLineSendTheSameImage()
    {
        QFETCH(Codeplug, file);

        Codeplug editor = file;
        CProgramView view;
        view.setImage(&editor);
        view.LoadTable();
        view.CheckContactsAndGroups();
        view.StoreTable();

        Codeplug commandLine = file;
        PrepareImageForWrite(commandLine);

        for (int i = 0; i < kImageSize; ++i) {
            if (editor.byte(i) != commandLine.byte(i))
                QFAIL(qPrintable(QString("byte 0x%1: editor %2, command line %3")
                                     .arg(i, 4, 16, QChar('0'))
                                     .arg(editor.byte(i), 2, 16, QChar('0'))
                                     .arg(commandLine.byte(i), 2, 16, QChar('0'))));
        }
        // The preparation did something: at least the derived tables were written.
        QCOMPARE(editor.byte(off::kClearedByStore), std::uint8_t{0});
    }
};

QTEST_MAIN(TestWritePreparation)
#include "test_write_preparation.moc"
