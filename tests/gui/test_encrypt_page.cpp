// The "Encrypt" page driven through its check box, key grid and buttons: the working list
// kept across tab visits, padding with F, the editable switch and the button states.
#include <QtTest>

#include <QCheckBox>
#include <QPushButton>

#include "codeplug/codeplug.h"
#include "dpmr/keys.h"
#include "dpmr_page_fixture.h"
#include "gui/dpmr/encrypt_page.h"

using namespace dpmr;
using namespace dpmrtest;

// Drives the encrypt page over an image that init rebuilds before each test, with encryption on
// and two keys in the first two slots. Each test works the page through its check box, key grid
// and three buttons, then calls store and reads the encrypt byte, slot bitmap and slot bytes back
// from the image. The key string passed to show is what an insert puts in the new row,
// upper-cased. cleanup drops the window, so the next init shows a fresh page.
class TestEncryptPage : public QObject {
    Q_OBJECT

    Codeplug image_;
    Shown<CEncryptPage> shown_;

    CGridCtrl* grid() const { return shown_.page->grid(); }
    QCheckBox* encrypt() const { return shown_.page->findChild<QCheckBox*>("encryptCheck"); }
    QPushButton* button(const char* name) const { return shown_.page->findChild<QPushButton*>(name); }
    QList<bool> states() const
    {
        return {button("keyAdd")->isEnabled(), button("keyInsert")->isEnabled(), button("keyDelete")->isEnabled()};
    }

private slots:
    // Encrypt on, keys 0A0B0C0D and 11223344.
    void init()
    {
        image_ = Codeplug();
        image_.setByte(keys::kEncrypt, 1);
        // Bits 0 and 1 mark the first two slots as used.
        image_.setWord(keys::kBitmap, 0x0003);
        image_.setRange(keys::kSlots, std::vector<std::uint8_t>{0x0A, 0x0B, 0x0C, 0x0D});
        // Slots lie 8 bytes apart, so this is the second slot.
        image_.setRange(keys::kSlots + 8, std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x44});
        shown_.show(image_, QStringLiteral("1234abcd"));
    }
    void cleanup() { shown_.window.reset(); }

    void editsAreKeptAndPadded()
    {
        QVERIFY(encrypt()->isChecked());
        QCOMPARE(grid()->cellText(0, 1), QString("Key"));
        QCOMPARE(Column(grid(), 1), (QStringList{"0A0B0C0D", "11223344"}));
        TypeInto(grid(), 1, 1, "a7g");  // g is not a hexadecimal digit
        // The g is dropped and the six missing digits are filled with F.
        QCOMPARE(grid()->cellText(1, 1), QString("A7FFFFFF"));

        FocusCell(grid(), 2, 1);
        kbd::Click(button("keyInsert"));
        // Insert at row 2 places the shown key string before the key that was there, and column 0
        // is renumbered.
        QCOMPARE(Column(grid(), 1), (QStringList{"A7FFFFFF", "1234ABCD", "11223344"}));
        QCOMPARE(Column(grid(), 0), (QStringList{"1", "2", "3"}));

        // Entering the tab again shows the working list, not the image.
        shown_.page->load();
        QCOMPARE(Column(grid(), 1), (QStringList{"A7FFFFFF", "1234ABCD", "11223344"}));

        shown_.page->store();
        // 0x0007 marks three used slots, and the inserted key starts the second slot.
        QCOMPARE(int(image_.word(keys::kBitmap)), 0x0007);
        QCOMPARE(int(image_.byte(keys::kSlots)), 0xA7);
        QCOMPARE(int(image_.byte(keys::kSlots + 1)), 0xFF);
        QCOMPARE(int(image_.byte(keys::kSlots + 8)), 0x12);
    }

    void switchAndButtons()
    {
        QCOMPARE(states(), (QList<bool>{true, true, true}));
        kbd::Click(encrypt());
        QCOMPARE(states(), (QList<bool>{false, false, false}));
        QVERIFY(!EditorOpensOn(grid(), 1, 1));
        shown_.page->store();
        QCOMPARE(int(image_.byte(keys::kEncrypt)), 0);

        kbd::Click(encrypt());
        QVERIFY(EditorOpensOn(grid(), 1, 1));
        Press("\x1b");
        // Row 0 is the header, so 17 rows hold 16 keys, and at that count Add and Insert turn off.
        while (grid()->rowCount() < 17)
            kbd::Click(button("keyAdd"));
        QCOMPARE(states(), (QList<bool>{false, false, true}));
        QCOMPARE(grid()->cellText(16, 0), QString("16"));
        // Deleting row 1 each time empties the list down to the header row; with no key left,
        // Delete turns off and store clears the bitmap.
        while (grid()->rowCount() > 1) {
            FocusCell(grid(), 1, 1);
            kbd::Click(button("keyDelete"));
        }
        QCOMPARE(states(), (QList<bool>{true, true, false}));
        shown_.page->store();
        QCOMPARE(int(image_.word(keys::kBitmap)), 0);
    }

    // Cells stay editable after the dialog opens with "Encrypt" off, until the box is clicked.
    void editableUntilFirstClicked()
    {
        image_.setByte(keys::kEncrypt, 0);
        shown_.show(image_, QString());
        QVERIFY(!encrypt()->isChecked());
        QCOMPARE(states(), (QList<bool>{false, false, false}));
        QVERIFY(EditorOpensOn(grid(), 1, 1));
        Press("\x1b");
        FocusCell(grid(), 2, 1);
        kbd::Click(encrypt());
        // The focus is on row 2, yet Add appends after the last key, at row 3.
        kbd::Click(button("keyAdd"));
        QCOMPARE(grid()->cellText(3, 1), QString("5D2B8E61"));  // no setting: the built-in key
    }
};

QTEST_MAIN(TestEncryptPage)
#include "test_encrypt_page.moc"
