// The main window: its menus, toolbar and status bar, and the document commands New,
// Open, Save and Save As with their file dialogs and failures.
#include <QComboBox>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPdfWriter>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <unistd.h>

#include "gui/common/native_path.h"
#include "gui/common/startup_probe.h"
#include "keyboard.h"
#include "test_app_fixture.h"

using apptest::Window;
using dpmr::gui::FileDialog;
using dpmr::gui::MessageBox;

// Drives the main window through apptest::Window, whose frame exposes actions by object name that
// trigger() fires, and checks the menus, bars and the New, Open, Save, Save As, print and port
// commands. File and message dialogs are answered in advance: a test queues the next file name
// with FileDialog::setNextFileName and the next answer with MessageBox::setNextAnswer, fires the
// action, then reads shownCount() and lastOptions() to learn what was shown. Real modal dialogs
// are handled from a zero-delay QTimer set before trigger(), because results are read only after
// trigger() returns. Some tests read /proc/self/maps to see which shared libraries the process has
// mapped.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void menuEntries_data();
    void menuEntries();
    void menuOrder_data();
    void menuOrder();
    void frame();

    void newKeepsSelectedBand();
    void newTakesModelName();
    void openReloadsTableAndKeepsTitle();
    void openFailures_data();
    void openFailures();
    void openLongAndEmptyFiles();
    void openSameFileReadsNothing();
    void fileDialogFolderAndLastPath();
    void saveWritesStoredImage();
    void saveProposesName_data();
    void saveProposesName();
    void saveFailureChangesNothing();
    void saveGoesToANameThatIsNotUtf8();
    void printsChannelsInUse();
    void printingLoadsOnFirstUse();
    void serialPortsLoadOnFirstUse();
    void workAfterFirstPaintRunsInOrder();
    void aboutBox();
};

// Each row names an action by its object name and gives its text with the & mnemonic, its shortcut
// as QKeySequence::toString renders it (empty for none) and its status-bar prompt; an empty prompt
// means the action must have no status tip.
void TestMainWindow::menuEntries_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("new") << "fileNew" << "&New" << "Ctrl+N" << "Create a new document";
    QTest::newRow("new from stock") << "fileNewStock" << "New from s&tock channels..." << ""
                                    << "Create a new document holding a stock channel set";
    QTest::newRow("open") << "fileOpen" << "&Open..." << "Ctrl+O" << "Open an existing document";
    QTest::newRow("save") << "fileSave" << "&Save" << "Ctrl+S" << "Save the active document";
    QTest::newRow("save as") << "fileSaveAs" << "Save &As..." << "" << "Save the active document with a new name";
    QTest::newRow("print") << "filePrint" << "&Print..." << "Ctrl+P" << "Print the active document";
    QTest::newRow("preview") << "filePrintPreview" << "Print Pre&view" << "" << "Display full pages";
    QTest::newRow("setup") << "filePrintSetup" << "P&rint Setup..." << "" << "Change the printer and printing options";
    QTest::newRow("exit") << "appExit" << "E&xit" << "" << "Quit the application; prompts to save documents";
    QTest::newRow("read") << "programRead" << "&Read" << "Ctrl+R" << "Read Data From Radio";
    QTest::newRow("write") << "programWrite" << "&Write" << "Ctrl+W" << "Write Data to Radio ";
    QTest::newRow("toolbar") << "viewToolbar" << "&Toolbar" << "" << "Show or hide the toolbar";
    QTest::newRow("status bar") << "viewStatusBar" << "&Status Bar" << "" << "Show or hide the status bar";
    QTest::newRow("port") << "settingPort" << "&Port" << "" << "";
    QTest::newRow("about") << "helpAbout" << "&About ..." << ""
                           << "Display program information, version number and copyright";
}

void TestMainWindow::menuEntries()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(QString, prompt);
    // A fresh window per row, so no earlier row can change the action; a missing object name fails
    // at the QVERIFY before any text is read.
    Window w;
    QAction* a = w.frame->action(action);
    QVERIFY(a);
    QCOMPARE(a->text(), text);
    QCOMPARE(a->shortcut().toString(), shortcut);
    QCOMPARE(a->statusTip(), prompt);
}

