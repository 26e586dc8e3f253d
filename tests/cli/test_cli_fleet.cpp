// dpmr-cps-cli write to several radios at once, against several emulators: every radio gets
// the prepared image with its own id, one failing radio fails the command but not the
// others, and ids that cannot be given are refused before any radio is touched.
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <span>

#include "cli_run.h"
#include "codeplug/codeplug.h"
#include "dpmr/radio_id.h"
#include "operations/write_preparation.h"

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 400-470 MHz image with some of everything, in the emulator's band.
QByteArray Codeplug(int seed)
{
    QByteArray image(16384, '\xFF');
    for (int i = 0x100; i < image.size(); ++i)
        image[i] = static_cast<char>((i * 13 + seed) & 0xFF);
    image.replace(0x3FA0, 8, QByteArray::fromHex("0000004000000047"));
    return image;
}

// What a radio should hold after the write: the file as the editor prepares it, with id.
QByteArray Expected(const QByteArray& file, const std::string& id)
{
    dpmr::Codeplug image;
    image.setRange(0, std::span(reinterpret_cast<const std::uint8_t*>(file.constData()), 16384));
    dpmr::PrepareImageForWrite(image);
    if (!id.empty())
        dpmr::WriteRadioId(image, id);
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), 16384);
}

// The bytes a write sends: everything but the header area and 0x3E00..0x3EFF.
QByteArray Written(const QByteArray& image)
{
    return image.mid(0x100, 0x3D00) + image.mid(0x3F00);
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

}  // namespace

class TestCliFleet : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void twoRadiosWithTheirOwnIds();
    void oneRadioWithAnId();
    void oneRadioFails_data();
    void oneRadioFails();
    void idsThatCannotBeGiven_data();
    void idsThatCannotBeGiven();
    void resultTableThatCannotBeWritten();

private:
    // Starts an emulator that saves its memory to saved; returns its terminal's path.
    QString startRadio(const QStringList& extra, const QString& saved);
    Run cli(const QStringList& args);

    QTemporaryDir dir_;
    std::vector<std::unique_ptr<QProcess>> radios_;
};

void TestCliFleet::cleanup()
{
    for (const auto& radio : radios_) {
        if (radio->state() != QProcess::NotRunning) {
            radio->terminate();
            if (!radio->waitForFinished(3000))
                radio->kill();
            radio->waitForFinished(1000);
        }
    }
    radios_.clear();
}

QString TestCliFleet::startRadio(const QStringList& extra, const QString& saved)
{
    QFile::remove(saved);
    auto radio = std::make_unique<QProcess>();
    radio->setProgram(QStringLiteral(DPMR_SIM_PATH));
    // Unpaced, with a little latency per answer so that the writes overlap.
    radio->setArguments(QStringList{"--no-pace", "--latency-ms", "1", "--serve-forever", "--save-on-exit", saved}
                        + extra);
    radio->start();
    if (!radio->waitForStarted(5000))
        return {};
    while (!radio->canReadLine() && radio->waitForReadyRead(5000)) {
    }
    const QString port = QString::fromLocal8Bit(radio->readLine()).trimmed();
    radios_.push_back(std::move(radio));
    return port;
}

Run TestCliFleet::cli(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(DPMR_CLI_PATH), args);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = "did not finish";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

void TestCliFleet::twoRadiosWithTheirOwnIds()
{
    const QString a = startRadio({}, dir_.filePath("a.dat"));
    const QString b = startRadio({}, dir_.filePath("b.dat"));
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    const QString file = dir_.filePath("fleet.dat");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(Codeplug(5));
    out.close();
    const QString trace = dir_.filePath("fleet-trace.txt");

    const Run run = cli({"write", "--radio-id-from", "0042", "--trace", trace, "--port", a, "--port", b, file});
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    // An emulator saves its memory once it has taken the end frame, maybe after the CLI ended.
    QTRY_COMPARE_WITH_TIMEOUT(Written(ReadFile(dir_.filePath("a.dat"))), Written(Expected(Codeplug(5), "0042")), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(Written(ReadFile(dir_.filePath("b.dat"))), Written(Expected(Codeplug(5), "0043")), 10000);

    const QStringList table = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(table.size(), 3);
    QVERIFY2(table[0].startsWith("Port") && table[0].contains("Radio id") && table[0].contains("Result"),
             qPrintable(table[0]));
    QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(a) + " +0042 +written$").match(table[1]).hasMatch(),
             qPrintable(table[1]));
    QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(b) + " +0043 +written$").match(table[2]).hasMatch(),
             qPrintable(table[2]));
    // stderr is not a terminal here: plain progress lines, one radio per line.
    QVERIFY2(run.err.contains(a + ": 100%\n") && run.err.contains(b + ": 100%\n"), qPrintable(run.err));
    QVERIFY2(run.err.endsWith("All 2 radios written.\n"), qPrintable(run.err));

    // Both radios were written at the same time: the second one's first block went out
    // before the first one's end frame. Each line of the shared trace names its port.
    const QStringList lines = QString::fromLatin1(ReadFile(trace)).split('\n', Qt::SkipEmptyParts);
    const auto firstIndex = [&](const QString& text) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].endsWith(text))
                return i;
        return qsizetype(-1);
    };
    const qsizetype bFirstBlock = firstIndex(b + " > 57 01 00 20");
    const qsizetype aEnd = firstIndex(a + " > 45 4E 44 57");
    QVERIFY(bFirstBlock > 0 && aEnd > 0);
    QVERIFY2(bFirstBlock < aEnd, "the writes ran one after the other");
}

