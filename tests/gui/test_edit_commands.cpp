// The command table: the Edit menu and the "Channel edit" button come from its rows, and
// every row runs through one function that stores the table before and reloads it after
// the dialog when the row says so. Also the file-name pane and the "Saved" message.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include "keyboard.h"
#include "test_app_fixture.h"
#include "values/channel_record.h"
#include "values/frequency.h"

using apptest::Window;
using dpmr::gui::FileDialog;

namespace {

// What the probe dialogs saw when they opened.
struct Seen {
    int opened = 0;
    bool pendingEditInImage = false;
    int currentChannel = 0;
};
Seen seen;

constexpr std::int32_t kTyped = 44612500;     // typed into channel 3, not yet stored
constexpr std::int32_t kFromDialog = 44650000;  // the dialog writes this into channel 4

// A dialog that notes what the image holds, changes channel 4 in the image and closes.
std::unique_ptr<QDialog> MakeProbe(CProgramDoc& doc, QWidget* parent)
{
    ++seen.opened;
    seen.pendingEditInImage =
        !dpmr::IsChannelEmpty(doc.image(), 3) && dpmr::ReadFrequency(doc.image(), dpmr::ChannelRecordOffset(3)) == kTyped;
    seen.currentChannel = doc.currentChannel();
    dpmr::ClearChannelRecord(doc.image(), 4);
    dpmr::WriteFrequency(doc.image(), dpmr::ChannelRecordOffset(4), kFromDialog);
    auto dialog = std::make_unique<QDialog>(parent);
    QTimer::singleShot(0, dialog.get(), &QDialog::reject);
    return dialog;
}

const EditCommand kRows[] = {
    {"editStoring", "Storing", EditCommand::Place::EditMenu, true, false, MakeProbe},
    {"editPlain", "Plain", EditCommand::Place::EditMenu, false, false, MakeProbe},
    {"channelEdit", "Channel edit", EditCommand::Place::ChannelEditButton, true, true, MakeProbe},
};

// The dialog entries: those before Undo and the table's own entries.
QStringList EditMenuEntries(const Window& w)
{
    QStringList names;
    for (QAction* a : w.frame->findChild<QMenu*>(QStringLiteral("editMenu"))->actions()) {
        if (a->isSeparator() || a->objectName() == QStringLiteral("editUndo"))
            break;
        names << a->objectName() + QLatin1Char('=') + QString(a->text()).remove(QLatin1Char('&'));
    }
    return names;
}

}  // namespace

class TestEditCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { seen = {}; }

    void programTableBuildsMenuAndButton()
    {
        Window w;
        QStringList expected;
        bool button = false;
        for (const EditCommand& row : EditCommands()) {
            if (row.place == EditCommand::Place::EditMenu)
                expected << QString::fromLatin1(row.objectName) + QLatin1Char('=') + QString::fromLatin1(row.label);
            else
                button = true;
        }
        QCOMPARE(EditMenuEntries(w), expected);
        // Undo, Redo and the row operations follow the dialogs, so the menu always has entries.
        QVERIFY(w.frame->findChild<QMenu*>(QStringLiteral("editMenu"))->menuAction()->isEnabled());
        QCOMPARE(w.frame->findChild<QPushButton*>(QStringLiteral("channelEditButton"))->isEnabled(), button);
    }

    void rowsBecomeMenuEntriesInOrder()
    {
        Window w({}, kRows);
        QCOMPARE(EditMenuEntries(w), (QStringList{QStringLiteral("editStoring=Storing"), QStringLiteral("editPlain=Plain")}));
        QVERIFY(w.frame->findChild<QPushButton*>(QStringLiteral("channelEditButton"))->isEnabled());
    }

    // A row that stores first sees the pending table edit in the image; one that does not,
    // does not. Only a reloading row shows what its dialog wrote into the image.
    void storeBeforeAndReloadAfter_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("stores first") << "editStoring" << true << false;
        QTest::newRow("neither") << "editPlain" << false << false;
        QTest::newRow("channel edit") << "channelEdit" << true << true;
    }
    void storeBeforeAndReloadAfter()
    {
        QFETCH(QString, action);
        QFETCH(bool, stored);
        QFETCH(bool, reloaded);
        Window w({}, kRows);
        w.typeRxFrequency(3, QStringLiteral("446.125"));
        QCOMPARE(w.cell(3, 1), QStringLiteral("446.12500"));

        w.trigger(action.toLatin1().constData());
        QCOMPARE(seen.opened, 1);
        QCOMPARE(seen.pendingEditInImage, stored);
        QCOMPARE(w.cell(4, 1), reloaded ? QStringLiteral("446.50000") : QString());
        // The typed channel survives either way: in the table, and in the image once stored.
        QCOMPARE(w.cell(3, 1), QStringLiteral("446.12500"));
    }

    void channelEditButtonOpensCurrentChannelAndGivesFocusBack()
    {
        Window w({}, kRows);
        QVERIFY(kbd::ShowActive(w.frame.get()));
        auto* grid = w.frame->findChild<QTableWidget*>(QStringLiteral("channelTable"));
        QVERIFY(kbd::HasFocus(grid));
        QVERIFY(kbd::MoveTo(grid, 6, 2));
        QTest::mouseClick(w.frame->findChild<QPushButton*>(QStringLiteral("channelEditButton")), Qt::LeftButton);
        QCOMPARE(seen.opened, 1);
        QCOMPARE(seen.currentChannel, 7);
        QTRY_COMPARE(w.frame->focusWidget(), static_cast<QWidget*>(grid));
    }

    void filePaneAndSavedMessage()
    {
        Window w;
        auto* pane = w.frame->findChild<QLabel*>(QStringLiteral("filePane"));
        QVERIFY(pane);
        QCOMPARE(pane->text(), QStringLiteral("Untitled"));
        FileDialog::setNextFileName(w.path(QStringLiteral("north.dat")));
        w.trigger("fileSaveAs");
        QCOMPARE(pane->text(), QStringLiteral("north.dat"));
        QCOMPARE(w.frame->statusBar()->currentMessage(), QStringLiteral("Saved north.dat"));
        QCOMPARE(w.frame->windowTitle(), QStringLiteral("Program software"));
        w.trigger("fileNew");
        QCOMPARE(pane->text(), QStringLiteral("Untitled"));
        QVERIFY(w.frame->openDocumentFile(w.path(QStringLiteral("north.dat"))));
        QCOMPARE(pane->text(), QStringLiteral("north.dat"));
    }
};

APP_TEST_MAIN(TestEditCommands)
#include "test_edit_commands.moc"
