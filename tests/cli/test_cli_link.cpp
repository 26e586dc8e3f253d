// dpmr-cps-cli read and write against the radio emulator on a pseudo-terminal.
#include <QtTest>

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <span>

#include <sys/stat.h>

#include "cli_run.h"
#include "codeplug/codeplug.h"
#include "operations/write_preparation.h"

namespace {

// Fills an image of 16384 bytes, leaving the first 0x100 bytes at 0xFF, and sets every later byte
// to (i * 11 + seed) & 0xFF. For seed 3 at 0x100 that is (256 * 11 + 3) & 0xFF = 2819 & 0xFF = 3.
// Different seeds give different images, so a file and the radio's memory can be told apart.
QByteArray Pattern(int seed)
{
    QByteArray image(16384, '\xFF');
    for (int i = 0x100; i < image.size(); ++i)
        image[i] = static_cast<char>((i * 11 + seed) & 0xFF);
    // A programmed band area: 400-470 MHz, the emulator's band unless --band says otherwise.
    const QByteArray band = QByteArray::fromHex("0000004000000047");
    // Overwrites eight pattern bytes at 0x3FA0, so every image built here names the same band,
    // whatever its seed.
    image.replace(0x3FA0, band.size(), band);
    return image;
}

using clitest::ReadFile;
using clitest::WriteFile;

// The image the editor sends for a file's bytes (table load, checks, table store).
QByteArray Prepared(const QByteArray& file)
{
    dpmr::Codeplug prepared;
    // Copies exactly 16384 bytes from the file's data, so the file must hold a whole image, as
    // every Pattern result does.
    prepared.setRange(0, std::span(reinterpret_cast<const std::uint8_t*>(file.constData()), 16384));
    dpmr::PrepareImageForWrite(prepared);
    return QByteArray(reinterpret_cast<const char*>(prepared.bytes().data()), 16384);
}

// Holds the outcome of one command-line run. It is distinct from clitest::Run, which the
// small-disk test names in full.
struct Run {
    // Stays -1 when the process did not finish in time or did not exit normally, so it never
    // matches the 0, 1 and 2 the tests expect.
    int exitCode = -1;
    QString err;
    qint64 ms = 0;
};

}  // namespace

// Each test starts its own emulator, if it needs one, through startRadio and runs the command line
// through cli. cleanup stops whatever emulator is still running, so the next test can reuse
// radio_.
class TestCliLink : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readReturnsTheRadiosMemory();
    void writeLeavesTheRadioHoldingTheFile();
    void faults_data();
    void faults();
    void bandMismatchNeedsForce_data();
    void bandMismatchNeedsForce();
    void fileNamesAfterDoubleDash();
    void portThatCannotBeOpened();
    void usage_data();
    void usage();
    void verify_data();
    void verify();
    void traceOfARead();
    void traceThatIsNoFileIsRefusedAtOnce_data();
    void traceThatIsNoFileIsRefusedAtOnce();
    void traceThatCannotBeWrittenWhole_data();
    void traceThatCannotBeWrittenWhole();
    void emptyAndDoubledValuesAreRefused_data();
    void emptyAndDoubledValuesAreRefused();
    void relativePortFromTheWorkingFolder();

private:
    // Starts the emulator; returns the terminal's path.
    QString startRadio(const QStringList& extra);
    // An empty workingDirectory leaves the child in this process's working folder, as QProcess
    // does.
    Run cli(const QStringList& args, const QString& workingDirectory = {});

    // One folder serves every test of the run, so tests that need a file absent remove it first.
    QTemporaryDir dir_;
    // Only one emulator runs at a time; startRadio restarts this same process object.
    QProcess radio_;
};

void TestCliLink::init()
{
    QVERIFY(dir_.isValid());
}

void TestCliLink::cleanup()
{
    // Asks the emulator to end, kills it after 3 s without an exit, and then waits once more so
    // the process is reaped before the next test.
    if (radio_.state() != QProcess::NotRunning) {
        radio_.terminate();
        if (!radio_.waitForFinished(3000))
            radio_.kill();
        radio_.waitForFinished(1000);
    }
}

