// dpmr-cps-cli export-csv and import-csv, run as a script would run them.
#include <QtTest>

#include "cli_run.h"

#include "channels/channel_record.h"
#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/new_codeplug.h"

using namespace dpmr;
using namespace clitest;

namespace {

Codeplug NewImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    return image;
}

// A new codeplug with three channels typed into the table and stored: a repeater with a
// tone, a DCS simplex channel and one without Tx.
Codeplug ImageWithChannels()
{
    Codeplug image = NewImage();
    ChannelTable table;
    table.LoadTable(image);
    table.CloseFrequencyEditor(1, col::kRx, "439.9875", image);
    table.CloseFrequencyEditor(1, col::kTx, "430.5875", image);
    table.CloseToneEditor(1, col::kTxTone, "88.5");
    table.CloseTextEditor(1, "DB0XYZ");
    table.CloseFrequencyEditor(2, col::kRx, "446.00625", image);
    table.CloseToneEditor(2, col::kRxTone, "D754I");
    table.CloseToneEditor(2, col::kTxTone, "D754I");
    table.CloseChoiceEditor(2, col::kType, "Analog");
    table.CloseFrequencyEditor(40, col::kRx, "446.1", image);
    table.CloseFrequencyEditor(40, col::kTx, "", image);
    table.StoreTable(image);
    return image;
}

}  // namespace

class TestCliCsv : public QObject {
    Q_OBJECT

private slots:
    // Exported to a file and to stdout alike, then imported into a new codeplug: the file
    // comes out as the one exported from.
    void exportThenImport()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("source.dat");
        const QString target = dir.filePath("target.dat");
        const QString csv = dir.filePath("channels.csv");
        QVERIFY(SaveDatFile(source.toStdString(), ImageWithChannels()));
        QVERIFY(SaveDatFile(target.toStdString(), NewImage()));

        const Run toFile = RunCli({"export-csv", source, csv});
        QVERIFY2(toFile.exitCode == 0, qPrintable(toFile.err));
        const QByteArray text = ReadFile(csv);
        QVERIFY(text.startsWith("Location,Name,Frequency,Duplex,Offset,Tone,"));
        QVERIFY(text.contains("\r\n1,DB0XYZ,439.987500,-,9.400000,Tone,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,,Digit\r\n"));
        QVERIFY(text.contains("\r\n40,,446.100000,off,0.000000,"));
        QCOMPARE(text.count("\r\n"), 4);
        const Run toStdout = RunCli({"export-csv", source});
        QCOMPARE(toStdout.exitCode, 0);
        QCOMPARE(toStdout.out, text);

        const Run imported = RunCli({"import-csv", target, csv});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        QVERIFY(imported.err.contains("Imported 3 channel(s)"));
        QCOMPARE(ReadFile(target), ReadFile(source));
    }

    // A refused row is reported as FILE:LINE and stops the import; --skip-bad takes the rest.
    void refusedRowsAndSkipBad()
    {
        QTemporaryDir dir;
        const QString dat = dir.filePath("radio.dat");
        const QString csv = dir.filePath("in.csv");
        QVERIFY(SaveDatFile(dat.toStdString(), NewImage()));
        const QByteArray before = ReadFile(dat);
        WriteFile(csv, "Location,Name,Frequency\n5,Good,446.1\n6,Bad,146.52\n700,Far,446.2\n");

        const Run refused = RunCli({"import-csv", dat, csv});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(csv + ":3: Frequency 146.520000 MHz is outside the band"), qPrintable(refused.err));
        QVERIFY(refused.err.contains(csv + ":4: Location \"700\""));
        QVERIFY(refused.err.contains("nothing was imported"));
        QCOMPARE(ReadFile(dat), before);

        const Run skipped = RunCli({"import-csv", "--skip-bad", dat, csv});
        QVERIFY2(skipped.exitCode == 0, qPrintable(skipped.err));
        QVERIFY(skipped.err.contains("2 row(s) skipped"));
        Codeplug image;
        QVERIFY(OpenDatFile(dat.toStdString(), image).ok());
        ChannelTable table;
        table.LoadTable(image);
        QCOMPARE(table.cell(5, col::kRx), std::string("446.10000"));
        QCOMPARE(table.cell(5, col::kAlias), std::string("Good"));
        QVERIFY(table.isRowEmpty(6));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");  // "DAT" and "CSV" stand for the files
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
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
        args.replaceInStrings(QRegularExpression("^DAT$"), dat);
        args.replaceInStrings(QRegularExpression("^CSV$"), dir.filePath("in.csv"));
        args.replaceInStrings(QRegularExpression("^(nothing.csv|none.dat)$"), dir.filePath("\\1"));
        const Run run = RunCli(args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(ReadFile(dat), before);
    }
};

QTEST_GUILESS_MAIN(TestCliCsv)
#include "test_cli_csv.moc"
