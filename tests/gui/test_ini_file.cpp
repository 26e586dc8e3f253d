// Program.ini: IniFile's read and write rules, and the settings read at start-up and
// written at exit.
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>

#include "gui/common/native_path.h"
#include "test_app_fixture.h"

using apptest::ReadBytes;
using apptest::WriteBytes;

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void getString_data();
    void getString();
    void writeString_data();
    void writeString();
    void startupReadsAndExitWrites();
    void bytesKeptAtExit_data();
    void bytesKeptAtExit();
    void iniThatIsNoFileIsLeftAlone();
    void sharedIniBesideAReadOnlyExecutable();
    void emptyValuesNeverWritten();
    void folders();
    void editorStartsAndExits();
    void editorOpensANameThatIsNotUtf8();
};

void TestIniFile::getString_data()
{
    QTest::addColumn<QString>("content");  // empty: no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QString ini = QStringLiteral("; comment\n[Other]\nCOM=COM9\n[Setup]\r\nCOM = COM3 \r\nLASTPATH=D:\\codeplugs\n");
    QTest::newRow("value") << ini << "Setup" << "COM" << "COM3";
    QTest::newRow("other section not mixed in") << ini << "Other" << "COM" << "COM9";
    QTest::newRow("any case") << ini << "setup" << "lastpath" << "D:\\codeplugs";
    QTest::newRow("missing key") << ini << "Setup" << "MODEL" << "";
    QTest::newRow("missing section") << ini << "None" << "COM" << "";
    QTest::newRow("empty key reads nothing") << ini << "Setup" << "" << "";
    QTest::newRow("no file") << "" << "Setup" << "COM" << "";
    QTest::newRow("cut at 255") << "[Setup]\nMODEL=" + QString(300, QLatin1Char('m')) << "Setup" << "MODEL"
                                << QString(255, QLatin1Char('m'));
}

void TestIniFile::getString()
{
    QFETCH(QString, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    if (!content.isEmpty())
        QVERIFY(WriteBytes(dir.filePath("Program.ini"), content.toUtf8()));
    IniFile ini;
    ini.setFolder(dir.path());
    ini.SetFile(QStringLiteral("Program.ini"));
    QCOMPARE(ini.path(), dir.filePath("Program.ini"));
    QCOMPARE(ini.GetString(section, key), expected);
}

void TestIniFile::writeString_data()
{
    QTest::addColumn<QString>("before");  // empty: no file
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("after");
    QTest::newRow("new file") << "" << "COM" << "/dev/ttyUSB0" << true << "[Setup]\nCOM=/dev/ttyUSB0\n";
    QTest::newRow("replace, others kept") << "[Setup]\nMODEL=RX-7\nCOM=COM1\n[X]\nA=1\n" << "COM" << "COM3" << true
                                          << "[Setup]\nMODEL=RX-7\nCOM=COM3\n[X]\nA=1\n";
    QTest::newRow("add to section") << "[Setup]\r\nMODEL=RX-7\r\n\r\n[X]\r\nA=1\r\n" << "LASTPATH" << "/home/a"
                                    << true << "[Setup]\r\nMODEL=RX-7\r\nLASTPATH=/home/a\r\n\r\n[X]\r\nA=1\r\n";
    QTest::newRow("add section") << "[X]\nA=1" << "COM" << "COM2" << true << "[X]\nA=1\n\n[Setup]\nCOM=COM2\n";
    QTest::newRow("empty value") << "[Setup]\nCOM=COM1\n" << "COM" << "" << false << "[Setup]\nCOM=COM1\n";
    QTest::newRow("empty key") << "[Setup]\nCOM=COM1\n" << "" << "x" << false << "[Setup]\nCOM=COM1\n";
    QTest::newRow("line break refused") << "[Setup]\nCOM=COM1\n" << "LASTPATH" << "/home/a\nCOM=/dev/other" << false
                                        << "[Setup]\nCOM=COM1\n";
}

void TestIniFile::writeString()
{
    QFETCH(QString, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, written);
    QFETCH(QString, after);
    QTemporaryDir dir;
    const QString path = dir.filePath("Program.ini");
    if (!before.isEmpty())
        QVERIFY(WriteBytes(path, before.toUtf8()));
    IniFile ini;
    ini.setFolder(dir.path());
    ini.SetFile(QStringLiteral("Program.ini"));
    QCOMPARE(ini.WriteString(kSetupSection, key, value), written);
    QCOMPARE(QString::fromUtf8(ReadBytes(path)), after);
}

void TestIniFile::startupReadsAndExitWrites()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Program.ini");
    QVERIFY(WriteBytes(path, "[Setup]\nCOM=/dev/ttyS3\nLASTPATH=/srv/plugs\nMODEL=RX-7\n"));
    AppConfig config;
    config.load(ResolveAppFolders(dir.path()));
    QCOMPARE(config.portName, QStringLiteral("/dev/ttyS3"));
    QCOMPARE(config.lastFolder, QStringLiteral("/srv/plugs"));
    QCOMPARE(config.modelName, QStringLiteral("RX-7"));
    QCOMPARE(config.defaultKey, QStringLiteral("5D2B8E61"));  // built in when the file names none
    QCOMPARE(config.dialogFolder(), QStringLiteral("/srv/plugs"));
    QVERIFY(QFileInfo(dir.filePath("DATA")).isDir());

    config.portName = QStringLiteral("/dev/ttyUSB1");
    config.lastFolder = QStringLiteral("/home/a/plugs");
    config.modelName = QStringLiteral("changed in memory");
    config.save();
    QCOMPARE(QString::fromUtf8(ReadBytes(path)),
             QStringLiteral("[Setup]\nCOM=/dev/ttyUSB1\nLASTPATH=/home/a/plugs\nMODEL=RX-7\n"));

    QVERIFY(WriteBytes(path, "[Setup]\nDEFAULTKEY=0a1b2c3d\n"));
    config.load(ResolveAppFolders(dir.path()));
    QCOMPARE(config.defaultKey, QStringLiteral("0a1b2c3d"));
}