QString TestCliLink::startRadio(const QStringList& extra)
{
    radio_.setProgram(QStringLiteral(DPMR_SIM_PATH));
    // Unpaced: the machine's scheduling hiccups must not look like a slow radio.
    radio_.setArguments(QStringList{"--no-pace"} + extra);
    // Keeps stderr apart, so the first line read below is the emulator's stdout line and not a
    // diagnostic.
    radio_.setProcessChannelMode(QProcess::SeparateChannels);
    radio_.start();
    if (!radio_.waitForStarted(5000))
        return {};
    // Waits until a whole line is buffered, giving up after 5 s without new data. If no line came,
    // readLine yields nothing and the caller's check on an empty port fails.
    while (!radio_.canReadLine() && radio_.waitForReadyRead(5000)) {
    }
    // The emulator's first output line is taken as the terminal path; trimmed drops the newline.
    return QString::fromLocal8Bit(radio_.readLine()).trimmed();
}

Run TestCliLink::cli(const QStringList& args, const QString& workingDirectory)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(DPMR_CLI_PATH), args);
    Run run;
    // Allows 30 s. A run that hangs is killed and reported with exit code -1 and ms left at 0.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        run.err = "did not finish";
        return run;
    }
    run.ms = timer.elapsed();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Only stderr is kept; the tests here judge runs by exit status and error text alone.
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