// entries lists the menu's actions joined by '|', with '-' for a separator; texts keep their &, so
// a moved mnemonic fails the row.
void TestMainWindow::menuOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entries");
    QTest::newRow("file") << "&File"
                          << "&New|New from s&tock channels...|&Open...|&Save|Save &As...|-|&Import channels...|"
                             "&Export channels...|-|Co&mpare with file...|-|&Print...|Print Pre&view|P&rint Setup...|-|"
                             "E&xit";
    // The Edit menu is the command table's menu rows, in table order, then the table's own;
    // each with a letter of its own.
    QTest::newRow("edit") << "&Edit"
                          << "Sca&n Info|&Basic setting|&Alarm|DTM&F|dP&MR|&VFO|PMS c&h|-|&Undo|&Redo|"
                             "Chan&ges since saved|-|Cu&t rows|&Copy rows|&Paste rows|-|&Insert channel|"
                             "&Delete channels|C&lear channels|-|M&ove up|Move do&wn|-|&Select row";
    QTest::newRow("program") << "&Program" << "&Read|&Write|-|&Compare with radio";
    QTest::newRow("view") << "&View" << "&Toolbar|&Status Bar";
    QTest::newRow("setting") << "&Setting" << "&Port|-|&Verify after write|Serial &trace...";
    QTest::newRow("help") << "&Help" << "&About ...|-|Open &backups folder";
}

void TestMainWindow::menuOrder()
{
    QFETCH(QString, menu);
    QFETCH(QString, entries);
    Window w;
    QStringList titles;
    QMenu* found = nullptr;
    for (QAction* top : w.frame->menuBar()->actions()) {
        titles << top->text();
        if (top->text() == menu)
            found = top->menu();
    }
    // Every row also checks the whole menu bar order, so a menu added or moved fails all rows, not
    // only its own.
    QCOMPARE(titles.join(QLatin1Char('|')), QStringLiteral("&File|&Edit|&Program|&View|&Setting|&Help"));
    QVERIFY(found);
    QStringList texts;
    for (QAction* a : found->actions()) {
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // Each entry other than a separator needs an object name, because actions are reached
        // through that name; the failure message shows the entry's text.
        QVERIFY2(a->isSeparator() || !a->objectName().isEmpty(), qPrintable(a->text()));
    }
    QCOMPARE(texts.join(QLatin1Char('|')), entries);
}

void TestMainWindow::frame()
{
    Window w;
    QCOMPARE(w.frame->windowTitle(), QStringLiteral("Program software"));

    auto* bar = w.frame->findChild<QToolBar*>(QStringLiteral("mainToolBar"));
    QVERIFY(bar);
    QStringList tips;
    for (QAction* a : bar->actions())
        tips << (a->isSeparator() ? QStringLiteral("|") : a->toolTip());
    // Separators become '|' so that the joined tooltips also check where the toolbar groups break.
    QCOMPARE(tips.join(QLatin1Char(' ')), QStringLiteral("New Open Save | Read Write | About"));
    // Every toolbar button needs a non-empty accessible name, so assistive tools can announce it.
    for (QAction* a : bar->actions())
        if (!a->isSeparator())
            QVERIFY(!bar->widgetForAction(a)->accessibleName().isEmpty());

    auto* ready = w.frame->findChild<QLabel*>(QStringLiteral("readyLabel"));
    QVERIFY(ready);
    QCOMPARE(ready->text(), QStringLiteral("Ready"));
    for (const char* name : {"capsIndicator", "numIndicator", "scrollIndicator"})
        QVERIFY(w.frame->findChild<QLabel*>(QString::fromLatin1(name)));

    // The View entries hide and show the bars.
    w.frame->show();
    w.trigger("viewToolbar");
    QVERIFY(!bar->isVisible());
    w.trigger("viewStatusBar");
    QVERIFY(!w.frame->statusBar()->isVisible());
    // A second trigger brings the toolbar back, so the action toggles rather than only hiding.
    w.trigger("viewToolbar");
    QVERIFY(bar->isVisible());
}

void TestMainWindow::newKeepsSelectedBand()
{
    Window w;
    auto* range = w.frame->findChild<QComboBox*>(QStringLiteral("freqRangeCombo"));
    QVERIFY(range);
    QVERIFY(kbd::ShowActive(w.frame.get()));
    kbd::Key(Qt::Key_R, Qt::AltModifier);  // to the band list by its mnemonic
    QVERIFY(kbd::HasFocus(range));
    kbd::Key(Qt::Key_Home);  // "136-174MHz"
    QCOMPARE(range->currentIndex(), 0);
    MessageBox::setNextAnswer(QMessageBox::No);  // the band change is a change
    w.trigger("fileNew");
    // The New document must carry the band picked in the combo before New, seen as the 8 bytes at
    // 0x3FA0 of the image compared with the bytes expected for the first entry.
    const auto limits = w.frame->document().image().range(0x3FA0, 8);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(limits.data()), 8),
             QByteArray::fromHex("0000601300004017"));
}

