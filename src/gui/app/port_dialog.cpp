/*
 * Builds the Port dialog from one of two layouts: on Windows without a port source set, a fixed
 * grid of COM1 to COM16, each enabled when it opens; otherwise a list from the port source or the
 * system, ending in an "Other:" button and field. Every choice is a radio button in group_ that
 * carries its port name in the "location" property. accept() reads that property, or the Other
 * field's text, into portName_, which the caller reads after OK.
 */
#include "port_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "gui/serial/serial_ports.h"

namespace {

CPortDialog::PortSource& Source()
{
    // A function-local static: one source shared by every dialog, empty until setPortSource is
    // called; an empty source means the system's ports.
    static CPortDialog::PortSource source;
    return source;
}

constexpr bool kWindowsNames =
#ifdef Q_OS_WIN
    true;
#else
    false;
#endif

}  // namespace

// Setting an empty function brings back the system's ports.
void CPortDialog::setPortSource(PortSource source) { Source() = std::move(source); }

QString CPortDialog::windowsPortName(int number)
{
    // 9 gives "COM9" and 10 gives the "\\.\COM10" form.
    return number <= 9 ? QStringLiteral("COM%1").arg(number) : QStringLiteral("\\\\.\\COM%1").arg(number);
}

int CPortDialog::windowsPortNumber(const QString& name)
{
    // The digits after the first "M" are read: "COM12" and "\\.\COM12" give 12, a name with no "M"
    // or no digits after it gives 0, and a number too large for int also gives 0.
    const qsizetype m = name.indexOf(QLatin1Char('M'));
    if (m < 0)
        return 0;
    static const QRegularExpression digits(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = digits.match(name.mid(m + 1));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

CPortDialog::CPortDialog(const QString& portName, QWidget* parent) : QDialog(parent), portName_(portName)
{
    setObjectName(QStringLiteral("portDialog"));
    setWindowTitle(QStringLiteral("Port"));
    setAccessibleName(QStringLiteral("Port"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    group_ = new QButtonGroup(this);
    QString listError;
    // A source set by a test takes the list layout even on Windows.
    if (kWindowsNames && !Source())
        buildWindowsGrid();
    else
        buildList(Source() ? Source()() : SystemSerialPorts(listError), listError);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("portButtons"));
    // A screen reader meets the row as a panel: it says what the panel holds.
    buttons->setAccessibleName(tr("OK and Cancel"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CPortDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPortDialog::reject);
    // layout() is the QVBoxLayout that each builder installs on the dialog, so both builders must
    // run before this line.
    layout()->addWidget(buttons);
    // The keyboard starts on the choice shown.
    if (QAbstractButton* checked = group_->checkedButton())
        checked->setFocus(Qt::OtherFocusReason);
}

void CPortDialog::buildList(const std::vector<PortEntry>& ports, const QString& listError)
{
    auto* box = new QGroupBox(QStringLiteral("Port"), this);
    box->setObjectName(QStringLiteral("portGroup"));
    box->setAccessibleName(QStringLiteral("Port"));
    auto* list = new QGridLayout(box);

    int row = 0;
    bool checked = false;
    // Each button's id in the group is its row. A busy port is disabled and never checked, so a
    // busy current port ends up in the Other field.
    for (const PortEntry& port : ports) {
        QString text = port.location;
        if (!port.description.isEmpty())
            text += QStringLiteral(" - ") + port.description;
        if (!port.available)
            text += QStringLiteral(" (in use or not available)");
        auto* button = new QRadioButton(text, box);
        // The object name takes the last path segment: "/dev/ttyUSB0" gives "port_ttyUSB0".
        button->setObjectName(QStringLiteral("port_") + port.location.section(QLatin1Char('/'), -1));
        button->setAccessibleName(QStringLiteral("Port ") + text);
        button->setProperty("location", port.location);
        button->setEnabled(port.available);
        if (port.available && port.location == portName_) {
            button->setChecked(true);
            checked = true;
        }
        group_->addButton(button, row);
        list->addWidget(button, row++, 0, 1, 2);
    }
    if (ports.empty() && !listError.isEmpty()) {
        // Without the serial port support the list says why it is empty; "Other" still works.
        auto* why = new QLabel(QStringLiteral("The serial ports could not be listed: ") + listError, box);
        why->setObjectName(QStringLiteral("portListError"));
        why->setWordWrap(true);
        list->addWidget(why, row++, 0, 1, 2);
    } else if (ports.empty()) {
        auto* none = new QRadioButton(QStringLiteral("No serial port found"), box);
        none->setObjectName(QStringLiteral("noPortFound"));
        none->setAccessibleName(none->text());
        none->setEnabled(false);
        list->addWidget(none, row++, 0, 1, 2);
    }

    other_ = new QRadioButton(QStringLiteral("&Other:"), box);
    other_->setObjectName(QStringLiteral("otherPortButton"));
    other_->setAccessibleName(QStringLiteral("Other port"));
    group_->addButton(other_, row);
    otherPath_ = new QLineEdit(box);
    otherPath_->setObjectName(QStringLiteral("otherPortEdit"));
    otherPath_->setAccessibleName(QStringLiteral("Other port path"));
    otherPath_->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
    otherPath_->setMinimumWidth(220);
    list->addWidget(other_, row, 0);
    list->addWidget(otherPath_, row, 1);
    list->setColumnStretch(1, 1);
    // A port the system does not list (or one that is busy now) is kept in the field; with
    // no port saved yet the field is where one is typed. Either way a choice is shown.
    if (!checked) {
        other_->setChecked(true);
        otherPath_->setText(portName_);
    }
    // textEdited fires only on the user's typing, not on the setText above, so typing a path
    // selects Other.
    connect(otherPath_, &QLineEdit::textEdited, this, [this] { other_->setChecked(true); });

    auto* top = new QVBoxLayout(this);
    top->addWidget(box);
}

void CPortDialog::buildWindowsGrid()
{
    auto* box = new QGroupBox(QStringLiteral("Port"), this);
    box->setObjectName(QStringLiteral("portGroup"));
    box->setAccessibleName(QStringLiteral("Port"));
    auto* grid = new QGridLayout(box);
    // The current port is checked only when it opens; building the grid tries to open each of the
    // 16 names once.
    const bool currentOpens = !portName_.isEmpty() && SerialPortOpens(portName_);
    const int current = currentOpens ? windowsPortNumber(portName_) : 0;
    for (int n = 1; n <= 16; ++n) {
        auto* button = new QRadioButton(QStringLiteral("COM%1").arg(n), box);
        button->setObjectName(QStringLiteral("port_COM%1").arg(n));
        button->setAccessibleName(button->text());
        button->setProperty("location", windowsPortName(n));
        button->setEnabled(SerialPortOpens(windowsPortName(n)));
        button->setChecked(n == current);
        group_->addButton(button, n);
        // Four to a row: COM6 goes to row 1, column 1.
        grid->addWidget(button, (n - 1) / 4, (n - 1) % 4);
    }
    auto* top = new QVBoxLayout(this);
    top->addWidget(box);
}

void CPortDialog::accept()
{
    QAbstractButton* chosen = group_->checkedButton();
    // Other with a blank field, or no checked button at all, keeps the previous port name.
    if (chosen == other_) {
        const QString typed = otherPath_->text().trimmed();
        if (!typed.isEmpty())
            portName_ = typed;
    } else if (chosen) {
        portName_ = chosen->property("location").toString();
    }
    QDialog::accept();
}
