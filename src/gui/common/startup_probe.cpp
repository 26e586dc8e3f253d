#include "startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace dpmr::gui {

namespace {

// Runs its work once, after the window's first paint has been handed to the window system,
// and then removes itself.
class FirstPaintHook : public QObject {
public:
    FirstPaintHook(QWidget& window, std::function<void()> work) : QObject(&window), work_(std::move(work)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && work_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, std::exchange(work_, {}));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> work_;
};

}  // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> work)
{
    window.installEventFilter(new FirstPaintHook(window, std::move(work)));
}

void InstallStartupProbe(QWidget& window)
{
    if (qEnvironmentVariableIntValue(kStartupProbeVariable) != 1)
        return;
    AfterFirstPaint(window, [] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

}  // namespace dpmr::gui
