// dpmr-cps-cli new and info, run as a person or a script would run them.
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/new_codeplug.h"
#include "values/channel_record.h"
#include "values/frequency.h"
#include "values/tone.h"

using namespace dpmr;

namespace {

// Outcome of one CLI run. An exitCode of -1 means the run timed out or did not end normally, for
// example when a signal killed it. A refusal by the program itself always has a real code, so
// tests can tell the two apart.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the CLI; a run that does not end within 30 s is killed and reported with exit code -1.
Run RunCli(const QStringList& args, const std::function<void()>& inChild = {})
{
    QProcess process;
    // Qt runs the modifier in the child after fork and before exec. Limits or signal dispositions
    // set there apply only to the CLI process, never to the test process. newUnderAFileSizeLimit
    // relies on this.
    if (inChild)
        process.setChildProcessModifier(inChild);
    // DPMR_CLI_PATH must expand to a string literal, since QStringLiteral accepts nothing else.
    process.start(QStringLiteral(DPMR_CLI_PATH), args);
    Run run;
    // On timeout the function returns at once: exitCode stays -1 and out and err stay empty. The
    // QProcess destructor then kills the child.
    if (!process.waitForFinished(30000))
        return run;
    // A crash exit is turned into -1. A run that a signal killed, such as SIGXFSZ at its default
    // action, therefore fails a QCOMPARE against 1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Both streams are read only after the process has ended, and both are decoded as UTF-8.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The bytes of a new codeplug, written out independently of the program's own tables:
// each line is a starting offset followed by the bytes that stand there.
const char* const kNewCodeplugRuns[] = {
    // header area
    "0000 01 00 00 00", "0040 00 00 00 00", "0048 00 08", "004C 00 08 00 08 10", "0052 39 39",
    "005C 00 08 00 08 10", "0062 39 39", "0068 00 08 00 10 00 10 00 10 10 39 20 EA 00 00",
    "0078 10 39", "007C 00 08", "0080 7F 39 39",
    // VFO record
    "13B4 00 00 06 00", "13B8 C1", "13B9 00", "13BA 41", "13BB 00", "13BC 01", "13BF 03",
    // general settings
    "1420 05", "1421 09", "1422 0A", "1423 00", "1427 CE", "1428 1E 00", "142A 00 00 00",
    "1430 00", "1431 05", "1432 0A", "1438 DC", "1439 01", "143A F8", "143B 00", "1440 0A",
    "1442 02 00 00 00 01 00 04 00 03 00", "1450 0A", "1451 00", "1452 00", "1453 00", "1454 01",
    "14C0 01", "14C1 00", "14C2 1E", "14C4 1E", "14C7 8C", "14C8 00", "14CA 00", "14F0 00 00",
    "14F4 0A 05 08 00", "1500 00 0A 0A", "1508 00 0A 05 0A", "150E 1E 3C 00 19 01",
    // dPMR settings
    "1518 09 09 09 09 09 09 09", "1528 00 00 00 00 00 00 01", "1530 09 09 09 09 09 09 08",
    "1538 05 08 03 00 04 01 02",  // stun code 5830412
    "1540 07 02 06 01 09 04 05",  // active code 7261945
    "1549 00", "154A 03", "154B 04", "154F 00", "1550 00", "1556 00 00", "1600 80 16",
    "1680 00 00 00 00 00 00 01", "1687 01", "1688 4E 61 6D 65 20 31",
    // DTMF settings
    "3000 64", "3001 01", "3002 00", "3003 00", "3005 00", "3007 01", "3008 0A", "3009 32",
    "3030 0E", "3031 04", "3034 0A", "3037 01",
};

// Builds the expected image in three passes: the 199 channel records, then the runs table, then
// the 8 band bytes at 0x3FA0. The band bytes come last, so they win over anything earlier at those
// offsets.
QByteArray ExpectedNewCodeplug(const QByteArray& bandBytes)
{
    QByteArray image(16384, '\xFF');
    // Parses one run: the first token is a hex offset, and each further token is a hex byte stored
    // at the next offset. For example, "0048 00 08" puts 0x00 at 0x48 and 0x08 at 0x49.
    auto put = [&image](const QString& line) {
        const QStringList parts = line.split(' ');
        int offset = parts[0].toInt(nullptr, 16);
        for (qsizetype i = 1; i < parts.size(); ++i)
            image[offset++] = static_cast<char>(parts[i].toInt(nullptr, 16));
    };
    // Records are 24 bytes apart from 0x0100, so record n starts at 0x0100 + 24n. The last one, n
    // = 198, starts at 0x1390 and ends before 0x13A8, below the VFO run at 0x13B4.
    for (int n = 0; n < 199; ++n) {
        const int record = 0x0100 + 24 * n;
        // The nine bytes go to bytes 12 to 20 of each record. Bytes 0 to 11 stay 0xFF, and the FF
        // inside the pattern is written as FF explicitly.
        put(QString::asprintf("%04X 00 00 06 00 C1 00 41 FF 01", record + 12));
    }
    // The runs are applied after the records. None of them falls inside 0x0100 to 0x13A7, so
    // neither pass overwrites the other.
    for (const char* run : kNewCodeplugRuns)
        put(QString::fromLatin1(run));
    // replace() swaps exactly 8 bytes for bandBytes. The image keeps its 16384 bytes only while
    // every bandBytes value is 8 bytes long, which each data row's explicit length ensures.
    image.replace(0x3FA0, 8, bandBytes);
    return image;
}

// A file that cannot be opened yields an empty array. A missing output then fails the size
// comparison in newWritesTheDefaultsOfEachBand rather than crashing.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// All test functions and data rows share the one dir_, so a later row overwrites files such as
// new.dat from an earlier one.
class TestCliNewInfo : public QObject {
    Q_OBJECT

private:
    // Created with the test object and removed with everything in it when the object is destroyed.
    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // The "default band" row and the "--band=400-470MHz" row expect the same bytes. That checks
    // both that the default band is 400-470 and that the "=value" form with an "MHz" suffix
    // parses.
    void newWritesTheDefaultsOfEachBand_data()
    {
        QTest::addColumn<QStringList>("bandArgs");
        QTest::addColumn<QByteArray>("bandBytes");
        QTest::newRow("default band") << QStringList{} << QByteArray("\x00\x00\x00\x40\x00\x00\x00\x47", 8);
        QTest::newRow("136-174") << QStringList{"--band", "136-174"}
                                 << QByteArray("\x00\x00\x60\x13\x00\x00\x40\x17", 8);
        QTest::newRow("350-390") << QStringList{"--band", "350-390"}
                                 << QByteArray("\x00\x00\x00\x35\x00\x00\x00\x39", 8);
        QTest::newRow("400-470=") << QStringList{"--band=400-470MHz"}
                                  << QByteArray("\x00\x00\x00\x40\x00\x00\x00\x47", 8);
    }
    void newWritesTheDefaultsOfEachBand()
    {
        QFETCH(QStringList, bandArgs);
        QFETCH(QByteArray, bandBytes);
        const QString file = Path("new.dat");
        // The band options go between the verb and FILE. The default row adds nothing.
        const Run run = RunCli(QStringList{"new"} + bandArgs + QStringList{file});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QByteArray written = ReadAll(file);
        const QByteArray expected = ExpectedNewCodeplug(bandBytes);
        // The sizes are compared first, so the byte loop below can index both arrays up to
        // expected.size().
        QCOMPARE(written.size(), expected.size());
        // Reports only the first differing offset with both values, which is far easier to read
        // than a comparison printing two 16 KiB arrays.
        for (int i = 0; i < expected.size(); ++i) {
            if (written[i] != expected[i])
                QFAIL(qPrintable(QString::asprintf("byte 0x%04X is %02X, expected %02X", i, quint8(written[i]),
                                                   quint8(expected[i]))));
        }
        // Guards the runs table and the pattern against a slip. Each channel record pattern holds
        // 8 non-0xFF bytes out of nine, so 199 × 8 = 1592 of the 1783 come from the records. Every
        // row's band bytes contain no 0xFF, so the count is the same for each row.
        QCOMPARE(expected.count('\xFF'), 16384 - 1783);
    }

    void badArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Each row pairs the arguments with a substring that stderr must contain. "new band
        // without value" and "new stock without value" put the option last, so it has no value to
        // take.
        QTest::newRow("new without file") << QStringList{"new"} << "no FILE given";
        QTest::newRow("new unknown band") << QStringList{"new", "--band", "430-440", "x.dat"} << "unknown band";
        QTest::newRow("new band without value") << QStringList{"new", "x.dat", "--band"} << "--band needs a band";
        QTest::newRow("new unknown option") << QStringList{"new", "--force", "x.dat"} << "unknown option '--force'";
        QTest::newRow("new two files") << QStringList{"new", "a.dat", "b.dat"} << "only one FILE";
        QTest::newRow("new unknown stock set") << QStringList{"new", "--stock", "dpmr446", "x.dat"}
                                               << "unknown stock channel set 'dpmr446'; choose pmr446";
        QTest::newRow("new stock without value") << QStringList{"new", "x.dat", "--stock"} << "--stock needs a stock channel set";
        QTest::newRow("new stock of another band") << QStringList{"new", "--band", "136-174", "--stock", "pmr446", "x.dat"}
                                                   << "the stock channel set pmr446 is for 400-470MHz codeplugs";
        QTest::newRow("info without file") << QStringList{"info"} << "no FILE given";
        QTest::newRow("info unknown option") << QStringList{"info", "-v", "x.dat"} << "unknown option '-v'";
        QTest::newRow("info two files") << QStringList{"info", "a.dat", "b.dat"} << "only one FILE";
    }
    void badArgumentsAreRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QDir::setCurrent(dir_.path());
        const Run run = RunCli(args);
        // Accepts any nonzero code except -1: a refusal, not a crash or a timeout.
        QVERIFY(run.exitCode != 0 && run.exitCode != -1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Errors must go to stderr only, leaving stdout empty for scripts.
        QVERIFY(run.out.isEmpty());
        // Only x.dat and a.dat are checked for creation; b.dat from the "two files" rows is not.
        QVERIFY(!QFile::exists(Path("x.dat")) && !QFile::exists(Path("a.dat")));
    }

    void helpForEachVerb_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("usage");
        QTest::newRow("new") << "new" << "usage: dpmr-cps-cli new [--band 136-174|350-390|400-470] [--stock NAME] FILE";
        QTest::newRow("info") << "info" << "usage: dpmr-cps-cli info FILE";
    }
    void helpForEachVerb()
    {
        QFETCH(QString, verb);
        QFETCH(QString, usage);
        // Help goes to stdout with exit code 0, unlike the refusals above, which write to stderr
        // with a nonzero code.
        const Run run = RunCli({verb, "--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(usage), qPrintable(run.out));
    }

    // A stock codeplug holds its set from channel 1 on, and check finds nothing in it that it
    // does not find in a plain new codeplug: the set itself puts in nothing an editor mends.
    void newWithStockChannels()
    {
        const QString stock = Path("stock.dat");
        const QString plain = Path("plain.dat");
        const Run made = RunCli({"new", "--band=400-470", "--stock=PMR446", stock});
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        QVERIFY2(made.err.contains("with the stock set pmr446"), qPrintable(made.err));
        // The plain codeplug uses the default band, which is 400-470 according to the band test
        // rows.
        QCOMPARE(RunCli({"new", plain}).exitCode, 0);

        const Run info = RunCli({"info", stock});
        QVERIFY2(info.out.contains("Channels in use: 16"), qPrintable(info.out));
        // Matches channel 16's row anywhere in the listing. The \s+ between columns keeps the
        // pattern independent of column widths.
        QVERIFY2(info.out.contains(QRegularExpression(R"(\n\s*16\s+446.19375\s+446.19375\s+None\s+None\s+Low\s+Add\s+)"
                                                      R"(Narrow\s+Analog\s+PMR 16\n)")),
                 qPrintable(info.out));

        // Keeps check's non-empty output lines and drops those that contain "would change". Only
        // the remaining lines are compared between the two codeplugs.
        const auto findings = [](const Run& run) {
            QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
            lines.removeIf([](const QString& line) { return line.contains("would change"); });
            return lines;
        };
        const QStringList ofPlain = findings(RunCli({"check", plain}));
        // If the plain codeplug had no findings, the subset check below would prove nothing. This
        // line makes sure it has some.
        QVERIFY(!ofPlain.isEmpty());
        for (const QString& line : findings(RunCli({"check", stock})))
            QVERIFY2(ofPlain.contains(line), qPrintable(line));
    }

    void newFailsWithoutTouchingAnything()
    {
        // The parent folder does not exist, so writing must fail before anything is created.
        const QString file = Path("no-such-folder/new.dat");
        const Run run = RunCli({"new", file});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(file), qPrintable(run.err));
        // The failed run must not create the missing folder either.
        QVERIFY(!QFileInfo::exists(Path("no-such-folder")));
    }

    void infoSummarisesChannelsAndContacts()
    {
        Codeplug image;
        WriteNewCodeplugDefaults(image, {13600000, 17400000});
        const int ch1 = ChannelRecordOffset(1);
        // Offset 0 of a channel record holds the receive frequency and offset 4 the transmit
        // frequency, matching the two columns 145.00000 and 145.60000.
        WriteFrequency(image, ch1, 14500000);
        WriteFrequency(image, ch1 + 4, 14560000);
        image.setByte(ch1 + 8, 0x85);
        image.setByte(ch1 + 9, 0x08);
        image.setByte(ch1 + 10, 0x23);
        image.setByte(ch1 + 11, 0x80);
        WriteAlias(image, 1, "Repeater");
        const int ch199 = ChannelRecordOffset(199);
        // Only the receive frequency is set, so channel 199's transmit bytes keep the defaults and
        // the listing shows "-" for them.
        WriteFrequency(image, ch199, 17400000);
        // Channel 5 has a 00 top byte: not in use.
        WriteFrequency(image, ChannelRecordOffset(5), 600000);
        // Contact index position 1 (at 0x1602) now points at the second 16-byte contact record.
        // Position 2 at 0x1604 is still 0xFFFF from the defaults, which ends the list, hence
        // "Contacts: 2".
        image.setWord(0x1602, 0x1690);
        // Seven ID bytes 1 to 7, shown as ID 1234567, then byte 7 = 00, then the name "Bob" padded
        // with 0xFF. Byte 7 is 01 in the default record shown as "Group call", and this record
        // shows "Single call".
        image.setRange(0x1690, std::array<std::uint8_t, 16>{1, 2, 3, 4, 5, 6, 7, 0x00, 'B', 'o', 'b', 0xFF,
                                                            0xFF, 0xFF, 0xFF, 0xFF});
        const QString file = Path("info.dat");
        QVERIFY(SaveDatFile(file.toStdString(), image).ok);

        const Run run = RunCli({"info", file});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains("136.00000 - 174.00000 MHz"), qPrintable(run.out));
        // Only channels 1 and 199 count. 600000 is below 2^24, so channel 5's top frequency byte
        // is 0 and the channel is not in use.
        QVERIFY2(run.out.contains("Channels in use: 2"), qPrintable(run.out));
        const QStringList lines = run.out.split('\n');
        // simplified() folds runs of spaces so column widths do not matter. The prefix "1 " with
        // its space does not match "199 ...". The first matching line wins, and an empty string
        // means no line matched.
        auto line = [&lines](const QString& start) {
            for (const QString& l : lines)
                if (l.simplified().startsWith(start))
                    return l.simplified();
            return QString();
        };
        QCOMPARE(line("1 "), QString("1 145.00000 145.60000 88.5 D023N High Add Wide Digit Repeater"));
        QCOMPARE(line("199 "), QString("199 174.00000 - None None High Add Wide Digit"));
        QVERIFY2(run.out.contains("Freq Range: 136-174MHz"), qPrintable(run.out));
        QVERIFY2(run.out.contains("Contacts: 2"), qPrintable(run.out));
        QVERIFY2(run.out.contains(QRegularExpression(R"(1\s+0000001\s+Name 1\s+Group call)")), qPrintable(run.out));
        QVERIFY2(run.out.contains(QRegularExpression(R"(2\s+1234567\s+Bob\s+Single call)")), qPrintable(run.out));
    }

