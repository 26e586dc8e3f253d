// The printing module: the printer and its three dialogs. Built as a module (a shared object
// loaded at run time), so it exports exactly one function and links QtPrintSupport itself.
#include "gui/print/print_service.h"

#include <QDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

#include <memory>

namespace {

class QtPrintService final : public PrintService {
public:
    bool print(const PrintRequest& request) override
    {
        QPrintDialog dialog(&printer(), request.parent);
        dialog.setObjectName(QStringLiteral("printDialog"));
        dialog.setAccessibleName(QStringLiteral("Print"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        request.paint(printer());
        return true;
    }

    void preview(const PrintRequest& request) override
    {
        QPrintPreviewDialog preview(&printer(), request.parent);
        preview.setObjectName(QStringLiteral("printPreviewDialog"));
        preview.setAccessibleName(QStringLiteral("Print preview"));
        preview.resize(900, 700);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&request](QPrinter* printer) { request.paint(*printer); });
        // Never larger than the screen (900 x 700 is most of a laptop at twice the scale).
        if (request.fitToScreen)
            QTimer::singleShot(0, &preview, [&preview, &request] { request.fitToScreen(&preview); });
        preview.exec();
    }

    void setup(QWidget* parent) override
    {
        QPageSetupDialog dialog(&printer(), parent);
        dialog.setObjectName(QStringLiteral("pageSetupDialog"));
        dialog.setAccessibleName(QStringLiteral("Print setup"));
        dialog.exec();
    }

private:
    QPrinter& printer()
    {
        if (!printer_)
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *printer_;
    }

    std::unique_ptr<QPrinter> printer_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) PrintService* dpmr_make_print_service()
{
    return new QtPrintService;
}
