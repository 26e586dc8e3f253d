// The comparisons from the main window: File > "Compare with file...", Edit > "Changes
// since saved" and Program > "Compare with radio" (against the radio emulator), with the
// Write dialog's "Show changes...". Each window lists exactly the lines `dpmr-cps-cli diff`
// prints, grouped by dialog; typing filters them, Ctrl+C copies one, and Enter on a channel's
// line opens "Channel edit" on that channel with the field focused. Driven with the keyboard
// and the mouse (keyboard.h).
#include <QClipboard>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QUndoStack>

#include "catalogue_fields.h"
#include "channels/channel_table.h"
#include "channels/contact_checks.h"
#include "gui/channels/program_view.h"
#include "gui/compare/compare_window.h"
#include "gui/link/transfer_dialog.h"
#include "gui/settings/number_field.h"
#include "keyboard.h"
#include "radio_emulator.h"
#include "test_app_fixture.h"
#include "values/channel_record.h"
#include "values/frequency.h"

using apptest::Bytes;
using apptest::RunDialog;
using apptest::Window;

namespace {

// Sets a field by its name in `diff`, as the text form writes its value.
void Set(dpmr::Codeplug& image, const char* section, const char* label, const char* value)
{
    QVERIFY2(testfields::Set(image, section, label, value), label);
}

// A new codeplug with channels 5 and 9 in use, as Open and Save leave it (the table load, the
// contact and group checks, the table store): opening it again changes nothing.
dpmr::Codeplug TwoChannels()
{
    dpmr::Codeplug image = apptest::CodeplugWithChannel(5, 44600625);
    dpmr::ClearChannelRecord(image, 9);
    dpmr::WriteFrequency(image, dpmr::ChannelRecordOffset(9), 44550000);
    dpmr::WriteFrequency(image, dpmr::ChannelRecordOffset(9) + dpmr::rec::kTx, 44550000);
    dpmr::ChannelTable table;
    table.LoadTable(image);
    dpmr::CheckContactsAndGroups(image);
    table.StoreTable(image);
    return image;
}

// Opens mine.dat in the window: two channels, as Open and Save leave them.
bool OpenMine(Window& w)
{
    const QString mine = w.path(QStringLiteral("mine.dat"));
    return apptest::WriteBytes(mine, Bytes(TwoChannels())) && w.frame->openDocumentFile(mine);
}

// File > "Compare with file..." on a file holding `other`: the window it opens.
CCompareWindow* CompareFileWindow(Window& w, const dpmr::Codeplug& other)
{
    return qobject_cast<CCompareWindow*>(apptest::CompareWithFile(w, other));
}

// What `dpmr-cps-cli diff before after` prints.
QStringList CliDiff(const QString& before, const QString& after)
{
    QProcess cli;
    cli.start(QStringLiteral(DPMR_CLI_PATH), {QStringLiteral("diff"), before, after});
    if (!cli.waitForFinished(30000))
        return {QStringLiteral("<diff did not finish>")};
    return QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

CCompareWindow* WindowNamed(const Window& w, const char* name)
{
    return w.frame->findChild<CCompareWindow*>(QString::fromLatin1(name));
}

QTreeWidget* TreeOf(QWidget* window)
{
    return window ? window->findChild<QTreeWidget*>(QStringLiteral("differenceTree")) : nullptr;
}

// The lines listed (shown, under their groups), and the groups' rows.
QStringList Listed(QWidget* window, QStringList* groups = nullptr)
{
    QStringList lines;
    QTreeWidget* tree = TreeOf(window);
    for (int t = 0; tree && t < tree->topLevelItemCount(); ++t) {
        const QTreeWidgetItem* top = tree->topLevelItem(t);
        if (top->isHidden() || top->childCount() == 0)
            continue;
        if (groups)
            *groups << top->text(0);
        for (int c = 0; c < top->childCount(); ++c)
            if (!top->child(c)->isHidden())
                lines << top->child(c)->text(0);
    }
    return lines;
}

// Opens Program > Write, lets `act` look at its dialog, then cancels it before "Start".
void InWriteDialog(Window& w, const std::function<void(CTransferDialog&)>& act)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CTransferDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog && kbd::ShowActive(dialog));
        act(*dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        ran = true;
    });
    w.trigger("programWrite");
    QVERIFY(ran);
}

}  // namespace

