// Channel lists as CSV: a full table survives export and import byte for byte (frequencies
// outside the band or off the raster too, with warnings), files written by hand, by other
// tools or by spreadsheets (';', tabs, decimal commas, watts) import with the values they
// mean, and rows the table cannot hold are refused with their line numbers.
#include <QtTest>

#include "channels/channel_csv.h"
#include "channels/channel_table.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "operations/new_codeplug.h"
#include "values/frequency.h"

using namespace dpmr;

namespace {

// The band every case reads in, counted in 10 Hz steps: 40000000 to 47000000 is 400 to 470 MHz,
// the band the expected warnings name.
constexpr BandLimits kUhf{40000000, 47000000};

// Turns a std::string into a QString so that comparisons against QString and QStringList literals
// print readable values when they fail.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Lists a row's cells from col::kRx up to col::kCount. Any column before kRx is left out, so each
// expected list holds Rx, Tx, Rx tone, Tx tone, Power, Scan, Bandwidth, Type and Alias, in that
// order.
QStringList Cells(const ChannelRow& row)
{
    QStringList cells;
    for (int c = col::kRx; c < col::kCount; ++c)
        cells << Q(row.cells[static_cast<std::size_t>(c)]);
    return cells;
}

QStringList Cells(const ChannelTable& table, int channel)
{
    return Cells(table.row(channel));
}

// One channel as text, given in the order Type() enters it into the table's editors.
struct Typed {
    std::string rx, tx, rxTone, txTone, power, scan, bandwidth, type, alias;
};

// Fills a row as a person types it into the table's editors.
void Type(ChannelTable& table, Codeplug& image, int channel, const Typed& t)
{
    // Rx is entered before Tx. Only the two frequency editors are handed the image.
    table.CloseFrequencyEditor(channel, col::kRx, t.rx, image);
    table.CloseFrequencyEditor(channel, col::kTx, t.tx, image);
    table.CloseToneEditor(channel, col::kRxTone, t.rxTone);
    table.CloseToneEditor(channel, col::kTxTone, t.txTone);
    table.CloseChoiceEditor(channel, col::kPower, t.power);
    table.CloseChoiceEditor(channel, col::kScan, t.scan);
    table.CloseChoiceEditor(channel, col::kBandwidth, t.bandwidth);
    table.CloseChoiceEditor(channel, col::kType, t.type);
    table.CloseTextEditor(channel, t.alias);
}

// Each image starts from the same defaults for kUhf. Source and target are then equal before the
// channel rows are stored, so the final image comparison only sees what the rows change.
Codeplug NewImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kUhf);
    return image;
}

// Spells a 10 Hz count the way FrequencyToText does, so the typed frequencies reach the editors in
// the table's own text form.
std::string Mhz(std::int32_t count)
{
    return FrequencyToText(count);
}

// The one data row of a file made of `header` and `row`, read in the 400-470 MHz band.
ChannelCsvImport ReadOne(const QString& header, const QString& row)
{
    const std::string text = (header + "\n" + row + "\n").toStdString();
    return ParseChannelCsv(text, kUhf);
}

}  // namespace

