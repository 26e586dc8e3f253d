// Editing the channel table in the real window: rows through the clipboard, insert, delete,
// move and clear, each undone and redone, and channel lists imported and exported through the
// File menu with the question about refused rows. With DPMR_SCREENSHOT_DIR set the window is
// saved there with the row context menu open.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QUndoStack>

#include "channels/channel_csv.h"
#include "channels/channel_table.h"
#include "gui/channels/program_view.h"
#include "gui/channels/table_rows.h"
#include "keyboard.h"
#include "test_app_fixture.h"

using apptest::Window;

namespace {

constexpr int kKey = 22;  // record byte: the encryption key, which only the channel edit dialog shows

// A codeplug whose first `count` channels are in use: Rx 440 + ch/8 MHz, alias "CH<ch>",
// Tx tone 88.5, and the key byte = ch mod 17 so that a record can be told from its cells.
dpmr::Codeplug Channels(int count)
{
    dpmr::Codeplug image;
    dpmr::WriteNewCodeplugDefaults(image, dpmr::kStartupBand);
    dpmr::ChannelTable table;
    table.LoadTable(image);
    for (int ch = 1; ch <= count; ++ch) {
        table.CloseFrequencyEditor(ch, dpmr::col::kRx, dpmr::FrequencyToText(44000000 + ch * 12500), image);
        table.CloseToneEditor(ch, dpmr::col::kTxTone, "88.5");
        table.CloseTextEditor(ch, "CH" + std::to_string(ch));
    }
    table.StoreTable(image);
    for (int ch = 1; ch <= count; ++ch)
        image.setByte(dpmr::ChannelRecordOffset(ch) + kKey, static_cast<std::uint8_t>(ch % 17));
    return image;
}

}  // namespace

class TestTableEditing : public QObject {
    Q_OBJECT

    std::unique_ptr<Window> w_;
    QTableWidget* grid_ = nullptr;

    // A window with `image` open as a file, shown, the table focused.
    void open(const dpmr::Codeplug& image)
    {
        w_ = std::make_unique<Window>();
        const QString file = w_->path(QStringLiteral("radio.dat"));
        QVERIFY(apptest::WriteBytes(file, apptest::Bytes(image)));
        QVERIFY(w_->frame->openDocumentFile(file));
        grid_ = w_->frame->findChild<QTableWidget*>(QStringLiteral("channelTable"));
        QVERIFY(grid_);
        QVERIFY(kbd::ShowActive(w_->frame.get()));
        QVERIFY(grid_->hasFocus());  // where the window puts it
    }

    // The alias cells of the first n rows: which channel stands where.
    QStringList aliases(int n) const
    {
        QStringList out;
        for (int ch = 1; ch <= n; ++ch)
            out << w_->cell(ch, dpmr::col::kAlias);
        return out;
    }
    int keyOf(int channel) const
    {
        return w_->frame->document().image().byte(dpmr::ChannelRecordOffset(channel) + kKey);
    }
    void clickRowNumber(int channel, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView* header = grid_->verticalHeader();
        grid_->scrollToItem(grid_->item(channel - 1, dpmr::col::kRx));
        const int y = header->sectionViewportPosition(channel - 1) + header->sectionSize(channel - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, QPoint(header->width() / 2, y));
    }
    // A key to the table, which holds the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QVERIFY(grid_->hasFocus());
        kbd::Key(k, modifiers);
    }
    // The arrow keys walk the current cell to the channel's "Rx Freq", which they select alone.
    void goTo(int channel)
    {
        QVERIFY(kbd::MoveTo(grid_, channel - 1, dpmr::col::kRx));
    }
    bool modified() const { return w_->frame->document().isModified(); }

