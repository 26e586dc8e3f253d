// The "Outbox" page driven through its grid and buttons: naming of new messages, refused
// empty edits, deleting in the middle, and reloading on every tab entry.
#include <QtTest>

#include <QPushButton>

#include "codeplug/codeplug.h"
#include "dpmr/messages.h"
#include "dpmr_page_fixture.h"
#include "gui/dpmr/outbox_page.h"

using namespace dpmr;
using namespace dpmrtest;

// Each slot resets image_ and shows the page over it, then resets shown_.window at its end, so the
// next slot never inherits a window or an earlier image.
class TestOutboxPage : public QObject {
    Q_OBJECT

    Codeplug image_;
    Shown<COutboxPage> shown_;

    CGridCtrl* grid() const { return shown_.page->grid(); }
    QPushButton* button(const char* name) const { return shown_.page->findChild<QPushButton*>(name); }

private slots:
    void emptyIndexShowsNothing()
    {
        image_ = Codeplug();
        shown_.show(image_);
        // Row 0 holds the column headings, so a count of one means no messages; with nothing to
        // delete, Delete starts disabled while Add stays enabled.
        QCOMPARE(grid()->rowCount(), 1);
        QCOMPARE(grid()->cellText(0, 1), QString("Content"));
        QVERIFY(!button("messageDelete")->isEnabled());
        QVERIFY(button("messageAdd")->isEnabled());
        kbd::Click(button("messageInsert"));  // no focused row: at the end
        QCOMPARE(Column(grid(), 1), QStringList{"Message 1"});
        shown_.window.reset();
    }

    void editInsertDeleteAndStore()
    {
        image_ = Codeplug();
        MessageList start;
        start.add();
        start.add();
        start.add();
        // edit() counts from 0, so the second of the three default-named messages becomes "Two".
        start.edit(1, "Two");
        start.store(image_);
        shown_.show(image_);
        QCOMPARE(Column(grid(), 1), (QStringList{"Message 1", "Two", "Message 3"}));

        // Grid row 1 is the first message, since row 0 holds the headings.
        TypeInto(grid(), 1, 1, "Hello there");
        QCOMPARE(grid()->cellText(1, 1), QString("Hello there"));
        FocusCell(grid(), 1, 1);
        // This keystroke opens the cell's line editor, as the next check confirms; clearing it and
        // pressing Return must leave the stored text unchanged.
        Press("\x02");
        QVERIFY(kbd::HasFocus(grid()->findChild<QLineEdit*>("gridCellEdit")));
        kbd::SelectAll();
        kbd::Key(Qt::Key_Delete);
        Press("\r");  // an empty message is refused
        QCOMPARE(grid()->cellText(1, 1), QString("Hello there"));

        FocusCell(grid(), 1, 1);
        kbd::Click(button("messageInsert"));
        // The new message goes before the focused row and, with three already present, is named
        // "Message 4".
        QCOMPARE(Column(grid(), 1), (QStringList{"Message 4", "Hello there", "Two", "Message 3"}));

        FocusCell(grid(), 3, 1);
        kbd::Click(button("messageDelete"));
        // Deleting grid row 3 removes "Two", and column 0 renumbers the rows that remain as 1 to
        // 3.
        QCOMPARE(Column(grid(), 1), (QStringList{"Message 4", "Hello there", "Message 3"}));
        QCOMPARE(Column(grid(), 0), (QStringList{"1", "2", "3"}));
        shown_.page->store();
        // After store(), the third slot (index 2) holds the last remaining message, read as text
        // of up to 127 bytes.
        QCOMPARE(QString::fromStdString(image_.text(messages::kSlots + 2 * messages::kSlotSize, 127)),
                 QString("Message 3"));
        // With only three messages left, the fourth two-byte index entry reads 0xFFFF.
        QCOMPARE(int(image_.word(messages::kIndex + 6)), 0xFFFF);

        // Entering the tab reads the image again.
        MessageList other;
        other.add();
        other.store(image_);
        shown_.page->load();
        QCOMPARE(Column(grid(), 1), QStringList{"Message 1"});
        shown_.window.reset();
    }
};

QTEST_MAIN(TestOutboxPage)
#include "test_outbox_page.moc"
