/*
 * Wraps the file dialogs and backup writing around the AppConfig held by reference. Every dialog
 * starts in dialogFolder(), and a confirmed path updates lastFolder, which save later writes as
 * LASTPATH. saveBackup reads only the backups folder from the same config.
 */
#include "doc_manager.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "codeplug/dat_file.h"

#include "gui/app/app_config.h"
#include "gui/common/file_dialog.h"
#include "gui/common/native_path.h"

namespace {
dpmr::gui::FileDialogOptions Options(const AppConfig& config, const QString& caption)
{
    dpmr::gui::FileDialogOptions o;
    o.caption = caption;
    o.folder = config.dialogFolder();
    o.filters = {QStringLiteral("*.dat"), QStringLiteral("All Files (*)")};
    o.defaultSuffix = QStringLiteral("dat");
    return o;
}
}  // namespace

void CMyDocManager::remember(const QString& path)
{
    // Only the folder is kept, made absolute, so the next dialog opens there even when the path
    // came back relative.
    config_.lastFolder = QFileInfo(path).absolutePath();
}

QString CMyDocManager::promptOpenFileName(QWidget* parent)
{
    const QString path = dpmr::gui::FileDialog::getOpenFileName(parent, Options(config_, QStringLiteral("Open")));
    if (!path.isEmpty())
        remember(path);
    return path;
}

QString CMyDocManager::promptSaveFileName(QWidget* parent, const QString& proposedName)
{
    dpmr::gui::FileDialogOptions o = Options(config_, QStringLiteral("Save As"));
    // A name without a folder is proposed inside the folder the dialog opens in.
    if (!proposedName.isEmpty())
        o.proposedName = QFileInfo(proposedName).isAbsolute() ? proposedName
                                                              : o.folder + QLatin1Char('/') + proposedName;
    const QString path = dpmr::gui::FileDialog::getSaveFileName(parent, o);
    if (!path.isEmpty())
        remember(path);
    return path;
}

CMyDocManager::Backup CMyDocManager::saveBackup(const dpmr::Codeplug& image, const QString& kind) const
{
    QDir folder(config_.folders.backups);
    // Seconds are included and digits are zero-padded, so backups listed by name also sort by
    // time.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
    QString path = folder.filePath(kind + QLatin1Char('-') + stamp + QStringLiteral(".dat"));
    // Two backups of one kind within a second: with read-<stamp>.dat taken, the next is
    // read-<stamp>-2.dat, then -3, until a name is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1-%2-%3.dat").arg(kind, stamp).arg(n));
    // The folder is made only after the name is chosen; while it is missing no name can be taken,
    // so the loop above stops at once.
    if (!QDir().mkpath(folder.absolutePath()))
        return {dpmr::Status::failure("Cannot create the folder " + folder.absolutePath().toStdString()), {}};
    dpmr::Status status = dpmr::SaveDatFile(dpmr::gui::NativePath(path), image);
    if (!status)
        return {std::move(status), {}};
    // The path is returned only after SaveDatFile succeeded; every failure above leaves it empty.
    return {std::move(status), path};
}
