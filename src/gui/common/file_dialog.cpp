/*
 * Runs the Open and Save As dialogs through one function that records the options and counts every
 * request, including those answered in advance. A preset name is used up by the next request and
 * returned without showing a dialog. Otherwise a real dialog is built from the options and its
 * first selected file is returned.
 */
#include "file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include <optional>

namespace dpmr::gui {

namespace {
std::optional<QString> g_nextName;
FileDialogOptions g_lastOptions;
int g_shown = 0;

QString Run(QWidget* parent, const FileDialogOptions& options, QFileDialog::AcceptMode mode)
{
    g_lastOptions = options;
    ++g_shown;
    if (g_nextName) {
        QString name = *g_nextName;
        // Reset before use, so a preset answers exactly one request and the next one shows a real
        // dialog.
        g_nextName.reset();
        // The same rule the dialog applies to a typed name without an extension.
        if (mode == QFileDialog::AcceptSave && !name.isEmpty() && !options.defaultSuffix.isEmpty()
            && QFileInfo(name).suffix().isEmpty())
            name += QLatin1Char('.') + options.defaultSuffix;
        return name;
    }

    QFileDialog dialog(parent, options.caption, options.folder);
    dialog.setObjectName(mode == QFileDialog::AcceptSave ? QStringLiteral("saveFileDialog")
                                                         : QStringLiteral("openFileDialog"));
    dialog.setAccessibleName(options.caption);
    dialog.setAcceptMode(mode);
    // Open mode accepts only a file that already exists.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(options.filters);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setDefaultSuffix(options.defaultSuffix);
        if (!options.proposedName.isEmpty())
            dialog.selectFile(options.proposedName);
    }
    // Cancel, or an accept with no file, gives an empty text.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
}  // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const FileDialogOptions& options)
{
    return Run(parent, options, QFileDialog::AcceptOpen);
}

QString FileDialog::getSaveFileName(QWidget* parent, const FileDialogOptions& options)
{
    return Run(parent, options, QFileDialog::AcceptSave);
}

void FileDialog::setNextFileName(const QString& fileName) { g_nextName = fileName; }
void FileDialog::clearNextFileName() { g_nextName.reset(); }
FileDialogOptions FileDialog::lastOptions() { return g_lastOptions; }
// Counts every dialog requested, whether it was shown or answered by a preset name.
int FileDialog::shownCount() { return g_shown; }

}  // namespace dpmr::gui
