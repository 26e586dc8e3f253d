// The printer's dialogs (Print, Print Preview, Print Setup) live in a module of their own,
// dpmr-cps-print, loaded when a print command first runs: the editor starts without
// QtPrintSupport, which most sessions never use. This header is all the editor sees of it, so
// it names no QtPrintSupport type; the pages are painted by the editor onto the module's
// printer through a QPagedPaintDevice.
#pragma once

#include <functional>

class QDialog;
class QPagedPaintDevice;
class QWidget;

struct PrintRequest {
    QWidget* parent = nullptr;
    // Paints every page onto the device; returns the number of pages.
    std::function<int(QPagedPaintDevice&)> paint;
    // Sizes a dialog to the screen once it is shown (the preview).
    std::function<void(QDialog*)> fitToScreen;
};

// One printer for the session: Print Setup's choices hold for the next Print and Preview.
class PrintService {
public:
    virtual ~PrintService() = default;
    // The Print dialog, then the pages when it is accepted; false when it was cancelled.
    virtual bool print(const PrintRequest& request) = 0;
    // The pages in a Print Preview window (which can print them too).
    virtual void preview(const PrintRequest& request) = 0;
    // The page setup (paper, orientation, margins).
    virtual void setup(QWidget* parent) = 0;
};

// The module's one exported function: a new service, owned by the caller.
using MakePrintServiceFunction = PrintService* (*)();
inline constexpr char kMakePrintServiceSymbol[] = "dpmr_make_print_service";
