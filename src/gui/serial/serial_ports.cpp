/*
 * Reaches the serial module through one lazily loaded service that all three public functions
 * share. The first call loads the module, and the outcome, success or failure, is kept for the
 * rest of the process: a failed load is never retried, and every later call gets the same reason.
 * Without the module, MakeSerialPort returns a port that fails when opened, and the other two
 * functions return empty or false.
 */
#include "gui/serial/serial_ports.h"

#include "gui/common/module_loader.h"

namespace {

// The module's service, loaded once; nullptr with the reason when it cannot be.
SerialService* Service(QString& error)
{
    static QString failure;
    // A function-local static is initialised once, even when the first calls come from several
    // threads at once.
    static const std::unique_ptr<SerialService> service = [] {
        const auto make = reinterpret_cast<MakeSerialServiceFunction>(
            dpmr::gui::LoadModuleFunction(QStringLiteral("dpmr-cps-serial.so"), kMakeSerialServiceSymbol, failure));
        return std::unique_ptr<SerialService>(make ? make() : nullptr);
    }();
    if (!service)
        error = failure;
    return service.get();
}

// Stands in for the serial port when the module is missing: opening it fails and says why.
class UnavailablePort : public dpmr::link::Port {
public:
    explicit UnavailablePort(QString reason) : reason_(std::move(reason)) {}
    bool open(std::string& error) override
    {
        error = reason_.toStdString();
        return false;
    }
    // Fails with the same reason as open.
    bool setUp(std::string& error) override { return open(error); }
    void purge() override {}
    // Nothing can be sent: write reports failure and read returns 0 bytes.
    bool write(std::span<const std::uint8_t>) override { return false; }
    int read(std::span<std::uint8_t>) override { return 0; }
    void close() override {}

private:
    QString reason_;
};

}  // namespace

std::unique_ptr<dpmr::link::Port> MakeSerialPort(const QString& name)
{
    QString error;
    if (SerialService* service = Service(error))
        return service->makePort(name);
    return std::make_unique<UnavailablePort>(QStringLiteral("The serial port support could not be loaded: ") + error);
}

std::vector<PortEntry> SystemSerialPorts(QString& error)
{
    if (SerialService* service = Service(error))
        return service->systemPorts();
    return {};
}

bool SerialPortOpens(const QString& name)
{
    QString error;
    SerialService* service = Service(error);
    return service && service->canOpen(name);
}
