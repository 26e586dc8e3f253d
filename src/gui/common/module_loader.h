// Finds and loads one of the editor's modules (dpmr-cps-print.so, dpmr-cps-serial.so): the
// parts that need a Qt library most sessions never use, loaded when first needed so that the
// editor starts without them.
#pragma once

#include <QString>

namespace dpmr::gui {

// The function `symbol` of the module `fileName` beside the program (the build tree) or in
// the installed library folder; nullptr with the reason in `error` when neither can be
// loaded. Only those two places are looked at: never the working folder or a path from the
// environment. A loaded module stays loaded for the rest of the session.
QFunctionPointer LoadModuleFunction(const QString& fileName, const char* symbol, QString& error);

}  // namespace dpmr::gui
