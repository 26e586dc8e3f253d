// Stock channel sets: each set's channels as the table shows them in a fresh stock codeplug,
// and every set settled: an Open and a Save leave it as it is, and the check finds nothing.
#include <QtTest>

#include <algorithm>

#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "operations/dialog_closing.h"
#include "operations/stock_channels.h"
#include "operations/write_preparation.h"
#include "codeplug/offsets.h"
#include "values/channel_record.h"

using namespace dpmr;

namespace {

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The table's rows 1..199 of a codeplug, each as "Rx|Tx|Rx tone|Tx tone|Power|Scan|Bandwidth|
// Type|Alias"; empty rows left out.
QStringList TableRows(const Codeplug& image)
{
    ChannelTable table;
    table.LoadTable(image);
    QStringList rows;
    for (int ch = 1; ch <= kTableChannels; ++ch) {
        if (table.isRowEmpty(ch))
            continue;
        QStringList cells;
        for (int c = col::kRx; c < col::kCount; ++c)
            cells << Q(table.cell(ch, c));
        rows << QString::number(ch) + ": " + cells.join('|');
    }
    return rows;
}

QStringList CheckLines(const Codeplug& image)
{
    QStringList lines;
    for (const DialogChanges& dialog : CheckCodeplug(image).dialogs) {
        for (const FieldDifference& d : dialog.differences)
            lines << Q(dialog.dialog) + ": " + Q(d.section) + " " + Q(d.label) + ": " + Q(d.before) + " -> " + Q(d.after);
    }
    return lines;
}

const StockSet& Set(const char* name)
{
    const StockSet* set = FindStockSet(name);
    if (!set)
        qFatal("no stock set %s", name);
    return *set;
}

}  // namespace

class TestStockChannels : public QObject {
    Q_OBJECT

private slots:
    // The 16 analog PMR446 channels, 12.5 kHz apart, in channels 1 to 16 of a 400-470 MHz
    // codeplug; nothing else in the table.
    void pmr446()
    {
        const char* const frequencies[] = {
            "446.00625", "446.01875", "446.03125", "446.04375", "446.05625", "446.06875", "446.08125", "446.09375",
            "446.10625", "446.11875", "446.13125", "446.14375", "446.15625", "446.16875", "446.18125", "446.19375",
        };
        QStringList expected;
        for (int n = 0; n < 16; ++n) {
            const QString f = QString::fromLatin1(frequencies[n]);
            expected << QStringLiteral("%1: %2|%2|None|None|Low|Add|Narrow|Analog|PMR %1").arg(n + 1).arg(f);
        }
        const Codeplug image = StockCodeplug(Set("pmr446"));
        QCOMPARE(TableRows(image), expected);
        QCOMPARE(ReadBandLimits(image), kStartupBand);
        QVERIFY(FindStockSet("PMR446") == &Set("pmr446"));
        QVERIFY(FindStockSet("dpmr446") == nullptr);
    }

    // Each set passes the table's rules unchanged and is settled: an Open and a Save (the
    // table load, the contact and group list checks, the table store) leave its codeplug byte
    // for byte, and the check finds nothing to change. A stock codeplug made before sets were
    // settled (its channels naming contact 0, the VFO naming the empty group receive list 1)
    // gets exactly those references mended by Open, and the check lists them.
    void everySetIsSettled_data()
    {
        QTest::addColumn<QString>("name");
        for (const StockSet& set : StockSets())
            QTest::newRow(std::string(set.name).c_str()) << Q(set.name);
    }
    void everySetIsSettled()
    {
        QFETCH(QString, name);
        const StockSet& set = Set(qPrintable(name));
        const Codeplug image = StockCodeplug(set);
        const int channels = int(TableRows(image).size());
        QVERIFY(channels > 0);

        Codeplug stored = image;
        ChannelTable table;
        table.LoadTable(stored);
        table.StoreTable(stored);
        QVERIFY(stored == image);
        Codeplug saved = image;
        PrepareImageForWrite(saved);
        QVERIFY(saved == image);
        QCOMPARE(CheckLines(image), QStringList());

        Codeplug old = image;
        QStringList expected;
        for (int ch = 1; ch <= channels; ++ch) {
            old.setByte(ChannelRecordOffset(ch) + rec::kContact, 0);
            expected << QStringLiteral("Channel table: channel %1 Contact: 0 -> 255").arg(ch);
        }
        old.setByte(off::kVfo + rec::kGroupList, 1);
        expected << QStringLiteral("Channel table: VFO Group rx list: 1 -> 0");
        QCOMPARE(CheckLines(old), expected);
        PrepareImageForWrite(old);
        QVERIFY(old == image);
    }
};

QTEST_APPLESS_MAIN(TestStockChannels)
#include "test_stock_channels.moc"
