// The serial port on a pseudo-terminal: read time-outs, purge, a vanished peer, the port
// names and the text under "Could not open the port".
#include <QtTest>

#include <array>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "link/serial_port.h"

using dpmr::link::OpenFailure;
using dpmr::link::SerialPort;

namespace {

// The far end of a pseudo-terminal; the port under test opens the terminal side.
struct Peer {
    int master = -1;
    QString path;

    Peer()
    {
        // Opens a pseudo-terminal master, then grants and unlocks it; path is set only when all
        // three calls succeed, so an empty path means no terminal, which the tests check before
        // opening a port on it.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            path = QString::fromLocal8Bit(::ptsname(master));
    }
    ~Peer() { hangUp(); }
    // Fails the running test if the master takes fewer bytes than given, so later reads can count
    // on every byte having been sent.
    void send(const QByteArray& bytes) { QCOMPARE(::write(master, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size())); }
    // Collects everything the port under test has written so far, without waiting for more.
    QByteArray take()
    {
        QByteArray out;
        char buffer[256];
        ::fcntl(master, F_SETFL, O_NONBLOCK);
        // With the master non-blocking, read returns -1 instead of blocking once nothing is left,
        // which ends the loop; 0 ends it too.
        for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
            out.append(buffer, n);
        return out;
    }
    // Closing the master is what the port on the terminal side sees as its peer vanishing; master
    // is reset to -1 so the destructor does not close it again.
    void hangUp()
    {
        if (master >= 0)
            ::close(master);
        master = -1;
    }
};

}  // namespace

class TestSerialPort : public QObject {
    Q_OBJECT
private slots:
    void readReturnsWhatArrived_data();
    void readReturnsWhatArrived();
    void purgeSendsWrittenBytesAndDropsReceived();
    void vanishedPeerEndsReadsAtOnce();
    void openFailure();
    void openFailureKinds_data();
    void openFailureKinds();
    void portHeldByAnotherProgram();
    void deviceNames_data();
    void deviceNames();
};

// Each row expects the number of bytes that arrived, capped at the number asked: 40 sent with 36
// asked gives 36, and 2 sent with 16 asked gives 2 once no more bytes come.
void TestSerialPort::readReturnsWhatArrived_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("expected");
    QTest::newRow("all there") << QByteArray("\x41\xFF\x00\x57", 4) << 4 << 4;
    QTest::newRow("more than asked") << QByteArray(40, 'x') << 36 << 36;
    QTest::newRow("fewer, then silence") << QByteArray("AB") << 16 << 2;
    QTest::newRow("nothing") << QByteArray() << 1 << 0;
}

void TestSerialPort::readReturnsWhatArrived()
{
    QFETCH(QByteArray, sent);
    QFETCH(int, asked);
    QFETCH(int, expected);
    Peer peer;
    QVERIFY(!peer.path.isEmpty());
    SerialPort port(peer.path);
    std::string error;
    QVERIFY2(port.open(error), error.c_str());
    QVERIFY(port.setUp(error));
    peer.send(sent);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(asked));
    QCOMPARE(port.read(buffer), expected);
    // Only the first expected bytes are compared, because a short read leaves the rest of the
    // buffer untouched.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer.data()), expected), sent.left(expected));
    port.close();
}

void TestSerialPort::purgeSendsWrittenBytesAndDropsReceived()
{
    Peer peer;
    SerialPort port(peer.path);
    std::string error;
    QVERIFY(port.open(error) && port.setUp(error));
    peer.send("stale");
    // The pause lets the stale bytes reach the port's side before the purge, so the purge has
    // received bytes to drop.
    QTest::qWait(20);
    const std::array<std::uint8_t, 2> wake{0x4D, 0x02};
    QVERIFY(port.write(wake));
    // The purge comes straight after the write, so this checks that written bytes are still
    // delivered while received ones are dropped.
    port.purge();
    QCOMPARE(peer.take(), QByteArray("\x4D\x02", 2));  // the written bytes left the port
    std::array<std::uint8_t, 1> byte{};
    QCOMPARE(port.read(byte), 0);  // the received ones are gone
    peer.send("A");
    QCOMPARE(port.read(byte), 1);
    QCOMPARE(byte[0], std::uint8_t('A'));
}

void TestSerialPort::vanishedPeerEndsReadsAtOnce()
{
    Peer peer;
    SerialPort port(peer.path);
    std::string error;
    QVERIFY(port.open(error) && port.setUp(error));
    // The peer goes away before any read, so the reads below must fail on the hangup rather than
    // on a time-out.
    peer.hangUp();
    std::array<std::uint8_t, 36> buffer{};
    QCOMPARE(port.read(buffer), 0);
    QCOMPARE(port.read(buffer), 0);  // and stays failed, without waiting out the time-outs
    const std::array<std::uint8_t, 1> ack{0x41};
    QVERIFY(!port.write(ack));
    port.close();
}

