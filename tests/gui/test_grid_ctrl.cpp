// The editable grid driven as a person would: keys and clicks on a contact-list-like grid
// ("No.", "Name", "Number", "Type") shown in a window, with an owner that records every
// end-of-edit notification and answers as each test asks.
#include <QtTest>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "gui/grid/grid_ctrl.h"
#include "keyboard.h"

namespace {

// Each allowed set ends with a backspace because Backspace is checked against the set like any
// typed key. The "Backspace outside the set does nothing" case uses a digit set without it, and
// there Backspace neither opens an editor nor deletes anything.
const QString kDigits = QStringLiteral("0123456789\b");
// Upper-case hex only. The typing case that sends "ag1Gb" expects "a1b": each key is checked in
// upper case but stored as typed, and both g and G are dropped.
const QString kHex = QStringLiteral("0123456789ABCDEF\b");
// The Type column's choices in this order. The choice test compares the combo's items to this list
// and checks that typing a non-choice leaves the list unchanged.
const QStringList kTypes = {QStringLiteral("Single call"), QStringLiteral("Group call"), QStringLiteral("All call")};

// One call of the end-edit handler installed in init(), appended to notices_ in call order.
struct Notice {
    int row;
    int column;
    QString text;
    QString cellAtNotice;  // what the cell held when the owner was asked
};

// The grid as the contact list sets it up, with three contacts; each row's record offset is
// attached to its Name cell.
void BuildContacts(CGridCtrl& grid)
{
    // Starts from the header row alone, so the three appendRow calls below produce grid rows 1, 2
    // and 3.
    grid.setRowCount(1);
    grid.setColumnCount(4);
    // Grid row 0 holds the headers and grid column 0 the row numbers. Neither is an editable cell,
    // and the view's model shows only the 3 by 3 data area.
    grid.setFixedRowCount(1);
    grid.setFixedColumnCount(1);
    grid.setDefaultRowHeight(25);
    const QStringList headers = {"No.", "Name", "Number", "Type"};
    // The No. column's 50 reappears as the vertical header's width in
    // headerRowAndNumberColumnAreNeverCells.
    const int widths[] = {50, 80, 80, 80};
    for (int c = 0; c < 4; ++c) {
        grid.setCellText(0, c, headers[c]);
        grid.setColumnWidth(c, widths[c]);
    }
    // Name allows up to 8 characters of any kind; Number allows up to 7 characters from kDigits.
    grid.setColumnTextLimit(1, 8);
    grid.setColumnTextLimit(2, 7);
    grid.setColumnAllowedCharacters(2, kDigits);
    // Cells in column 3 are edited through the combo editor, which offers kTypes.
    grid.setColumnKind(3, CGridCtrl::ChoiceListColumn);
    grid.setColumnChoices(3, kTypes);
    const char* rows[][3] = {{"Alice", "0000012", "Single call"},
                             {"Base", "1234567", "Group call"},
                             {"Crew", "0000003", "Group call"}};
    for (int i = 0; i < 3; ++i) {
        // appendRow returns the grid index of the new row, so the cells below are filled on that
        // row.
        const int row = grid.appendRow(QString::number(i + 1));
        for (int c = 0; c < 3; ++c)
            grid.setCellText(row, c + 1, QString::fromLatin1(rows[i][c]));
        // Attaches 0x1680, 0x1690 and 0x16A0 to the Name cells of rows 1 to 3. The row-operation,
        // owner-answer and sort tests check that these values stay with their rows.
        grid.setCellValue(row, 1, 0x1680u + 16u * static_cast<unsigned>(i));
    }
}

using kbd::Press;

}  // namespace

