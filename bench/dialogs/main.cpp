// bench-dialogs: the time from a command of the main window to the first paint of its window,
// for every dialog of the command table and for the comparison window ("Compare with file..."
// on a codeplug that differs in a few fields), beside the same time for a plain QDialog with
// as many fields (a label and a text box each) opened the same way. Each figure is the median
// of RUNS opens (after one unmeasured open); the dialog is closed as soon as it has painted.
//
// usage: bench-dialogs [RUNS]            (default 15) runs itself offscreen, then under
//                                        xvfb-run when it is installed, and prints both tables
//        bench-dialogs --here [RUNS]     measures on the platform it is started on
// Targets: every window painted within 50 ms offscreen and 80 ms under Xvfb.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "gui/app/app_config.h"
#include "gui/app/main_frame.h"
#include "gui/common/file_dialog.h"
#include "gui/document/edit_command.h"
#include "gui/document/program_doc.h"

namespace {

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? -1 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The fields of a window: what a person edits (a text box inside a list or a number box is
// part of it), and each list or table counted once.
int FieldCount(const QWidget* window)
{
    int fields = 0;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QWidget* parent = w->parentWidget();
        const bool inner = parent && (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent));
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
            || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)
            || qobject_cast<const QAbstractItemView*>(w) || (qobject_cast<const QLineEdit*>(w) && !inner))
            ++fields;
    }
    return fields;
}

// Waits for the first paint of any widget of a top-level window other than `except`, then
// closes that window on the next turn of the loop.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* except) : except_(except) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

    QElapsedTimer timer;
    double ms = -1;
    int fields = 0;  // of the window painted

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || ms >= 0 || !watched->isWidgetType())
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window == except_)
            return false;
        ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        fields = FieldCount(window);
        QTimer::singleShot(0, window, [window] { window->close(); });
        return false;
    }

private:
    QWidget* except_;
};

// Runs `open` (which shows a window and returns once it is closed again, or at once for a
// window that is not modal) until the window painted; the time from the call to the paint.
double TimeToPaint(QWidget* frame, const std::function<void()>& open, int* fields = nullptr)
{
    FirstPaint probe(frame);
    probe.timer.start();
    open();
    while (probe.ms < 0 && probe.timer.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (fields)
        *fields = probe.fields;
    // A window that is not modal is closed by the probe on the next turn, and deleted.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return probe.ms;
}

// A plain dialog with `fields` rows of a label and a text box, run modally as the command
// table's dialogs are.
void OpenPlainDialog(QWidget* parent, int fields)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Plain"));
    auto* form = new QFormLayout(&dialog);
    for (int i = 0; i < fields; ++i)
        form->addRow(QStringLiteral("Field %1").arg(i + 1), new QLineEdit(&dialog));
    dialog.exec();
}

struct Row {
    QString name;
    int fields = 0;
    double ms = 0;
    double plain = 0;
};

int MeasureHere(int runs)
{
    QTemporaryDir dir;
    AppConfig config;
    config.load(ResolveAppFolders(dir.path()));
    CMainFrame frame(config);
    frame.startNewDocument();
    frame.show();
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

    // A file that differs from the new codeplug in a few bytes, for "Compare with file...".
    dpmr::Codeplug other = frame.document().image();
    for (int offset : {0x1440, 0x14C2, 0x1520, 0x3180})
        other.setByte(offset, static_cast<std::uint8_t>(other.byte(offset) ^ 0x01));
    const QString otherPath = dir.filePath(QStringLiteral("other.dat"));
    if (!dpmr::SaveDatFile(otherPath.toStdString(), other)) {
        std::fprintf(stderr, "bench-dialogs: cannot write %s\n", qPrintable(otherPath));
        return 1;
    }

    struct Command {
        QString name;
        std::function<void()> open;
    };
    std::vector<Command> commands;
    for (const EditCommand& command : EditCommands()) {
        QAction* action = frame.action(QString::fromLatin1(command.objectName));
        commands.push_back({QString::fromLatin1(command.label), [action] { action->trigger(); }});
    }
    QAction* compare = frame.action(QStringLiteral("fileCompare"));
    commands.push_back({QStringLiteral("Compare with file"), [compare, otherPath] {
                            dpmr::gui::FileDialog::setNextFileName(otherPath);
                            compare->trigger();
                        }});

    std::vector<Row> rows;
    for (const Command& command : commands) {
        Row row{command.name};
        TimeToPaint(&frame, command.open, &row.fields);  // unmeasured: caches, fonts, lists
        std::vector<double> times;
        std::vector<double> plain;
        for (int i = 0; i < runs; ++i)
            times.push_back(TimeToPaint(&frame, command.open));
        TimeToPaint(&frame, [&] { OpenPlainDialog(&frame, row.fields); });
        for (int i = 0; i < runs; ++i)
            plain.push_back(TimeToPaint(&frame, [&] { OpenPlainDialog(&frame, row.fields); }));
        if (std::any_of(times.begin(), times.end(), [](double t) { return t < 0; })) {
            std::fprintf(stderr, "bench-dialogs: %s never painted\n", qPrintable(command.name));
            return 1;
        }
        row.ms = Median(times);
        row.plain = Median(plain);
        rows.push_back(row);
    }

    const QString platform = QApplication::platformName();
    const double target = platform == QLatin1String("offscreen") ? 50 : 80;
    std::printf("platform: %s, medians of %d opens, target <= %.0f ms\n", qPrintable(platform), runs, target);
    std::printf("%-20s %6s %9s %9s %6s\n", "window", "fields", "ms", "plain ms", "ratio");
    bool met = true;
    for (const Row& row : rows) {
        met = met && row.ms <= target;
        std::printf("%-20s %6d %9.1f %9.1f %6.2f%s\n", qPrintable(row.name), row.fields, row.ms, row.plain,
                    row.ms / row.plain, row.ms <= target ? "" : "  (over the target)");
    }
    std::printf("%s\n", met ? "every window within the target" : "NOT every window within the target");
    return 0;
}

// Runs this program with --here on a platform and passes its table on.
bool RunOn(const QString& label, const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, args);
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "bench-dialogs: the run %s failed\n", qPrintable(label));
        return false;
    }
    std::printf("%s\n", child.readAllStandardOutput().constData());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool here = argc > 1 && QByteArray(argv[1]) == "--here";
    const int runsArg = here ? 2 : 1;
    const int runs = argc > runsArg ? std::max(1, QString::fromLocal8Bit(argv[runsArg]).toInt()) : 15;
    if (here) {
        QApplication app(argc, argv);
        // The offscreen platform says on every show that it cannot pass size hints on.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (!text.contains(QStringLiteral("propagateSizeHints")) && !text.contains(QStringLiteral("raise()")))
                std::fprintf(stderr, "%s\n", qPrintable(text));
            if (type == QtFatalMsg)
                std::abort();
        });
        return MeasureHere(runs);
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList args{QStringLiteral("--here"), QString::number(runs)};
    QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    bool ok = RunOn(QStringLiteral("offscreen"), self, args, offscreen);
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty()) {
        std::printf("xvfb-run is not installed: no run under Xvfb\n");
    } else {
        QProcessEnvironment x11 = QProcessEnvironment::systemEnvironment();
        x11.remove(QStringLiteral("QT_QPA_PLATFORM"));
        ok = RunOn(QStringLiteral("under Xvfb"), xvfb, QStringList{QStringLiteral("-a"), self} + args, x11) && ok;
    }
    return ok ? 0 : 1;
}
