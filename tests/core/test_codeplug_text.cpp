// The codeplug text form and the named difference: the round trip is exact for new, filled,
// damaged and random images; reading refuses what it cannot take with the line number and
// gives no image; a difference names the field by dialog and label.
#include <QtTest>

#include <random>

#include "channels/channel_csv.h"
#include "channels/channel_table.h"
#include "channels/pms_form.h"
#include "channels/record_fields.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "dpmr/contact_csv.h"
#include "dpmr/dpmr_basic_page.h"
#include "dpmr/keys.h"
#include "dpmr/messages.h"
#include "operations/codeplug_diff.h"
#include "operations/codeplug_text.h"
#include "operations/contact_references.h"
#include "operations/field_catalogue.h"
#include "operations/new_codeplug.h"
#include "settings/alarm_page.h"
#include "settings/basic_page.h"
#include "settings/dtmf_pages.h"
#include "settings/menu_page.h"
#include "settings/password_page.h"
#include "settings/scan_info_page.h"
#include "settings/side_key_page.h"
#include "settings/tone_light_page.h"

using namespace dpmr;

namespace {

// The default band is the startup band; the round-trip rows pass each standard band in turn.
Codeplug NewImage(const BandLimits& band = kStartupBand)
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, band);
    return image;
}

// Channels of every tone kind, a split, an empty Tx and aliases; contacts; a key; messages.
Codeplug FilledImage()
{
    // The channel rows go through the table, loaded first so that ParseChannelCsv can use its
    // band, and stored back afterwards. Contacts go through the CSV import, and the key list and
    // message list are each loaded, changed and stored in turn.
    Codeplug image = NewImage();
    ChannelTable table;
    table.LoadTable(image);
    // The rows cover each tone kind and several duplex forms. Row 3 has a doubled quote in its
    // name, and row 4 has no name.
    const ChannelCsvImport rows = ParseChannelCsv(
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode\n"
        "1,Depot,446.006250,,0,TSQL,88.5,88.5,023,NN,023,\n"
        "2,Yard,446.018750,split,440.000000,DTCS,88.5,88.5,754,RN,023,\n"
        "3,\"Quote\"\"s\",446.031250,off,0,Cross,67.0,88.5,023,NR,131,Tone->DTCS\n"
        "4,,446.093750,+,5.000000,Tone,123.0,88.5,023,NN,023,\n",
        table.band());
    for (const ChannelCsvRow& row : rows.rows)
        table.setRow(row.channel, row.row);
    table.StoreTable(image);
    const ContactCsvImport contacts =
        ImportContactCsv(image, "Name,Number,CallType\nDepot,12,Group call\nJo,4711,Private call\n", false,
                         FollowContactReferences);
    Q_ASSERT(contacts.ok());
    KeyList keyList;
    keyList.load(image);
    keyList.setEncrypt(true);
    keyList.add();
    keyList.store(image);
    MessageList messageList;
    messageList.load(image);
    messageList.add();
    // The quotes and '#' in the message test the text form's quoting, since the form itself uses
    // quotes around text and '#' to start a note.
    messageList.edit(0, "Back at \"base\" #1");
    messageList.store(image);
    return image;
}

Codeplug RandomImage(unsigned seed)
{
    // Seeding gives the same bytes for each row on every run; each byte keeps the low 8 bits of
    // one draw.
    std::mt19937 random(seed);
    Codeplug image;
    for (auto& b : image.bytes())
        b = static_cast<std::uint8_t>(random());
    return image;
}

// Every byte of a new image with one value: 0x00 and 0xFF reach the edges of every field.
Codeplug Flat(std::uint8_t value)
{
    Codeplug image;
    // Every byte gets the same value, unlike a default Codeplug, which starts erased.
    image.fillAll(value);
    return image;
}

QString Errors(const CodeplugTextResult& read)
{
    QStringList lines;
    for (const std::string& e : read.errors)
        lines << QString::fromStdString(e);
    return lines.join('\n');
}

// Only the first match is replaced; Q_ASSERT stops a debug build when the text does not contain
// it.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    Q_ASSERT(at != std::string::npos);
    return text.replace(at, from.size(), to);
}

int LineOf(const std::string& text, const std::string& what)
{
    const std::size_t at = text.find(what);
    Q_ASSERT(at != std::string::npos);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

QStringList Lines(const std::vector<FieldDifference>& differences)
{
    QStringList lines;
    for (const FieldDifference& d : differences)
        lines << QString::fromStdString(DescribeDifference(d));
    return lines;
}

}  // namespace

