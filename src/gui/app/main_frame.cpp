#include "gui/app/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>
#include <QToolBar>

#include "gui/app/about_dialog.h"
#include "gui/app/app_config.h"
#include "gui/app/stock_channels_dialog.h"
#include "gui/app/toolbar_icons.h"
#include "gui/channels/program_view.h"
#include "gui/common/access_keys.h"
#include "gui/common/field_focus.h"
#include "gui/common/fitted_dialog.h"
#include "gui/common/startup_probe.h"
#include "gui/print/print_service.h"
#include "link/transfer.h"


namespace {

// The label with '&' before the first `key` in it ("Sca&n Info"); as it is without one.
QString KeyedLabel(const char* label, char key)
{
    QString text = QString::fromLatin1(label);
    const qsizetype at = key ? text.indexOf(QLatin1Char(key)) : -1;
    if (at >= 0)
        text.insert(at, QLatin1Char('&'));
    return text;
}

}  // namespace

CMainFrame::CMainFrame(AppConfig& config, QWidget* parent, std::span<const EditCommand> commands)
    : QMainWindow(parent), config_(config), docManager_(config), commands_(commands)
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStringLiteral("Program software"));
    setAccessibleName(QStringLiteral("Program software"));

    view_ = new CProgramView(this);
    view_->setObjectName(QStringLiteral("programView"));
    view_->setAccessibleName(QStringLiteral("Channel table"));
    view_->attach(&doc_.table(), &doc_.image());
    doc_.setDpmrCodes(config.dpmrCodes);
    doc_.setDefaultKey(config.defaultKey);
    doc_.setViewHooks({[this] { view_->CommitEditor(); }, [this] { view_->refresh(); },
                       [this] { return view_->currentChannel(); }});
    setCentralWidget(view_);
    view_->setUndoStack(&doc_.undoStack());
    view_->setRangeHandler([this](int index) { onRangeChosen(index); });

    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    createEditCommands();
    // An Alt+letter that no window binds types nothing, in this window and every dialog.
    dpmr::gui::IgnoreUnboundAltKeys();

    // The frame fits its form, within the screen's work area; shown, it stays inside that
    // area with the frame the window system puts around it.
    const QSize wanted = sizeHint().expandedTo(QSize(820, 560));
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(wanted.boundedTo(area.size()));
    dpmr::gui::KeepOnScreen(this);
}

CMainFrame::~CMainFrame()
{
    // The document's stack says it changed while it is destroyed: the frame no longer listens.
    doc_.undoStack().disconnect(this);
}

QAction* CMainFrame::makeAction(const QString& objectName, const QString& text, const QString& prompt)
{
    auto* action = new QAction(text, this);
    action->setObjectName(objectName);
    if (!prompt.isEmpty())
        action->setStatusTip(prompt);
    return action;
}

