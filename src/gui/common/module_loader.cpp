/*
 * Finds a module file in two fixed places under the program's folder. It returns the named
 * function from the first file that exists and resolves. Otherwise it returns nullptr and puts
 * every reason into error, one per line.
 */
#include "gui/common/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace dpmr::gui {

QFunctionPointer LoadModuleFunction(const QString& fileName, const char* symbol, QString& error)
{
    // The program's folder itself first, then DPMR_MODULES_FROM_PROGRAMS joined under it.
    const QDir programs(QCoreApplication::applicationDirPath());
    const QStringList places = {programs.filePath(fileName),
                                programs.filePath(QStringLiteral(DPMR_MODULES_FROM_PROGRAMS "/") + fileName)};
    QStringList reasons;
    for (const QString& place : places) {
        if (!QFileInfo::exists(place))
            continue;
        // QLibrary does not unload on destruction: the module's code stays for the session.
        QLibrary library(QDir::cleanPath(place));
        if (QFunctionPointer function = library.resolve(symbol))
            return function;
        // A file that exists but fails to load or lacks the symbol adds QLibrary's reason, and the
        // search goes on to the next place.
        reasons << library.errorString();
    }
    // No reasons means that neither file exists; the message then lists both paths.
    if (reasons.isEmpty())
        reasons << QStringLiteral("%1 is not installed (looked in %2)")
                       .arg(fileName, QDir::toNativeSeparators(QDir::cleanPath(places.join(QStringLiteral(", ")))));
    error = reasons.join(QLatin1Char('\n'));
    return nullptr;
}

}  // namespace dpmr::gui
