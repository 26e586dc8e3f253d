// CMainFrame: the program's only top-level window, titled "Program software". The menu
// bar, the toolbar, the status bar and, as the working area, the channel table
// (CProgramView). It runs the document commands (New, Open, Save, Save As), Read and Write
// through the transfer dialog, printing, the Port dialog and the About box, and every dialog
// of the command table (the Edit menu and the "Channel edit" button) through one function.
//
// What happens to the image around a command (table store and load, the checks, the clean
// state) is the document's; the frame only asks and shows.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "gui/app/doc_manager.h"
#include "gui/document/edit_command.h"
#include "gui/document/program_doc.h"

class QAction;
class QLabel;
class QPagedPaintDevice;
class PrintService;
class CProgramView;
class CCompareWindow;
class CTransferDialog;
struct AppConfig;
namespace dpmr {
struct DifferenceLine;
}

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // commands: the dialog rows (the program's own table unless a test gives others).
    explicit CMainFrame(AppConfig& config, QWidget* parent = nullptr,
                        std::span<const EditCommand> commands = EditCommands());
    ~CMainFrame() override;

    CProgramDoc& document() { return doc_; }
    CProgramView* view() const { return view_; }
    // An action by its objectName ("fileNew", "programRead", ...), or nullptr.
    QAction* action(const QString& objectName) const;

    // A new codeplug without asking about the current one (start-up).
    void startNewDocument();
    // Opens path without a file dialog and without asking about the current one; a failure
    // is reported in a message box and nothing changes. Opening the file that is already
    // open reads nothing and succeeds.
    bool openDocumentFile(const QString& path);

    // Asks Yes / No / Cancel when the codeplug has changes; Yes saves. False means stop.
    bool saveModified();

    // Saves the image as a dated file ("read-2026-12-12_134501.dat") in the backups
    // folder; returns its path, or empty after a failure (reported).
    QString saveBackup(const QString& kind);
    // The same for another image than the document's (a radio read only to compare).
    QString saveBackup(const dpmr::Codeplug& image, const QString& kind);

    // Paints the channels in use onto a printer's pages (or a PDF); returns the number of pages.
    int printTable(QPagedPaintDevice& device);

    // Runs one row of the command table: the table store if the row asks for it, the dialog
    // (modal), then the table load and the focus back in the table if the row asks for it.
    // With a focus, the dialog opens on that channel with that field in front.
    void runEditCommand(const EditCommand& command, const EditFocus& focus = {});

public slots:
    void onFileNew();
    void onFileOpen();
    bool onFileSave();
    bool onFileSaveAs();
    void onFilePrint();
    void onFilePrintPreview();
    void onFilePrintSetup();
    void onProgramRead();
    void onProgramWrite();
    void onSettingPort();
    // Off: asks for a file (a new, empty log) and turns the serial trace on. On: turns it off.
    void onSettingTrace();
    void onHelpAbout();
    void onOpenBackupsFolder();
    void onFileImportChannels();
    void onFileExportChannels();
    // The comparisons (main_frame_compare.cpp), each in a window beside this one. File >
    // "Compare with file...": this codeplug against a chosen file. Program > "Compare with
    // radio": the radio read into an image of its own (the document stays as it is) against
    // what a write of this codeplug would leave in it. Edit > "Changes since saved": this
    // codeplug against its file (or, untitled, the codeplug as it was made or read).
    void onFileCompare();
    void onProgramCompare();
    void onEditChangesSinceSaved();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createEditCommands();
    // The status bar's file pane and modified mark, and "Changes since saved" offered while
    // there is something to list.
    void updateFilePane();
    void updateTraceAction();
    // The person chose a "Freq Range" entry: the band change as one undo step, and a note
    // in the status bar of the channels left outside the new band.
    void onRangeChosen(int index);
    bool saveTo(const QString& path);
    QAction* makeAction(const QString& objectName, const QString& text, const QString& prompt);

    // The comparisons (main_frame_compare.cpp).
    enum Comparison { CompareFile, CompareRadio, CompareSaved, kComparisons };
    void createCompareActions();
    // The window of a kind, made or brought to the front, compared again.
    void showComparison(Comparison kind);
    // The window of a kind compared with the codeplug as it now stands.
    void compareAgain(Comparison kind, const dpmr::Codeplug& current);
    // Every open comparison against the codeplug as it now stands.
    void refreshComparisons();
    // The codeplug as a Save or Write would take it: the table stored into a copy.
    dpmr::Codeplug currentImage() const;
    // The saved side of "Changes since saved": the file, else the state made or read; false
    // after a failure (reported when `report`).
    bool savedImage(dpmr::Codeplug& image, QString& name, bool report);
    void openFromComparison(const std::string& owner, const dpmr::DifferenceLine& line);
    // What the radio on the configured port holds, as last read or written ("read",
    // "written") in this session; the time is added.
    void rememberRadio(const dpmr::Codeplug& image, const QString& how);
    // A write's "Show changes..." button, when that radio is known; after the write, what
    // it holds (or, after a write that stopped half-way, nothing known).
    void offerWriteChanges(CTransferDialog& dialog);
    void radioWritten(const CTransferDialog& dialog);
    QString radioName() const;

    struct OpenComparison {
        QPointer<CCompareWindow> window;
        dpmr::Codeplug other;
        QString otherName;
    };
    std::array<OpenComparison, kComparisons> comparisons_;
    struct KnownRadio {
        dpmr::Codeplug image;
        QString port;
        QString how;  // "read at 14:02"
    };
    std::optional<KnownRadio> radio_;

    AppConfig& config_;
    CProgramDoc doc_;
    CMyDocManager docManager_;
    CProgramView* view_ = nullptr;
    QLabel* filePane_ = nullptr;
    QLabel* modifiedMark_ = nullptr;
    std::span<const EditCommand> commands_;
    // The printing module's service, loaded by the first print command.
    PrintService* printService();
    std::unique_ptr<PrintService> print_;
};
