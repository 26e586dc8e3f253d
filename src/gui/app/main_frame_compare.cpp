// CMainFrame's comparisons: File > "Compare with file...", Program > "Compare with radio",
// Edit > "Changes since saved" and a write's "Show changes...", each in a CCompareWindow; a
// line of one opens the dialog that shows its field through the command table.
//
// The codeplug's side is always the codeplug as Save or Write would take it (the table
// stored into a copy), after the arrow; the windows are compared again whenever the
// document changes. A radio's side is what it held when read (or last written) in this
// session, and the codeplug's side what a write would leave in it: bytes a write never sends
// stay the radio's, so only what a write changes is listed.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QStatusBar>
#include <QTime>
#include <QUndoStack>

#include <algorithm>

#include "codeplug/dat_file.h"
#include "gui/app/app_config.h"
#include "gui/app/main_frame.h"
#include "gui/channels/program_view.h"
#include "gui/common/file_dialog.h"
#include "gui/common/message_box.h"
#include "gui/common/native_path.h"
#include "gui/compare/compare_window.h"
#include "gui/link/transfer_dialog.h"
#include "link/written_image.h"
#include "operations/codeplug_comparison.h"

using dpmr::gui::MessageBox;

namespace {

QString PlainLabel(const char* label)
{
    return QString::fromLatin1(label).remove(QLatin1Char('&'));
}

// Reads the file a comparison is made with into `image`, which it changes only on success.
// Open takes an empty file for a new codeplug and leaves the image as it is; a comparison
// with it would compare with whatever the image held, so an empty file is refused too.
dpmr::OpenResult ReadComparedFile(const QString& path, dpmr::Codeplug& image)
{
    const std::string native = dpmr::gui::NativePath(path);
    dpmr::OpenResult read = dpmr::OpenDatFile(native, image);
    if (read.outcome == dpmr::OpenOutcome::EmptyFile)
        return {dpmr::OpenOutcome::Failed, "The file " + native + " is empty; a codeplug file holds "
                                               + std::to_string(dpmr::kImageSize) + " bytes. Nothing was compared."};
    return read;
}

}  // namespace

void CMainFrame::createCompareActions()
{
    QAction* a = makeAction(QStringLiteral("fileCompare"), QStringLiteral("Co&mpare with file..."),
                            QStringLiteral("List the fields in which this codeplug differs from a file"));
    connect(a, &QAction::triggered, this, &CMainFrame::onFileCompare);

    a = makeAction(QStringLiteral("programCompare"), QStringLiteral("&Compare with radio"),
                   QStringLiteral("Read the radio and list what a write of this codeplug would change in it"));
    connect(a, &QAction::triggered, this, &CMainFrame::onProgramCompare);

    a = makeAction(QStringLiteral("editChangesSinceSaved"), QStringLiteral("Chan&ges since saved"),
                   QStringLiteral("List the fields changed since the codeplug was last saved"));
    connect(a, &QAction::triggered, this, &CMainFrame::onEditChangesSinceSaved);
    // Offered while there is something to list (updateFilePane). Every change is a step on
    // the stack, and a save moves its clean state: the open windows follow. (The frame is the
    // receiver, so that its destructor ends these before the document goes.)
    a->setEnabled(false);
    const auto changed = [this] { refreshComparisons(); };
    connect(&doc_.undoStack(), &QUndoStack::indexChanged, this, changed);
    connect(&doc_.undoStack(), &QUndoStack::cleanChanged, this, changed);
}

dpmr::Codeplug CMainFrame::currentImage() const
{
    dpmr::Codeplug image = doc_.image();
    view_->StoreTableInto(image);
    return image;
}

bool CMainFrame::savedImage(dpmr::Codeplug& image, QString& name, bool report)
{
    if (doc_.isUntitled()) {
        image = doc_.savedImage();
        name = doc_.displayName() == QStringLiteral("Read from the radio") ? QStringLiteral("the codeplug as read")
                                                                           : QStringLiteral("the codeplug as made");
        return true;
    }
    const dpmr::OpenResult read = ReadComparedFile(doc_.fileName(), image);
    if (!read.ok()) {
        if (report)
            MessageBox::error(this, QStringLiteral("The saved file could not be read."),
                              QString::fromStdString(read.message));
        return false;
    }
    name = QStringLiteral("the saved file (%1)").arg(QFileInfo(doc_.fileName()).fileName());
    return true;
}

void CMainFrame::onFileCompare()
{
    dpmr::gui::FileDialogOptions options;
    options.caption = QStringLiteral("Compare with file");
    options.folder = config_.dialogFolder();
    options.filters = {QStringLiteral("Codeplug files (*.dat)"), QStringLiteral("All Files (*)")};
    const QString path = dpmr::gui::FileDialog::getOpenFileName(this, options);
    if (path.isEmpty())
        return;
    OpenComparison& c = comparisons_[CompareFile];
    dpmr::Codeplug other;
    const dpmr::OpenResult read = ReadComparedFile(path, other);
    if (!read.ok()) {
        MessageBox::error(this, QStringLiteral("The file could not be opened."), QString::fromStdString(read.message));
        return;
    }
    c.other = other;
    c.otherName = QFileInfo(path).fileName();
    showComparison(CompareFile);
}