class TestAppCompare : public QObject {
    Q_OBJECT
private slots:
    void init() { dpmr::gui::MessageBox::clearNextAnswer(); }
    void cleanup();
    void compareWithFile();
    void enterOnChannelLineOpensChannelEdit();
    void enterOpensTheFieldsDialog_data();
    void enterOpensTheFieldsDialog();
    void changesSinceSaved();
    void refusesAFileWithoutACodeplug_data();
    void refusesAFileWithoutACodeplug();
    void compareWithRadioAndShowChangesBeforeWrite();

private:
    RadioEmulator radio_;
};

void TestAppCompare::cleanup()
{
    radio_.stop();
}

// A file that differs in a channel, a settings page, a contact and a byte no field owns:
// the `diff` lines, under "Channel edit", "Alarm", "dPMR" and the bytes. Typing filters them,
// Ctrl+C copies the current one, Esc clears the filter and then closes the window.
void TestAppCompare::compareWithFile()
{
    Window w;
    const QString mine = w.path(QStringLiteral("mine.dat"));
    QVERIFY(apptest::WriteBytes(mine, Bytes(TwoChannels())));
    QVERIFY(w.frame->openDocumentFile(mine));
    QCOMPARE(Bytes(w.frame->document().image()), apptest::ReadBytes(mine));

    dpmr::Codeplug other = TwoChannels();
    Set(other, "channel 5", "Rx freq (MHz)", "446.01250");
    Set(other, "channel 9", "Tx freq (MHz)", "445.52500");
    Set(other, "Alarm", "Tx time (s)", "8");
    Set(other, "dPMR/Contact slot 2", "Name", "\"Yard\"");
    const int byte = testfields::UnownedByte();
    other.setByte(byte, other.byte(byte) ^ 0x5A);
    const QString otherPath = w.path(QStringLiteral("other.dat"));
    QVERIFY(apptest::WriteBytes(otherPath, Bytes(other)));

    dpmr::gui::FileDialog::setNextFileName(otherPath);
    w.trigger("fileCompare");
    CCompareWindow* window = WindowNamed(w, "compareFileWindow");
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Compare with other.dat"));
    QCOMPARE(w.frame->document().isModified(), false);

    QStringList groups;
    const QStringList lines = Listed(window, &groups);
    QCOMPARE(lines, CliDiff(otherPath, mine));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(groups, (QStringList{"Channel edit (2)", "Alarm (1)", "dPMR (1)", "Bytes no field owns (1)"}));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("compareSummary"))->text(),
             QStringLiteral("5 differences: 4 fields in 3 dialogs, 1 byte no field owns"));

    QVERIFY(kbd::ShowActive(window));
    QTreeWidget* tree = TreeOf(window);
    QVERIFY(kbd::HasFocus(tree));
    kbd::Type(QStringLiteral("tx time"));  // typed in the list, it goes on into the filter
    auto* filter = window->findChild<QLineEdit*>(QStringLiteral("filterEdit"));
    QCOMPARE(filter->text(), QStringLiteral("tx time"));
    QCOMPARE(Listed(window, &(groups = {})), QStringList{QStringLiteral("Alarm \"Tx time (s)\": 8 -> 5")});
    QCOMPARE(groups, QStringList{"Alarm (1)"});
    kbd::Key(Qt::Key_Down);
    QVERIFY(kbd::HasFocus(tree));
    kbd::Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Alarm \"Tx time (s)\": 8 -> 5"));

    // "channel" keeps both channel lines; the group says how many of its lines show.
    kbd::Click(filter);
    kbd::SelectAll();
    kbd::Type(QStringLiteral("channel 9"));
    QCOMPARE(Listed(window, &(groups = {})).size(), 1);
    QCOMPARE(groups, QStringList{"Channel edit (1 of 2)"});

    kbd::Key(Qt::Key_Escape);
    QVERIFY(filter->text().isEmpty());
    QCOMPARE(Listed(window), lines);
    QPointer<CCompareWindow> alive(window);
    kbd::Key(Qt::Key_Escape);
    QTRY_VERIFY(!alive);
}

