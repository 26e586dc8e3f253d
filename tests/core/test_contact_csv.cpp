// The contact list as CSV: what export writes, that importing it changes nothing, what a
// spreadsheet's file becomes (whatever its separator), and the rows the list's rules refuse.
#include <QtTest>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/contact_csv.h"
#include "dpmr/contact_list.h"
#include "operations/contact_references.h"
#include "values/contacts.h"

using namespace dpmr;

namespace {

constexpr int kChannel5Contact = off::kChannels + off::kChannelRecordSize * 4 + contact::kChannelContact;

// Base in slot 1 (single call, used by channel 5), Everyone in slot 2 (all call), Fleet in
// slot 3 (group call, in group list 1). Stored once, as the contact page stores. Base's number
// is written as the record holds it, a '*' as the digit value 10.
Codeplug Image(bool allowAllCall = true, std::string_view baseNumber = "0000004", const char* allCode = "1234567")
{
    Codeplug image;
    image.setDtmf(contactlist::kAllCode, 7, allCode);
    image.setBit(contactlist::kAllowAllCall, contactlist::kAllowAllCallBit, allowAllCall);
    const struct {
        const char* name;
        std::uint8_t digit;
        std::uint8_t type;
    } contacts[] = {{"Base", 4, 0x80}, {"Everyone", 1, 2}, {"Fleet", 1, 1}};
    for (int i = 0; i < 3; ++i) {
        const int r = ContactSlotOffset(i + 1);
        image.setWord(off::kContactIndex + 2 * i, std::uint16_t(r));
        image.fill(r, 7, 0);
        image.setByte(r + 6, contacts[i].digit);
        image.setByte(r + 7, contacts[i].type);
        image.setText(r + 8, 8, contacts[i].name, 8);
    }
    for (int d = 0; d < 7; ++d) {
        const char c = baseNumber[std::size_t(d)];
        image.setByte(ContactSlotOffset(1) + d, std::uint8_t(c == '*' ? 10 : c - '0'));
    }
    image.setByte(kChannel5Contact, 1);
    image.setByte(off::kGroupLists, 3);
    // Written as the contact page's store writes it (the page edited, nothing changed).
    ContactList list;
    list.load(image);
    list.editType(image, 0, list.rows()[0].type);
    list.store(image);
    return image;
}

QStringList Rows(const Codeplug& image)
{
    ContactList list;
    list.load(image);
    QStringList rows;
    for (const ContactRow& row : list.rows())
        rows << QString::fromStdString(row.name + "|" + row.number + "|" + row.type);
    return rows;
}

QStringList Refusals(const ContactCsvImport& result)
{
    QStringList out;
    for (const ContactCsvRefusal& r : result.refused)
        out << QString::number(r.line) + ": " + QString::fromStdString(r.reason);
    return out;
}

int SlotOf(const Codeplug& image, const std::string& name)
{
    for (const Contact& c : WalkContacts(image))
        if (c.name == name)
            return c.slot;
    return -1;
}

}  // namespace

class TestContactCsv : public QObject {
    Q_OBJECT

private slots:
    // Export writes the list in its order with the file's type words and the "All code" for
    // the all call; importing that text back into a list whose slots follow the name order
    // leaves every byte as it was, a '*' in a number (the digit value 10) included.
    void exportThenImportChangesNothing_data()
    {
        QTest::addColumn<QString>("baseNumber");
        QTest::addColumn<QString>("allCode");
        QTest::addColumn<QString>("baseLine");
        QTest::addColumn<QString>("allLine");

        QTest::newRow("digits") << "0000004" << "1234567" << "Base,0000004,Private call"
                                << "Everyone,1234567,All call";
        QTest::newRow("numbers with *") << "12*4*67" << "*234567" << "Base,12*4*67,Private call"
                                        << "Everyone,*234567,All call";
        QTest::newRow("* first") << "*000004" << "1234567" << "Base,*000004,Private call"
                                 << "Everyone,1234567,All call";
    }
    void exportThenImportChangesNothing()
    {
        QFETCH(QString, baseNumber);
        QFETCH(QString, allCode);
        QFETCH(QString, baseLine);
        QFETCH(QString, allLine);
        Codeplug image = Image(true, baseNumber.toStdString(), allCode.toLatin1().constData());
        const std::string text = ExportContactCsv(image);
        QCOMPARE(QString::fromStdString(text),
                 "Name,Number,CallType\r\n" + baseLine + "\r\n" + allLine + "\r\nFleet,0000001,Group call\r\n");
        const Codeplug before = image;
        const ContactCsvImport result = ImportContactCsv(image, text, false, FollowContactReferences);
        QVERIFY2(result.ok(), result.error.c_str());
        QCOMPARE(result.imported, 3);
        for (int i = 0; i < kImageSize; ++i)
            QVERIFY2(image.byte(i) == before.byte(i), qPrintable(QString::number(i, 16)));
    }