void CMainFrame::onProgramCompare()
{
    // Read into an image of its own: the document, its table and its file stay as they are.
    dpmr::Codeplug radio = doc_.image();
    CTransferDialog dialog(CTransferDialog::Mode::Read, radio, config_.portName, this);
    dialog.setTraceFile(config_.traceOn ? config_.traceFile : QString());
    dialog.exec();
    if (!dialog.succeeded())
        return;
    saveBackup(radio, QStringLiteral("read"));  // exactly what the radio held
    rememberRadio(radio, QStringLiteral("read"));
    comparisons_[CompareRadio].other = radio;
    comparisons_[CompareRadio].otherName = radioName();
    showComparison(CompareRadio);
    statusBar()->showMessage(QStringLiteral("Read the radio for a comparison: %1 blocks; the codeplug is unchanged")
                                 .arg(dialog.result().blocksSent),
                             10000);
}

void CMainFrame::onEditChangesSinceSaved()
{
    OpenComparison& c = comparisons_[CompareSaved];
    if (!savedImage(c.other, c.otherName, true))
        return;
    showComparison(CompareSaved);
}

void CMainFrame::showComparison(Comparison kind)
{
    OpenComparison& c = comparisons_[kind];
    if (!c.window) {
        static const char* const kNames[] = {"compareFileWindow", "compareRadioWindow", "changesSinceSavedWindow"};
        c.window = new CCompareWindow(this);
        c.window->setObjectName(QString::fromLatin1(kNames[kind]));
        c.window->setOpener(
            [this](const std::string& owner, const dpmr::DifferenceLine& line) { openFromComparison(owner, line); });
    }
    compareAgain(kind, currentImage());
    c.window->show();
    c.window->raise();
    c.window->activateWindow();
}

void CMainFrame::compareAgain(Comparison kind, const dpmr::Codeplug& current)
{
    OpenComparison& c = comparisons_[kind];
    const QString title = kind == CompareFile    ? QStringLiteral("Compare with %1").arg(c.otherName)
                          : kind == CompareRadio ? QStringLiteral("Compare with the radio")
                                                 : QStringLiteral("Changes since saved");
    const QString self = QStringLiteral("this codeplug (%1)").arg(doc_.displayName());
    if (kind == CompareRadio) {
        c.window->setSides(title, c.otherName, self + QStringLiteral(" as a write would leave it"));
        c.window->compare(c.other, dpmr::link::ImageAfterWrite(c.other, current));
    } else {
        c.window->setSides(title, c.otherName, self);
        c.window->compare(c.other, current);
    }
}

void CMainFrame::refreshComparisons()
{
    if (std::none_of(comparisons_.begin(), comparisons_.end(), [](const OpenComparison& c) { return c.window; }))
        return;
    const dpmr::Codeplug current = currentImage();
    for (int kind = 0; kind < kComparisons; ++kind) {
        if (!comparisons_[static_cast<std::size_t>(kind)].window)
            continue;
        // A save, an open or a read gives "Changes since saved" another saved side.
        if (kind == CompareSaved) {
            OpenComparison& c = comparisons_[CompareSaved];
            savedImage(c.other, c.otherName, false);
        }
        compareAgain(static_cast<Comparison>(kind), current);
    }
}

void CMainFrame::openFromComparison(const std::string& owner, const dpmr::DifferenceLine& line)
{
    const QString name = QString::fromStdString(owner);
    if (owner == dpmr::kFreqRangeOwner) {
        // The band limits are the "Freq Range" list's, above the channel table.
        activateWindow();
        raise();
        if (auto* range = view_->findChild<QComboBox*>(QStringLiteral("freqRangeCombo")))
            range->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (const EditCommand& command : commands_) {
        if (PlainLabel(command.label) != name)
            continue;
        runEditCommand(command, {line.channel, QString::fromStdString(line.page), QString::fromStdString(line.fieldKey),
                                 line.entry});
        return;
    }
}

QString CMainFrame::radioName() const
{
    return radio_ ? QStringLiteral("the radio on %1 (%2)").arg(radio_->port, radio_->how) : QStringLiteral("the radio");
}

void CMainFrame::rememberRadio(const dpmr::Codeplug& image, const QString& how)
{
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    radio_ = KnownRadio{image, config_.portName, QStringLiteral("%1 at %2").arg(how, time)};
}

void CMainFrame::offerWriteChanges(CTransferDialog& dialog)
{
    if (!radio_ || radio_->port != config_.portName)
        return;
    dialog.setShowChanges([this, &dialog] {
        // A window of the write dialog's own, so that it can be used while the dialog waits;
        // it lists only, as nothing may change under a write about to start.
        auto* window = new CCompareWindow(&dialog);
        window->setObjectName(QStringLiteral("writeChangesWindow"));
        window->setSides(QStringLiteral("Changes the write makes"), radioName(),
                         QStringLiteral("this codeplug (%1)").arg(doc_.displayName()));
        window->compare(radio_->image, dpmr::link::ImageAfterWrite(radio_->image, doc_.image()));
        window->show();
        window->raise();
        window->activateWindow();
    });
}

void CMainFrame::radioWritten(const CTransferDialog& dialog)
{
    if (!radio_ || radio_->port != config_.portName || dialog.result().blocksSent == 0)
        return;
    if (!dialog.succeeded()) {
        radio_.reset();  // partly written: no longer known
        return;
    }
    rememberRadio(dpmr::link::ImageAfterWrite(radio_->image, doc_.image()), QStringLiteral("written"));
    OpenComparison& c = comparisons_[CompareRadio];
    if (c.window) {
        c.other = radio_->image;
        c.otherName = radioName();
        refreshComparisons();
    }
}
