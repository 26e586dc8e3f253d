// The serial ports live in a module of their own, dpmr-cps-serial, loaded when the editor
// first reads, writes or lists ports: the editor starts without QtSerialPort (and the
// system's device library under it). This header is all the editor sees of the module, so
// it names no QtSerialPort type.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "link/port.h"

struct PortEntry {
    QString location;     // "/dev/ttyUSB0" or "COM3"
    QString description;  // may be empty
    bool available = true;  // false when it cannot be opened (in use, no permission)
};

class SerialService {
public:
    virtual ~SerialService() = default;
    // The serial port `name` stands for, not yet open.
    virtual std::unique_ptr<dpmr::link::Port> makePort(const QString& name) = 0;
    // The serial ports the system lists, each tried for exclusive opening.
    virtual std::vector<PortEntry> systemPorts() = 0;
    // Whether the port `name` stands for opens now (exclusively), closed again at once.
    virtual bool canOpen(const QString& name) = 0;
};

// The module's one exported function: a new service, owned by the caller.
using MakeSerialServiceFunction = SerialService* (*)();
inline constexpr char kMakeSerialServiceSymbol[] = "dpmr_make_serial_service";
