// dpmr-cps-cli export-contacts and import-contacts, run as a script would run them.
#include <QtTest>

#include "cli_run.h"

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "dpmr/contact_csv.h"
#include "dpmr/contact_list.h"
#include "operations/contact_references.h"
#include "operations/new_codeplug.h"

using namespace dpmr;
using namespace clitest;

namespace {

Codeplug NewImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    image.setBit(contactlist::kAllowAllCall, contactlist::kAllowAllCallBit, true);
    return image;
}

}  // namespace

class TestCliContactsCsv : public QObject {
    Q_OBJECT

private slots:
    // A list of all three call types goes out to a file and to stdout alike, and into a new
    // codeplug, whose export is then the same text.
    void exportThenImport()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("source.dat");
        const QString target = dir.filePath("target.dat");
        const QString csv = dir.filePath("contacts.csv");
        Codeplug image = NewImage();
        const ContactCsvImport made =
            ImportContactCsv(image, "Name,Number,CallType\nDepot,12,Group call\nAll,,All call\nJo,4711,Private call\n",
                             false, FollowContactReferences);
        QVERIFY2(made.ok(), made.error.c_str());
        QVERIFY(SaveDatFile(source.toStdString(), image));
        QVERIFY(SaveDatFile(target.toStdString(), NewImage()));

        const Run toFile = RunCli({"export-contacts", source, csv});
        QVERIFY2(toFile.exitCode == 0, qPrintable(toFile.err));
        const QByteArray text = ReadFile(csv);
        QVERIFY2(text.startsWith("Name,Number,CallType\r\nAll,"), text.constData());
        QVERIFY(text.endsWith("\r\nDepot,0000012,Group call\r\nJo,0004711,Private call\r\n"));
        const Run toStdout = RunCli({"export-contacts", source});
        QCOMPARE(toStdout.exitCode, 0);
        QCOMPARE(toStdout.out, text);

        const Run imported = RunCli({"import-contacts", target, csv});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        QVERIFY(imported.err.contains("Imported 3 contact(s)"));
        QCOMPARE(RunCli({"export-contacts", target}).out, text);
    }

    // A spreadsheet's file with ';' between the fields: the header line tells the separator,
    // and the ',' in a name stays in it.
    void semicolonFile()
    {
        QTemporaryDir dir;
        const QString dat = dir.filePath("radio.dat");
        const QString csv = dir.filePath("in.csv");
        QVERIFY(SaveDatFile(dat.toStdString(), NewImage()));
        WriteFile(csv, "Name;Number;CallType\r\nJo, Sr;4711;Private call\r\nDepot;12;Group call\r\n");
        const Run imported = RunCli({"import-contacts", dat, csv});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        QCOMPARE(RunCli({"export-contacts", dat}).out,
                 QByteArray("Name,Number,CallType\r\nDepot,0000012,Group call\r\n\"Jo, Sr\",0004711,Private call\r\n"));
    }

    // A refused row is reported as FILE:LINE and leaves FILE.dat as it was; --skip-bad
    // imports the other rows.
    void refusedRowAndSkipBad()
    {
        QTemporaryDir dir;
        const QString dat = dir.filePath("radio.dat");
        const QString csv = dir.filePath("in.csv");
        QVERIFY(SaveDatFile(dat.toStdString(), NewImage()));
        const QByteArray before = ReadFile(dat);
        WriteFile(csv, "Name,Number,CallType\r\nBase,1,Group call\r\nCar,0000001,Group call\r\n");

        const Run refused = RunCli({"import-contacts", dat, csv});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(csv + ":3: Number 0000001 is already given on line 2."), qPrintable(refused.err));
        QCOMPARE(ReadFile(dat), before);

        const Run skipped = RunCli({"import-contacts", dat, csv, "--skip-bad"});
        QVERIFY2(skipped.exitCode == 0, qPrintable(skipped.err));
        QVERIFY(skipped.err.contains("1 row(s) skipped"));
        QCOMPARE(RunCli({"export-contacts", dat}).out, QByteArray("Name,Number,CallType\r\nBase,0000001,Group call\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestCliContactsCsv)
#include "test_cli_contacts_csv.moc"