// Each private slot is one QtTest case. A slot ending in _data supplies the rows for the slot of
// the same name without that suffix, and the rows are read with QFETCH.
class TestChannelCsv : public QObject {
    Q_OBJECT

private slots:
    // 199 channels typed into a table, with every tone pairing, shifts both ways, splits, no
    // Tx, every choice and awkward aliases, come back byte for byte through a fresh image.
    void exportThenImportReproducesTheImage()
    {
        // 14 pairs, reused in turn because 199 channels cycle through them by i modulo 14. The
        // first of each pair is the Tx tone and the second the Rx tone, matching the binding on
        // the loop's first line.
        const std::pair<const char*, const char*> tones[] = {  // Tx, Rx
            {"None", "None"},   {"88.5", "None"},   {"100.0", "100.0"}, {"D023N", "D023N"},
            {"D754I", "D754I"}, {"D023N", "D023I"}, {"88.5", "94.8"},   {"67.0", "D071N"},
            {"D125I", "254.1"}, {"None", "123.0"},  {"None", "D732I"},  {"D411N", "None"},
            {"D017N", "D606I"}, {"None", "88.5"},
        };
        // Aliases that stress quoting: empty, a comma and a double quote, spaces at both ends,
        // twelve characters (one under the refused length), and a semicolon with an apostrophe.
        const char* aliases[] = {"", "CH", "a,b \"q\"", " sp ", "123456789012", "x;y'z"};
        const char* types[] = {"Analog", "Digit", "Mixed(Digit)", "Mixed(Analog)"};

        Codeplug source = NewImage();
        ChannelTable table;
        table.LoadTable(source);
        // Channels are numbered from 1 to kTableChannels inclusive; i is the zero-based index used
        // to pick each variation.
        for (int ch = 1; ch <= kTableChannels; ++ch) {
            const int i = ch - 1;
            // Rx steps by 31250 counts, which is 312.5 kHz. For example i = 198 gives 40000000 +
            // 6187500 = 46187500, which is 461.875 MHz and still inside the band.
            const std::int32_t rx = 40000000 + i * 31250;
            std::string tx;
            // i % 5 picks the Tx shape. Examples: i = 7 gives 40218750 - 60000 - 4375 = 40154375,
            // a downward shift of 6.04375 MHz. i = 3 has its Rx under 420 MHz, so its Tx is
            // 47000000, a split to 470 MHz.
            switch (i % 5) {
            case 0: tx = Mhz(rx); break;
            case 1: tx = Mhz(rx + 500000); break;                          // +5 MHz
            case 2: tx = i == 2 ? std::string() : Mhz(rx - 60000 - i * 625); break;  // no Tx, or -
            case 3: tx = rx < 42000000 ? Mhz(47000000) : Mhz(rx - 5000000); break;   // split, or -50 MHz
            default: tx = rx < 42000000 ? std::string() : Mhz(40000000); break;      // none, or split
            }
            // The structured binding takes the pair as Tx first, then Rx, the same order as the
            // comment on the table.
            const auto& [txTone, rxTone] = tones[static_cast<std::size_t>(i) % std::size(tones)];
            // Power flips on every channel, Scan every second channel, Bandwidth every third, Type
            // cycles through four values and the alias through six. Together they produce many
            // different combinations.
            Type(table, source, ch,
                 {Mhz(rx), tx, rxTone, txTone, i % 2 ? "Low" : "High", (i / 2) % 2 ? "Del" : "Add",
                  (i / 3) % 2 ? "Narrow" : "Wide", types[i % 4], aliases[static_cast<std::size_t>(i) % std::size(aliases)]});
        }
        // Values a stored image can hold and the table shows as they are, though its editors
        // would move them: an Rx and a Tx outside the band, a frequency off the raster.
        table.setCell(7, col::kTx, "146.52000");
        // Written with setCell and not through an editor, so the value stays exactly as given.
        // 470.01 MHz lies 10 kHz above the band top.
        table.setCell(8, col::kRx, "470.01000");
        // 446.0063 MHz is not a multiple of 2.5 kHz or of 6.25 kHz, so it is off the raster.
        table.setCell(9, col::kRx, "446.00630");
        // Stores the table into source so the odd values are held in the image. The round trip
        // must reproduce them exactly.
        table.StoreTable(source);

        // The export must write every channel. keptAsIs stays empty because no row here is marked
        // undecodable; the last case covers that situation.
        const ChannelCsvExport exported = ExportChannelCsv(table);
        QCOMPARE(exported.written, kTableChannels);
        QVERIFY(exported.keptAsIs.empty());

        Codeplug target = NewImage();
        ChannelTable imported;
        imported.LoadTable(target);
        // The band comes from the freshly loaded target, which NewImage built for kUhf, so it is
        // the same band the source used.
        const ChannelCsvImport read = ParseChannelCsv(exported.text, imported.band());
        QVERIFY2(read.ok(), read.error.c_str());
        QVERIFY2(read.refused.empty(), RefusalReport(read.refused).c_str());
        QCOMPARE(static_cast<int>(read.rows.size()), kTableChannels);
        QCOMPARE(Q(RefusalReport(read.warnings)),
                 QStringLiteral("Line 8: Channel 7: The Tx frequency 146.520000 MHz is outside the band 400-470MHz; "
                                "taken as it is.\n"
                                "Line 9: Channel 8: Frequency 470.010000 MHz is outside the band 400-470MHz; taken as "
                                "it is.\n"
                                "Line 10: Channel 9: Frequency 446.006300 MHz is off the channel raster (steps of 2.5 "
                                "or 6.25 kHz); taken as it is.\n"));
        // Rows are placed by the channel read from their Location column.
        for (const ChannelCsvRow& row : read.rows)
            imported.setRow(row.channel, row.row);
        // Matching cell text alone is not enough, so the stored images are compared as well
        // afterwards. The image comparison also catches anything the cells do not show.
        for (int ch = 1; ch <= kTableChannels; ++ch)
            QCOMPARE(Cells(imported, ch), Cells(table, ch));
        imported.StoreTable(target);
        QVERIFY(target == source);
    }