private slots:
    void init() { dpmr::gui::MessageBox::clearNextAnswer(); }
    void cleanup()
    {
        w_.reset();
        grid_ = nullptr;
    }

    // Rows picked by their numbers are copied as a channel list with its header and pasted
    // from the current row down; undo and redo take the paste back and forth.
    void copyAndPasteRows()
    {
        open(Channels(3));
        clickRowNumber(1);
        clickRowNumber(2, Qt::ShiftModifier);
        key(Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.startsWith(QStringLiteral("Location,Name,Frequency,")), qPrintable(copied));
        QCOMPARE(copied.count('\n'), 3);

        goTo(10);
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(aliases(12).mid(9), (QStringList{"CH1", "CH2", ""}));
        for (int c = dpmr::col::kRx; c < dpmr::col::kCount; ++c)
            QCOMPARE(w_->cell(11, c), w_->cell(2, c));
        QVERIFY(modified());

        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(aliases(12).mid(9), (QStringList{"", "", ""}));
        QVERIFY(!modified());
        key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(aliases(12).mid(9), (QStringList{"CH1", "CH2", ""}));
    }

    // Text from a spreadsheet (no header) pastes in the standard column order; rows that do
    // not fit below the current row are refused as a whole. A frequency outside the band
    // pastes as it is, and the person is told.
    void pasteFromSpreadsheetAndOverflow()
    {
        open(Channels(0));
        QGuiApplication::clipboard()->setText(QStringLiteral("1,Sheet,446.1,,0,TSQL,88.5,94.8\n2,Two,446.2\n"));
        goTo(199);
        dpmr::gui::MessageBox::setNextAnswer(QMessageBox::Ok);
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(dpmr::gui::MessageBox::lastText().contains(QStringLiteral("do not fit")));
        QVERIFY(!w_->frame->document().undoStack().canUndo());
        goTo(198);
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w_->cell(198, dpmr::col::kRxTone), QStringLiteral("94.8"));
        QCOMPARE(w_->cell(199, dpmr::col::kAlias), QStringLiteral("Two"));

        QGuiApplication::clipboard()->setText(QStringLiteral("3\tFar\t146,52\n"));
        goTo(1);
        dpmr::gui::MessageBox::setNextAnswer(QMessageBox::Ok);
        key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(dpmr::gui::MessageBox::lastText().contains(
                     QStringLiteral("Line 1: Frequency 146.520000 MHz is outside the band 400-470MHz; taken as it is.")),
                 qPrintable(dpmr::gui::MessageBox::lastText()));
        QCOMPARE(w_->cell(1, dpmr::col::kRx), QStringLiteral("146.52000"));
        QCOMPARE(w_->cell(1, dpmr::col::kAlias), QStringLiteral("Far"));
    }

    // Cut and Delete clear the selected channels, records included, at once; undo brings the
    // records back byte for byte, and the document reads as unmodified again.
    void cutAndDeleteClearChannels()
    {
        open(Channels(4));
        const dpmr::Codeplug before = w_->frame->document().image();
        clickRowNumber(2);
        key(Qt::Key_X, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("\n2,CH2,")));
        QCOMPARE(aliases(4), (QStringList{"CH1", "", "CH3", "CH4"}));
        QVERIFY(dpmr::IsChannelEmpty(w_->frame->document().image(), 2));

        clickRowNumber(3);
        key(Qt::Key_Space, Qt::ShiftModifier);   // the current row joins the selection
        key(Qt::Key_Down, Qt::ShiftModifier);    // and the selection grows by rows
        key(Qt::Key_Delete);
        QCOMPARE(aliases(4), (QStringList{"CH1", "", "", ""}));

        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(aliases(4), (QStringList{"CH1", "CH2", "CH3", "CH4"}));
        QVERIFY(w_->frame->document().image() == before);
        QVERIFY(!modified());

        // Delete on a cell that is not a whole selected row clears nothing.
        goTo(1);
        key(Qt::Key_Delete);
        QCOMPARE(w_->cell(1, dpmr::col::kAlias), QStringLiteral("CH1"));
    }

    // Insert, delete and move carry the record (the key byte here) and the alias with
    // the row; undoing each leaves the image as it was.
    void insertDeleteAndMove()
    {
        open(Channels(5));
        const dpmr::Codeplug before = w_->frame->document().image();

        goTo(2);
        key(Qt::Key_Insert);
        QCOMPARE(aliases(7), (QStringList{"CH1", "", "CH2", "CH3", "CH4", "CH5", ""}));
        QCOMPARE(keyOf(3), 2);
        QCOMPARE(grid_->currentRow(), 1);
        key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w_->frame->document().image() == before);

        goTo(2);
        key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(aliases(5), (QStringList{"CH1", "CH3", "CH4", "CH5", ""}));
        QCOMPARE(keyOf(2), 3);
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(aliases(5), (QStringList{"CH1", "CH2", "CH3", "CH4", "CH5"}));
        QVERIFY(w_->frame->document().image() == before);

        // Rows picked apart are deleted together, as one step.
        clickRowNumber(2);
        clickRowNumber(4, Qt::ControlModifier);
        key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(aliases(5), (QStringList{"CH1", "CH3", "CH5", "", ""}));
        QCOMPARE(keyOf(3), 5);
        key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w_->frame->document().image() == before);
        QCOMPARE(aliases(5), (QStringList{"CH1", "CH2", "CH3", "CH4", "CH5"}));

        // The current row moves down twice; a selected block moves up and stays selected.
        goTo(1);
        key(Qt::Key_Down, Qt::ControlModifier);
        key(Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(aliases(5), (QStringList{"CH2", "CH3", "CH1", "CH4", "CH5"}));
        QCOMPARE(keyOf(3), 1);
        QCOMPARE(grid_->currentRow(), 2);
        QCOMPARE(grid_->selectionModel()->selectedIndexes().size(), 1);  // held Ctrl selects nothing more
        clickRowNumber(4);
        clickRowNumber(5, Qt::ShiftModifier);
        key(Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(aliases(5), (QStringList{"CH2", "CH3", "CH4", "CH5", "CH1"}));
        QCOMPARE(w_->frame->view()->rows()->selectedChannels(), (std::vector<int>{3, 4}));

        for (int i = 0; i < 3; ++i)
            w_->trigger("editUndo");
        QCOMPARE(aliases(5), (QStringList{"CH1", "CH2", "CH3", "CH4", "CH5"}));
        QVERIFY(w_->frame->document().image() == before);
        QVERIFY(!modified());
        w_->trigger("editRedo");
        QCOMPARE(aliases(3), (QStringList{"CH2", "CH1", "CH3"}));
    }

    void insertIsRefusedWhenTheTableIsFull()
    {
        open(Channels(dpmr::kTableChannels));
        const dpmr::Codeplug before = w_->frame->document().image();
        goTo(150);
        dpmr::gui::MessageBox::setNextAnswer(QMessageBox::Ok);
        key(Qt::Key_Insert);
        QVERIFY2(dpmr::gui::MessageBox::lastText().contains(QStringLiteral("no empty channel")),
                 qPrintable(dpmr::gui::MessageBox::lastText()));
        QVERIFY(w_->frame->document().image() == before);
        QVERIFY(!w_->frame->document().undoStack().canUndo());
    }

    // A cell edit is one undo step; emptying "Rx Freq" clears the record at once, and its
    // undo brings back what only the record held.
    void cellEditsUndo()
    {
        open(Channels(2));
        w_->typeRxFrequency(5, QStringLiteral("446.1"));
        QCOMPARE(w_->cell(5, dpmr::col::kRx), QStringLiteral("446.10000"));
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w_->cell(5, dpmr::col::kRx), QString());
        QVERIFY(!modified());

        // Emptied as a person does: Enter, Backspace over the selected text, Enter.
        goTo(2);
        key(Qt::Key_Return);
        QVERIFY(kbd::HasFocus(w_->frame->findChild<QLineEdit*>(QStringLiteral("freqEditor"))));
        kbd::Key(Qt::Key_Backspace);
        kbd::Key(Qt::Key_Return);
        QVERIFY(dpmr::IsChannelEmpty(w_->frame->document().image(), 2));
        QCOMPARE(w_->frame->document().undoStack().undoText(), QStringLiteral("Edit Rx Freq of channel 2"));
        w_->trigger("editUndo");
        QCOMPARE(w_->cell(2, dpmr::col::kAlias), QStringLiteral("CH2"));
        QCOMPARE(keyOf(2), 2);
        QVERIFY(!modified());

        // Undoing an edit of cells only leaves the record to what wrote it since (a dialog).
        w_->typeRxFrequency(1, QStringLiteral("446.2"));
        w_->frame->document().image().setByte(dpmr::ChannelRecordOffset(1) + kKey, 9);
        w_->trigger("editUndo");
        QCOMPARE(w_->cell(1, dpmr::col::kRx), QStringLiteral("440.12500"));
        QCOMPARE(keyOf(1), 9);
    }

    // The person is asked before refused rows are skipped; "No" imports nothing. The question
    // also names a frequency outside the band that is taken as it is.
    void importAsksAboutRefusedRows()
    {
        open(Channels(1));
        const QString csv = w_->path(QStringLiteral("list.csv"));
        QVERIFY(apptest::WriteBytes(csv, "Location,Name,Frequency,Tone,rToneFreq\r\n"
                                         "1,New1,446.1,Tone,100.0\r\n"
                                         "2,Bad,446.003125,,\r\n"
                                         "3,New3,146.52,,\r\n"));
        const dpmr::Codeplug before = w_->frame->document().image();

        dpmr::gui::FileDialog::setNextFileName(csv);
        dpmr::gui::MessageBox::setNextAnswer(QMessageBox::No);
        w_->trigger("fileImportChannels");
        const QString question = dpmr::gui::MessageBox::lastText();
        QVERIFY2(question.startsWith(QStringLiteral("1 of 3 rows cannot be imported:")), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("These frequencies are imported as they are")), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("Line 3: Frequency \"446.003125\" is finer")), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("Line 4: Channel 3: Frequency 146.520000 MHz is outside the band")),
                 qPrintable(question));
        QCOMPARE(aliases(3), (QStringList{"CH1", "", ""}));
        QVERIFY(!modified());

        dpmr::gui::FileDialog::setNextFileName(csv);
        dpmr::gui::MessageBox::setNextAnswer(QMessageBox::Yes);
        w_->trigger("fileImportChannels");
        QCOMPARE(aliases(3), (QStringList{"New1", "", "New3"}));
        QCOMPARE(w_->cell(3, dpmr::col::kRx), QStringLiteral("146.52000"));
        QCOMPARE(w_->cell(1, dpmr::col::kTxTone), QStringLiteral("100.0"));
        QCOMPARE(w_->cell(1, dpmr::col::kType), QStringLiteral("Analog"));

        w_->trigger("editUndo");
        QCOMPARE(aliases(3), (QStringList{"CH1", "", ""}));
        QVERIFY(w_->frame->document().image() == before);
    }

    void exportWritesTheTable()
    {
        open(Channels(3));
        const QString csv = w_->path(QStringLiteral("out.csv"));
        dpmr::gui::FileDialog::setNextFileName(csv);
        w_->trigger("fileExportChannels");
        const dpmr::ChannelCsvExport expected = dpmr::ExportChannelCsv(w_->frame->document().table());
        QCOMPARE(apptest::ReadBytes(csv), QByteArray::fromStdString(expected.text));
        QCOMPARE(expected.written, 3);
    }

    // The menus: import and export in File, Undo and Redo after the dialogs in Edit with the
    // row operations; the row operations also in the table's context menu.
    void menusAndContextMenu()
    {
        open(Channels(3));
        QStringList file;
        for (QAction* a : w_->frame->findChild<QMenu*>(QStringLiteral("fileMenu"))->actions())
            file << a->text();
        QVERIFY(file.contains(QStringLiteral("&Import channels...")));
        QVERIFY(file.contains(QStringLiteral("&Export channels...")));
        QStringList edit;
        for (QAction* a : w_->frame->findChild<QMenu*>(QStringLiteral("editMenu"))->actions()) {
            if (!a->isSeparator())
                edit << a->objectName();
        }
        QCOMPARE(edit.mid(edit.indexOf(QStringLiteral("editUndo")), 6),
                 (QStringList{"editUndo", "editRedo", "editChangesSinceSaved", "rowCut", "rowCopy", "rowPaste"}));
        QCOMPARE(w_->frame->action(QStringLiteral("editUndo"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(w_->frame->action(QStringLiteral("editRedo"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));

        // Right-click on row 2: the menu acts on that row.
        const QRect cell = grid_->visualItemRect(grid_->item(1, dpmr::col::kTx));
        QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(), grid_->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid_->viewport(), &event);
        auto* menu = w_->frame->findChild<QMenu*>(QStringLiteral("rowContextMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->accessibleName(), QStringLiteral("Channel rows"));
        const QString dir = qEnvironmentVariable("DPMR_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QTest::qWait(200);
            // The screen, so that the menu (a window of its own) shows over the table.
            const QRect area = w_->frame->frameGeometry().united(menu->geometry());
            QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                .save(QDir(dir).filePath(QStringLiteral("row-menu.png")));
        }
        QAction* down = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->objectName() == QStringLiteral("rowMoveDown"))
                down = a;
        }
        QVERIFY(down);
        kbd::Click(menu, menu->actionGeometry(down).center());
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(aliases(3), (QStringList{"CH1", "CH3", "CH2"}));

        // From the keyboard the menu acts on the current row, wherever the pointer is. The menu
        // key's event goes where the focus is (the platform makes it from the key).
        goTo(1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid_));
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), grid_->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(kbd::Focus(), &menuKey);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(grid_->currentRow(), 0);
        menu->close();
    }
};

APP_TEST_MAIN(TestTableEditing)
#include "test_table_editing.moc"
