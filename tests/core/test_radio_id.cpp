// The dPMR "Radio id" field (right-aligned digit codes) and the ids for a row of radios.
#include <QtTest>

#include "codeplug/codeplug.h"
#include "dpmr/radio_id.h"

using namespace dpmr;

namespace {

// The seven field bytes from kRadioIdFirst.
QByteArray IdBytes(const Codeplug& image)
{
    const auto bytes = image.range(kRadioIdFirst, kRadioIdDigits);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

class TestRadioId : public QObject {
    Q_OBJECT
private slots:
    // Each character becomes one byte code; the codes are right-aligned in the seven bytes and
    // 0xFF fills the front. From a longer input only the last seven characters are kept. E and *
    // both store 0x0E, so E reads back as *.
    void write_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");  // 0x1528..0x152E
        QTest::addColumn<QString>("readBack");

        QTest::newRow("five digits, right-aligned") << "12345" << QByteArray::fromHex("FFFF0102030405") << "12345";
        QTest::newRow("seven digits") << "0001001" << QByteArray::fromHex("00000001000001") << "0001001";
        QTest::newRow("longer: the last seven") << "123456789" << QByteArray::fromHex("03040506070809") << "3456789";
        QTest::newRow("* # and hex letters") << "*#aE" << QByteArray::fromHex("FFFFFF0E0F0A0E") << "*#A*";
        // Read runs backwards, so what stands in front of a non-code character is lost.
        QTest::newRow("a non-code character") << "12x45" << QByteArray::fromHex("FFFF0102FF0405") << "45";
        QTest::newRow("empty") << "" << QByteArray(7, '\xFF') << "";
    }
    void write()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        Codeplug image;
        image.fillAll(0x5A);  // neighbours and old contents
        WriteRadioId(image, typed.toStdString());
        QCOMPARE(IdBytes(image), stored);
        // The bytes on either side of the field keep the fill value.
        QCOMPARE(image.byte(kRadioIdFirst - 1), std::uint8_t{0x5A});
        QCOMPARE(image.byte(kRadioIdLast + 1), std::uint8_t{0x5A});
        QCOMPARE(QString::fromStdString(ReadRadioId(image)), readBack);
    }

    void readStopsAtTheFirstNonCodeFromTheEnd()
    {
        Codeplug image;
        // Reading from the end takes 0x00, 0x09, 0x08, 0x07 as "7890" and stops at 0x10, which is
        // not a code.
        image.setRange(kRadioIdFirst, std::array<std::uint8_t, 7>{0x01, 0x02, 0x10, 0x07, 0x08, 0x09, 0x00});
        QCOMPARE(ReadRadioId(image), std::string("7890"));
        image.setByte(kRadioIdLast, 0xFF);
        // An 0xFF last byte ends the read at once, giving an empty id.
        QCOMPARE(ReadRadioId(image), std::string());
    }

    // Ids count up from the first one, keeping its width until a carry adds a digit; a refused run
    // gives no ids and an error containing the reason text.
    void sequence_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("ids");  // empty: refused
        QTest::addColumn<QString>("reason");

        QTest::newRow("counts up") << "1001" << 3 << QStringList{"1001", "1002", "1003"} << "";
        QTest::newRow("leading zeros stay") << "0001998" << 3 << QStringList{"0001998", "0001999", "0002000"} << "";
        QTest::newRow("grows a digit") << "998" << 3 << QStringList{"998", "999", "1000"} << "";
        QTest::newRow("up to the last 7-digit id") << "9999998" << 2 << QStringList{"9999998", "9999999"} << "";
        QTest::newRow("past 7 digits") << "9999999" << 2 << QStringList{} << "longer than the field's 7 digits";
        // 999998 + 2 = 1000000, which is reserved, so the whole run is refused.
        QTest::newRow("runs into a reserved id") << "999998" << 3 << QStringList{} << "1000000, which is reserved";
        QTest::newRow("reserved itself") << "3000000" << 1 << QStringList{} << "reserved";
        // A short id is taken as seven digits, so 0 counts as 0000000, which is reserved.
        QTest::newRow("zero is 0000000") << "0" << 1 << QStringList{} << "reserved";
        QTest::newRow("not digits") << "12a" << 1 << QStringList{} << "1 to 7 decimal digits";
        QTest::newRow("negative") << "-5" << 1 << QStringList{} << "1 to 7 decimal digits";
        QTest::newRow("eight digits") << "12345678" << 1 << QStringList{} << "1 to 7 decimal digits";
        QTest::newRow("empty") << "" << 1 << QStringList{} << "1 to 7 decimal digits";
    }
    void sequence()
    {
        QFETCH(QString, first);
        QFETCH(int, count);
        QFETCH(QStringList, ids);
        QFETCH(QString, reason);
        const RadioIdSequence sequence = MakeRadioIdSequence(first.toStdString(), count);
        QStringList got;
        for (const std::string& id : sequence.ids)
            got << QString::fromStdString(id);
        QCOMPARE(got, ids);
        QCOMPARE(sequence.error.empty(), reason.isEmpty());
        // For rows without a reason, contains("") holds, so only the failing rows check the
        // message text.
        QVERIFY2(QString::fromStdString(sequence.error).contains(reason), sequence.error.c_str());
    }
};

QTEST_APPLESS_MAIN(TestRadioId)
#include "test_radio_id.moc"