void TestMainWindow::newTakesModelName()
{
    // The Window constructor takes Program.ini content; with a MODEL key both the starting
    // document and a New document take the model as their name instead of Untitled.
    Window w(QStringLiteral("[Setup]\nMODEL=RX-7\n"));
    QCOMPARE(w.frame->document().fileName(), QStringLiteral("RX-7"));
    w.trigger("fileNew");
    QCOMPARE(w.frame->document().fileName(), QStringLiteral("RX-7"));
}

void TestMainWindow::openReloadsTableAndKeepsTitle()
{
    Window w;
    const QString file = w.path(QStringLiteral("one.dat"));
    QVERIFY(apptest::WriteBytes(file, apptest::Bytes(apptest::CodeplugWithChannel(3, 44600625))));
    // The queued name is what the Open dialog returns, so fileOpen reads this file without a
    // person.
    FileDialog::setNextFileName(file);
    w.trigger("fileOpen");
    QCOMPARE(w.frame->document().fileName(), QFileInfo(file).absoluteFilePath());
    // The stored 44600625 is shown as 446.00625, five decimals after dividing by 100000; seeing it
    // proves the table was rebuilt from the opened image.
    QCOMPARE(w.cell(3, 1), QStringLiteral("446.00625"));
    // The title stays the program name; opening a file does not put the file name into it.
    QCOMPARE(w.frame->windowTitle(), QStringLiteral("Program software"));
    QVERIFY(!w.frame->document().isModified());
}

void TestMainWindow::openFailures_data()
{
    QTest::addColumn<int>("size");  // -1: no file
    // -1 leaves no file at all, 100 bytes is far too short, and kImageSize - 1 is the longest size
    // still refused, one byte below a whole image.
    QTest::newRow("missing file") << -1;
    QTest::newRow("short file") << 100;
    QTest::newRow("one byte short") << dpmr::kImageSize - 1;
}

void TestMainWindow::openFailures()
{
    QFETCH(int, size);
    Window w;
    const QString file = w.path(QStringLiteral("bad.dat"));
    if (size >= 0)
        QVERIFY(apptest::WriteBytes(file, QByteArray(size, '\x11')));
    // Image, name and box count are taken before the open, so the checks below prove a failed open
    // leaves the document untouched.
    const dpmr::Codeplug before = w.frame->document().image();
    const QString name = w.frame->document().fileName();
    const int boxes = MessageBox::shownCount();

    FileDialog::setNextFileName(file);
    // The error box is answered Ok in advance; exactly one box must be shown per failure.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    w.trigger("fileOpen");
    QCOMPARE(MessageBox::shownCount(), boxes + 1);
    QVERIFY(w.frame->document().image() == before);
    QCOMPARE(w.frame->document().fileName(), name);
    QVERIFY(!w.frame->document().isModified());
}

void TestMainWindow::openLongAndEmptyFiles()
{
    Window w;
    const dpmr::Codeplug plug = apptest::CodeplugWithChannel(1, 44612500);
    const QString longFile = w.path(QStringLiteral("long.dat"));
    // One byte past a whole image is still accepted, and channel 1 shows its frequency afterwards.
    QVERIFY(apptest::WriteBytes(longFile, apptest::Bytes(plug) + QByteArray(1, '\x42')));
    QVERIFY(w.frame->openDocumentFile(longFile));
    QCOMPARE(w.cell(1, 1), QStringLiteral("446.12500"));

    // An empty file reads nothing: the image stays, the name is taken over.
    const QString empty = w.path(QStringLiteral("empty.dat"));
    QVERIFY(apptest::WriteBytes(empty, {}));
    const dpmr::Codeplug before = w.frame->document().image();
    QVERIFY(w.frame->openDocumentFile(empty));
    QVERIFY(w.frame->document().image() == before);
    QCOMPARE(w.frame->document().fileName(), QFileInfo(empty).absoluteFilePath());
    QCOMPARE(w.cell(1, 1), QStringLiteral("446.12500"));
}

