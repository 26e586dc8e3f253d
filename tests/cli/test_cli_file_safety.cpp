// What dpmr-cps-cli does with the files around it when things go wrong: outputs that cannot
// be written (a full disk, /dev/full), outputs that are an input, two writers of one file,
// and a save ended by a signal. Every failure is a message and an exit status that is not 0,
// and nothing that was there before is lost.
#include <QtTest>

#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "cli_run.h"

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/codeplug_text.h"

using namespace dpmr;
using namespace clitest;

namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// "DAT", "DAT2", "CSV", "TEXT" and "DISK/name" in the arguments stand for the files of a test.
QStringList Arguments(QStringList args, const QTemporaryDir& dir, const QString& disk)
{
    for (QString& arg : args) {
        if (arg == "DAT" || arg == "DAT2")
            arg = dir.filePath(arg.toLower() + ".dat");
        else if (arg == "CSV")
            arg = dir.filePath("in.csv");
        else if (arg == "TEXT")
            arg = dir.filePath("plug.txt");
        else if (arg.startsWith("DISK/"))
            arg = disk + arg.mid(4);
    }
    return args;
}

// The files the tests read: two codeplugs of different bands, a channel list, and a text.
void WriteInputs(const QTemporaryDir& dir)
{
    WriteFile(dir.filePath("dat.dat"), Bytes(NewCodeplug()));
    WriteFile(dir.filePath("dat2.dat"), Bytes(NewCodeplug({13600000, 17400000})));
    WriteFile(dir.filePath("in.csv"), "Location,Name,Frequency\n5,Five,446.1\n");
    WriteFile(dir.filePath("plug.txt"), QByteArray::fromStdString(WriteCodeplugText(NewCodeplug())));
}

// Holds the advisory lock every writer of a file takes, as another program changing the file.
class HeldLock {
public:
    explicit HeldLock(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock() { release(); }
    bool locked() const { return locked_; }
    void release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    bool locked_ = false;
};

}  // namespace