class TestGridCtrl : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    // Both widgets are children of window_ and are recreated in every init().
    CGridCtrl* grid_ = nullptr;
    QPushButton* other_ = nullptr;
    // Cleared in init(), so each test sees only the notifications caused by its own edits.
    QList<Notice> notices_;
    // The value the end-edit handler returns. init() resets it to Accept; a test sets Refuse to
    // reject the next edits.
    CGridCtrl::EditAnswer answer_ = CGridCtrl::EditAnswer::Accept;
    // With Accept, the handler replaces the cell's text with the new text left-padded to 7 zeros,
    // so "42" becomes "0000042".
    bool padNumbers_ = false;

    QTableView* view() const { return grid_->view(); }

    // Grid coordinates include the fixed row and column but the view's model does not, so both are
    // shifted down by one. Grid cell (2, 1) is model index (1, 0).
    QPoint cellCenter(int row, int column) const
    {
        const QModelIndex at = view()->model()->index(row - 1, column - 1);
        return view()->visualRect(at).center();
    }
    void click(int row, int column) { QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(row, column)); }
    void doubleClick(int row, int column)
    {
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(row, column));
    }
    // Both editors are looked up by object name under the grid, and openEditor tests each one for
    // visibility.
    QLineEdit* textEditor() const { return grid_->findChild<QLineEdit*>("gridCellEdit"); }
    QComboBox* comboEditor() const { return grid_->findChild<QComboBox*>("gridCellCombo"); }
    // Returns null when no editor is visible. Tests use it both to ask whether an edit is open and
    // to see which kind opened.
    QWidget* openEditor() const
    {
        if (textEditor()->isVisible())
            return textEditor();
        if (comboEditor()->isVisible())
            return comboEditor();
        return nullptr;
    }
    // Reads data rows only: row 0 holds the headers, so it is skipped.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 1; r < grid_->rowCount(); ++r)
            texts << grid_->cellText(r, c);
        return texts;
    }
    // Reads the values attached to the Name column (grid column 1), one per data row.
    QList<std::uint32_t> values() const
    {
        QList<std::uint32_t> v;
        for (int r = 1; r < grid_->rowCount(); ++r)
            v << grid_->cellValue(r, 1);
        return v;
    }
    // Focus on a cell with a click, unless it has the focus already (a click would edit it).
    void focus(int row, int column)
    {
        if (grid_->focusedCell().row != row || grid_->focusedCell().column != column)
            click(row, column);
        // After focusing, the cell must hold the focus with no editor open, so every test begins
        // outside an edit.
        QCOMPARE(grid_->focusedCell().row, row);
        QCOMPARE(grid_->focusedCell().column, column);
        QVERIFY(!openEditor());
    }

