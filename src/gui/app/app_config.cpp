/*
 * Decides where settings, codeplug files and backups live, then reads and writes the Setup keys of
 * Program.ini. ResolveAppFolders runs first and its result goes to load, which points the written
 * IniFile at the config folder and reads each key with a fallback to the shared file. save, at
 * exit, writes only through that same IniFile. A writable executable folder holds everything and
 * leaves shared empty, which turns the fallback off.
 */
#include "app_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

bool IsFolderWritable(const QString& folder)
{
    // A missing folder, or a path naming a plain file, answers false without creating anything on
    // disk.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // The XXXXXX becomes a unique suffix, so an existing file is never touched, and the probe file
    // is removed again when probe goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
    return probe.open();
}

AppFolders ResolveAppFolders(const QString& exeFolder)
{
    AppFolders f;
    // Portable case: shared stays empty, so load never consults a second Program.ini.
    if (IsFolderWritable(exeFolder)) {
        const QDir exe(exeFolder);
        f.config = exe.absolutePath();
        f.data = exe.filePath(QStringLiteral("DATA"));
        f.backups = exe.filePath(QStringLiteral("backups"));
        return f;
    }
    // Installed case: the executable folder becomes the read-only shared one, and DATA and backups
    // go under Documents/<application name>, or Documents/dpmr-cps when no name is set.
    f.config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    f.shared = QDir(exeFolder).absolutePath();
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString base = documents.filePath(QCoreApplication::applicationName().isEmpty()
                                                ? QStringLiteral("dpmr-cps")
                                                : QCoreApplication::applicationName());
    f.data = QDir(base).filePath(QStringLiteral("DATA"));
    f.backups = QDir(base).filePath(QStringLiteral("backups"));
    QDir().mkpath(f.config);  // so Program.ini can be written at exit
    return f;
}

void AppConfig::load(const AppFolders& where)
{
    folders = where;
    ini.setFolder(folders.config);
    ini.SetFile(QStringLiteral("Program.ini"));
    IniFile shared;
    shared.setFolder(folders.shared);
    shared.SetFile(QStringLiteral("Program.ini"));
    // A key comes from the shared file only when the written file lacks it or holds it empty, so a
    // non-empty value of the user's always wins.
    const auto read = [&](const QString& key) {
        const QString value = ini.GetString(kSetupSection, key);
        return value.isEmpty() && !folders.shared.isEmpty() ? shared.GetString(kSetupSection, key) : value;
    };
    portName = read(QStringLiteral("COM"));
    lastFolder = read(QStringLiteral("LASTPATH"));
    modelName = read(QStringLiteral("MODEL"));
    verifyAfterWrite = read(QStringLiteral("VERIFY")) == QLatin1String("1");
    traceFile = read(QStringLiteral("TRACEFILE"));
    // TRACE=1 without a TRACEFILE leaves tracing off, so a trace never starts without a file to
    // write to.
    traceOn = read(QStringLiteral("TRACE")) == QLatin1String("1") && !traceFile.isEmpty();
    if (!QFileInfo::exists(folders.data))
        QDir().mkpath(folders.data);
}

void AppConfig::save() const
{
    ini.WriteString(kSetupSection, QStringLiteral("COM"), portName);
    ini.WriteString(kSetupSection, QStringLiteral("LASTPATH"), lastFolder);
    // The Setting menu's keys only when they say something new: a person who never used
    // those entries keeps the file as it was.
    const auto update = [this](const QString& key, const QString& value, const QString& unset) {
        const QString stored = ini.GetString(kSetupSection, key);
        // With VERIFY off, a missing key (stored empty, value "0" equal to unset) is left out,
        // while a stored "1" is rewritten as "0".
        if (stored != value && !(stored.isEmpty() && value == unset))
            ini.WriteString(kSetupSection, key, value);
    };
    const QString off = QStringLiteral("0");
    update(QStringLiteral("VERIFY"), verifyAfterWrite ? QStringLiteral("1") : off, off);
    update(QStringLiteral("TRACE"), traceOn ? QStringLiteral("1") : off, off);
    update(QStringLiteral("TRACEFILE"), traceFile, QString());
}

QString AppConfig::dialogFolder() const { return lastFolder.isEmpty() ? folders.data : lastFolder; }
