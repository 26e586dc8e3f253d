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
#include <QString>

#include <memory>
#include <span>

#include "gui/app/doc_manager.h"
#include "gui/document/edit_command.h"
#include "gui/document/program_doc.h"

class QAction;
class QLabel;
class QPrinter;
class CProgramView;
struct AppConfig;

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

    // Prints the channels in use onto printer; returns the number of pages.
    int printTable(QPrinter& printer);

    // Runs one row of the command table: the table store if the row asks for it, the dialog
    // (modal), then the table load and the focus back in the table if the row asks for it.
    void runEditCommand(const EditCommand& command);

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createEditCommands();
    void updateFilePane();
    void updateTraceAction();
    // The person chose a "Freq Range" entry: the band change as one undo step, and a note
    // in the status bar of the channels left outside the new band.
    void onRangeChosen(int index);
    bool saveTo(const QString& path);
    QAction* makeAction(const QString& objectName, const QString& text, const QString& prompt);

    AppConfig& config_;
    CProgramDoc doc_;
    CMyDocManager docManager_;
    CProgramView* view_ = nullptr;
    QLabel* filePane_ = nullptr;
    std::span<const EditCommand> commands_;
    std::unique_ptr<QPrinter> printer_;
};