void TestCliLink::readReturnsTheRadiosMemory()
{
    const QByteArray memory = Pattern(3);
    WriteFile(dir_.filePath("radio.dat"), memory);
    const QString port = startRadio({"--memory", dir_.filePath("radio.dat")});
    QVERIFY(!port.isEmpty());
    const QString out = dir_.filePath("read.dat");
    const Run run = cli({"read", "--quiet", "--port", port, out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QByteArray image = ReadFile(out);
    QCOMPARE(image.size(), 16384);
    // The first 0x100 bytes are left out of the comparison. Pattern leaves them at 0xFF, and the
    // tests never check what the CLI writes there.
    QCOMPARE(image.mid(0x100), memory.mid(0x100));
    // Without --serve-forever the emulator serves a single session and exits.
    QVERIFY(radio_.waitForFinished(5000));  // one session, then the emulator ends
}

void TestCliLink::writeLeavesTheRadioHoldingTheFile()
{
    const QString before = dir_.filePath("before.dat");
    const QByteArray radioMemory = Pattern(9);
    WriteFile(before, radioMemory);
    const QString saved = dir_.filePath("saved.dat");
    // --link gives the terminal a second name, which the write below uses as its port.
    // --save-on-exit has the emulator store its memory in saved when it ends.
    const QString port = startRadio({"--memory", before, "--save-on-exit", saved, "--link", dir_.filePath("radio")});
    QVERIFY(!port.isEmpty());

    const QString file = dir_.filePath("mine.dat");
    const QByteArray mine = Pattern(100);
    WriteFile(file, mine);
    const Run run = cli({"write", "--quiet", "--port", dir_.filePath("radio"), file});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Waiting for the exit is needed before reading saved, which the emulator writes as it ends.
    QVERIFY(radio_.waitForFinished(5000));
    QVERIFY(!QFileInfo::exists(dir_.filePath("radio")));  // the emulator removed its link

    // The emulator holds the file's image, as the editor prepares it for writing, everywhere
    // but the header area and 0x3E00..0x3EFF, which keep the radio's own bytes.
    const QByteArray expected = Prepared(mine);
    const QByteArray held = ReadFile(saved);
    QCOMPARE(held.size(), 16384);
    QCOMPARE(held.left(0x100), radioMemory.left(0x100));
    // 0x100 + 0x3D00 = 0x3E00, so this covers everything from the header up to the radio-kept
    // area.
    QCOMPARE(held.mid(0x100, 0x3D00), expected.mid(0x100, 0x3D00));
    QCOMPARE(held.mid(0x3E00, 0x100), radioMemory.mid(0x3E00, 0x100));
    QCOMPARE(held.mid(0x3F00), expected.mid(0x3F00));

    // And a read brings the same bytes back.
    const QString back = dir_.filePath("back.dat");
    // The first emulator has exited by now, so radio_ can start a second one on the saved memory.
    const QString port2 = startRadio({"--memory", saved});
    QVERIFY(!port2.isEmpty());
    QVERIFY(cli({"read", "--quiet", "--port", port2, back}).exitCode == 0);
    QCOMPARE(ReadFile(back).mid(0x100), held.mid(0x100));
}

void TestCliLink::faults_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("fault");
    // Each fault is tried with both verbs: six faults times two verbs gives twelve rows.
    const QStringList faults{"no-wakeup-answer", "bad-ack-after-id", "bad-ack-at-block:3", "short-reply-at-block:3",
                             "garbage-at-block:200", "hangup-at-block:3"};
    for (const QString& verb : {QString("read"), QString("write")})
        for (const QString& fault : faults)
            QTest::newRow(qPrintable(verb + ": " + fault)) << verb << fault;
}

void TestCliLink::faults()
{
    QFETCH(QString, verb);
    QFETCH(QString, fault);
    const QString port = startRadio({"--fault", fault});
    QVERIFY(!port.isEmpty());
    const QString file = dir_.filePath("codeplug.dat");
    // Earlier rows share dir_, so a file left by them would hide a read that wrongly created one.
    QFile::remove(file);
    if (verb == "write")
        WriteFile(file, Pattern(1));
    const Run run = cli({verb, "--quiet", "--port", port, file});
    QVERIFY2(run.exitCode == 1, qPrintable(QString("exit %1: %2").arg(run.exitCode).arg(run.err)));
    QVERIFY2(run.err.startsWith("Communication error\n"), qPrintable(run.err));
    if (verb == "read")
        QVERIFY(!QFileInfo::exists(file));  // a failed read writes no file
    // Reports how long the failing run took without asserting on it.
    qInfo("%s ended after %lld ms", qPrintable(fault), run.ms);
}

void TestCliLink::bandMismatchNeedsForce_data()
{
    QTest::addColumn<bool>("force");
    QTest::newRow("refused") << false;
    QTest::newRow("--force") << true;
}

void TestCliLink::bandMismatchNeedsForce()
{
    QFETCH(bool, force);
    const QString before = dir_.filePath("vhf-radio.dat");
    const QByteArray radioMemory = Pattern(21);
    WriteFile(before, radioMemory);
    const QString saved = dir_.filePath("vhf-saved.dat");
    QFile::remove(saved);
    // The emulator reports 136-174 MHz, while every Pattern image carries the band set at 0x3FA0.
    const QString port = startRadio({"--band", "136-174", "--memory", before, "--save-on-exit", saved});
    QVERIFY(!port.isEmpty());
    const QString file = dir_.filePath("uhf.dat");
    const QByteArray mine = Pattern(22);  // for 400-470 MHz
    WriteFile(file, mine);

    QStringList args{"write", "--quiet", "--port", port, file};
    // Inserting at position 1 puts --force right after the verb.
    if (force)
        args.insert(1, "--force");
    const Run run = cli(args);
    QVERIFY(radio_.waitForFinished(5000));  // the session ended with its end frame
    if (!force) {
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("The radio reports 136-174 MHz but this codeplug is for 400-470 MHz.\n"),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains("--force"), qPrintable(run.err));
        // The whole memory is compared, header included, so even a partial write would fail here.
        QCOMPARE(ReadFile(saved), radioMemory);  // not one block written
    } else {
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(ReadFile(saved).mid(0x100, 0x3D00), Prepared(mine).mid(0x100, 0x3D00));
    }
}

