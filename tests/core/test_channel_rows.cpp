// Insert, delete, move and clear of whole channels: a channel's record (with what only the
// channel edit dialog shows) and its alias go wherever its row goes, and every operation can
// be taken back exactly.
#include <QtTest>

#include "channels/channel_rows.h"
#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "operations/new_codeplug.h"
#include "values/channel_record.h"

using namespace dpmr;

namespace {

constexpr BandLimits kUhf{40000000, 47000000};

// Channels 1..count in use: Rx 440 + ch MHz, the contact byte = ch, alias "CH<ch>".
struct Fixture {
    Codeplug image;
    ChannelTable table;

    explicit Fixture(int count)
    {
        WriteNewCodeplugDefaults(image, kUhf);
        table.LoadTable(image);
        for (int ch = 1; ch <= count; ++ch) {
            table.CloseFrequencyEditor(ch, col::kRx, std::to_string(400 + ch % 70) + "." + std::to_string(ch % 10), image);
            table.CloseTextEditor(ch, "CH" + std::to_string(ch));
        }
        table.StoreTable(image);
        for (int ch = 1; ch <= count; ++ch)
            image.setByte(ChannelRecordOffset(ch) + rec::kContact, static_cast<std::uint8_t>(ch));
    }
    // Which original channel sits at each of the first n rows (0 for an empty row), by its
    // alias cell, its alias bytes and its contact byte; they must agree.
    QList<int> order(int n) const
    {
        QList<int> out;
        for (int ch = 1; ch <= n; ++ch) {
            const std::string alias = table.cell(ch, col::kAlias);
            const int fromCell = alias.empty() ? 0 : std::stoi(alias.substr(2));
            const std::string stored = ReadAlias(image, ch);
            const int fromBytes = stored.empty() ? 0 : std::stoi(stored.substr(2));
            const int contact = table.isRowEmpty(ch) ? 0 : image.byte(ChannelRecordOffset(ch) + rec::kContact);
            if (fromCell != fromBytes || fromCell != contact)
                return {-1, ch, fromCell, fromBytes, contact};
            out << fromCell;
        }
        return out;
    }
};

}  // namespace

class TestChannelRows : public QObject {
    Q_OBJECT

private slots:
    void moveCarriesRecordAndAlias()
    {
        Fixture f(6);
        const Codeplug before = f.image;
        MoveChannel(f.table, f.image, 2, 5);
        QCOMPARE(f.order(7), (QList<int>{1, 3, 4, 5, 2, 6, 0}));
        MoveChannel(f.table, f.image, 5, 2);
        QCOMPARE(f.order(7), (QList<int>{1, 2, 3, 4, 5, 6, 0}));
        QVERIFY(f.image == before);
    }

    void insertShiftsDownToTheFirstFreeRow()
    {
        Fixture f(5);
        // A gap at 7: rows 3..5 shift into 4..6, the free row 6 comes up to 3, 8 on stays.
        f.table.CloseFrequencyEditor(8, col::kRx, "446.1", f.image);
        f.table.CloseTextEditor(8, "CH8");
        f.table.StoreTable(f.image);
        f.image.setByte(ChannelRecordOffset(8) + rec::kContact, 8);
        QVERIFY(InsertChannel(f.table, f.image, 3));
        QCOMPARE(f.order(8), (QList<int>{1, 2, 0, 3, 4, 5, 0, 8}));
        QVERIFY(f.table.isRowEmpty(3));
        // A free row is already an empty channel: nothing moves.
        const Codeplug before = f.image;
        QVERIFY(InsertChannel(f.table, f.image, 3));
        QVERIFY(f.image == before);
    }

