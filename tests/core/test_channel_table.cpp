// The channel table's working copy: load, store, the in-place editors' rules and the
// "Freq Range" change, checked on small images built here.
#include <QtTest>

#include "channels/channel_table.h"
#include "channels/derived_tables.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "operations/new_codeplug.h"
#include "operations/write_preparation.h"
#include "values/channel_record.h"
#include "values/frequency.h"

using namespace dpmr;

namespace {

// Band limits in units of 10 Hz, so 40000000 is 400.00000 MHz and the pair is the "400-470MHz"
// band that a new codeplug is given here.
constexpr BandLimits kUhf{40000000, 47000000};
// Channels are numbered from 1: the valid-channel map is read at bit kChannel - 1, and the
// first-valid-channel byte is compared with kChannel itself.
constexpr int kChannel = 7;

// A new codeplug (band 400-470) with channel 7 filled: Rx = Tx = 446.00625, Rx tone 88.5,
// Tx tone D023N, High, Add, Wide, Digit, every bit no column owns set, alias "Base 7".
Codeplug ImageWithChannel()
{
    // Starts from a fresh codeplug so that every byte outside channel 7's record and alias is the
    // new-codeplug default, which the tests compare against.
    Codeplug image;
    WriteNewCodeplugDefaults(image, kUhf);
    const int base = ChannelRecordOffset(kChannel);
    // The record's 24 bytes in one block; the tests below patch single bytes of it by their index
    // from the record start.
    const std::uint8_t record[24] = {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44,
                                     0x85, 0x08, 0x23, 0x80, 0x00, 0x00, 0x00, 0x00,
                                     0xFD, 0x87, 0x4F, 0x11, 0x05, 0x03, 0x02, 0x22};
    image.setRange(base, record);
    // The alias lives apart from the record at AliasOffset, so clearing the record alone does not
    // touch it.
    WriteAlias(image, kChannel, "Base 7");
    return image;
}

// Collects the cells from col::kRx up to col::kCount, leaving out the channel number column, so
// the lists compared with it hold nine entries: Rx, Tx, Rx tone, Tx tone, power, scan, bandwidth,
// type and alias.
QStringList RowCells(const ChannelTable& table, int channel)
{
    QStringList cells;
    for (int c = col::kRx; c < col::kCount; ++c)
        cells << QString::fromStdString(table.cell(channel, c));
    return cells;
}

// Copies a span of the image into a QByteArray so that QCOMPARE can show differing bytes; the
// callers compare toHex(' ') forms for readable failures.
QByteArray Bytes(const Codeplug& image, int offset, int length)
{
    const auto span = image.range(offset, length);
    return QByteArray(reinterpret_cast<const char*>(span.data()), static_cast<qsizetype>(span.size()));
}

using Patch = QList<QPair<int, int>>;  // record byte, value

// What a row shows when typing into the Rx column of an empty row starts it: Tx copies Rx, both
// tones are None, power, scan, bandwidth and type take High, Add, Wide and Digit, and the alias is
// empty.
const QStringList kNewRow446{"446.00625", "446.00625", "None", "None", "High", "Add", "Wide", "Digit", ""};
const QStringList kBaseRow{"446.00625", "446.00625", "88.5", "D023N", "High", "Add", "Wide", "Digit", "Base 7"};

}  // namespace

// Checks ChannelTable against small codeplug images: each slot builds its own image from
// ImageWithChannel, so no slot depends on what another left behind. The tests cover the in-place
// editors, the load and store round trip, rows whose frequency bytes do not decode, and the band
// selection.
class TestChannelTable : public QObject {
    Q_OBJECT

private slots:
    // Each row sets the band by name, says whether channel 7 keeps its record or is cleared first,
    // and gives the column (1 is Rx, 2 is Tx), the text typed and the nine cells expected
    // afterwards.
    void frequencyEditorCloses_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<bool>("rowFilled");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("cells");

