// Opening and saving .dat files.
#include <QtTest>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/new_codeplug.h"

using namespace dpmr;
namespace fs = std::filesystem;

namespace {

// Fills size bytes with (i * 7 + seed) & 0xFF; for example, seed 3 gives 3, 10, 17. Different
// seeds let a test tell an earlier file from the saved image.
QByteArray Pattern(int size, int seed)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return data;
}

// Truncates any file already at path before writing the bytes.
void WriteFile(const fs::path& path, const QByteArray& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.constData(), data.size());
}

// A file that cannot be opened reads as an empty array, so a missing target fails a comparison
// with an image.
QByteArray ReadFile(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// All kImageSize bytes of the image, for comparison with file contents.
QByteArray ImageBytes(const Codeplug& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), kImageSize);
}

// Names are sorted so that comparisons do not depend on directory order. Every entry counts, so a
// temporary file left behind shows up.
QStringList FolderEntries(const fs::path& folder)
{
    QStringList names;
    for (const auto& entry : fs::directory_iterator(folder))
        names << QString::fromStdString(entry.path().filename().string());
    names.sort();
    return names;
}

// What a function run in a child process reported, and how the child ended. The child has
// a generous alarm, so that a call that hangs (a FIFO waiting for a writer) fails the test
// instead of stopping it; a child killed by a signal (SIGXFSZ, SIGALRM) is no clean exit.
struct ChildRun {
    // True when the child exited with status 0. The child gives 0 after writing its whole output
    // and 3 after a short write.
    bool exitedCleanly = false;
    // The signal that ended the child, or 0 when it exited.
    int signal = 0;
    // Everything the work function returned, as read from the pipe.
    std::string output;
};

ChildRun RunInChild(const std::function<std::string()>& work)
{
    int fds[2];
    // Without a pipe the run comes back with exitedCleanly false, which fails the caller's check.
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    // The child closes the read end, arms the alarm, and writes the work's result in one write
    // call.
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(60);
        const std::string out = work();
        // _exit ends the child without running the exit handlers and static destructors it shares
        // with the parent.
        const ssize_t written = ::write(fds[1], out.data(), out.size());
        ::_exit(written == static_cast<ssize_t>(out.size()) ? 0 : 3);
    }
    ::close(fds[1]);
    ChildRun run;
    char buffer[1024];
    ssize_t n = 0;
    // Reading ends at end of file, which comes because the parent closed its own write end. A read
    // cut short by a signal (EINTR) is retried.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            run.output.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child stopped by SIGALRM after 60 seconds, or by SIGXFSZ, is signalled rather than exited.
    // So exitedCleanly stays false and signal names the cause.
    run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}

