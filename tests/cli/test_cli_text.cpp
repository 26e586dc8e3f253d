// dpmr-cps-cli export, import and diff, run as a script would run them.
#include <QtTest>

#include "cli_run.h"

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/new_codeplug.h"

using namespace dpmr;
using namespace clitest;

namespace {

QByteArray NewImageBytes()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), kImageSize);
}

}  // namespace

class TestCliText : public QObject {
    Q_OBJECT

private slots:
    // export to stdout and to a file give the same text; import of it writes the same bytes;
    // diff of the two files says nothing and exits 0.
    void roundTrip()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.dat");
        const QString b = dir.filePath("b.dat");
        const QString txt = dir.filePath("a.txt");
        QByteArray bytes = NewImageBytes();
        bytes[0x3E20] = '\x42';  // a byte no field owns
        WriteFile(a, bytes);

        const Run toStdout = RunCli({"export", a});
        QVERIFY2(toStdout.exitCode == 0, qPrintable(toStdout.err));
        const Run toFile = RunCli({"export", a, txt});
        QVERIFY2(toFile.exitCode == 0, qPrintable(toFile.err));
        QCOMPARE(ReadFile(txt), toStdout.out);

        const Run imported = RunCli({"import", txt, b});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        QCOMPARE(ReadFile(b), bytes);

        const Run same = RunCli({"diff", a, b});
        QCOMPARE(same.exitCode, 0);
        QVERIFY(same.out.isEmpty());
    }

    // A bad line is reported with its line number; the target keeps its bytes.
    void importRefusesBadText()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.dat");
        const QString txt = dir.filePath("a.txt");
        WriteFile(a, NewImageBytes());
        QByteArray text = RunCli({"export", a}).out;
        const qsizetype at = text.indexOf("\"Tx time (s)\" = 5");
        QVERIFY(at > 0);
        text.replace(at, 17, "\"Tx time (s)\" = five");
        WriteFile(txt, text);
        const int line = int(text.left(at).count('\n')) + 1;

        const QByteArray target = QByteArray(kImageSize, '\x11');
        WriteFile(a, target);
        const Run run = RunCli({"import", txt, a});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("line %1: \"Tx time (s)\": expected a number").arg(line)), qPrintable(run.err));
        QCOMPARE(ReadFile(a), target);
    }

    // diff: one line per differing field and exit 1; a missing file exits 2.
    void diffStatus()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.dat");
        const QString b = dir.filePath("b.dat");
        QByteArray bytes = NewImageBytes();
        WriteFile(a, bytes);
        bytes[0x14F5] = 8;  // Alarm "Tx time (s)"
        WriteFile(b, bytes);
        const Run differ = RunCli({"diff", a, b});
        QCOMPARE(differ.exitCode, 1);
        QCOMPARE(differ.out, QByteArray("Alarm \"Tx time (s)\": 5 -> 8\n"));

        QCOMPARE(RunCli({"diff", a, dir.filePath("missing.dat")}).exitCode, 2);
        QCOMPARE(RunCli({"diff", a}).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestCliText)
#include "test_cli_text.moc"