void TestMainWindow::openSameFileReadsNothing()
{
    Window w;
    const QString file = w.path(QStringLiteral("a.dat"));
    QVERIFY(apptest::WriteBytes(file, apptest::Bytes(apptest::CodeplugWithChannel(1, 44600625))));
    QVERIFY(w.frame->openDocumentFile(file));
    w.frame->document().image().setByte(0x1420, 0x5A);  // an unsaved edit
    const int boxes = MessageBox::shownCount();
    // Picking the already open file again must neither ask about the unsaved edit nor reload; the
    // byte at 0x1420 surviving proves no read happened.
    FileDialog::setNextFileName(file);
    w.trigger("fileOpen");
    QCOMPARE(MessageBox::shownCount(), boxes);  // no question, no reading
    QCOMPARE(w.frame->document().image().byte(0x1420), std::uint8_t{0x5A});
}

void TestMainWindow::fileDialogFolderAndLastPath()
{
    Window w;
    // No remembered folder: the dialog opens in DATA; a cancel keeps it so.
    FileDialog::setNextFileName(QString());
    w.trigger("fileOpen");
    // lastOptions records the folder and filters of the last dialog; with no remembered folder the
    // dialog starts in the DATA folder of the resolved app folders.
    QCOMPARE(FileDialog::lastOptions().folder, w.config.folders.data);
    QCOMPARE(FileDialog::lastOptions().filters, (QStringList{"*.dat", "All Files (*)"}));
    QVERIFY(w.config.lastFolder.isEmpty());

    // A Save As into a subfolder stores that folder in config.lastFolder, and the next Open dialog
    // starts there.
    QDir(w.dir.path()).mkdir(QStringLiteral("plugs"));
    const QString file = w.path(QStringLiteral("plugs/x.dat"));
    FileDialog::setNextFileName(file);
    w.trigger("fileSaveAs");
    QCOMPARE(w.config.lastFolder, w.path(QStringLiteral("plugs")));
    FileDialog::setNextFileName(QString());
    w.trigger("fileOpen");
    QCOMPARE(FileDialog::lastOptions().folder, w.path(QStringLiteral("plugs")));
}

void TestMainWindow::saveWritesStoredImage()
{
    Window w;
    const QString file = w.path(QStringLiteral("in.dat"));
    QVERIFY(apptest::WriteBytes(file, apptest::Bytes(apptest::CodeplugWithChannel(2, 44600625))));
    QVERIFY(w.frame->openDocumentFile(file));
    w.frame->document().image().setByte(0x0010, 0x77);  // header area travels too

    // Save As with a name typed without an extension gets ".dat".
    FileDialog::setNextFileName(w.path(QStringLiteral("out")));
    w.trigger("fileSaveAs");
    const QString out = w.path(QStringLiteral("out.dat"));
    QCOMPARE(w.frame->document().fileName(), out);
    // The file must equal the whole image byte for byte, the header byte changed at 0x10 included.
    QCOMPARE(apptest::ReadBytes(out), apptest::Bytes(w.frame->document().image()));
    QCOMPARE(apptest::ReadBytes(out).at(0x10), '\x77');

    // Save goes straight to the file now, and reopening gives the same bytes.
    w.frame->document().image().setByte(0x0011, 0x66);
    // Counting dialogs before and after shows Save reused the stored name and opened no dialog.
    const int dialogs = FileDialog::shownCount();
    w.trigger("fileSave");
    QCOMPARE(FileDialog::shownCount(), dialogs);
    QCOMPARE(apptest::ReadBytes(out).at(0x11), '\x66');
    const dpmr::Codeplug saved = w.frame->document().image();
    // New replaces the image first, so equality after reopening comes from the file, not from the
    // image left in memory.
    w.trigger("fileNew");
    QVERIFY(w.frame->openDocumentFile(out));
    QVERIFY(w.frame->document().image() == saved);
}

void TestMainWindow::saveProposesName_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("proposed");
    // Without Program.ini content there is no MODEL, so the proposal falls back to Untitled.
    QTest::newRow("no model") << "" << "Untitled";
    QTest::newRow("model") << "[Setup]\r\nMODEL=RX-7\r\n" << "RX-7";
}

