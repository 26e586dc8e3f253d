// Start-up measurement for bench-startup: with DPMR_STARTUP_PROBE=1 in the environment, a
// window's first paint prints "shown" on stdout and ends the event loop. The editor and the
// benchmark's yardstick window use the same probe, so both are timed the same way.
#pragma once

#include <functional>

class QWidget;

namespace dpmr::gui {

inline constexpr const char* kStartupProbeVariable = "DPMR_STARTUP_PROBE";

// Does nothing unless the variable is set to 1.
void InstallStartupProbe(QWidget& window);

// Runs `work` once, after the window's first paint has been handed to the window system: for
// what the window does not need in order to appear (its icon, say). Work given for one window
// runs in the order it was given, after the probe's report.
void AfterFirstPaint(QWidget& window, std::function<void()> work);

}  // namespace dpmr::gui
