// bench-compare: the time from asking for a comparison of two full 199-channel codeplugs to
// the comparison window painted with its lines, beside the time of `dpmr-cps-cli diff` on the
// same two files (a process of its own, as a person runs it) and of the comparison itself.
//
// The two codeplugs have every channel in use (frequencies, tones, aliases entered through
// the channel table); the second differs from the first in every field of the catalogue, the
// most lines a comparison can have. Each figure is the median of several runs; a new window
// is made for every run. Without a display the window is painted on the offscreen platform.
//
// usage: bench-compare [RUNS]   (default 9). Target: the window in under 100 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "catalogue_fields.h"
#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "gui/compare/compare_window.h"
#include "operations/codeplug_comparison.h"
#include "operations/field_catalogue.h"
#include "operations/new_codeplug.h"

namespace {

dpmr::Codeplug FullCodeplug()
{
    dpmr::Codeplug image;
    dpmr::WriteNewCodeplugDefaults(image, dpmr::kStartupBand);
    dpmr::ChannelTable table;
    table.LoadTable(image);
    const char* const tones[] = {"None", "67.0", "88.5", "D023N", "123.0"};
    for (int ch = 1; ch <= dpmr::kTableChannels; ++ch) {
        const int step = ch * 1250;  // 12.5 kHz apart from 440 MHz
        char rx[16];
        std::snprintf(rx, sizeof rx, "%d.%05d", 440 + step / 100000, step % 100000);
        table.CloseFrequencyEditor(ch, dpmr::col::kRx, rx, image);
        table.CloseToneEditor(ch, dpmr::col::kRxTone, tones[ch % 5]);
        table.CloseToneEditor(ch, dpmr::col::kTxTone, tones[(ch + 1) % 5]);
        table.CloseTextEditor(ch, ("Site " + std::to_string(ch)).c_str());
    }
    table.StoreTable(image);
    return image;
}

// The same codeplug with the lowest bit of every field flipped.
dpmr::Codeplug EveryFieldChanged(const dpmr::Codeplug& image)
{
    dpmr::Codeplug out = image;
    for (const dpmr::CatalogueField& field : dpmr::FieldCatalogue::Get().fields())
        testfields::Flip(out, field);
    return out;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Ms(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// Paints seen on a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// From the comparison asked for to the window's list painted.
double WindowMs(const dpmr::Codeplug& a, const dpmr::Codeplug& b, int* lines)
{
    QElapsedTimer timer;
    timer.start();
    auto* window = new CCompareWindow;
    window->setSides(QStringLiteral("Compare with b.dat"), QStringLiteral("b.dat"), QStringLiteral("this codeplug"));
    window->compare(b, a);
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("differenceTree"));
    PaintCounter counter;
    tree->viewport()->installEventFilter(&counter);
    window->show();
    while (counter.paints == 0 && timer.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = Ms(timer);
    *lines = 0;
    for (int t = 0; t < tree->topLevelItemCount(); ++t)
        *lines += tree->topLevelItem(t)->childCount();
    tree->viewport()->removeEventFilter(&counter);
    delete window;
    return counter.paints > 0 ? ms : -1;
}

double CliDiffMs(const QString& a, const QString& b)
{
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    cli.start(QStringLiteral(DPMR_CLI_PATH), {QStringLiteral("diff"), a, b});
    if (!cli.waitForFinished(30000) || cli.exitCode() != 1)
        return -1;
    return Ms(timer);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform says on every show that it cannot pass size hints on.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (!text.contains(QStringLiteral("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
        if (type == QtFatalMsg)
            std::abort();
    });
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;

    const dpmr::Codeplug a = FullCodeplug();
    const dpmr::Codeplug b = EveryFieldChanged(a);
    QTemporaryDir dir;
    const QString fileA = dir.filePath(QStringLiteral("a.dat"));
    const QString fileB = dir.filePath(QStringLiteral("b.dat"));
    if (!dpmr::SaveDatFile(fileA.toStdString(), a) || !dpmr::SaveDatFile(fileB.toStdString(), b)) {
        std::fprintf(stderr, "bench-compare: cannot write the codeplugs\n");
        return 1;
    }

    // One unmeasured round warms the caches (the catalogue, the fonts, the file cache).
    int lines = 0;
    WindowMs(a, b, &lines);
    CliDiffMs(fileB, fileA);

    std::vector<double> window;
    std::vector<double> core;
    std::vector<double> cli;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const std::size_t groups = dpmr::CompareCodeplugs(b, a).size();
        core.push_back(Ms(timer));
        const double w = WindowMs(a, b, &lines);
        const double c = CliDiffMs(fileB, fileA);
        if (w < 0 || c < 0 || groups == 0) {
            std::fprintf(stderr, "bench-compare: a run failed (window %.1f, diff %.1f)\n", w, c);
            return 1;
        }
        window.push_back(w);
        cli.push_back(c);
    }
    const double w = Median(window);
    const double c = Median(cli);
    std::printf("platform: %s, runs: %d\n", qPrintable(QApplication::platformName()), runs);
    std::printf("two full 199-channel codeplugs differing in every field: %d lines\n", lines);
    std::printf("dpmr-cps-cli diff (a process):       median %6.1f ms (min %.1f, max %.1f)\n", c,
                *std::min_element(cli.begin(), cli.end()), *std::max_element(cli.begin(), cli.end()));
    std::printf("comparison in the program (core):    median %6.1f ms\n", Median(core));
    std::printf("comparison window shown with lines:  median %6.1f ms (min %.1f, max %.1f) %s\n", w,
                *std::min_element(window.begin(), window.end()), *std::max_element(window.begin(), window.end()),
                w < 100 ? "(target < 100 ms met)" : "(target < 100 ms NOT met)");
    std::printf("ratio window / diff: %.2f\n", w / c);
    return 0;
}
