#include "serial_port.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace dpmr::link {

namespace {

constexpr int kReceiveQueue = 1024;
constexpr int kReadIntervalMs = 50;
constexpr int kReadTotalConstantMs = 100;
constexpr int kReadTotalPerByteMs = 50;
constexpr int kWriteTotalConstantMs = 50;
constexpr int kWriteTotalPerByteMs = 50;
constexpr const char* kSlackVariable = "DPMR_LINK_SLACK_MS";
// Lateness of a wait that is still ordinary scheduling, not the process being held up.
constexpr int kHeldUpToleranceMs = 20;

}  // namespace

QString SerialDeviceName(const QString& portName)
{
    const QString name = portName.trimmed();
#ifdef Q_OS_WIN
    return name;
#else
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return name;
    // "./r" and "../r" name a node from the working folder, as a shell does.
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.startsWith(QLatin1String("./"))
        || name.startsWith(QLatin1String("../")))
        return QDir::cleanPath(QDir::current().absoluteFilePath(name));
    return QStringLiteral("/dev/") + name;
#endif
}

OpenFailure ClassifyOpenFailure(bool permissionError, const QString& reason, bool deviceReadWritable)
{
    // EBUSY's text, Qt's own text for a lock file held by another process, and the system's
    // "being used by another process".
    if (reason.contains(QLatin1String("busy"), Qt::CaseInsensitive)
        || reason.contains(QLatin1String("locking"), Qt::CaseInsensitive)
        || reason.contains(QLatin1String("in use"), Qt::CaseInsensitive)
        || reason.contains(QLatin1String("used by another"), Qt::CaseInsensitive))
        return OpenFailure::Busy;
    if (permissionError)
        return deviceReadWritable ? OpenFailure::Busy : OpenFailure::Permission;
    return OpenFailure::Other;
}

std::string OpenFailureDetail(const QString& device, const QString& reason, OpenFailure kind)
{
    if (device.isEmpty())
        return "No port is chosen (Setting > Port).";
    if (kind == OpenFailure::Busy)
        return QStringLiteral("%1: the port is in use by another program. Close the program that uses it "
                              "(another transfer, a terminal program, a modem manager), then try again.")
            .arg(device)
            .toStdString();
    QString text = QStringLiteral("%1: %2").arg(device, reason);
#ifdef Q_OS_LINUX
    if (kind == OpenFailure::Permission)
        text += QStringLiteral("\nAdd your user to the dialout group (sudo usermod -aG dialout $USER), "
                               "then log out and in again.");
#endif
    return text.toStdString();
}

SerialPort::SerialPort(const QString& portName)
    : name_(portName), slackMs_(std::clamp(qEnvironmentVariableIntValue(kSlackVariable), 0, 10000))
{
}

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::open(std::string& error)
{
    const QString device = SerialDeviceName(name_);
    if (device.isEmpty()) {
        error = OpenFailureDetail(device, {}, OpenFailure::Other);
        return false;
    }
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(device);
    // Open with the line already at 9600 8N1, so it never runs at a stale speed.
    port_->setBaudRate(QSerialPort::Baud9600);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    if (!port_->open(QIODevice::ReadWrite)) {
        const QByteArray path = QFile::encodeName(device);
#ifdef Q_OS_WIN
        const bool readWritable = true;  // a COM port refused as "access denied" is held by another program
#else
        const bool readWritable = ::access(path.constData(), R_OK | W_OK) == 0;
#endif
        const OpenFailure kind = ClassifyOpenFailure(port_->error() == QSerialPort::PermissionError,
                                                     port_->errorString(), readWritable);
        error = OpenFailureDetail(device, port_->errorString(), kind);
        port_.reset();
        return false;
    }
    written_ = read_ = 0;
    return true;
}

bool SerialPort::setUp(std::string& error)
{
    if (!port_)
        return false;
    // The receive queue; the transmit side has no separate queue to size here.
    port_->setReadBufferSize(kReceiveQueue);
    const bool ok = port_->setBaudRate(QSerialPort::Baud9600) && port_->setDataBits(QSerialPort::Data8)
                    && port_->setParity(QSerialPort::NoParity) && port_->setStopBits(QSerialPort::OneStop);
    if (!ok) {
        error = QStringLiteral("%1: %2").arg(port_->portName(), port_->errorString()).toStdString();
        return false;
    }
    return true;
}

bool SerialPort::broken() const
{
    if (!port_ || !port_->isOpen())
        return true;
    const QSerialPort::SerialPortError e = port_->error();
    return e == QSerialPort::ResourceError || e == QSerialPort::ReadError || e == QSerialPort::WriteError
           || e == QSerialPort::DeviceNotFoundError || e == QSerialPort::PermissionError;
}

void SerialPort::purge()
{
    if (broken())
        return;
    // Let what was written leave the port first: discarding the transmit queue could drop a
    // byte not yet sent. Then throw away only what was received.
    while (port_->bytesToWrite() > 0 && port_->waitForBytesWritten(kWriteTotalConstantMs)) {
    }
    port_->flush();
#ifdef Q_OS_WIN
    FlushFileBuffers(reinterpret_cast<HANDLE>(port_->handle()));
#else
    ::tcdrain(port_->handle());
#endif
    port_->clear(QSerialPort::Input);
}

bool SerialPort::write(std::span<const std::uint8_t> bytes)
{
    if (broken())
        return false;
    const qint64 n = port_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    if (n != static_cast<qint64>(bytes.size()))
        return false;
    const int budgetMs = kWriteTotalConstantMs + kWriteTotalPerByteMs * static_cast<int>(bytes.size());
    QElapsedTimer timer;
    timer.start();
    while (port_->bytesToWrite() > 0) {
        const int left = budgetMs - static_cast<int>(timer.elapsed());
        if (left <= 0 || !port_->waitForBytesWritten(left) || broken())
            return port_->bytesToWrite() == 0;
    }
    written_ += n;
    return true;
}

int SerialPort::read(std::span<std::uint8_t> buffer)
{
    const int wanted = static_cast<int>(buffer.size());
    int got = 0;
    if (!port_)
        return 0;
    const int totalMs = kReadTotalConstantMs + kReadTotalPerByteMs * wanted + slackMs_;
    const int intervalMs = kReadIntervalMs + slackMs_;
    QElapsedTimer total;
    total.start();
    QElapsedTimer sinceByte;
    while (got < wanted) {
        const qint64 n = port_->read(reinterpret_cast<char*>(buffer.data()) + got, wanted - got);
        if (n > 0) {
            got += static_cast<int>(n);
            sinceByte.start();
            continue;
        }
        if (n < 0 || broken())
            break;
        int wait = totalMs - static_cast<int>(total.elapsed());
        if (sinceByte.isValid())
            wait = std::min(wait, intervalMs - static_cast<int>(sinceByte.elapsed()));
        if (wait <= 0)
            break;
        // Returns as soon as bytes arrive; false on time-out or when the port failed.
        QElapsedTimer waited;
        waited.start();
        const bool ready = port_->waitForReadyRead(wait);
        // When this process was held up well beyond the wait it asked for (a busy or
        // suspended machine), the time-outs cannot tell a silent radio from one that had no
        // chance to be heard: the radio gets its time again from here.
        if (waited.elapsed() > wait + kHeldUpToleranceMs) {
            total.start();
            if (sinceByte.isValid())
                sinceByte.start();
        }
        if (!ready && broken())
            break;
    }
    read_ += got;
    return got;
}

void SerialPort::close()
{
    if (port_) {
        if (port_->isOpen())
            port_->close();
        port_.reset();
    }
}

}  // namespace dpmr::link
