// The Port on a real serial device (QSerialPort): 9600 8N1, a 1024-byte receive buffer,
// read time-outs of 50 ms between bytes and 100 + 50 * n ms in all, driven by the port's
// ready-read events rather than by fixed sleeps.
//
// The QSerialPort is made in open(), so it belongs to the thread that runs the transfer;
// no event loop is needed there.
#pragma once

#include <QString>

#include <memory>

#include "link/port.h"

class QSerialPort;

namespace dpmr::link {

class SerialPort : public Port {
public:
    // The read time-outs are the radio's; DPMR_LINK_SLACK_MS in the environment (0 to 10000)
    // adds that many milliseconds to each of them, for a radio or an emulator on a machine
    // that cannot always run it on time (a loaded virtual machine). Successful exchanges
    // are not slowed by it; only giving up takes longer.
    explicit SerialPort(const QString& portName);
    ~SerialPort() override;

    bool open(std::string& error) override;
    bool setUp(std::string& error) override;
    void purge() override;
    bool write(std::span<const std::uint8_t> bytes) override;
    int read(std::span<std::uint8_t> buffer) override;
    void close() override;

    // Bytes written and read since open, for the benchmark's line figures.
    long long bytesWritten() const { return written_; }
    long long bytesRead() const { return read_; }

private:
    bool broken() const;

    QString name_;
    int slackMs_ = 0;
    std::unique_ptr<QSerialPort> port_;
    long long written_ = 0;
    long long read_ = 0;
};

// The device a configured port name stands for: "COM%d" and "\\.\COM%d" on Windows, a path
// such as /dev/ttyUSB0 elsewhere (a bare name like ttyUSB0 is looked up under /dev, one that
// starts with ./ or ../ from the working folder).
QString SerialDeviceName(const QString& portName);

// Why a port could not be opened, as far as it changes what a person should do.
enum class OpenFailure {
    Other,       // no such device, and the like: the system's reason says it
    Permission,  // the user may not use the device (on Linux: not in the dialout group)
    Busy,        // another program holds the port
};

// Qt reports a port held by another program (its lock file, or the exclusive-use flag that
// makes open() fail with EBUSY) as a permission error, just like a real permission problem.
// They are told apart by the device's own access rights: a device the user may read and
// write is busy, not forbidden.
OpenFailure ClassifyOpenFailure(bool permissionError, const QString& reason, bool deviceReadWritable);

// The text shown under "Could not open the port": the system's reason and what to do about
// it: for a busy port that another program uses it, for a permission error on Linux how to
// get access.
std::string OpenFailureDetail(const QString& device, const QString& reason, OpenFailure kind);

}  // namespace dpmr::link
