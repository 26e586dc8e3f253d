// The comparison's groups: the lines `diff` prints, in its order, under the dialog that
// shows each field, with where in that dialog the field sits; bytes no field owns last.
#include <QtTest>

#include <set>

#include "catalogue_fields.h"
#include "codeplug/codeplug.h"
#include "operations/codeplug_comparison.h"
#include "operations/dialog_closing.h"
#include "operations/field_catalogue.h"
#include "operations/new_codeplug.h"

using namespace dpmr;

namespace {

// The explicit length is needed because a string_view need not end in a null byte.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The first field of a section, or the field of that label.
const CatalogueField& FieldOf(const QString& section, const QString& label)
{
    // Q_ASSERT stops a debug build at once when the section and label name no field of the test
    // catalogue.
    const CatalogueField* field = testfields::Find(section.toStdString(), label.toStdString());
    Q_ASSERT(field);
    return *field;
}

// Gives the key of a section's first field, for rows whose expected key depends on the catalogue.
QString KeyOf(const char* section) { return Q(FieldOf(QString::fromLatin1(section), {}).field->key); }

// Both images of every comparison start from the startup band's new-codeplug defaults, so only the
// flipped fields differ.
Codeplug NewImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    return image;
}

// These are the lines DiffCodeplugs prints, the reference that CompareCodeplugs' grouped lines
// must match exactly.
QStringList DiffLines(const Codeplug& a, const Codeplug& b)
{
    QStringList lines;
    for (const FieldDifference& d : DiffCodeplugs(a, b))
        lines << Q(DescribeDifference(d));
    return lines;
}

}  // namespace

class TestCodeplugComparison : public QObject {
    Q_OBJECT

private slots:
    // One changed field: one group, one line as `diff` prints it, and where the field is shown.
    void oneField_data()
    {
        // Owner is the dialog that shows the field, page is where in that dialog it sits, and
        // channel and entry number the record (0 where there is none).
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("label");  // empty: the section's first field
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("key");
        QTest::newRow("band") << "Band" << "" << "Freq Range" << "" << 0 << 0 << "bandLower";
        QTest::newRow("channel") << "channel 5" << "" << "Channel edit" << "" << 5 << 0 << "rxFreq";
        QTest::newRow("channel 199") << "channel 199" << "Alias" << "Channel edit" << "" << 199 << 0 << "alias";
        QTest::newRow("VFO") << "VFO" << "" << "VFO" << "" << 0 << 0 << "rxFreq";
        QTest::newRow("PMS entry") << "PMS ch/3" << "" << "PMS ch" << "" << 0 << 3 << KeyOf("PMS ch/3");
        QTest::newRow("settings page") << "Alarm" << "" << "Alarm" << "" << 0 << 0 << KeyOf("Alarm");
        QTest::newRow("tab") << "Basic setting/Side Key/P0" << "" << "Basic setting" << "Side Key/P0" << 0 << 0
                             << KeyOf("Basic setting/Side Key/P0");
        QTest::newRow("one-key call") << "Basic setting/One key 2" << "" << "Basic setting" << "One key 2" << 0 << 2 << "callMode";
        QTest::newRow("auto dial") << "DTMF/Auto dial" << "4" << "DTMF" << "Auto dial" << 0 << 4 << "4";
        QTest::newRow("contact") << "dPMR/Contact slot 3" << "Name" << "dPMR" << "Contact slot 3" << 0 << 0 << "name";
        QTest::newRow("contact number (a run)")
            << "dPMR/Contact slot 3" << "Number" << "dPMR" << "Contact slot 3" << 0 << 0 << "";
        QTest::newRow("group list") << "dPMR/Group rx list 2" << "" << "dPMR" << "Group rx list 2" << 0 << 0 << "";
    }
    void oneField()
    {
        QFETCH(QString, section);
        QFETCH(QString, label);
        const Codeplug a = NewImage();
        Codeplug b = a;
        // Flip changes only the chosen field's bytes in b, so exactly one group holding one line
        // is expected.
        testfields::Flip(b, FieldOf(section, label));
        const std::vector<DifferenceGroup> groups = CompareCodeplugs(a, b);
        QCOMPARE(groups.size(), std::size_t(1));
        QCOMPARE(groups[0].lines.size(), std::size_t(1));
        const DifferenceLine& line = groups[0].lines[0];
        QCOMPARE(QStringList{Q(line.text)}, DiffLines(a, b));
        // QTEST compares the value with the current row's column of that name.
        QTEST(Q(groups[0].owner), "owner");
        QTEST(Q(line.page), "page");
        QTEST(line.channel, "channel");
        QTEST(line.entry, "entry");
        QTEST(Q(line.fieldKey), "key");
    }

    // Changes across the image: every `diff` line once, in its order, each dialog one group,
    // the bytes no field owns last.
    void manyFields()
    {
        const Codeplug a = NewImage();
        Codeplug b = a;
        for (const auto& [section, label] : std::initializer_list<std::pair<QString, QString>>{
                 {"channel 2", ""}, {"channel 9", "Alias"}, {"Basic setting/Basic", ""}, {"Alarm", ""},
                 {"dPMR/Contact slot 1", "Name"}, {"channel 40", ""}, {"Band", ""}})
            testfields::Flip(b, FieldOf(section, label));
        // The byte is XORed with 0x5A, which is non-zero, so the byte always changes.
        const int byte = testfields::UnownedByte();
        QVERIFY(byte > 0);
        b.setByte(byte, static_cast<std::uint8_t>(b.byte(byte) ^ 0x5A));

        const std::vector<DifferenceGroup> groups = CompareCodeplugs(a, b);
        QStringList owners;
        QStringList lines;
        for (const DifferenceGroup& group : groups) {
            owners << Q(group.owner);
            for (const DifferenceLine& line : group.lines)
                lines << Q(line.text);
        }
        QCOMPARE(lines, DiffLines(a, b));
        // The band is flipped last but its group comes first, so groups follow the diff's order,
        // not the order of the edits. Channels 2, 9 and 40 share the one "Channel edit" group, and
        // the unowned byte forms a last group with an empty owner.
        QCOMPARE(owners, (QStringList{"Freq Range", "Channel edit", "Basic setting", "Alarm", "dPMR", ""}));
        QCOMPARE(groups[1].lines.size(), std::size_t(3));
        QCOMPARE(groups.back().lines.size(), std::size_t(1));
        QVERIFY(groups.back().lines[0].text.starts_with("byte 0x"));
        // Identical images give no groups at all.
        QVERIFY(CompareCodeplugs(a, a).empty());
    }

    // Every section of the catalogue has an owner, and every owner but the band's list is a
    // dialog of the Edit menu.
    void everySectionHasAnOwner()
    {
        // The band list's owner is added by hand because it is not one of the dialogs that
        // DialogClosings lists.
        std::set<std::string_view> dialogs{kFreqRangeOwner};
        for (const DialogClosing& row : DialogClosings())
            dialogs.insert(row.dialog);
        // A set keeps each section once, since many fields share a section.
        std::set<std::string> sections;
        for (const CatalogueField& field : FieldCatalogue::Get().fields())
            sections.insert(field.section);
        for (const std::string& section : sections) {
            const std::string_view owner = OwnerOfSection(section);
            QVERIFY2(!owner.empty(), section.c_str());
            QVERIFY2(dialogs.count(owner), section.c_str());
        }
    }
};

QTEST_APPLESS_MAIN(TestCodeplugComparison)
#include "test_codeplug_comparison.moc"