void TestMainWindow::saveProposesName()
{
    QFETCH(QString, ini);
    QFETCH(QString, proposed);
    Window w(ini);
    // An empty name cancels the dialog; only the options it was opened with matter here.
    FileDialog::setNextFileName(QString());
    w.trigger("fileSave");
    // The proposal may carry a folder in front, so only its file name is compared.
    QCOMPARE(QFileInfo(FileDialog::lastOptions().proposedName).fileName(), proposed);
    QCOMPARE(FileDialog::lastOptions().defaultSuffix, QStringLiteral("dat"));
}

void TestMainWindow::saveFailureChangesNothing()
{
    Window w;
    // A folder that cannot hold the file: its parent is an ordinary file.
    QVERIFY(apptest::WriteBytes(w.path(QStringLiteral("notafolder")), "x"));
    const QString name = w.frame->document().fileName();
    const int boxes = MessageBox::shownCount();
    FileDialog::setNextFileName(w.path(QStringLiteral("notafolder/x.dat")));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    w.trigger("fileSaveAs");
    // One error box is shown and the document keeps its old name, so a failed Save As does not
    // rename it.
    QCOMPARE(MessageBox::shownCount(), boxes + 1);
    QCOMPARE(w.frame->document().fileName(), name);
}

// Save finds the open file under its own bytes and writes it without asking for a name.
void TestMainWindow::saveGoesToANameThatIsNotUtf8()
{
    Window w;
    // NativePath gives the folder as the file system's bytes; the file name is appended as raw
    // bytes whose \xE9 stands alone, which is not valid UTF-8.
    const std::string native = dpmr::gui::NativePath(w.dir.path()) + "/caf\xE9.dat";
    // QTemporaryDir cannot name this file to remove it.
    const std::unique_ptr<const char, int (*)(const char*)> removeAtEnd(native.c_str(), ::unlink);
    QVERIFY(dpmr::SaveDatFile(native, apptest::CodeplugWithChannel(2, 44600625)).ok);
    // PathFromNative turns the bytes into a QString for the open; Save must map it back to the
    // same bytes, which the reread through OpenDatFile on the raw name confirms.
    QVERIFY(w.frame->openDocumentFile(dpmr::gui::PathFromNative(native)));
    w.frame->document().image().setByte(0x0011, 0x66);
    const int dialogs = FileDialog::shownCount();
    w.trigger("fileSave");
    QCOMPARE(FileDialog::shownCount(), dialogs);
    dpmr::Codeplug reread;
    QVERIFY(dpmr::OpenDatFile(native, reread).ok());
    QCOMPARE(reread.byte(0x0011), std::uint8_t(0x66));
}

void TestMainWindow::printsChannelsInUse()
{
    Window w;
    dpmr::Codeplug plug = apptest::CodeplugWithChannel(1, 44600625);
    // Channels 2 to 120 are spaced 1250 apart above channel 1, e.g. channel 2 at 44600625 + 2500 =
    // 44603125, giving 120 rows in use.
    for (int ch = 2; ch <= 120; ++ch) {
        dpmr::ClearChannelRecord(plug, ch);
        dpmr::WriteFrequency(plug, dpmr::ChannelRecordOffset(ch), 44600625 + ch * 1250);
    }
    const QString file = w.path(QStringLiteral("many.dat"));
    QVERIFY(apptest::WriteBytes(file, apptest::Bytes(plug)));
    QVERIFY(w.frame->openDocumentFile(file));

    int pages = 0;
    {
        QPdfWriter pdf(w.path(QStringLiteral("out.pdf")));
        pages = w.frame->printTable(pdf);
    }
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));  // 120 rows do not fit one page
    QVERIFY(QFileInfo(w.path(QStringLiteral("out.pdf"))).size() > 1000);
    // With DPMR_SCREENSHOT_DIR set, a copy of the PDF is kept there as channels.pdf to look at by
    // hand.
    if (const QString keep = qEnvironmentVariable("DPMR_SCREENSHOT_DIR"); !keep.isEmpty())
        QFile::copy(w.path(QStringLiteral("out.pdf")), QDir(keep).filePath(QStringLiteral("channels.pdf")));
}

