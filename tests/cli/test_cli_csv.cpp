// dpmr-cps-cli export-csv and import-csv, run as a script would run them.
#include <QtTest>

#include "cli_run.h"

#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/new_codeplug.h"
#include "values/channel_record.h"

using namespace dpmr;
using namespace clitest;

namespace {

// The new-codeplug defaults for kStartupBand. They serve as the import target and as the base that
// ImageWithChannels edits.
Codeplug NewImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    return image;
}

// A new codeplug with channels typed into the table and stored: every tone mode (none, Tx
// tone, TSQL, DCS and every cross pairing), both powers, skipped channels, shifts both ways, a
// split, one without Tx, and one whose Tx lies outside the band (a stored image can hold one;
// the table shows it as it is).
Codeplug ImageWithChannels()
{
    Codeplug image = NewImage();
    // The table is loaded from the image before any editor call, so each edit starts from the
    // default cells.
    ChannelTable table;
    table.LoadTable(image);
    const struct {
        int channel;
        const char *rx, *tx, *rxTone, *txTone, *power, *scan;
    } rows[] = {
        {1, "439.9875", "430.5875", "None", "88.5", "High", "Add"},
        {2, "446.00625", "446.00625", "D754I", "D754I", "Low", "Del"},
        {3, "446.01875", "446.01875", "100.0", "100.0", "Low", "Add"},
        {4, "430.1", "439.5", "D023N", "67.0", "High", "Del"},
        {5, "405.03125", "460.5", "127.3", "D411I", "High", "Add"},
        {6, "446.04375", "446.04375", "D025I", "D025N", "Low", "Add"},
        {7, "446.05625", "446.05625", "None", "D606N", "High", "Add"},
        {8, "446.06875", "446.06875", "94.8", "None", "High", "Add"},
        {9, "446.08125", "446.08125", "D114N", "None", "Low", "Add"},
        {10, "446.09375", "446.09375", "71.9", "77.0", "High", "Add"},
        {40, "446.1", "", "None", "None", "High", "Add"},
        {41, "446.2", "446.2", "None", "None", "Low", "Del"},
    };
    // Each row goes through the same editor-close calls a user's typing would. Only the frequency
    // editors are given the image.
    for (const auto& r : rows) {
        table.CloseFrequencyEditor(r.channel, col::kRx, r.rx, image);
        table.CloseFrequencyEditor(r.channel, col::kTx, r.tx, image);
        table.CloseToneEditor(r.channel, col::kRxTone, r.rxTone);
        table.CloseToneEditor(r.channel, col::kTxTone, r.txTone);
        table.CloseChoiceEditor(r.channel, col::kPower, r.power);
        table.CloseChoiceEditor(r.channel, col::kScan, r.scan);
    }
    // Channel 1's alias comes out as the Name column "DB0XYZ" in the export checked below.
    table.CloseTextEditor(1, "DB0XYZ");
    table.CloseChoiceEditor(2, col::kType, "Analog");
    // This is written with setCell rather than CloseFrequencyEditor, so the out-of-band Tx
    // 146.52000 lands in the cell as given.
    table.setCell(41, col::kTx, "146.52000");
    // Without StoreTable the edits stay in the table and the returned image holds only the
    // defaults.
    table.StoreTable(image);
    return image;
}

// The cells of a codeplug file's channel.
QStringList Cells(const QString& dat, int channel)
{
    // An unreadable file yields an empty list, so the QCOMPARE in foreignFiles fails instead of
    // comparing default cells.
    Codeplug image;
    if (!OpenDatFile(dat.toStdString(), image).ok())
        return {};
    ChannelTable table;
    table.LoadTable(image);
    QStringList cells;
    // Columns run from kRx up to kCount exclusive, which is the order of each expected list in
    // foreignFiles_data.
    for (int c = col::kRx; c < col::kCount; ++c)
        cells << QString::fromStdString(table.cell(channel, c));
    return cells;
}

}  // namespace

class TestCliCsv : public QObject {
    Q_OBJECT

private slots:
    // Exported to a file and to stdout alike, then imported into a new codeplug: its
    // channels come out as the ones exported (the channels the list does not name keep their
    // bytes), the Tx outside the band with a warning naming its row. The Power column is watts.
    void exportThenImport()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("source.dat");
        const QString target = dir.filePath("target.dat");
        const QString csv = dir.filePath("channels.csv");
        // The source gets the typed channels and the target a fresh codeplug. The import must
        // reproduce the one in the other.
        QVERIFY(SaveDatFile(source.toStdString(), ImageWithChannels()));
        QVERIFY(SaveDatFile(target.toStdString(), NewImage()));