// Enter on a channel's line opens "Channel edit" on that channel, its field focused.
void TestAppCompare::enterOnChannelLineOpensChannelEdit()
{
    Window w;
    QVERIFY(OpenMine(w));
    dpmr::Codeplug other = TwoChannels();
    Set(other, "channel 5", "Tx freq (MHz)", "446.50000");
    Set(other, "channel 9", "Tx freq (MHz)", "445.52500");
    CCompareWindow* window = CompareFileWindow(w, other);
    QVERIFY(window && kbd::ShowActive(window));
    QCOMPARE(TreeOf(window)->currentItem()->text(0), QStringLiteral("channel 5 \"Tx freq (MHz)\": 446.50000 -> 446.00625"));
    kbd::Key(Qt::Key_Down);

    QString dialogName;
    QString channel;
    bool fieldFocused = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog && kbd::ShowActive(dialog));
        dialogName = dialog->objectName();
        channel = dialog->findChild<CNumberField*>(QStringLiteral("channelNo"))->text();
        fieldFocused = kbd::HasFocus(dialog->findChild<QWidget*>(QStringLiteral("txFreq")));
        dialog->close();
    });
    kbd::Key(Qt::Key_Return);
    QCOMPARE(dialogName, QStringLiteral("channelEditDialog"));
    QCOMPARE(channel, QStringLiteral("9"));
    QVERIFY(fieldFocused);
    QCOMPARE(w.frame->view()->currentChannel(), 9);
    // The window follows what the dialog's close did to the codeplug.
    const QString now = w.path(QStringLiteral("now.dat"));
    QVERIFY(apptest::WriteBytes(now, Bytes(w.frame->document().image())));
    QCOMPARE(Listed(window), CliDiff(w.path(QStringLiteral("other.dat")), now));
}

// Enter on the line of a field in another dialog opens that dialog on the field's page, the
// field's widget (or its list, on the field's row) focused.
void TestAppCompare::enterOpensTheFieldsDialog_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("label");  // empty: the section's first field
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tab");    // empty: a dialog without tabs
    QTest::addColumn<QString>("focus");  // empty: the widget named after the field's key
    QTest::addColumn<int>("row");        // the list's current row; -1: not a list
    QTest::newRow("settings dialog") << "Alarm" << "Tx time (s)" << "Alarm" << "" << "" << -1;
    QTest::newRow("tab") << "Basic setting/Side Key/P1" << "" << "Basic setting" << "Side Key" << "" << -1;
    QTest::newRow("DTMF") << "DTMF/Code" << "" << "DTMF" << "Code" << "" << -1;
    QTest::newRow("contact") << "dPMR/Contact slot 1" << "Name" << "dPMR" << "Contact" << "contactGrid" << -1;
    QTest::newRow("VFO") << "VFO" << "" << "VFO mode" << "" << "" << -1;
    QTest::newRow("PMS entry") << "PMS ch/3" << "" << "PMS Channel" << "" << "pmsTable" << 2;
}

void TestAppCompare::enterOpensTheFieldsDialog()
{
    QFETCH(QString, section);
    QFETCH(QString, label);
    QFETCH(QString, tab);
    QFETCH(QString, focus);
    QFETCH(int, row);
    Window w;
    QVERIFY(OpenMine(w));
    dpmr::Codeplug other = TwoChannels();
    const dpmr::CatalogueField* field = testfields::Find(section.toStdString(), label.toStdString());
    QVERIFY(field);
    testfields::Flip(other, *field);
    if (focus.isEmpty())
        focus = QString::fromUtf8(field->field->key.data(), qsizetype(field->field->key.size()));
    CCompareWindow* window = CompareFileWindow(w, other);
    QVERIFY(window && kbd::ShowActive(window));
    QCOMPARE(Listed(window).size(), 1);

    QString title;
    QString shownTab;
    bool focused = false;
    int currentRow = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog && kbd::ShowActive(dialog));
        title = dialog->windowTitle();
        if (auto* tabs = dialog->findChild<QTabWidget*>())
            shownTab = tabs->tabText(tabs->currentIndex()).remove(QLatin1Char('&'));
        auto* target = dialog->findChild<QWidget*>(focus);
        focused = kbd::HasFocus(target);
        if (auto* list = qobject_cast<QAbstractItemView*>(target))
            currentRow = list->currentIndex().row();
        dialog->close();
    });
    kbd::Key(Qt::Key_Return);
    QTEST(title, "title");
    QCOMPARE(shownTab, tab);
    QVERIFY2(focused, qPrintable(focus));
    QCOMPARE(currentRow, row);
}

