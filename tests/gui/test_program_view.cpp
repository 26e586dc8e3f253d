// The channel table form driven as a person would: clicks, typed keys, the "Freq Range"
// list and scrolling, on a real CProgramView shown offscreen.
#include <QtTest>

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "gui/channels/program_view.h"
#include "keyboard.h"
#include "operations/new_codeplug.h"
#include "values/channel_record.h"
#include "values/frequency.h"

using namespace dpmr;

namespace {

// A new codeplug with channel 2 filled (Rx 438.00625, Tx 446.00625, alias "Rep").
Codeplug SampleImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    for (int ch = 1; ch <= 199; ++ch)
        ClearChannelRecord(image, ch);
    const int base = ChannelRecordOffset(2);
    WriteFrequency(image, base + rec::kRx, 43800625);
    WriteFrequency(image, base + rec::kTx, 44600625);
    image.setByte(base + rec::kRxTone, 0x85);
    image.setByte(base + rec::kRxTone + 1, 0x08);
    WriteAlias(image, 2, "Rep");
    return image;
}

}  // namespace

class TestProgramView : public QObject {
    Q_OBJECT

    Codeplug image_;
    std::unique_ptr<CProgramView> view_;
    QTableWidget* grid_ = nullptr;

    QString cell(int row, int column) const { return grid_->item(row, column)->text(); }

    QPoint cellCenter(int row, int column) const
    {
        return grid_->visualItemRect(grid_->item(row, column)).center();
    }

