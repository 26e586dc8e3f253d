// The check of a codeplug: every editor opened and closed without an edit, in the order a
// person meets them. A dialog closed without an edit mends nothing, so what is reported is
// what the open (the table load and its contact and group checks) and the save (the table
// store) mend, under "Channel table"; the mended image passes. A new codeplug as New and Save
// leave it passes untouched.
#include <QtTest>

#include <functional>

#include "channels/channel_table.h"
#include "channels/contact_checks.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/keys.h"
#include "operations/dialog_closing.h"
#include "operations/new_codeplug.h"
#include "values/channel_record.h"
#include "values/frequency.h"

using namespace dpmr;

namespace {

// A new codeplug as File > New, then Save leave it: the defaults, the contact and group
// checks of the table load, the table store.
Codeplug SavedNewCodeplug(const BandLimits& band, const std::function<void(Codeplug&)>& edit = {})
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, band);
    if (edit)
        edit(image);
    ChannelTable table;
    table.LoadTable(image);
    CheckContactsAndGroups(image);
    table.StoreTable(image);
    return image;
}

// A new 400-470 MHz codeplug with channel 1 in use on 446.00625 MHz, as Open and Save leave
// it.
Codeplug Fixture()
{
    return CheckCodeplug(SavedNewCodeplug(kStartupBand, [](Codeplug& image) {
               ClearChannelRecord(image, 1);
               WriteFrequency(image, ChannelRecordOffset(1), 44600625);
               WriteFrequency(image, ChannelRecordOffset(1) + rec::kTx, 44600625);
           }))
        .fixed;
}

QStringList Dialogs(const CodeplugCheck& check)
{
    QStringList names;
    for (const DialogChanges& d : check.dialogs)
        names << QString::fromLatin1(d.dialog.data(), qsizetype(d.dialog.size()));
    return names;
}

QString Lines(const CodeplugCheck& check)
{
    QString text;
    for (const DialogChanges& d : check.dialogs)
        for (const FieldDifference& f : d.differences)
            text += QString::fromLatin1(d.dialog.data(), qsizetype(d.dialog.size())) + ": " +
                    QString::fromStdString(DescribeDifference(f)) + "\n";
    return text;
}

// A value an editor shows another way than it is stored: where it is planted, the bytes
// planted there, and the bytes the open and the save leave there (those planted when only
// a dialog would show it otherwise: closed without an edit, it keeps them).
struct Plant {
    const char* dialog;  // the editor that shows the value
    std::function<void(Codeplug&)> plant;
    int offset;
    QByteArray fixedBytes;
};

QByteArray At(const Codeplug& image, int offset, qsizetype count)
{
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()) + offset, count);
}

void PutBytes(Codeplug& image, int offset, const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        image.setByte(offset + int(i), std::uint8_t(bytes[i]));
}

const int kChannel1 = ChannelRecordOffset(1);

const std::vector<Plant>& Plants()
{
    static const std::vector<Plant> kPlants = {
        // Channel 1 names contact 40, which the list does not hold: dropped (0xFF).
        {"Channel table", [](Codeplug& image) { image.setByte(kChannel1 + rec::kContact, 40); },
         kChannel1 + rec::kContact, QByteArray("\xFF", 1)},
        // "Stop time" 20.0 s, above 10.0: shown clamped.
        {"Scan Info", [](Codeplug& image) { image.setByte(off::kScan + 2, 200); }, off::kScan + 2,
         QByteArray("\xC8", 1)},
        // "SQL" 12, a choice without an entry: shown as the fallback 5.
        {"Basic setting", [](Codeplug& image) { image.setByte(off::kBasic, 12); }, off::kBasic,
         QByteArray("\x0C", 1)},
        // "Tx interval (s)" 62, above 60: shown as its default 25.
        {"Alarm", [](Codeplug& image) { image.setByte(off::kAlarm + 0x21, 62); }, off::kAlarm + 0x21,
         QByteArray("\x3E", 1)},
        // "Hold time (s)" 5.0, above 2.0: shown clamped.
        {"DTMF", [](Codeplug& image) { image.setByte(0x3008, 50); }, 0x3008, QByteArray("\x32", 1)},
        // "Encrypt" 5: shown on.
        {"dPMR", [](Codeplug& image) { image.setByte(keys::kEncrypt, 5); }, keys::kEncrypt, QByteArray("\x05", 1)},
        // VFO "Step" 9, no entry: shown "12.5".
        {"VFO", [](Codeplug& image) { image.setByte(off::kVfo + 23, 9); }, off::kVfo + 23, QByteArray("\x09", 1)},
        // PMS entry 1 low frequency 0: shown as an empty cell.
        {"PMS ch", [](Codeplug& image) { image.fill(off::kPms, 4, 0x00); }, off::kPms,
         QByteArray("\x00\x00\x00\x00", 4)},
        // Channel 1 names key 5 of none: shown "None".
        {"Channel edit", [](Codeplug& image) { image.setByte(kChannel1 + rec::kKey, 5); }, kChannel1 + rec::kKey,
         QByteArray("\x05", 1)},
    };
    return kPlants;
}

}  // namespace

