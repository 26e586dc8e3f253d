// Finds and loads the printing module (dpmr-cps-print.so) when a print command first runs.
#pragma once

#include <QString>

#include <memory>

#include "gui/print/print_service.h"

// The service of the module beside the program (the build tree) or in the installed library
// folder; nullptr with the reason in `error` when neither can be loaded. Only those two
// places are looked at: never the working folder or a path from the environment.
std::unique_ptr<PrintService> LoadPrintService(QString& error);
