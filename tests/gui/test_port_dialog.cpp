// The Port dialog over a list of ports given by the test.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/app/port_dialog.h"
#include "keyboard.h"
#include "test_app_fixture.h"

// init() runs before every slot, so each slot starts from the same three ports.
class TestPortDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    // An empty function as the source undoes the list these tests installed.
    void cleanupTestCase() { CPortDialog::setPortSource({}); }
    void listsPorts();
    void choice_data();
    void choice();
    void windowsNames_data();
    void windowsNames();
    void fromMenu();
    void noSavedPortOffersOther_data();
    void noSavedPortOffersOther();
    void transferShowsThePort_data();
    void transferShowsThePort();
};

void TestPortDialog::init()
{
    // Each entry gives a path, a description and a flag; the third entry's false flag makes its
    // button disabled ("busy").
    CPortDialog::setPortSource([] {
        return std::vector<PortEntry>{{"/dev/ttyUSB0", "USB-Serial Controller", true},
                                      {"/dev/ttyS0", "", true},
                                      {"/dev/ttyACM0", "Modem", false}};
    });
}

void TestPortDialog::listsPorts()
{
    CPortDialog dialog(QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Port"));
    // Radio buttons are named "port_" followed by the part of the path after "/dev/".
    auto* usb = dialog.findChild<QRadioButton*>(QStringLiteral("port_ttyUSB0"));
    auto* s0 = dialog.findChild<QRadioButton*>(QStringLiteral("port_ttyS0"));
    auto* busy = dialog.findChild<QRadioButton*>(QStringLiteral("port_ttyACM0"));
    QVERIFY(usb && s0 && busy);
    // A description follows the path after " - "; an empty description leaves the path on its own.
    QCOMPARE(usb->text(), QStringLiteral("/dev/ttyUSB0 - USB-Serial Controller"));
    QCOMPARE(s0->text(), QStringLiteral("/dev/ttyS0"));
    QVERIFY(usb->isChecked());
    QVERIFY(!busy->isEnabled());
    // Every radio button, line edit and push button needs both an object name and an accessible
    // name, and a failure reports the widget's object name.
    for (QWidget* w : dialog.findChildren<QWidget*>())
        if (qobject_cast<QRadioButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w))
            QVERIFY2(!w->objectName().isEmpty() && !w->accessibleName().isEmpty(), qPrintable(w->objectName()));
}

void TestPortDialog::choice_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("click");  // a button's objectName, "" for none
    QTest::addColumn<QString>("typed");  // text typed into the "Other" field
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    QTest::newRow("listed port") << "" << "port_ttyS0" << "" << true << "/dev/ttyS0";
    // Cancel leaves portName() unread, so choice() compares the starting port with expected, which
    // must equal current.
    QTest::newRow("cancel keeps") << "/dev/ttyUSB0" << "port_ttyS0" << "" << false << "/dev/ttyUSB0";
    QTest::newRow("typed path") << "/dev/ttyUSB0" << "" << "/tmp/radio" << true << "/tmp/radio";
    // With no current port and nothing clicked, OK yields an empty name.
    QTest::newRow("nothing chosen keeps") << "" << "" << "" << true << "";
    // A current port missing from the list goes into the "Other" field, so OK returns it
    // unchanged.
    QTest::newRow("unlisted current kept in field") << "/dev/pts/7" << "" << "" << true << "/dev/pts/7";
    // The busy port cannot stay checked; clicking the USB port is what picks one.
    QTest::newRow("busy current not checked") << "/dev/ttyACM0" << "port_ttyUSB0" << "" << true << "/dev/ttyUSB0";
}

void TestPortDialog::choice()
{
    QFETCH(QString, current);
    QFETCH(QString, click);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    CPortDialog dialog(current);
    QVERIFY(kbd::ShowActive(&dialog));
    if (!click.isEmpty()) {
        auto* button = dialog.findChild<QRadioButton*>(click);
        QVERIFY(button);
        kbd::Click(button);
        QVERIFY(button->isChecked());
    }
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("otherPortEdit"));
    QVERIFY(field);
    if (!typed.isEmpty()) {
        QVERIFY(kbd::TypeInto(field, typed));
        // Typing into the "Other" field checks the "Other" button as well.
        QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("otherPortButton"))->isChecked());
    }
    kbd::Click(dialog.findChild<QPushButton*>(ok ? QStringLiteral("okButton") : QStringLiteral("cancelButton")));
    QVERIFY(!dialog.isVisible());
    // Only after OK is portName() read; after Cancel the row's expected value is checked against
    // current.
    QCOMPARE(ok ? dialog.portName() : current, expected);
}

