// The image right after New.
#include <QtTest>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "operations/new_codeplug.h"
#include "values/channel_record.h"

using namespace dpmr;

namespace {

// Copies `length` bytes starting at `offset` into a QByteArray, so QCOMPARE can check a region
// against a literal and print both sides when they differ.
QByteArray Bytes(const Codeplug& image, int offset, int length)
{
    return QByteArray(reinterpret_cast<const char*>(image.range(offset, length).data()), length);
}

// Counts the bytes in the half-open range [from, to) that are not 0xFF. A result of 0 means the
// whole range is erased.
int CountNotFF(const Codeplug& image, int from = 0, int to = kImageSize)
{
    int n = 0;
    for (int i = from; i < to; ++i)
        n += image.byte(i) != 0xFF;
    return n;
}

}  // namespace

class TestDefaults : public QObject {
    Q_OBJECT

private slots:
    void countOfWrittenBytes_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QByteArray>("limits");
        QTest::newRow("136-174") << "136-174" << QByteArray("\x00\x00\x60\x13\x00\x00\x40\x17", 8);
        QTest::newRow("350-390") << "350-390" << QByteArray("\x00\x00\x00\x35\x00\x00\x00\x39", 8);
        QTest::newRow("400-470") << "400-470" << QByteArray("\x00\x00\x00\x40\x00\x00\x00\x47", 8);
    }
    void countOfWrittenBytes()
    {
        QFETCH(QString, band);
        QFETCH(QByteArray, limits);
        Codeplug image;
        // The 0x5A fill shows that New overwrites the whole image. Any byte it skipped would still
        // be 0x5A and would count as not 0xFF below.
        image.fillAll(0x5A);  // whatever was there before is gone
        WriteNewCodeplugDefaults(image, *ParseBandName(band.toStdString()));
        // The count covers the entire image, so one byte written in an unexpected place, or left
        // unwritten, changes this total for every band.
        QCOMPARE(CountNotFF(image), 1783);
        QCOMPARE(Bytes(image, off::kBandLower, 8), limits);
    }

    void everyChannelRecordAlike()
    {
        Codeplug image;
        WriteNewCodeplugDefaults(image, kStartupBand);
        const QByteArray expected("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
                                  "\x00\x00\x06\x00\xC1\x00\x41\xFF\x01\xFF\xFF\xFF",
                                  24);
        // Channels 1 through kChannelCount must each hold this same 24-byte record and must also
        // count as empty.
        for (int n = 1; n <= off::kChannelCount; ++n) {
            QCOMPARE(Bytes(image, ChannelRecordOffset(n), 24), expected);
            QVERIFY(IsChannelEmpty(image, n));
        }
        // Checks 199 alias entries of 16 bytes each, starting at kAliases. All of them must stay
        // erased.
        QCOMPARE(CountNotFF(image, off::kAliases, off::kAliases + 199 * 16), 0);
    }

    void vfoRecordAndNeighbours()
    {
        Codeplug image;
        WriteNewCodeplugDefaults(image, kStartupBand);
        QCOMPARE(Bytes(image, off::kVfo, 24),
                 QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
                            "\x00\x00\x06\x00\xC1\x00\x41\x00\x01\xFF\xFF\x03",
                            24));
        QCOMPARE(CountNotFF(image, off::kPms, off::kPms + 80), 0);
        // Checks one span from kOneKeyCalls through the 8 bytes at kPassword, so every byte
        // between those two offsets must be erased as well.
        QCOMPARE(CountNotFF(image, off::kOneKeyCalls, off::kPassword + 8), 0);
        QCOMPARE(CountNotFF(image, off::kMessages, off::kMessageIndex + 32), 0);
        QCOMPARE(CountNotFF(image, off::kDtmfCodes, off::kDtmfCodes + 256), 0);
    }

    void contactOne()
    {
        Codeplug image;
        WriteNewCodeplugDefaults(image, kStartupBand);
        // Only the first contact index word is set. The second stays 0xFFFF.
        QCOMPARE(image.word(off::kContactIndex), std::uint16_t{0x1680});
        QCOMPARE(image.word(off::kContactIndex + 2), std::uint16_t{0xFFFF});
        QCOMPARE(Bytes(image, off::kContacts, 16), QByteArray("\x00\x00\x00\x00\x00\x00\x01\x01Name 1\xFF\xFF", 16));
        // Everything after the first 16-byte contact record, up to kContactsEnd, must stay erased.
        QCOMPARE(CountNotFF(image, off::kContacts + 16, off::kContactsEnd), 0);
    }
};

QTEST_APPLESS_MAIN(TestDefaults)
#include "test_defaults.moc"