    // The columns written for a row, as the exchange format spells them.
    void exportColumns_data()
    {
        // Each row gives nine input cells and the exact CSV line expected for channel 3.
        QTest::addColumn<QStringList>("cells");   // Rx, Tx, Rx tone, Tx tone, Power, Scan, Bandwidth, Type, Alias
        QTest::addColumn<QString>("line");
        // The columns from Mode onward for High, Add, Wide and Digit: FM, a TStep of 12.50, an
        // empty Skip, 5W, five empty columns from Comment to DVCODE, then the ChannelType.
        const QString tail = QStringLiteral(",FM,12.50,,5W,,,,,,Digit");
        // With no tones the Tone column is empty, yet rToneFreq and cToneFreq still carry 88.5,
        // the DTCS codes carry 023 with NN, and CrossMode carries Tone->Tone. The unused columns
        // are filled with these fixed values.
        QTest::newRow("simplex, no tones")
            << QStringList{"446.00625", "446.00625", "None", "None", "High", "Add", "Wide", "Digit", "Base"}
            << "3,Base,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone" + tail;
        // A Tx tone alone is written as Tone mode with the tone in rToneFreq. A 445 MHz Tx over a
        // 440 MHz Rx is written as "+" with an offset of 5.
        QTest::newRow("Tx tone only, shift up")
            << QStringList{"440.00000", "445.00000", "None", "88.5", "High", "Add", "Wide", "Digit", ""}
            << "3,,440.000000,+,5.000000,Tone,88.5,88.5,023,NN,023,Tone->Tone" + tail;
        // 445.0 minus 444.4 is written as "-" with an offset of 0.6. Equal CTCSS tones on both
        // sides are written as TSQL.
        QTest::newRow("TSQL, shift down")
            << QStringList{"445.00000", "444.40000", "100.0", "100.0", "High", "Add", "Wide", "Digit", ""}
            << "3,,445.000000,-,0.600000,TSQL,100.0,100.0,023,NN,023,Tone->Tone" + tail;
        // An empty Tx is written as Duplex "off" with a zero offset. D754I on both sides is
        // written as DTCS with polarity RR.
        QTest::newRow("DTCS inverted, no Tx")
            << QStringList{"446.00625", "", "D754I", "D754I", "High", "Add", "Wide", "Digit", ""}
            << "3,,446.006250,off,0.000000,DTCS,88.5,88.5,754,RR,023,Tone->Tone" + tail;
        // A split writes the Tx frequency itself into Offset. Equal codes with different
        // polarities become Cross DTCS->DTCS; NR gives the Tx letter first (N for D023N) and the
        // Rx letter second.
        QTest::newRow("DCS polarities differ, split")
            << QStringList{"400.00000", "460.00000", "D023I", "D023N", "High", "Add", "Wide", "Digit", ""}
            << "3,,400.000000,split,460.000000,Cross,88.5,88.5,023,NR,023,DTCS->DTCS" + tail;
        // The Tx tone 67.0 goes to rToneFreq and the Rx code 071 to RxDtcsCode. The R in NR comes
        // from the inverted Rx code.
        QTest::newRow("Tone->DTCS")
            << QStringList{"446.00625", "446.00625", "D071I", "67.0", "High", "Add", "Wide", "Digit", ""}
            << "3,,446.006250,,0.000000,Cross,67.0,88.5,023,NR,071,Tone->DTCS" + tail;
        // No Tx tone and an Rx tone of 123.0 give ->Tone, with the tone in cToneFreq. Low is
        // written as 1W, Del as S and Narrow as NFM. The alias is quoted with its inner quotes
        // doubled.
        QTest::newRow("->Tone, low, skipped, narrow, quoted alias")
            << QStringList{"446.00625", "446.00625", "123.0", "None", "Low", "Del", "Narrow", "Mixed(Analog)", "a,\"b\""}
            << "3,\"a,\"\"b\"\"\",446.006250,,0.000000,Cross,88.5,123.0,023,NN,023,->Tone,NFM,12.50,S,1W,,,,,,Mixed(Analog)";
        // A DCS code on Tx only gives DTCS->, with the Tx code 411 in DtcsCode.
        QTest::newRow("DTCS->")
            << QStringList{"446.00625", "446.00625", "None", "D411N", "High", "Add", "Wide", "Digit", ""}
            << "3,,446.006250,,0.000000,Cross,88.5,88.5,411,NN,023,DTCS->" + tail;
    }
    // The table is never loaded from an image; only channel 3 is set. Expecting exactly two
    // non-empty lines shows that unset channels produce no row text.
    void exportColumns()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, line);
        ChannelTable table;
        ChannelRow row;
        for (int c = col::kRx; c < col::kCount; ++c)
            row.cells[static_cast<std::size_t>(c)] = cells[c - 1].toStdString();
        table.setRow(3, row);
        const ChannelCsvExport out = ExportChannelCsv(table, "\n");
        const QStringList lines = Q(out.text).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                                          "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,"
                                          "RPT1CALL,RPT2CALL,DVCODE,ChannelType"));
        QCOMPARE(lines[1], line);
    }

    // Rows as other tools and people write them: only some columns, in another order, tones
    // in every mode, wattages, frequencies off the raster.
    void handMadeRows_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("cells");  // Rx, Tx, Rx tone, Tx tone, Power, Scan, Bandwidth, Type, Alias

        const QString full = QStringLiteral(
            "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode");
        // Expected cells for a simplex 446.00625 MHz row named R. With no ChannelType column the
        // row comes in as Analog, with High, Add and Wide.
        const auto row = [](const char* rxTone, const char* txTone) {
            return QStringList{"446.00625", "446.00625", rxTone, txTone, "High", "Add", "Wide", "Analog", "R"};
        };
        // Tone mode reads only rToneFreq, and as the Tx tone. The 100.0 in cToneFreq and the
        // CrossMode value are ignored.
        QTest::newRow("Tone") << full << "1,R,446.00625,,0,Tone,88.5,100.0,023,NN,023,Tone->Tone,FM" << row("None", "88.5");
        // TSQL uses cToneFreq (100.0) for both directions, not rToneFreq.
        QTest::newRow("TSQL takes cToneFreq") << full << "1,R,446.00625,,0,TSQL,88.5,100.0,023,NN,023,,FM" << row("100.0", "100.0");
        // "23" is accepted without its leading zero. RxDtcsCode 754 is ignored outside Cross.
        QTest::newRow("DTCS NN") << full << "1,R,446.00625,,0,DTCS,88.5,88.5,23,NN,754,,FM" << row("D023N", "D023N");
        QTest::newRow("DTCS RR") << full << "1,R,446.00625,,0,DTCS,88.5,88.5,754,RR,023,,FM" << row("D754I", "D754I");
        // In NR the first letter belongs to Tx and the second to Rx, which gives Tx D025N and Rx
        // D025I.
        QTest::newRow("DTCS NR, Tx letter first") << full << "1,R,446.00625,,0,DTCS,88.5,88.5,025,NR,023,,FM" << row("D025I", "D025N");
        // In Cross mode rToneFreq is the Tx tone (67.0) and cToneFreq the Rx tone (71.9).
        QTest::newRow("Cross Tone->Tone") << full << "1,R,446.00625,,0,Cross,67.0,71.9,023,NN,023,Tone->Tone,FM" << row("71.9", "67.0");
        // The Rx side of Tone->DTCS takes RxDtcsCode 047 and the second polarity letter R, which
        // gives D047I.
        QTest::newRow("Cross Tone->DTCS") << full << "1,R,446.00625,,0,Cross,67.0,71.9,031,RR,047,Tone->DTCS,FM" << row("D047I", "67.0");
        // The Tx side of DTCS->Tone takes DtcsCode 031 and the first polarity letter R, which
        // gives D031I.
        QTest::newRow("Cross DTCS->Tone") << full << "1,R,446.00625,,0,Cross,67.0,71.9,031,RN,047,DTCS->Tone,FM" << row("71.9", "D031I");
        QTest::newRow("Cross ->Tone") << full << "1,R,446.00625,,0,Cross,67.0,71.9,031,NN,047,->Tone,FM" << row("71.9", "None");
        QTest::newRow("Cross ->DTCS") << full << "1,R,446.00625,,0,Cross,67.0,71.9,031,NR,047,->DTCS,FM" << row("D047I", "None");
        QTest::newRow("Cross DTCS->") << full << "1,R,446.00625,,0,Cross,67.0,71.9,031,RN,047,DTCS->,FM" << row("None", "D031I");
        // Both codes are used here: Tx 031 with N and Rx 047 with R.
        QTest::newRow("Cross DTCS->DTCS") << full << "1,R,446.00625,,0,Cross,67.0,71.9,031,NR,047,DTCS->DTCS,FM" << row("D047I", "D031N");

        const auto freq = [](const char* rx, const char* tx) {
            return QStringList{rx, tx, "None", "None", "High", "Add", "Wide", "Analog", ""};
        };
        // A header with no tone, power or name columns; each row takes the values a new row starts
        // with.
        const QString duplex = QStringLiteral("Location,Frequency,Duplex,Offset");
        QTest::newRow("shift up") << duplex << "1,440.000000,+,5.000000" << freq("440.00000", "445.00000");
        // A one-decimal offset reads the same as a six-decimal one: 440 - 0.6 gives 439.4.
        QTest::newRow("shift down") << duplex << "1,440.000000,-,0.6" << freq("440.00000", "439.40000");
        QTest::newRow("split") << duplex << "1,400.000000,split,460.000000" << freq("400.00000", "460.00000");
        QTest::newRow("off") << duplex << "1,440.000000,off,0.000000" << freq("440.00000", "");
        // An empty Duplex gives Tx equal to Rx, whatever Offset says.
        QTest::newRow("simplex ignores the offset") << duplex << "1,440.000000,,5.000000" << freq("440.00000", "440.00000");
        // In a ',' file decimal commas must sit inside quotes, and they are read as decimal
        // points.
        QTest::newRow("decimal commas") << duplex << "1,\"440,0\",-,\"0,6\"" << freq("440.00000", "439.40000");
        // Columns may come in any order. Without a Duplex column the channel is simplex.
        QTest::newRow("only the frequency") << "Frequency,Location" << "446.00625,9" << freq("446.00625", "446.00625");

        // Header names are matched regardless of case and in any order.
        const QString other = QStringLiteral("location,power,MODE,Skip,frequency,channeltype,NAME");
        // 5.0W gives High, NFM gives Narrow, S gives Del, and "mixed(digit)" is matched to
        // Mixed(Digit) regardless of case. The quoted comma stays in the name.
        QTest::newRow("NFM, S, case-blind names")
            << other << "1,5.0W,NFM,S,446.00625,mixed(digit),\"a, b\""
            << QStringList{"446.00625", "446.00625", "None", "None", "High", "Del", "Narrow", "Mixed(Digit)", "a, b"};
        // A Skip of P leaves the channel scanned (Add). 0.5W is nearer 1 W than 5 W, so it gives
        // Low.
        QTest::newRow("P scans") << other << "1,0.5W,FM,P,446.00625,Digit,x"
            << QStringList{"446.00625", "446.00625", "None", "None", "Low", "Add", "Wide", "Digit", "x"};
    }
    void handMadeRows()
    {
        QFETCH(QString, header);
        QFETCH(QString, row);
        QFETCH(QStringList, cells);
        const ChannelCsvImport read = ReadOne(header, row);
        QVERIFY2(read.ok(), read.error.c_str());
        QVERIFY2(read.refused.empty(), RefusalReport(read.refused).c_str());
        QCOMPARE(read.rows.size(), std::size_t{1});
        QCOMPARE(Cells(read.rows[0].row), cells);
    }

    // The Power column: watts as other tools write them go to the nearer of the radio's two
    // levels (1 W and 5 W; halfway is High), and the words of older exports still read.
    void powerColumn_data()
    {
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("cell");
        QTest::newRow("0.5W") << "0.5W" << "Low";
        QTest::newRow("1W") << "1W" << "Low";
        QTest::newRow("2W") << "2W" << "Low";
        QTest::newRow("2.99 W") << "2.99 W" << "Low";
        // 3 W lies exactly halfway between 1 W and 5 W; a tie goes to High.
        QTest::newRow("halfway 3W") << "3W" << "High";
        QTest::newRow("5W") << "5W" << "High";
        QTest::newRow("5, no unit") << "5" << "High";
        QTest::newRow("50W") << "50W" << "High";
        // Quoted because ',' is the separator here. The lowercase w is accepted too.
        QTest::newRow("decimal comma 0,5w") << "\"0,5w\"" << "Low";
        QTest::newRow("High") << "High" << "High";
        QTest::newRow("low") << "low" << "Low";
        // An empty Power cell takes the value a new row starts with, which is High.
        QTest::newRow("empty: new-row value") << "" << "High";
    }
    void powerColumn()
    {
        QFETCH(QString, power);
        QFETCH(QString, cell);
        // The header has only three columns, so each case varies the Power cell and nothing else.
        const ChannelCsvImport read = ReadOne("Location,Frequency,Power", "1,446.00625," + power);
        QVERIFY2(read.refused.empty(), RefusalReport(read.refused).c_str());
        QCOMPARE(read.rows.size(), std::size_t{1});
        QCOMPARE(Q(read.rows[0].row.cells[col::kPower]), cell);
    }

    // The separator is told from the header line; in a ';' file numbers may have a decimal
    // comma, and a ',' or ';' inside a quoted field is no separator.
    void separatorFromHeaderLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("cells");  // Rx, Tx, Rx tone, Tx tone, Power, Scan, Bandwidth, Type, Alias
        // 439.9875 with "-" and 9.4 gives a Tx of 430.5875. All three files must yield exactly
        // these cells.
        const QStringList repeater{"439.98750", "430.58750", "88.5", "88.5", "Low", "Del", "Narrow", "Analog", "Rep; 1"};
        // In a ',' file an unquoted "Rep; 1" is one field, because ';' is not the separator here.
        QTest::newRow("comma") << QByteArray("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode,Skip,Power\n"
                                             "1,Rep; 1,439.987500,-,9.400000,TSQL,88.5,88.5,NFM,S,1W\n")
                               << repeater;
        // In a ';' file with CRLF the name must be quoted. 439,9875 and 0,5W read with decimal
        // commas.
        QTest::newRow("semicolon, decimal commas")
            << QByteArray("Location;Name;Frequency;Duplex;Offset;Tone;rToneFreq;cToneFreq;Mode;Skip;Power\r\n"
                          "1;\"Rep; 1\";439,9875;-;9,4;TSQL;88,5;88,5;NFM;S;0,5W\r\n")
            << repeater;
        // Tab-separated: a Power of "1" with no unit means 1 W, which gives Low.
        QTest::newRow("tab, decimal commas")
            << QByteArray("Location\tName\tFrequency\tDuplex\tOffset\tTone\trToneFreq\tcToneFreq\tMode\tSkip\tPower\n"
                          "1\tRep; 1\t439,9875\t-\t9,4\tTSQL\t88,5\t88,5\tNFM\tS\t1\n")
            << repeater;
        // The separator is the ';' outside quotes, not the commas inside the first quoted name.
        // That name matches no column, so Location is the third column (2) and the name "x,y"
        // keeps its comma.
        QTest::newRow("semicolon, a quoted header name holds commas")
            << QByteArray("\"Location,x,y,z\";Frequency;Location;Name\n" "a,b;446,1;2;x,y\n")
            << QStringList{"446.10000", "446.10000", "None", "None", "High", "Add", "Wide", "Analog", "x,y"};
    }
    void separatorFromHeaderLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, cells);
        const ChannelCsvImport read = ParseChannelCsv(text.toStdString(), kUhf);
        QVERIFY2(read.ok(), read.error.c_str());
        QVERIFY2(read.refused.empty(), RefusalReport(read.refused).c_str());
        QCOMPARE(read.rows.size(), std::size_t{1});
        QCOMPARE(Cells(read.rows[0].row), cells);
        // Every frequency is in the band and on the raster, so no warning may appear.
        QVERIFY(read.warnings.empty());
    }

    // A frequency the table shows as it is when a record holds it, though its editors would
    // move it into the band or onto the raster, is taken as it is with a warning for its row.
    void storedFrequenciesAreTakenWithAWarning_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("rxTx");
        QTest::addColumn<QString>("warnings");
        // A simplex Tx equal to an out-of-band Rx yields a single warning, for the Rx only.
        QTest::newRow("Rx below the band") << "5,146.520000,," << QStringList{"146.52000", "146.52000"}
                                           << "Line 2: Channel 5: Frequency 146.520000 MHz is outside the band "
                                              "400-470MHz; taken as it is.\n";
        QTest::newRow("split Tx out of band") << "5,446.00625,split,146.52" << QStringList{"446.00625", "146.52000"}
                                              << "Line 2: Channel 5: The Tx frequency 146.520000 MHz is outside the "
                                                 "band 400-470MHz; taken as it is.\n";
        // 466.00625 + 5 gives 471.00625, which is above 470 MHz.
        QTest::newRow("shift past the top") << "5,466.00625,+,5" << QStringList{"466.00625", "471.00625"}
                                            << "Line 2: Channel 5: The Tx frequency 471.006250 MHz is outside the "
                                               "band 400-470MHz; taken as it is.\n";
        // 446.0063 + 0.01 gives 446.0163. Both are off the raster, and the Rx warning comes before
        // the Tx one.
        QTest::newRow("both off the raster") << "5,446.0063,+,0.01" << QStringList{"446.00630", "446.01630"}
                                             << "Line 2: Channel 5: Frequency 446.006300 MHz is off the channel raster "
                                                "(steps of 2.5 or 6.25 kHz); taken as it is.\n"
                                                "Line 2: Channel 5: The Tx frequency 446.016300 MHz is off the channel "
                                                "raster (steps of 2.5 or 6.25 kHz); taken as it is.\n";
        // Both faults in one frequency are joined into a single warning.
        QTest::newRow("out of band and off the raster")
            << "5,480.0001,," << QStringList{"480.00010", "480.00010"}
            << "Line 2: Channel 5: Frequency 480.000100 MHz is outside the band 400-470MHz and off the channel raster "
               "(steps of 2.5 or 6.25 kHz); taken as it is.\n";
    }
    void storedFrequenciesAreTakenWithAWarning()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, rxTx);
        QFETCH(QString, warnings);
        const ChannelCsvImport read = ReadOne("Location,Frequency,Duplex,Offset", row);
        QVERIFY2(read.refused.empty(), RefusalReport(read.refused).c_str());
        QCOMPARE(read.rows.size(), std::size_t{1});
        // Only the first two cells, Rx and Tx, are checked.
        QCOMPARE(Cells(read.rows[0].row).mid(0, 2), rxTx);
        QCOMPARE(Q(RefusalReport(read.warnings)), warnings);
    }

    // A whole file as a spreadsheet saves it: byte order mark, CRLF, a quoted name over two
    // lines, blank lines, unknown columns. Line numbers count the physical lines.
    void wholeFileWithBomAndCrlf()
    {
        const std::string text = "\xEF\xBB\xBF" "Location,Name,Frequency,Extra\r\n"
                                 "5,\"two\r\nlines\",446.00625,zz\r\n"
                                 "\r\n"
                                 "7,Plain,446.1,\r\n"
                                 "300,Far,446.1,\r\n";
        const ChannelCsvImport read = ParseChannelCsv(text, kUhf);
        QVERIFY(read.ok());
        QCOMPARE(read.rows.size(), std::size_t{1});
        QCOMPARE(read.rows[0].channel, 7);
        QCOMPARE(read.rows[0].line, 5);
        QCOMPARE(read.refused.size(), std::size_t{2});
        QCOMPARE(read.refused[0].line, 2);  // the name holds a line end: not ASCII text
        QVERIFY(read.refused[0].reason.find("Name") != std::string::npos);
        QCOMPARE(read.refused[1].line, 6);
        QVERIFY(read.refused[1].reason.find("Location") != std::string::npos);
    }

    void refusedRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("reason");
        // Locations 0 and 200 lie just outside channels 1 to kTableChannels.
        QTest::newRow("location 0") << "0,A,446.00625,,0,,88.5,88.5,023,NN,023,,FM,Low" << "Location \"0\"";
        QTest::newRow("location 200") << "200,A,446.00625,,0,,88.5,88.5,023,NN,023,,FM,Low" << "Location \"200\"";
        QTest::newRow("location text") << "x,A,446.00625,,0,,88.5,88.5,023,NN,023,,FM,Low" << "Location \"x\"";
        // The sixth decimal gives 5 Hz, which cannot be expressed in 10 Hz steps.
        QTest::newRow("finer than 10 Hz") << "1,A,446.003125,,0,,88.5,88.5,023,NN,023,,FM,Low" << "Frequency \"446.003125\" is finer";
        QTest::newRow("offset finer than 10 Hz") << "1,A,446.00625,+,0.000005,,88.5,88.5,023,NN,023,,FM,Low" << "Offset \"0.000005\" is finer";
        // 446.00625 - 500 would be below zero.
        QTest::newRow("shift below 0 MHz") << "1,A,446.00625,-,500,,88.5,88.5,023,NN,023,,FM,Low" << "gives no Tx frequency";
        QTest::newRow("split without Tx") << "1,A,446.00625,split,,,88.5,88.5,023,NN,023,,FM,Low" << "gives no Tx frequency";
        // 999.9 + 5 would need four digits of MHz.
        QTest::newRow("shift past 999.99999 MHz") << "1,A,999.9,+,5,,88.5,88.5,023,NN,023,,FM,Low" << "gives no Tx frequency";
        QTest::newRow("four-digit MHz") << "1,A,1446.00625,,0,,88.5,88.5,023,NN,023,,FM,Low" << "Frequency \"1446.00625\" is not";
        QTest::newRow("no frequency") << "1,A,,,0,,88.5,88.5,023,NN,023,,FM,Low" << "no Frequency";
        QTest::newRow("frequency text") << "1,A,abc,,0,,88.5,88.5,023,NN,023,,FM,Low" << "Frequency \"abc\"";
        // In Tone mode only rToneFreq is read, so 300.0 is refused there.
        QTest::newRow("unknown CTCSS") << "1,A,446.00625,,0,Tone,300.0,88.5,023,NN,023,,FM,Low" << "rToneFreq \"300.0\"";
        // In TSQL mode the value is taken from cToneFreq, so its 88.6 is the one reported.
        QTest::newRow("unlisted CTCSS") << "1,A,446.00625,,0,TSQL,88.5,88.6,023,NN,023,,FM,Low" << "cToneFreq \"88.6\"";
        QTest::newRow("unknown DCS code") << "1,A,446.00625,,0,DTCS,88.5,88.5,018,NN,023,,FM,Low" << "DtcsCode \"018\"";
        QTest::newRow("bad polarity") << "1,A,446.00625,,0,DTCS,88.5,88.5,023,NX,023,,FM,Low" << "DtcsPolarity \"NX\"";
        QTest::newRow("unknown cross mode") << "1,A,446.00625,,0,Cross,88.5,88.5,023,NN,023,Tone=>Tone,FM,Low" << "CrossMode \"Tone=>Tone\"";
        QTest::newRow("unknown tone mode") << "1,A,446.00625,,0,DTCS-R,88.5,88.5,023,NN,023,,FM,Low" << "Tone \"DTCS-R\"";
        QTest::newRow("unknown duplex") << "1,A,446.00625,x,0,,88.5,88.5,023,NN,023,,FM,Low" << "Duplex \"x\"";
        QTest::newRow("AM") << "1,A,446.00625,,0,,88.5,88.5,023,NN,023,,AM,Low" << "Mode \"AM\"";
        QTest::newRow("power word") << "1,A,446.00625,,0,,88.5,88.5,023,NN,023,,FM,Mid" << "Power \"Mid\"";
        QTest::newRow("power without number") << "1,A,446.00625,,0,,88.5,88.5,023,NN,023,,FM,W" << "Power \"W\"";
        QTest::newRow("negative power") << "1,A,446.00625,,0,,88.5,88.5,023,NN,023,,FM,-5W" << "Power \"-5W\"";
        // \xC3\xBC is a UTF-8 encoded non-ASCII letter, so the reason quotes the name from "B"
        // onward.
        QTest::newRow("non-ASCII name") << "1,B\xC3\xBCro,446.00625,,0,,88.5,88.5,023,NN,023,,FM,Low" << "Name \"B";
        // Thirteen characters, one more than the 12 that are allowed.
        QTest::newRow("long name") << "1,1234567890123,446.00625,,0,,88.5,88.5,023,NN,023,,FM,Low" << "longer than 12";
    }
    void refusedRows()
    {
        QFETCH(QString, row);
        QFETCH(QString, reason);
        const QString header = QStringLiteral(
            "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,Power");
        // The bad row between two good ones: only it is refused, on its own line.
        const std::string text =
            (header + "\n2,ok,446.1\n" + row + "\n4,ok,446.2\n").toStdString();
        const ChannelCsvImport read = ParseChannelCsv(text, kUhf);
        // A refused row does not make the whole file fail; ok() only reports on the file as a
        // whole.
        QVERIFY(read.ok());
        QCOMPARE(read.rows.size(), std::size_t{2});
        QCOMPARE(read.refused.size(), std::size_t{1});
        QCOMPARE(read.refused[0].line, 3);
        QVERIFY2(Q(read.refused[0].reason).contains(reason), read.refused[0].reason.c_str());
    }

    void duplicateLocationIsRefused()
    {
        // The first row for a channel wins: its 446.1 is kept, and the later row is refused with a
        // reason that names the earlier line.
        const ChannelCsvImport read = ParseChannelCsv("Location,Frequency\n4,446.1\n4,446.2\n", kUhf);
        QCOMPARE(read.rows.size(), std::size_t{1});
        QCOMPARE(read.rows[0].row.cells[col::kRx], std::string("446.10000"));
        QCOMPARE(read.refused.size(), std::size_t{1});
        QCOMPARE(Q(read.refused[0].reason), QStringLiteral("Channel 4 is already given on line 2."));
    }

    void notAChannelList()
    {
        // Empty text, or a header naming none of the channel columns, rejects the whole file
        // rather than single rows.
        QVERIFY(!ParseChannelCsv("", kUhf).ok());
        QVERIFY(!ParseChannelCsv("Name,Number,CallType\nA,1234567,Private call\n", kUhf).ok());
        // Without locations a file cannot say where its rows go.
        QVERIFY(!ParseChannelCsv("Name,Frequency\nA,446.1\n", kUhf).ok());
    }

    // The clipboard: rows go where the caller puts them, and rows copied out of a spreadsheet
    // without their header are read in the standard column order.
    void clipboardRowsIgnoreLocations()
    {
        // With CsvLocations::Ignore a missing Location column is no longer an error, and every row
        // gets channel 0 for the caller to place.
        const ChannelCsvImport withHeader = ParseChannelCsv("Name,Frequency\nA,446.1\n", kUhf, CsvLocations::Ignore);
        QVERIFY(withHeader.ok());
        QCOMPARE(withHeader.rows.size(), std::size_t{1});
        QCOMPARE(withHeader.rows[0].channel, 0);

        const ChannelCsvImport bare =
            ParseChannelCsv("500,A,446.1,,0,Tone,88.5\n9,B,fm\n", kUhf, CsvLocations::Ignore);
        QVERIFY(bare.ok());
        QCOMPARE(bare.rows.size(), std::size_t{1});
        QCOMPARE(bare.rows[0].line, 1);
        QCOMPARE(Cells(bare.rows[0].row),
                 (QStringList{"446.10000", "446.10000", "None", "88.5", "High", "Add", "Wide", "Analog", "A"}));
        QCOMPARE(bare.refused.size(), std::size_t{1});
        QCOMPARE(bare.refused[0].line, 2);

        // Cells copied out of a spreadsheet come separated by tabs; commas stay in a name.
        const ChannelCsvImport sheet =
            ParseChannelCsv("Location\tName\tFrequency\n1\tA, B\t446.1\n", kUhf, CsvLocations::Ignore);
        QCOMPARE(sheet.rows.size(), std::size_t{1});
        QCOMPARE(sheet.rows[0].row.cells[col::kAlias], std::string("A, B"));
    }

    // A record the table keeps as it is cannot be written out; the export says which.
    void keptRowsAreLeftOutAndListed()
    {
        Codeplug image = NewImage();
        ChannelTable table;
        table.LoadTable(image);
        // Channel 1 gets an ordinary typed row. Unset channels are not counted as written.
        table.CloseFrequencyEditor(1, col::kRx, "446.1", image);
        ChannelRow kept;
        // A row marked undecodable is the kind the table keeps as it is. The export leaves it out
        // and lists its channel number.
        kept.undecodable = true;
        table.setRow(2, kept);
        const ChannelCsvExport out = ExportChannelCsv(table);
        QCOMPARE(out.written, 1);
        QCOMPARE(out.keptAsIs, std::vector<int>{2});
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating an application object. The .moc include that
// follows is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestChannelCsv)
#include "test_channel_csv.moc"