        const Run toFile = RunCli({"export-csv", source, csv});
        QVERIFY2(toFile.exitCode == 0, qPrintable(toFile.err));
        const QByteArray text = ReadFile(csv);
        QVERIFY(text.startsWith("Location,Name,Frequency,Duplex,Offset,Tone,"));
        // Channel 1 has Rx 439.9875 and Tx 430.5875, so Duplex is "-" with Offset 439.9875 -
        // 430.5875 = 9.4. Its power High exports as 5W.
        QVERIFY(text.contains("\r\n1,DB0XYZ,439.987500,-,9.400000,Tone,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,5W,,,,,,Digit\r\n"));
        // Channel 40 was given no Tx, which exports as Duplex "off" with a zero Offset.
        QVERIFY(text.contains("\r\n40,,446.100000,off,0.000000,"));
        // Tx 460.5 is far from Rx 405.03125, so Duplex is "split" and the Offset column holds the
        // Tx frequency itself. A DCS code on one side and a CTCSS tone on the other gives Cross.
        QVERIFY(text.contains("\r\n5,,405.031250,split,460.500000,Cross,88.5,127.3,411,RN,023,DTCS->Tone,"));
        QVERIFY(text.contains("\r\n41,,446.200000,split,146.520000,"));
        // trimmed() drops the final CRLF, so there is no empty last element. That leaves 13 lines:
        // the header plus the 12 typed rows.
        const QList<QByteArray> lines = text.trimmed().split('\n');
        QCOMPARE(lines.size(), 13);
        const QRegularExpression watts(QStringLiteral("^[0-9]+(\\.[0-9]+)?W$"));
        QSet<QString> powers;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // Field 15, counted from Location at 0, is Power. value() yields an empty string for a
            // short line, which then fails the watts pattern.
            const QString power = QString::fromLatin1(lines[i].trimmed().split(',').value(15));
            QVERIFY2(watts.match(power).hasMatch(), qPrintable(power));
            powers << power;
        }
        // The rows use only High and Low, so exactly two watt values may appear.
        QCOMPARE(powers, (QSet<QString>{"5W", "1W"}));
        const Run toStdout = RunCli({"export-csv", source});
        QCOMPARE(toStdout.exitCode, 0);
        // Standard output must match the file byte for byte, CRLF line ends included.
        QCOMPARE(toStdout.out, text);

        const Run imported = RunCli({"import-csv", target, csv});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        QVERIFY2(imported.err.contains(csv + ":13: warning: Channel 41: The Tx frequency 146.520000 MHz is outside the "
                                             "band 400-470MHz; taken as it is.\n"),
                 qPrintable(imported.err));
        QCOMPARE(imported.err.count("warning"), 1);
        QVERIFY(imported.err.contains("Imported 12 channel(s)"));
        // The round trip is exact: the target's export equals the source's.
        QCOMPARE(RunCli({"export-csv", target}).out, text);
    }

    // Files as other tools and spreadsheets write them: the layout of the common exchange
    // format with watts, and a ';' file with decimal commas as a spreadsheet in most of
    // Europe saves it.
    void foreignFiles_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QList<QStringList>>("channels");  // the cells of channels 1, 2, ...
        // Here 0.5W and 2W become Low, and 5W and 50W become High. An empty Tone column leaves
        // both tones None despite the 88.5 values, and NFM reads as Narrow.
        QTest::newRow("watts") << QByteArray(
            "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
            "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
            "1,Half,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,12.50,,0.5W,,,,,\r\n"
            "2,Two,446.018750,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,12.50,,2W,,,,,\r\n"
            "3,Five,446.031250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,12.50,,5W,,,,,\r\n"
            "4,Fifty,446.043750,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,12.50,,50W,,,,,\r\n")
            << QList<QStringList>{
                   {"446.00625", "446.00625", "None", "None", "Low", "Add", "Narrow", "Analog", "Half"},
                   {"446.01875", "446.01875", "None", "None", "Low", "Add", "Narrow", "Analog", "Two"},
                   {"446.03125", "446.03125", "None", "None", "High", "Add", "Narrow", "Analog", "Five"},
                   {"446.04375", "446.04375", "None", "None", "High", "Add", "Narrow", "Analog", "Fifty"}};
        // With Duplex "-" and Offset 9,4, channel 1's Tx is 439.9875 - 9.4 = 430.5875. Tone sets
        // only the Tx tone, TSQL sets both tones, and Skip "S" becomes Del. The comma in "Relais,
        // Nord" survives because ';' separates the fields.
        QTest::newRow("semicolons, decimal commas") << QByteArray(
            "Location;Name;Frequency;Duplex;Offset;Tone;rToneFreq;cToneFreq;Mode;Skip;Power\r\n"
            "1;Relais, Nord;439,9875;-;9,4;Tone;88,5;88,5;FM;;5W\r\n"
            "2;Kanal 2;446,00625;;0;TSQL;67,0;67,0;NFM;S;0,5W\r\n")
            << QList<QStringList>{
                   {"439.98750", "430.58750", "None", "88.5", "High", "Add", "Wide", "Analog", "Relais, Nord"},
                   {"446.00625", "446.00625", "67.0", "67.0", "Low", "Del", "Narrow", "Analog", "Kanal 2"}};
    }
    // Each expected list is channel i + 1, since the CSV locations start at 1. Cells reopens the
    // saved file for every channel.
    void foreignFiles()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QList<QStringList>, channels);
        QTemporaryDir dir;
        const QString dat = dir.filePath("radio.dat");
        QVERIFY(SaveDatFile(dat.toStdString(), NewImage()));
        WriteFile(dir.filePath("in.csv"), csv);
        const Run run = RunCli({"import-csv", dat, dir.filePath("in.csv")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // None of these foreign files may produce a warning, unlike the out-of-band row of
        // exportThenImport.
        QVERIFY2(!run.err.contains("warning"), qPrintable(run.err));
        for (qsizetype i = 0; i < channels.size(); ++i)
            QCOMPARE(Cells(dat, int(i) + 1), channels[i]);
    }

    // A refused row is reported as FILE:LINE and stops the import; --skip-bad takes the rest.
    void refusedRowsAndSkipBad()
    {
        QTemporaryDir dir;
        const QString dat = dir.filePath("radio.dat");
        const QString csv = dir.filePath("in.csv");
        QVERIFY(SaveDatFile(dat.toStdString(), NewImage()));
        const QByteArray before = ReadFile(dat);
        WriteFile(csv, "Location,Name,Frequency\n5,Good,446.1\n6,Bad,446.003125\n700,Far,446.2\n");

        const Run refused = RunCli({"import-csv", dat, csv});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(csv + ":3: Frequency \"446.003125\" is finer than the 10 Hz steps"), qPrintable(refused.err));
        QVERIFY(refused.err.contains(csv + ":4: Location \"700\""));
        // One refused row refuses the whole import, so the saved file must keep its bytes.
        QVERIFY(refused.err.contains("nothing was imported"));
        QCOMPARE(ReadFile(dat), before);

        // --skip-bad is accepted before the files as well as after them.
        const Run skipped = RunCli({"import-csv", "--skip-bad", dat, csv});
        QVERIFY2(skipped.exitCode == 0, qPrintable(skipped.err));
        QVERIFY(skipped.err.contains("2 row(s) skipped"));
        Codeplug image;
        QVERIFY(OpenDatFile(dat.toStdString(), image).ok());
        ChannelTable table;
        table.LoadTable(image);
        QCOMPARE(table.cell(5, col::kRx), std::string("446.10000"));
        QCOMPARE(table.cell(5, col::kAlias), std::string("Good"));
        // Channel 6 stays empty because its row was skipped, not imported in part.
        QVERIFY(table.isRowEmpty(6));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");  // "DAT" and "CSV" stand for the files
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Exit code 2 marks a usage error and 1 a failure reading or importing the files.
        QTest::newRow("no files") << QStringList{"import-csv"} << QByteArray() << 2 << "expected FILE.dat and IN.csv";
        QTest::newRow("unknown option") << QStringList{"import-csv", "--force", "DAT", "CSV"} << QByteArray() << 2 << "unknown option";
        QTest::newRow("not a channel list") << QStringList{"import-csv", "DAT", "CSV"}
                                            << QByteArray("Name,Number\nA,1\n") << 1 << "not a channel list";
        QTest::newRow("missing csv") << QStringList{"import-csv", "DAT", "nothing.csv"} << QByteArray() << 1 << "nothing.csv";
        QTest::newRow("export: no file") << QStringList{"export-csv"} << QByteArray() << 2 << "no FILE.dat";
        QTest::newRow("export: missing dat") << QStringList{"export-csv", "none.dat"} << QByteArray() << 1 << "none.dat";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, csv);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString dat = dir.filePath("radio.dat");
        QVERIFY(SaveDatFile(dat.toStdString(), NewImage()));
        const QByteArray before = ReadFile(dat);
        WriteFile(dir.filePath("in.csv"), csv);
        // The anchored patterns replace only whole arguments. The back-reference keeps the missing
        // file's name but moves it into the scratch folder, where it does not exist.
        args.replaceInStrings(QRegularExpression("^DAT$"), dat);
        args.replaceInStrings(QRegularExpression("^CSV$"), dir.filePath("in.csv"));
        args.replaceInStrings(QRegularExpression("^(nothing.csv|none.dat)$"), dir.filePath("\\1"));
        const Run run = RunCli(args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Every refusal, usage errors included, must leave the codeplug file untouched.
        QCOMPARE(ReadFile(dat), before);
    }
};

// The test runs without a GUI application object, since it only starts processes and compares
// files.
QTEST_GUILESS_MAIN(TestCliCsv)
#include "test_cli_csv.moc"
