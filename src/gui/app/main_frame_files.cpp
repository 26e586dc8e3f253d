// CMainFrame's document commands: New, Open, Save, Save As, the question before changes are
// dropped, the dated backup copies, and the channel list import and export.
#include <QFileInfo>
#include <QStatusBar>

#include <unistd.h>

#include <filesystem>

#include "channels/channel_csv.h"
#include "codeplug/dat_file.h"
#include "gui/app/app_config.h"
#include "gui/app/main_frame.h"
#include "gui/channels/program_view.h"
#include "gui/channels/table_rows.h"
#include "gui/common/file_dialog.h"
#include "gui/common/message_box.h"
#include "gui/common/native_path.h"

using dpmr::gui::MessageBox;



void CMainFrame::startNewDocument()
{
    doc_.OnNewDocument(config_.modelName);
    updateFilePane();
}

// Two names count as one file when both files exist and their canonical paths match (symbolic
// links and ".." resolved), otherwise when their absolute paths match; "/data/a.dat" and
// "/data/../data/a.dat" are the same file.
bool CMainFrame::openDocumentFile(const QString& path)
{
    const QFileInfo target(path);
    if (!doc_.fileName().isEmpty()) {
        const QFileInfo current(doc_.fileName());
        const bool same = current.exists() && target.exists()
                              ? current.canonicalFilePath() == target.canonicalFilePath()
                              : current.absoluteFilePath() == target.absoluteFilePath();
        if (same)
            return true;  // the codeplug in memory, with any edits, stays
    }
    // On failure the error is shown and the file pane is left as it was; OnOpenDocument changes
    // the file name only on success.
    const dpmr::OpenResult result = doc_.OnOpenDocument(path);
    if (!result.ok()) {
        MessageBox::error(this, QStringLiteral("The file could not be opened."),
                          QString::fromStdString(result.message));
        return false;
    }
    updateFilePane();
    return true;
}