void TestCliLink::fileNamesAfterDoubleDash()
{
    // --serve-forever keeps the emulator up for both the write and the read sessions below.
    const QString port = startRadio({"--serve-forever"});
    QVERIFY(!port.isEmpty());
    WriteFile(dir_.filePath("-mine.dat"), Pattern(31));
    // Runs in dir_, so the relative names "-mine.dat" and "-back.dat" resolve there.
    Run run = cli({"write", "--quiet", "--port", port, "--", "-mine.dat"}, dir_.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    run = cli({"read", "--quiet", "--port", port, "--", "-back.dat"}, dir_.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The read brings back what the write sent, that is, the prepared form of the same pattern.
    QCOMPARE(ReadFile(dir_.filePath("-back.dat")).mid(0x100, 0x3D00), Prepared(Pattern(31)).mid(0x100, 0x3D00));
    // Without "--" such a name is an option nobody knows.
    QCOMPARE(cli({"read", "--port", port, "-back.dat"}, dir_.path()).exitCode, 2);
}

void TestCliLink::portThatCannotBeOpened()
{
    const QString out = dir_.filePath("unopened.dat");
    // The port path does not exist, so the open fails before any transfer and no output file may
    // appear.
    const Run run = cli({"read", "--port", dir_.filePath("no-such-port"), out});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("Could not open the port\n"), qPrintable(run.err));
    QVERIFY(run.err.contains("no-such-port"));  // the reason names the device
    QVERIFY(!QFileInfo::exists(out));
}

void TestCliLink::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("text");
    // An empty expected text matches any stderr, since QString::contains of an empty string is
    // true.
    QTest::newRow("read --help") << QStringList{"read", "--help"} << 0 << "";
    QTest::newRow("write --help") << QStringList{"write", "-h"} << 0 << "";
    // Exit code 2 marks a usage error; exit code 1 marks a failure once the arguments were
    // accepted.
    QTest::newRow("no port") << QStringList{"read", "x.dat"} << 2 << "--port";
    QTest::newRow("no file") << QStringList{"write", "--port", "/dev/ttyUSB0"} << 2 << "which file";
    QTest::newRow("unknown option") << QStringList{"read", "--baud", "9600"} << 2 << "--baud";
    // /dev/null opens as a port, so the failure here comes from the missing file, and its message
    // names the file.
    QTest::newRow("write of a missing file") << QStringList{"write", "--port", "/dev/null", "/nonexistent/x.dat"} << 1
                                             << "x.dat";
}

void TestCliLink::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    const Run run = cli(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(text), qPrintable(run.err));
}

void TestCliLink::verify_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");  // stderr holds this
    // The fault "none" gives a radio that behaves, so the write and its read-back must match.
    QTest::newRow("good radio") << "none" << 0 << "; the read-back matches.\n";
    // Block 5 is 0x0180; the emulator keeps its third byte inverted.
    QTest::newRow("radio that alters block 5")
        << "alter-block:5" << 1
        << "The radio does not hold what was written: 1 block differs.\nblock 0x0180: 0x0182 (channel 6)\n";
}

void TestCliLink::verify()
{
    QFETCH(QString, fault);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    const QString saved = dir_.filePath("verified.dat");
    QFile::remove(saved);
    // The read-back is a session of its own.
    const QString port = startRadio({"--serve-forever", "--fault", fault, "--save-on-exit", saved});
    QVERIFY(!port.isEmpty());
    const QString file = dir_.filePath("verify-me.dat");
    WriteFile(file, Pattern(40));
    const Run run = cli({"write", "--verify", "--port", port, file});
    QVERIFY2(run.exitCode == exitCode, qPrintable(QString("exit %1: %2").arg(run.exitCode).arg(run.err)));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // Neither row may say the write was incomplete; the altered block is a mismatch, not a failed
    // transfer.
    QVERIFY2(!run.err.contains("partly written"), qPrintable(run.err));
    if (exitCode != 0) {
        // The emulator really holds the altered byte (saved once it has taken the end frame).
        const auto altered = static_cast<char>(~Prepared(Pattern(40))[0x0182]);
        // Polls for up to 10 s, because the saved file appears only after the emulator ends, which
        // may be after the CLI has returned.
        QTRY_VERIFY_WITH_TIMEOUT(ReadFile(saved).mid(0x0182, 1) == QByteArray(1, altered), 10000);
    }
}

