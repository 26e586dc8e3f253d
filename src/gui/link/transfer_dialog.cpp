/*
 * Runs one read or write of the codeplug over a port on a worker thread while the dialog shows
 * progress, and closes itself once no transfer is running. "Start" leads to startTransfer and then
 * runWorker. runWorker claims the process-wide busy flag, copies the image into a staging copy and
 * starts a QThread that calls RunTransfer. The thread's hooks post every widget change back to the
 * dialog's thread. When the transfer ends, the worker queues finishTransfer, which joins the
 * thread, replaces the image only after a successful read, and may offer to rerun a write that the
 * band check stopped. reject and closeEvent share one path: they cancel a running transfer, or
 * else close the dialog.
 */
#include "transfer_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "codeplug/codeplug.h"
#include "gui/common/message_box.h"
#include "gui/serial/serial_ports.h"
#include "link/link_flags.h"
#include "link/trace_port.h"
#include "link/transfer.h"

namespace {

CTransferDialog::PortFactory& Factory()
{
    // One factory for the whole process, empty until setPortFactory fills it; while it is empty
    // MakePort falls back to the serial module.
    static CTransferDialog::PortFactory factory;
    return factory;
}

std::unique_ptr<dpmr::link::Port> MakePort(const QString& name)
{
    // An installed factory takes precedence; an empty std::function converts to false.
    if (Factory())
        return Factory()(name);
    return MakeSerialPort(name);
}

}  // namespace

// State shared by the dialog's thread and the worker lambda; the worker uses staging and the
// hooks, and the dialog reads staging only after it has joined the thread.
struct CTransferDialog::Private {
    Mode mode;
    // A reference to the caller's codeplug, so it must outlive the dialog; only a successful read
    // assigns to it.
    dpmr::Codeplug& image;
    QString portName;
    // The transfer works on this copy, so a failed or cancelled read leaves image untouched.
    dpmr::Codeplug staging;
    dpmr::link::TransferResult result;
    // Decides whether reject closes with Accepted or Rejected.
    bool success = false;
    bool writeAnyway = false;  // the person said Yes to a band mismatch
    bool verify = false;
    QString traceFile;
    // Non-null from runWorker until finishTransfer or the destructor deletes it; while it is set,
    // no second transfer starts and reject only cancels.
    QThread* worker = nullptr;

    QProgressBar* progress = nullptr;
    QLabel* percent = nullptr;
    QPushButton* start = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* changes = nullptr;

    Private(Mode m, dpmr::Codeplug& i, const QString& p) : mode(m), image(i), portName(p) {}
    dpmr::link::Direction direction() const
    {
        return mode == Mode::Read ? dpmr::link::Direction::Read : dpmr::link::Direction::Write;
    }
};