void CMainFrame::createActions()
{
    const auto shortcut = [](QAction* a, const char* keys) {
        a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    };

    QAction* a = makeAction(QStringLiteral("fileNew"), QStringLiteral("&New"), QStringLiteral("Create a new document"));
    shortcut(a, "Ctrl+N");
    a->setIcon(ToolbarIcon(ToolbarGlyph::New));
    a->setToolTip(QStringLiteral("New"));
    connect(a, &QAction::triggered, this, &CMainFrame::onFileNew);

    a = makeAction(QStringLiteral("fileNewStock"), QStringLiteral("New from s&tock channels..."),
                   QStringLiteral("Create a new document holding a stock channel set"));
    connect(a, &QAction::triggered, this, [this] {
        if (NewFromStockChannels(*this, config_.modelName))
            updateFilePane();
    });

    a = makeAction(QStringLiteral("fileOpen"), QStringLiteral("&Open..."), QStringLiteral("Open an existing document"));
    shortcut(a, "Ctrl+O");
    a->setIcon(ToolbarIcon(ToolbarGlyph::Open));
    a->setToolTip(QStringLiteral("Open"));
    connect(a, &QAction::triggered, this, &CMainFrame::onFileOpen);

    a = makeAction(QStringLiteral("fileSave"), QStringLiteral("&Save"), QStringLiteral("Save the active document"));
    shortcut(a, "Ctrl+S");
    a->setIcon(ToolbarIcon(ToolbarGlyph::Save));
    a->setToolTip(QStringLiteral("Save"));
    connect(a, &QAction::triggered, this, &CMainFrame::onFileSave);

    a = makeAction(QStringLiteral("fileSaveAs"), QStringLiteral("Save &As..."),
                   QStringLiteral("Save the active document with a new name"));
    connect(a, &QAction::triggered, this, &CMainFrame::onFileSaveAs);

    // Ctrl+P is bound, as the entry's label shows.
    a = makeAction(QStringLiteral("filePrint"), QStringLiteral("&Print..."), QStringLiteral("Print the active document"));
    shortcut(a, "Ctrl+P");
    connect(a, &QAction::triggered, this, &CMainFrame::onFilePrint);

    a = makeAction(QStringLiteral("filePrintPreview"), QStringLiteral("Print Pre&view"), QStringLiteral("Display full pages"));
    connect(a, &QAction::triggered, this, &CMainFrame::onFilePrintPreview);

    a = makeAction(QStringLiteral("filePrintSetup"), QStringLiteral("P&rint Setup..."),
                   QStringLiteral("Change the printer and printing options"));
    connect(a, &QAction::triggered, this, &CMainFrame::onFilePrintSetup);

    a = makeAction(QStringLiteral("appExit"), QStringLiteral("E&xit"),
                   QStringLiteral("Quit the application; prompts to save documents"));
    a->setMenuRole(QAction::QuitRole);
    connect(a, &QAction::triggered, this, &QWidget::close);

    a = makeAction(QStringLiteral("programRead"), QStringLiteral("&Read"), QStringLiteral("Read Data From Radio"));
    shortcut(a, "Ctrl+R");
    a->setIcon(ToolbarIcon(ToolbarGlyph::Read));
    a->setToolTip(QStringLiteral("Read"));
    connect(a, &QAction::triggered, this, &CMainFrame::onProgramRead);

    a = makeAction(QStringLiteral("programWrite"), QStringLiteral("&Write"), QStringLiteral("Write Data to Radio "));
    shortcut(a, "Ctrl+W");
    a->setIcon(ToolbarIcon(ToolbarGlyph::Write));
    a->setToolTip(QStringLiteral("Write"));
    connect(a, &QAction::triggered, this, &CMainFrame::onProgramWrite);

    a = makeAction(QStringLiteral("viewToolbar"), QStringLiteral("&Toolbar"), QStringLiteral("Show or hide the toolbar"));
    a->setCheckable(true);
    a->setChecked(true);

    a = makeAction(QStringLiteral("viewStatusBar"), QStringLiteral("&Status Bar"),
                   QStringLiteral("Show or hide the status bar"));
    a->setCheckable(true);
    a->setChecked(true);

    a = makeAction(QStringLiteral("settingPort"), QStringLiteral("&Port"), QString());
    connect(a, &QAction::triggered, this, &CMainFrame::onSettingPort);

    a = makeAction(QStringLiteral("settingVerify"), QStringLiteral("&Verify after write"),
                   QStringLiteral("Read the radio back after each write and compare"));
    a->setCheckable(true);
    a->setChecked(config_.verifyAfterWrite);
    connect(a, &QAction::toggled, this, [this](bool on) { config_.verifyAfterWrite = on; });

    a = makeAction(QStringLiteral("settingTrace"), QStringLiteral("Serial &trace..."), QString());
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, &CMainFrame::onSettingTrace);
    updateTraceAction();

    a = makeAction(QStringLiteral("helpAbout"), QStringLiteral("&About ..."),
                   QStringLiteral("Display program information, version number and copyright"));
    a->setMenuRole(QAction::AboutRole);
    a->setIcon(ToolbarIcon(ToolbarGlyph::About));
    a->setToolTip(QStringLiteral("About"));
    connect(a, &QAction::triggered, this, &CMainFrame::onHelpAbout);

    a = makeAction(QStringLiteral("fileImportChannels"), QStringLiteral("&Import channels..."),
                   QStringLiteral("Read channels from a CSV channel list into the table"));
    connect(a, &QAction::triggered, this, &CMainFrame::onFileImportChannels);

    a = makeAction(QStringLiteral("fileExportChannels"), QStringLiteral("&Export channels..."),
                   QStringLiteral("Write the channels in use to a CSV channel list"));
    connect(a, &QAction::triggered, this, &CMainFrame::onFileExportChannels);

    // Undo and redo commit an open cell editor first, so its edit is the step they act on.
    QUndoStack& stack = doc_.undoStack();
    a = makeAction(QStringLiteral("editUndo"), QStringLiteral("&Undo"), QStringLiteral("Undo the last change"));
    shortcut(a, "Ctrl+Z");
    a->setEnabled(stack.canUndo());
    connect(a, &QAction::triggered, this, [this] {
        view_->CommitEditor();
        doc_.undoStack().undo();
    });
    connect(&stack, &QUndoStack::canUndoChanged, a, &QAction::setEnabled);
    connect(&stack, &QUndoStack::undoTextChanged, a, [a](const QString& text) {
        a->setText(text.isEmpty() ? QStringLiteral("&Undo") : QStringLiteral("&Undo %1").arg(text));
        a->setStatusTip(text.isEmpty() ? QStringLiteral("Undo the last change") : QStringLiteral("Undo: ") + text);
    });
    a = makeAction(QStringLiteral("editRedo"), QStringLiteral("&Redo"), QStringLiteral("Redo the change last undone"));
    shortcut(a, "Ctrl+Y");
    a->setEnabled(stack.canRedo());
    connect(a, &QAction::triggered, this, [this] {
        view_->CommitEditor();
        doc_.undoStack().redo();
    });
    connect(&stack, &QUndoStack::canRedoChanged, a, &QAction::setEnabled);
    // Undoing a read gives the document its file back; every step and every save moves the
    // modified state.
    connect(&stack, &QUndoStack::indexChanged, this, [this] { updateFilePane(); });
    connect(&stack, &QUndoStack::cleanChanged, this, [this] { updateFilePane(); });
    connect(&stack, &QUndoStack::redoTextChanged, a, [a](const QString& text) {
        a->setText(text.isEmpty() ? QStringLiteral("&Redo") : QStringLiteral("&Redo %1").arg(text));
        a->setStatusTip(text.isEmpty() ? QStringLiteral("Redo the change last undone") : QStringLiteral("Redo: ") + text);
    });

    a = makeAction(QStringLiteral("helpOpenBackups"), QStringLiteral("Open &backups folder"),
                   QStringLiteral("Show the copies saved after each read and before each write"));
    connect(a, &QAction::triggered, this, &CMainFrame::onOpenBackupsFolder);

    createCompareActions();
}

