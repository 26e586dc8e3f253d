/*
 * Loads the printing module, looks up its single exported factory and gives the new service to the
 * caller; a failed load returns nullptr with the reason in error.
 */
#include "gui/print/print_module.h"

#include "gui/common/module_loader.h"

std::unique_ptr<PrintService> LoadPrintService(QString& error)
{
    const auto make = reinterpret_cast<MakePrintServiceFunction>(
        dpmr::gui::LoadModuleFunction(QStringLiteral("dpmr-cps-print.so"), kMakePrintServiceSymbol, error));
    return make ? std::unique_ptr<PrintService>(make()) : nullptr;
}
