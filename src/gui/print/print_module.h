// Finds and loads the printing module (dpmr-cps-print.so) when a print command first runs.
#pragma once

#include <QString>

#include <memory>

#include "gui/print/print_service.h"

// The module's service; nullptr with the reason in `error` when the module cannot be loaded
// (where it is looked for: gui/common/module_loader.h).
std::unique_ptr<PrintService> LoadPrintService(QString& error);