// Makes a file system node of the named kind at path; false when this process cannot.
bool MakeNode(const QString& kind, const fs::path& path)
{
    // The FIFO is made with mode 0666, less the umask.
    if (kind == "fifo")
        return ::mkfifo(path.c_str(), 0666) == 0;
    if (kind == "character device")  // the same device as /dev/zero; needs the superuser
        return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    // Binding an AF_UNIX socket to path creates a socket node there, and it stays after the
    // descriptor is closed.
    if (kind == "socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The path plus its terminating NUL must fit in sun_path, hence >= rather than >.
        if (fd < 0 || path.native().size() >= sizeof address.sun_path)
            return false;
        std::strcpy(address.sun_path, path.c_str());
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    // Makes path.fifo as a FIFO and a link at path that holds only its file name, so the link
    // resolves within the same folder.
    if (kind == "link to fifo")
        return ::mkfifo((path.string() + ".fifo").c_str(), 0666) == 0 &&
               ::symlink((path.filename().string() + ".fifo").c_str(), path.c_str()) == 0;
    // path leads to path.b and path.b back to path, so following either fails with too many levels
    // of symbolic links.
    if (kind == "link loop")
        return ::symlink((path.filename().string() + ".b").c_str(), path.c_str()) == 0 &&
               ::symlink(path.filename().c_str(), (path.string() + ".b").c_str()) == 0;
    // Any other kind is unknown and counts as not made.
    return false;
}

// The kind of node at path, without following a link.
mode_t NodeType(const fs::path& path)
{
    // lstat reports the link itself, so a link replaced by a regular file shows a changed type. 0
    // means lstat failed.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

}  // namespace

class TestDatFile : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves the whole object, and each test uses its own names inside it.
    // The folder is removed when the object is destroyed.
    QTemporaryDir dir_;
    // Joins a file name onto the temporary folder.
    fs::path Path(const char* name) const { return fs::path(dir_.path().toStdString()) / name; }

private slots:
    void opening_data()
    {
        // Files at least one image long load, an empty file is reported as its own outcome, and
        // anything shorter fails.
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("outcome");
        QTest::newRow("exact image") << kImageSize << int(OpenOutcome::Loaded);
        // Only the first kImageSize bytes are taken, and the rest of the file is ignored.
        QTest::newRow("one byte more: first 16384 used") << kImageSize + 1 << int(OpenOutcome::Loaded);
        QTest::newRow("much longer") << 3 * kImageSize << int(OpenOutcome::Loaded);
        // An empty file leaves the image as it was.
        QTest::newRow("empty leaves the image") << 0 << int(OpenOutcome::EmptyFile);
        QTest::newRow("one byte short refused") << kImageSize - 1 << int(OpenOutcome::Failed);
        QTest::newRow("100 bytes refused") << 100 << int(OpenOutcome::Failed);
    }
    void opening()
    {
        QFETCH(int, size);
        QFETCH(int, outcome);
        const fs::path path = Path("open.dat");
        const QByteArray content = Pattern(size, 3);
        WriteFile(path, content);

        // Defaults go in first, and a refused or empty file must leave exactly these bytes.
        Codeplug image;
        WriteNewCodeplugDefaults(image, kStartupBand);
        const Codeplug before = image;
        const OpenResult result = OpenDatFile(path, image);

        QCOMPARE(int(result.outcome), outcome);
        if (outcome == int(OpenOutcome::Loaded)) {
            QVERIFY(result.ok());
            // The loaded bytes are the file's first kImageSize bytes.
            QCOMPARE(ImageBytes(image), content.left(kImageSize));
        } else {
            QVERIFY(image == before);
        }
        // The message names the path, the file's size in bytes, and 16384, the size an image
        // needs.
        if (outcome == int(OpenOutcome::Failed)) {
            QVERIFY(!result.ok());
            const QString message = QString::fromStdString(result.message);
            QVERIFY2(message.contains(QString::fromStdString(path.string())), qPrintable(message));
            QVERIFY2(message.contains(QString::number(size) + " bytes"), qPrintable(message));
            QVERIFY2(message.contains("16384"), qPrintable(message));
        }
    }

    void openingFailuresNameTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("makeFolder");
        // A path with no file behind it and a path that is a folder both fail.
        QTest::newRow("missing") << "missing.dat" << false;
        QTest::newRow("folder") << "folder.dat" << true;
    }
    void openingFailuresNameTheFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, makeFolder);
        // Path takes a const char*, so the name goes through UTF-8.
        const fs::path path = Path(name.toUtf8().constData());
        if (makeFolder)
            fs::create_directory(path);
        Codeplug image;
        const OpenResult result = OpenDatFile(path, image);
        QCOMPARE(result.outcome, OpenOutcome::Failed);
        // Neither failure may touch the image.
        QVERIFY(image == Codeplug());
        QVERIFY2(QString::fromStdString(result.message).contains(QString::fromStdString(path.string())),
                 result.message.c_str());
    }

    // Neither opening nor saving may wait on, read from or replace anything that is not a
    // regular file: a FIFO would block until a writer comes, /dev/zero would "open" as an
    // image of zeros, and a save used to put a regular file in the node's place.
    void onlyRegularFilesAreOpenedOrReplaced_data()
    {
        // reason holds words that the refusal message must contain for that kind of node.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fifo") << "fifo" << "named pipe (FIFO)";
        QTest::newRow("link to fifo") << "link to fifo" << "named pipe (FIFO)";
        QTest::newRow("character device") << "character device" << "character device";
        QTest::newRow("socket") << "socket" << "socket";
        // A loop of two links cannot be resolved at all.
        QTest::newRow("link loop") << "link loop" << "symbolic links";
    }
    void onlyRegularFilesAreOpenedOrReplaced()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Each kind gets its own folder, so the entry list covers only this node.
        const fs::path folder = Path(("node-" + kind.toStdString()).c_str());
        fs::create_directory(folder);
        const fs::path path = folder / "plug.dat";
        // Making a character device needs the superuser, so that row is skipped otherwise.
        if (!MakeNode(kind, path))
            QSKIP("this process cannot make such a node here");
        // The type and folder listing are taken before the calls. They show afterwards that the
        // save neither replaced the node nor left a file beside it.
        const mode_t type = NodeType(path);
        const QStringList entries = FolderEntries(folder);

        // The child reports "opened" or "refused", then "untouched" when the image still equals a
        // default Codeplug, then the message.
        const ChildRun opened = RunInChild([&] {
            Codeplug image;
            const OpenResult result = OpenDatFile(path, image);
            return std::string(result.ok() ? "opened " : "refused ") + (image == Codeplug() ? "untouched " : "changed ") +
                   result.message;
        });
        QVERIFY2(opened.exitedCleanly, qPrintable(QString("open did not return (signal %1)").arg(opened.signal)));
        // The open must be refused and must leave the image untouched.
        QVERIFY2(opened.output.starts_with("refused untouched "), opened.output.c_str());
        QVERIFY2(QString::fromStdString(opened.output).contains(reason), opened.output.c_str());
        QVERIFY2(QString::fromStdString(opened.output).contains(QString::fromStdString(path.string())),
                 opened.output.c_str());

        // Saving also runs in a child, since writing to a FIFO could block the same way.
        const ChildRun saved = RunInChild([&] {
            const Status status = SaveDatFile(path, Codeplug());
            return std::string(status.ok ? "saved " : "refused ") + status.message;
        });
        QVERIFY2(saved.exitedCleanly, qPrintable(QString("save did not return (signal %1)").arg(saved.signal)));
        QVERIFY2(saved.output.starts_with("refused "), saved.output.c_str());
        QVERIFY2(QString::fromStdString(saved.output).contains(reason), saved.output.c_str());
        // The node keeps its type, and no temporary or replacement file appears in the folder.
        QCOMPARE(NodeType(path), type);
        QCOMPARE(FolderEntries(folder), entries);
    }

    // A save run by the superuser over a user's file leaves the file the user's.
    void saveKeepsOwnerAndGroup()
    {
        if (::geteuid() != 0)
            QSKIP("only the superuser can give a file to another user");
        const fs::path path = Path("owned.dat");
        WriteFile(path, Pattern(kImageSize, 2));
        // Any numeric owner and group will do; they need no matching accounts.
        QCOMPARE(::chown(path.c_str(), 4321, 8765), 0);
        QCOMPARE(::chmod(path.c_str(), 0640), 0);

        QVERIFY(SaveDatFile(path, Codeplug()).ok);

        struct stat info {};
        QCOMPARE(::stat(path.c_str(), &info), 0);
        // Owner, group and mode 0640 are those set before the save, while the content is the new
        // image.
        QCOMPARE(info.st_uid, uid_t(4321));
        QCOMPARE(info.st_gid, gid_t(8765));
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
        QCOMPARE(ReadFile(path), ImageBytes(Codeplug()));
    }

    // A file size limit below one image is a refusal with a message, not a process killed
    // part-way with a temporary file left behind. The child keeps SIGXFSZ's default action,
    // so the save must not depend on the program having ignored it.
    void sizeLimitIsAMessage_data()
    {
        // limit is the soft file size limit, in bytes, set in the child.
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("saves");
        QTest::newRow("no room at all") << 0 << false;
        QTest::newRow("part of an image") << 1000 << false;
        QTest::newRow("one byte short") << kImageSize - 1 << false;
        // A limit equal to the image size is enough to save.
        QTest::newRow("exactly an image") << kImageSize << true;
    }
    void sizeLimitIsAMessage()
    {
        QFETCH(int, limit);
        QFETCH(bool, saves);
        // Each row has its own folder, so the listing shows only keep.dat when nothing is left
        // behind.
        const fs::path folder = Path(("limit-" + std::to_string(limit)).c_str());
        fs::create_directory(folder);
        const fs::path path = folder / "keep.dat";
        const QByteArray previous = Pattern(kImageSize, 11);
        WriteFile(path, previous);

        const ChildRun run = RunInChild([&] {
            std::signal(SIGXFSZ, SIG_DFL);
            // Reading the limits first keeps the hard limit. Only the soft limit is lowered, which
            // any process may do.
            rlimit small {};
            ::getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = static_cast<rlim_t>(limit);
            // A failed setrlimit returns text that matches neither expected output.
            if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
                return std::string("setrlimit failed");
            const Status status = SaveDatFile(path, Codeplug());
            return std::string(status.ok ? "saved " : "refused ") + status.message;
        });

        QVERIFY2(run.exitedCleanly, qPrintable(QString("the save was killed (signal %1)").arg(run.signal)));
        // In every row the folder holds only keep.dat after the save.
        QCOMPARE(FolderEntries(folder), QStringList{"keep.dat"});
        if (saves) {
            // A successful save reports exactly "saved ", with an empty message.
            QCOMPARE(QString::fromStdString(run.output), QString("saved "));
            QCOMPARE(ReadFile(path), ImageBytes(Codeplug()));
            return;
        }
        const QString message = QString::fromStdString(run.output);
        QVERIFY2(message.startsWith("refused "), qPrintable(message));
        // The refusal names the file size limit and the path, and the previous content stays.
        QVERIFY2(message.contains("file size limit"), qPrintable(message));
        QVERIFY2(message.contains(QString::fromStdString(path.string())), qPrintable(message));
        QCOMPARE(ReadFile(path), previous);
    }

    void saveWritesExactlyTheImage()
    {
        const fs::path path = Path("save.dat");
        Codeplug image;
        WriteNewCodeplugDefaults(image, kStartupBand);
        // 0x3FFF is the last byte of the image, so both ends of the file are checked.
        image.setByte(0x0000, 0x42);  // header area included
        image.setByte(0x3FFF, 0x17);
        QVERIFY(SaveDatFile(path, image).ok);
        QCOMPARE(ReadFile(path), ImageBytes(image));

        Codeplug reopened;
        // Reopening the saved file gives back the same image.
        QCOMPARE(OpenDatFile(path, reopened).outcome, OpenOutcome::Loaded);
        QVERIFY(reopened == image);
    }

    void saveReplacesALongerFileAndLeavesNoTemporary()
    {
        const fs::path folder = Path("replace");
        fs::create_directory(folder);
        const fs::path path = folder / "old.dat";
        // The old file is three images long and has mode 0640.
        WriteFile(path, Pattern(3 * kImageSize, 1));
        ::chmod(path.c_str(), 0640);
        Codeplug image;
        QVERIFY(SaveDatFile(path, image).ok);
        // The file ends exactly at kImageSize, so no tail of the old content remains.
        QCOMPARE(fs::file_size(path), std::uintmax_t(kImageSize));
        // Only old.dat is in the folder, so no temporary is left.
        QCOMPARE(FolderEntries(folder), QStringList{"old.dat"});
        // Permissions after the save are still 0640: owner read and write, group read.
        QCOMPARE(fs::status(path).permissions() & fs::perms::all,
                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }

    // Saving through a link keeps the link and writes the file it leads to: an existing one,
    // one that does not exist yet (a link made ahead of the file), or one that a relative
    // link names from its own folder.
    void saveThroughALinkWritesItsTarget_data()
    {
        QTest::addColumn<QString>("linkTo");  // as the link holds it
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("existing target") << "target.dat" << true;
        QTest::newRow("dangling link") << "target.dat" << false;
        QTest::newRow("relative, another folder") << "../elsewhere/target.dat" << false;
    }
    void saveThroughALinkWritesItsTarget()
    {
        QFETCH(QString, linkTo);
        QFETCH(bool, targetExists);
        // Each row gets its own folder, so the listings below see only this row's files.
        QTemporaryDir rowDir;
        const fs::path folder = rowDir.path().toStdString();
        fs::create_directories(folder / "here");
        fs::create_directories(folder / "elsewhere");
        const fs::path link = folder / "here" / "link.dat";
        // The link holds linkTo exactly as written, relative to the link's own folder.
        fs::create_symlink(linkTo.toStdString(), link);
        // The target is resolved against the link's folder: here/../elsewhere/target.dat becomes
        // elsewhere/target.dat.
        const fs::path target = (folder / "here" / linkTo.toStdString()).lexically_normal();
        if (targetExists)
            WriteFile(target, Pattern(kImageSize, 5));
        Codeplug image;
        image.setByte(0x0100, 0x42);
        const Status saved = SaveDatFile(link, image);
        QVERIFY2(saved.ok, saved.message.c_str());
        // The link must still be a link, not a regular file put in its place.
        QVERIFY(fs::is_symlink(link));
        QCOMPARE(ReadFile(target), ImageBytes(image));
        // Nothing else was made beside the link or the target: no temporary file is left.
        QStringList expected{"target.dat"};
        // The link appears in the target's listing only when the two share a folder.
        if (target.parent_path() == link.parent_path())
            expected << "link.dat";
        expected.sort();
        QCOMPARE(FolderEntries(target.parent_path()), expected);
    }

    // A name may be as long as the file system allows (255 bytes); the temporary file beside
    // it has a short name of its own.
    void longNamesCanBeSaved_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("242 bytes") << 242;
        QTest::newRow("255 bytes") << 255;
    }
    void longNamesCanBeSaved()
    {
        QFETCH(int, length);
        const fs::path folder = Path(("long-" + std::to_string(length)).c_str());
        fs::create_directory(folder);
        // length minus 4 'n' characters plus ".dat" gives exactly length bytes; for example, 251
        // plus 4 gives 255.
        const fs::path path = folder / (std::string(static_cast<std::size_t>(length) - 4, 'n') + ".dat");
        Codeplug image;
        // The first pass creates the file and the second replaces it, each with a different byte
        // at 0x0100.
        for (const bool replace : {false, true}) {
            image.setByte(0x0100, replace ? 2 : 1);
            const Status saved = SaveDatFile(path, image);
            QVERIFY2(saved.ok, saved.message.c_str());
            QCOMPARE(ReadFile(path), ImageBytes(image));
        }
        // There is one entry after both saves, so no temporary file remains.
        QCOMPARE(FolderEntries(folder).size(), 1);
    }

    void saveFailingPartWayKeepsThePreviousFile()
    {
        // A file size limit makes the write fail after the first bytes, as a full disk would.
        const fs::path folder = Path("partway");
        fs::create_directory(folder);
        const fs::path path = folder / "keep.dat";
        const QByteArray previous = Pattern(kImageSize, 11);
        WriteFile(path, previous);

        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // test process.
        std::signal(SIGXFSZ, SIG_IGN);
        // The current limits are kept and restored right after the save, so later tests run
        // without the 1000-byte limit.
        rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 1000;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const Status status = SaveDatFile(path, Codeplug());
        ::setrlimit(RLIMIT_FSIZE, &saved);

        // The save must fail and name the path. The old content must stay, with no other file in
        // the folder.
        QVERIFY(!status.ok);
        QVERIFY2(QString::fromStdString(status.message).contains(QString::fromStdString(path.string())),
                 status.message.c_str());
        QCOMPARE(ReadFile(path), previous);
        QCOMPARE(FolderEntries(folder), QStringList{"keep.dat"});
    }

    void failedSaveKeepsThePreviousFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("missing folder") << "missing folder";
        QTest::newRow("read-only folder") << "read-only folder";
        QTest::newRow("read-only file") << "read-only file";
        QTest::newRow("target is a folder") << "target is a folder";
    }
    void failedSaveKeepsThePreviousFile()
    {
        QFETCH(QString, what);
        // Folder permissions do not stop the superuser, so that row would save.
        if (::geteuid() == 0 && what == "read-only folder")
            QSKIP("permissions do not stop the superuser");
        const fs::path folder = Path(("fail-" + what.toStdString()).c_str());
        fs::path path = folder / "keep.dat";
        const QByteArray previous = Pattern(kImageSize, 9);
        if (what == "missing folder") {
            // Neither the row's folder nor its nowhere subfolder is created, so the path's parent
            // is missing.
            path = folder / "nowhere" / "keep.dat";
        } else {
            fs::create_directories(folder);
            // A folder named keep.dat stands where the file should be.
            if (what == "target is a folder")
                fs::create_directory(path);
            else
                WriteFile(path, previous);
            // The file becomes readable only, in a folder that stays writable.
            if (what == "read-only file")
                fs::permissions(path, fs::perms::owner_read);
            // The folder keeps read and search permission only, so its file can be read but no new
            // entry can be made in it.
            if (what == "read-only folder")
                fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }

        const Status status = SaveDatFile(path, Codeplug());

        // Write permission is given back so that the temporary folder can be removed at the end.
        if (what == "read-only folder")
            fs::permissions(folder, fs::perms::owner_all);
        QVERIFY(!status.ok);
        QVERIFY2(QString::fromStdString(status.message).contains(QString::fromStdString(path.string())),
                 status.message.c_str());
        // For the read-only rows, the old file must be unchanged and alone in its folder.
        if (what.startsWith("read-only")) {
            QCOMPARE(ReadFile(path), previous);
            QCOMPARE(FolderEntries(folder), QStringList{"keep.dat"});
        }
    }
};

// No QApplication is created for these tests.
QTEST_APPLESS_MAIN(TestDatFile)
#include "test_dat_file.moc"
