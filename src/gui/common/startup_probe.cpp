#include "startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace dpmr::gui {

namespace {

// Reports the first paint of the window once, then ends the event loop.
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

void InstallStartupProbe(QWidget& window)
{
    if (qEnvironmentVariableIntValue(kStartupProbeVariable) == 1)
        window.installEventFilter(new StartupProbe(&window));
}

}  // namespace dpmr::gui
