// The tables recomputed from the channel records before a save or a write.
#include <QtTest>

#include "channels/derived_tables.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "operations/new_codeplug.h"
#include "values/channel_record.h"
#include "values/frequency.h"

using namespace dpmr;

namespace {

// Rows below put frequencies exactly on these two limits and one count outside them.
constexpr BandLimits kUhf{40000000, 47000000};

// Clears the record first, so values from the defaults can't affect the result. It then sets only
// the Rx frequency, the scan bit and the contact byte; 0xFF is the contact used when none is
// given.
void PutChannel(Codeplug& image, int channel, std::int32_t rx, bool scan, int contact = 0xFF)
{
    ClearChannelRecord(image, channel);
    const int base = ChannelRecordOffset(channel);
    WriteFrequency(image, base, rx);
    image.setBits(base + rec::kFlags16, rec::kScanMask, scan ? 1 : 0);
    image.setByte(base + rec::kContact, static_cast<std::uint8_t>(contact));
}

// Reads a 200-bit map. Channel n is bit (n-1)%8 of byte (n-1)/8, so channel 199 is bit 6 of byte
// 24.
QList<int> ChannelsInMap(const Codeplug& image, int map)
{
    QList<int> channels;
    for (int n = 1; n <= 200; ++n) {
        if (image.bit(map + (n - 1) / 8, (n - 1) % 8))
            channels << n;
    }
    return channels;
}

}  // namespace

class TestDerivedTables : public QObject {
    Q_OBJECT

private slots:
    // channels and rxCounts are parallel lists. first is the expected first-valid-channel byte,
    // and 255 is expected when no channel is valid.
    void channelsInsideTheBand_data()
    {
        QTest::addColumn<QList<int>>("channels");   // channel numbers given an Rx frequency
        QTest::addColumn<QList<int>>("rxCounts");   // their Rx frequencies
        QTest::addColumn<QList<int>>("scanOff");    // channels with Scan cleared
        QTest::addColumn<QList<int>>("valid");
        QTest::addColumn<QList<int>>("scanned");
        QTest::addColumn<int>("first");

        QTest::newRow("none") << QList<int>{} << QList<int>{} << QList<int>{} << QList<int>{} << QList<int>{} << 255;
        QTest::newRow("channel 1 and 199")
            << QList<int>{1, 199} << QList<int>{44600625, 40000000} << QList<int>{} << QList<int>{1, 199}
            << QList<int>{1, 199} << 1;
        // 39999999 and 47000001 lie one count outside kUhf, while 40000000 and 47000000 are the
        // limits themselves. So only channels 4 and 5 are valid, and channel 4 is the first.
        QTest::newRow("limits inclusive, outside skipped")
            << QList<int>{3, 4, 5, 6} << QList<int>{39999999, 40000000, 47000000, 47000001} << QList<int>{}
            << QList<int>{4, 5} << QList<int>{4, 5} << 4;
        // Channel 9 has its scan bit set but lies outside the band, so it is in neither map.
        // Channel 10 is valid but has scan cleared. That leaves only channel 11 in the scan map,
        // while channel 10 is still the first valid channel.
        QTest::newRow("scan bit only for valid channels")
            << QList<int>{9, 10, 11} << QList<int>{14500000, 43000000, 43500000} << QList<int>{10}
            << QList<int>{10, 11} << QList<int>{11} << 10;
    }
    void channelsInsideTheBand()
    {
        QFETCH(QList<int>, channels);
        QFETCH(QList<int>, rxCounts);
        QFETCH(QList<int>, scanOff);
        QFETCH(QList<int>, valid);
        QFETCH(QList<int>, scanned);
        QFETCH(int, first);

        Codeplug image;
        WriteNewCodeplugDefaults(image, kUhf);
        // Stale maps from an earlier store must be cleared.
        image.fill(off::kValidChannelMap, off::kChannelMapSize, 0xFF);
        image.fill(off::kScanMemberMap, off::kChannelMapSize, 0xFF);
        // A channel gets its scan bit set unless its number appears in scanOff.
        for (qsizetype i = 0; i < channels.size(); ++i)
            PutChannel(image, channels[i], rxCounts[i], !scanOff.contains(channels[i]));

        RecomputeDerivedChannelTables(image, kUhf);

        QCOMPARE(ChannelsInMap(image, off::kValidChannelMap), valid);
        QCOMPARE(ChannelsInMap(image, off::kScanMemberMap), scanned);
        QCOMPARE(int(image.byte(off::kFirstValidChannel)), first);
        // Besides the two maps, each recompute writes 0 to kClearedByStore and sets bit 1 of
        // kBasicFlags, whatever the channels hold.
        QCOMPARE(image.byte(off::kClearedByStore), std::uint8_t{0});
        QVERIFY(image.bit(off::kBasicFlags, 1));
    }