void TestCliLink::traceOfARead()
{
    WriteFile(dir_.filePath("traced-radio.dat"), Pattern(12));
    const QString port = startRadio({"--memory", dir_.filePath("traced-radio.dat")});
    QVERIFY(!port.isEmpty());
    const QString trace = dir_.filePath("trace.txt");
    WriteFile(trace, "an old trace that the new one replaces\n");
    const Run run = cli({"read", "--quiet", "--trace", trace, "--port", port, dir_.filePath("traced.dat")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    const QStringList lines = QString::fromLatin1(ReadFile(trace)).split('\n', Qt::SkipEmptyParts);
    // A whole read gives well over 2000 logged events.
    QVERIFY(lines.size() > 2000);
    QVERIFY2(QRegularExpression("^# \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d read on ").match(lines[0]).hasMatch(),
             qPrintable(lines[0]));
    // A wake-up byte the radio did not answer in time (a busy machine) is logged as such; the
    // handshake then tries again.
    const QRegularExpression event("^\\d+\\.\\d{3} (open|close|[<>] [0-9A-F ]+|< \\(nothing: .*\\))$");
    QStringList events;
    for (const QString& line : lines.mid(1)) {
        QVERIFY2(event.match(line).hasMatch(), qPrintable(line));
        // section(' ', 1) drops the leading timestamp and keeps the rest of the line, so events
        // can be compared by content alone.
        events << line.section(' ', 1);
    }
    QCOMPARE(events.first(), QStringLiteral("open"));
    // The first three bytes sent after the open are checked in order.
    QCOMPARE(events.mid(1, 3), (QStringList{"> 02", "> 50", "> 52"}));
    QVERIFY(events.contains("< 41"));
    // The first block: the command, then the radio's header and its data as they came.
    const int first = static_cast<int>(events.indexOf("> 52 01 00 20"));
    QVERIFY(first > 0);
    QCOMPARE(events[first + 1], QStringLiteral("< 57 01 00 20"));
    // The data line must be the radio's bytes from 0x100 on, in upper-case hex separated by
    // spaces, exactly as the emulator's memory holds them.
    QCOMPARE(events[first + 2], "< " + QString::fromLatin1(Pattern(12).mid(0x100, 32).toHex(' ').toUpper()));
    // A session ends with the bytes it sends last and then the close.
    QCOMPARE(events.mid(events.size() - 2), (QStringList{"> 45 4E 44 52", "close"}));
}

// A trace that is no regular file is refused before the port is opened, at once: a FIFO would
// hold the transfer until something reads it, /dev/full would lose every line.
void TestCliLink::traceThatIsNoFileIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<QString>("reason");
    for (const char* verb : {"read", "write"}) {
        // Both trace kinds are tried with each verb, giving four rows.
        QTest::addRow("%s: FIFO", verb) << verb << "FIFO" << "named pipe (FIFO)";
        QTest::addRow("%s: /dev/full", verb) << verb << "/dev/full" << "character device";
    }
}

void TestCliLink::traceThatIsNoFileIsRefusedAtOnce()
{
    QFETCH(QString, verb);
    QFETCH(QString, trace);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    if (trace == "FIFO") {
        trace = dir.filePath("trace.fifo");
        // Creates the FIFO inside the temporary folder, so it is removed with that folder.
        QCOMPARE(::mkfifo(QFile::encodeName(trace).constData(), 0666), 0);
    }
    const QString file = dir.filePath("plug.dat");
    if (verb == "write")
        WriteFile(file, Pattern(2));
    // The runner's own time-out (30 s) ends a run that waits on the FIFO.
    const Run run = cli({verb, "--quiet", "--trace", trace, "--port", dir.filePath("no-such-port"), file});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("The serial trace file could not be opened.\n" + trace + ": it is a " + reason),
             qPrintable(run.err));
    // A write keeps its input file; a refused read must create none.
    QVERIFY(verb == "write" || !QFileInfo::exists(file));
}

// A trace that the disk cannot hold does not stop the transfer (the radio's state matters
// more than its log): the transfer finishes, and the exit status says the trace is incomplete.
void TestCliLink::traceThatCannotBeWrittenWhole_data()
{
    QTest::addColumn<QString>("verb");
    QTest::newRow("read") << "read";
    QTest::newRow("write") << "write";
}

