// Channel record layout, frequency and tone codecs, raster and digit helpers.
#include <QtTest>

#include <clocale>

#include "codeplug/codeplug.h"
#include "values/channel_record.h"
#include "values/decimal.h"
#include "values/digits.h"
#include "values/frequency.h"
#include "values/tone.h"

using namespace dpmr;

namespace {

// Copies the length bytes that start at offset out of the image into a QByteArray, so byte checks
// can compare against literal strings and print both sides when they differ.
QByteArray Bytes(const Codeplug& image, int offset, int length)
{
    return QByteArray(reinterpret_cast<const char*>(image.range(offset, length).data()), length);
}

}  // namespace

// Data-driven QtTest case: each slot ending in _data adds named columns and rows, and the slot of
// the same name without the suffix runs once per row, reading that row's values with QFETCH.
class TestChannelCodecs : public QObject {
    Q_OBJECT

private slots:
    // Rows pair x times k with the decimal product a person would expect. This includes products
    // where plain binary multiplication lands just off it, such as 0.29 times 100. Factors such as
    // 0.00001 and 0.1 also cover the reverse step, from step counts back to MHz or hertz.
    void decimalMultiply_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("expected");
        QTest::newRow("446.00625 MHz") << 446.00625 << 100000.0 << 44600625.0;
        QTest::newRow("145.0125 MHz") << 145.0125 << 100000.0 << 14501250.0;
        QTest::newRow("0.29 x 100 (binary gives 28.999...)") << 0.29 << 100.0 << 29.0;
        QTest::newRow("1.005 x 1000") << 1.005 << 1000.0 << 1005.0;
        QTest::newRow("count back to MHz") << 44600625.0 << 0.00001 << 446.00625;
        QTest::newRow("tenths of Hz") << 88.5 << 10.0 << 885.0;
        QTest::newRow("tenths back") << 2541.0 << 0.1 << 254.1;
        QTest::newRow("negative") << -12.5 << 10.0 << -125.0;
        QTest::newRow("zero") << 0.0 << 100000.0 << 0.0;
        // 0.1 + 0.2 is not exactly 0.3 in binary; the row expects 3.0, as the row's name says,
        // because the operand is rounded to 15 significant digits before multiplying.
        QTest::newRow("operand rounded to 15 digits") << (0.1 + 0.2) << 10.0 << 3.0;
    }
    void decimalMultiply()
    {
        QFETCH(double, x);
        QFETCH(double, k);
        QFETCH(double, expected);
        QCOMPARE(DecimalMultiply(x, k), expected);
    }

    // Rows fix how LeadingNumber scans: leading spaces, a sign, a leading point and an exponent
    // are accepted, and trailing text is ignored. Text with no digits, including ".", gives 0.0.
    // So does "inf", which strtod would accept.
    void leadingNumber_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << QByteArray("446.00625") << 446.00625;
        QTest::newRow("spaces and sign") << QByteArray("  -12.5") << -12.5;
        QTest::newRow("plus") << QByteArray("+7") << 7.0;
        QTest::newRow("trailing text ignored") << QByteArray("88.5Hz") << 88.5;
        QTest::newRow("leading point") << QByteArray(".5") << 0.5;
        QTest::newRow("exponent") << QByteArray("1e2x") << 100.0;
        QTest::newRow("no number") << QByteArray("abc") << 0.0;
        QTest::newRow("empty") << QByteArray("") << 0.0;
        QTest::newRow("point only") << QByteArray(".") << 0.0;
        QTest::newRow("not a word number") << QByteArray("inf") << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, value);
        QCOMPARE(LeadingNumber(text.constData()), value);
    }

    // TextToFrequency reads the leading number only; a frequency editor's text also takes
    // ',' as the decimal point.
    void textToFrequency_data()
    {
        // count is what TextToFrequency returns and typedCount what TypedTextToFrequency returns
        // for the same text; both are in 0.00001 MHz steps, so 446.00625 MHz is 44600625.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("typedCount");
        QTest::newRow("446.00625") << "446.00625" << 44600625 << 44600625;
        // Digits past the fifth decimal are dropped, not rounded: 446.006259 gives 44600625, not
        // 44600626.
        QTest::newRow("truncated, not rounded") << "446.006259" << 44600625 << 44600625;
        QTest::newRow("whole MHz") << "136" << 13600000 << 13600000;
        QTest::newRow("empty") << "" << 0 << 0;
        QTest::newRow("not a number") << "abc" << 0 << 0;
        // A value beyond the int32 range is clamped to 2147483647 rather than wrapping.
        QTest::newRow("huge is clamped") << "99999999999" << 2147483647 << 2147483647;
        // Only the typed variant reads ',' as the decimal point. TextToFrequency stops at the
        // comma and returns 145 MHz, while TypedTextToFrequency returns 145.5 MHz.
        QTest::newRow("comma") << "145,5" << 14500000 << 14550000;
        QTest::newRow("comma, exact steps") << "446,00625" << 44600000 << 44600625;
        // After a comma has served as the decimal point, the '.' ends the number, so ".3" is not
        // added.
        QTest::newRow("second separator ends the number") << "145,5.3" << 14500000 << 14550000;
    }
    void textToFrequency()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(int, typedCount);
        QCOMPARE(TextToFrequency(text.toStdString()), count);
        QCOMPARE(TypedTextToFrequency(text.toStdString()), typedCount);
    }

    // Output always has exactly five decimals, so whole MHz gets ".00000" and a single step prints
    // as "0.00001".
    void frequencyToText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("446.00625") << 44600625 << "446.00625";
        QTest::newRow("136") << 13600000 << "136.00000";
        QTest::newRow("small") << 60000 << "0.60000";
        QTest::newRow("zero") << 0 << "0.00000";
        QTest::newRow("one step") << 1 << "0.00001";
    }
    void frequencyToText()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FrequencyToText(count)), text);
    }

    // All codec results are captured while the comma locale is active and only compared after the
    // previous locale is restored. A failing QCOMPARE returns from the slot at once, which would
    // otherwise leave LC_NUMERIC and LOCPATH changed for later tests.
    void frequencyTextIgnoresLocale()
    {
        // A person's locale may use a decimal comma; the program's texts never do.
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        // setlocale with a null name returns a pointer that a later setlocale call may overwrite,
        // so the name is copied before the locale is changed.
        const std::string saved = previous ? previous : "C";
        QTemporaryDir localeDir;
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
            // Build one where the system has the sources but no compiled locale.
            const QString target = localeDir.filePath("de_DE.UTF-8");
            // QProcess::execute returns a negative value when localedef cannot be started or
            // crashes. The file check catches a run that exits without building the locale.
            if (QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", target}) < 0 ||
                !QFileInfo::exists(target))
                QSKIP("no locale with a decimal comma available");
            // glibc looks for compiled locales in the directories named by LOCPATH, so pointing it
            // at the temporary directory makes the locale just built loadable.
            qputenv("LOCPATH", QFile::encodeName(localeDir.path()));
            if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
                QSKIP("no locale with a decimal comma available");
        }
        // The snprintf probe proves that the comma locale really governs number formatting;
        // without it, a locale that loads but keeps '.' would let the test pass without testing
        // anything.
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        QCOMPARE(probe, "1,5");  // the locale is in force
        const std::string text = FrequencyToText(44600625);
        const std::int32_t count = TextToFrequency("446.00625");
        const std::string tone = DecodeTone(0x85, 0x08);
        const double leading = LeadingNumber("12.5");
        std::setlocale(LC_NUMERIC, saved.c_str());
        qunsetenv("LOCPATH");
        QCOMPARE(leading, 12.5);
        QCOMPARE(text, std::string("446.00625"));
        QCOMPARE(count, 44600625);
        QCOMPARE(tone, std::string("88.5"));
    }

    // Expected bytes are packed decimal, two digits per byte, lowest pair first. For example,
    // 446.00625 becomes the count 44600625, read as the pairs 44 60 06 25 and stored as 25 06 60
    // 44.
    void frequencyBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("446.00625") << "446.00625" << QByteArray("\x25\x06\x60\x44", 4);
        QTest::newRow("136.00000") << "136.00000" << QByteArray("\x00\x00\x60\x13", 4);
        QTest::newRow("0.6 offset") << "0.6" << QByteArray("\x00\x00\x06\x00", 4);
    }
    void frequencyBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        Codeplug image;
        WriteFrequency(image, 0x100, TextToFrequency(text.toStdString()));
        QCOMPARE(Bytes(image, 0x100, 4), bytes);
        // The byte after the four-byte field must keep its erased value 0xFF, which shows the
        // write touches exactly four bytes.
        QCOMPARE(image.byte(0x104), std::uint8_t{0xFF});
        const std::int32_t back = ReadFrequency(image, 0x100);
        QCOMPARE(back, TextToFrequency(text.toStdString()));
        // Formatting the read-back count and parsing it again must give the same count, so text
        // and bytes agree in both directions.
        QCOMPARE(TextToFrequency(FrequencyToText(back)), back);
    }

    // A frequency counts as absent when its top byte is 0xFF or 0x00, even if the lower bytes hold
    // valid digits; only a real top digit pair, as in 446.00625, makes it present.
    void frequencyAbsence_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("absent");
        QTest::newRow("erased") << QByteArray("\xFF\xFF\xFF\xFF", 4) << true;
        QTest::newRow("top byte FF, digits below") << QByteArray("\x25\x06\x60\xFF", 4) << true;
        QTest::newRow("top byte 00") << QByteArray("\x25\x06\x60\x00", 4) << true;
        QTest::newRow("446.00625") << QByteArray("\x25\x06\x60\x44", 4) << false;
    }
    void frequencyAbsence()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, absent);
        Codeplug image;
        image.setRange(0x104, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), 4));
        QCOMPARE(IsFrequencyAbsent(image, 0x104), absent);
    }

    // onRaster is what IsOnRaster says, snapped is what SnapToRaster returns and applied is what
    // ApplyChannelRaster returns. In every row, applied equals the input when it is on the raster
    // and equals snapped otherwise.
    void raster_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("onRaster");
        QTest::addColumn<int>("snapped");
        QTest::addColumn<int>("applied");
        QTest::newRow("446.00630 -> .00625") << 44600630 << false << 44600625 << 44600625;
        QTest::newRow("145.00300, r1 = r2") << 14500300 << false << 14500000 << 14500000;
        // 446.00250 counts as on the raster, yet SnapToRaster alone would move it to 446.00000.
        // ApplyChannelRaster keeps it, because it snaps only off-raster counts.
        QTest::newRow("446.00250 on 2.5 kHz") << 44600250 << true << 44600000 << 44600250;
        QTest::newRow("446.00625 on 6.25 kHz") << 44600625 << true << 44600625 << 44600625;
        QTest::newRow("r1 smaller") << 44600510 << false << 44600500 << 44600500;
        QTest::newRow("zero") << 0 << true << 0 << 0;
    }
    void raster()
    {
        QFETCH(int, count);
        QFETCH(bool, onRaster);
        QFETCH(int, snapped);
        QFETCH(int, applied);
        QCOMPARE(IsOnRaster(count), onRaster);
        QCOMPARE(SnapToRaster(count), snapped);
        QCOMPARE(ApplyChannelRaster(count), applied);
    }

    // CTCSS tones are stored as tenths of a hertz in packed decimal, low pair first: 88.5 is 885,
    // stored as 85 08. DCS codes keep the code digits in the low byte. The high byte holds 0x80
    // for normal and 0xC0 for inverted, with the hundreds digit in its low bits, so D754I is 54
    // C7. "None" is FF FF.
    void toneCodec_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("88.5") << "88.5" << 0x85 << 0x08;
        QTest::newRow("254.1") << "254.1" << 0x41 << 0x25;
        QTest::newRow("63.0") << "63.0" << 0x30 << 0x06;
        QTest::newRow("100.0") << "100.0" << 0x00 << 0x10;
        QTest::newRow("D023N") << "D023N" << 0x23 << 0x80;
        QTest::newRow("D754I") << "D754I" << 0x54 << 0xC7;
        QTest::newRow("D017N") << "D017N" << 0x17 << 0x80;
        QTest::newRow("D017I") << "D017I" << 0x17 << 0xC0;
        QTest::newRow("None") << "None" << 0xFF << 0xFF;
    }
    void toneCodec()
    {
        QFETCH(QString, text);
        QFETCH(int, low);
        QFETCH(int, high);
        const ToneBytes bytes = EncodeTone(text.toStdString());
        QCOMPARE(int(bytes.low), low);
        QCOMPARE(int(bytes.high), high);
        QCOMPARE(QString::fromStdString(DecodeTone(bytes.low, bytes.high)), text);
    }

    // Texts that are neither a number nor a DCS form encode as 00 00, not as the FF FF of "None".
    // Only the exact text "None" means no tone, so "none" is treated as a failed number.
    void toneEncodingOfOddTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("empty stores 00 00") << "" << 0x00 << 0x00;
        QTest::newRow("non-numeric") << "abc" << 0x00 << 0x00;
        // A DCS text is inverted unless it ends in N, so a bare "D023" stores the inverted flag
        // 0xC0.
        QTest::newRow("D without N is inverted") << "D023" << 0x23 << 0xC0;
        QTest::newRow("lower-case none is a number") << "none" << 0x00 << 0x00;
    }
    void toneEncodingOfOddTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, low);
        QFETCH(int, high);
        const ToneBytes bytes = EncodeTone(text.toStdString());
        QCOMPARE(int(bytes.low), low);
        QCOMPARE(int(bytes.high), high);
    }

    // Decoding follows the byte layout without checking it. A one-digit low byte gives "D05N", a
    // hundreds digit in the high byte gives "D411N", and a high byte of 0xFF means "None" whatever
    // the low byte holds.
    void toneDecodingOfStoredBytes_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("text");
        QTest::newRow("17 80") << 0x17 << 0x80 << "D017N";
        QTest::newRow("17 C0") << 0x17 << 0xC0 << "D017I";
        QTest::newRow("one-digit code keeps D0 prefix") << 0x05 << 0x80 << "D05N";
        QTest::newRow("hundreds in H") << 0x11 << 0x84 << "D411N";
        QTest::newRow("BF is still normal DCS") << 0x00 << 0xBF << "D6300N";
        // The tenths formula also accepts non-decimal nibbles: high 08 and low FA give 8 times
        // 100, plus 15 times 10, plus 10, which is 960 tenths, shown as "96.0".
        QTest::newRow("invalid BCD by the formula") << 0xFA << 0x08 << "96.0";
        QTest::newRow("FF high is None whatever low") << 0x12 << 0xFF << "None";
        QTest::newRow("zero") << 0x00 << 0x00 << "0.0";
    }
    void toneDecodingOfStoredBytes()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(DecodeTone(static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high))),
                 text);
    }

    // The list holds "None", then 51 CTCSS tones at indexes 1 to 51, then 106 normal DCS codes at
    // 52 to 157 and the same 106 inverted at 158 to 263, 264 entries in all.
    void toneListRoundTrips()
    {
        const auto& list = ToneList();
        QCOMPARE(list.size(), std::size_t{264});
        QCOMPARE(list[0], std::string("None"));
        QCOMPARE(list[1], std::string("63.0"));
        QCOMPARE(list[51], std::string("254.1"));
        QCOMPARE(list[52], std::string("D017N"));
        QCOMPARE(list[157], std::string("D754N"));
        QCOMPARE(list[158], std::string("D017I"));
        QCOMPARE(list[263], std::string("D754I"));
        // Every listed tone survives encode and decode, and typing it leaves it as it is.
        for (const std::string& tone : list) {
            const ToneBytes bytes = EncodeTone(tone);
            QCOMPARE(DecodeTone(bytes.low, bytes.high), tone);
            // "None" is left out of the NormalizeToneText check; every other listed tone must come
            // back from it unchanged.
            if (tone != "None")
                QCOMPARE(NormalizeToneText(tone), tone);
        }
    }

    // What a typed tone becomes. Every result is empty, "None" or a text that stores a tone
    // of the list; forms the cleaning rules would turn into an unlisted tone are refused.
    void normalizeTypedTone_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("88.5 stays") << "88.5" << "88.5";
        QTest::newRow("88.50 not reformatted") << "88.50" << "88.50";
        // The typed text is kept as it is, but encoding keeps only tenths, so "88.55" stores the
        // listed tone 88.5.
        QTest::newRow("88.55 kept, stores 88.5") << "88.55" << "88.55";
        QTest::newRow("63.0 lowest listed") << "63.0" << "63.0";
        QTest::newRow("254.1 highest listed") << "254.1" << "254.1";
        QTest::newRow("point text upper-cased") << "88.5hz" << "88.5HZ";
        QTest::newRow("d23") << "d23" << "D023N";
        QTest::newRow("23i") << "23i" << "D023I";
        QTest::newRow("754") << "754" << "D754N";
        QTest::newRow("DN23") << "DN23" << "D023N";
        QTest::newRow("DI23") << "DI23" << "D023I";
        QTest::newRow("ND23") << "ND23" << "D023N";
        QTest::newRow("ID23") << "ID23" << "D023I";
        QTest::newRow("n23") << "n23" << "D023N";
        QTest::newRow("i23") << "i23" << "D023I";
        QTest::newRow("23d") << "23d" << "D023N";
        QTest::newRow("spaces before number") << "  54" << "D054N";
        QTest::newRow("D space number") << "D 54" << "D054N";
        QTest::newRow("plus sign") << "+54" << "D054N";
        QTest::newRow("empty stays empty") << "" << "";
        // Refused: out of range, not understood, or a tone the list does not hold.
        QTest::newRow("59.9 too low") << "59.9" << "None";
        QTest::newRow("300.5 too high") << "300.5" << "None";
        QTest::newRow("800") << "800" << "None";
        QTest::newRow("0") << "0" << "None";
        QTest::newRow("negative") << "-54" << "None";
        QTest::newRow("only spaces match with 0") << "   " << "None";
        QTest::newRow("D alone") << "D" << "None";
        QTest::newRow("abc") << "abc" << "None";
        // A point number followed by a DCS letter would be encoded as a DCS code, here 008, which
        // is not listed, so the text is refused rather than stored.
        QTest::newRow("88.5d would store DCS 008") << "88.5d" << "None";
        QTest::newRow("88.5 D23 would store DCS 008") << "88.5 D23" << "None";
        QTest::newRow("60.0 in range, not listed") << "60.0" << "None";
        QTest::newRow("280.0 in range, not listed") << "280.0" << "None";
        QTest::newRow("88.6 between listed tones") << "88.6" << "None";
        // 18 contains the digit 8, so it is not an octal DCS code, and no listed code matches it.
        QTest::newRow("d18 not an octal code") << "d18" << "None";
        QTest::newRow("777 not a listed code") << "777" << "None";
        // A whole number without a point is read as a DCS code rather than a CTCSS frequency, so
        // "67" means D067N, which the list does not hold.
        QTest::newRow("67 is read as code 067") << "67" << "None";
        QTest::newRow("100 as code 100") << "100" << "None";
    }
    void normalizeTypedTone()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normalized);
        QCOMPARE(QString::fromStdString(NormalizeToneText(typed.toStdString())), normalized);
    }

    // Whatever is typed, what the cell then stores is a listed tone or no tone.
    void normalizedToneStoresAListedTone()
    {
        // Combines 10 prefixes, 18 numbers and 10 suffixes into 1800 typed texts. Each result is
        // encoded and decoded again, and the decoded text must be a list entry, because that
        // decoded text is what ends up stored.
        const auto& list = ToneList();
        const char* prefixes[] = {"", "d", "D ", "i", "n", "di", "ID", " ", "+", "x"};
        const char* numbers[] = {"", "0", "8", "17", "23", "67", "88.5", "88.50", "63", "63.0",
                                 "754", "777", "1000", "-5", ".5", "254.1", "6300", "99999999999"};
        const char* suffixes[] = {"", "d", "i", "n", "N", "hz", " x", ".", "d23", "i5"};
        for (const char* prefix : prefixes) {
            for (const char* number : numbers) {
                for (const char* suffix : suffixes) {
                    const std::string typed = std::string(prefix) + number + suffix;
                    const std::string text = NormalizeToneText(typed);
                    // Only the all-empty combination may normalize to an empty text; any other
                    // input must produce something that encodes to a listed tone.
                    if (text.empty()) {
                        QVERIFY2(typed.empty(), typed.c_str());
                        continue;
                    }
                    const ToneBytes bytes = EncodeTone(text);
                    const std::string stored = DecodeTone(bytes.low, bytes.high);
                    QVERIFY2(std::find(list.begin(), list.end(), stored) != list.end(),
                             (typed + " -> " + text + " stores " + stored).c_str());
                }
            }
        }
    }

    // Records are 24 bytes apart from 0x0100 and aliases 16 bytes apart from 0x3180, with channels
    // counted from 1. Channel 199 gives 0x0100 + 198 × 24 = 0x1390, and 0x3180 + 198 × 16 =
    // 0x3DE0.
    void recordAndAliasOffsets_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("alias");
        QTest::newRow("1") << 1 << 0x0100 << 0x3180;
        QTest::newRow("2") << 2 << 0x0118 << 0x3190;
        QTest::newRow("199") << 199 << 0x1390 << 0x3DE0;
    }
    void recordAndAliasOffsets()
    {
        QFETCH(int, channel);
        QFETCH(int, record);
        QFETCH(int, alias);
        QCOMPARE(ChannelRecordOffset(channel), record);
        QCOMPARE(AliasOffset(channel), alias);
    }

    // Byte 3 of a record is the top byte of its first frequency field. IsChannelEmpty looks only
    // at that byte, so filled lower bytes do not count.
    void emptinessComesFromByte3Alone()
    {
        Codeplug image;
        QVERIFY(IsChannelEmpty(image, 5));
        image.setRange(ChannelRecordOffset(5), std::array<std::uint8_t, 3>{0x25, 0x06, 0x60});
        QVERIFY(IsChannelEmpty(image, 5));  // digits below, byte 3 still 0xFF
        image.setByte(ChannelRecordOffset(5) + 3, 0x44);
        QVERIFY(!IsChannelEmpty(image, 5));
        image.setByte(ChannelRecordOffset(5) + 3, 0x00);
        // IsFrequencyAbsent treats a top byte of 0x00 as absent, but IsChannelEmpty does not, so
        // the two checks disagree on this value.
        QVERIFY(!IsChannelEmpty(image, 5));  // 0x00 is empty only for the table's readers
    }

    void clearedRecordKeepsAlias()
    {
        Codeplug image;
        // Filling the record with 0x3C first means any byte that ClearChannelRecord fails to write
        // shows up in the expected bytes as 0x3C.
        image.fill(ChannelRecordOffset(7), 24, 0x3C);
        WriteAlias(image, 7, "Base");
        ClearChannelRecord(image, 7);
        QCOMPARE(Bytes(image, ChannelRecordOffset(7), 24),
                 QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
                            "\x00\x00\x06\x00\xC1\x00\x41\xFF\xFF\xFF\xFF\xFF",
                            24));
        QCOMPARE(ReadAlias(image, 7), std::string("Base"));
        // The last byte of channel 6 and the first byte of channel 8 stay erased, so clearing
        // keeps within channel 7's 24 bytes.
        QCOMPARE(image.byte(ChannelRecordOffset(6) + 23), std::uint8_t{0xFF});
        QCOMPARE(image.byte(ChannelRecordOffset(8)), std::uint8_t{0xFF});
    }

    void aliases()
    {
        Codeplug image;
        // An alias holds at most 12 characters: the 13-character name is cut to 12, and the rest
        // of the 16-byte alias slot stays 0xFF.
        WriteAlias(image, 199, "ThirteenChars");
        QCOMPARE(ReadAlias(image, 199), std::string("ThirteenChar"));
        QCOMPARE(Bytes(image, AliasOffset(199) + 12, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));
        // Writing an empty alias leaves the slot's first byte 0xFF, and reading it back gives an
        // empty text.
        WriteAlias(image, 199, "");
        QCOMPARE(ReadAlias(image, 199), std::string());
        QCOMPARE(image.byte(AliasOffset(199)), std::uint8_t{0xFF});
    }

    // dtmf is DtmfCharToCode's result and dial is DialCharToCode's. Hex letters in either case
    // give 10 to 15 for both. '*' and '#' are 14 and 15 for DTMF, but for dialing '*' is 10 and
    // '#' is refused. Any refused character gives 255.
    void dtmfDigits_data()
    {
        QTest::addColumn<char>("c");
        QTest::addColumn<int>("dtmf");
        QTest::addColumn<int>("dial");
        QTest::newRow("0") << '0' << 0 << 0;
        QTest::newRow("9") << '9' << 9 << 9;
        QTest::newRow("A") << 'A' << 10 << 10;
        QTest::newRow("d lower") << 'd' << 13 << 13;
        QTest::newRow("F") << 'F' << 15 << 15;
        QTest::newRow("*") << '*' << 14 << 10;
        QTest::newRow("#") << '#' << 15 << 255;
        QTest::newRow("G") << 'G' << 255 << 255;
        QTest::newRow("space") << ' ' << 255 << 255;
    }
    void dtmfDigits()
    {
        QFETCH(char, c);
        QFETCH(int, dtmf);
        QFETCH(int, dial);
        QCOMPARE(int(DtmfCharToCode(c)), dtmf);
        QCOMPARE(int(DialCharToCode(c)), dial);
    }

    // Decoding is the reverse mapping, but it is not symmetric: DTMF code 10 is 'A', while dial
    // code 10 is '*'. Dial codes from 13 upward give 0xFF, and DTMF codes from 16 upward give the
    // null character.
    void digitCodesToChars_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("dtmf");
        QTest::addColumn<int>("dial");
        QTest::newRow("0") << 0 << int('0') << int('0');
        QTest::newRow("9") << 9 << int('9') << int('9');
        QTest::newRow("10") << 10 << int('A') << int('*');
        QTest::newRow("13") << 13 << int('D') << 0xFF;
        QTest::newRow("14") << 14 << int('*') << 0xFF;
        QTest::newRow("15") << 15 << int('#') << 0xFF;
        QTest::newRow("16") << 16 << 0 << 0xFF;
        QTest::newRow("FF") << 0xFF << 0 << 0xFF;
    }
    void digitCodesToChars()
    {
        QFETCH(int, code);
        QFETCH(int, dtmf);
        QFETCH(int, dial);
        QCOMPARE(int(static_cast<unsigned char>(DtmfCodeToChar(static_cast<std::uint8_t>(code)))), dtmf);
        QCOMPARE(int(static_cast<unsigned char>(DialCodeToChar(static_cast<std::uint8_t>(code)))), dial);
    }

    // FitToLength pads with '0' at the front or the end as front says, and cuts longer text by
    // keeping its leading characters. A length of zero gives an empty text.
    void fitToLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("front");
        QTest::addColumn<QString>("result");
        QTest::newRow("pad front") << "42" << 7 << true << "0000042";
        QTest::newRow("pad end") << "42" << 7 << false << "4200000";
        QTest::newRow("cut") << "123456789" << 7 << true << "1234567";
        QTest::newRow("exact") << "1234567" << 7 << false << "1234567";
        QTest::newRow("zero length") << "12" << 0 << true << "";
    }
    void fitToLength()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(bool, front);
        QFETCH(QString, result);
        QCOMPARE(QString::fromStdString(FitToLength(text.toStdString(), '0', length, front)), result);
    }

    // Seven-digit IDs made of 0, 5 or 9 followed by six zeros are not ordinary. A six-digit ID or
    // a '*' in front is still ordinary, so the check depends on the exact text, not on its numeric
    // value.
    void ordinaryIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("ordinary");
        QTest::newRow("0000000") << "0000000" << false;
        QTest::newRow("5000000") << "5000000" << false;
        QTest::newRow("9000000") << "9000000" << false;
        QTest::newRow("0000001") << "0000001" << true;
        QTest::newRow("9999999") << "9999999" << true;
        QTest::newRow("500000") << "500000" << true;
        QTest::newRow("*000000") << "*000000" << true;
    }
    void ordinaryIds()
    {
        QFETCH(QString, id);
        QFETCH(bool, ordinary);
        QCOMPARE(IsOrdinaryId(id.toStdString()), ordinary);
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication. The moc include is required
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestChannelCodecs)
#include "test_channel_codecs.moc"