// Whether a shared library whose file name contains `name` is mapped into this process.
static bool Loaded(const char* name)
{
    // The memory map lists the path of every mapped file; a maps file that cannot be opened counts
    // as not loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// The printer's dialogs are a module of their own: the window starts without QtPrintSupport,
// and the first print command loads it and opens the preview over the window, inside the
// screen.
void TestMainWindow::printingLoadsOnFirstUse()
{
    Window w;
    // Checked before any print command, so start-up alone is shown not to map the module.
    QVERIFY2(!Loaded("libQt6PrintSupport"), "QtPrintSupport was loaded before any print command");
    QString name;
    bool inside = false;
    // The preview is modal, so this timer runs inside its event loop to inspect it, then Escape
    // closes it and lets trigger() return.
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        QVERIFY(preview && kbd::ShowActive(preview));
        QTest::qWait(50);  // the preview is fitted to the screen once shown
        name = preview->objectName();
        // The whole frame, title bar included, must lie inside the screen's available area.
        inside = preview->screen()->availableGeometry().contains(preview->frameGeometry());
        kbd::Key(Qt::Key_Escape);
    });
    w.trigger("filePrintPreview");
    QCOMPARE(name, QStringLiteral("printPreviewDialog"));
    QVERIFY(inside);
    QVERIFY(Loaded("libQt6PrintSupport"));
    // Both the Qt module and the program's own print plugin must be mapped after the first print
    // command.
    QVERIFY(Loaded("dpmr-cps-print.so"));
}

// So are the serial ports: the window starts without QtSerialPort, and the Port dialog's
// list of the system's ports loads it (a machine without ports gets the "none" entry, not a
// failure to load).
void TestMainWindow::serialPortsLoadOnFirstUse()
{
    Window w;
    QVERIFY2(!Loaded("libQt6SerialPort"), "QtSerialPort was loaded before any port was used");
    bool listed = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog && kbd::ShowActive(dialog));
        // listed holds only for the port dialog shown without a portListError label, so a failed
        // load of the port list fails the test even when the dialog opens.
        listed = dialog->objectName() == QStringLiteral("portDialog") && !dialog->findChild<QLabel*>(QStringLiteral("portListError"));
        kbd::Key(Qt::Key_Escape);
    });
    w.trigger("settingPort");
    QVERIFY(listed);
    QVERIFY(Loaded("libQt6SerialPort"));
    QVERIFY(Loaded("dpmr-cps-serial.so"));
}

// Work given for one window runs once, after its first paint, in the order it was given (the
// start-up probe reports before any of it: the window icon is read after the report).
void TestMainWindow::workAfterFirstPaintRunsInOrder()
{
    QWidget window;
    window.resize(200, 100);
    QStringList done;
    // Three pieces of work are queued before the window is shown; processEvents alone must run
    // none of them, because nothing has been painted yet.
    for (const char* step : {"first", "icon", "third"})
        dpmr::gui::AfterFirstPaint(window, [&done, step] { done << QString::fromLatin1(step); });
    QCoreApplication::processEvents();
    QVERIFY(done.isEmpty());
    window.show();
    // QTRY_COMPARE waits for the first paint; the list must match the order the work was given in.
    QTRY_COMPARE(done, QStringList({"first", "icon", "third"}));
    // A further paint must not run the same work again, so the count stays at 3.
    window.update();
    QTest::qWait(50);
    QCOMPARE(done.size(), 3);
    // Work given after the first paint waits for the next one.
    dpmr::gui::AfterFirstPaint(window, [&done] { done << QStringLiteral("later"); });
    window.update();
    QTRY_COMPARE(done.size(), 4);

    // A window closed between its paint and the work is not worked on.
    auto* closed = new QWidget;
    closed->resize(200, 100);
    closed->show();
    QVERIFY(QTest::qWaitForWindowExposed(closed));
    dpmr::gui::AfterFirstPaint(*closed, [&done] { done << QStringLiteral("closed"); });
    closed->repaint();
    delete closed;
    QTest::qWait(50);
    // The count stays at 4, so the work for the deleted window never ran.
    QCOMPARE(done.size(), 4);
}

void TestMainWindow::aboutBox()
{
    Window w;
    QString title;
    QString version;
    bool hasIcon = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box && kbd::ShowActive(box));
        title = box->windowTitle();
        version = box->findChild<QLabel*>(QStringLiteral("versionLabel"))->text();
        // A null pixmap in aboutIcon would mean the box shows no icon.
        hasIcon = !box->findChild<QLabel*>(QStringLiteral("aboutIcon"))->pixmap().isNull();
        kbd::Key(Qt::Key_Return);  // "OK" is the default button
    });
    w.trigger("helpAbout");
    QCOMPARE(title, QStringLiteral("About"));
    QCOMPARE(version, QStringLiteral("Version 1.5.6"));
    QVERIFY(hasIcon);
}

APP_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
