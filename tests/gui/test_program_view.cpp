// The channel table form driven as a person would: clicks, typed keys, the "Freq Range"
// list and scrolling, on a real CProgramView shown offscreen.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "channels/channel_record.h"
#include "channels/channel_table.h"
#include "channels/frequency.h"
#include "codeplug/codeplug.h"
#include "operations/new_codeplug.h"
#include "codeplug/offsets.h"
#include "gui/channels/program_view.h"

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

    // The editor open now, or nullptr.
    QWidget* openEditor() const
    {
        for (const char* name : {"freqEditor", "toneEditor", "choiceEditor", "aliasEditor"}) {
            QWidget* w = child<QWidget>(name);
            if (w->isVisible())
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
        view_->show();
        view_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view_.get()));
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
                                 "toneEditor", "choiceEditor", "aliasEditor"})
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

        QTest::keyClicks(editor, "446.0063");
        QTest::keyClick(editor, Qt::Key_Return);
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

    void frequencyEditorFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits and point") << "145.0125" << "145.0125";
        QTest::newRow("letters dropped") << "4a4b6,0x" << "4460";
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
        QTest::keyClicks(editor, typed);
        QCOMPARE(editor->text(), shown);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(editor->text(), shown.chopped(1));
    }

    void enterOnAnEmptiedFrequencyMovesDown()
    {
        clickCell(1, 1);
        auto* editor = child<QLineEdit>("freqEditor");
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(editor->text(), QString());
        QTest::keyClick(editor, Qt::Key_Return);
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
        QTest::keyClicks(tone->lineEdit(), "d23");
        QTest::keyClick(tone->lineEdit(), Qt::Key_Return);  // no special effect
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
        grid_->setFocus();
        grid_->setCurrentCell(1, 5);
        QTest::keyClick(grid_, Qt::Key_Return);  // Enter opens the choice list
        auto* choice = child<QComboBox>("choiceEditor");
        QCOMPARE(openEditor(), choice);
        QCOMPARE(choice->currentText(), QString("High"));
        QTest::keyClick(choice, Qt::Key_Up);
        QTest::keyClick(choice, Qt::Key_Return);  // Enter: store and move right
        QCOMPARE(cell(1, 5), QString("Low"));
        QCOMPARE(grid_->currentColumn(), 6);

        QTest::keyClick(grid_, Qt::Key_Return);
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->itemText(0), QString("Add"));  // refilled for the column
        QTest::keyClick(choice, Qt::Key_Escape);
        view_->CommitEditor();
        QVERIFY(!openEditor());

        grid_->setCurrentCell(1, 9);
        QTest::keyClick(grid_, Qt::Key_Return);
        auto* alias = child<QLineEdit>("aliasEditor");
        QTest::keyClicks(alias, "Repeater North");
        QCOMPARE(alias->text(), QString("Repeater Nor"));  // 12 characters
        QTest::keyClick(alias, Qt::Key_Return);
        QCOMPARE(cell(1, 9), QString("Repeater Nor"));

        grid_->setCurrentCell(1, 9);
        QTest::keyClick(grid_, Qt::Key_Right);  // last column: first editable column of the next row
        QCOMPARE(grid_->currentRow(), 2);
        QCOMPARE(grid_->currentColumn(), 1);
        QTest::keyClick(grid_, Qt::Key_Left);  // column 1: last column of the previous row
        QCOMPARE(grid_->currentRow(), 1);
        QCOMPARE(grid_->currentColumn(), 9);
        grid_->setCurrentCell(0, 1);
        QTest::keyClick(grid_, Qt::Key_Left);  // not from row 1
        QCOMPARE(grid_->currentRow(), 0);
    }

    void freqRangeChange()
    {
        auto* range = child<QComboBox>("freqRangeCombo");
        QCOMPARE(range->currentText(), QString("400-470MHz"));
        range->setFocus();
        QTest::keyClick(range, Qt::Key_Home);
        QCOMPARE(range->currentText(), QString("136-174MHz"));
        QVERIFY(view_->band() == (BandLimits{13600000, 17400000}));
        QCOMPARE(ReadFrequency(image_, off::kVfo), 13600000);
        QCOMPARE(ReadFrequency(image_, off::kVfo + 4), 13600000);

        clickCell(6, 1);  // typed frequencies are clamped to the new band
        QTest::keyClicks(child<QLineEdit>("freqEditor"), "446");
        QTest::keyClick(child<QLineEdit>("freqEditor"), Qt::Key_Return);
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
        QTest::keyClicks(child<QLineEdit>("freqEditor"), "440.5");
        grid_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->maximum());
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

    // With DPMR_SCREENSHOT set, saves the form with a few channels and an open editor there.
    void screenshot()
    {
        const QString path = qEnvironmentVariable("DPMR_SCREENSHOT");
        if (path.isEmpty())
            QSKIP("set DPMR_SCREENSHOT to a PNG path to save the form");
        const char* rows[][2] = {{"446.00625", "PMR 1"}, {"446.01875", "PMR 2"}, {"438.5", "Repeater"}};
        for (int i = 0; i < 3; ++i) {
            clickCell(i + 3, 1);
            QTest::keyClicks(child<QLineEdit>("freqEditor"), rows[i][0]);
            QTest::keyClick(child<QLineEdit>("freqEditor"), Qt::Key_Return);
            clickCell(i + 3, 9);
            QTest::keyClicks(child<QLineEdit>("aliasEditor"), rows[i][1]);
            QTest::keyClick(child<QLineEdit>("aliasEditor"), Qt::Key_Return);
        }
        clickCell(4, 8);
        QVERIFY(view_->grab().save(path));
        clickCell(3, 3);
        QVERIFY(view_->grab().save(QString(path).replace(".png", "-tone.png")));
    }
};

QTEST_MAIN(TestProgramView)
#include "test_program_view.moc"
