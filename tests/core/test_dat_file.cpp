// Opening and saving .dat files.
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "operations/new_codeplug.h"

using namespace dpmr;
namespace fs = std::filesystem;

namespace {

QByteArray Pattern(int size, int seed)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return data;
}

void WriteFile(const fs::path& path, const QByteArray& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.constData(), data.size());
}

QByteArray ReadFile(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray ImageBytes(const Codeplug& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), kImageSize);
}

QStringList FolderEntries(const fs::path& folder)
{
    QStringList names;
    for (const auto& entry : fs::directory_iterator(folder))
        names << QString::fromStdString(entry.path().filename().string());
    names.sort();
    return names;
}

}  // namespace

class TestDatFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    fs::path Path(const char* name) const { return fs::path(dir_.path().toStdString()) / name; }

private slots:
    void opening_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("outcome");
        QTest::newRow("exact image") << kImageSize << int(OpenOutcome::Loaded);
        QTest::newRow("one byte more: first 16384 used") << kImageSize + 1 << int(OpenOutcome::Loaded);
        QTest::newRow("much longer") << 3 * kImageSize << int(OpenOutcome::Loaded);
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

        Codeplug image;
        WriteNewCodeplugDefaults(image, kStartupBand);
        const Codeplug before = image;
        const OpenResult result = OpenDatFile(path, image);

        QCOMPARE(int(result.outcome), outcome);
        if (outcome == int(OpenOutcome::Loaded)) {
            QVERIFY(result.ok());
            QCOMPARE(ImageBytes(image), content.left(kImageSize));
        } else {
            QVERIFY(image == before);
        }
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
        QTest::newRow("missing") << "missing.dat" << false;
        QTest::newRow("folder") << "folder.dat" << true;
    }
    void openingFailuresNameTheFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, makeFolder);
        const fs::path path = Path(name.toUtf8().constData());
        if (makeFolder)
            fs::create_directory(path);
        Codeplug image;
        const OpenResult result = OpenDatFile(path, image);
        QCOMPARE(result.outcome, OpenOutcome::Failed);
        QVERIFY(image == Codeplug());
        QVERIFY2(QString::fromStdString(result.message).contains(QString::fromStdString(path.string())),
                 result.message.c_str());
    }

    void saveWritesExactlyTheImage()
    {
        const fs::path path = Path("save.dat");
        Codeplug image;
        WriteNewCodeplugDefaults(image, kStartupBand);
        image.setByte(0x0000, 0x42);  // header area included
        image.setByte(0x3FFF, 0x17);
        QVERIFY(SaveDatFile(path, image).ok);
        QCOMPARE(ReadFile(path), ImageBytes(image));

        Codeplug reopened;
        QCOMPARE(OpenDatFile(path, reopened).outcome, OpenOutcome::Loaded);
        QVERIFY(reopened == image);
    }

    void saveReplacesALongerFileAndLeavesNoTemporary()
    {
        const fs::path folder = Path("replace");
        fs::create_directory(folder);
        const fs::path path = folder / "old.dat";
        WriteFile(path, Pattern(3 * kImageSize, 1));
        ::chmod(path.c_str(), 0640);
        Codeplug image;
        QVERIFY(SaveDatFile(path, image).ok);
        QCOMPARE(fs::file_size(path), std::uintmax_t(kImageSize));
        QCOMPARE(FolderEntries(folder), QStringList{"old.dat"});
        QCOMPARE(fs::status(path).permissions() & fs::perms::all,
                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }

    void saveThroughALinkReplacesTheTarget()
    {
        const fs::path target = Path("target.dat");
        const fs::path link = Path("link.dat");
        WriteFile(target, Pattern(kImageSize, 5));
        fs::create_symlink(target, link);
        Codeplug image;
        QVERIFY(SaveDatFile(link, image).ok);
        QVERIFY(fs::is_symlink(link));
        QCOMPARE(ReadFile(target), ImageBytes(image));
    }

    void saveFailingPartWayKeepsThePreviousFile()
    {
        // A file size limit makes the write fail after the first bytes, as a full disk would.
        const fs::path folder = Path("partway");
        fs::create_directory(folder);
        const fs::path path = folder / "keep.dat";
        const QByteArray previous = Pattern(kImageSize, 11);
        WriteFile(path, previous);

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 1000;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const Status status = SaveDatFile(path, Codeplug());
        ::setrlimit(RLIMIT_FSIZE, &saved);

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
        if (::geteuid() == 0 && what == "read-only folder")
            QSKIP("permissions do not stop the superuser");
        const fs::path folder = Path(("fail-" + what.toStdString()).c_str());
        fs::path path = folder / "keep.dat";
        const QByteArray previous = Pattern(kImageSize, 9);
        if (what == "missing folder") {
            path = folder / "nowhere" / "keep.dat";
        } else {
            fs::create_directories(folder);
            if (what == "target is a folder")
                fs::create_directory(path);
            else
                WriteFile(path, previous);
            if (what == "read-only file")
                fs::permissions(path, fs::perms::owner_read);
            if (what == "read-only folder")
                fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }

        const Status status = SaveDatFile(path, Codeplug());

        if (what == "read-only folder")
            fs::permissions(folder, fs::perms::owner_all);
        QVERIFY(!status.ok);
        QVERIFY2(QString::fromStdString(status.message).contains(QString::fromStdString(path.string())),
                 status.message.c_str());
        if (what.startsWith("read-only")) {
            QCOMPARE(ReadFile(path), previous);
            QCOMPARE(FolderEntries(folder), QStringList{"keep.dat"});
        }
    }
};

QTEST_APPLESS_MAIN(TestDatFile)
#include "test_dat_file.moc"