    // A spreadsheet's file: a byte order mark, columns in another order, LF line ends, a
    // quoted name, a short number padded, "Single call" taken for a private call. The list is
    // replaced and stored in name order. Zulu takes Base's old slot: channel 5 and group list
    // 1 still name Base and Fleet wherever they now sit, the used bit moves with Base, and
    // references to the dropped Everyone are gone.
    void spreadsheetFileReplacesTheList()
    {
        Codeplug image = Image();
        image.setByte(off::kVfo + 21, 2);  // the VFO calls Everyone
        const std::string text = "\xEF\xBB\xBF" "CallType,Number,Name\n"
                                 "Group call,  77 ,Zulu\n"
                                 "single call,4,\"A, b\"\n"
                                 "Private call,5,Base\n"
                                 "Group call,1,Fleet\n";
        const ContactCsvImport result = ImportContactCsv(image, text, false, FollowContactReferences);
        QVERIFY2(result.ok(), result.error.c_str());
        QVERIFY(result.refused.empty());
        QCOMPARE(Rows(image), (QStringList{"A, b|0000004|Single call", "Base|0000005|Single call",
                                           "Fleet|0000001|Group call", "Zulu|0000077|Group call"}));
        QCOMPARE(SlotOf(image, "Zulu"), 1);
        QCOMPARE(int(image.byte(kChannel5Contact)), SlotOf(image, "Base"));
        QVERIFY(image.bit(ContactSlotOffset(SlotOf(image, "Base")) + contact::kType, contact::kUsedBit));
        QVERIFY(!image.bit(ContactSlotOffset(1) + contact::kType, contact::kUsedBit));
        QCOMPARE(int(image.byte(off::kGroupLists)), SlotOf(image, "Fleet"));
        QCOMPARE(int(image.byte(off::kGroupLists + 1)), 0xFF);
        QCOMPARE(int(image.byte(off::kVfo + 21)), 0xFF);
    }

