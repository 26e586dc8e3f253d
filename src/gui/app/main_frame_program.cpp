// CMainFrame's radio and setting commands: Read and Write through the transfer dialog,
// printing the channel table, the Port dialog, the serial trace, the About box and the
// backups folder.
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "codeplug/band_limits.h"
#include "gui/app/about_dialog.h"
#include "gui/app/app_config.h"
#include "gui/app/main_frame.h"
#include "gui/app/port_dialog.h"
#include "gui/channels/program_view.h"
#include "gui/common/file_dialog.h"
#include "gui/common/fitted_dialog.h"
#include "gui/common/message_box.h"
#include "gui/link/transfer_dialog.h"
#include "gui/print/print_module.h"
#include "gui/print/table_printer.h"

using dpmr::gui::MessageBox;


// Reading replaces the document, so unsaved changes are offered for saving first, and Cancel ends
// the command before any port is opened.
void CMainFrame::onProgramRead()
{
    if (!saveModified())
        return;
    // The image as it was before the transfer is handed to OnReadFromRadio once the read succeeds.
    const dpmr::Codeplug before = doc_.image();
    CTransferDialog dialog(CTransferDialog::Mode::Read, doc_.image(), config_.portName, this);
    dialog.setTraceFile(config_.traceOn ? config_.traceFile : QString());
    dialog.exec();
    if (!dialog.succeeded())
        return;
    // The backup comes before OnReadFromRadio; an empty result has already shown its error, and
    // the read goes on.
    saveBackup(QStringLiteral("read"));  // exactly what the radio held
    rememberRadio(doc_.image(), QStringLiteral("read"));
    // An untitled document from now on: Save asks for a name, the file that was open stays.
    doc_.OnReadFromRadio(before, config_.modelName);
    updateFilePane();
    statusBar()->showMessage(QStringLiteral("Read from the radio: %1 blocks").arg(dialog.result().blocksSent), 10000);
}

void CMainFrame::onProgramWrite()
{
    // The table is stored into the image first, as OnSaveDocument does, so the dialog is given the
    // image holding the table.
    view_->StoreTable();
    CTransferDialog dialog(CTransferDialog::Mode::Write, doc_.image(), config_.portName, this);
    dialog.setVerifyAfterWrite(config_.verifyAfterWrite);
    dialog.setTraceFile(config_.traceOn ? config_.traceFile : QString());
    // The backup is of what is being written, made once the radio has answered: a port that
    // does not open, a silent radio or Cancel before "Start" leave no copy behind.
    connect(&dialog, &CTransferDialog::transferStarted, this, [this] { saveBackup(QStringLiteral("write")); });
    offerWriteChanges(dialog);
    dialog.exec();
    const dpmr::link::TransferResult& result = dialog.result();
    // radioWritten is called whatever the outcome, before success is checked.
    radioWritten(dialog);
    if (dialog.succeeded()) {
        statusBar()->showMessage(result.verified ? QStringLiteral("Written to the radio and verified")
                                                 : QStringLiteral("Written to the radio"),
                                 10000);
        return;
    }
    // A read-back that found differences has shown them already.
    if (result.writeCompleted && !result.verified)
        MessageBox::error(this, QStringLiteral("Every block was written, but the radio could not be read back to "
                                               "verify it."));
    else if (!result.writeCompleted && result.blocksSent > 0)
        MessageBox::error(this, QStringLiteral("The write did not finish: the radio now holds a partly written "
                                               "configuration. Write the codeplug to the radio again before using it."));
}

// Returns whatever PrintChannelTable returns, for the print service's callback.
int CMainFrame::printTable(QPagedPaintDevice& device)
{
    view_->CommitEditor();
    const ChannelPrintTable table = ChannelPrintTableFrom(doc_.table());
    const QString band = QString::fromStdString(dpmr::BandName(doc_.band()));
    return PrintChannelTable(device, table, doc_.fileName(), band);
}

// The service is loaded on first use; a failed load leaves print_ null, so the error is shown
// again on each later attempt and null is returned.
PrintService* CMainFrame::printService()
{
    if (!print_) {
        QString error;
        print_ = LoadPrintService(error);
        if (!print_)
            MessageBox::error(this, QStringLiteral("Printing is not available.\n") + error);
    }
    return print_.get();
}

void CMainFrame::onFilePrint()
{
    if (PrintService* service = printService())
        service->print({this, [this](QPagedPaintDevice& device) { return printTable(device); }, {}});
}

void CMainFrame::onFilePrintPreview()
{
    if (PrintService* service = printService())
        service->preview({this, [this](QPagedPaintDevice& device) { return printTable(device); },
                          [](QDialog* preview) { dpmr::gui::FitToScreen(preview); }});
}

void CMainFrame::onFilePrintSetup()
{
    if (PrintService* service = printService())
        service->setup(this);
}

void CMainFrame::onSettingPort()
{
    // Only OK changes the configured port; the dialog's own portName keeps the old name when
    // nothing was chosen.
    CPortDialog dialog(config_.portName, this);
    if (dialog.exec() == QDialog::Accepted)
        config_.portName = dialog.portName();
}

void CMainFrame::onSettingTrace()
{
    // When tracing is off, a chosen file is truncated, which both proves it can be written and
    // starts an empty log; tracing turns on only if that open succeeds. Turning it off keeps
    // traceFile, so the next dialog proposes the same folder and name.
    if (!config_.traceOn) {
        dpmr::gui::FileDialogOptions options;
        options.caption = QStringLiteral("Serial trace");
        options.folder = config_.traceFile.isEmpty() ? config_.dialogFolder() : QFileInfo(config_.traceFile).path();
        options.proposedName = config_.traceFile.isEmpty() ? QStringLiteral("serial-trace.txt")
                                                           : QFileInfo(config_.traceFile).fileName();
        options.filters = {QStringLiteral("Text files (*.txt)"), QStringLiteral("All Files (*)")};
        options.defaultSuffix = QStringLiteral("txt");
        const QString path = dpmr::gui::FileDialog::getSaveFileName(this, options);
        if (!path.isEmpty()) {
            // A new, empty log; each transfer then adds its bytes under a heading line.
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                config_.traceFile = QFileInfo(path).absoluteFilePath();
                config_.traceOn = true;
            } else {
                MessageBox::error(this, QStringLiteral("The serial trace file could not be opened."),
                                  QStringLiteral("%1: %2").arg(path, file.errorString()));
            }
        }
    } else {
        config_.traceOn = false;
    }
    // Runs after every path through the command, Cancel included, so the check mark always matches
    // traceOn.
    updateTraceAction();
}

void CMainFrame::updateTraceAction()
{
    QAction* a = action(QStringLiteral("settingTrace"));
    a->setChecked(config_.traceOn);
    const QString tip = config_.traceOn ? QStringLiteral("Serial trace to %1; choose to turn it off").arg(config_.traceFile)
                                        : QStringLiteral("Log every byte to and from the radio in a file");
    a->setStatusTip(tip);
    a->setToolTip(tip);
}

void CMainFrame::onHelpAbout()
{
    CAboutDlg dialog(this);
    dialog.exec();
}

void CMainFrame::onOpenBackupsFolder()
{
    // The folder is created first so that it can be opened; when the desktop cannot open it, its
    // path is shown instead.
    QDir().mkpath(config_.folders.backups);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(config_.folders.backups)))
        MessageBox::information(this, QStringLiteral("The backups are in %1").arg(config_.folders.backups));
}