// Returns whether the caller may go on: true when nothing changed, when the user answers No, or
// when the save succeeds; Cancel, closing the box or a failed or cancelled Save As returns false,
// and the caller must then stop.
bool CMainFrame::saveModified()
{
    if (!doc_.isModified())
        return true;
    switch (MessageBox::question(this, QStringLiteral("Save changes to %1?").arg(doc_.displayName()))) {
    case QMessageBox::Yes:
        return onFileSave();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void CMainFrame::onFileNew()
{
    if (saveModified())
        startNewDocument();
}

void CMainFrame::onFileOpen()
{
    // An empty path means the dialog was cancelled. Choosing the file already open does nothing
    // and asks no question; a file that no longer exists on disk goes on to the save question and
    // openDocumentFile.
    const QString path = docManager_.promptOpenFileName(this);
    if (path.isEmpty())
        return;
    const QFileInfo current(doc_.fileName());
    if (!doc_.fileName().isEmpty() && current.exists()
        && current.canonicalFilePath() == QFileInfo(path).canonicalFilePath())
        return;
    if (saveModified())
        openDocumentFile(path);
}

// This is the one place a successful save refreshes the file pane and shows its status message,
// which stays for 10000 ms, that is, 10 seconds.
bool CMainFrame::saveTo(const QString& path)
{
    const dpmr::Status status = doc_.OnSaveDocument(path);
    if (!status) {
        MessageBox::error(this, QStringLiteral("The file could not be saved."), QString::fromStdString(status.message));
        return false;
    }
    updateFilePane();
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(doc_.displayName()), 10000);
    return true;
}

bool CMainFrame::onFileSave()
{
    // The file is asked about under its own bytes: QFileInfo would not find a name that is
    // not UTF-8.
    if (!doc_.isUntitled()) {
        // The error_code form of is_regular_file does not throw; an error counts as "not a file".
        // A deleted file or one this process cannot write goes to Save As.
        const std::string native = dpmr::gui::NativePath(doc_.fileName());
        std::error_code error;
        if (std::filesystem::is_regular_file(native, error) && ::access(native.c_str(), W_OK) == 0)
            return saveTo(doc_.fileName());
    }
    return onFileSaveAs();
}

bool CMainFrame::onFileSaveAs()
{
    const QString proposed = doc_.fileName().isEmpty() ? QStringLiteral("Untitled") : doc_.fileName();
    const QString path = docManager_.promptSaveFileName(this, proposed);
    // An empty path means the dialog was cancelled; then false is returned and saveTo is never
    // called.
    return !path.isEmpty() && saveTo(path);
}

QString CMainFrame::saveBackup(const QString& kind)
{
    return saveBackup(doc_.image(), kind);
}

QString CMainFrame::saveBackup(const dpmr::Codeplug& image, const QString& kind)
{
    // Returns the backup's path, or an empty string once the error has been shown, so callers can
    // test isEmpty().
    const CMyDocManager::Backup backup = docManager_.saveBackup(image, kind);
    if (!backup.status) {
        MessageBox::error(this, QStringLiteral("The backup copy could not be saved."),
                          QString::fromStdString(backup.status.message));
        return {};
    }
    return backup.path;
}

void CMainFrame::onFileImportChannels()
{
    view_->CommitEditor();
    dpmr::gui::FileDialogOptions options;
    options.caption = QStringLiteral("Import channels");
    options.folder = config_.dialogFolder();
    options.filters = {QStringLiteral("CSV files (*.csv)"), QStringLiteral("All Files (*)")};
    const QString path = dpmr::gui::FileDialog::getOpenFileName(this, options);
    if (path.isEmpty())
        return;
    // The file is read under its native path bytes, then parsed against the document's band.
    const dpmr::TextFileRead file = dpmr::ReadChannelCsvFile(dpmr::gui::NativePath(path));
    if (!file.ok()) {
        MessageBox::error(this, QStringLiteral("The channel list could not be read."), QString::fromStdString(file.error));
        return;
    }
    const dpmr::ChannelCsvImport read = dpmr::ParseChannelCsv(file.text, doc_.band());
    // A false answer from AcceptChannelCsv stops the import before the view changes.
    if (!AcceptChannelCsv(this, read, CsvUse::Import))
        return;
    view_->importRows(read.rows);
    statusBar()->showMessage(
        QStringLiteral("Imported %1 channel(s) from %2").arg(read.rows.size()).arg(QFileInfo(path).fileName()), 10000);
}

void CMainFrame::onFileExportChannels()
{
    view_->CommitEditor();
    // The export text is built before the dialog opens, so it holds the table as it stood after
    // the editor was committed.
    const dpmr::ChannelCsvExport out = dpmr::ExportChannelCsv(doc_.table());
    dpmr::gui::FileDialogOptions options;
    options.caption = QStringLiteral("Export channels");
    options.folder = config_.dialogFolder();
    // The proposed name keeps all but the last suffix: "/radios/site.b.dat" gives "site.b.csv" in
    // the dialog folder, and an untitled document gives "channels.csv".
    const QString base = doc_.isUntitled() ? QStringLiteral("channels") : QFileInfo(doc_.fileName()).completeBaseName();
    options.proposedName = options.folder + QLatin1Char('/') + base + QStringLiteral(".csv");
    options.filters = {QStringLiteral("CSV files (*.csv)"), QStringLiteral("All Files (*)")};
    options.defaultSuffix = QStringLiteral("csv");
    const QString path = dpmr::gui::FileDialog::getSaveFileName(this, options);
    if (path.isEmpty())
        return;
    // The text's bytes are written as they stand, with no conversion of encoding.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(out.text.data());
    const dpmr::Status saved = dpmr::SaveWholeFile(dpmr::gui::NativePath(path), {bytes, out.text.size()});
    if (!saved) {
        MessageBox::error(this, QStringLiteral("The channel list could not be saved."), QString::fromStdString(saved.message));
        return;
    }
    // Channels the export left out are named once the file is saved: for 3 and 7 the message reads
    // "Channel(s) 3, 7 …".
    if (!out.keptAsIs.empty()) {
        QStringList numbers;
        for (const int channel : out.keptAsIs)
            numbers << QString::number(channel);
        MessageBox::information(this, QStringLiteral("Channel(s) %1 hold data this editor cannot show; they are not in "
                                                     "the channel list.")
                                          .arg(numbers.join(QStringLiteral(", "))));
    }
    statusBar()->showMessage(
        QStringLiteral("Exported %1 channel(s) to %2").arg(out.written).arg(QFileInfo(path).fileName()), 10000);
}