CTransferDialog::CTransferDialog(Mode mode, dpmr::Codeplug& image, const QString& portName, QWidget* parent)
    : QDialog(parent), d(std::make_unique<Private>(mode, image, portName))
{
    const bool read = mode == Mode::Read;
    setObjectName(read ? QStringLiteral("readDataDialog") : QStringLiteral("writeDataDialog"));
    setWindowTitle(read ? QStringLiteral("Read data") : QStringLiteral("Write data"));
    setAccessibleName(windowTitle());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Which port the transfer will use, seen before "Start" (none: where to choose one).
    auto* port = new QLabel(portName.isEmpty() ? tr("No port is chosen: choose one with Setting > Port.")
                                               : tr("Port: %1").arg(portName),
                            this);
    port->setObjectName(QStringLiteral("portLabel"));
    port->setTextFormat(Qt::PlainText);
    port->setAccessibleName(port->text());  // read as what it says

    d->progress = new QProgressBar(this);
    d->progress->setObjectName(QStringLiteral("transferProgress"));
    d->progress->setAccessibleName(QStringLiteral("Transfer progress"));
    // A first range for the direction alone; runWorker resets it from the full request, which can
    // include the verify blocks.
    d->progress->setRange(0, dpmr::link::BlockCount(d->direction()));
    d->progress->setValue(0);
    d->progress->setTextVisible(false);
    d->progress->setMinimumWidth(280);

    d->percent = new QLabel(QStringLiteral("0%"), this);
    d->percent->setObjectName(QStringLiteral("percentLabel"));
    d->percent->setAccessibleName(QStringLiteral("Percent done"));
    // Wide enough for "100%" plus 4 px, so the label keeps its width as the number grows and the
    // fixed-size layout does not jump.
    d->percent->setMinimumWidth(d->percent->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
    d->percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    d->start = new QPushButton(QStringLiteral("Start"), this);
    d->start->setObjectName(QStringLiteral("startButton"));
    d->start->setAccessibleName(QStringLiteral("Start the transfer"));
    d->start->setDefault(true);
    d->cancel = new QPushButton(QStringLiteral("Cancel"), this);
    d->cancel->setObjectName(QStringLiteral("cancelButton"));
    d->cancel->setAccessibleName(QStringLiteral("Cancel the transfer"));
    // Made after "Start" and "Cancel": "Start" keeps the first focus, so Enter starts.
    d->changes = new QPushButton(QStringLiteral("Show &changes..."), this);
    d->changes->setObjectName(QStringLiteral("showChangesButton"));
    d->changes->setAccessibleName(QStringLiteral("Show what the write changes in the radio"));
    // Stays hidden until setShowChanges supplies a callback.
    d->changes->hide();

    auto* bar = new QHBoxLayout;
    bar->addWidget(d->progress, 1);
    bar->addWidget(d->percent);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(d->changes);
    buttons->addWidget(d->start);
    buttons->addWidget(d->cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(port);
    layout->addLayout(bar);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized; showing the changes button
    // enlarges it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Tab order follows the creation order, Start, Cancel, Show changes, although the changes
    // button sits left of Start.
    setTabOrder(d->start, d->cancel);
    setTabOrder(d->cancel, d->changes);

    connect(d->start, &QPushButton::clicked, this, &CTransferDialog::startTransfer);
    // Cancel goes through the overridden reject, so while a transfer runs it cancels instead of
    // closing.
    connect(d->cancel, &QPushButton::clicked, this, &CTransferDialog::reject);
}

CTransferDialog::~CTransferDialog()
{
    // The worker lambda captures this and d, so the thread must end before they are destroyed: the
    // destructor asks for a cancel and waits.
    if (d->worker) {
        dpmr::link::ProcessLinkFlags().cancel = true;
        d->worker->wait();
        delete d->worker;
    }
}

bool CTransferDialog::succeeded() const
{
    return d->success;
}

const dpmr::link::TransferResult& CTransferDialog::result() const
{
    return d->result;
}

void CTransferDialog::setVerifyAfterWrite(bool verify)
{
    d->verify = verify;
}

void CTransferDialog::setTraceFile(const QString& path)
{
    d->traceFile = path;
}

void CTransferDialog::setShowChanges(std::function<void()> show)
{
    // Removes every connection from the button to this dialog, so a second call replaces the
    // earlier callback instead of adding a second one.
    d->changes->disconnect(this);
    // An empty function hides the button.
    d->changes->setVisible(static_cast<bool>(show));
    if (show)
        connect(d->changes, &QPushButton::clicked, this, std::move(show));
}

void CTransferDialog::setPortFactory(PortFactory factory)
{
    // Affects every port made after this call, in any dialog of the process.
    Factory() = std::move(factory);
}

void CTransferDialog::startTransfer()
{
    // A fresh Start always keeps the band check; only a Yes in finishTransfer sets writeAnyway
    // before calling runWorker directly.
    d->writeAnyway = false;
    runWorker();
}

void CTransferDialog::runWorker()
{
    dpmr::link::LinkFlags& flags = dpmr::link::ProcessLinkFlags();
    bool expected = false;
    // The compare-exchange sets busy only if it was false, so two transfers in the process never
    // hold the link together. Every early return after it must clear busy, as the trace failure
    // below does.
    if (d->worker || !flags.busy.compare_exchange_strong(expected, true))
        return;  // a transfer is already running
    // Clears a cancel left over from an earlier transfer; without this, the new transfer would
    // stop at once.
    flags.cancel = false;
    d->success = false;

    std::shared_ptr<dpmr::link::TraceLog> trace;
    if (!d->traceFile.isEmpty()) {
        std::string error;
        // Appended, so successive transfers collect in one file, each under its own heading.
        trace = dpmr::link::TraceLog::open(d->traceFile.toStdString(), /*append=*/true, error);
        if (!trace) {
            flags.busy = false;
            dpmr::gui::MessageBox::error(this, QStringLiteral("The serial trace file could not be opened."),
                                         QString::fromStdString(error));
            return;
        }
        trace->heading(QStringLiteral("%1 on %2")
                           .arg(d->mode == Mode::Read ? QStringLiteral("read") : QStringLiteral("write"), d->portName)
                           .toStdString());
    }
    // Both directions work on staging: a read fills it and a write sends from it, so the worker
    // never touches image.
    d->staging = d->image;
    // Start is disabled before the thread exists, so Enter cannot queue a second start.
    d->start->setEnabled(false);

    // The unique_ptr becomes a shared_ptr so the lambda and TracedPort can share ownership.
    std::shared_ptr<dpmr::link::Port> port = MakePort(d->portName);
    if (trace) {
        // The trace wraps the port and keeps the port and the log alive as long as it lives.
        struct TracedPort : dpmr::link::TracePort {
            // TracePort keeps references. The objects are owned by the shared_ptrs passed in, and
            // moving those pointers into the members does not move the objects, so the references
            // stay valid for TracedPort's lifetime.
            TracedPort(std::shared_ptr<dpmr::link::Port> inner, std::shared_ptr<dpmr::link::TraceLog> log)
                : TracePort(*inner, *log), innerPort(std::move(inner)), traceLog(std::move(log))
            {
            }
            std::shared_ptr<dpmr::link::Port> innerPort;
            std::shared_ptr<dpmr::link::TraceLog> traceLog;
        };
        port = std::make_shared<TracedPort>(port, trace);
    }
    // writeAnyway true means the link skips the band check; verify adds the read-back after the
    // last block.
    const dpmr::link::TransferRequest request{d->direction(), d->writeAnyway, d->verify};
    // A verified write counts the read-back blocks too, so the bar has room for them; showProgress
    // still follows any other total the transfer reports.
    d->progress->setRange(0, dpmr::link::TransferBlockCount(request));
    // Hides the text again, since an earlier verified run may have left "Verifying" showing.
    d->progress->setTextVisible(false);
    // Captures the shared port and request by value; mutable so the lambda can reset its own copy
    // of port.
    d->worker = QThread::create([this, port, request]() mutable {
        dpmr::link::TransferHooks hooks;
        // Points at the process-wide flag that reject and the destructor set.
        hooks.cancel = &dpmr::link::ProcessLinkFlags().cancel;
        hooks.progress = [this](int position, int total) {
            // Queued, so the update runs later on the dialog's thread; the worker never touches a
            // widget itself.
            QMetaObject::invokeMethod(this, [this, position, total] { showProgress(position, total); },
                                      Qt::QueuedConnection);
        };
        // The box is shown on the user-interface thread; the transfer waits until it is
        // dismissed, so a write failure sends its end frame after the message, as the radio
        // expects.
        hooks.notify = [this](const std::string& message, const std::string& detail) {
            // Blocking: the worker waits on this call until the message box has been dismissed.
            QMetaObject::invokeMethod(
                this,
                [this, message, detail] {
                    dpmr::gui::MessageBox::error(this, QString::fromStdString(message), QString::fromStdString(detail));
                },
                Qt::BlockingQueuedConnection);
        };
        hooks.opened = [this] {
            QMetaObject::invokeMethod(this, [this] { d->start->setEnabled(false); }, Qt::QueuedConnection);
        };
        hooks.verifying = [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    d->progress->setFormat(QStringLiteral("Verifying"));
                    d->progress->setTextVisible(true);
                },
                Qt::QueuedConnection);
        };
        hooks.started = [this] {
            // Emitted from the dialog's thread, not the worker's.
            QMetaObject::invokeMethod(this, [this] { emit transferStarted(); }, Qt::QueuedConnection);
        };
        // The result is kept by value and copied into the queued call below, so it outlives the
        // thread.
        dpmr::link::TransferResult result = dpmr::link::RunTransfer(*port, request, d->staging, hooks);
        port.reset();  // release the device before the flag says so
        // busy is cleared on the worker thread, but d->worker stays set until finishTransfer runs,
        // so reject still only cancels in the meantime.
        dpmr::link::ProcessLinkFlags().busy = false;
        QMetaObject::invokeMethod(this, [this, result] { finishTransfer(result); }, Qt::QueuedConnection);
    });
    d->worker->setObjectName(QStringLiteral("transferWorker"));
    d->worker->start();
}