void TestSerialPort::openFailure()
{
    SerialPort port(QStringLiteral("/nonexistent/ttyUSB7"));
    std::string error;
    QVERIFY(!port.open(error));
    QVERIFY2(error.find("/nonexistent/ttyUSB7") != std::string::npos, error.c_str());

    // An empty port name must also fail, with a message that points to the Port setting.
    SerialPort unnamed(QString{});
    QVERIFY(!unnamed.open(error));
    QVERIFY2(error.find("Port") != std::string::npos, error.c_str());  // says where to choose one

}

void TestSerialPort::openFailureKinds_data()
{
    QTest::addColumn<bool>("permissionError");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("readWritable");
    QTest::addColumn<int>("kind");

    // The kinds go into the table as ints because the data column is declared as int.
    const int other = int(OpenFailure::Other), permission = int(OpenFailure::Permission), busy = int(OpenFailure::Busy);
    QTest::newRow("no access to the device") << true << "Permission denied" << false << permission;
    QTest::newRow("exclusive use by another program") << true << "Device or resource busy" << true << busy;
    QTest::newRow("lock file of another program") << true << "Permission error while locking the device" << true
                                                  << busy;
    // A permission error on a device the user can read and write counts as Busy, not Permission,
    // so the text names another program instead of the group.
    QTest::newRow("refused although the device is ours") << true << "Permission denied" << true << busy;
    QTest::newRow("busy, reported as a resource error") << false << "Device or resource busy" << true << busy;
    QTest::newRow("resource error naming another process")
        << false << "The process cannot access the file because it is being used by another process." << true << busy;
    QTest::newRow("no such device") << false << "No such file or directory" << false << other;
}

void TestSerialPort::openFailureKinds()
{
    QFETCH(bool, permissionError);
    QFETCH(QString, reason);
    QFETCH(bool, readWritable);
    QFETCH(int, kind);
    const OpenFailure found = dpmr::link::ClassifyOpenFailure(permissionError, reason, readWritable);
    QCOMPARE(int(found), kind);

    const QString text = QString::fromStdString(dpmr::link::OpenFailureDetail("/dev/ttyUSB0", reason, found));
    QVERIFY2(text.startsWith("/dev/ttyUSB0: "), qPrintable(text));
    // The "in use by another program" hint appears exactly when the failure is Busy.
    QCOMPARE(text.contains("in use by another program"), found == OpenFailure::Busy);
#ifdef Q_OS_LINUX
    // The dialout hint is only checked on Linux, and appears exactly when the failure is
    // Permission.
    QCOMPARE(text.contains("dialout"), found == OpenFailure::Permission);
#endif
}

void TestSerialPort::portHeldByAnotherProgram()
{
    Peer peer;
    QVERIFY(!peer.path.isEmpty());
    SerialPort holder(peer.path);  // a transfer (or any program) that has the port open
    std::string error;
    QVERIFY2(holder.open(error), error.c_str());

    // A second open of the same terminal path fails while the holder keeps it open, and the
    // message gives the Busy wording without the group hint.
    SerialPort second(peer.path);
    QVERIFY(!second.open(error));
    QVERIFY2(error.find("in use by another program") != std::string::npos, error.c_str());
    QVERIFY2(error.find("dialout") == std::string::npos, error.c_str());
    holder.close();
    QVERIFY2(second.open(error), error.c_str());  // free again once it is released
}

void TestSerialPort::deviceNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("device");
#ifdef Q_OS_WIN
    QTest::newRow("COM3") << "COM3" << "COM3";
    QTest::newRow("COM12") << "\\\\.\\COM12" << "\\\\.\\COM12";
#else
    QTest::newRow("path") << "/dev/ttyUSB0" << "/dev/ttyUSB0";
    // A bare name gets /dev/ in front, surrounding spaces are trimmed, and an empty name stays
    // empty.
    QTest::newRow("bare name") << "ttyUSB1" << "/dev/ttyUSB1";
    QTest::newRow("typed with spaces") << " /tmp/radio " << "/tmp/radio";
    QTest::newRow("empty") << "" << "";
#endif
}

void TestSerialPort::deviceNames()
{
    QFETCH(QString, name);
    QFETCH(QString, device);
    QCOMPARE(dpmr::link::SerialDeviceName(name), device);
}

// Runs the tests with a QCoreApplication, since none of them needs a window.
QTEST_GUILESS_MAIN(TestSerialPort)
#include "test_serial_port.moc"
