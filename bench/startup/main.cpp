// bench-startup: the time from launching the editor with a .dat file to its main window's
// first paint, against the same time for a minimal window with a 200 x 10 table.
//
// Both programs print "shown" on stdout at their first paint when DPMR_STARTUP_PROBE=1,
// then quit; the time is taken here from just before the process starts to that line. The
// two are run in turns, each going first in every other pair, several times each, and the
// medians compared. Without a display
// both run on the offscreen platform.
//
// usage: bench-startup [RUNS]   (default 9)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "codeplug/codeplug.h"
#include "operations/new_codeplug.h"
#include "values/channel_record.h"
#include "values/frequency.h"

namespace {

double LaunchToShown(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram(program);
    process.setArguments(args);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Only stdout is read. Warnings on stderr are dropped: a pipe for them woke this process
    // in the middle of the launch it times, and on a two-core machine that alone put the
    // editor's ratio 0.03-0.08 higher.
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted(10000))
        return -1;
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(20000))
            return -1;
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!process.readLine().startsWith("shown"))
        return -1;
    process.waitForFinished(10000);
    return ms;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.dat"));
    {
        dpmr::Codeplug image;
        dpmr::WriteNewCodeplugDefaults(image, {40000000, 47000000});
        for (int ch = 1; ch <= 199; ++ch) {
            dpmr::ClearChannelRecord(image, ch);
            dpmr::WriteFrequency(image, dpmr::ChannelRecordOffset(ch), 40000000 + ch * 1250);
        }
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)
            || out.write(reinterpret_cast<const char*>(image.bytes().data()), dpmr::kImageSize) != dpmr::kImageSize) {
            std::fprintf(stderr, "bench-startup: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DPMR_STARTUP_PROBE"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY"))
        && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // One unmeasured launch of each warms the file cache.
    LaunchToShown(QStringLiteral(DPMR_BASELINE_PATH), {}, env);
    LaunchToShown(QStringLiteral(DPMR_EDITOR_PATH), {file}, env);

    std::vector<double> editor;
    std::vector<double> baseline;
    for (int i = 0; i < runs; ++i) {
        // The two take turns going first (ABBA...): the second of a pair runs while the
        // machine still clears up after the first, which made a program timed against a copy
        // of itself come out 1-2 % slower when it always went second.
        double b = 0;
        double e = 0;
        if (i % 2 == 0) {
            b = LaunchToShown(QStringLiteral(DPMR_BASELINE_PATH), {}, env);
            e = LaunchToShown(QStringLiteral(DPMR_EDITOR_PATH), {file}, env);
        } else {
            e = LaunchToShown(QStringLiteral(DPMR_EDITOR_PATH), {file}, env);
            b = LaunchToShown(QStringLiteral(DPMR_BASELINE_PATH), {}, env);
        }
        if (b < 0 || e < 0) {
            std::fprintf(stderr, "bench-startup: a program did not report its window\n");
            return 1;
        }
        baseline.push_back(b);
        editor.push_back(e);
    }
    const double e = Median(editor);
    const double b = Median(baseline);
    std::printf("platform: %s, runs: %d\n",
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("default"))), runs);
    std::printf("editor with a .dat open: median %.1f ms (min %.1f, max %.1f)\n", e,
                *std::min_element(editor.begin(), editor.end()), *std::max_element(editor.begin(), editor.end()));
    std::printf("baseline 200x10 table:   median %.1f ms (min %.1f, max %.1f)\n", b,
                *std::min_element(baseline.begin(), baseline.end()),
                *std::max_element(baseline.begin(), baseline.end()));
    std::printf("ratio: %.2f (target <= 1.25)\n", e / b);
    return 0;
}
