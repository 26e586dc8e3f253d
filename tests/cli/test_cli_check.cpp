// dpmr-cps-cli check, run as a script would run it: its exit status, its lines named by
// dialog, and the image --fix writes.
#include <QtTest>

#include "cli_run.h"

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "codeplug/offsets.h"
#include "operations/dialog_closing.h"
#include "operations/new_codeplug.h"
#include "values/channel_record.h"
#include "values/frequency.h"

using namespace dpmr;

namespace {

using clitest::ReadFile;
using clitest::Run;
using clitest::RunCli;

QByteArray Bytes(const Codeplug& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), kImageSize);
}

// The new-codeplug defaults with channel 7 in use naming contact 9 (no such contact), which
// Open drops, and "SQL" 12 (no such entry), which no dialog closed without an edit mends.
Codeplug OddImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    ClearChannelRecord(image, 7);
    WriteFrequency(image, ChannelRecordOffset(7), 44600625);
    WriteFrequency(image, ChannelRecordOffset(7) + rec::kTx, 44600625);
    image.setByte(ChannelRecordOffset(7) + rec::kContact, 9);
    image.setByte(off::kBasic, 12);
    return image;
}

}  // namespace

class TestCliCheck : public QObject {
    Q_OBJECT

private slots:
    // Every change is a line under its dialog's name, in the check's order; --fix writes
    // the check's image, and that file passes with nothing on stdout.
    void reportsAndFixes()
    {
        QTemporaryDir dir;
        const QString odd = dir.filePath("odd.dat");
        const QString fixed = dir.filePath("fixed.dat");
        const Codeplug image = OddImage();
        clitest::WriteFile(odd, Bytes(image));

        const Run run = RunCli({"check", odd, "--fix", fixed});
        QCOMPARE(run.exitCode, 1);
        const CodeplugCheck check = CheckCodeplug(image);
        QStringList expected;
        qsizetype changes = 0;
        for (const DialogChanges& d : check.dialogs) {
            expected << QString::fromLatin1(d.dialog.data(), qsizetype(d.dialog.size()));
            changes += qsizetype(d.differences.size());
        }
        // Each line starts with its dialog's name: as "Dialog: " in front of a field of
        // another section, or as the field's own section ("Alarm \"...", "Basic setting/...").
        const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), changes);
        QStringList dialogs;
        for (const QString& line : lines) {
            QString dialog;
            for (const QString& name : expected) {
                if (name.size() > dialog.size() &&
                    (line.startsWith(name + ": ") || line.startsWith(name + " \"") || line.startsWith(name + "/")))
                    dialog = name;
            }
            QVERIFY2(!dialog.isEmpty(), qPrintable(line));
            if (dialogs.isEmpty() || dialogs.last() != dialog)
                dialogs << dialog;
        }
        QCOMPARE(dialogs, expected);
        QCOMPARE(expected, QStringList{"Channel table"});
        QVERIFY(lines.contains("Channel table: channel 7 \"Contact\": 9 -> 255"));
        QCOMPARE(ReadFile(fixed), Bytes(check.fixed));
        QCOMPARE(ReadFile(odd), Bytes(image));  // the checked file stays as it was

        const Run again = RunCli({"check", fixed});
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.out, QByteArray());
        QVERIFY2(again.err.contains("nothing would change"), qPrintable(again.err));

        // --fix writes a file that passes unchanged as well, and may name the checked file.
        QVERIFY(RunCli({"check", fixed, "--fix=" + fixed}).exitCode == 0);
        QCOMPARE(ReadFile(fixed), Bytes(check.fixed));
        QCOMPARE(RunCli({"check", "--fix", odd, "--", odd}).exitCode, 1);
        QCOMPARE(ReadFile(odd), Bytes(check.fixed));
    }

    // A stock codeplug from `new --stock` is settled: nothing to report. One made before
    // stock sets were settled (its channels naming contact 0, the VFO the empty group
    // receive list 1) lists exactly what opening and saving it changes.
    void stockCodeplug()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("pmr446.dat");
        QCOMPARE(RunCli({"new", "--stock", "pmr446", file}).exitCode, 0);
        const Run fresh = RunCli({"check", file});
        QCOMPARE(fresh.exitCode, 0);
        QCOMPARE(fresh.out, QByteArray());

        QByteArray old = ReadFile(file);
        QStringList expected;
        for (int ch = 1; ch <= 16; ++ch) {
            old[ChannelRecordOffset(ch) + rec::kContact] = 0;
            expected << QStringLiteral("Channel table: channel %1 \"Contact\": 0 -> 255").arg(ch);
        }
        old[off::kVfo + rec::kGroupList] = 1;
        expected << QStringLiteral("Channel table: VFO \"Group rx list\": 1 -> 0");
        clitest::WriteFile(file, old);
        const Run stale = RunCli({"check", file});
        QCOMPARE(stale.exitCode, 1);
        QCOMPARE(QString::fromUtf8(stale.out).split('\n', Qt::SkipEmptyParts), expected);
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("args");  // "DIR" stands for a scratch folder
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << QStringList{"check"} << "no FILE given";
        QTest::newRow("two files") << QStringList{"check", "DIR/a.dat", "DIR/b.dat"} << "only one FILE";
        QTest::newRow("unknown option") << QStringList{"check", "--fox", "DIR/a.dat"} << "unknown option '--fox'";
        QTest::newRow("--fix without a file") << QStringList{"check", "DIR/a.dat", "--fix"} << "--fix needs";
        QTest::newRow("missing file") << QStringList{"check", "DIR/missing.dat"} << "missing.dat";
        QTest::newRow("empty file") << QStringList{"check", "DIR/empty.dat"} << "is empty";
        QTest::newRow("short file") << QStringList{"check", "DIR/short.dat"} << "short.dat";
        QTest::newRow("--fix into a missing folder")
            << QStringList{"check", "DIR/a.dat", "--fix", "DIR/no/such/out.dat"} << "out.dat";
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir dir;
        Codeplug image;
        WriteNewCodeplugDefaults(image, kStartupBand);
        clitest::WriteFile(dir.filePath("a.dat"), Bytes(image));
        clitest::WriteFile(dir.filePath("empty.dat"), {});
        clitest::WriteFile(dir.filePath("short.dat"), QByteArray(100, '\xFF'));
        for (QString& arg : args)
            arg.replace("DIR", dir.path());

        const Run run = RunCli(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.out, QByteArray());
        QVERIFY(!QFileInfo::exists(dir.filePath("no")));
    }
};

QTEST_GUILESS_MAIN(TestCliCheck)
#include "test_cli_check.moc"
