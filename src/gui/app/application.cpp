#include "application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QTimer>

#include <cstdio>

#include "gui/app/about_dialog.h"
#include "gui/app/app_config.h"
#include "gui/app/main_frame.h"

namespace {

// Reports the first paint of the main window once, then ends the event loop.
class StartupProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            // After this paint has been handed to the window system.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool reported_ = false;
};

}  // namespace

int RunEditor(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dpmr-cps"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.5.6"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Program software"));
    QGuiApplication::setDesktopFileName(QStringLiteral("dpmr-cps"));
    QApplication::setWindowIcon(ProgramIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Programs the channels and settings of the radio."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A .dat file to open."), QStringLiteral("[file]"));
    parser.process(app);

    AppConfig config;
    config.load(ResolveAppFolders(QCoreApplication::applicationDirPath()));

    CMainFrame frame(config);
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        frame.startNewDocument();
    else if (!frame.openDocumentFile(files.constFirst()))
        return 1;

    StartupProbe probe;
    if (qEnvironmentVariableIntValue(kStartupProbeVariable) == 1)
        frame.installEventFilter(&probe);

    frame.show();
    const int code = app.exec();
    config.save();
    return code;
}