    // A FIFO, a device or a link loop is refused at once with a message, by info (a FIFO used
    // to block it for ever) and by new (which used to put a regular file in its place).
    void notAFileIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // Builds three rows for each verb, one for each kind of node. The reason column is the
        // substring expected on stderr.
        for (const char* verb : {"info", "new"}) {
            QTest::addRow("%s fifo", verb) << verb << "fifo" << "named pipe (FIFO)";
            QTest::addRow("%s device", verb) << verb << "device" << "character device";
            QTest::addRow("%s link loop", verb) << verb << "link loop" << "symbolic links";
        }
    }
    void notAFileIsRefusedAtOnce()
    {
        QFETCH(QString, verb);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Each row gets its own directory, separate from dir_, so the nodes never mix with the
        // other tests' files.
        QTemporaryDir dir;
        const QByteArray node = QFile::encodeName(dir.filePath("plug.dat"));
        if (kind == "fifo") {
            // The FIFO has no writer. Opening it for reading without checking its type first would
            // block until RunCli's 30 s timeout.
            QCOMPARE(::mkfifo(node.constData(), 0666), 0);
        } else if (kind == "device") {
            // The superuser makes a node of /dev/zero's device; anyone else links to it.
            if (::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
                QCOMPARE(::symlink("/dev/zero", node.constData()), 0);
        } else {
            // The two links point at each other, so resolving either one fails with a loop.
            QCOMPARE(::symlink("loop.dat", node.constData()), 0);
            QCOMPARE(::symlink("plug.dat", QFile::encodeName(dir.filePath("loop.dat")).constData()), 0);
        }
        // lstat records the node's own type without following links, so a later replacement by a
        // regular file would show up in st_mode.
        struct stat before {};
        QCOMPARE(::lstat(node.constData(), &before), 0);
        // QDir::System is needed for the FIFO, the device node and the dangling links to be listed
        // at all. The listing is compared again after the run.
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);

        const Run run = RunCli({verb, dir.filePath("plug.dat")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QVERIFY2(run.err.contains(dir.filePath("plug.dat")), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        struct stat after {};
        QCOMPARE(::lstat(node.constData(), &after), 0);
        // The node must keep its type. For "new", this means no regular file has taken its place.
        QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        // The same entries must remain: no temporary or partial file is left beside the node.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 entries);
    }

    // Under a file size limit smaller than a codeplug, new ends with a message and leaves no
    // file, even with SIGXFSZ at its default action (the program must ignore it itself).
    void newUnderAFileSizeLimit()
    {
        QTemporaryDir dir;
        // Runs in the child only. It resets SIGXFSZ to its default action, which would kill the
        // process, and lowers only the soft limit to 1000 bytes. getrlimit is called first so the
        // hard limit keeps its value.
        const Run run = RunCli({"new", dir.filePath("new.dat")}, [] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1000;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        // Exit code 1 rather than -1: the program survived SIGXFSZ and reported the failed write
        // itself.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("file size limit"), qPrintable(run.err));
        // The directory must be empty afterwards: no partial codeplug and no temporary file.
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }

    // Replacing a file on a file system mounted read-only names the file system, not the
    // file, as the reason. Needs a mount namespace of its own; skipped where there is none.
    void readOnlyFileSystemIsNamed()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
            QSKIP("unshare is not installed");
        QTemporaryDir dir;
        QProcess shell;
        // unshare -m gives sh a mount namespace of its own. In the script, $0 is the CLI and $1
        // the directory. The first "new" creates a.dat on a fresh tmpfs with its stderr discarded,
        // then the mount is made read-only. exec makes the second "new", which must replace the
        // existing file, supply the exit code and stderr.
        shell.start(QStringLiteral("unshare"),
                    {"-m", "sh", "-c",
                     "mount -t tmpfs tmpfs \"$1\" && \"$0\" new \"$1/a.dat\" 2>/dev/null"
                     " && mount -o remount,ro \"$1\" && echo ready && exec \"$0\" new \"$1/a.dat\"",
                     QStringLiteral(DPMR_CLI_PATH), dir.path()});
        QVERIFY(shell.waitForFinished(30000));
        // "ready" appears only when mounting, the first run and the remount all succeeded. Without
        // it there is nothing to test, for example when mounting is not permitted.
        if (!shell.readAllStandardOutput().startsWith("ready"))
            QSKIP("no read-only file system can be mounted here");
        const QString err = QString::fromUtf8(shell.readAllStandardError());
        QCOMPARE(shell.exitCode(), 1);
        QVERIFY2(err.contains("the file system is read-only"), qPrintable(err));
    }

    void infoRefusesWhatIsNotACodeplug_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message");
        // A size of -1 means no file is created at all. 0 and 100 write a file of that many 0x11
        // bytes.
        QTest::newRow("short") << 100 << "is 100 bytes long";
        QTest::newRow("empty") << 0 << "is empty";
        QTest::newRow("missing") << -1 << "Could not open";
    }
    void infoRefusesWhatIsNotACodeplug()
    {
        QFETCH(int, size);
        QFETCH(QString, message);
        // Produces bad100.dat, bad0.dat and bad-1.dat in dir_.
        const QString file = Path(QString("bad%1.dat").arg(size));
        if (size >= 0) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QByteArray(size, '\x11'));
        }
        const Run run = RunCli({"info", file});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }
};

// Runs the tests under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(TestCliNewInfo)
#include "test_cli_new_info.moc"