// Program.ini is bytes: a start-up and an exit leave every byte the program does not own as
// it was (a comment or MODEL in Latin-1, CRLF lines, quotes and spaces around "="), and a
// changed value replaces only the value inside its line.
void TestIniFile::bytesKeptAtExit_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("port");  // empty: the port name stays as read
    QTest::addColumn<QByteArray>("after");
    const QByteArray latin1 = "; Einstellungen f\xFCr das Funkger\xE4t\r\n[Setup]\r\nMODEL=Fu\xDF-7\r\n"
                              "COM = \"COM3\"\r\nLASTPATH=/home/j\xF6rg/plugs\r\n";
    QTest::newRow("Latin-1, nothing changed") << latin1 << "" << latin1;
    QTest::newRow("Latin-1, quoted COM changed")
        << latin1 << "COM4" << QByteArray(latin1).replace("\"COM3\"", "\"COM4\"");
    QTest::newRow("spaces around = kept") << QByteArray("[Setup]\nCOM =  COM1  \n") << "COM2"
                                          << QByteArray("[Setup]\nCOM =  COM2  \n");
    QTest::newRow("UTF-8 kept") << QByteArray("[Setup]\nMODEL=Z\xC3\xBCrich\nCOM=COM1\n") << "COM9"
                                << QByteArray("[Setup]\nMODEL=Z\xC3\xBCrich\nCOM=COM9\n");
}

void TestIniFile::bytesKeptAtExit()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, port);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath("Program.ini");
    QVERIFY(WriteBytes(path, before));
    AppConfig config;
    config.load(ResolveAppFolders(dir.path()));
    if (!port.isEmpty())
        config.portName = port;
    config.save();
    QCOMPARE(ReadBytes(path), after);
}