// After a dialog edit the entry is offered and lists that edit; the window follows Undo.
void TestAppCompare::changesSinceSaved()
{
    Window w;
    const QString mine = w.path(QStringLiteral("mine.dat"));
    QVERIFY(apptest::WriteBytes(mine, Bytes(TwoChannels())));
    QVERIFY(w.frame->openDocumentFile(mine));
    QAction* since = w.frame->action(QStringLiteral("editChangesSinceSaved"));
    QVERIFY(since && !since->isEnabled());

    QVERIFY(kbd::ShowActive(w.frame.get()));
    RunDialog(w, "editScanInfo", [](QDialog& dialog) {
        QVERIFY(kbd::TypeInto(dialog.findChild<QWidget*>(QStringLiteral("stopTime")), QStringLiteral("7.5")));
        kbd::Key(Qt::Key_Tab);
    });
    QVERIFY(since->isEnabled());
    since->trigger();
    CCompareWindow* window = WindowNamed(w, "changesSinceSavedWindow");
    QVERIFY(window && window->isVisible());
    const QString now = w.path(QStringLiteral("now.dat"));
    QVERIFY(apptest::WriteBytes(now, Bytes(w.frame->document().image())));
    QStringList groups;
    const QStringList lines = Listed(window, &groups);
    QCOMPARE(lines, CliDiff(mine, now));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Scan Info \"Stop time\": ")) && lines[0].endsWith(QStringLiteral(" -> 7.5")),
             qPrintable(lines[0]));
    QCOMPARE(groups, QStringList{"Scan Info (1)"});

    w.trigger("editUndo");
    QVERIFY(Listed(window).isEmpty());
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("compareSummary"))->text(), QStringLiteral("No differences"));
    QVERIFY(!since->isEnabled());
}

// A file that holds no codeplug (empty, or shorter than one) is refused with the reason, by
// "Compare with file..." and by "Changes since saved" when the saved file became one: no
// window compares with what an earlier comparison left, nor calls it that file.
void TestAppCompare::refusesAFileWithoutACodeplug_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << 0 << "is empty; a codeplug file holds 16384 bytes";
    QTest::newRow("short") << 100 << "is 100 bytes long; a codeplug file holds 16384 bytes";
}

void TestAppCompare::refusesAFileWithoutACodeplug()
{
    QFETCH(int, size);
    QFETCH(QString, reason);
    using dpmr::gui::MessageBox;
    Window w;
    QVERIFY(OpenMine(w));
    dpmr::Codeplug other = TwoChannels();
    Set(other, "Alarm", "Tx time (s)", "8");
    CCompareWindow* window = CompareFileWindow(w, other);
    QVERIFY(window && window->isVisible());
    const QStringList lines = Listed(window);
    QCOMPARE(lines.size(), 1);

    const QString bad = w.path(QStringLiteral("bad.dat"));
    QVERIFY(apptest::WriteBytes(bad, QByteArray(size, '\x11')));
    const int boxes = MessageBox::shownCount();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    dpmr::gui::FileDialog::setNextFileName(bad);
    w.trigger("fileCompare");
    QCOMPARE(MessageBox::shownCount(), boxes + 1);
    QVERIFY2(MessageBox::lastText().contains(reason), qPrintable(MessageBox::lastText()));
    QCOMPARE(window->windowTitle(), QStringLiteral("Compare with other.dat"));
    QCOMPARE(Listed(window), lines);

    // The saved file emptied or cut behind the editor's back: "Changes since saved" says so.
    QVERIFY(kbd::ShowActive(w.frame.get()));
    RunDialog(w, "editAlarm", [](QDialog& dialog) {
        QVERIFY(kbd::TypeInto(dialog.findChild<QWidget*>(QStringLiteral("idCode")), QStringLiteral("77")));
        kbd::Key(Qt::Key_Tab);
    });
    QAction* since = w.frame->action(QStringLiteral("editChangesSinceSaved"));
    QVERIFY(since->isEnabled());
    QVERIFY(apptest::WriteBytes(w.path(QStringLiteral("mine.dat")), QByteArray(size, '\x11')));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    since->trigger();
    QCOMPARE(MessageBox::shownCount(), boxes + 2);
    QVERIFY2(MessageBox::lastText().startsWith(QStringLiteral("The saved file could not be read.")),
             qPrintable(MessageBox::lastText()));
    QVERIFY2(MessageBox::lastText().contains(reason), qPrintable(MessageBox::lastText()));
    QVERIFY(!WindowNamed(w, "changesSinceSavedWindow"));
}