    // Spreadsheets in most of Europe separate fields with ';', and cells copied out of one
    // come with tabs: the header line tells which; a ',' inside a name stays in it.
    void separatorFromHeaderLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("semicolon") << QByteArray("Name;Number;CallType\r\nA, b;4;Group call\r\nZulu;77;Private call\r\n");
        QTest::newRow("tab") << QByteArray("Name\tNumber\tCallType\nA, b\t4\tGroup call\nZulu\t77\tPrivate call\n");
    }
    void separatorFromHeaderLine()
    {
        QFETCH(QByteArray, text);
        Codeplug image = Image();
        const ContactCsvImport result = ImportContactCsv(image, text.toStdString(), false, FollowContactReferences);
        QVERIFY2(result.ok(), result.error.c_str());
        QVERIFY(result.refused.empty());
        QCOMPARE(Rows(image), (QStringList{"A, b|0000004|Group call", "Zulu|0000077|Single call"}));
    }

    // Every refused row is reported with its line; nothing changes unless refused rows are
    // skipped, and then the good rows make the list.
    void refusedRows_data()
    {
        QTest::addColumn<QString>("rows");  // after the header line
        QTest::addColumn<bool>("allowAllCall");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QStringList>("kept");  // names, with refused rows skipped

        QTest::newRow("duplicate name, bad numbers")
            << "A,1,Group call\nA,2,Group call\nB,12a,Group call\nC,12345678,Group call\nD,,Group call\n" << true
            << QStringList{"3: Name \"A\" is already given on line 2.",
                           "4: Number \"12a\" holds characters other than digits and *.",
                           "5: Number \"12345678\" is longer than 7 digits.", "6: Number is empty."}
            << QStringList{"A"};
        QTest::newRow("number taken once padded")
            << "A,12,Private call\nB,0000012,Group call\nC,13,Group call\n" << true
            << QStringList{"3: Number 0000012 is already given on line 2."} << QStringList{"A", "C"};
        // A number may hold '*' (stored as 10); it is unique as padded, like any other.
        QTest::newRow("numbers with *")
            << "A,1*2,Group call\nB,9999999,Group call\nC,00001*2,Group call\nD,12#,Group call\n"
               "E,9999998,Group call\n" << true
            << QStringList{"4: Number 00001*2 is already given on line 2.",
                           "5: Number \"12#\" holds characters other than digits and *."}
            << QStringList{"A", "B", "E"};
        QTest::newRow("a foreign all call number, two all calls")
            << "All,7654321,all call\nAll2,,All call\nX,1,Group call\nAll3,1234567,All call\n" << true
            << QStringList{"2: Number \"7654321\" is not the \"All code\" 1234567, the number of an \"All call\" contact.",
                           "5: Only one contact can be an \"All call\"; line 3 already is."}
            << QStringList{"All2", "X"};
        QTest::newRow("all call not allowed")
            << "All,1234567,All call\nX,1,Group call\n" << false
            << QStringList{"2: \"All call\" contacts are not allowed: \"Allow all call\" is off."} << QStringList{"X"};
        QTest::newRow("unknown type, names")
            << "X,1,Individual\n,2,Group call\nNineChar,3,Group call\nNine char,4,Group call\nOk,5\n" << true
            << QStringList{"2: CallType \"Individual\" is not \"Private call\", \"Group call\" or \"All call\".",
                           "3: Name is empty.", "5: Name \"Nine char\" is longer than 8 characters.",
                           "6: CallType \"\" is not \"Private call\", \"Group call\" or \"All call\"."}
            << QStringList{"NineChar"};
        QString many;
        for (int i = 1; i <= 65; ++i)
            many += QString("C%1,%1,Group call\n").arg(i);
        QStringList first64;
        for (int i = 1; i <= 64; ++i)
            first64 << QString("C%1").arg(i);
        first64.sort();
        QTest::newRow("65 contacts") << many << true << QStringList{"66: The list holds at most 64 contacts."}
                                     << first64;
    }

    void refusedRows()
    {
        QFETCH(QString, rows);
        QFETCH(bool, allowAllCall);
        QFETCH(QStringList, refused);
        QFETCH(QStringList, kept);
        const std::string text = "Name,Number,CallType\r\n" + rows.toStdString();

        Codeplug image = Image(allowAllCall);
        const Codeplug before = image;
        const ContactCsvImport stopped = ImportContactCsv(image, text, false, FollowContactReferences);
        QVERIFY(!stopped.ok());
        QCOMPARE(Refusals(stopped), refused);
        QVERIFY(std::ranges::equal(image.range(0, kImageSize), before.range(0, kImageSize)));

        const ContactCsvImport skipped = ImportContactCsv(image, text, true, FollowContactReferences);
        QVERIFY2(skipped.ok(), skipped.error.c_str());
        QCOMPARE(Refusals(skipped), refused);
        QCOMPARE(skipped.imported, int(kept.size()));
        QStringList names;
        for (const ContactRow& row : [&] { ContactList l; l.load(image); return l.rows(); }())
            names << QString::fromStdString(row.name);
        QCOMPARE(names, kept);
    }

    // No contact list at all, or nothing left to list: nothing changes, even when skipping.
    void noListNoChange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no header") << "Base,1,Group call\n";
        QTest::newRow("missing column") << "Name,Number\nBase,1\n";
        QTest::newRow("header only") << "Name,Number,CallType\r\n";
        QTest::newRow("every row refused") << "Name,Number,CallType\nBase,x,Group call\n";
        QTest::newRow("empty") << "";
    }

    void noListNoChange()
    {
        QFETCH(QString, text);
        Codeplug image = Image();
        const Codeplug before = image;
        const ContactCsvImport result = ImportContactCsv(image, text.toStdString(), true, FollowContactReferences);
        QVERIFY(!result.ok());
        QCOMPARE(result.imported, 0);
        QVERIFY(std::ranges::equal(image.range(0, kImageSize), before.range(0, kImageSize)));
    }
};

QTEST_APPLESS_MAIN(TestContactCsv)
#include "test_contact_csv.moc"
