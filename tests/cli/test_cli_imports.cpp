// What the imports take and what they leave: import-contacts keeps every setting that names a
// contact on the same person, import-csv changes only the channels its list names, a quote
// that is never closed refuses its row and no other, and the messages of the CSV and text
// imports show the value and the limit that are at fault.
#include <QtTest>

#include "cli_run.h"

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "codeplug/offsets.h"
#include "operations/codeplug_text.h"
#include "settings/one_key_page.h"
#include "values/channel_record.h"
#include "values/contacts.h"
#include "values/frequency.h"

using namespace dpmr;
using namespace clitest;

namespace {

// Contacts Ann (slot 1, a private call), Bob (slot 2) and Cy (slot 3, group calls), and a
// setting of every kind that names one of them.
Codeplug ImageWithReferences()
{
    Codeplug image = NewCodeplug();
    const char* const names[] = {"Ann", "Bob", "Cy"};
    for (int slot = 1; slot <= 3; ++slot) {
        const int record = ContactSlotOffset(slot);
        image.fill(record, off::kContactRecordSize, 0xFF);
        for (int i = 0; i < 7; ++i)
            image.setByte(record + i, static_cast<std::uint8_t>(i == 6 ? slot : 0));
        image.setByte(record + contact::kType, slot == 1 ? contact::kSingleCall : contact::kGroupCall);
        image.setText(record + contact::kName, 8, names[slot - 1], 8);
        image.setWord(off::kContactIndex + 2 * (slot - 1), static_cast<std::uint16_t>(record));
    }
    WriteFrequency(image, ChannelRecordOffset(1), 44610000);
    image.setByte(ChannelRecordOffset(1) + contact::kChannelContact, 2);  // Bob
    image.setByte(contact::kVfoContact, 1);                                // Ann
    image.setByte(0x1454, 2);                                              // GPS Contact: Bob
    const auto call = [&](int n, std::uint8_t mode, std::uint8_t list) {
        image.setRange(settings::OneKeyRecordOffset(n), std::array<std::uint8_t, 4>{mode, list, 1, 0});
    };
    call(1, 1, 3);  // Digit: Cy
    call(2, 2, 1);  // Analog: auto-dial entry 1, no contact
    call(3, 1, 1);  // Digit: Ann
    image.setRange(off::kGroupLists, std::array<std::uint8_t, 2>{2, 3});  // Bob, Cy
    return image;
}

}  // namespace

class TestCliImports : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    Run contactsImport_;
    Codeplug afterContacts_;

