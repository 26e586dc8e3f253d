// The module dpmr-cps-serial: the serial port of the radio link and the system's port list.
#include "gui/serial/serial_service.h"

#include <QSerialPort>
#include <QSerialPortInfo>

#include "link/serial_port.h"

namespace {

class QtSerialService : public SerialService {
public:
    std::unique_ptr<dpmr::link::Port> makePort(const QString& name) override
    {
        return std::make_unique<dpmr::link::SerialPort>(name);
    }

    std::vector<PortEntry> systemPorts() override
    {
        std::vector<PortEntry> ports;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            ports.push_back({info.systemLocation(), info.description(), canOpen(info.systemLocation())});
        return ports;
    }

    bool canOpen(const QString& name) override
    {
        QSerialPort port(name);
        const bool ok = port.open(QIODevice::ReadWrite);  // exclusive on every platform Qt supports
        port.close();
        return ok;
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) SerialService* dpmr_make_serial_service()
{
    return new QtSerialService;
}