void TestCliLink::traceThatCannotBeWrittenWhole()
{
    QFETCH(QString, verb);
    WriteFile(dir_.filePath("radio.dat"), Pattern(5));
    const QString port = startRadio({"--memory", dir_.filePath("radio.dat")});
    QVERIFY(!port.isEmpty());
    const QString file = dir_.filePath("traced.dat");
    QFile::remove(file);
    if (verb == "write")
        WriteFile(file, Pattern(6));
    QTemporaryDir disk;
    QTemporaryDir back;
    const clitest::SmallDisk small{disk.path(), 4, {}, {}, back.path()};
    const std::optional<clitest::Run> run = clitest::RunCliOnSmallDisk(
        small, {verb, "--quiet", "--trace", disk.filePath("trace.log"), "--port", port, file});
    // RunCliOnSmallDisk gives no result where the small disk cannot be made, and the test is then
    // skipped rather than failed.
    if (!run)
        QSKIP("no small tmpfs can be mounted here (it needs the superuser and unshare)");
    QCOMPARE(run->exitCode, 1);
    QVERIFY2(run->err.contains("The serial trace could not be written to " + disk.filePath("trace.log") +
                               ": no space left on device; it is incomplete.\n"),
             qPrintable(run->err));
    // The failing trace must not be reported as a communication failure; the transfer itself
    // succeeded.
    QVERIFY2(!run->err.contains("Communication error"), qPrintable(run->err));
    QVERIFY(radio_.waitForFinished(5000));  // the session ran to its end frame
    if (verb == "read")
        QCOMPARE(ReadFile(file).mid(0x100), Pattern(5).mid(0x100));
}

// An empty value (a shell variable that was never set) is refused like any other bad value,
// before any port is opened, and so is one radio given twice under two names.
void TestCliLink::emptyAndDoubledValuesAreRefused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("--radio-id-from ''") << QStringList{"write", "--radio-id-from", "", "--port", "/dev/null", "FILE"}
                                        << "--radio-id-from is given an empty value";
    QTest::newRow("--radio-id-from=") << QStringList{"write", "--radio-id-from=", "--port", "/dev/null", "FILE"}
                                      << "--radio-id-from is given an empty value";
    QTest::newRow("--port ''") << QStringList{"read", "--port", "", "FILE"} << "--port is given an empty value";
    QTest::newRow("--trace ''") << QStringList{"read", "--trace", "", "--port", "/dev/null", "FILE"}
                                << "--trace is given an empty value";
    QTest::newRow("one port under two names")
        << QStringList{"write", "--port", "LINK", "--port", "/dev/null", "FILE"}
        << "the port /dev/null is given twice (LINK is the same device)";
}

void TestCliLink::emptyAndDoubledValuesAreRefused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file = dir.filePath("plug.dat");
    WriteFile(file, Pattern(7));
    // Creates a second name for /dev/null, for the row that gives one port twice.
    QVERIFY(QFile::link("/dev/null", dir.filePath("null-link")));
    // The anchored pattern replaces only an argument that is exactly FILE; LINK is replaced
    // wherever it appears, both in the arguments and in the expected message.
    args.replaceInStrings(QRegularExpression("^FILE$"), file);
    args.replaceInStrings("LINK", dir.filePath("null-link"));
    message.replace("LINK", dir.filePath("null-link"));
    const Run run = cli(args);
    // Every row is a usage error, refused with exit code 2.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // The input file is unchanged, since no transfer may start.
    QCOMPARE(ReadFile(file), Pattern(7));
}

// "./radio" is taken from the working folder, as a shell takes it, not looked up under /dev.
void TestCliLink::relativePortFromTheWorkingFolder()
{
    WriteFile(dir_.filePath("relative-radio.dat"), Pattern(8));
    // The link r is made inside dir_, which is also the working folder of the run below.
    const QString port = startRadio({"--memory", dir_.filePath("relative-radio.dat"), "--link", dir_.filePath("r")});
    QVERIFY(!port.isEmpty());
    // Both "./r" and "relative.dat" are taken relative to dir_, the working folder given to cli.
    const Run run = cli({"read", "--quiet", "--port", "./r", "relative.dat"}, dir_.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(ReadFile(dir_.filePath("relative.dat")).mid(0x100), Pattern(8).mid(0x100));
}

// Builds a main that runs this test class without a GUI application.
QTEST_GUILESS_MAIN(TestCliLink)
#include "test_cli_link.moc"
