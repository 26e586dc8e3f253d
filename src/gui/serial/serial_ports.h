// The editor's way to the serial ports: the module dpmr-cps-serial, loaded on first use.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "gui/serial/serial_service.h"

// The serial port `name` stands for. When the module cannot be loaded, a port whose open()
// fails with the reason, so a transfer reports it like any port that cannot be opened.
std::unique_ptr<dpmr::link::Port> MakeSerialPort(const QString& name);

// The serial ports the system lists; empty with the reason in `error` when the module
// cannot be loaded.
std::vector<PortEntry> SystemSerialPorts(QString& error);

// Whether the port `name` stands for opens now; false when the module cannot be loaded.
bool SerialPortOpens(const QString& name);
