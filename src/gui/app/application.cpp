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

namespace {

// The command line: --help, --version and the file to open.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;

    CommandLine() : help(parser.addHelpOption()), version(parser.addVersionOption())
    {
        parser.setApplicationDescription(QStringLiteral("Programs the channels and settings of the radio."));
        parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A .dat file to open."),
                                     QStringLiteral("[file]"));
    }
};

// The arguments converted so that a file name that is not UTF-8 keeps its bytes
// (QCoreApplication::arguments() would turn them into U+FFFD).
QStringList NativeArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << dpmr::gui::PathFromNative(std::string_view(argv[i]));
    return arguments;
}

// --help and --version are answered before the QApplication is made, which needs a display:
// they work in a terminal without one (and when the build makes the manual page). Options
// this parser does not know may be Qt's own (-platform, -style), which QApplication takes
// out of argv later, so they are no error here; and a single-dash word is one option, so
// that Qt's -reverse is not read as -r -e -v -e -r -s -e, a request for the version.
void AnswerHelpOrVersion(int& argc, char** argv)
{
    CommandLine commandLine;
    commandLine.parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    commandLine.parser.parse(NativeArguments(argc, argv));
    if (!commandLine.parser.isSet(commandLine.help) && !commandLine.parser.isSet(commandLine.version))
        return;
    // The help names the program as it was started (argv[0]), which needs an application.
    QCoreApplication core(argc, argv);
    if (commandLine.parser.isSet(commandLine.version))
        commandLine.parser.showVersion();
    commandLine.parser.showHelp();
}

}  // namespace

int RunEditor(int argc, char** argv)
{
    // A file size limit then makes a write fail with a message instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication::setApplicationName(QStringLiteral("dpmr-cps"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DPMR_VERSION));
    AnswerHelpOrVersion(argc, argv);

    QApplication app(argc, argv);
    QApplication::setStyle(MakeApplicationStyle());
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Program software"));
    QGuiApplication::setDesktopFileName(QStringLiteral("dpmr-cps"));

    CommandLine commandLine;
    QCommandLineParser& parser = commandLine.parser;
    parser.process(NativeArguments(argc, argv));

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