class TestCliFileSafety : public QObject {
    Q_OBJECT

private slots:
    // Every verb that writes, with its output on a disk that is full: the output to standard
    // output (also /dev/full) or to a file, and the files changed in place. The verb says
    // why, ends with a status that is not 0, leaves no temporary file and keeps the file it
    // would have replaced.
    void outputsThatCannotBeWritten_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("plugOnDisk");  // DISK/plug.dat, a copy of DAT, is on the disk
        QTest::addColumn<QString>("stdoutName");
        const auto toStdout = [](const char* name, QStringList args) {
            QTest::newRow(name) << args << false << "out.txt";
        };
        toStdout("export", {"export", "DAT"});
        toStdout("export-csv", {"export-csv", "DAT"});
        toStdout("export-contacts", {"export-contacts", "DAT"});
        toStdout("info", {"info", "DAT"});
        toStdout("diff", {"diff", "DAT", "DAT2"});
        toStdout("check", {"check", "DAT"});
        toStdout("help", {"--help"});
        const auto toFile = [](const char* name, QStringList args, bool plugOnDisk) {
            QTest::newRow(name) << args << plugOnDisk << QString();
        };
        toFile("new", {"new", "DISK/new.dat"}, false);
        toFile("export to a file", {"export", "DAT", "DISK/out.txt"}, false);
        toFile("export-csv to a file", {"export-csv", "DAT", "DISK/out.csv"}, false);
        toFile("export-contacts to a file", {"export-contacts", "DAT", "DISK/out.csv"}, false);
        toFile("import over a file", {"import", "TEXT", "DISK/plug.dat"}, true);
        toFile("check --fix to a file", {"check", "--fix", "DISK/fixed.dat", "DAT"}, false);
        toFile("check --fix in place", {"check", "--fix", "DISK/plug.dat", "DISK/plug.dat"}, true);
        toFile("import-csv in place", {"import-csv", "DISK/plug.dat", "CSV"}, true);
        toFile("import-contacts in place", {"import-contacts", "DISK/plug.dat", "CSV"}, true);
    }
    void outputsThatCannotBeWritten()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, plugOnDisk);
        QFETCH(QString, stdoutName);
        QTemporaryDir dir;
        WriteInputs(dir);
        if (args.endsWith("CSV") && args.first() == "import-contacts")
            WriteFile(dir.filePath("in.csv"), "Name,Number,CallType\nBase,1,Group call\n");
        QDir(dir.path()).mkdir("disk");
        QDir(dir.path()).mkdir("back");
        const QString filler = dir.filePath("filler");
        WriteFile(filler, QByteArray(4096, 'x'));
        QFile::copy(dir.filePath("dat.dat"), dir.filePath("plug.dat"));

        if (!stdoutName.isEmpty()) {
            const Run full = RunCli(Arguments(args, dir, dir.filePath("disk")), "/dev/full");
            QVERIFY2(full.exitCode > 0, qPrintable(QString("exit %1: %2").arg(full.exitCode).arg(full.err)));
            QVERIFY2(full.err.contains("cannot write to standard output: No space left on device"),
                     qPrintable(full.err));
        }

        // The disk holds the filler (and the codeplug) and not one byte more.
        SmallDisk disk{dir.filePath("disk"), plugOnDisk ? 20 : 4, {filler}, stdoutName, dir.filePath("back")};
        if (plugOnDisk)
            disk.files << dir.filePath("plug.dat");
        const std::optional<Run> run = RunCliOnSmallDisk(disk, Arguments(args, dir, disk.folder));
        if (!run)
            QSKIP("no small tmpfs can be mounted here (it needs the superuser and unshare)");
        QVERIFY2(run->exitCode > 0, qPrintable(QString("exit %1: %2").arg(run->exitCode).arg(run->err)));
        QVERIFY2(run->err.contains("no space left on device", Qt::CaseInsensitive), qPrintable(run->err));
        QStringList expected{"filler"};
        if (plugOnDisk)
            expected << "plug.dat";
        if (!stdoutName.isEmpty())
            expected << stdoutName;
        expected.sort();
        QCOMPARE(Entries(dir.filePath("back")), expected);
        if (plugOnDisk)
            QCOMPARE(ReadFile(dir.filePath("back/plug.dat")), Bytes(NewCodeplug()));
    }

    // An output that is the same file as an input (by name, or through a link) would destroy
    // the input: refused before anything is opened, with the input left byte for byte.
    void outputThatIsAnInputIsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("export X X") << QStringList{"export", "DAT", "DAT"} << "are the same file";
        QTest::newRow("export X link-to-X") << QStringList{"export", "DAT", "LINK"} << "are the same file";
        QTest::newRow("export-csv X X") << QStringList{"export-csv", "DAT", "DAT"} << "are the same file";
        QTest::newRow("export-contacts X X") << QStringList{"export-contacts", "DAT", "DAT"} << "are the same file";
        QTest::newRow("import T T") << QStringList{"import", "DAT", "DAT"} << "are the same file";
        QTest::newRow("import-csv X X") << QStringList{"import-csv", "DAT", "LINK"} << "are the same file";
        QTest::newRow("import-contacts X X") << QStringList{"import-contacts", "DAT", "DAT"} << "are the same file";
        QTest::newRow("read --trace X X") << QStringList{"read", "--trace", "DAT", "--port", "/nonexistent", "DAT"}
                                          << "is the codeplug file";
        QTest::newRow("read --trace link-to-X X")
            << QStringList{"read", "--trace", "LINK", "--port", "/nonexistent", "DAT"} << "is the codeplug file";
        QTest::newRow("write --trace X X") << QStringList{"write", "--trace", "DAT", "--port", "/nonexistent", "DAT"}
                                           << "is the codeplug file";
    }
    void outputThatIsAnInputIsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file = dir.filePath("plug.dat");
        WriteFile(file, Bytes(NewCodeplug()));
        QVERIFY(QFile::link(file, dir.filePath("link.dat")));
        args.replaceInStrings(QRegularExpression("^DAT$"), file);
        args.replaceInStrings(QRegularExpression("^LINK$"), dir.filePath("link.dat"));

        const Run run = RunCli(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(ReadFile(file), Bytes(NewCodeplug()));
        QCOMPARE(Entries(dir.path()), (QStringList{"link.dat", "plug.dat"}));
    }

    // Two imports into one file at the same time: each that says it imported finds its
    // channel in the file; one that did not says the file is in use and changed nothing.
    void twoImportsAtOnceKeepBothUpdates()
    {
        QTemporaryDir dir;
        const QString dat = dir.filePath("plug.dat");
        WriteFile(dat, Bytes(NewCodeplug()));
        WriteFile(dir.filePath("a.csv"), "Location,Name,Frequency\n5,Five,446.1\n");
        WriteFile(dir.filePath("b.csv"), "Location,Name,Frequency\n6,Six,446.2\n");
        for (int round = 0; round < 5; ++round) {
            QProcess a;
            QProcess b;
            a.start(QStringLiteral(DPMR_CLI_PATH), {"import-csv", dat, dir.filePath("a.csv")});
            b.start(QStringLiteral(DPMR_CLI_PATH), {"import-csv", dat, dir.filePath("b.csv")});
            QVERIFY(a.waitForFinished(30000) && b.waitForFinished(30000));
            const QByteArray text = RunCli({"export-csv", dat}).out;
            for (QProcess* p : {&a, &b}) {
                const QString err = QString::fromUtf8(p->readAllStandardError());
                const bool isA = p == &a;
                if (p->exitCode() == 0)
                    QVERIFY2(text.contains(isA ? "\r\n5,Five," : "\r\n6,Six,"), text.constData());
                else
                    QVERIFY2(err.contains("is in use"), qPrintable(err));
            }
            WriteFile(dat, Bytes(NewCodeplug()));
        }
    }

    // While another program holds the file, a verb waits a little, then says so and changes
    // nothing, whether it changes the file in place or replaces it.
    void aFileInUseIsLeftAlone_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("import-csv") << QStringList{"import-csv", "DAT", "CSV"} << "is in use";
        QTest::newRow("new") << QStringList{"new", "DAT"} << "another program is changing it";
    }
    void aFileInUseIsLeftAlone()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir dir;
        WriteInputs(dir);
        const QByteArray before = ReadFile(dir.filePath("dat.dat"));
        const QStringList entries = Entries(dir.path());
        HeldLock lock(dir.filePath("dat.dat"));
        QVERIFY(lock.locked());

        const Run run = RunCli(Arguments(args, dir, {}));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(ReadFile(dir.filePath("dat.dat")), before);
        QCOMPARE(Entries(dir.path()), entries);
    }

    // A save is held at its rename by another writer's lock, so that its temporary file can be
    // seen: it is private from the moment it is made (the file it replaces holds keys and is
    // 0600). Ended then by a signal, the save leaves no temporary file and the old file as it
    // was; let go, it replaces the file, which keeps its mode.
    void aSaveEndedBySignal_data()
    {
        QTest::addColumn<int>("signal");  // 0: none, the lock is let go
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("no signal") << 0;
    }
    void aSaveEndedBySignal()
    {
        QFETCH(int, signal);
        QTemporaryDir dir;
        const QString dat = dir.filePath("plug.dat");
        const QByteArray before = Bytes(NewCodeplug({13600000, 17400000}));
        WriteFile(dat, before);
        QVERIFY(QFile::setPermissions(dat, QFile::ReadOwner | QFile::WriteOwner));
        HeldLock lock(dat);
        QVERIFY(lock.locked());
        const int watch = ::inotify_init1(IN_CLOEXEC);
        QVERIFY(watch >= 0 && ::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_CREATE) >= 0);

        QProcess save;
        save.start(QStringLiteral(DPMR_CLI_PATH), {"new", dat});
        QVERIFY(save.waitForStarted());
        // The temporary file as soon as it is made; its mode is the one open() gave it.
        pollfd ready{watch, POLLIN, 0};
        QVERIFY2(::poll(&ready, 1, 10000) == 1, "no temporary file was made");
        alignas(inotify_event) char buffer[4096];
        const ssize_t got = ::read(watch, buffer, sizeof buffer);
        ::close(watch);
        QVERIFY(got > 0);
        const auto* event = reinterpret_cast<const inotify_event*>(buffer);
        const QString temp = dir.filePath(QString::fromLocal8Bit(event->name));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(temp).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0077, mode_t(0));

        if (signal != 0) {
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(temp).size() == kImageSize, 10000);  // waiting at the lock now
            ::kill(static_cast<pid_t>(save.processId()), signal);
            QVERIFY(save.waitForFinished(10000));
            QCOMPARE(save.exitStatus(), QProcess::CrashExit);
            QCOMPARE(ReadFile(dat), before);
        } else {
            lock.release();
            QVERIFY(save.waitForFinished(10000));
            QCOMPARE(save.exitCode(), 0);
            QCOMPARE(ReadFile(dat), Bytes(NewCodeplug()));
            QCOMPARE(QFileInfo(dat).permissions() & 0x0077, QFileDevice::Permissions());
        }
        QCOMPARE(Entries(dir.path()), QStringList{"plug.dat"});
    }

    // A read whose file cannot be written is refused before the transfer (which takes 22
    // seconds with a radio), not after it: the message names the file, not the port.
    void readRefusesAFileItCannotWriteFirst()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("no-such-folder/read.dat");
        const Run run = RunCli({"read", "--quiet", "--port", dir.filePath("no-such-port"), file});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("Could not save the file " + file), qPrintable(run.err));
        QVERIFY2(!run.err.contains("Could not open the port"), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestCliFileSafety)
#include "test_cli_file_safety.moc"
