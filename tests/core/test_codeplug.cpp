// Typed access to the image and the band limits kept in it.
#include <QtTest>

#include "codeplug/band_limits.h"
#include "codeplug/bcd.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"

using namespace dpmr;

// Each private slot is one Qt Test case; a slot named X_data adds rows with QTest::newRow, and the
// slot X then runs once per row, reading its columns back with QFETCH.
class TestCodeplug : public QObject {
    Q_OBJECT

private slots:
    void newImageIsErased()
    {
        // A default Codeplug is expected to hold 0xFF in every byte; later cases rely on this when
        // they check that neighbouring bytes are still 0xFF.
        const Codeplug image;
        for (std::uint8_t b : image.bytes())
            QCOMPARE(b, std::uint8_t{0xFF});
    }

    // Each row gives the byte before, the mask, the value written, the whole byte after and what
    // bits() reads back. The value is aligned to the mask's lowest set bit: 3 under 0xC0 becomes
    // 0xC0, ORed with 0x01 gives 0xC1; 7 under 0x30 becomes 0x70, and the mask cuts it to 0x30,
    // which reads back as 3.
    void bitsTouchOnlyTheirMask_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("readBack");
        QTest::newRow("power high into 0x01") << 0x01 << 0xC0 << 3 << 0xC1 << 3;
        QTest::newRow("power low keeps others") << 0xFF << 0xC0 << 0 << 0x3F << 0;
        QTest::newRow("middle field") << 0x00 << 0x30 << 2 << 0x20 << 2;
        QTest::newRow("value wider than field is cut") << 0x00 << 0x30 << 0x7 << 0x30 << 3;
        QTest::newRow("bit 0") << 0xFE << 0x01 << 1 << 0xFF << 1;
    }
    void bitsTouchOnlyTheirMask()
    {
        QFETCH(int, before);
        QFETCH(int, mask);
        QFETCH(int, value);
        QFETCH(int, after);
        QFETCH(int, readBack);
        Codeplug image;
        // setByte first puts the row's starting byte in place of the erased 0xFF, so the case can
        // show which bits setBits keeps.
        image.setByte(0x1427, static_cast<std::uint8_t>(before));
        image.setBits(0x1427, static_cast<std::uint8_t>(mask), static_cast<std::uint8_t>(value));
        QCOMPARE(int(image.byte(0x1427)), after);
        QCOMPARE(int(image.bits(0x1427, static_cast<std::uint8_t>(mask))), readBack);
        // Both neighbours must still be erased, which shows setBits writes only the one byte.
        QCOMPARE(image.byte(0x1426), std::uint8_t{0xFF});
        QCOMPARE(image.byte(0x1428), std::uint8_t{0xFF});
    }

    void singleBits()
    {
        Codeplug image;
        image.setByte(0x10, 0x00);
        // Bits are counted from the least significant as bit 0: bits 7 and 1 on 0x00 give 0x80 |
        // 0x02 = 0x82, and clearing bit 7 again leaves 0x02.
        image.setBit(0x10, 7, true);
        image.setBit(0x10, 1, true);
        QCOMPARE(image.byte(0x10), std::uint8_t{0x82});
        QVERIFY(image.bit(0x10, 7));
        QVERIFY(!image.bit(0x10, 6));
        image.setBit(0x10, 7, false);
        QCOMPARE(image.byte(0x10), std::uint8_t{0x02});
    }

    void wordIsLittleEndian()
    {
        Codeplug image;
        // The low byte is stored first: 0x1680 puts 0x80 at 0x1600 and 0x16 at 0x1601.
        image.setWord(0x1600, 0x1680);
        QCOMPARE(image.byte(0x1600), std::uint8_t{0x80});
        QCOMPARE(image.byte(0x1601), std::uint8_t{0x16});
        QCOMPARE(image.word(0x1600), std::uint16_t{0x1680});
        QCOMPARE(image.word(0x3FFE), std::uint16_t{0xFFFF});  // last word of the image
    }

    // The tens digit goes in the high nibble and the units digit in the low nibble, so 47 becomes
    // 0x47 and 10 becomes 0x10.
    void bcdBytes_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("byte");
        QTest::newRow("0") << 0 << 0x00;
        QTest::newRow("9") << 9 << 0x09;
        QTest::newRow("10") << 10 << 0x10;
        QTest::newRow("47") << 47 << 0x47;
        QTest::newRow("99") << 99 << 0x99;
    }
    void bcdBytes()
    {
        QFETCH(int, value);
        QFETCH(int, byte);
        // The free functions and the Codeplug accessors must agree on every row, both ways.
        QCOMPARE(int(ToBcd(value)), byte);
        QCOMPARE(FromBcd(static_cast<std::uint8_t>(byte)), value);
        Codeplug image;
        image.setBcd(0x20, value);
        QCOMPARE(int(image.byte(0x20)), byte);
        QCOMPARE(image.bcd(0x20), value);
    }

    void bcdDecodesInvalidNibblesByTheFormula()
    {
        // FromBcd takes high nibble times ten plus low nibble and does not reject nibbles above 9:
        // 0xFF gives 15*10+15 = 165, and 0x1A gives 10+10 = 20.
        QCOMPARE(FromBcd(0xFF), 165);
        QCOMPARE(FromBcd(0x1A), 20);
        QCOMPARE(int(ToBcd(100)), 0xA0);  // above 99 gives a byte that is not valid BCD
    }

    void bcdFrequencyLowestPairFirst()
    {
        Codeplug image;
        // The frequency is split into decimal pairs from the lowest: 44600625 gives 25, 06, 60,
        // 44, each stored as one BCD byte in that order. Four erased bytes read 165 + 165*100 +
        // 165*10000 + 165*1000000 = 166666665.
        image.setBcdFreq(0x100, 44600625);
        const std::uint8_t expected[] = {0x25, 0x06, 0x60, 0x44};
        QVERIFY(std::equal(std::begin(expected), std::end(expected), image.range(0x100, 4).begin()));
        QCOMPARE(image.bcdFreq(0x100), std::uint32_t{44600625});
        // Erased bytes decode by the formula: 165 per byte.
        QCOMPARE(image.bcdFreq(0x200), std::uint32_t{166666665});
    }

    // Each row gives the bytes stored at the field, the character limit and the string text() must
    // return; reading ends at the first 0xFF, at a control byte such as 0x01, or after maxChars
    // characters.
    void textFields_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<QString>("read");
        QTest::newRow("full") << QByteArray("ABCDEFGHIJKL\xFF\xFF\xFF\xFF", 16) << 12 << "ABCDEFGHIJKL";
        // "XY" after the first 0xFF is never reached, so bytes past an end marker do not matter.
        QTest::newRow("stops at 0xFF") << QByteArray("Base\xFF" "XY\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 16) << 12
                                       << "Base";
        QTest::newRow("stops at control") << QByteArray("Ab\x01" "cd", 5) << 12 << "Ab";
        QTest::newRow("at most maxChars") << QByteArray("ABCDEFGHIJKLMNOP", 16) << 12 << "ABCDEFGHIJKL";
        QTest::newRow("empty") << QByteArray("\xFF\xFF", 2) << 12 << "";
    }
    void textFields()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, maxChars);
        QFETCH(QString, read);
        Codeplug image;
        // Only the row's bytes are copied; whatever follows them stays erased.
        image.setRange(off::kAliases, std::span(reinterpret_cast<const std::uint8_t*>(stored.constData()),
                                                 static_cast<std::size_t>(stored.size())));
        QCOMPARE(QString::fromStdString(image.text(off::kAliases, maxChars)), read);
    }

    void setTextFillsTheFieldWithFF()
    {
        Codeplug image;
        // Filling the field with 'A' first shows that setText writes all 16 bytes: the name is cut
        // to 12 characters, "Repeater-Lon", and the four bytes after it become 0xFF instead of
        // keeping 'A'.
        image.fill(0x3180, 16, 0x41);
        image.setText(0x3180, 16, "Repeater-Long-Name", 12);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(image.range(0x3180, 16).data()), 16),
                 QByteArray("Repeater-Lon\xFF\xFF\xFF\xFF", 16));
        QCOMPARE(image.byte(0x3190), std::uint8_t{0xFF});  // next field untouched (was FF)
    }

    void dtmfFields()
    {
        Codeplug image;
        // Each digit is stored as its own value, 'A' as 10, '*' as 14 and '#' as 15. The 'x' is
        // skipped without leaving a gap, and the unused bytes are filled with 0xFF.
        image.setDtmf(0x3060, 16, "12A*#x9");
        const std::uint8_t expected[] = {1, 2, 10, 14, 15, 9, 0xFF, 0xFF};
        QVERIFY(std::equal(std::begin(expected), std::end(expected), image.range(0x3060, 8).begin()));
        QCOMPARE(image.dtmf(0x3060, 16), std::string("12A*#9"));
        // The second argument limits how many digits are read back.
        QCOMPARE(image.dtmf(0x3060, 3), std::string("12A"));
        image.setByte(0x3062, 16);  // a code of 16 or more ends the digits
        QCOMPARE(image.dtmf(0x3060, 16), std::string("12"));
    }

    void bandNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        // Limits are counted in units of 10 Hz: 136 MHz is 13600000. Only the listed bands are
        // known, so "400-480" gives no value.
        QTest::newRow("136") << "136-174" << true << 13600000 << 17400000;
        QTest::newRow("350 with suffix") << "350-390MHz" << true << 35000000 << 39000000;
        QTest::newRow("400") << "400-470" << true << 40000000 << 47000000;
        QTest::newRow("unknown") << "400-480" << false << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0;
        QTest::newRow("suffix only") << "MHz" << false << 0 << 0;
    }
    void bandNames()
    {
        QFETCH(QString, text);
        QFETCH(bool, known);
        QFETCH(int, lower);
        QFETCH(int, upper);
        const std::optional<BandLimits> band = ParseBandName(text.toStdString());
        QCOMPARE(band.has_value(), known);
        if (known) {
            QCOMPARE(band->lower, lower);
            QCOMPARE(band->upper, upper);
            // The name BandName builds must parse back to the same band.
            QCOMPARE(ParseBandName(BandName(*band)), band);
        }
    }

    // "Freq Range" entries: the first two runs of digits, whatever stands between them.
    void bandEntries_data()
    {
        // Rows give the entry text, whether it parses, and the expected lower and upper limits in
        // 10 Hz units.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::newRow("standard") << "136-174MHz" << true << 13600000 << 17400000;
        QTest::newRow("made for other limits") << "420-450MHz" << true << 42000000 << 45000000;
        QTest::newRow("other separator") << "420 to 450" << true << 42000000 << 45000000;
        QTest::newRow("one number") << "420MHz" << false << 0 << 0;
        QTest::newRow("no digits") << "MHz" << false << 0 << 0;
        // Limits too large for the int fields of BandLimits are refused.
        QTest::newRow("too many digits") << "40000000000-47000000000" << false << 0 << 0;
        // Decimals are read down to 10 Hz: 420.5 gives 42050000 and 450.00625 gives 45000625.
        QTest::newRow("exact limits") << "420.5-450.00625MHz" << true << 42050000 << 45000625;
        // A sixth decimal is finer than 10 Hz and cannot be held, so the whole entry is refused.
        QTest::newRow("finer than 10 Hz") << "420.000001-450MHz" << false << 0 << 0;
        QTest::newRow("a point without decimals") << "420.-450MHz" << true << 42000000 << 45000000;
    }
    void bandEntries()
    {
        QFETCH(QString, entry);
        QFETCH(bool, parsed);
        QFETCH(int, lower);
        QFETCH(int, upper);
        const std::optional<BandLimits> band = ParseBandEntry(entry.toStdString());
        QCOMPARE(band.has_value(), parsed);
        if (parsed) {
            QCOMPARE(*band, (BandLimits{lower, upper}));
            QCOMPARE(ParseBandEntry(BandName(*band)), band);  // the name an entry is given reads back
        }
    }

    void standardBandsInListOrder()
    {
        // The list must keep this order, and its last band must be the one used at startup.
        const auto bands = StandardBands();
        QCOMPARE(bands.size(), std::size_t{3});
        QCOMPARE(bands[0].name, std::string_view("136-174MHz"));
        QCOMPARE(bands[1].name, std::string_view("350-390MHz"));
        QCOMPARE(bands[2].name, std::string_view("400-470MHz"));
        QCOMPARE(bands[2].limits, kStartupBand);
    }

    void bandLimitsInTheImage()
    {
        Codeplug image;
        // Lower then upper are stored as four-byte BCD frequencies, lowest pair first, from
        // off::kBandLower: 13600000 becomes 00 00 60 13, and 17400000 becomes 00 00 40 17.
        WriteBandLimits(image, {13600000, 17400000});
        const std::uint8_t expected[] = {0x00, 0x00, 0x60, 0x13, 0x00, 0x00, 0x40, 0x17};
        QVERIFY(std::equal(std::begin(expected), std::end(expected), image.range(off::kBandLower, 8).begin()));
        QCOMPARE(ReadBandLimits(image), (BandLimits{13600000, 17400000}));
        // contains() includes both limits, so 17400000 is inside and 17400001 is outside.
        QVERIFY(ReadBandLimits(image).contains(13600000));
        QVERIFY(ReadBandLimits(image).contains(17400000));
        QVERIFY(!ReadBandLimits(image).contains(17400001));
    }
};

// Builds main() for this class without creating a Qt application object.
QTEST_APPLESS_MAIN(TestCodeplug)
#include "test_codeplug.moc"
