// The main window, the Port dialog and the About box as shown: every label and button gets
// at least the room its text needs. With DPMR_SCREENSHOT_DIR set (run under xvfb-run for
// real fonts) each window is also saved there as a PNG to look at.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include "gui/app/about_dialog.h"
#include "gui/app/port_dialog.h"
#include "test_app_fixture.h"

namespace {

// Writes the grab only when DPMR_SCREENSHOT_DIR is set and non-empty, as name.png in that folder;
// the layout check runs either way.
void Save(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("DPMR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Labels and buttons that show a text narrower than that text needs.
QStringList Clipped(QWidget* window)
{
    QStringList clipped;
    // findChildren searches every descendant, not only direct children; widgets hidden relative to
    // the window are skipped.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        // Word-wrapped labels are left out, since they can fit a narrower width by wrapping; any
        // widget that is neither label nor button keeps an empty text and is skipped below.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap())
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        if (text.isEmpty())
            continue;
        // Fails below the minimum size hint or more than one pixel short of the size hint: with a
        // hint of 80, width 79 passes and 78 is reported as name "text" 78<80.
        if (w->width() < w->minimumSizeHint().width() || w->width() < w->sizeHint().width() - 1)
            clipped << QStringLiteral("%1 \"%2\" %3<%4").arg(w->objectName(), text).arg(w->width()).arg(w->sizeHint().width());
    }
    return clipped;
}

void ShowAndCheck(QWidget* window, const QString& name)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(50);
    Save(window, name);
    const QStringList clipped = Clipped(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
}

}  // namespace

class TestAppLayout : public QObject {
    Q_OBJECT
private slots:
    void mainWindowWithCodeplug();
    void portDialog();
    void aboutBox();
};

void TestAppLayout::mainWindowWithCodeplug()
{
    apptest::Window w;
    // Channel 1 is 44600625 in 10 Hz steps (446.00625 MHz); channels 2 to 12 add ch*1250, so
    // channel 2 is 446.03125 MHz and channel 12 is 446.15625 MHz, each with an alias to fill the
    // table.
    dpmr::Codeplug plug = apptest::CodeplugWithChannel(1, 44600625);
    for (int ch = 2; ch <= 12; ++ch) {
        dpmr::ClearChannelRecord(plug, ch);
        dpmr::WriteFrequency(plug, dpmr::ChannelRecordOffset(ch), 44600625 + ch * 1250);
        dpmr::WriteAlias(plug, ch, "Channel " + std::to_string(ch));
    }
    const QString file = w.path(QStringLiteral("plug.dat"));
    QVERIFY(apptest::WriteBytes(file, apptest::Bytes(plug)));
    QVERIFY(w.frame->openDocumentFile(file));
    ShowAndCheck(w.frame.get(), QStringLiteral("main-window"));
    QCOMPARE(w.frame->windowTitle(), QStringLiteral("Program software"));
}

void TestAppLayout::portDialog()
{
    // A fixed list of three ports, one with an empty description, gives the dialog known texts;
    // clearing the source at the end keeps it out of later tests.
    CPortDialog::setPortSource([] {
        return std::vector<PortEntry>{{"/dev/ttyUSB0", "USB-Serial Controller", true},
                                      {"/dev/ttyS0", "", true},
                                      {"/dev/ttyACM0", "Prolific PL2303 Serial Port", false}};
    });
    CPortDialog dialog(QStringLiteral("/dev/ttyUSB0"));
    ShowAndCheck(&dialog, QStringLiteral("port-dialog"));
    CPortDialog::setPortSource({});
}

void TestAppLayout::aboutBox()
{
    CAboutDlg box;
    ShowAndCheck(&box, QStringLiteral("about-box"));
    QVERIFY(box.findChild<QPushButton*>(QStringLiteral("okButton"))->isDefault());
}

APP_TEST_MAIN(TestAppLayout)
#include "test_app_layout.moc"
