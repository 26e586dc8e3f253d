// dpmr-cps-cli check, run as a script would run it: its exit status, its lines named by
// dialog, and the image --fix writes.
#include <QtTest>

#include "cli_run.h"

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "codeplug/offsets.h"
#include "operations/dialog_closing.h"
#include "operations/new_codeplug.h"

using namespace dpmr;

namespace {

using clitest::ReadFile;
using clitest::Run;
using clitest::RunCli;

QByteArray Bytes(const Codeplug& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), kImageSize);
}

// The new-codeplug defaults with "SQL" 12 (no such entry) and the alarm's "Tx interval (s)"
// 62 (above 60).
Codeplug OddImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    image.setByte(off::kBasic, 12);
    image.setByte(off::kAlarm + 0x21, 62);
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
        QVERIFY(expected.contains("Basic setting") && expected.contains("Alarm"));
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