        // A cleared record loads as a row of nine empty cells.
        const QStringList empty(9, QString());
        // 446.0063 is not kept as typed: the row shows 446.00625, and since the row was empty, Tx
        // takes the same value.
        QTest::newRow("446.0063 starts a row, snapped") << "400-470MHz" << false << 1 << "446.0063" << kNewRow446;
        // Out-of-band values are clamped to the band loaded with the table: 480 becomes 470.00000
        // and 100 becomes 400.00000.
        QTest::newRow("480 clamps to upper") << "400-470MHz" << false << 1 << "480"
            << QStringList{"470.00000", "470.00000", "None", "None", "High", "Add", "Wide", "Digit", ""};
        QTest::newRow("100 clamps to lower") << "400-470MHz" << false << 1 << "100"
            << QStringList{"400.00000", "400.00000", "None", "None", "High", "Add", "Wide", "Digit", ""};
        QTest::newRow("145.003 in VHF snaps down") << "136-174MHz" << false << 1 << "145.003"
            << QStringList{"145.00000", "145.00000", "None", "None", "High", "Add", "Wide", "Digit", ""};
        // 446.0025 is shown unchanged, so values on a 2.5 kHz step are not moved to 6.25 kHz
        // steps.
        QTest::newRow("2.5 kHz raster kept") << "400-470MHz" << false << 1 << "446.0025"
            << QStringList{"446.00250", "446.00250", "None", "None", "High", "Add", "Wide", "Digit", ""};
        // Neither empty text nor a lone point starts a row, although 100 is clamped into the band;
        // a value of 0 counts as nothing typed.
        QTest::newRow("nothing typed leaves row empty") << "400-470MHz" << false << 1 << "" << empty;
        QTest::newRow("a lone point is 0") << "400-470MHz" << false << 1 << "." << empty;
        // Only the Rx column starts a row; typing into Tx of an empty row changes nothing.
        QTest::newRow("Tx of an empty row stays empty") << "400-470MHz" << false << 2 << "440" << empty;
        // On a filled row, only the edited column changes: Tx keeps 446.00625 instead of following
        // Rx.
        QTest::newRow("Rx of a filled row changes only Rx") << "400-470MHz" << true << 1 << "438.00625"
            << QStringList{"438.00625", "446.00625", "88.5", "D023N", "High", "Add", "Wide", "Digit", "Base 7"};
        QTest::newRow("Tx of a filled row, clamped") << "400-470MHz" << true << 2 << "500"
            << QStringList{"446.00625", "470.00000", "88.5", "D023N", "High", "Add", "Wide", "Digit", "Base 7"};
        // Emptying Tx leaves the rest of the row as it was, unlike emptying Rx, which clears the
        // whole row.
        QTest::newRow("Tx emptied stays empty") << "400-470MHz" << true << 2 << ""
            << QStringList{"446.00625", "", "88.5", "D023N", "High", "Add", "Wide", "Digit", "Base 7"};
        // The comma is read as a decimal point: 145,5 is 145.5 MHz, whereas 1455 would have been
        // clamped to 174.
        QTest::newRow("decimal comma, not 1455 clamped") << "136-174MHz" << false << 1 << "145,5"
            << QStringList{"145.50000", "145.50000", "None", "None", "High", "Add", "Wide", "Digit", ""};
        // The comma rule and the snapping work together: 438,0063 shows as 438.00625.
        QTest::newRow("decimal comma in Tx, snapped") << "400-470MHz" << true << 2 << "438,0063"
            << QStringList{"446.00625", "438.00625", "88.5", "D023N", "High", "Add", "Wide", "Digit", "Base 7"};
    }
    void frequencyEditorCloses()
    {
        QFETCH(QString, band);
        QFETCH(bool, rowFilled);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QStringList, cells);

        Codeplug image = ImageWithChannel();
        // The band is written before the load because the editor clamps to the limits the table
        // read at load time.
        WriteBandLimits(image, *ParseBandName(band.toStdString()));
        if (!rowFilled)
            ClearChannelRecord(image, kChannel);
        ChannelTable table;
        table.LoadTable(image);
        // The snapshot is taken after the load, so the compare below catches any write the editor
        // makes to the image.
        const Codeplug before = image;

        table.CloseFrequencyEditor(kChannel, column, typed.toStdString(), image);
        QCOMPARE(RowCells(table, kChannel), cells);
        QVERIFY(image == before);  // only emptying a filled row writes to the image
    }

    // Emptying Rx is the one frequency edit that writes to the image: the record is cleared at
    // once, giving exactly the bytes ClearChannelRecord produces, and every cell of the row
    // becomes empty.
    void emptyingRxClearsTheRecordAtOnce()
    {
        Codeplug image = ImageWithChannel();
        ChannelTable table;
        table.LoadTable(image);

        table.CloseFrequencyEditor(kChannel, col::kRx, "", image);
        QCOMPARE(RowCells(table, kChannel), QStringList(9, QString()));
        Codeplug cleared = ImageWithChannel();
        ClearChannelRecord(cleared, kChannel);
        QVERIFY(image == cleared);
        // Only the record is cleared, so the alias text is still readable from the image.
        QCOMPARE(ReadAlias(image, kChannel), std::string("Base 7"));  // alias bytes stay

        // The store keeps the alias table as it is for an empty row.
        table.StoreTable(image);
        QCOMPARE(ReadAlias(image, kChannel), std::string("Base 7"));
        // The store keeps the record empty as well, since the row has no Rx.
        QVERIFY(IsChannelEmpty(image, kChannel));
    }

    // Columns 3 and 4 are the tones, 5 is power, 8 is type and 9 is the alias; cell is the text
    // the column shows after the editor closes.
    void otherEditorsClose_data()
    {
        QTest::addColumn<bool>("rowFilled");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");

        // "d23" becomes D023N: the letter is upper-cased, the code padded to three digits and N
        // added.
        QTest::newRow("tone normalised") << true << 3 << "d23" << "D023N";
        // A tone written with a point is kept as typed, so "88.50" is not shortened to 88.5.
        QTest::newRow("tone with point kept as typed") << true << 4 << "88.50" << "88.50";
        QTest::newRow("tone nonsense") << true << 3 << "abc" << "None";
        QTest::newRow("tone that would store DCS 008") << true << 4 << "88.5d" << "None";
        // A tone is accepted only if it is in the list: 88.6 lies between listed tones and shows
        // None.
        QTest::newRow("tone between listed ones") << true << 3 << "88.6" << "None";
        // An emptied tone cell shows empty text, not None.
        QTest::newRow("tone emptied") << true << 3 << "" << "";
        // On an empty row the tone, choice and text editors change nothing.
        QTest::newRow("tone on empty row") << false << 3 << "88.5" << "";
        QTest::newRow("choice") << true << 5 << "Low" << "Low";
        QTest::newRow("choice on empty row") << false << 8 << "Analog" << "";
        QTest::newRow("alias") << true << 9 << "Repeater 1" << "Repeater 1";
        // The alias is cut to 12 characters.
        QTest::newRow("alias cut to 12") << true << 9 << "ABCDEFGHIJKLMNOP" << "ABCDEFGHIJKL";
        QTest::newRow("alias drops non-ASCII") << true << 9 << QString::fromUtf8("Z\u00fcrich\u20ac") << "Zrich";
        // Characters are dropped before the cut. Eight non-ASCII letters are followed by 13 ASCII
        // letters, and the result is ABCDEFGHIJKL. Cutting first would have kept only the eight
        // dropped letters plus ABCD, leaving ABCD.
        QTest::newRow("alias drops before the cut") << true << 9 << QString::fromUtf8("\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00e9ABCDEFGHIJKLM")
                                                     << "ABCDEFGHIJKL";
        // Tab, newline and DEL (0x7f) are dropped, while the tilde stays.
        QTest::newRow("alias drops control characters") << true << 9 << "A\tB\nC\x7f~" << "ABC~";
        QTest::newRow("alias keeps space to tilde") << true << 9 << " !Az{|}~" << " !Az{|}~";
    }
    // None of these three editors takes the image, so they change only the table; any change
    // reaches the image through StoreTable.
    void otherEditorsClose()
    {
        QFETCH(bool, rowFilled);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, cell);

        Codeplug image = ImageWithChannel();
        if (!rowFilled)
            ClearChannelRecord(image, kChannel);
        ChannelTable table;
        table.LoadTable(image);
        const std::string text = typed.toStdString();
        // The tone columns go to the tone editor and the alias column to the text editor; every
        // other column is a choice list.
        if (column == col::kRxTone || column == col::kTxTone)
            table.CloseToneEditor(kChannel, column, text);
        else if (column == col::kAlias)
            table.CloseTextEditor(kChannel, text);
        else
            table.CloseChoiceEditor(kChannel, column, text);
        QCOMPARE(QString::fromStdString(table.cell(kChannel, column)), cell);
    }

    // kind is the editor that opens, openColumn is the column it opens on (this can differ from
    // the column clicked), text is the prefilled text and selected is the choice-list index.
    void editorOpening_data()
    {
        QTest::addColumn<bool>("rowFilled");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("openColumn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selected");

        using K = EditorKind;
        // The channel number column opens no editor.
        QTest::newRow("number column") << true << 0 << int(K::None) << 0 << "" << 0;
        QTest::newRow("Rx") << true << 1 << int(K::Frequency) << 1 << "446.00625" << 0;
        QTest::newRow("Tx") << true << 2 << int(K::Frequency) << 2 << "446.00625" << 0;
        QTest::newRow("tone") << true << 4 << int(K::ToneList) << 4 << "D023N" << 0;
        // Choice editors open with the row's current value selected; High is at index 1 of the
        // power list.
        QTest::newRow("power High") << true << 5 << int(K::ChoiceList) << 5 << "" << 1;
        QTest::newRow("type Digit") << true << 8 << int(K::ChoiceList) << 8 << "" << 1;
        QTest::newRow("alias") << true << 9 << int(K::Text) << 9 << "Base 7" << 0;
        // On an empty row, any column opens the Rx frequency editor with empty text, since only Rx
        // can start a row.
        QTest::newRow("empty row, Tx Tone opens Rx") << false << 4 << int(K::Frequency) << 1 << "" << 0;
        QTest::newRow("empty row, Power opens Rx") << false << 5 << int(K::Frequency) << 1 << "" << 0;
        QTest::newRow("empty row, Alias opens Rx") << false << 9 << int(K::Frequency) << 1 << "" << 0;
    }
    void editorOpening()
    {
        QFETCH(bool, rowFilled);
        QFETCH(int, column);
        QFETCH(int, kind);
        QFETCH(int, openColumn);
        QFETCH(QString, text);
        QFETCH(int, selected);

        Codeplug image = ImageWithChannel();
        if (!rowFilled)
            ClearChannelRecord(image, kChannel);
        ChannelTable table;
        table.LoadTable(image);
        const EditorOpening open = table.OpenEditor(kChannel, column);
        QCOMPARE(int(open.kind), kind);
        // No other field is checked when no editor opens.
        if (open.kind == EditorKind::None)
            return;
        QCOMPARE(open.column, openColumn);
        QCOMPARE(open.selected, selected);
        // For a choice list, the entry at the selected index must equal the cell text, so the
        // selection matches what the row shows.
        if (open.kind == EditorKind::ChoiceList)
            QCOMPARE(QString::fromStdString(open.entries[std::size_t(selected)]),
                     QString::fromStdString(table.cell(kChannel, column)));
        else
            QCOMPARE(QString::fromStdString(open.text), text);
    }

    // The choice lists must have these entries in this order, since editorOpening's selected index
    // counts into them.
    void choiceListsHoldTheColumnsEntries()
    {
        ChannelTable table;
        Codeplug image = ImageWithChannel();
        table.LoadTable(image);
        const EditorOpening open = table.OpenEditor(kChannel, col::kType);
        QCOMPARE(open.entries, (std::vector<std::string>{"Analog", "Digit", "Mixed(Digit)", "Mixed(Analog)"}));
        QCOMPARE(table.OpenEditor(kChannel, col::kBandwidth).entries, (std::vector<std::string>{"Wide", "Narrow"}));
    }

    // Record bytes as the load shows them and as the store writes them back.
    void loadAndStore_data()
    {
        // The patch is applied to channel 7's record before the load. column is the cell checked
        // after the load, and storedAt is the record byte where the expected stored bytes begin.
        QTest::addColumn<Patch>("patch");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("storedAt");        // record byte
        QTest::addColumn<QByteArray>("stored");

        // An unchanged record goes through the load and store with all 24 bytes as they were.
        QTest::newRow("unchanged record") << Patch{} << 1 << "446.00625" << 0
            << QByteArray::fromHex("25066044250660448508238000000000FD874F1105030222");
        // A zero second byte in the Rx tone shows None and is stored as FFFF, the form used for no
        // tone.
        QTest::newRow("Rx tone byte 9 = 00") << Patch{{9, 0x00}} << 3 << "None" << 8 << QByteArray::fromHex("FFFF");
        QTest::newRow("Tx tone byte 11 = FF") << Patch{{10, 0x12}, {11, 0xFF}} << 4 << "None" << 10
                                              << QByteArray::fromHex("FFFF");
        // An inverted DCS code is shown as D754I and stored back unchanged.
        QTest::newRow("DCS inverted") << Patch{{10, 0x54}, {11, 0xC7}} << 4 << "D754I" << 10 << QByteArray::fromHex("54C7");
        // Two different byte-16 patterns both show High and are stored as FD, so the store writes
        // High's bits rather than the bits that were loaded.
        QTest::newRow("power bits 1") << Patch{{16, 0x7D}} << 5 << "High" << 16 << QByteArray::fromHex("FD");
        QTest::newRow("power bits 2") << Patch{{16, 0xBD}} << 5 << "High" << 16 << QByteArray::fromHex("FD");
        // One byte holds the power, bandwidth and scan columns; 3E loads as Low and stores
        // unchanged.
        QTest::newRow("power low, narrow, scan off") << Patch{{16, 0x3E}} << 5 << "Low" << 16 << QByteArray::fromHex("3E");
        QTest::newRow("narrow") << Patch{{16, 0xFF}} << 7 << "Narrow" << 16 << QByteArray::fromHex("FF");
        QTest::newRow("scan off") << Patch{{16, 0xFC}} << 6 << "Del" << 16 << QByteArray::fromHex("FC");
        // EF shows Mixed(Analog) but is stored as CF, because the store recomputes the direction
        // bits of byte 18 from Rx and Tx; these are equal here, so the direction is 0.
        QTest::newRow("Mixed(Analog), direction derived") << Patch{{18, 0xEF}} << 8 << "Mixed(Analog)" << 18
                                                          << QByteArray::fromHex("CF");
        QTest::newRow("Analog") << Patch{{18, 0x0F}} << 8 << "Analog" << 18 << QByteArray::fromHex("0F");
        // A Tx of all FF shows an empty cell and is stored as four zero bytes.
        QTest::newRow("no Tx frequency") << Patch{{4, 0xFF}, {5, 0xFF}, {6, 0xFF}, {7, 0xFF}} << 2 << "" << 4
            << QByteArray::fromHex("00000000");
        // A 00 in byte 3 marks the record empty, whatever the other bytes hold; the store then
        // writes the whole 24-byte empty layout given here.
        QTest::newRow("Rx byte 3 = 00 is an empty row") << Patch{{3, 0x00}} << 1 << "" << 0
            << QByteArray::fromHex("FFFFFFFFFFFFFFFFFFFFFFFF00000600C10041FFFFFFFFFF");
        // Tone bytes that cannot be shown as a tone load as None and are stored as FFFF.
        QTest::newRow("tone bytes that cannot be kept") << Patch{{10, 0xFF}, {11, 0xFE}} << 4 << "None" << 10
                                                        << QByteArray::fromHex("FFFF");
        // An FF in byte 3 also marks the record empty; the alias column of such a row shows empty
        // text.
        QTest::newRow("Rx byte 3 = FF is an empty row") << Patch{{3, 0xFF}} << 9 << "" << 0
            << QByteArray::fromHex("FFFFFFFFFFFFFFFFFFFFFFFF00000600C10041FFFFFFFFFF");
    }
    void loadAndStore()
    {
        QFETCH(Patch, patch);
        QFETCH(int, column);
        QFETCH(QString, shown);
        QFETCH(int, storedAt);
        QFETCH(QByteArray, stored);

        Codeplug image = ImageWithChannel();
        const int base = ChannelRecordOffset(kChannel);
        // Patch offsets are record bytes, so each one is added to the record's base offset.
        for (const auto& [at, value] : patch)
            image.setByte(base + at, static_cast<std::uint8_t>(value));
        ChannelTable table;
        table.LoadTable(image);
        QCOMPARE(QString::fromStdString(table.cell(kChannel, column)), shown);
        table.StoreTable(image);
        // Only the slice beginning at storedAt is compared, so each row checks just the bytes its
        // column owns.
        QCOMPARE(Bytes(image, base + storedAt, int(stored.size())).toHex(' '), stored.toHex(' '));
    }

    // Records whose frequency bytes are not BCD: the row shows what it can, and the store
    // leaves the record and its alias byte for byte. Empty records are no such rows.
    void undecodableRecordsSurviveTheStore_data()
    {
        QTest::addColumn<Patch>("patch");
        QTest::addColumn<QString>("rxShown");
        QTest::addColumn<QString>("txShown");
        QTest::addColumn<bool>("undecodable");

        // If Rx cannot be decoded, Tx is not shown either.
        QTest::newRow("Rx top byte A0") << Patch{{3, 0xA0}} << "" << "" << true;
        QTest::newRow("Rx nibble above 9") << Patch{{0, 0x2A}} << "" << "" << true;
        QTest::newRow("Rx byte 1 FF under a valid top") << Patch{{1, 0xFF}} << "" << "" << true;
        // If only Tx fails to decode, Rx still shows its value.
        QTest::newRow("Tx top byte A0") << Patch{{7, 0xA0}} << "446.00625" << "" << true;
        QTest::newRow("Tx top FF over digits") << Patch{{7, 0xFF}} << "446.00625" << "" << true;
        // All FF in Tx is the no-Tx marker, not an undecodable value.
        QTest::newRow("Tx all FF is no Tx") << Patch{{4, 0xFF}, {5, 0xFF}, {6, 0xFF}, {7, 0xFF}}
                                            << "446.00625" << "" << false;
        // The empty-record check comes first: with byte 3 at 00 or FF, the non-BCD byte 0 does not
        // mark the row.
        QTest::newRow("Rx byte 3 = 00 is empty") << Patch{{0, 0xAA}, {3, 0x00}} << "" << "" << false;
        QTest::newRow("Rx byte 3 = FF is empty") << Patch{{0, 0xAA}, {3, 0xFF}} << "" << "" << false;
    }
    void undecodableRecordsSurviveTheStore()
    {
        QFETCH(Patch, patch);
        QFETCH(QString, rxShown);
        QFETCH(QString, txShown);
        QFETCH(bool, undecodable);

        Codeplug image = ImageWithChannel();
        const int base = ChannelRecordOffset(kChannel);
        for (const auto& [at, value] : patch)
            image.setByte(base + at, static_cast<std::uint8_t>(value));
        // The record and alias are copied before the load, to compare with what the store leaves.
        const QByteArray record = Bytes(image, base, 24);
        const QByteArray alias = Bytes(image, AliasOffset(kChannel), 16);

        ChannelTable table;
        table.LoadTable(image);
        QCOMPARE(table.isRowUndecodable(kChannel), undecodable);
        // The mark belongs to one row; channel 6, from the defaults, is not marked.
        QVERIFY(!table.isRowUndecodable(kChannel - 1));
        QCOMPARE(QString::fromStdString(table.cell(kChannel, col::kRx)), rxShown);
        QCOMPARE(QString::fromStdString(table.cell(kChannel, col::kTx)), txShown);

        table.StoreTable(image);
        if (undecodable) {
            QCOMPARE(Bytes(image, base, 24).toHex(' '), record.toHex(' '));
            QCOMPARE(Bytes(image, AliasOffset(kChannel), 16).toHex(' '), alias.toHex(' '));
            // And as Open then Write run it: only the contact checks' bytes 20-21 may change.
            PrepareImageForWrite(image);
            QCOMPARE(Bytes(image, base, 20).toHex(' '), record.first(20).toHex(' '));
            QCOMPARE(Bytes(image, base + 22, 2).toHex(' '), record.sliced(22).toHex(' '));
            QCOMPARE(Bytes(image, AliasOffset(kChannel), 16).toHex(' '), alias.toHex(' '));
        } else {
            // Rows that are not marked are rewritten by the store: empty records take the empty
            // layout and an FF Tx becomes zeros, so the bytes differ from the patched record.
            QVERIFY(Bytes(image, base, 24) != record);  // settled by the ordinary rules
        }
    }

    // Editors closed without a change keep the record; the first change makes the row an
    // ordinary row that the store writes.
    void editingAnUndecodableRow()
    {
        Codeplug image = ImageWithChannel();
        const int base = ChannelRecordOffset(kChannel);
        // A top Rx byte of A0 is not BCD, so the row loads undecodable with Rx and Tx empty.
        image.setByte(base + 3, 0xA0);
        const Codeplug loaded = image;
        ChannelTable table;
        table.LoadTable(image);

        table.CloseFrequencyEditor(kChannel, col::kRx, "", image);  // an empty row stays empty
        // With Rx shown empty, the row behaves like an empty one: Tx, tone, choice and an empty
        // scan cell leave it unchanged, so the mark stays.
        table.CloseFrequencyEditor(kChannel, col::kTx, "440", image);
        table.CloseToneEditor(kChannel, col::kRxTone, "88.5");
        table.CloseChoiceEditor(kChannel, col::kPower, "Low");
        table.setCell(kChannel, col::kScan, "");
        QVERIFY(table.isRowUndecodable(kChannel));
        QVERIFY(image == loaded);  // nothing cleared at once
        table.StoreTable(image);
        // The store leaves a marked row's record exactly as it was loaded.
        QCOMPARE(Bytes(image, base, 24), Bytes(loaded, base, 24));

        // Typing into Rx is the first real change: the row becomes a new row, as kNewRow446 shows,
        // and loses its mark.
        table.CloseFrequencyEditor(kChannel, col::kRx, "446.0063", image);
        QVERIFY(!table.isRowUndecodable(kChannel));
        QCOMPARE(RowCells(table, kChannel), kNewRow446);
        table.StoreTable(image);
        // The columns' bytes as a new row; bytes and bits no column owns as the record held them.
        QCOMPARE(Bytes(image, base, 24).toHex(' '),
                 QByteArray::fromHex("2506604425066044FFFFFFFF00000000FD874F1105030222").toHex(' '));
        // The new row's empty alias is stored, replacing "Base 7".
        QCOMPARE(ReadAlias(image, kChannel), std::string());  // the new row's empty alias

        // A row whose Tx cannot be read is written once any of its cells changes.
        Codeplug txImage = ImageWithChannel();
        // This time Rx decodes but Tx does not.
        txImage.setByte(base + 7, 0xA0);
        table.LoadTable(txImage);
        QVERIFY(table.isRowUndecodable(kChannel));
        // Unlike the empty-Rx row above, this row has cells a change can apply to, so setCell
        // clears the mark.
        table.setCell(kChannel, col::kPower, "Low");
        QVERIFY(!table.isRowUndecodable(kChannel));
        table.StoreTable(txImage);
        // The Tx cell is empty, so the store writes it as zeros, and the power bits become Low's
        // 0.
        QCOMPARE(Bytes(txImage, base + 4, 4).toHex(' '), QByteArray::fromHex("00000000").toHex(' '));
        QCOMPARE(int(txImage.bits(base + rec::kFlags16, rec::kPowerMask)), 0);

        // A load starts over: a row that now decodes is no longer marked.
        table.LoadTable(ImageWithChannel());
        QVERIFY(!table.isRowUndecodable(kChannel));
    }

    // The alias is read up to the 0x01 byte, giving "AB"; the store then writes AB and fills the
    // rest of the 16 bytes with FF, so C, D and the trailing bytes are lost.
    void aliasLoadsUpToTheFirstUnprintableByte()
    {
        Codeplug image = ImageWithChannel();
        const std::uint8_t alias[16] = {'A', 'B', 0x01, 'C', 'D', 0xFF, 0xFF, 0xFF,
                                        0xFF, 0xFF, 0xFF, 0xFF, 0x55, 0x66, 0x77, 0x88};
        image.setRange(AliasOffset(kChannel), alias);
        ChannelTable table;
        table.LoadTable(image);
        QCOMPARE(table.cell(kChannel, col::kAlias), std::string("AB"));
        table.StoreTable(image);
        QCOMPARE(Bytes(image, AliasOffset(kChannel), 16), QByteArray::fromHex("4142FFFFFFFFFFFFFFFFFFFFFFFFFFFF"));
    }

    // direction is the value under the direction mask in byte 18 after the store, and offset is
    // the four-byte offset field.
    void offsetAndDirection_data()
    {
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QByteArray>("offset");

        // Tx above Rx gives direction 1 and Tx below gives direction 2, with the same offset bytes
        // both ways: the field holds the distance and the direction holds its sign.
        QTest::newRow("Tx above") << "438.00625" << "446.00625" << 1 << QByteArray::fromHex("00008000");
        QTest::newRow("Tx below") << "446.00625" << "438.00625" << 2 << QByteArray::fromHex("00008000");
        // Rx and Tx about 300 MHz apart store the same direction and offset as an empty Tx, so
        // pairs more than 50 MHz apart are treated like a channel with no Tx.
        QTest::newRow("above 50 MHz apart") << "446.00625" << "146.52000" << 2 << QByteArray::fromHex("00000600");
        // Exactly 50 MHz apart still counts as an ordinary offset, with direction 1.
        QTest::newRow("exactly 50 MHz apart") << "400.00000" << "450.00000" << 1 << QByteArray::fromHex("00000005");
        QTest::newRow("equal") << "446.00625" << "446.00625" << 0 << QByteArray::fromHex("00000000");
        QTest::newRow("empty Tx") << "446.00625" << "" << 2 << QByteArray::fromHex("00000600");
    }
    void offsetAndDirection()
    {
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        QFETCH(int, direction);
        QFETCH(QByteArray, offset);

        Codeplug image = ImageWithChannel();
        ChannelTable table;
        table.LoadTable(image);
        // setCell puts the text in without the editor's snapping or clamping, so a Tx outside the
        // band, such as 146.52000, reaches the store as typed.
        table.setCell(kChannel, col::kRx, rx.toStdString());
        table.setCell(kChannel, col::kTx, tx.toStdString());
        table.StoreTable(image);
        const int base = ChannelRecordOffset(kChannel);
        QCOMPARE(int(image.bits(base + rec::kFlags18, rec::kDirectionMask)), direction);
        QCOMPARE(Bytes(image, base + rec::kOffset, 4).toHex(' '), offset.toHex(' '));
        // The store sets only the direction bits of byte 18; its low four bits, which
        // ImageWithChannel set, stay set.
        QCOMPARE(image.bits(base + rec::kFlags18, 0x0F), std::uint8_t(0x0F));  // bits no column owns
    }

    void newRowStoresAsTyped()
    {
        Codeplug image = ImageWithChannel();
        ChannelTable table;
        table.LoadTable(image);
        // Channel 3 is empty in a new codeplug, so typing into Rx starts a row there.
        table.CloseFrequencyEditor(3, col::kRx, "446.0063", image);
        table.StoreTable(image);
        // Bytes 19-23 are not the table's: they keep what the record held.
        QCOMPARE(Bytes(image, ChannelRecordOffset(3), 19).toHex(' '),
                 QByteArray::fromHex("2506604425066044FFFFFFFF00000000C10041").toHex(' '));
        // The store recomputes the valid-channel map, in which channel 3 is bit 2.
        QVERIFY(image.bit(off::kValidChannelMap, 2));  // derived tables recomputed
    }

    // A band that is not one of the three standard entries is added as a fourth entry and
    // selected. Its name gives each limit as exactly as needed, so 400.00625-469.9875 is not
    // rounded to the listed 400-470.
    void bandOnLoadAndStore_data()
    {
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QByteArray>("storedBand");

        const QStringList standard{"136-174MHz", "350-390MHz", "400-470MHz"};
        QTest::newRow("400-470") << 40000000 << 47000000 << standard << 2 << QByteArray::fromHex("0000004000000047");
        QTest::newRow("136-174") << 13600000 << 17400000 << standard << 0 << QByteArray::fromHex("0000601300004017");
        QTest::newRow("350-390") << 35000000 << 39000000 << standard << 1 << QByteArray::fromHex("0000003500000039");
        QTest::newRow("420-450 is offered and kept") << 42000000 << 45000000
            << QStringList{"136-174MHz", "350-390MHz", "400-470MHz", "420-450MHz"} << 3
            << QByteArray::fromHex("0000004200000045");
        // Limits off whole MHz are named exactly, also beside a list entry they round to.
        QTest::newRow("420.5-450 is kept exactly") << 42050000 << 45000000
            << QStringList{"136-174MHz", "350-390MHz", "400-470MHz", "420.5-450MHz"} << 3
            << QByteArray::fromHex("0000054200000045");
        QTest::newRow("400.00625-469.9875 is not 400-470") << 40000625 << 46998750
            << QStringList{"136-174MHz", "350-390MHz", "400-470MHz", "400.00625-469.9875MHz"} << 3
            << QByteArray::fromHex("2506004050879946");
        // When the band bytes are all FF, the first entry is selected, and the store writes the
        // 136-174 limits.
        QTest::newRow("blank band bytes take the first entry") << -1 << -1 << standard << 0
            << QByteArray::fromHex("0000601300004017");
    }
    void bandOnLoadAndStore()
    {
        QFETCH(int, lower);
        QFETCH(int, upper);
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        QFETCH(QByteArray, storedBand);

        Codeplug image = ImageWithChannel();
        // A negative lower value tells this test to blank the eight band bytes with FF instead of
        // writing limits.
        if (lower < 0)
            image.fill(off::kBandLower, 8, 0xFF);
        else
            WriteBandLimits(image, {lower, upper});
        // The band is read before the load, so table.band() can be compared with the raw limits
        // even when no list entry matches them.
        const BandLimits read = ReadBandLimits(image);
        ChannelTable table;
        table.LoadTable(image);
        QStringList shown;
        for (const std::string& e : table.rangeEntries())
            shown << QString::fromStdString(e);
        QCOMPARE(shown, entries);
        QCOMPARE(table.rangeSelection(), selected);
        QVERIFY(table.band() == read);  // the limits read stay in force until the store

        table.StoreTable(image);
        QCOMPARE(Bytes(image, off::kBandLower, 8).toHex(' '), storedBand.toHex(' '));
        QVERIFY(table.band() == ReadBandLimits(image));
    }

    void rangeSelectionMovesTheVfo()
    {
        Codeplug image = ImageWithChannel();
        ChannelTable table;
        table.LoadTable(image);
        const Codeplug before = image;

        // SelectRange returns false and writes nothing when the index is the entry already in
        // force.
        QVERIFY(!table.SelectRange(2, image));  // the band in force: nothing happens
        QVERIFY(image == before);

        // A new selection changes the table's band and writes the VFO bytes at once, but the band
        // bytes wait for StoreTable.
        QVERIFY(table.SelectRange(0, image));
        QVERIFY(table.band() == (BandLimits{13600000, 17400000}));
        // Both four-byte halves of the VFO hold the same bytes that the store later writes as the
        // new lower limit.
        QCOMPARE(Bytes(image, off::kVfo, 8).toHex(' '), QByteArray::fromHex("0000601300006013").toHex(' '));
        QCOMPARE(Bytes(image, off::kBandLower, 8), Bytes(before, off::kBandLower, 8));  // until the store
        // Selecting a range does not clamp or check channels: 446.00625 stays outside the new band
        // until the store.
        QCOMPARE(table.cell(kChannel, col::kRx), std::string("446.00625"));  // channels not checked

        table.StoreTable(image);
        QCOMPARE(Bytes(image, off::kBandLower, 8).toHex(' '), QByteArray::fromHex("0000601300004017").toHex(' '));
        // After the store, channel 7 at 446 MHz lies outside 136-174 MHz, so its valid bit (bit
        // kChannel - 1) is cleared.
        QVERIFY(!image.bit(off::kValidChannelMap, kChannel - 1));  // 446 MHz is outside VHF
    }

    void prepareForWriteKeepsAnUnlistedBand()
    {
        Codeplug image = ImageWithChannel();
        WriteBandLimits(image, {42000000, 45000000});
        // Writes 430 MHz at the start of the record, where the Rx field is, so channel 7 lies
        // inside the 420-450 band.
        WriteFrequency(image, ChannelRecordOffset(kChannel), 43000000);
        PrepareImageForWrite(image);
        QCOMPARE(Bytes(image, off::kBandLower, 8).toHex(' '), QByteArray::fromHex("0000004200000045").toHex(' '));
        QVERIFY(image.bit(off::kValidChannelMap, kChannel - 1));
        // Channel 7 is the first valid channel, so no lower-numbered channel of the defaults image
        // is valid.
        QCOMPARE(int(image.byte(off::kFirstValidChannel)), kChannel);

        // A second run over the prepared image must change nothing.
        Codeplug again = image;
        PrepareImageForWrite(again);
        QVERIFY(again == image);
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestChannelTable)
#include "test_channel_table.moc"
