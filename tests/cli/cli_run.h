// Running dpmr-cps-cli as a script would, and the files around it, for the CLI tests.
#pragma once

#include <QtTest>

namespace clitest {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

inline Run RunCli(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(DPMR_CLI_PATH), args);
    Run run;
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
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