QAction* CMainFrame::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName, Qt::FindDirectChildrenOnly);
}

void CMainFrame::createMenus()
{
    const auto menu = [this](const QString& name, const QString& title, std::initializer_list<const char*> entries) {
        QMenu* m = menuBar()->addMenu(title);
        m->setObjectName(name);
        m->setAccessibleName(QString(title).remove(QLatin1Char('&')));
        for (const char* entry : entries) {
            if (entry == nullptr)
                m->addSeparator();
            else
                m->addAction(action(QString::fromLatin1(entry)));
        }
        return m;
    };
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    menuBar()->setAccessibleName(QStringLiteral("Menu bar"));
    menu(QStringLiteral("fileMenu"), QStringLiteral("&File"),
         {"fileNew", "fileNewStock", "fileOpen", "fileSave", "fileSaveAs", nullptr, "fileImportChannels",
          "fileExportChannels", nullptr, "fileCompare", nullptr, "filePrint", "filePrintPreview",
          "filePrintSetup", nullptr, "appExit"});
    // Filled from the command table.
    menu(QStringLiteral("editMenu"), QStringLiteral("&Edit"), {});
    menu(QStringLiteral("programMenu"), QStringLiteral("&Program"),
         {"programRead", "programWrite", nullptr, "programCompare"});
    menu(QStringLiteral("viewMenu"), QStringLiteral("&View"), {"viewToolbar", "viewStatusBar"});
    menu(QStringLiteral("settingMenu"), QStringLiteral("&Setting"), {"settingPort", nullptr, "settingVerify", "settingTrace"});
    menu(QStringLiteral("helpMenu"), QStringLiteral("&Help"), {"helpAbout", nullptr, "helpOpenBackups"});
}