    // The settings that name a channel by number name the same channel after a move, an
    // insert and a delete, and again after the move back that undoes each.
    void settingsFollowTheChannel_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("at");
        // priority, specified and GPS channel before, then after
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("move 2 to 5") << "move" << 2 << QList<int>{2, 4, 6} << QList<int>{5, 3, 6};
        QTest::newRow("move 5 to 2") << "move" << 5 << QList<int>{5, 2, 1} << QList<int>{2, 3, 1};
        QTest::newRow("insert at 3") << "insert" << 3 << QList<int>{3, 2, 5} << QList<int>{4, 2, 6};
        QTest::newRow("delete 3") << "delete" << 3 << QList<int>{4, 2, 0} << QList<int>{3, 2, 0};
    }
    void settingsFollowTheChannel()
    {
        QFETCH(QString, operation);
        QFETCH(int, at);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        constexpr int kPriority = 0x14C8;
        constexpr int kSpecified = 0x14CA;
        constexpr int kGps = 0x1452;
        Fixture f(6);
        f.image.setByte(kPriority, static_cast<std::uint8_t>(before[0]));
        f.image.setByte(kSpecified, static_cast<std::uint8_t>(before[1]));
        f.image.setByte(kGps, static_cast<std::uint8_t>(before[2]));
        const auto named = [&f] { return QList<int>{f.image.byte(kPriority), f.image.byte(kSpecified), f.image.byte(kGps)}; };
        if (operation == "move") {
            const int to = at == 2 ? 5 : 2;
            MoveChannel(f.table, f.image, at, to);
            QCOMPARE(named(), after);
            MoveChannel(f.table, f.image, to, at);
        } else if (operation == "insert") {
            const int free = FreeRowFrom(f.table, at);
            QVERIFY(InsertChannel(f.table, f.image, at));
            QCOMPARE(named(), after);
            MoveChannel(f.table, f.image, at, free);
        } else {
            const ChannelState deleted = CaptureChannel(f.table, f.image, at);
            DeleteChannel(f.table, f.image, at);
            QCOMPARE(named(), after);
            RestoreChannel(f.table, f.image, kTableChannels, deleted, true);
            MoveChannel(f.table, f.image, kTableChannels, at);
        }
        QCOMPARE(named(), before);
    }

    void insertIsRefusedWhenNoRowIsFree()
    {
        Fixture f(kTableChannels);
        const Codeplug before = f.image;
        const Status status = InsertChannel(f.table, f.image, 150);
        QVERIFY(!status);
        QVERIFY(QString::fromStdString(status.message).contains("no empty channel"));
        QVERIFY(f.image == before);
        QCOMPARE(f.table.cell(150, col::kAlias), std::string("CH150"));
    }

    // A row kept as it is holds a record: it is not free for an insert to take.
    void keptRowIsNotFree()
    {
        Fixture f(2);
        ChannelRow kept;
        kept.undecodable = true;
        f.table.setRow(3, kept);
        QCOMPARE(FreeRowFrom(f.table, 1), 4);
    }

    void deleteShiftsUpAndEmptiesTheLastChannel()
    {
        Fixture f(kTableChannels);
        const ChannelState deleted = CaptureChannel(f.table, f.image, 10);
        DeleteChannel(f.table, f.image, 10);
        QCOMPARE(f.table.cell(10, col::kAlias), std::string("CH11"));
        QCOMPARE(f.table.cell(198, col::kAlias), std::string("CH199"));
        QVERIFY(f.table.isRowEmpty(kTableChannels));
        QVERIFY(IsChannelEmpty(f.image, kTableChannels));
        QCOMPARE(ReadAlias(f.image, kTableChannels), std::string());
        QCOMPARE(f.order(kTableChannels).indexOf(-1), -1);

        // Undone: the deleted channel back at the end, then moved home.
        RestoreChannel(f.table, f.image, kTableChannels, deleted, true);
        MoveChannel(f.table, f.image, kTableChannels, 10);
        QCOMPARE(f.table.cell(10, col::kAlias), std::string("CH10"));
        QCOMPARE(f.order(kTableChannels).indexOf(-1), -1);
    }

    // Clearing works on the image at once, as emptying the "Rx Freq" cell does; the alias
    // bytes stay. Restoring with the bytes brings the record back; without, only the cells.
    void clearAndRestore()
    {
        Fixture f(3);
        const ChannelState state = CaptureChannel(f.table, f.image, 2);
        ClearChannel(f.table, f.image, 2);
        QVERIFY(f.table.isRowEmpty(2));
        QVERIFY(IsChannelEmpty(f.image, 2));
        QCOMPARE(ReadAlias(f.image, 2), std::string("CH2"));
        RestoreChannel(f.table, f.image, 2, state, false);
        QCOMPARE(f.table.cell(2, col::kAlias), std::string("CH2"));
        QVERIFY(IsChannelEmpty(f.image, 2));
        RestoreChannel(f.table, f.image, 2, state, true);
        QVERIFY(CaptureChannel(f.table, f.image, 2) == state);
    }
};

QTEST_APPLESS_MAIN(TestChannelRows)
#include "test_channel_rows.moc"
