#include "startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <utility>
#include <vector>

namespace dpmr::gui {

namespace {

// Holds a window's after-paint work. At the window's first paint it hands the work, in the
// order it was given, to the event loop, and then removes itself. One hook per window: with
// a filter each, the last installed would see the paint first and run first.
class FirstPaintHook : public QObject {
public:
    explicit FirstPaintHook(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    static FirstPaintHook& Of(QWidget& window)
    {
        for (QObject* child : window.children()) {
            if (auto* hook = dynamic_cast<FirstPaintHook*>(child))
                return *hook;
        }
        return *new FirstPaintHook(window);
    }

    void add(std::function<void()> work) { work_.push_back(std::move(work)); }
    void addFirst(std::function<void()> work) { work_.insert(work_.begin(), std::move(work)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !work_.empty()) {
            watched->removeEventFilter(this);
            // Posted with the window as context: work for a window closed meanwhile is dropped.
            QTimer::singleShot(0, watched, [work = std::exchange(work_, {})] {
                for (const auto& step : work)
                    step();
            });
            setParent(nullptr);  // a later AfterFirstPaint starts a hook of its own
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<std::function<void()>> work_;
};

}  // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> work)
{
    FirstPaintHook::Of(window).add(std::move(work));
}

void InstallStartupProbe(QWidget& window)
{
    if (qEnvironmentVariableIntValue(kStartupProbeVariable) != 1)
        return;
    // Before any other after-paint work, whenever that was given: the time measured is the
    // window's, not what it does once it is seen.
    FirstPaintHook::Of(window).addFirst([] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

}  // namespace dpmr::gui