void CMainFrame::createToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("mainToolBar"));
    bar->setAccessibleName(QStringLiteral("Toolbar"));
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    bar->setMovable(true);
    bar->setIconSize(QSize(20, 20));
    for (const char* name : {"fileNew", "fileOpen", "fileSave", "", "programRead", "programWrite", "", "helpAbout"}) {
        if (*name == '\0') {
            bar->addSeparator();
            continue;
        }
        QAction* a = action(QString::fromLatin1(name));
        bar->addAction(a);
        if (QWidget* button = bar->widgetForAction(a)) {
            button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
            button->setAccessibleName(a->toolTip());
        }
    }
    QAction* toggle = action(QStringLiteral("viewToolbar"));
    connect(toggle, &QAction::toggled, bar, &QWidget::setVisible);
    connect(bar, &QToolBar::visibilityChanged, toggle, &QAction::setChecked);
}

void CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setAccessibleName(QStringLiteral("Status bar"));
    // "Ready" is an ordinary status widget: a prompt (a temporary message) covers it while
    // the pointer is over a menu entry or button, and it shows again afterwards.
    auto* ready = new QLabel(QStringLiteral("Ready"), bar);
    ready->setObjectName(QStringLiteral("readyLabel"));
    ready->setAccessibleName(QStringLiteral("Status"));
    bar->addWidget(ready, 1);

    // Whether the codeplug has changes that are not saved: the title never shows it.
    modifiedMark_ = new QLabel(bar);
    modifiedMark_->setObjectName(QStringLiteral("modifiedMark"));
    modifiedMark_->setAlignment(Qt::AlignCenter);
    modifiedMark_->setMinimumWidth(bar->fontMetrics().horizontalAdvance(tr("Modified")) + 12);
    bar->addPermanentWidget(modifiedMark_);

    // The open document's file name, always in view: the title never shows it.
    filePane_ = new QLabel(bar);
    filePane_->setObjectName(QStringLiteral("filePane"));
    filePane_->setAccessibleName(QStringLiteral("Open file"));
    // The name can be selected and copied. A selectable label lays its text out as a
    // document, which the window's first paint need not wait for: it looks the same.
    dpmr::gui::AfterFirstPaint(*this, [pane = filePane_] { pane->setTextInteractionFlags(Qt::TextSelectableByMouse); });
    bar->addPermanentWidget(filePane_);
    updateFilePane();

    // Lock indicators. Qt offers no portable way to read the state of Caps Lock, Num Lock
    // or Scroll Lock, so the panes show their names in the disabled colour, as the panes of
    // an indicator that is off; they are there so the bar reads as a person expects.
    const struct {
        const char* name;
        const char* text;
        const char* accessible;
    } indicators[] = {{"capsIndicator", "CAP", "Caps Lock"},
                      {"numIndicator", "NUM", "Num Lock"},
                      {"scrollIndicator", "SCRL", "Scroll Lock"}};
    const int paneWidth = bar->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12;
    for (const auto& i : indicators) {
        auto* label = new QLabel(QString::fromLatin1(i.text), bar);
        label->setObjectName(QString::fromLatin1(i.name));
        label->setAccessibleName(QString::fromLatin1(i.accessible));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(paneWidth);
        label->setEnabled(false);
        bar->addPermanentWidget(label);
    }

    QAction* toggle = action(QStringLiteral("viewStatusBar"));
    connect(toggle, &QAction::toggled, bar, &QWidget::setVisible);
}