private slots:
    void init()
    {
        // Each test function and data row gets a new window, grid and button, so handlers, limits
        // and edits never carry over between cases.
        window_ = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window_.get());
        grid_ = new CGridCtrl(window_.get());
        grid_->setObjectName("contactGrid");
        grid_->setTableName("Contacts");
        // A second focusable widget beside the grid. tabLeavesTheTable expects Tab to reach it,
        // and endingKeys clicks it to end an edit through focus loss.
        other_ = new QPushButton("Add", window_.get());
        other_->setObjectName("addButton");
        layout->addWidget(grid_);
        layout->addWidget(other_);
        BuildContacts(*grid_);
        notices_.clear();
        answer_ = CGridCtrl::EditAnswer::Accept;
        padNumbers_ = false;
        // Records the new text together with what the cell already holds, then returns answer_.
        // With padding on and Accept, it overwrites the cell before returning.
        grid_->setEndEditHandler([this](int row, int column, const QString& text) {
            notices_.append({row, column, text, grid_->cellText(row, column)});
            if (padNumbers_ && answer_ == CGridCtrl::EditAnswer::Accept)
                grid_->setCellText(row, column, text.rightJustified(7, '0'));
            return answer_;
        });
        window_->resize(520, 260);
        // Key presses go to the focus widget, so the window must be shown and active before any
        // test. If activation fails, init fails.
        QVERIFY(kbd::ShowActive(window_.get()));
    }
    // Deleting the window also deletes the grid and the button, since they are its children. grid_
    // and other_ point at nothing until the next init.
    void cleanup() { window_.reset(); }

    // Keys typed on the focused Name cell of row 1 (its text and rules set per case), then
    // Return if an editor is still open. A notification comes exactly when the text changed.
    void typing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        // A printable key on a focused cell replaces the whole text: "Alice", then "Bo", gives
        // "Bo".
        QTest::newRow("a character replaces the text") << "Alice" << "" << 8 << "Bo" << "Bo";
        QTest::newRow("disallowed dropped, lower case checked as upper, kept as typed")
            << "12" << kHex << 8 << "ag1Gb" << "a1b";
        QTest::newRow("a dropped first character still opens the editor") << "12" << kHex << 8 << "g5" << "5";
        // With a limit of 7, only the first 7 characters of "123456789" are taken.
        QTest::newRow("the limit stops the editor") << "" << kDigits << 7 << "123456789" << "1234567";
        QTest::newRow("the selected text makes room") << "1234567" << kDigits << 7 << "9" << "9";
        // Return opens the editor on a 9-character text that is already over the limit of 7. The
        // text is kept in full and the typed "5" is refused.
        QTest::newRow("a longer text is not cut") << "123456789" << kDigits << 7 << "\r5" << "123456789";
        QTest::newRow("Enter opens at the end") << "12" << kDigits << 7 << "\r34" << "1234";
        QTest::newRow("F2 opens at the end") << "Al" << "" << 8 << "\x02" "ex" << "Alex";
        QTest::newRow("Backspace opens and deletes the last character") << "0012" << kDigits << 7 << "\b" << "001";
        // This set has no backspace, so neither Backspace opens an editor and the text stays.
        QTest::newRow("Backspace outside the set does nothing") << "0012" << "0123456789" << 7 << "\b\b" << "0012";
        QTest::newRow("space opens without typing") << "Bob" << "" << 8 << " X" << "X";
        QTest::newRow("# opens without typing") << "12" << "" << 8 << "#9" << "9";
        QTest::newRow("Alt+character is dropped") << "12" << "" << 8 << "\r\x01x3" << "123";
        QTest::newRow("Esc puts the text back") << "Bob" << "" << 8 << "Al\x1b" << "Bob";
        // Typing the same text back produces no notification, because the test expects notices
        // only when the text differs.
        QTest::newRow("an edit to the same text") << "Bob" << "" << 8 << "Bob" << "Bob";
    }
    void typing()
    {
        QFETCH(QString, before);
        QFETCH(QString, allowed);
        QFETCH(int, limit);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        grid_->setCellText(1, 1, before);
        grid_->setColumnAllowedCharacters(1, allowed);
        grid_->setColumnTextLimit(1, limit);
        focus(1, 1);
        Press(keys);
        // An extra Return is sent only while an editor is still open. On a focused cell that is
        // not being edited, Return would open a new edit instead.
        if (openEditor())
            Press("\r");
        QVERIFY(!openEditor());
        QCOMPARE(grid_->cellText(1, 1), after);
        // Cells whose text ends unchanged (Esc, a refused key, or the same text) must produce no
        // notification. Otherwise exactly one notification carries the final text.
        if (after == before) {
            QVERIFY(notices_.isEmpty());
        } else {
            QCOMPARE(notices_.size(), 1);
            QCOMPARE(notices_[0].row, 1);
            QCOMPARE(notices_[0].column, 1);
            QCOMPARE(notices_[0].text, after);
        }
    }

    void pasteKeepsOnlyWhatTypingWould()
    {
        QGuiApplication::clipboard()->setText("1a2g 3456789");
        // Skips the test when the clipboard does not hand back what was just set.
        if (QGuiApplication::clipboard()->text() != "1a2g 3456789")
            QSKIP("no clipboard on this platform");
        grid_->setColumnAllowedCharacters(1, kHex);
        focus(1, 1);
        Press("\x02");
        QVERIFY(kbd::HasFocus(textEditor()));
        kbd::SelectAll();
        // Select all, then paste, replaces the text. The paste is filtered the way typing is:
        // "1a2g 3456789" loses g and the space, giving "1a23456789", and the limit of 8 cuts that
        // to "1a234567".
        kbd::Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(textEditor()->text(), QString("1a234567"));  // g and space dropped, 8 at most
    }

    // The owner's answer: a refusal restores exactly the previous text, an acceptance keeps
    // the new text or the owner's replacement of it.
    void ownerAnswer_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("pad");
        QTest::addColumn<QString>("after");
        QTest::newRow("accepted") << false << false << "42";
        // A refusal brings back row 1's previous Number, "0000012".
        QTest::newRow("refused") << true << false << "0000012";
        QTest::newRow("accepted and padded by the owner") << false << true << "0000042";
    }
    void ownerAnswer()
    {
        QFETCH(bool, refuse);
        QFETCH(bool, pad);
        QFETCH(QString, after);
        answer_ = refuse ? CGridCtrl::EditAnswer::Refuse : CGridCtrl::EditAnswer::Accept;
        padNumbers_ = pad;
        focus(1, 2);
        Press("42\r");
        QCOMPARE(notices_.size(), 1);
        QCOMPARE(notices_[0].cellAtNotice, QString("42"));  // the cell already holds it
        QCOMPARE(grid_->cellText(1, 2), after);
        // Only an edit that is kept marks the cell Modified.
        QCOMPARE(bool(grid_->cellState(1, 2) & CGridCell::Modified), !refuse);
        // Editing the Number cell leaves the value attached to the Name cell of the same row
        // untouched.
        QCOMPARE(grid_->cellValue(1, 1), 0x1680u);
    }

    // Keys that end an edit of the Number cell of row 2, and where the focus is then.
    void endingKeys_data()
    {
        QTest::addColumn<int>("startColumn");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Each row lists the starting column, the key (0 means a click on the Add button), the
        // expected text and the expected focused cell.
        QTest::newRow("Enter") << 2 << int(Qt::Key_Return) << "5" << 2 << 2;
        QTest::newRow("Tab") << 2 << int(Qt::Key_Tab) << "5" << 2 << 3;
        // From the last column of row 1, Tab wraps to column 1 of row 2.
        QTest::newRow("Tab at the row's end") << 1 << int(Qt::Key_Tab) << "5" << 2 << 1;
        QTest::newRow("Shift+Tab") << 2 << int(Qt::Key_Backtab) << "5" << 2 << 1;
        QTest::newRow("Down") << 2 << int(Qt::Key_Down) << "5" << 3 << 2;
        QTest::newRow("Up") << 2 << int(Qt::Key_Up) << "5" << 1 << 2;
        QTest::newRow("Left") << 2 << int(Qt::Key_Left) << "5" << 2 << 1;
        QTest::newRow("Page Down") << 2 << int(Qt::Key_PageDown) << "5" << 3 << 2;
        // Esc ends the edit with the old text "1234567" restored and the focus unchanged.
        QTest::newRow("Esc") << 2 << int(Qt::Key_Escape) << "1234567" << 2 << 2;
        QTest::newRow("a click elsewhere") << 2 << 0 << "5" << 2 << 2;
    }
    void endingKeys()
    {
        QFETCH(int, startColumn);
        QFETCH(int, key);
        QFETCH(QString, after);
        QFETCH(int, row);
        QFETCH(int, column);
        // "Tab at the row's end" starts on the last column of row 1.
        const int startRow = startColumn == 1 ? 1 : 2;
        const int editColumn = startColumn == 1 ? 3 : 2;
        if (startColumn == 1)
            grid_->setCellText(1, 3, "1234567");
        focus(startRow, editColumn);
        if (editColumn == 3) {
            // In the choice column, a typed character opens the combo box rather than the line
            // edit.
            Press("5");
            QCOMPARE(openEditor(), comboEditor());
        } else {
            Press("5");
            QCOMPARE(openEditor(), textEditor());
        }
        if (key == 0)
            QTest::mouseClick(other_, Qt::LeftButton);
        else
            kbd::Key(Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(!openEditor());
        QCOMPARE(grid_->cellText(startRow, editColumn), after);
        QCOMPARE(grid_->focusedCell().row, row);
        QCOMPARE(grid_->focusedCell().column, column);
        // The view's focus is checked only for key endings, because in the click case the button
        // takes the focus.
        if (key != 0)
            QVERIFY(view()->hasFocus());
    }

    // Outside an edit Tab is the keyboard's way out of the table, not into an editor.
    void tabLeavesTheTable()
    {
        focus(2, 2);
        QVERIFY(view()->hasFocus());
        // With no editor open, Tab moves the keyboard focus to the next widget, the Add button.
        // The focused cell stays on row 2 and no editor opens.
        kbd::Key(Qt::Key_Tab);
        QVERIFY(!openEditor());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(other_));
        QCOMPARE(grid_->focusedCell().row, 2);
    }

    void choiceColumnOffersItsListAndTakesTypedText()
    {
        focus(2, 3);
        Press("\x02");
        QComboBox* combo = comboEditor();
        QCOMPARE(openEditor(), combo);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, kTypes);
        // The combo opens showing the cell's current text.
        QCOMPARE(combo->currentText(), QString("Group call"));
        // The editor's accessible name combines the column header and the row number, as the Name
        // editor's "Name of row 2" shows too.
        QCOMPARE(combo->accessibleName(), QString("Type of row 2"));
        // Down ends the edit, as in a text cell, and moves to the row below.
        kbd::Key(Qt::Key_Down);
        QVERIFY(!openEditor());
        QCOMPARE(grid_->focusedCell().row, 3);
        QCOMPARE(grid_->cellText(2, 3), QString("Group call"));
        // Back to row 2, to edit it again with F2.
        kbd::Key(Qt::Key_Up);
        Press("\x02");
        QVERIFY(kbd::HasFocus(combo));
        kbd::SelectAll();
        Press("All call\r");
        QCOMPARE(grid_->cellText(2, 3), QString("All call"));

        Press("Foo\r");  // not a choice: the owner is asked about it as typed
        QCOMPARE(grid_->cellText(2, 3), QString("Foo"));
        // Two notifications so far: "All call", then "Foo". Leaving with Down on the unchanged
        // "Group call" gave none.
        QCOMPARE(notices_.size(), 2);
        QCOMPARE(notices_[1].text, QString("Foo"));
        // A typed text that is not one of the choices is not added to the column's list.
        QCOMPARE(grid_->columnChoices(3), kTypes);

        // From here the owner refuses, so "Bar" is dropped and the cell keeps "Foo".
        answer_ = CGridCtrl::EditAnswer::Refuse;
        Press("\x02");
        QVERIFY(kbd::HasFocus(combo));
        kbd::SelectAll();
        Press("Bar\r");
        QCOMPARE(grid_->cellText(2, 3), QString("Foo"));
    }

    void mouseOpensTheEditor()
    {
        click(2, 1);
        QVERIFY(!openEditor());  // a click on another cell only moves the focus
        click(2, 1);             // a click on the focused cell edits it
        QCOMPARE(openEditor(), textEditor());
        QCOMPARE(textEditor()->accessibleName(), QString("Name of row 2"));
        Press("y\r");
        QCOMPARE(grid_->cellText(2, 1), QString("Basey"));  // caret at the end

        // A double-click opens an editor even on a cell that did not have the focus.
        doubleClick(3, 1);
        QCOMPARE(openEditor(), textEditor());
        Press("s\r");
        QCOMPARE(grid_->cellText(3, 1), QString("Crews"));
    }

    void editorWidensUpToTheRightEdge()
    {
        // A limit of 0 lets the long text below through, which the 8-character limit from
        // BuildContacts would stop.
        grid_->setColumnTextLimit(1, 0);
        focus(1, 1);
        Press("\x02");
        QLineEdit* edit = textEditor();
        const QRect cell = view()->visualRect(view()->model()->index(0, 0));
        // The editor opens exactly over its cell.
        QCOMPARE(edit->geometry(), cell);
        Press("a rather long name");
        // As the text grows, the editor widens to the right while its left edge stays fixed.
        QVERIFY(edit->width() > cell.width());
        QCOMPARE(edit->x(), cell.x());
        Press(" that goes on and on well past the right edge of the table");
        // The editor stops growing at the viewport's right edge.
        QCOMPARE(edit->geometry().right(), view()->viewport()->width() - 1);
    }

    void editorFollowsItsCellWhenTheTableScrolls()
    {
        // Adds 37 rows so that the table can scroll.
        for (int i = 4; i <= 40; ++i)
            grid_->appendRow(QString::number(i));
        focus(2, 1);
        Press("\x02");
        QScrollBar* bar = view()->verticalScrollBar();
        QVERIFY(bar->maximum() > 2);
        // Scrolls two steps with row 2 in edit, which moves that row above the viewport's top.
        bar->setValue(2);
        QCOMPARE(textEditor()->geometry().topLeft(), view()->visualRect(view()->model()->index(1, 0)).topLeft());
        // The editor moves with its cell, so it ends up partly above the viewport with a negative
        // y.
        QVERIFY(textEditor()->y() < 0);
    }

    // A dialog closed with an editor open: the typed text reaches the cell and the owner.
    void closingTheWindowWhileEditing()
    {
        focus(2, 1);
        Press("Ne");
        QVERIFY(openEditor());
        window_->close();
        // Closing the window ends the edit. QTRY polls until the editor is gone.
        QTRY_VERIFY(!openEditor());
        QCOMPARE(grid_->cellText(2, 1), QString("Ne"));
        // The typed "Ne" reaches both the cell and the owner, in exactly one notification.
        QCOMPARE(notices_.size(), 1);

        window_->show();
        // editCell opens an editor from code and returns whether it did.
        QVERIFY(grid_->editCell(2, 1));
        window_.reset();  // destroyed while editing: the editor goes with its grid
    }

    // Ways a cell may not be edited: no editor opens by key or mouse, the text stays.
    void cellsThatCannotBeEdited_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("read-only cell") << 0;
        QTest::newRow("editable switch off") << 1;
        QTest::newRow("owner refuses the start") << 2;
    }
    void cellsThatCannotBeEdited()
    {
        QFETCH(int, how);
        // Case 0 makes one cell read-only, case 1 switches off editing for the whole table, and
        // case 2 installs a begin-edit handler that refuses every cell.
        if (how == 0)
            grid_->setCellReadOnly(2, 2, true);
        else if (how == 1)
            grid_->setEditable(false);
        else
            grid_->setBeginEditHandler([](int, int) { return false; });
        focus(2, 2);
        // Sends F2, Return, Backspace, "7" and space, keys that each open an editor on an editable
        // cell in the typing cases.
        Press("\x02\r\b7 ");
        QVERIFY(!openEditor());
        click(2, 2);
        doubleClick(2, 2);
        QVERIFY(!openEditor());
        QVERIFY(!grid_->editCell(2, 2));
        QCOMPARE(grid_->cellText(2, 2), QString("1234567"));
        QVERIFY(notices_.isEmpty());
        // The neighbour is still editable unless the whole table is off.
        QCOMPARE(grid_->editCell(2, 1), how != 1 && how != 2);
    }

    void headerRowAndNumberColumnAreNeverCells()
    {
        QAbstractItemModel* model = view()->model();
        // The fixed row and column stay outside the model and appear only as headers, leaving a 3
        // by 3 model.
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Name"));
        // Vertical header section 2 shows grid row 3's number, "3".
        QCOMPARE(model->headerData(2, Qt::Vertical).toString(), QString("3"));
        QVERIFY(!grid_->editCell(0, 1));
        QVERIFY(!grid_->editCell(1, 0));
        QVERIFY(!grid_->editCell(0, 0));

        focus(1, 1);
        QVERIFY(view()->hasFocus());
        // Left and Up from (1, 1) would lead into the fixed column and row, so the focus stays
        // put.
        kbd::Key(Qt::Key_Left);
        kbd::Key(Qt::Key_Up);
        QCOMPARE(grid_->focusedCell().row, 1);
        QCOMPARE(grid_->focusedCell().column, 1);

        QHeaderView* top = view()->horizontalHeader();
        QHeaderView* side = view()->verticalHeader();
        // Double-clicks on a top header section and a side header section must not edit the header
        // texts checked below.
        QTest::mouseDClick(top->viewport(), Qt::LeftButton, {}, QPoint(top->sectionViewportPosition(0) + 5, 5));
        QTest::mouseDClick(side->viewport(), Qt::LeftButton, {}, QPoint(5, side->sectionViewportPosition(1) + 5));
        QVERIFY(!openEditor());
        QCOMPARE(grid_->cellText(0, 1), QString("Name"));
        QCOMPARE(grid_->cellText(2, 0), QString("2"));
        QCOMPARE(grid_->columnWidth(0), 50);
        // The side header takes its width from grid column 0.
        QCOMPARE(side->width(), 50);
    }

    // Insert, append and delete keep every attached value and state with its row.
    void rowOperationsKeepAttachedValues()
    {
        // The tester checks every row insertion and removal below against the model's signals as
        // they happen.
        QAbstractItemModelTester tester(view()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid_->setCellReadOnly(3, 2, true);
        // Inserting "new" at row 2 pushes Base and Crew down to rows 3 and 4, so the append that
        // follows lands on row 5.
        QCOMPARE(grid_->insertRow("new", 2), 2);
        QCOMPARE(grid_->appendRow("last"), 5);
        QCOMPARE(grid_->rowCount(), 6);
        // The new rows carry value 0 and an empty Name, while the old rows keep 0x1680, 0x1690 and
        // 0x16A0 in their new positions.
        QCOMPARE(values(), (QList<std::uint32_t>{0x1680, 0, 0x1690, 0x16A0, 0}));
        QCOMPARE(column(0), (QStringList{"1", "new", "2", "3", "last"}));
        QCOMPARE(grid_->cellText(2, 1), QString());
        // The read-only flag moves down with its row, from (3, 2) to (4, 2).
        QVERIFY(grid_->isCellReadOnly(4, 2));

        // Deleting row 1 moves every later row up by one, along with its value and its read-only
        // flag.
        QVERIFY(grid_->deleteRow(1));
        QCOMPARE(values(), (QList<std::uint32_t>{0, 0x1690, 0x16A0, 0}));
        QCOMPARE(column(1), (QStringList{"", "Base", "Crew", ""}));
        QVERIFY(grid_->isCellReadOnly(3, 2));

        // Fixed rows and rows or columns that do not exist.
        QVERIFY(!grid_->deleteRow(0));
        QVERIFY(!grid_->deleteRow(5));
        // Inserting at the fixed row is refused and returns -1.
        QCOMPARE(grid_->insertRow("x", 0), -1);
        // A row index past the end appends, here as row 5.
        QCOMPARE(grid_->insertRow("x", 99), 5);
        // Reading a cell that does not exist gives an empty text and a value of 0.
        QCOMPARE(grid_->cellText(9, 1), QString());
        QCOMPARE(grid_->cellValue(9, 1), 0u);
        // Setters return false for a column or row that does not exist.
        QVERIFY(!grid_->setCellText(1, 4, "x"));
        QVERIFY(!grid_->setCellValue(-1, 1, 7));
        QVERIFY(!grid_->setColumnWidth(4, 10));
        QVERIFY(!grid_->setColumnChoices(4, {}));

        // Shrinking to 3 keeps the header row and the first two data rows, with values 0 and
        // 0x1690.
        grid_->setRowCount(3);
        QCOMPARE(values(), (QList<std::uint32_t>{0, 0x1690}));
        // Growing adds an empty row at the default height of 25.
        grid_->setRowCount(4);
        QCOMPARE(grid_->cellText(3, 1), QString());
        QCOMPARE(view()->rowHeight(2), 25);
    }

    void deletingTheFocusedRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("focusAfter");
        QTest::newRow("a middle row: the next row takes its place") << 2 << 2;
        QTest::newRow("the last row: no focus") << 3 << -1;
    }
    void deletingTheFocusedRow()
    {
        QFETCH(int, row);
        QFETCH(int, focusAfter);
        focus(row, 2);
        QVERIFY(grid_->deleteRow(row));
        // After a middle row is deleted, the focus keeps its index, which is now the next row.
        // Deleting the last row leaves no focused row (-1).
        QCOMPARE(grid_->focusedCell().row, focusAfter);
        if (focusAfter > 0)
            QCOMPARE(grid_->focusedCell().column, 2);
        // Deletes the remaining data rows. With none left, there is no focused row.
        QVERIFY(grid_->deleteRow(1));
        QVERIFY(grid_->deleteRow(1));
        QCOMPARE(grid_->rowCount(), 1);
        QCOMPARE(grid_->focusedCell().row, -1);
    }

    void sortComparesBytesAndMovesRowsWithTheirValues_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("names");
        // Bytes as unsigned: the 0xC3 that starts "\u00e9t\u00e9" comes after "~" (0x7E).
        const QString accented = QStringLiteral("\u00e9t\u00e9");
        // Ascending by byte: the empty text first, "Abc" before "B" ('A' < 'B'), and "a b" before
        // "abc" because a space comes before 'b'.
        QTest::newRow("ascending") << true << QStringList{"", "Abc", "B", "a b", "abc", "~x", accented};
        QTest::newRow("descending") << false << QStringList{accented, "~x", "abc", "a b", "B", "Abc", ""};
    }
    void sortComparesBytesAndMovesRowsWithTheirValues()
    {
        QFETCH(bool, ascending);
        QFETCH(QStringList, names);
        QAbstractItemModelTester tester(view()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QStringList given = {"abc", "~x", "B", QStringLiteral("\u00e9t\u00e9"), "", "Abc", "a b"};
        // Drops the three contacts and keeps only the header row.
        grid_->setRowCount(1);
        for (int i = 0; i < given.size(); ++i) {
            const int row = grid_->appendRow(QString::number(i + 1));
            grid_->setCellText(row, 1, given[i]);
            grid_->setCellText(row, 2, QString::number(i));
            // Each row gets a value from 100 to 106 and its original index in Number, so every row
            // can be traced after the sort.
            grid_->setCellValue(row, 1, 100u + static_cast<unsigned>(i));
        }
        grid_->setCellReadOnly(3, 2, true);  // row of "B"
        // The focus starts on the "B" row and must follow that row through the sort.
        focus(3, 1);

        QVERIFY(grid_->sortRowsByColumn(1, ascending));
        QCOMPARE(column(1), names);
        for (int r = 1; r < grid_->rowCount(); ++r) {
            // Names are distinct, so a name alone gives the row's original index.
            const auto i = given.indexOf(grid_->cellText(r, 1));
            QCOMPARE(grid_->cellValue(r, 1), 100u + static_cast<unsigned>(i));
            QCOMPARE(grid_->cellText(r, 2), QString::number(i));
            QCOMPARE(grid_->cellText(r, 0), QString::number(r));  // the numbers stay
            QCOMPARE(grid_->isCellReadOnly(r, 2), grid_->cellText(r, 1) == "B");
        }
        // The focus moved with the "B" row.
        QCOMPARE(grid_->cellText(grid_->focusedCell().row, 1), QString("B"));
        QCOMPARE(grid_->cellText(0, 1), QString("Name"));
        // Sorting by a column that does not exist fails.
        QVERIFY(!grid_->sortRowsByColumn(4));
    }

    void sizeToContentFitsTheLongestText()
    {
        grid_->setCellText(2, 1, "A name far wider than eighty pixels");
        // Fits column widths to their widest text and row heights to the font. Number holds only 7
        // digits, so it shrinks below its set 80.
        grid_->sizeToContent();
        const QFontMetrics metrics = view()->fontMetrics();
        QVERIFY(grid_->columnWidth(1) >= metrics.horizontalAdvance("A name far wider than eighty pixels"));
        QVERIFY(grid_->columnWidth(2) < 80);
        // The No. column is measured with the header's font, since its text shows in the header.
        QVERIFY(grid_->columnWidth(0) >= view()->horizontalHeader()->fontMetrics().horizontalAdvance("No."));
        QVERIFY(view()->rowHeight(0) >= metrics.height());
    }

    // With DPMR_SCREENSHOT_DIR set, saves the demo grid, plain and with the drop-down open
    // on a cell, named by the device pixel ratio (run under xvfb-run, with QT_SCALE_FACTOR=2
    // for the second scale).
    void screenshot()
    {
        const QString dir = qEnvironmentVariable("DPMR_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("set DPMR_SCREENSHOT_DIR to save the demo grid");
        // The device pixel ratio goes into each file name, so runs at different scales write
        // different files.
        const QString scale = QString::number(window_->devicePixelRatioF());
        grid_->setCellText(3, 3, "All call");
        grid_->setCellReadOnly(3, 2, true);
        grid_->appendRow("4");
        grid_->setCellText(4, 1, "Depot 7");
        grid_->setCellText(4, 2, "0000044");
        grid_->setCellText(4, 3, "Single call");
        focus(2, 1);
        QVERIFY(window_->grab().save(QDir(dir).filePath("grid-" + scale + ".png")));
        focus(4, 3);
        // Opens the drop-down on row 4's Type cell for the second picture.
        Press("\x02");
        QVERIFY(window_->grab().save(QDir(dir).filePath("grid-choice-" + scale + ".png")));
        // Esc closes the drop-down without changing the cell.
        Press("\x1b");
        focus(2, 1);
        // Typing opens the line editor, which stays open for the third picture.
        Press("Basecamp");
        QVERIFY(window_->grab().save(QDir(dir).filePath("grid-text-" + scale + ".png")));
    }
};

int main(int argc, char** argv)
{
    // Sets a 60-second per-function timeout unless the environment already sets one.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "60000");
    QApplication app(argc, argv);
    TestGridCtrl tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "test_grid_ctrl.moc"
