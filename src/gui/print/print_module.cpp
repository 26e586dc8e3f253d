#include "gui/print/print_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

std::unique_ptr<PrintService> LoadPrintService(QString& error)
{
    const QDir programs(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral("dpmr-cps-print.so");
    const QStringList places = {programs.filePath(name),
                                programs.filePath(QStringLiteral(DPMR_PRINT_MODULE_FROM_PROGRAMS "/") + name)};
    QStringList reasons;
    for (const QString& place : places) {
        if (!QFileInfo::exists(place))
            continue;
        // The library stays loaded for the rest of the session: the service's code lives in it.
        QLibrary library(QDir::cleanPath(place));
        auto make = reinterpret_cast<MakePrintServiceFunction>(library.resolve(kMakePrintServiceSymbol));
        if (make)
            return std::unique_ptr<PrintService>(make());
        reasons << library.errorString();
    }
    if (reasons.isEmpty())
        reasons << QStringLiteral("%1 is not installed (looked in %2)")
                       .arg(name, QDir::toNativeSeparators(QDir::cleanPath(places.join(QStringLiteral(", ")))));
    error = reasons.join(QLatin1Char('\n'));
    return nullptr;
}