void TestCliFleet::oneRadioWithAnId()
{
    const QString a = startRadio({}, dir_.filePath("single.dat"));
    QVERIFY(!a.isEmpty());
    const QString file = dir_.filePath("single-source.dat");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(Codeplug(6));
    out.close();
    const Run run = cli({"write", "--radio-id-from", "12345", "--port", a, file});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.err.contains("with the radio id 12345"), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());  // one radio: no table
    QTRY_COMPARE_WITH_TIMEOUT(ReadFile(dir_.filePath("single.dat")).mid(0x1528, 7), QByteArray::fromHex("FFFF0102030405"),
                              10000);
    QCOMPARE(Written(ReadFile(dir_.filePath("single.dat"))), Written(Expected(Codeplug(6), "12345")));
}

void TestCliFleet::oneRadioFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<QString>("result");  // the failing radio's result in the table
    QTest::addColumn<QString>("detail");  // the line under it, if any

    QTest::newRow("refuses block 3") << "bad-ack-at-block:3" << false
                                     << "FAILED: Communication error (The radio did not acknowledge a block.); "
                                        "partly written, write it again"
                                     << "";
    // Block 2 is 0x0120; the emulator keeps its third byte inverted.
    QTest::newRow("alters block 2, verified") << "alter-block:2" << true
                                              << "FAILED: The radio does not hold what was written: 1 block differs."
                                              << "block 0x0120: 0x0122 (channel 2)";
}

void TestCliFleet::oneRadioFails()
{
    QFETCH(QString, fault);
    QFETCH(bool, verify);
    QFETCH(QString, result);
    QFETCH(QString, detail);
    const QString good = startRadio({}, dir_.filePath("good.dat"));
    const QString bad = startRadio({"--fault", fault}, dir_.filePath("bad.dat"));
    QVERIFY(!good.isEmpty() && !bad.isEmpty());
    const QString file = dir_.filePath("one-fails.dat");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(Codeplug(8));
    out.close();

    QStringList args{"write", "--quiet", "--port", good, "--port", bad, file};
    if (verify)
        args.insert(1, "--verify");
    const Run run = cli(args);
    QVERIFY2(run.exitCode == 1, qPrintable(run.out + run.err));
    QTRY_COMPARE_WITH_TIMEOUT(Written(ReadFile(dir_.filePath("good.dat"))), Written(Expected(Codeplug(8), {})), 10000);

    const QStringList table = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(table.size(), detail.isEmpty() ? 3 : 4);
    QCOMPARE(table[0].simplified(), QStringLiteral("Port Result"));
    QCOMPARE(table[1].simplified(), good + (verify ? " written and verified" : " written"));
    QCOMPARE(table[2].simplified(), bad + " " + result);
    if (!detail.isEmpty())
        QCOMPARE(table[3].trimmed(), detail);
    QVERIFY2(run.err.endsWith("1 of 2 radios failed.\n"), qPrintable(run.err));
}

void TestCliFleet::idsThatCannotBeGiven_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("reason");
    QTest::newRow("too long for the second radio") << "9999999" << "longer than the field's 7 digits";
    QTest::newRow("second radio would get 1000000") << "999999" << "1000000, which is reserved";
    QTest::newRow("not a number") << "12a" << "1 to 7 decimal digits";
}

void TestCliFleet::idsThatCannotBeGiven()
{
    QFETCH(QString, first);
    QFETCH(QString, reason);
    const QString a = startRadio({}, dir_.filePath("untouched-a.dat"));
    const QString b = startRadio({}, dir_.filePath("untouched-b.dat"));
    const Run run = cli({"write", "--radio-id-from", first, "--port", a, "--port", b, dir_.filePath("any.dat")});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    // Refused before any port was opened: neither emulator saw a session.
    QVERIFY(!QFileInfo::exists(dir_.filePath("untouched-a.dat")));
    QVERIFY(!QFileInfo::exists(dir_.filePath("untouched-b.dat")));
}

// Both radios are written, but a result table that standard output cannot take (a full disk)
// is no success: the exit status says so.
void TestCliFleet::resultTableThatCannotBeWritten()
{
    const QString a = startRadio({}, dir_.filePath("full-a.dat"));
    const QString b = startRadio({}, dir_.filePath("full-b.dat"));
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    const QString file = dir_.filePath("full.dat");
    clitest::WriteFile(file, Codeplug(6));
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(DPMR_CLI_PATH), {"write", "--quiet", "--port", a, "--port", b, file});
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(err.contains("All 2 radios written.\n"), qPrintable(err));
    QVERIFY2(err.contains("cannot write to standard output: No space left on device"), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestCliFleet)
#include "test_cli_fleet.moc"