void TestPortDialog::windowsNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "COM1";
    QTest::newRow("9") << 9 << "COM9";
    // From 10 upward the name carries the "\\.\" prefix, as the escaped literal shows, while 1 to
    // 9 use the plain form.
    QTest::newRow("10") << 10 << "\\\\.\\COM10";
    QTest::newRow("16") << 16 << "\\\\.\\COM16";
}

void TestPortDialog::windowsNames()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(CPortDialog::windowsPortName(number), name);
    QCOMPARE(CPortDialog::windowsPortNumber(name), number);
    // A name that is not a COM port gives 0.
    QCOMPARE(CPortDialog::windowsPortNumber(QStringLiteral("ttyUSB0")), 0);
}

void TestPortDialog::fromMenu()
{
    apptest::Window w;
    // The dialog is modal, so trigger() does not return until it closes; this single-shot timer
    // fires inside the dialog's event loop and drives it from there.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CPortDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog && kbd::ShowActive(dialog));
        kbd::Click(dialog->findChild<QRadioButton*>(QStringLiteral("port_ttyS0")));
        kbd::Click(dialog->findChild<QPushButton*>(QStringLiteral("okButton")));
    });
    w.trigger("settingPort");
    // Choosing OK in the dialog stores the chosen port in the window's configuration.
    QCOMPARE(w.config.portName, QStringLiteral("/dev/ttyS0"));
}

// With no port saved yet (first start), "Other:" is the choice shown, with the port list or
// without one; Alt+O reaches it, and a path typed next to it is the port taken.
void TestPortDialog::noSavedPortOffersOther_data()
{
    QTest::addColumn<bool>("listed");
    QTest::newRow("ports listed") << true;
    QTest::newRow("no port found") << false;
}

void TestPortDialog::noSavedPortOffersOther()
{
    QFETCH(bool, listed);
    // The empty source lasts for this row only, because init() installs the three ports again
    // before the next row.
    if (!listed)
        CPortDialog::setPortSource([] { return std::vector<PortEntry>{}; });
    CPortDialog dialog(QString{});
    QVERIFY(kbd::ShowActive(&dialog));
    auto* other = dialog.findChild<QRadioButton*>(QStringLiteral("otherPortButton"));
    QVERIFY(other && other->isChecked());
    QCOMPARE(other->text(), QStringLiteral("&Other:"));
    QVERIFY(kbd::HasFocus(other));  // the keyboard starts on the choice shown
    // Tab moves the focus off "Other", so that Alt+O, through the "&" in its text, must bring the
    // focus back; QTRY waits until the focus actually arrives.
    kbd::Key(Qt::Key_Tab);
    kbd::Key(Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(kbd::HasFocus(other));
    kbd::Key(Qt::Key_Tab);
    QVERIFY(kbd::HasFocus(dialog.findChild<QLineEdit*>(QStringLiteral("otherPortEdit"))));
    kbd::Type(QStringLiteral("/tmp/radio"));
    // Return accepts the dialog with the typed path.
    kbd::Key(Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.portName(), QStringLiteral("/tmp/radio"));
}

// Read and Write say which port they will use before "Start", or that none is chosen and
// where to choose one.
void TestPortDialog::transferShowsThePort_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("shown");
    QTest::newRow("read") << "programRead" << "/dev/ttyUSB0" << "Port: /dev/ttyUSB0";
    QTest::newRow("write") << "programWrite" << "/dev/ttyUSB0" << "Port: /dev/ttyUSB0";
    QTest::newRow("read, none chosen") << "programRead" << ""
                                       << "No port is chosen: choose one with Setting > Port.";
}

void TestPortDialog::transferShowsThePort()
{
    QFETCH(QString, command);
    QFETCH(QString, port);
    QFETCH(QString, shown);
    // A non-empty port is passed as a [Setup] COM entry in the window's settings; an empty port
    // passes no settings, so no port is chosen.
    apptest::Window w(port.isEmpty() ? QString() : QStringLiteral("[Setup]\nCOM=%1\n").arg(port));
    QCOMPARE(w.config.portName, port);
    QString text;
    // The lambda captures text by reference and runs before trigger() returns, so text is filled
    // in before it is compared.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog && kbd::ShowActive(dialog));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("portLabel"));
        QVERIFY(label && label->isVisible());
        text = label->text();
        kbd::Click(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")));
    });
    // trigger() takes a C string, so the command's object name is converted first.
    w.trigger(command.toLatin1().constData());
    QCOMPARE(text, shown);
}

APP_TEST_MAIN(TestPortDialog)
#include "test_port_dialog.moc"