// A Program.ini that is a FIFO is neither waited on at start-up (the function time-out of
// this test ends a hang) nor replaced by a regular file at exit.
void TestIniFile::iniThatIsNoFileIsLeftAlone()
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("Program.ini"));
    QCOMPARE(::mkfifo(path.constData(), 0666), 0);
    AppConfig config;
    config.load(ResolveAppFolders(dir.path()));
    QVERIFY(config.portName.isEmpty() && config.lastFolder.isEmpty() && config.modelName.isEmpty());
    config.portName = QStringLiteral("COM3");
    config.save();
    struct stat info {};
    QCOMPARE(::lstat(path.constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
}

// When the executable's folder cannot be written, Program.ini beside it is still read for
// every key the user's own copy lacks; the exit writes only the user's copy.
void TestIniFile::sharedIniBesideAReadOnlyExecutable()
{
    QTemporaryDir exe;
    QTemporaryDir user;
    const QByteArray shared = "[Setup]\nMODEL=RX-7\nCOM=COM5\nLASTPATH=/srv/plugs\n";
    QVERIFY(WriteBytes(exe.filePath("Program.ini"), shared));
    QVERIFY(WriteBytes(user.filePath("Program.ini"), "[Setup]\nCOM=COM2\n"));
    AppFolders folders;
    folders.config = user.path();
    folders.shared = exe.path();
    folders.data = user.filePath("DATA");
    folders.backups = user.filePath("backups");

    AppConfig config;
    config.load(folders);
    QCOMPARE(config.portName, QStringLiteral("COM2"));
    QCOMPARE(config.lastFolder, QStringLiteral("/srv/plugs"));
    QCOMPARE(config.modelName, QStringLiteral("RX-7"));
    config.lastFolder = QStringLiteral("/home/a");
    config.save();
    QCOMPARE(ReadBytes(exe.filePath("Program.ini")), shared);
    QCOMPARE(ReadBytes(user.filePath("Program.ini")), QByteArray("[Setup]\nCOM=COM2\nLASTPATH=/home/a\n"));

    // The same through the folder choice, where permissions can make a folder read-only.
    if (::geteuid() == 0)
        return;  // permissions do not stop the superuser
    QVERIFY(QFile::setPermissions(exe.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const AppFolders chosen = ResolveAppFolders(exe.path());
    QVERIFY(QFile::setPermissions(exe.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(chosen.shared, exe.path());
    QVERIFY(chosen.config != exe.path());
}

void TestIniFile::emptyValuesNeverWritten()
{
    QTemporaryDir dir;
    AppConfig fresh;
    fresh.load(ResolveAppFolders(dir.path()));
    fresh.save();
    QVERIFY(!QFileInfo::exists(dir.filePath("Program.ini")));
    QCOMPARE(fresh.dialogFolder(), dir.filePath("DATA"));

    // An existing COM stays when the port name is empty at exit.
    QVERIFY(WriteBytes(dir.filePath("Program.ini"), "[Setup]\nCOM=COM3\n"));
    AppConfig config;
    config.load(ResolveAppFolders(dir.path()));
    config.portName.clear();
    config.lastFolder = QStringLiteral("/x");
    config.save();
    QCOMPARE(QString::fromUtf8(ReadBytes(dir.filePath("Program.ini"))), QStringLiteral("[Setup]\nCOM=COM3\nLASTPATH=/x\n"));
}

void TestIniFile::folders()
{
    QTemporaryDir dir;
    const AppFolders beside = ResolveAppFolders(dir.path());
    QCOMPARE(beside.config, dir.path());
    QCOMPARE(beside.data, dir.filePath("DATA"));
    QCOMPARE(beside.backups, dir.filePath("backups"));

    // A folder that cannot be written (here: one that cannot exist) sends everything to
    // the user's own folders.
    QVERIFY(WriteBytes(dir.filePath("file"), "x"));
    const AppFolders user = ResolveAppFolders(dir.filePath("file/bin"));
    QCOMPARE(user.config, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    QCOMPARE(user.shared, dir.filePath("file/bin"));
    QVERIFY(beside.shared.isEmpty());
    QVERIFY(user.data.startsWith(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    QVERIFY(user.data.endsWith(QStringLiteral("/DATA")));
    QCOMPARE(QFileInfo(user.backups).dir(), QFileInfo(user.data).dir());
    QVERIFY(!IsFolderWritable(dir.filePath("file/bin")));
    QVERIFY(IsFolderWritable(dir.path()));
}

// The editor itself, copied into a folder of its own as a portable copy: started with a
// file it shows its window (DPMR_STARTUP_PROBE makes it quit then), creates "DATA" beside
// itself and at exit leaves Program.ini's keys as they were (nothing changed them).
void TestIniFile::editorStartsAndExits()
{
    const QString built = QFileInfo(QStringLiteral(DPMR_CLI_PATH)).dir().filePath(QStringLiteral("dpmr-cps"));
    if (!QFileInfo::exists(built))
        QSKIP("dpmr-cps is not built");
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("dpmr-cps"));
    QVERIFY(QFile::copy(built, exe));
    const QByteArray ini = "[Setup]\nMODEL=RX-7\nCOM=/dev/ttyUSB3\n";
    QVERIFY(WriteBytes(dir.filePath("Program.ini"), ini));
    const QString plug = dir.filePath(QStringLiteral("plug.dat"));
    dpmr::Codeplug image;
    dpmr::WriteNewCodeplugDefaults(image, dpmr::kStartupBand);
    QVERIFY(WriteBytes(plug, apptest::Bytes(image)));

    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DPMR_STARTUP_PROBE"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(env);
    editor.start(exe, {plug});
    QVERIFY(editor.waitForFinished(30000));
    QCOMPARE(editor.exitCode(), 0);
    QVERIFY(editor.readAllStandardOutput().startsWith("shown"));
    QVERIFY(QFileInfo(dir.filePath("DATA")).isDir());
    QCOMPARE(ReadBytes(dir.filePath("Program.ini")), ini);
}

// A file whose name is not UTF-8 (Latin-1 "caf\xE9.dat") opens from the command line as it
// does in the CLI. The name is handed over byte for byte through a shell, because QProcess
// would turn the byte into U+FFFD.
void TestIniFile::editorOpensANameThatIsNotUtf8()
{
    const QString built = QFileInfo(QStringLiteral(DPMR_CLI_PATH)).dir().filePath(QStringLiteral("dpmr-cps"));
    if (!QFileInfo::exists(built))
        QSKIP("dpmr-cps is not built");
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("dpmr-cps"));
    QVERIFY(QFile::copy(built, exe));
    const std::string plug = QFile::encodeName(dir.path()).toStdString() + "/caf\xE9.dat";
    // QTemporaryDir cannot name this file to remove it.
    const std::unique_ptr<const char, int (*)(const char*)> removeAtEnd(plug.c_str(), ::unlink);
    dpmr::Codeplug image;
    dpmr::WriteNewCodeplugDefaults(image, dpmr::kStartupBand);
    QVERIFY(dpmr::SaveDatFile(plug, image).ok);

    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DPMR_STARTUP_PROBE"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf '%b' \"$1\")\""), exe,
                                             dir.path() + QStringLiteral("/caf\\0351.dat")});
    QVERIFY(editor.waitForFinished(30000));
    QVERIFY2(editor.exitCode() == 0, editor.readAllStandardError().constData());
    QVERIFY(editor.readAllStandardOutput().startsWith("shown"));
}

APP_TEST_MAIN(TestIniFile)
#include "test_ini_file.moc"
