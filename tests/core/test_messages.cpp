// The message list: load through the index table, store with the slot layout, Add, Insert
// and Delete naming, and the edit rules.
#include <QtTest>

#include "codeplug/codeplug.h"
#include "dpmr/messages.h"

using namespace dpmr;

namespace {

int SlotAt(int i)
{
    return messages::kSlots + messages::kSlotSize * i;
}

QByteArray Bytes(const Codeplug& image, int offset, int length)
{
    const auto span = image.range(offset, length);
    return QByteArray(reinterpret_cast<const char*>(span.data()), length);
}

QStringList Texts(const MessageList& list)
{
    QStringList texts;
    for (const std::string& t : list.texts())
        texts << QString::fromStdString(t);
    return texts;
}

// Slots 0.. listed in the index table, each holding the given bytes and, when they are
// fewer than 128, a 0x00 after them.
Codeplug ImageWith(const QList<QByteArray>& slotList)
{
    Codeplug image;
    for (int i = 0; i < slotList.size(); ++i) {
        QByteArray bytes = slotList[i];
        if (bytes.size() < messages::kSlotSize)
            bytes.append('\0');
        image.setWord(messages::kIndex + 2 * i, std::uint16_t(SlotAt(i)));
        image.setRange(SlotAt(i), std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                            std::size_t(bytes.size())));
    }
    return image;
}

}  // namespace

class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void load_data()
    {
        QTest::addColumn<QList<QByteArray>>("slotList");
        QTest::addColumn<int>("breakAt");  // an index entry made out of range, -1 none
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("index all 0xFF") << QList<QByteArray>{} << -1 << QStringList{};
        QTest::newRow("empty message kept") << QList<QByteArray>{QByteArray(), "Hi"} << -1
                                            << QStringList{"", "Hi"};
        QTest::newRow("0xFF slot skipped") << QList<QByteArray>{"A", "\xff", "C"} << -1 << QStringList{"A", "C"};
        QTest::newRow("entry out of range ends") << QList<QByteArray>{"A", "B", "C"} << 1 << QStringList{"A"};
        QTest::newRow("128 printable bytes") << QList<QByteArray>{QByteArray(128, 'x'), "B"} << -1
                                             << QStringList{QString(127, 'x'), "B"};
    }
    void load()
    {
        QFETCH(QList<QByteArray>, slotList);
        QFETCH(int, breakAt);
        Codeplug image = ImageWith(slotList);
        if (breakAt >= 0)
            image.setWord(messages::kIndex + 2 * breakAt, 0x2201);
        MessageList list;
        list.load(image);
        QTEST(Texts(list), "texts");
        QCOMPARE(list.canDelete(), !list.texts().empty());
    }

    // A full slot of printable bytes in the last slot: the store keeps within its slot, so
    // the index table and every other message survive.
    void fullLastSlotStaysInItsSlot()
    {
        QList<QByteArray> slotList;
        for (int i = 0; i < 15; ++i)
            slotList << QByteArray("M") + QByteArray::number(i);
        slotList << QByteArray(128, 'z');
        Codeplug image = ImageWith(slotList);
        MessageList list;
        list.load(image);
        QCOMPARE(list.size(), 16);
        QVERIFY(list.edit(0, "M0"));  // edited without a change: the list is written
        list.store(image);
        QCOMPARE(Bytes(image, SlotAt(15), 128), QByteArray(127, 'z') + QByteArray(1, '\0'));
        QCOMPARE(int(image.word(messages::kIndex)), SlotAt(0));
        list.load(image);
        QCOMPARE(list.size(), 16);
        QCOMPARE(list.texts()[15], std::string(127, 'z'));
    }

    void storeLayout()
    {
        Codeplug image = ImageWith({"One", "Two", "Three"});
        MessageList list;
        list.load(image);
        QVERIFY(list.remove(1));
        QVERIFY(list.edit(0, std::string(127, 'a')));
        list.store(image);
        // 127 characters fill bytes 0-126; byte 127 stays 0x00.
        QCOMPARE(Bytes(image, SlotAt(0), 128), QByteArray(127, 'a') + QByteArray(1, '\0'));
        // The third message moves into slot 1, slot 2 keeps its bytes but is no longer listed.
        QCOMPARE(Bytes(image, SlotAt(1), 128),
                 QByteArray("Three\0", 6) + QByteArray(121, char(0xFF)) + QByteArray(1, '\0'));
        QCOMPARE(Bytes(image, SlotAt(2), 6), QByteArray("Three\0", 6));
        QCOMPARE(int(image.word(messages::kIndex + 2)), SlotAt(1));
        QCOMPARE(Bytes(image, messages::kIndex + 4, 28), QByteArray(28, char(0xFF)));
    }

    void addInsertDeleteAndEdits()
    {
        Codeplug image = ImageWith({"A", "B", "C"});
        MessageList list;
        list.load(image);
        QCOMPARE(list.insert(0), 0);
        QCOMPARE(list.texts()[0], std::string("Message 4"));  // named by the count, wherever it goes
        QCOMPARE(list.insert(-1), 4);
        QCOMPARE(list.texts()[4], std::string("Message 5"));
        while (list.canAdd())
            list.add();
        QCOMPARE(list.size(), 16);
        QCOMPARE(list.add(), -1);
        QCOMPARE(list.insert(0), -1);

        QVERIFY(!list.edit(1, ""));
        QVERIFY(!list.edit(1, "caf\xc3\xa9"));  // the store would cut it
        QVERIFY(!list.edit(1, std::string(128, 'x')));
        QVERIFY(!list.edit(16, "x"));
        QVERIFY(list.edit(1, "Meet at 5"));
        QCOMPARE(list.texts()[1], std::string("Meet at 5"));

        while (list.size() > 0)
            QVERIFY(list.remove(0));
        QVERIFY(!list.remove(0));
        list.store(image);
        QCOMPARE(Bytes(image, messages::kIndex, 32), QByteArray(32, char(0xFF)));
    }
};

QTEST_APPLESS_MAIN(TestMessages)
#include "test_messages.moc"
