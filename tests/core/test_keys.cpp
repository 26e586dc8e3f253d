// The encryption key list: load from the presence bitmap, store with padding, the buttons'
// conditions and the default key.
#include <QtTest>

#include "codeplug/codeplug.h"
#include "dpmr/keys.h"

using namespace dpmr;

namespace {

// Copies length bytes of the image from offset, for byte-by-byte comparison.
QByteArray Bytes(const Codeplug& image, int offset, int length)
{
    const auto span = image.range(offset, length);
    return QByteArray(reinterpret_cast<const char*>(span.data()), length);
}

// Key slot m, counted from 1, is eight bytes starting at keys::kSlots.
QByteArray Slot(const Codeplug& image, int m)
{
    return Bytes(image, keys::kSlots + 8 * (m - 1), 8);
}

}  // namespace

class TestKeys : public QObject {
    Q_OBJECT

private slots:
    // Bit n of the bitmap marks slot n+1, and loading stops at the first clear bit: 0x000B sets
    // bits 0, 1 and 3, so only slots 1 and 2 load and 0x0003 is stored. 0xFFFE has bit 0 clear, so
    // nothing loads.
    void loadAndStore_data()
    {
        QTest::addColumn<int>("bitmap");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<int>("storedBitmap");

        QTest::newRow("none") << 0x0000 << QStringList{} << 0x0000;
        QTest::newRow("two") << 0x0003 << QStringList{"0A0B0C0D", "5D2B8E61"} << 0x0003;
        QTest::newRow("gap drops the rest") << 0x000B << QStringList{"0A0B0C0D", "5D2B8E61"} << 0x0003;
        QTest::newRow("first missing") << 0xFFFE << QStringList{} << 0x0000;
    }
    void loadAndStore()
    {
        QFETCH(int, bitmap);
        QFETCH(QStringList, loaded);
        QFETCH(int, storedBitmap);

        Codeplug image;
        image.setByte(keys::kEncrypt, 0x07);  // any value but 0 is on
        image.setWord(keys::kBitmap, std::uint16_t(bitmap));
        // Slot 1 gets eight bytes and slot 2 gets four; slot 4, at kSlots + 24, lies past every
        // loaded list and serves to show that untouched slots survive.
        image.setRange(keys::kSlots, std::vector<std::uint8_t>{0x0A, 0x0B, 0x0C, 0x0D, 0x11, 0x22, 0x33, 0x44});
        image.setRange(keys::kSlots + 8, std::vector<std::uint8_t>{0x5D, 0x2B, 0x8E, 0x61});
        image.setRange(keys::kSlots + 24, std::vector<std::uint8_t>{1, 2, 3, 4});
        const Codeplug before = image;
        KeyList list;
        list.load(image);
        QVERIFY(list.encrypt());
        QStringList texts;
        for (const std::string& k : list.keys())
            texts << QString::fromStdString(k);
        QCOMPARE(texts, loaded);

        list.store(image);
        QVERIFY(image == before);  // nothing edited, nothing written
        // Edited (the switch set, a key added and deleted), the list is written as shown.
        list.setEncrypt(true);
        list.add();
        list.remove(list.size() - 1);
        list.store(image);
        // The switch is stored as 1, not the 0x07 read in.
        QCOMPARE(int(image.byte(keys::kEncrypt)), 1);
        QCOMPARE(int(image.word(keys::kBitmap)), storedBitmap);
        // A key with a leading zero byte is stored back unchanged; bytes 4-7 become 0xFF.
        if (!loaded.isEmpty())
            QCOMPARE(Slot(image, 1), QByteArray("\x0a\x0b\x0c\x0d\xff\xff\xff\xff", 8));
        // Slots past the list stay as they are, and so do 0x1551-0x1555.
        QCOMPARE(Slot(image, 4), Slot(before, 4));
        QCOMPARE(Bytes(image, 0x1551, 5), Bytes(before, 0x1551, 5));
    }

    // A short text is padded with F to eight digits and upper-cased; any refused edit leaves the
    // key unchanged.
    void edits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");  // empty: refused

        QTest::newRow("two digits, one lower case") << "a7" << "A7FFFFFF";
        QTest::newRow("eight digits") << "0123abcd" << "0123ABCD";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("not hexadecimal") << "12G4" << "";
        QTest::newRow("nine digits") << "123456789" << "";
    }
    void edits()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        KeyList list;
        list.setEncrypt(true);
        list.add();
        QCOMPARE(list.edit(0, text.toStdString()), !key.isEmpty());
        // A refused edit keeps the key add gave, 5D2B8E61.
        QCOMPARE(QString::fromStdString(list.keys()[0]), key.isEmpty() ? QString("5D2B8E61") : key);

        Codeplug image;
        list.store(image);
        // Each pair of hex digits is one byte, so the padding F digits store as 0xFF, as do bytes
        // 4-7.
        if (key == "A7FFFFFF")
            QCOMPARE(Slot(image, 1), QByteArray("\xa7\xff\xff\xff\xff\xff\xff\xff", 8));
    }

    void buttonsAndTheDefaultKey()
    {
        // The text given to the constructor becomes the default key, padded and upper-cased as an
        // edit is.
        KeyList list("1a");
        QCOMPARE(list.defaultKey(), std::string("1AFFFFFF"));
        QVERIFY(!list.canAdd());  // "Encrypt" off: no button
        list.setEncrypt(true);
        QCOMPARE(list.add(), 0);
        QCOMPARE(list.add(), 1);
        QVERIFY(list.edit(1, "22"));
        // After two adds and the edit the keys are 1A, 22; insert(1) puts a default key at row 1.
        // insert(7) appends at row 3, the size at that moment.
        QCOMPARE(list.insert(1), 1);
        QCOMPARE(list.insert(7), 3);  // no such key: at the end
        QCOMPARE(list.keys()[1], std::string("1AFFFFFF"));
        QCOMPARE(list.keys()[2], std::string("22FFFFFF"));
        // Sixteen keys is the cap: add and insert then return -1.
        while (list.size() < 16)
            list.add();
        QVERIFY(!list.canAdd());
        QCOMPARE(list.add(), -1);
        QCOMPARE(list.insert(0), -1);
        QVERIFY(list.canDelete());
        // Delete, like Add, needs Encrypt on.
        list.setEncrypt(false);
        QVERIFY(!list.canDelete());

        list.setEncrypt(true);
        while (list.size() > 0)
            QVERIFY(list.remove(0));
        // remove returns false when there is no such row.
        QVERIFY(!list.remove(0));
        QVERIFY(!list.canDelete());
        Codeplug image;
        list.store(image);
        QCOMPARE(int(image.word(keys::kBitmap)), 0);

        // Text that is not hexadecimal, or empty, falls back to 5D2B8E61.
        QCOMPARE(KeyList("xyz").defaultKey(), std::string("5D2B8E61"));
        QCOMPARE(KeyList("").defaultKey(), std::string("5D2B8E61"));
    }
};

QTEST_APPLESS_MAIN(TestKeys)
#include "test_keys.moc"
