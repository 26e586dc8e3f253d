// Every dialog on small and high-DPI screens. The test runs at QT_SCALE_FACTOR=2 on two
// offscreen screens: a 1920x1080 laptop (960x540 logical), where each dialog of the command
// table must fit without scrolling, and a 1280x1024 one (640x512 logical), where every button
// must still be reachable by scrolling. The main window and a comparison window stay inside
// either screen, the comparison below the main window's menu bar. With DPMR_SCREENSHOT_DIR
// set, each dialog is saved there as a PNG to look at.
#include <QAbstractButton>
#include <QDir>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryFile>

#include "keyboard.h"
#include "test_app_fixture.h"

using apptest::Window;

namespace {

QScreen* ScreenNamed(const QString& name)
{
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->name() == name)
            return s;
    }
    return nullptr;
}

void Save(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("DPMR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    QTest::qWait(50);  // the pages in scroll areas are laid out on the next turns of the loop
    window->grab().save(QDir(dir).filePath(name + QStringLiteral("-x") + scale + QStringLiteral(".png")));
}

// The dialog, and each page of a tab host, as pictures.
void SaveEveryPage(QDialog* dialog, const QString& name)
{
    auto* tabs = dialog->findChild<QTabWidget*>();
    if (!tabs || qEnvironmentVariableIsEmpty("DPMR_SCREENSHOT_DIR")) {
        Save(dialog, name);
        return;
    }
    for (int i = 0; i < tabs->count(); ++i) {
        kbd::ClickTab(tabs, i);
        Save(dialog, name + QLatin1Char('-') + tabs->tabText(i).remove(QLatin1Char(' ')));
    }
    kbd::ClickTab(tabs, 0);
}

// Scrolls every scroll area around the widget so that it is in view, then tells whether all
// of it can be seen.
bool Reachable(QWidget* widget)
{
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(widget, 0, 0);
    }
    QCoreApplication::processEvents();
    return widget->visibleRegion() == QRegion(widget->rect());
}

// The main window on the named screen, shown.
void PlaceOn(Window& w, QScreen* screen)
{
    w.frame->setScreen(screen);
    w.frame->move(screen->availableGeometry().topLeft());
    QVERIFY(kbd::ShowActive(w.frame.get()));
}

}  // namespace

class TestDialogScreens : public QObject {
    Q_OBJECT

private slots:
    void fitsALaptopAtTwiceTheScale_data()
    {
        QTest::addColumn<QString>("command");
        for (const QString& c : apptest::CommandNames())
            QTest::newRow(qPrintable(c)) << c;
    }
    void fitsALaptopAtTwiceTheScale()
    {
        QFETCH(QString, command);
        QScreen* laptop = ScreenNamed(QStringLiteral("laptop"));
        QVERIFY(laptop);
        Window w;
        PlaceOn(w, laptop);
        QRect frame;
        QSize size;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            frame = dialog->frameGeometry();
            size = dialog->size();
            SaveEveryPage(dialog, command);
            dialog->close();
        });
        w.trigger(command.toLatin1().constData());
        qInfo("%s: %dx%d at %d,%d", qPrintable(command), size.width(), size.height(), frame.x(), frame.y());
        QVERIFY2(laptop->availableGeometry().contains(frame),
                 qPrintable(QStringLiteral("%1 is %2x%3").arg(command).arg(frame.width()).arg(frame.height())));
    }

    // On a 1280x1024 screen at twice the scale the larger dialogs do not fit: they open at the
    // screen's size, inside it, and every button of every page can be scrolled into view.
    void everyButtonReachableOnASmallScreen_data() { fitsALaptopAtTwiceTheScale_data(); }
    void everyButtonReachableOnASmallScreen()
    {
        QFETCH(QString, command);
        QScreen* small = ScreenNamed(QStringLiteral("small"));
        QVERIFY(small);
        Window w;
        PlaceOn(w, small);
        QStringList unreachable;
        QRect frame;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            frame = dialog->frameGeometry();
            auto* tabs = dialog->findChild<QTabWidget*>();
            const int pages = tabs ? tabs->count() : 1;
            for (int page = 0; page < pages; ++page) {
                for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                    if (button->isVisible() && !Reachable(button))
                        unreachable << button->objectName() + QLatin1Char('/') + button->text();
                }
                kbd::Key(Qt::Key_Tab, Qt::ControlModifier);  // the next page
            }
            SaveEveryPage(dialog, command + QStringLiteral("-small"));
            dialog->close();
        });
        w.trigger(command.toLatin1().constData());
        QVERIFY2(small->availableGeometry().contains(frame), qPrintable(command + QStringLiteral(" %1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral(", "))));
    }

    // The main window, placed in the middle of a screen smaller than the one it was made on,
    // is shown inside it; "Compare with file..." opens its window inside the screen too, below
    // the main window's menu bar.
    void mainAndComparisonWindowsOnTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("1920x1080 at twice the scale") << "laptop";
        QTest::newRow("1280x1024 at twice the scale") << "small";
    }
    void mainAndComparisonWindowsOnTheScreen()
    {
        QFETCH(QString, screen);
        QScreen* on = ScreenNamed(screen);
        QVERIFY(on);
        const QRect area = on->availableGeometry();
        Window w;
        w.frame->setScreen(on);
        w.frame->move(area.center() - w.frame->rect().center());
        QVERIFY(kbd::ShowActive(w.frame.get()));
        QVERIFY2(area.contains(w.frame->frameGeometry()),
                 qPrintable(QStringLiteral("main window at %1,%2 %3x%4")
                                .arg(w.frame->x()).arg(w.frame->y()).arg(w.frame->width()).arg(w.frame->height())));

        dpmr::Codeplug other = w.frame->document().image();
        other.setByte(0x1442, static_cast<std::uint8_t>(other.byte(0x1442) ^ 0x01));
        QWidget* window = apptest::CompareWithFile(w, other);
        QVERIFY(window && kbd::ShowActive(window));
        Save(window, QStringLiteral("compare-on-") + screen);
        const QRect frame = window->frameGeometry();
        const QRect menu(w.frame->menuBar()->mapToGlobal(QPoint(0, 0)), w.frame->menuBar()->size());
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("comparison at %1,%2 %3x%4")
                                                      .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QVERIFY(!frame.intersects(menu));
        window->close();
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "60000");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QTemporaryFile screens;
    if (!screens.open())
        return 1;
    screens.write(R"({"screens": [
        {"name": "laptop", "x": 0, "y": 0, "width": 1920, "height": 1080},
        {"name": "small", "x": 1920, "y": 0, "width": 1280, "height": 1024}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDialogScreens tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "test_dialog_screens.moc"
