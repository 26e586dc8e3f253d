// CPortDialog ("Port"): chooses the serial port of the radio link. It changes only the
// port name in memory; the name is written to Program.ini at exit.
//
// Linux and macOS: one radio button per serial port the system lists ("/dev/ttyUSB0 -
// USB-Serial Controller"), a busy port disabled, the current one checked, and "Other:"
// (Alt+O) with a field for any other path (a pseudo-terminal such as the radio emulator's is
// not listed), checked when the current port is not listed or no port is saved yet. The port
// name is the system location.
// Windows: "COM1".."COM16", four to a row; the name is "COM%d" up to 9 and "\\.\COM%d"
// from 10.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

#include "gui/serial/serial_service.h"

class QButtonGroup;
class QLineEdit;
class QRadioButton;

class CPortDialog : public QDialog {
    Q_OBJECT
public:
    CPortDialog(const QString& portName, QWidget* parent = nullptr);

    // The port name after OK (unchanged when nothing was chosen).
    QString portName() const { return portName_; }

    // Test seam: the ports the dialog offers (default: the system's serial ports, each
    // tried for exclusive opening).
    using PortSource = std::function<std::vector<PortEntry>()>;
    static void setPortSource(PortSource source);

    // The Windows port names of ports 1..16 and the number read back from a name: the
    // number after the first "M" ("\\.\COM12" -> 12), 0 when there is none.
    static QString windowsPortName(int number);
    static int windowsPortNumber(const QString& name);

public slots:
    void accept() override;

private:
    // The system's ports as radio buttons; `listError` says why there are none when they
    // could not be listed.
    void buildList(const std::vector<PortEntry>& ports, const QString& listError);
    void buildWindowsGrid();

    QString portName_;
    QButtonGroup* group_ = nullptr;
    QRadioButton* other_ = nullptr;
    QLineEdit* otherPath_ = nullptr;
};