void CTransferDialog::showProgress(int position, int total)
{
    // The transfer may report a total other than the range runWorker set; the bar follows it.
    if (d->progress->maximum() != total)
        d->progress->setMaximum(total);
    d->progress->setValue(position);
    d->percent->setText(QString::fromStdString(dpmr::link::PercentText(position, total)));
}

void CTransferDialog::finishTransfer(const dpmr::link::TransferResult& result)
{
    // Queuing finishTransfer is the thread's last step, so this wait returns promptly. Clearing
    // worker lets reject close the dialog and runWorker start again.
    d->worker->wait();
    delete d->worker;
    d->worker = nullptr;
    d->result = result;
    d->success = result.ok;
    // Only a successful read replaces the caller's image; a write never changes it.
    if (result.ok && d->mode == Mode::Read)
        d->image = d->staging;
    // Asks only when the band check stopped this run, the check was on and nobody cancelled. The
    // rerun has writeAnyway set, so the question cannot repeat.
    if (result.bandMismatch && !d->writeAnyway && !dpmr::link::ProcessLinkFlags().cancel) {
        const QString question = QString::fromStdString(dpmr::link::BandMismatchText(*result.bandMismatch))
                                 + QStringLiteral(" Write anyway?");
        if (dpmr::gui::MessageBox::question(this, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes) {
            d->writeAnyway = true;
            // runWorker clears success, claims busy again and copies staging afresh from image.
            runWorker();  // from the handshake again, without the band check
            return;
        }
    }
    if (result.ok) {
        // Let the person see 100% before the dialog goes.
        QTimer::singleShot(kShowFinishedMs, this, [this] { reject(); });
        return;
    }
    reject();  // the same command as "Cancel": with no transfer running it closes the dialog
}

void CTransferDialog::reject()
{
    dpmr::link::LinkFlags& flags = dpmr::link::ProcessLinkFlags();
    // While either is set, reject only asks for a cancel; the dialog closes later, when
    // finishTransfer calls reject again.
    if (d->worker || flags.busy) {
        flags.cancel = true;  // the transfer stops after the current block
        return;
    }
    // Accepted only after a successful transfer; a failed or cancelled one gives Rejected.
    done(d->success ? QDialog::Accepted : QDialog::Rejected);
}

void CTransferDialog::closeEvent(QCloseEvent* event)
{
    // The close is ignored and reject decides: with no transfer running, done() closes the dialog
    // anyway.
    event->ignore();
    reject();
}