    // Pins both maps to fixed offsets. For each map, channel 1 is 0x01 in the first byte and
    // channel 199 is 0x40 in the byte 24 further on, at 0x3178 and 0x14E8.
    void channelBitPositions()
    {
        Codeplug image;
        PutChannel(image, 1, 44600000, true);
        PutChannel(image, 199, 44600000, true);
        RecomputeDerivedChannelTables(image, kUhf);
        QCOMPARE(image.byte(0x3160), std::uint8_t{0x01});
        QCOMPARE(image.byte(0x3178), std::uint8_t{0x40});
        QCOMPARE(image.byte(0x14D0), std::uint8_t{0x01});
        QCOMPARE(image.byte(0x14E8), std::uint8_t{0x40});
        QCOMPARE(image.byte(0x3179), std::uint8_t{0xFF});  // just past the map
    }

    // Only bit 1 is forced on: 0x00 becomes 0x02 and 0xCC becomes 0xCE, so every other bit passes
    // through.
    void basicFlagsKeepOtherBits()
    {
        Codeplug image;
        image.setByte(off::kBasicFlags, 0x00);
        RecomputeDerivedChannelTables(image, kUhf);
        QCOMPARE(image.byte(off::kBasicFlags), std::uint8_t{0x02});
        image.setByte(off::kBasicFlags, 0xCC);
        RecomputeDerivedChannelTables(image, kUhf);
        QCOMPARE(image.byte(off::kBasicFlags), std::uint8_t{0xCE});
    }

    void contactUsedBits()
    {
        Codeplug image;
        WriteNewCodeplugDefaults(image, kUhf);
        // Byte 7 of each 16-byte contact record carries the used bit 0x80, which the recompute
        // rewrites. Setting 0x81 everywhere makes a missed clear visible on every contact.
        for (int k = 0; k < off::kContactCount; ++k)
            image.setByte(off::kContacts + 16 * k + 7, 0x81);  // used bit stale everywhere
        PutChannel(image, 1, 44600000, true, 1);
        PutChannel(image, 2, 14500000, true, 64);  // outside the band: still a use
        PutChannel(image, 3, 44600000, true, 0);   // 0 names no contact
        PutChannel(image, 4, 44600000, true, 65);  // beyond the list
        RecomputeDerivedChannelTables(image, kUhf);
        for (int k = 1; k <= off::kContactCount; ++k) {
            // Only contacts 1 and 64 keep 0x80. Channel 2's contact counts even though the channel
            // is out of band. Contact 0 and contact 65 name no record, so every other contact
            // drops to 0x01.
            const std::uint8_t expected = (k == 1 || k == 64) ? 0x81 : 0x01;
            QCOMPARE(image.byte(off::kContacts + 16 * (k - 1) + 7), expected);
        }
    }

    // No channel names contact 1 in a new image. So byte 7 of its record at 0x1680 keeps the used
    // bit clear, and with no valid channel the first-valid byte is 0xFF.
    void newCodeplugKeepsContactOneUnused()
    {
        Codeplug image;
        WriteNewCodeplugDefaults(image, kUhf);
        RecomputeDerivedChannelTables(image, kUhf);
        QCOMPARE(image.byte(0x1687), std::uint8_t{0x01});
        QCOMPARE(image.byte(off::kFirstValidChannel), std::uint8_t{0xFF});
    }

    // In these rows 0x81 selects the PMS entry written at kPms + kPmsEntrySize, and the byte falls
    // back to 0x00 whenever that entry is erased or incomplete in the ways the rows show. 0x04 is
    // not a PMS choice and 0x8A lies past entry 10, so both are left as they are.
    void vfoScanReset_data()
    {
        QTest::addColumn<int>("vfoScan");
        QTest::addColumn<QByteArray>("pmsEntry2");
        QTest::addColumn<int>("after");
        const QByteArray set("\x00\x00\x00\x44\x00\x00\x00\x45", 8);
        QTest::newRow("names a set entry") << 0x81 << set << 0x81;
        QTest::newRow("names an empty entry") << 0x81 << QByteArray(8, '\xFF') << 0x00;
        QTest::newRow("high frequency missing") << 0x81 << QByteArray("\x00\x00\x00\x44\xFF\xFF\xFF\xFF", 8) << 0x00;
        QTest::newRow("low top byte 00") << 0x81 << QByteArray("\x00\x00\x00\x00\x00\x00\x00\x45", 8) << 0x00;
        QTest::newRow("high top byte 00") << 0x81 << QByteArray("\x00\x00\x00\x44\x00\x00\x00\x00", 8) << 0x00;
        QTest::newRow("not a PMS choice") << 0x04 << QByteArray(8, '\xFF') << 0x04;
        QTest::newRow("past entry 10 is left") << 0x8A << QByteArray(8, '\xFF') << 0x8A;
    }
    void vfoScanReset()
    {
        QFETCH(int, vfoScan);
        QFETCH(QByteArray, pmsEntry2);
        QFETCH(int, after);
        Codeplug image;
        image.setByte(off::kVfoScan, static_cast<std::uint8_t>(vfoScan));
        // Writes the row's 8 bytes as the second PMS entry, one entry size past kPms.
        image.setRange(off::kPms + off::kPmsEntrySize,
                       std::span(reinterpret_cast<const std::uint8_t*>(pmsEntry2.constData()), 8));
        RecomputeDerivedChannelTables(image, kUhf);
        QCOMPARE(int(image.byte(off::kVfoScan)), after);
    }
};

QTEST_APPLESS_MAIN(TestDerivedTables)
#include "test_derived_tables.moc"