// The radio is read into an image of its own: the document, its file and its undo steps stay,
// a backup of what was read is the only file written, and the window lists the one field
// changed. The Write dialog then offers "Show changes..." for that port only; after the write
// the radio holds what was written, and nothing is left to list.
void TestAppCompare::compareWithRadioAndShowChangesBeforeWrite()
{
    QTemporaryDir dir;
    const dpmr::Codeplug radio = TwoChannels();
    const QString memory = dir.filePath(QStringLiteral("radio.dat"));
    QVERIFY(apptest::WriteBytes(memory, Bytes(radio)));
    Window w;
    dpmr::Codeplug edited = radio;
    Set(edited, "channel 9", "Alias", "\"YARD\"");
    const QString mine = w.path(QStringLiteral("mine.dat"));
    QVERIFY(apptest::WriteBytes(mine, Bytes(edited)));
    QVERIFY(w.frame->openDocumentFile(mine));
    w.config.portName = radio_.start({"--memory", memory, "--serve-forever"});
    QVERIFY(!w.config.portName.isEmpty());

    // Nothing read from this radio yet: the Write dialog is as always.
    InWriteDialog(w, [](CTransferDialog& dialog) {
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("showChangesButton"))->isHidden());
    });

    const QByteArray before = Bytes(w.frame->document().image());
    const int steps = w.frame->document().undoStack().count();
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<CTransferDialog*>(QApplication::activeModalWidget()))
            dialog->findChild<QPushButton*>(QStringLiteral("startButton"))->click();
    });
    w.trigger("programCompare");
    QCOMPARE(Bytes(w.frame->document().image()), before);
    QVERIFY(!w.frame->document().isModified());
    QCOMPARE(w.frame->document().undoStack().count(), steps);
    QCOMPARE(w.frame->document().fileName(), QFileInfo(mine).absoluteFilePath());
    const QStringList backups = QDir(w.config.folders.backups).entryList(QDir::Files);
    QCOMPARE(backups.size(), 1);
    QVERIFY(backups[0].startsWith(QStringLiteral("read-")));
    QCOMPARE(apptest::ReadBytes(QDir(w.config.folders.backups).filePath(backups[0])).mid(0x100),
             Bytes(radio).mid(0x100));

    const QStringList expected{QStringLiteral("channel 9 \"Alias\": \"\" -> \"YARD\"")};
    CCompareWindow* window = WindowNamed(w, "compareRadioWindow");
    QVERIFY(window && window->isVisible());
    QCOMPARE(Listed(window), expected);
    QCOMPARE(CliDiff(memory, mine), expected);

    // The Write dialog offers the changes beside "Start"; they open in a window of its own.
    QVERIFY(kbd::ShowActive(w.frame.get()));
    QStringList shown;
    InWriteDialog(w, [&](CTransferDialog& dialog) {
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("showChangesButton"));
        QVERIFY(button->isVisible());
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("startButton"))->hasFocus());
        kbd::Click(button);
        auto* changes = dialog.findChild<CCompareWindow*>(QStringLiteral("writeChangesWindow"));
        QVERIFY(changes && changes->isVisible());
        shown = Listed(changes);
        changes->close();
    });
    QCOMPARE(shown, expected);

    // After the write the radio holds this codeplug: nothing is left to change.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<CTransferDialog*>(QApplication::activeModalWidget()))
            dialog->findChild<QPushButton*>(QStringLiteral("startButton"))->click();
    });
    w.trigger("programWrite");
    QCOMPARE(w.frame->statusBar()->currentMessage(), QStringLiteral("Written to the radio"));
    InWriteDialog(w, [&](CTransferDialog& dialog) {
        kbd::Click(dialog.findChild<QPushButton*>(QStringLiteral("showChangesButton")));
        auto* changes = dialog.findChild<CCompareWindow*>(QStringLiteral("writeChangesWindow"));
        QVERIFY(changes);
        shown = Listed(changes);
        changes->close();
    });
    QCOMPARE(shown, QStringList());
    QCOMPARE(Listed(window), QStringList());  // and the radio's window says so too

    // Another port: another radio, so nothing to compare with.
    w.config.portName = dir.filePath(QStringLiteral("another-port"));
    InWriteDialog(w, [](CTransferDialog& dialog) {
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("showChangesButton"))->isHidden());
    });
}

APP_TEST_MAIN(TestAppCompare)
#include "test_app_compare.moc"
