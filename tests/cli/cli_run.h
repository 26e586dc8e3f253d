// Running dpmr-cps-cli as a script would, and the files around it, for the CLI tests.
#pragma once

#include <QtTest>

#include <unistd.h>

#include <optional>

#include "codeplug/codeplug.h"
#include "operations/new_codeplug.h"

namespace clitest {

// The bytes of an image, as a .dat file holds them.
inline QByteArray Bytes(const dpmr::Codeplug& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), dpmr::kImageSize);
}

// The image of a new codeplug of a band.
inline dpmr::Codeplug NewCodeplug(dpmr::BandLimits band = dpmr::kStartupBand)
{
    dpmr::Codeplug image;
    dpmr::WriteNewCodeplugDefaults(image, band);
    return image;
}

struct Run {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs the CLI; a run that does not end within 30 s is killed and reported with exit code -1.
// With stdoutFile its standard output goes to that file ("/dev/full" for a full disk).
inline Run RunCli(const QStringList& args, const QString& stdoutFile = {})
{
    QProcess process;
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    process.start(QStringLiteral(DPMR_CLI_PATH), args);
    Run run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A small file system for a run that must find the disk full: a tmpfs of sizeKiB, mounted in
// a mount namespace of the run's own over `folder`, so nothing outside the run sees it.
struct SmallDisk {
    QString folder;       // where it is mounted (an empty folder)
    int sizeKiB = 4;
    QStringList files;    // copied into it before the run
    QString stdoutName;   // the run's standard output goes to this file on it, when given
    QString back;         // afterwards its files are copied here, for the test to look at
};

// Runs the CLI on a small disk; nothing when this machine lets the test mount none (not the
// superuser, no unshare, no tmpfs): the caller skips then.
inline std::optional<Run> RunCliOnSmallDisk(const SmallDisk& disk, const QStringList& args)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        return std::nullopt;
    // $0 is the folder; the files come one per line. Exit 97: no tmpfs could be mounted.
    static const char kScript[] =
        "mount -t tmpfs -o size=\"$SMALL_KIB\"k tmpfs \"$0\" || exit 97\n"
        "IFS='\n'\n"
        "for f in $SMALL_FILES; do cp -p \"$f\" \"$0/\" || exit 97; done\n"
        "if [ -n \"$SMALL_STDOUT\" ]; then \"$@\" > \"$0/$SMALL_STDOUT\"; else \"$@\"; fi\n"
        "rc=$?\n"
        "cp -a \"$0/.\" \"$SMALL_BACK/\"\n"
        "exit $rc\n";
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SMALL_KIB", QString::number(disk.sizeKiB));
    env.insert("SMALL_FILES", disk.files.join('\n'));
    env.insert("SMALL_STDOUT", disk.stdoutName);
    env.insert("SMALL_BACK", disk.back);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("unshare"),
                  QStringList{"-m", "sh", "-c", kScript, disk.folder, QStringLiteral(DPMR_CLI_PATH)} + args);
    Run run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    if (run.exitCode == 97)
        return std::nullopt;
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace clitest