class TestCodeplugCheck : public QObject {
    Q_OBJECT

private slots:
    // A new codeplug as New and Save leave it passes: no dialog closed without an edit mends
    // anything. The bare defaults, as `new` writes them, differ in what the open and the save
    // mend: the channels and the VFO name group receive list 1, which they leave without
    // members.
    void newCodeplug_data()
    {
        QTest::addColumn<int>("band");
        for (int i = 0; i < int(StandardBands().size()); ++i)
            QTest::newRow(StandardBands()[std::size_t(i)].name.data()) << i;
    }
    void newCodeplug()
    {
        QFETCH(int, band);
        const BandLimits limits = StandardBands()[std::size_t(band)].limits;
        const Codeplug saved = SavedNewCodeplug(limits);
        const CodeplugCheck check = CheckCodeplug(saved);
        QVERIFY2(check.clean(), qPrintable(Lines(check)));
        QVERIFY(check.fixed == saved);

        Codeplug bare;
        WriteNewCodeplugDefaults(bare, limits);
        const CodeplugCheck fromBare = CheckCodeplug(bare);
        QCOMPARE(Dialogs(fromBare), QStringList{"Channel table"});
        QVERIFY(fromBare.fixed == saved);
    }

    void oneValuePerDialog_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < Plants().size(); ++i)
            QTest::newRow(Plants()[i].dialog) << int(i);
    }
    void oneValuePerDialog()
    {
        QFETCH(int, index);
        const Plant& p = Plants()[std::size_t(index)];
        const Codeplug fixture = Fixture();
        QVERIFY2(CheckCodeplug(fixture).clean(), qPrintable(Lines(CheckCodeplug(fixture))));
        Codeplug image = fixture;
        p.plant(image);

        const CodeplugCheck check = CheckCodeplug(image);
        const bool table = QLatin1String(p.dialog) == QLatin1String("Channel table");
        QCOMPARE(Dialogs(check), table ? QStringList{p.dialog} : QStringList());
        QCOMPARE(At(check.fixed, p.offset, p.fixedBytes.size()).toHex(' '), p.fixedBytes.toHex(' '));
        // Only the planted bytes differ from the fixture once mended.
        Codeplug expected = image;
        PutBytes(expected, p.offset, p.fixedBytes);
        QVERIFY2(check.fixed == expected, qPrintable(Lines(CheckCodeplug(expected))));
        QVERIFY(CheckCodeplug(check.fixed).clean());
    }

    // Every value at once: only the table's is reported, all left as the open and the save
    // leave them in one pass.
    void everyDialogAtOnce()
    {
        Codeplug image = Fixture();
        for (const Plant& p : Plants())
            p.plant(image);
        const CodeplugCheck check = CheckCodeplug(image);
        QCOMPARE(Dialogs(check), QStringList{"Channel table"});
        for (const Plant& p : Plants())
            QVERIFY2(At(check.fixed, p.offset, p.fixedBytes.size()) == p.fixedBytes, p.dialog);
        const CodeplugCheck again = CheckCodeplug(check.fixed);
        QVERIFY2(again.clean(), qPrintable(Lines(again)));
    }

    // Opening and closing every editor twice equals doing it once, also on a damaged contact
    // list that a setting names ("GPS Contact"): the fixed image checks clean. The index
    // entries and the GPS Contact byte of each row are those fuzzing found moving again.
    void settlesInOnePass_data()
    {
        QTest::addColumn<QByteArray>("index");  // the first index entries
        QTest::addColumn<int>("gpsContact");
        QTest::newRow("an entry into a slot's middle, then one outside")
            << QByteArray::fromHex("EB160A16") << 7;
        QTest::newRow("an entry into a slot's middle, then a contact") << QByteArray::fromHex("98168016FFFF") << 9;
        QTest::newRow("one record listed twice") << QByteArray::fromHex("90169016FFFF") << 2;
    }
    void settlesInOnePass()
    {
        QFETCH(QByteArray, index);
        QFETCH(int, gpsContact);
        Codeplug image = Fixture();
        PutBytes(image, off::kContactIndex, index);
        image.setText(0x1698, 8, "Ann", 8);  // a name where an entry into slot 2's middle reads one
        image.setByte(0x1454, static_cast<std::uint8_t>(gpsContact));
        const CodeplugCheck once = CheckCodeplug(image);
        const CodeplugCheck again = CheckCodeplug(once.fixed);
        QVERIFY2(again.clean(), qPrintable(Lines(again)));
    }

    // A channel's reference to a missing contact is dropped (FF) by the open's contact
    // checks; the VFO's, which those checks do not reach, stays: the VFO dialog shows it as
    // "None" and keeps it until the person chooses a contact.
    void missingContactIsDropped()
    {
        Codeplug image = Fixture();
        image.setByte(kChannel1 + rec::kContact, 40);
        image.setByte(off::kVfo + rec::kContact, 40);
        const CodeplugCheck check = CheckCodeplug(image);
        QCOMPARE(Lines(check), QStringLiteral("Channel table: channel 1 \"Contact\": 40 -> 255\n"));
        QCOMPARE(int(check.fixed.byte(kChannel1 + rec::kContact)), 0xFF);
        QCOMPARE(int(check.fixed.byte(off::kVfo + rec::kContact)), 40);
    }
};

QTEST_APPLESS_MAIN(TestCodeplugCheck)
#include "test_codeplug_check.moc"