class TestCodeplugText : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // One row holds the new image of each standard band, followed by the filled, flat and
        // twelve random images, each as kImageSize raw bytes.
        for (const Band& band : StandardBands()) {
            const Codeplug image = NewImage(band.limits);
            QTest::newRow(("new " + BandName(band.limits)).c_str()) << QByteArray(reinterpret_cast<const char*>(image.bytes().data()), kImageSize);
        }
        const auto add = [](const char* name, const Codeplug& image) {
            QTest::newRow(name) << QByteArray(reinterpret_cast<const char*>(image.bytes().data()), kImageSize);
        };
        add("filled", FilledImage());
        add("all 0x00", Flat(0x00));
        add("all 0xFF", Flat(0xFF));
        add("all 0x5A", Flat(0x5A));
        for (unsigned seed = 1; seed <= 12; ++seed)
            add(qPrintable(QStringLiteral("random %1").arg(seed)), RandomImage(seed));
    }

    // Text -> image gives the image back byte for byte, and the image's text again.
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        Codeplug image;
        // The row's bytes replace the default image's bytes entirely.
        std::copy(bytes.begin(), bytes.end(), image.bytes().begin());
        const std::string text = WriteCodeplugText(image);
        const CodeplugTextResult read = ReadCodeplugText(text);
        QVERIFY2(read.image.has_value(), qPrintable(Errors(read)));
        QVERIFY(*read.image == image);
        // Writing the image that was read back must give the same text, so the text form does not
        // drift over repeated round trips.
        QCOMPARE(WriteCodeplugText(*read.image), text);
    }

    // Every row of every editor's field table is a field of the text form, so none of them
    // ends up among the raw bytes.
    void everyEditorRowIsNamed()
    {
        // Each editor table is paired with a name used only in the failure message.
        const auto fields = FieldCatalogue::Get().fields();
        const std::pair<const char*, std::span<const settings::Field>> tables[] = {
            {"channel", ChannelRecordFields()},
            {"VFO", VfoRecordFields()},
            {"PMS", PmsFields()},
            {"Scan Info", settings::ScanInfoPage().fields},
            {"Basic", settings::BasicPage().fields},
            {"Side Key", settings::SideKeyPage().fields},
            {"Tone and Light", settings::ToneLightPage().fields},
            {"Menu", settings::MenuPage().fields},
            {"Password", settings::PasswordPage().fields},
            {"Alarm", settings::AlarmPage().fields},
            {"DTMF code", settings::DtmfBasicPage().fields},
            {"DTMF decode", settings::DtmfDecodePage().fields},
            {"dPMR basic", DpmrBasicFields()},
        };
        for (const auto& [name, rows] : tables) {
            for (const settings::Field& row : rows) {
                // A match is by address, so the catalogue must point at these very Field objects,
                // not at copies with the same key.
                const bool named = std::ranges::any_of(fields, [&row](const CatalogueField& f) { return f.field == &row; });
                QVERIFY2(named, qPrintable(QStringLiteral("%1: %2").arg(name, QString::fromUtf8(row.key.data(), qsizetype(row.key.size())))));
            }
        }
    }

    // A value an editor would change is written as stored, with what the editor makes of it.
    void storedValueWithNote()
    {
        Codeplug image = NewImage();
        image.setByte(0x14F5, 0);  // "Tx time (s)" below its range of 1 to 255
        const std::string text = WriteCodeplugText(image);
        // The stored 0 is written as it is, followed by a '#' note with the value an editor would
        // show.
        QVERIFY(text.find("\"Tx time (s)\" = 0  # an editor makes it 5\n") != std::string::npos);
        const std::string out = WriteCodeplugText(NewImage());
        // A value inside its range is written without a note.
        QVERIFY(out.find("\"Tx time (s)\" = 5\n") != std::string::npos);
    }

    // A hand edit changes that field's bits and nothing else; CRLF and a BOM are taken.
    void handEdit()
    {
        const Codeplug image = NewImage();
        std::string text = WriteCodeplugText(image);
        // Trailing spaces, a '#' note and a CRLF ending are added to test the reader's tolerance;
        // channel 5 goes from no receive frequency to 446.0125.
        text = Replace(text, "\"Tx time (s)\" = 5\n", "\"Tx time (s)\" = 8   # longer\r\n");
        text = Replace(text, "[channel 5]\n\"Rx freq (MHz)\" = none", "[channel 5]\n\"Rx freq (MHz)\" = 446.0125");
        // The three bytes put in front are the UTF-8 byte order mark.
        const CodeplugTextResult read = ReadCodeplugText("\xEF\xBB\xBF" + text);
        QVERIFY2(read.image.has_value(), qPrintable(Errors(read)));
        // Exactly two differences: channel 5 comes before the Alarm page, and the frequency is
        // printed with five decimals, as 446.01250.
        QCOMPARE(Lines(DiffCodeplugs(image, *read.image)),
                 QStringList({"channel 5 \"Rx freq (MHz)\": none -> 446.01250", "Alarm \"Tx time (s)\": 5 -> 8"}));
    }

    // A label as it was spelt before its mend still reads.
    void earlierLabel_data()
    {
        // Each row gives the label as written now and an older spelling that the reader must still
        // map to the same field.
        QTest::addColumn<QByteArray>("now");
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("CJK character") << QByteArray("\"* and # tone (ms)\"") << QByteArray("\"*\xE5\x92\x8C# tone (ms)\"");
        QTest::newRow("Off-line cod") << QByteArray("\"Off-line code\"") << QByteArray("\"Off-line cod\"");
        QTest::newRow("GPS MessageTime") << QByteArray("\"GPS Message Time\"") << QByteArray("\"GPS MessageTime\"");
    }
    void earlierLabel()
    {
        QFETCH(QByteArray, now);
        QFETCH(QByteArray, before);
        const Codeplug image = NewImage();
        const std::string written = WriteCodeplugText(image);
        QVERIFY(written.find(now.toStdString()) != std::string::npos);
        const std::string text = Replace(written, now.toStdString(), before.toStdString());
        const CodeplugTextResult read = ReadCodeplugText(text);
        QVERIFY2(read.image.has_value(), qPrintable(Errors(read)));
        QVERIFY(*read.image == image);
    }

    void refused_data()
    {
        // Each row gives text to find in a new image's text, its replacement, a snippet whose line
        // the error must name, and a part of the expected message.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("lineOf");  // the line the error names
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown field") << "\"Tx time (s)\" = 5" << "\"Tx tme (s)\" = 5" << "\"Tx tme" << "unknown field";
        QTest::newRow("unknown section") << "[Alarm]" << "[Alarms]" << "[Alarms]" << "unknown section [Alarms]";
        // An unknown section is refused even when no field follows it.
        QTest::newRow("empty unknown section")
            << "[Alarm]" << "[Bogus]\n[Alarm]" << "[Bogus]" << "unknown section [Bogus]";
        QTest::newRow("text after a heading")
            << "[Alarm]" << "[Alarm] x" << "[Alarm] x" << "unexpected text after the section heading [Alarm]";
        QTest::newRow("entry not in list") << "\"Alarm type\" = \"close\"" << "\"Alarm type\" = \"closed\"" << "\"Alarm type\"" << "no such entry";
        QTest::newRow("number with letters") << "\"Tx time (s)\" = 5" << "\"Tx time (s)\" = 5s" << "\"Tx time" << "expected a number";
        // 256 does not fit in the one byte that holds the field.
        QTest::newRow("number beyond its byte") << "\"Tx time (s)\" = 5" << "\"Tx time (s)\" = 256" << "\"Tx time" << "out of the field's range";
        QTest::newRow("unknown tone") << "[channel 2]\n\"Rx freq (MHz)\" = none\n\"Tx freq (MHz)\" = none\n\"Rx tone\" = \"None\""
                                      << "[channel 2]\n\"Rx freq (MHz)\" = none\n\"Tx freq (MHz)\" = none\n\"Rx tone\" = \"77.77\""
                                      << "\"77.77\"" << "not a tone of the list";
        QTest::newRow("bad frequency") << "\"Lower limit (MHz)\" = 400.00000" << "\"Lower limit (MHz)\" = 4OO" << "4OO" << "expected a frequency";
        QTest::newRow("alias too long") << "[channel 1]\n\"Rx freq (MHz)\" = none\n\"Tx freq (MHz)\" = none\n\"Rx tone\" = \"None\"\n\"Tx tone\" = \"None\"\n\"Channel type\" = \"Digit\"\n\"Tx power\" = \"High\"\n\"Bandwidth\" = \"Wide\"\n\"Alias\" = \"\""
                                        << "[channel 1]\n\"Rx freq (MHz)\" = none\n\"Tx freq (MHz)\" = none\n\"Rx tone\" = \"None\"\n\"Tx tone\" = \"None\"\n\"Channel type\" = \"Digit\"\n\"Tx power\" = \"High\"\n\"Bandwidth\" = \"Wide\"\n\"Alias\" = \"THIRTEEN CHRS\""
                                        << "THIRTEEN" << "\"Alias\": at most 12 characters";
        QTest::newRow("radio id too long")
            << "\"Radio id\" = \"0000001\"" << "\"Radio id\" = \"12345678\"" << "12345678"
            << "\"Radio id\": at most 7 digits";
        QTest::newRow("radio id letter") << "\"Radio id\" = \"0000001\"" << "\"Radio id\" = \"12x\"" << "12x"
                                         << "\"Radio id\": 'x' cannot be stored: the field holds only the digits";
        // The raw value has more bits than the field holds.
        QTest::newRow("raw too short") << "\"Tx time (s)\" = 5" << "\"Tx time (s)\" = raw:1FF" << "raw:1FF" << "out of the field's bits";
        QTest::newRow("given twice") << "\"Tx time (s)\" = 5" << "\"Tx time (s)\" = 5\n\"Tx time (s)\" = 6" << "\"Tx time (s)\" = 6" << "given twice";
        QTest::newRow("owned byte as unowned") << "[unowned bytes]\n" << "[unowned bytes]\n0x14F4 = 05\n" << "0x14F4" << "belongs to a field";
        // The inserted line comes before the written "0x0000 = 01 00 ..." line, so it is the
        // written line that is reported as given twice.
        QTest::newRow("unowned byte twice") << "[unowned bytes]\n" << "[unowned bytes]\n0x0000 = 01\n" << "0x0000 = 01 00" << "given twice";
        QTest::newRow("unclosed quote") << "\"Alarm type\" = \"close\"" << "\"Alarm type\" = \"close" << "\"Alarm type\"" << "closing quote";
    }

    // Each refusal names its line, and no image comes out.
    void refused()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, lineOf);
        QFETCH(QString, message);
        const std::string text = Replace(WriteCodeplugText(NewImage()), from.toStdString(), to.toStdString());
        const CodeplugTextResult read = ReadCodeplugText(text);
        QVERIFY(!read.image);
        // The error is checked only for the line prefix and a message fragment, not for its full
        // wording.
        const QString expected = QStringLiteral("line %1: ").arg(LineOf(text, lineOf.toStdString()));
        QVERIFY2(Errors(read).contains(expected) && Errors(read).contains(message), qPrintable(Errors(read)));
    }

    // A field or bytes left out are named; a text of nothing gives no image.
    void missing()
    {
        std::string text = WriteCodeplugText(NewImage());
        text = Replace(text, "\"Tx time (s)\" = 5\n", "");
        // Removing the first unowned-bytes line leaves bytes 0x0000 to 0x0003 unset, and these are
        // reported as one range.
        text = Replace(text, "0x0000 = 01 00 00 00\n", "");
        const CodeplugTextResult read = ReadCodeplugText(text);
        QVERIFY(!read.image);
        QCOMPARE(Errors(read), QStringLiteral("missing: [Alarm] \"Tx time (s)\"\nmissing: unowned bytes 0x0000 to 0x0003"));
        // An empty text yields no image.
        QVERIFY(!ReadCodeplugText("").image);
    }

    // Differences in a channel, a settings page, a contact and a byte no field owns, by name.
    void diff()
    {
        const Codeplug a = FilledImage();
        QVERIFY(DiffCodeplugs(a, a).empty());
        Codeplug b = a;
        std::string text = WriteCodeplugText(a);
        // Only the first match is changed, which the expected lines show to be channel 2's receive
        // frequency.
        text = Replace(text, "\"Rx freq (MHz)\" = 446.01875", "\"Rx freq (MHz)\" = 446.03125");
        text = Replace(text, "\"VOX\" = \"Off\"", "\"VOX\" = \"On\"");
        text = Replace(text, "\"Name\" = \"Jo\"", "\"Name\" = \"Joe\"");
        const CodeplugTextResult read = ReadCodeplugText(text);
        QVERIFY2(read.image.has_value(), qPrintable(Errors(read)));
        b = *read.image;
        // Flipping the low nibble always changes the byte; it is expected among the raw byte
        // lines, outside any field.
        b.setByte(0x3E10, static_cast<std::uint8_t>(b.byte(0x3E10) ^ 0x0F));
        const QStringList lines = Lines(DiffCodeplugs(a, b));
        // The order is channel, settings page, contact, then raw byte. The contact slot's number
        // is not fixed, so only the start and end of that line are checked.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("channel 2 \"Rx freq (MHz)\": 446.01875 -> 446.03125"));
        QCOMPARE(lines[1], QStringLiteral("Basic setting/Basic \"VOX\": \"Off\" -> \"On\""));
        QVERIFY2(lines[2].startsWith("dPMR/Contact slot ") && lines[2].endsWith(" \"Name\": \"Jo\" -> \"Joe\""), qPrintable(lines[2]));
        // Both values are printed as two zero-padded hex digits in upper case, and the "byte 0x"
        // prefix is lowered again afterwards: 0x0a shows as "0A".
        QCOMPARE(lines[3], QStringLiteral("byte 0x3E10: %1 -> %2")
                               .arg(a.byte(0x3E10), 2, 16, QChar('0'))
                               .arg(b.byte(0x3E10), 2, 16, QChar('0'))
                               .toUpper()
                               .replace("BYTE 0X", "byte 0x"));
    }
};

QTEST_APPLESS_MAIN(TestCodeplugText)
#include "test_codeplug_text.moc"