    void clickCell(int row, int column)
    {
        grid_->scrollToItem(grid_->item(row, column));
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, cellCenter(row, column));
    }

    template <typename T>
    T* child(const char* name) const
    {
        T* w = view_->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }

    // Walks the current cell to (row, column) with the arrow keys, the table tabbed to first
    // when the focus is elsewhere.
    void setCurrentInGrid(int row, int column)
    {
        QVERIFY(QApplication::focusWidget() == grid_ || kbd::TabTo(grid_));
        QVERIFY(kbd::MoveTo(grid_, row, column));
    }

    QStringList rowCells(int row) const
    {
        QStringList cells;
        for (int c = 1; c < 10; ++c)
            cells << cell(row, c);
        return cells;
    }

    // The editor open now, or nullptr.
    QWidget* openEditor() const
    {
        for (const char* name : {"freqEditor", "toneEditor", "choiceEditor", "aliasEditor"}) {
            // The tone list is made when a tone cell is first edited.
            QWidget* w = view_->findChild<QWidget*>(QString::fromLatin1(name));
            if (w && w->isVisible())
                return w;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        image_ = SampleImage();
        view_ = std::make_unique<CProgramView>();
        view_->setImage(&image_);
        view_->LoadTable();
        view_->CheckContactsAndGroups();
        view_->resize(900, 600);
        QVERIFY(kbd::ShowActive(view_.get()));
        grid_ = child<QTableWidget>("channelTable");
    }
    void cleanup() { view_.reset(); }

    void everyControlIsNamed()
    {
        for (QWidget* w : view_->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->parentWidget() != view_.get())
                continue;
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        for (const char* name : {"freqRangeCombo", "channelEditButton", "channelTable", "freqEditor",
                                 "choiceEditor", "aliasEditor"})
            QVERIFY2(!child<QWidget>(name)->accessibleName().isEmpty(), name);
        QCOMPARE(grid_->rowCount(), 199);
        QCOMPARE(grid_->columnCount(), 10);
        QCOMPARE(grid_->horizontalHeaderItem(8)->text(), QString("Channel type"));
        QCOMPARE(cell(198, 0), QString("199"));
        QCOMPARE(cell(1, 1), QString("438.00625"));
        QCOMPARE(cell(1, 9), QString("Rep"));
    }

    void typingIntoAnEmptyRow()
    {
        clickCell(4, 4);  // "Tx Tone" of an empty row: the editor opens on "Rx Freq"
        auto* editor = child<QLineEdit>("freqEditor");
        QCOMPARE(openEditor(), editor);
        QCOMPARE(editor->geometry(), grid_->visualItemRect(grid_->item(4, 1)));
        QVERIFY(editor->hasFocus());

        kbd::Type(QStringLiteral("446.0063"));
        kbd::Key(Qt::Key_Return);
        QVERIFY(!openEditor());
        QStringList row;
        for (int c = 1; c < 10; ++c)
            row << cell(4, c);
        QCOMPARE(row, (QStringList{"446.00625", "446.00625", "None", "None", "High", "Add", "Wide", "Digit", ""}));
        QCOMPARE(grid_->currentRow(), 4);
        QCOMPARE(grid_->currentColumn(), 2);  // Enter after a frequency moves right
        QVERIFY(grid_->hasFocus());

        view_->StoreTable();
        QCOMPARE(ReadFrequency(image_, ChannelRecordOffset(5)), 44600625);
    }

    // A record the table cannot show is marked, survives a store, and becomes an ordinary
    // row once a frequency is typed into it.
    void undecodableRecordIsMarkedAndKept()
    {
        const int base = ChannelRecordOffset(7);
        ClearChannelRecord(image_, 7);
        image_.setByte(base + 3, 0xA0);  // not BCD
        WriteAlias(image_, 7, "Hidden");
        const Codeplug before = image_;
        view_->LoadTable();

        QCOMPARE(cell(6, 1), QStringLiteral("(kept as is)"));
        QVERIFY(grid_->item(6, 9)->toolTip().contains(QStringLiteral("cannot show")));
        QVERIFY(!grid_->item(6, 9)->data(Qt::AccessibleDescriptionRole).toString().isEmpty());
        view_->StoreTable();
        QVERIFY(std::ranges::equal(image_.range(base, 24), before.range(base, 24)));
        QVERIFY(std::ranges::equal(image_.range(AliasOffset(7), 16), before.range(AliasOffset(7), 16)));

        setCurrentInGrid(6, 1);
        kbd::Type(QStringLiteral("446.1"));
        kbd::Key(Qt::Key_Return);
        QCOMPARE(cell(6, 1), QStringLiteral("446.10000"));
        QVERIFY(grid_->item(6, 9)->toolTip().isEmpty());
        view_->StoreTable();
        QCOMPARE(ReadFrequency(image_, base), 44610000);
    }

    void frequencyEditorFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits and point") << "145.0125" << "145.0125";
        QTest::newRow("letters dropped") << "4a4b6x0" << "4460";
        QTest::newRow("comma is the decimal point") << "145,5" << "145.5";
        QTest::newRow("sign and space dropped") << "-446 .5" << "446.5";
        QTest::newRow("no length limit") << "123456789012" << "123456789012";
    }
    void frequencyEditorFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        clickCell(1, 2);
        auto* editor = child<QLineEdit>("freqEditor");
        QCOMPARE(openEditor(), editor);
        QCOMPARE(editor->selectedText(), QString("446.00625"));  // all text selected
        kbd::Type(typed);
        QCOMPARE(editor->text(), shown);
        kbd::Key(Qt::Key_Backspace);
        QCOMPARE(editor->text(), shown.chopped(1));
    }

    void enterOnAnEmptiedFrequencyMovesDown()
    {
        clickCell(1, 1);
        auto* editor = child<QLineEdit>("freqEditor");
        kbd::Key(Qt::Key_Delete);
        QCOMPARE(editor->text(), QString());
        kbd::Key(Qt::Key_Return);
        QCOMPARE(cell(1, 1), QString());
        QCOMPARE(cell(1, 9), QString());
        QVERIFY(IsChannelEmpty(image_, 2));          // cleared in the image at once
        QCOMPARE(ReadAlias(image_, 2), std::string("Rep"));
        QCOMPARE(grid_->currentRow(), 2);
        QCOMPARE(grid_->currentColumn(), 1);
    }

    void toneListAcceptsATypedTone()
    {
        clickCell(1, 4);
        auto* tone = child<QComboBox>("toneEditor");
        QCOMPARE(openEditor(), tone);
        QCOMPARE(tone->count(), 264);
        QCOMPARE(tone->currentText(), QString("None"));
        kbd::Type(QStringLiteral("d23"));
        kbd::Key(Qt::Key_Return);  // no special effect
        QCOMPARE(openEditor(), tone);
        QCOMPARE(tone->currentText(), QString("d23"));

        clickCell(1, 9);  // leaving the list closes it
        QCOMPARE(cell(1, 4), QString("D023N"));
        QCOMPARE(openEditor(), child<QWidget>("aliasEditor"));
        view_->StoreTable();
        QCOMPARE(int(image_.byte(ChannelRecordOffset(2) + rec::kTxTone)), 0x23);
        QCOMPARE(int(image_.byte(ChannelRecordOffset(2) + rec::kTxTone + 1)), 0x80);
    }

    void keysInTheTableAndTheEditors()
    {
        setCurrentInGrid(1, 5);
        kbd::Key(Qt::Key_Return);  // Enter opens the choice list
        auto* choice = child<QComboBox>("choiceEditor");
        QCOMPARE(openEditor(), choice);
        QVERIFY(kbd::HasFocus(choice));
        QCOMPARE(choice->currentText(), QString("High"));
        kbd::Key(Qt::Key_Up);
        kbd::Key(Qt::Key_Return);  // Enter: store and move right
        QCOMPARE(cell(1, 5), QString("Low"));
        QCOMPARE(grid_->currentColumn(), 6);

        QCOMPARE(QApplication::focusWidget(), grid_);
        kbd::Key(Qt::Key_Return);
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->itemText(0), QString("Add"));  // refilled for the column
        kbd::Key(Qt::Key_Escape);
        view_->CommitEditor();
        QVERIFY(!openEditor());

        setCurrentInGrid(1, 9);
        kbd::Key(Qt::Key_Return);
        auto* alias = child<QLineEdit>("aliasEditor");
        QVERIFY(kbd::HasFocus(alias));
        kbd::Type(QStringLiteral("Repeater North"));
        QCOMPARE(alias->text(), QString("Repeater Nor"));  // 12 characters
        kbd::Key(Qt::Key_Return);
        QCOMPARE(cell(1, 9), QString("Repeater Nor"));

        setCurrentInGrid(1, 9);
        kbd::Key(Qt::Key_Right);  // last column: first editable column of the next row
        QCOMPARE(grid_->currentRow(), 2);
        QCOMPARE(grid_->currentColumn(), 1);
        kbd::Key(Qt::Key_Left);  // column 1: last column of the previous row
        QCOMPARE(grid_->currentRow(), 1);
        QCOMPARE(grid_->currentColumn(), 9);
        setCurrentInGrid(0, 1);
        kbd::Key(Qt::Key_Left);  // not from row 1
        QCOMPARE(grid_->currentRow(), 0);
    }

    void freqRangeChange()
    {
        auto* range = child<QComboBox>("freqRangeCombo");
        QCOMPARE(range->currentText(), QString("400-470MHz"));
        kbd::Key(Qt::Key_R, Qt::AltModifier);  // the list's mnemonic
        QVERIFY(kbd::HasFocus(range));
        kbd::Key(Qt::Key_Home);
        QCOMPARE(range->currentText(), QString("136-174MHz"));
        QVERIFY(view_->band() == (BandLimits{13600000, 17400000}));
        QCOMPARE(ReadFrequency(image_, off::kVfo), 13600000);
        QCOMPARE(ReadFrequency(image_, off::kVfo + 4), 13600000);

        clickCell(6, 1);  // typed frequencies are clamped to the new band
        kbd::Type(QStringLiteral("446"));
        kbd::Key(Qt::Key_Return);
        QCOMPARE(cell(6, 1), QString("174.00000"));
    }

    void unlistedBandIsOfferedAndKept()
    {
        WriteBandLimits(image_, {42000000, 45000000});
        view_->LoadTable();
        auto* range = child<QComboBox>("freqRangeCombo");
        QCOMPARE(range->count(), 4);
        QCOMPARE(range->currentText(), QString("420-450MHz"));
        view_->StoreTable();
        QVERIFY(ReadBandLimits(image_) == (BandLimits{42000000, 45000000}));
    }

    void scrollingCommitsTheEditor()
    {
        clickCell(1, 1);
        kbd::Type(QStringLiteral("440.5"));
        // A click on the scroll bar's groove below its handle pages the table down.
        QScrollBar* bar = grid_->verticalScrollBar();
        kbd::Click(bar, QPoint(bar->width() / 2, bar->height() * 3 / 4));
        QVERIFY(bar->value() > 0);
        QVERIFY(!openEditor());
        QCOMPARE(cell(1, 1), QString("440.50000"));
        QCOMPARE(cell(1, 2), QString("446.00625"));
    }

    void editorStaysOverItsCell()
    {
        clickCell(1, 9);
        QWidget* alias = child<QWidget>("aliasEditor");
        QCOMPARE(openEditor(), alias);
        QCOMPARE(alias->geometry(), grid_->visualItemRect(grid_->item(1, 9)));
        view_->resize(1100, 600);  // the stretched last column widens
        QTRY_COMPARE(alias->geometry(), grid_->visualItemRect(grid_->item(1, 9)));
        QVERIFY(alias->isVisible());
    }

    void channelEditButtonNamesTheCurrentChannel()
    {
        QSignalSpy spy(view_.get(), &CProgramView::channelEditRequested);
        clickCell(9, 1);
        QTest::mouseClick(child<QPushButton>("channelEditButton"), Qt::LeftButton);
        QVERIFY(!openEditor());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 10);
    }

    void focusStartsOnTheFirstRxCell()
    {
        QCOMPARE(QApplication::focusWidget(), grid_);
        QCOMPARE(grid_->currentRow(), 0);
        QCOMPARE(grid_->currentColumn(), 1);
        // The first typed characters land in channel 1's "Rx Freq", not in the band list.
        kbd::Type("145");
        QCOMPARE(openEditor(), child<QWidget>("freqEditor"));
        QCOMPARE(child<QLineEdit>("freqEditor")->text(), QString("145"));
        QCOMPARE(child<QComboBox>("freqRangeCombo")->currentText(), QString("400-470MHz"));
    }

    // The current cell carries a frame of its own, so it shows even with no selection and
    // with the focus elsewhere; the frame follows the current cell.
    void currentCellIsFramed()
    {
        grid_->clearSelection();
        kbd::Key(Qt::Key_R, Qt::AltModifier);  // the focus goes to the band list
        QVERIFY(kbd::HasFocus(child<QWidget>("freqRangeCombo")));
        const auto edgeColour = [this](int row, int column) {
            const QImage image = grid_->viewport()->grab().toImage();
            const QRect r = grid_->visualItemRect(grid_->item(row, column));
            return image.pixelColor(r.left() + 1, r.center().y());
        };
        QVERIFY(edgeColour(0, 1) != edgeColour(0, 2));
        setCurrentInGrid(0, 2);
        kbd::Key(Qt::Key_R, Qt::AltModifier);
        grid_->clearSelection();
        QVERIFY(edgeColour(0, 1) == edgeColour(0, 3));
        QVERIFY(edgeColour(0, 2) != edgeColour(0, 3));
    }

    // A printable character typed on a cell opens that cell's editor starting from it.
    void typingStartsTheCellEditor_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("editor");  // empty: nothing opens, nothing changes
        QTest::addColumn<QString>("text");    // the editor's text (choice list: the entry shown)
        QTest::addColumn<int>("editColumn");
        QTest::addColumn<QString>("name");    // the editor's accessible name
        // Row 1 is channel 2 (in use), row 4 is channel 5 (empty).
        QTest::newRow("digit on Rx Freq") << 1 << 1 << "4" << "freqEditor" << "4" << 1 << "Rx Freq of channel 2";
        QTest::newRow("digit on Tx Freq") << 1 << 2 << "1" << "freqEditor" << "1" << 2 << "Tx Freq of channel 2";
        QTest::newRow("letter on Rx Freq") << 1 << 1 << "a" << "" << "" << 1 << "";
        QTest::newRow("point on Tx Freq") << 1 << 2 << "." << "" << "" << 2 << "";
        QTest::newRow("tone") << 1 << 3 << "D" << "toneEditor" << "D" << 3 << "Rx Tone of channel 2";
        QTest::newRow("power, lower case") << 1 << 5 << "l" << "choiceEditor" << "Low" << 5 << "Power of channel 2";
        QTest::newRow("scan") << 1 << 6 << "D" << "choiceEditor" << "Del" << 6 << "Scan of channel 2";
        QTest::newRow("bandwidth") << 1 << 7 << "n" << "choiceEditor" << "Narrow" << 7 << "Bandwidth of channel 2";
        QTest::newRow("type, first match") << 1 << 8 << "M" << "choiceEditor" << "Mixed(Digit)" << 8
                                           << "Channel type of channel 2";
        QTest::newRow("no entry begins with it") << 1 << 7 << "x" << "" << "" << 7 << "";
        QTest::newRow("alias") << 1 << 9 << "Z" << "aliasEditor" << "Z" << 9 << "Alias of channel 2";
        QTest::newRow("alias, space") << 1 << 9 << " " << "aliasEditor" << " " << 9 << "Alias of channel 2";
        QTest::newRow("alias, not ASCII") << 1 << 9 << "ü" << "" << "" << 9 << "";
        QTest::newRow("empty row, digit on Rx") << 4 << 1 << "7" << "freqEditor" << "7" << 1 << "Rx Freq of channel 5";
        QTest::newRow("empty row, digit on Tx Tone") << 4 << 4 << "4" << "freqEditor" << "4" << 1
                                                     << "Rx Freq of channel 5";
        QTest::newRow("empty row, digit on Alias") << 4 << 9 << "4" << "freqEditor" << "4" << 1
                                                   << "Rx Freq of channel 5";
        QTest::newRow("empty row, letter") << 4 << 9 << "a" << "" << "" << 9 << "";
        QTest::newRow("empty row, letter on Power") << 4 << 5 << "L" << "" << "" << 5 << "";
    }
    void typingStartsTheCellEditor()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, editor);
        QFETCH(QString, text);
        QFETCH(int, editColumn);
        QFETCH(QString, name);
        setCurrentInGrid(row, column);
        const QStringList before = rowCells(row);
        kbd::Type(typed);
        QCOMPARE(grid_->currentRow(), row);
        QCOMPARE(grid_->currentColumn(), editColumn);
        if (editor.isEmpty()) {
            QVERIFY(!openEditor());
            QCOMPARE(QApplication::focusWidget(), grid_);
            QCOMPARE(rowCells(row), before);
            return;
        }
        QWidget* open = openEditor();
        QVERIFY(open);
        QCOMPARE(open->objectName(), editor);
        QVERIFY(open->hasFocus());
        QCOMPARE(open->accessibleName(), name);
        QCOMPARE(open->geometry(), grid_->visualItemRect(grid_->item(row, editColumn)));
        if (auto* line = qobject_cast<QLineEdit*>(open)) {
            QCOMPARE(line->text(), text);
            QVERIFY(!line->hasSelectedText());  // the next character goes after it
            QCOMPARE(line->cursorPosition(), 1);
        } else {
            auto* combo = qobject_cast<QComboBox*>(open);
            QCOMPARE(combo->currentText(), text);
            if (combo->isEditable())
                QVERIFY(!combo->lineEdit()->hasSelectedText());
        }
        QCOMPARE(rowCells(row), before);  // nothing stored until the editor closes
    }

    // A whole typed frequency edits the current row: type-ahead search never moves it.
    void typeAheadSearchIsOff()
    {
        setCurrentInGrid(7, 1);
        kbd::Type("446.5");
        kbd::Key(Qt::Key_Return);
        QCOMPARE(cell(7, 1), QString("446.50000"));
        QCOMPARE(cell(7, 2), QString("446.50000"));
        QCOMPARE(cell(1, 1), QString("438.00625"));
        QCOMPARE(grid_->currentRow(), 7);

        setCurrentInGrid(0, 1);
        grid_->keyboardSearch(QStringLiteral("4"));
        grid_->keyboardSearch(QStringLiteral("43"));
        QCOMPARE(grid_->currentRow(), 0);
        QCOMPARE(grid_->currentColumn(), 1);
    }

    // Esc closes the editor and keeps the cell (and the image) as they were.
    void escapeCancelsTheEdit_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");  // pressed after typing, before Esc
        QTest::newRow("frequency emptied") << 1 << 1 << "" << int(Qt::Key_Delete);
        QTest::newRow("frequency retyped") << 1 << 2 << "440" << 0;
        QTest::newRow("new row") << 4 << 1 << "446" << 0;
        QTest::newRow("tone") << 1 << 3 << "d23" << 0;
        QTest::newRow("choice") << 1 << 5 << "" << int(Qt::Key_Up);
        QTest::newRow("alias") << 1 << 9 << "Other" << 0;
    }
    void escapeCancelsTheEdit()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(int, key);
        const Codeplug before = image_;
        const QStringList cells = rowCells(row);
        clickCell(row, column);
        QVERIFY(openEditor());
        kbd::Type(typed);
        if (key)
            kbd::Key(Qt::Key(key));
        kbd::Key(Qt::Key_Escape);
        QVERIFY(!openEditor());
        QCOMPARE(QApplication::focusWidget(), grid_);
        QCOMPARE(grid_->currentRow(), row);
        QCOMPARE(grid_->currentColumn(), column);
        QCOMPARE(rowCells(row), cells);
        QVERIFY(image_.bytes() == before.bytes());
        view_->CommitEditor();  // nothing left to commit
        QCOMPARE(rowCells(row), cells);
    }

    // Tab / Shift+Tab in an editor store it and move like Enter, wrapping at the row ends,
    // and the focus stays in the table.
    void tabCommitsAndMoves_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<int>("editColumn");  // where the editor opened
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toColumn");
        QTest::newRow("frequency with a comma") << 1 << 1 << "440,5" << false << 1 << "440.50000" << 1 << 2;
        QTest::newRow("frequency, back to the previous row") << 1 << 1 << "441" << true << 1 << "441.00000" << 0 << 9;
        QTest::newRow("new row from a digit") << 4 << 3 << "446" << false << 1 << "446.00000" << 4 << 2;
        QTest::newRow("tone") << 1 << 4 << "d23" << true << 4 << "D023N" << 1 << 3;
        QTest::newRow("choice") << 1 << 5 << "l" << false << 5 << "Low" << 1 << 6;
        QTest::newRow("alias, on to the next row") << 1 << 9 << "North" << false << 9 << "North" << 2 << 1;
    }
    void tabCommitsAndMoves()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, backwards);
        QFETCH(int, editColumn);
        QFETCH(QString, stored);
        QFETCH(int, toRow);
        QFETCH(int, toColumn);
        setCurrentInGrid(row, column);
        kbd::Type(typed);  // the first character opens the editor
        QVERIFY(openEditor());
        kbd::Key(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(!openEditor());
        QCOMPARE(cell(row, editColumn), stored);
        QCOMPARE(QApplication::focusWidget(), grid_);
        QCOMPARE(grid_->currentRow(), toRow);
        QCOMPARE(grid_->currentColumn(), toColumn);
    }

    // Without an editor, Tab moves cell by cell inside the table; Ctrl+Tab and Alt+R leave it
    // for the "Freq Range" list and the "Channel edit" button.
    void tabInTheTable()
    {
        setCurrentInGrid(1, 8);
        kbd::Key(Qt::Key_Tab);
        kbd::Key(Qt::Key_Tab);
        QCOMPARE(grid_->currentRow(), 2);
        QCOMPARE(grid_->currentColumn(), 1);
        kbd::Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(grid_->currentRow(), 1);
        QCOMPARE(grid_->currentColumn(), 9);
        setCurrentInGrid(198, 9);
        kbd::Key(Qt::Key_Tab);  // the last cell: stays, and so does the focus
        QCOMPARE(grid_->currentRow(), 198);
        QCOMPARE(grid_->currentColumn(), 9);
        QCOMPARE(QApplication::focusWidget(), grid_);

        kbd::Key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("freqRangeCombo"));
        kbd::Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("channelEditButton"));
        kbd::Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid_);
        kbd::Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("channelEditButton"));
        QCOMPARE(grid_->currentRow(), 198);  // leaving the table kept its current cell

        // From an editor, Ctrl+Tab stores it on the way out.
        clickCell(1, 9);
        kbd::Type("Out");
        kbd::Key(Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(!openEditor());
        QCOMPARE(cell(1, 9), QString("Out"));
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("freqRangeCombo"));

        QVERIFY(kbd::TabTo(grid_));
        kbd::Key(Qt::Key_R, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("freqRangeCombo"));
        QCOMPARE(child<QComboBox>("freqRangeCombo")->currentText(), QString("400-470MHz"));
    }

    // The alias table holds ASCII: other characters are refused, typed or pasted, so what
    // the cell shows is what is stored.
    void aliasTakesPrintableAsciiOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed accents and euro") << "Zürich€" << "" << "Zrich";
        QTest::newRow("typed, all of printable ASCII's ends") << " ~Ok" << "" << " ~Ok";
        QTest::newRow("typed, 12 at most") << "Repeater North" << "" << "Repeater Nor";
        QTest::newRow("pasted accents refused whole") << "Z" << "ürich€" << "Z";
        QTest::newRow("pasted tab refused") << "" << "A\tB" << "";
        QTest::newRow("pasted ASCII") << "" << "Base 1" << "Base 1";
        QTest::newRow("pasted past 12 is cut") << "Base" << " station one" << "Base station";
    }
    void aliasTakesPrintableAsciiOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        clickCell(1, 9);
        auto* alias = child<QLineEdit>("aliasEditor");
        QCOMPARE(openEditor(), alias);
        kbd::Key(Qt::Key_Delete);  // the old alias was all selected
        kbd::Type(typed);
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            kbd::Key(Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(alias->text(), shown);
        kbd::Key(Qt::Key_Return);
        QCOMPARE(cell(1, 9), shown);
        view_->StoreTable();
        QCOMPARE(QString::fromStdString(ReadAlias(image_, 2)), shown);
    }

    // The window can be made narrow: the table scrolls sideways and every column can be
    // brought into view whole.
    void narrowTableScrolls()
    {
        QVERIFY(view_->minimumSizeHint().width() < 400);
        view_->resize(360, 400);
        QTRY_VERIFY(grid_->horizontalScrollBar()->isVisible());
        const int natural = view_->sizeHint().width();
        QVERIFY(natural > 700);
        for (int column = 1; column < 10; ++column) {
            setCurrentInGrid(0, column);  // moving there scrolls it into view
            const QRect r = grid_->visualItemRect(grid_->item(0, column));
            QVERIFY2(grid_->viewport()->rect().contains(r), qPrintable(QString::number(column)));
        }
        QVERIFY(grid_->columnWidth(9) >= grid_->fontMetrics().horizontalAdvance("Repeater Nor"));
        // An editor opened on a column out of view scrolls it in first.
        setCurrentInGrid(0, 1);
        clickCell(1, 9);
        QCOMPARE(child<QWidget>("aliasEditor")->geometry(), grid_->visualItemRect(grid_->item(1, 9)));
        QVERIFY(grid_->viewport()->rect().contains(child<QWidget>("aliasEditor")->geometry()));
    }

    // The view renders a table its owner keeps: edits, loads and stores go to that table,
    // and refresh() shows changes the owner made to it.
    void rendersAnAttachedTable()
    {
        ChannelTable owned;
        owned.LoadTable(image_);
        owned.setCell(1, 9, "Owner");
        view_->attach(&owned, &image_);
        QCOMPARE(&view_->table(), &owned);
        QCOMPARE(cell(0, 9), QString("Owner"));  // attach shows the table at once
        QCOMPARE(cell(1, 1), QString("438.00625"));

        clickCell(1, 9);
        kbd::Type("North");
        owned.setCell(3, 9, "Elsewhere");  // changed (or reloaded) behind an open editor
        QVERIFY(owned.SelectRange(0, image_));
        view_->refresh();
        QCOMPARE(cell(2, 9), QString("Elsewhere"));
        QCOMPARE(child<QComboBox>("freqRangeCombo")->currentText(), QString("136-174MHz"));
        // The open editor's cell may now hold other data: it is dropped, not stored.
        QVERIFY(!openEditor());
        QCOMPARE(owned.cell(2, 9), std::string("Rep"));
        QCOMPARE(QApplication::focusWidget(), grid_);
        clickCell(1, 9);
        kbd::Type("North");
        kbd::Key(Qt::Key_Return);
        QCOMPARE(owned.cell(2, 9), std::string("North"));

        view_->StoreTable();
        QCOMPARE(ReadAlias(image_, 2), std::string("North"));
        QVERIFY(ReadBandLimits(image_) == (BandLimits{13600000, 17400000}));
        WriteAlias(image_, 2, "Loaded");
        view_->LoadTable();
        QCOMPARE(owned.cell(2, 9), std::string("Loaded"));

        // An editor open when another table is attached is dropped, not stored anywhere.
        clickCell(1, 9);
        kbd::Type("Lost");
        view_->setImage(&image_);
        QVERIFY(!openEditor());
        QVERIFY(&view_->table() != &owned);
        QCOMPARE(owned.cell(2, 9), std::string("Loaded"));
        QCOMPARE(cell(1, 9), QString("Rep"));  // the view's own table, as loaded in init()
        QCOMPARE(QApplication::focusWidget(), grid_);
    }

    // With DPMR_SCREENSHOT set, saves the form with a few channels and an open editor there.
    void screenshot()
    {
        const QString path = qEnvironmentVariable("DPMR_SCREENSHOT");
        if (path.isEmpty())
            QSKIP("set DPMR_SCREENSHOT to a PNG path to save the form");
        const char* rows[][2] = {{"446.00625", "PMR 1"}, {"446.01875", "PMR 2"}, {"438.5", "Repeater"}};
        for (int i = 0; i < 3; ++i) {
            clickCell(i + 3, 1);
            kbd::Type(QString::fromLatin1(rows[i][0]));
            kbd::Key(Qt::Key_Return);
            clickCell(i + 3, 9);
            kbd::Type(QString::fromLatin1(rows[i][1]));
            kbd::Key(Qt::Key_Return);
        }
        clickCell(4, 8);
        QVERIFY(view_->grab().save(path));
        clickCell(3, 3);
        QVERIFY(view_->grab().save(QString(path).replace(".png", "-tone.png")));
    }
};

QTEST_MAIN(TestProgramView)
#include "test_program_view.moc"
