// The modal transfer dialog: "Read data" or "Write data", a progress bar, the percentage
// label, "Start" and "Cancel". The transfer runs on a worker thread; the widgets are only
// updated through queued signals. After exec() returns, succeeded() says whether the image
// was read (and replaced) or written completely.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace dpmr {
class Codeplug;
namespace link {
class Port;
struct TransferResult;
}
}  // namespace dpmr

class TransferDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Read, Write };

    TransferDialog(Mode mode, dpmr::Codeplug& image, const QString& portName, QWidget* parent = nullptr);
    ~TransferDialog() override;

    bool succeeded() const;

    // Test seam: how a port is made from its name (default: the serial port).
    using PortFactory = std::function<std::unique_ptr<dpmr::link::Port>(const QString& name)>;
    static void setPortFactory(PortFactory factory);

public slots:
    // "Cancel", Esc and the close button: ask a running transfer to stop after the current
    // block; with no transfer running, close the dialog.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void startTransfer();
    void showProgress(int position, int total);
    void finishTransfer(const dpmr::link::TransferResult& result);

    struct Private;
    std::unique_ptr<Private> d;
};