void CMainFrame::createEditCommands()
{
    QMenu* editMenu = findChild<QMenu*>(QStringLiteral("editMenu"));
    auto* editButton = view_->findChild<QPushButton*>(QStringLiteral("channelEditButton"));
    // Until a row offers the channel edit dialog, the button has nothing to open.
    if (editButton)
        editButton->setEnabled(false);
    for (const EditCommand& command : commands_) {
        const QString text = KeyedLabel(command.label, command.accessKey);
        auto* a = makeAction(QString::fromLatin1(command.objectName), text, QString());
        connect(a, &QAction::triggered, this, [this, &command] { runEditCommand(command); });
        switch (command.place) {
        case EditCommand::Place::EditMenu:
            editMenu->addAction(a);
            break;
        case EditCommand::Place::ChannelEditButton:
            if (editButton) {
                editButton->setEnabled(true);
                editButton->setText(text);
                connect(view_, &CProgramView::channelEditRequested, a, &QAction::trigger);
            }
            break;
        }
    }
    // After the dialogs: undo and redo, then the row operations of the table (their keys
    // work on the table itself, so a cell editor keeps its own Ctrl+C and Delete).
    if (!editMenu->actions().isEmpty())
        editMenu->addSeparator();
    editMenu->addAction(action(QStringLiteral("editUndo")));
    editMenu->addAction(action(QStringLiteral("editRedo")));
    editMenu->addAction(action(QStringLiteral("editChangesSinceSaved")));
    editMenu->addSeparator();
    for (QAction* a : view_->rowActions()) {
        if (a)
            editMenu->addAction(a);
        else
            editMenu->addSeparator();
    }
    connect(view_, &CProgramView::message, this, [this](const QString& text) { statusBar()->showMessage(text, 10000); });
    // Every entry of every menu can be reached by its letter; an entry given none above gets
    // the first free one.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        dpmr::gui::AssignAccessKeys(menu);
}

void CMainFrame::runEditCommand(const EditCommand& command, const EditFocus& focus)
{
    if (focus.channel > 0)
        view_->setCurrentChannel(focus.channel);
    if (command.storeTableFirst)
        doc_.StoreTable();
    // What the dialog changes is one step on the undo stack, named after it ("Undo Alarm").
    doc_.recordStep(QString::fromLatin1(command.label), [&] {
        {
            std::unique_ptr<QDialog> dialog = command.make(doc_, this);
            if (dialog->objectName().isEmpty())
                dialog->setObjectName(QString::fromLatin1(command.objectName) + QStringLiteral("Dialog"));
            // Once shown: a dialog gives its first field the focus as it shows.
            if (!focus.page.isEmpty() || !focus.field.isEmpty() || focus.entry > 0)
                QTimer::singleShot(0, dialog.get(), [shown = dialog.get(), focus] {
                    dpmr::gui::FocusField(*shown, focus.page, focus.field, focus.entry);
                });
            dialog->exec();
        }
        if (command.reloadTableAfter)
            doc_.LoadTable();
    });
    if (command.reloadTableAfter) {
        // The window gives the focus back to where it was (the button) when it becomes active
        // again after the dialog; the table takes it after that.
        view_->focusTable();
        QTimer::singleShot(0, view_, &CProgramView::focusTable);
    }
}

void CMainFrame::onRangeChosen(int index)
{
    const dpmr::BandLimits old = doc_.band();
    if (!doc_.chooseRange(index))
        return;
    const auto mhz = [](const dpmr::BandLimits& band) { return QString::fromStdString(dpmr::link::BandText(band)); };
    const int outside = doc_.table().ChannelsOutsideBand();
    const QString lying = outside == 1 ? QStringLiteral("1 channel lies outside it")
                                       : QStringLiteral("%1 channels lie outside it").arg(outside);
    statusBar()->showMessage(QStringLiteral("Band %1: %2 (Edit > Undo restores %3)")
                                 .arg(mhz(doc_.band()), outside > 0 ? lying : QStringLiteral("no channel lies outside it"),
                                      mhz(old)),
                             15000);
}

void CMainFrame::updateFilePane()
{
    if (filePane_)
        filePane_->setText(doc_.displayName());
    // The document is modified exactly when it differs from what was last saved, opened,
    // made or read: undoing back to that state clears the mark, undoing past it sets it.
    // Every change is a step, so at the stack's clean state nothing differs, and a file just
    // opened is not stored into a copy to find that out.
    const bool modified = !doc_.undoStack().isClean() && doc_.isModified();
    if (modifiedMark_) {
        modifiedMark_->setText(modified ? tr("Modified") : QString());
        modifiedMark_->setAccessibleName(modified ? tr("Changes not saved") : tr("No changes since saved"));
        modifiedMark_->setToolTip(modified ? tr("The codeplug has changes that are not saved; Edit > Changes since "
                                                "saved lists them")
                                           : QString());
    }
    if (QAction* changes = action(QStringLiteral("editChangesSinceSaved")))
        changes->setEnabled(modified);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (saveModified())
        event->accept();
    else
        event->ignore();
}