private slots:
    // The new list puts Zed where Ann was, Cy where Bob was and Bob where Cy was; Ann is gone.
    void initTestCase()
    {
        const QString dat = dir_.filePath("refs.dat");
        QVERIFY(SaveDatFile(dat.toStdString(), ImageWithReferences()));
        WriteFile(dir_.filePath("refs.csv"),
                  "Name,Number,CallType\nZed,9,Group call\nCy,3,Group call\nBob,2,Group call\n");
        contactsImport_ = RunCli({"import-contacts", dat, dir_.filePath("refs.csv")});
        QVERIFY2(contactsImport_.exitCode == 0, qPrintable(contactsImport_.err));
        QVERIFY(OpenDatFile(dat.toStdString(), afterContacts_).ok());
        QCOMPARE(QString::fromStdString(afterContacts_.text(ContactSlotOffset(1) + contact::kName, 8)), "Zed");
        QCOMPARE(QString::fromStdString(afterContacts_.text(ContactSlotOffset(2) + contact::kName, 8)), "Cy");
    }

    // Every setting that named a contact names the same person (its new slot), or, when the
    // person is gone, nobody, with a line that says so.
    void contactReferencesFollow_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("reported");
        QTest::newRow("channel 1 Contact: Bob") << ChannelRecordOffset(1) + contact::kChannelContact << 3 << "";
        QTest::newRow("VFO Contact: Ann, gone")
            << contact::kVfoContact << 0xFF << "VFO \"Contact\": \"Ann\" is no longer in the contact list; cleared.";
        QTest::newRow("GPS Contact: Bob") << 0x1454 << 3 << "";
        QTest::newRow("one-key call 1, Digit: Cy") << settings::OneKeyRecordOffset(1) + 1 << 2 << "";
        QTest::newRow("one-key call 2, Analog: an auto-dial entry") << settings::OneKeyRecordOffset(2) + 1 << 1 << "";
        QTest::newRow("one-key call 3, Digit: Ann, gone")
            << settings::OneKeyRecordOffset(3) + 1 << 0
            << "Basic setting/One key 3 \"Call list\": \"Ann\" is no longer in the contact list; cleared.";
        QTest::newRow("group rx list 1, first member: Bob") << off::kGroupLists << 3 << "";
        QTest::newRow("group rx list 1, second member: Cy") << off::kGroupLists + 1 << 2 << "";
    }
    void contactReferencesFollow()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(QString, reported);
        QCOMPARE(int(afterContacts_.byte(offset)), value);
        if (!reported.isEmpty())
            QVERIFY2(contactsImport_.err.contains(reported + "\n"), qPrintable(contactsImport_.err));
    }

    // A quote that is never closed refuses the row it stands in, by its line; --skip-bad then
    // imports exactly the other rows, the ones after the quote's line included.
    void unclosedQuote_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("imported");
        QTest::newRow("channels") << "import-csv"
                                  << QByteArray("Location,Name,Frequency\n1,One,446.1\n2,\"Two,446.2\n3,Three,446.3\n")
                                  << "Imported 2 channel(s)";
        QTest::newRow("contacts") << "import-contacts"
                                  << QByteArray("Name,Number,CallType\nOne,1,Group call\n\"Two,2,Group call\n"
                                                "Three,3,Group call\n")
                                  << "Imported 2 contact(s)";
    }
    void unclosedQuote()
    {
        QFETCH(QString, verb);
        QFETCH(QByteArray, csv);
        QFETCH(QString, imported);
        QTemporaryDir dir;
        const QString dat = dir.filePath("plug.dat");
        const QString in = dir.filePath("in.csv");
        QVERIFY(SaveDatFile(dat.toStdString(), NewCodeplug()));
        WriteFile(in, csv);

        const Run refused = RunCli({verb, dat, in});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.startsWith(in + ":3: a quote opened on line 3 is never closed.\n"),
                 qPrintable(refused.err));
        QCOMPARE(ReadFile(dat), Bytes(NewCodeplug()));

        const Run skipped = RunCli({verb, "--skip-bad", dat, in});
        QVERIFY2(skipped.exitCode == 0, qPrintable(skipped.err));
        QVERIFY2(skipped.err.contains(imported + " into " + dat + "; 1 row(s) skipped."), qPrintable(skipped.err));
        const QByteArray listed = RunCli({verb == "import-csv" ? "export-csv" : "export-contacts", dat}).out;
        QVERIFY2(listed.contains("One,") && listed.contains("Three,") && !listed.contains("Two"), listed.constData());
    }

    // Channels the list does not name stay as they are, byte for byte: a list without rows
    // leaves the file as it was, and one row changes that channel's record and alias and the
    // tables derived from the channels, nothing else.
    void importCsvChangesOnlyTheNamedChannels()
    {
        QTemporaryDir dir;
        const QString dat = dir.filePath("plug.dat");
        const QString in = dir.filePath("in.csv");
        Codeplug image = NewCodeplug();
        // Band limits of no standard band (420-450 MHz), which the table keeps as they are.
        image.setRange(0x3FA0, std::array<std::uint8_t, 8>{0x00, 0x00, 0x00, 0x42, 0x00, 0x00, 0x00, 0x45});
        QVERIFY(SaveDatFile(dat.toStdString(), image));

        WriteFile(in, "Location,Name,Frequency\n");
        const Run empty = RunCli({"import-csv", dat, in});
        QVERIFY2(empty.exitCode == 0, qPrintable(empty.err));
        QCOMPARE(ReadFile(dat), Bytes(image));

        WriteFile(in, "Location,Name,Frequency\n5,Five,446.1\n");
        const Run one = RunCli({"import-csv", dat, in});
        QVERIFY2(one.exitCode == 0, qPrintable(one.err));
        const QByteArray after = ReadFile(dat);
        const auto within = [](int at, int from, int length) { return at >= from && at < from + length; };
        for (int at = 0; at < kImageSize; ++at) {
            if (after[at] == char(image.byte(at)))
                continue;
            const bool derived = within(at, 0x3160, 25) || within(at, 0x14D0, 25) || at == 0x3FB8 || at == 0x3FBB ||
                                 at == 0x1427 || (within(at, off::kContacts, 0x400) && at % 16 == contact::kType);
            QVERIFY2(within(at, ChannelRecordOffset(5), 24) || within(at, AliasOffset(5), 16) || derived,
                     qPrintable(QString::asprintf("byte 0x%04X changed", at)));
        }
        QCOMPARE(after.mid(AliasOffset(5), 4), QByteArray("Five"));
    }

    // A value the CSV readers refuse is shown whole in the message: an offset that gives a Tx
    // frequency below zero, a name with a NUL byte in it.
    void csvMessagesShowTheValue_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        QTest::newRow("Tx frequency below zero")
            << "import-csv" << QByteArray("Location,Frequency,Duplex,Offset\n1,446.1,-,500\n")
            << ":2: Duplex \"-\" with Offset \"500\" gives no Tx frequency from 0 to 999.99999 MHz.\n";
        QTest::newRow("NUL in a channel name")
            << "import-csv" << QByteArray("Location,Name,Frequency\n1,Ba") + '\0' + "d,446.1\n"
            << ":2: Name \"Ba\\x00d\" holds characters other than plain ASCII letters, digits and signs.\n";
        QTest::newRow("NUL in a contact name")
            << "import-contacts" << QByteArray("Name,Number,CallType\nBa") + '\0' + "d,1,Group call\n"
            << ":2: Name \"Ba\\x00d\" holds characters other than plain ASCII letters, digits and signs.\n";
    }
    void csvMessagesShowTheValue()
    {
        QFETCH(QString, verb);
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(SaveDatFile(dir.filePath("plug.dat").toStdString(), NewCodeplug()));
        WriteFile(dir.filePath("in.csv"), csv);
        const Run run = RunCli({verb, dir.filePath("plug.dat"), dir.filePath("in.csv")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(dir.filePath("in.csv") + message), qPrintable(run.err));
    }

    // The text import of the command line: an empty file is refused as such, and a file that is
    // no codeplug text at all gives 50 errors and a count, not a line for each of its lines.
    // (The errors of single values are the text form's own tests.)
    void textImportMessages_data()
    {
        QTest::addColumn<QString>("from");  // "" for an empty file, "*" for garbage
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("errors");  // -1: not counted here
        QTest::newRow("empty file") << "" << "" << "the text is empty: it describes no codeplug" << 1;
        QTest::newRow("unknown section") << "[Alarm]" << "[Bogus]\n[Alarm]" << "unknown section [Bogus]" << 1;
        QTest::newRow("garbage") << "*" << "" << "... and " << -1;
    }
    void textImportMessages()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(int, errors);
        QTemporaryDir dir;
        QByteArray text = QByteArray::fromStdString(WriteCodeplugText(NewCodeplug()));
        if (from == "*")
            text = QByteArray("garbage\n").repeated(200000);
        else if (from.isEmpty())
            text = "# nothing but a comment\n\n";
        else
            text.replace(text.indexOf(from.toUtf8()), from.size(), to.toUtf8());
        WriteFile(dir.filePath("in.txt"), text);

        const Run run = RunCli({"import", dir.filePath("in.txt"), dir.filePath("out.dat")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        if (errors >= 0)
            QVERIFY2(run.err.contains(QString("import: %1 error(s);").arg(errors)), qPrintable(run.err));
        QVERIFY2(run.err.count('\n') <= 52, qPrintable(run.err.left(2000)));
        QVERIFY(!QFileInfo::exists(dir.filePath("out.dat")));
    }
};

QTEST_GUILESS_MAIN(TestCliImports)
#include "test_cli_imports.moc"
