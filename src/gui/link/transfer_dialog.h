// The modal transfer dialog: "Read data" or "Write data", the port it will use ("Port:
// /dev/ttyUSB0", or that none is chosen and where to choose one), a progress bar, the
// percentage label, "Start" and "Cancel". The transfer runs on a worker thread; the widgets are only
// updated through queued signals. After exec() returns, succeeded() says whether the image
// was read (and replaced) or written completely, and result() tells the rest (how many
// blocks went out, whether a write was stopped by the band check).
//
// A write that the link stopped because the radio reports another band than the codeplug's
// asks "... Write anyway?" (Yes / No, default No); Yes runs the write again from the
// handshake, this time without the band check. After a successful transfer the dialog
// stays a moment at 100% so that the person sees it finish.
//
// A verified write reads the radio back after its last block (the bar then says
// "Verifying" and counts on); differences are shown in a message box that names them.
// A serial trace appends every byte of the transfer to a file, under a heading line.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

#include "link/transfer.h"

namespace dpmr {
class Codeplug;
namespace link {
class Port;
}
}  // namespace dpmr

class CTransferDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Read, Write };

    CTransferDialog(Mode mode, dpmr::Codeplug& image, const QString& portName, QWidget* parent = nullptr);
    ~CTransferDialog() override;

    // Set before "Start". A write is read back and compared after its last block.
    void setVerifyAfterWrite(bool verify);
    // Set before "Start". Every byte each way is logged to this file (appended); empty: none.
    void setTraceFile(const QString& path);
    // A "Show changes..." button beside "Start" that calls show (a write that knows what the
    // radio holds lists what it changes). Without it the dialog has no such button.
    void setShowChanges(std::function<void()> show);

    bool succeeded() const;
    // The last transfer's result (empty before "Start").
    const dpmr::link::TransferResult& result() const;

    // How long a finished transfer stays on screen at 100% before the dialog closes.
    static constexpr int kShowFinishedMs = 400;

    // Test seam: how a port is made from its name (default: the serial port).
    using PortFactory = std::function<std::unique_ptr<dpmr::link::Port>(const QString& name)>;
    static void setPortFactory(PortFactory factory);

signals:
    // The radio answered the handshake and the first block is about to move.
    void transferStarted();

public slots:
    // "Cancel", Esc and the close button: ask a running transfer to stop after the current
    // block; with no transfer running, close the dialog.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void startTransfer();
    void runWorker();
    void showProgress(int position, int total);
    void finishTransfer(const dpmr::link::TransferResult& result);

    struct Private;
    std::unique_ptr<Private> d;
};
