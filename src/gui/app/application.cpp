#include "application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <csignal>

#include "dpmr_version.h"
#include "gui/app/about_dialog.h"
#include "gui/app/app_config.h"
#include "gui/app/main_frame.h"
#include "gui/app/toolbar_icons.h"
#include "gui/common/native_path.h"
#include "gui/common/startup_probe.h"

int RunEditor(int argc, char** argv)
{
    // A file size limit then makes a write fail with a message instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setStyle(MakeApplicationStyle());
    QCoreApplication::setApplicationName(QStringLiteral("dpmr-cps"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DPMR_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Program software"));
    QGuiApplication::setDesktopFileName(QStringLiteral("dpmr-cps"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Programs the channels and settings of the radio."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A .dat file to open."), QStringLiteral("[file]"));
    // The arguments Qt left, converted so that a file name that is not UTF-8 keeps its bytes
    // (QCoreApplication::arguments() would turn them into U+FFFD).
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << dpmr::gui::PathFromNative(std::string_view(argv[i]));
    parser.process(arguments);

    AppConfig config;
    config.load(ResolveAppFolders(QCoreApplication::applicationDirPath()));

    CMainFrame frame(config);
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        frame.startNewDocument();
    else if (!frame.openDocumentFile(files.constFirst()))
        return 1;

    dpmr::gui::InstallStartupProbe(frame);
    // The program's picture for every window, read once the window has been painted: the
    // window system takes it from then on, and the first paint does not wait for it (reading
    // it loads Qt's image and icon plugins).
    dpmr::gui::AfterFirstPaint(frame, [] { QApplication::setWindowIcon(ProgramIcon()); });

    frame.show();
    const int code = app.exec();
    config.save();
    return code;
}
