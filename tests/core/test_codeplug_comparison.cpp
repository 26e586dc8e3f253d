// The comparison's groups: the lines `diff` prints, in its order, under the dialog that
// shows each field, with where in that dialog the field sits; bytes no field owns last.
#include <QtTest>

#include <set>

#include "codeplug/codeplug.h"
#include "operations/codeplug_comparison.h"
#include "operations/dialog_closing.h"
#include "operations/field_catalogue.h"
#include "operations/new_codeplug.h"

using namespace dpmr;

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

const CatalogueField& Field(std::string_view section, std::string_view label)
{
    const FieldCatalogue& catalogue = FieldCatalogue::Get();
    const int index = catalogue.find(section, label);
    Q_ASSERT(index >= 0);
    return catalogue.fields()[static_cast<std::size_t>(index)];
}

// The first field of a section, or the field of that label.
const CatalogueField& FieldOf(const QString& section, const QString& label)
{
    if (!label.isEmpty())
        return Field(section.toStdString(), label.toStdString());
    for (const CatalogueField& field : FieldCatalogue::Get().fields())
        if (field.section == section.toStdString())
            return field;
    qFatal("no section %s", qPrintable(section));
}

// Flips the lowest bit the field owns.
void Change(Codeplug& image, const CatalogueField& f)
{
    if (f.codec) {
        image.setByte(f.offset, image.byte(f.offset) ^ 1);
        return;
    }
    const settings::Place& where = f.field->where;
    if (where.kind == settings::Place::Kind::Run) {
        const int offset = f.bases[static_cast<std::size_t>(where.base)] + where.offset;
        image.setByte(offset, image.byte(offset) ^ 1);
        return;
    }
    settings::WritePlace(image, where, f.bases, settings::ReadPlace(image, where, f.bases) ^ 1);
}

int UnownedByte()
{
    const auto owned = FieldCatalogue::Get().ownedMask();
    for (int i = 0x100; i < kImageSize; ++i)
        if (owned[static_cast<std::size_t>(i)] == 0)
            return i;
    return -1;
}

Codeplug NewImage()
{
    Codeplug image;
    WriteNewCodeplugDefaults(image, kStartupBand);
    return image;
}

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
        QTest::newRow("PMS entry") << "PMS ch/3" << "" << "PMS ch" << "" << 0 << 3 << QString::fromStdString(std::string(FieldOf("PMS ch/3", {}).field->key));
        QTest::newRow("settings page") << "Alarm" << "" << "Alarm" << "" << 0 << 0 << QString::fromStdString(std::string(FieldOf("Alarm", {}).field->key));
        QTest::newRow("tab") << "Basic setting/Side Key/P0" << "" << "Basic setting" << "Side Key/P0" << 0 << 0 << QString::fromStdString(std::string(FieldOf("Basic setting/Side Key/P0", {}).field->key));
        QTest::newRow("one-key call") << "Basic setting/One key 2" << "" << "Basic setting" << "One key 2" << 0 << 2 << "callMode";
        QTest::newRow("auto dial") << "DTMF/Auto dial" << "4" << "DTMF" << "Auto dial" << 0 << 4 << "4";
        QTest::newRow("contact") << "dPMR/Contact slot 3" << "Name" << "dPMR" << "Contact slot 3" << 0 << 0 << "name";
        QTest::newRow("contact number (a run)") << "dPMR/Contact slot 3" << "Number" << "dPMR" << "Contact slot 3" << 0 << 0 << "";
        QTest::newRow("group list") << "dPMR/Group rx list 2" << "" << "dPMR" << "Group rx list 2" << 0 << 0 << "";
    }
    void oneField()
    {
        QFETCH(QString, section);
        QFETCH(QString, label);
        const Codeplug a = NewImage();
        Codeplug b = a;
        Change(b, FieldOf(section, label));
        const std::vector<DifferenceGroup> groups = CompareCodeplugs(a, b);
        QCOMPARE(groups.size(), std::size_t(1));
        QCOMPARE(groups[0].lines.size(), std::size_t(1));
        const DifferenceLine& line = groups[0].lines[0];
        QCOMPARE(QStringList{Q(line.text)}, DiffLines(a, b));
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
            Change(b, FieldOf(section, label));
        const int byte = UnownedByte();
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
        QCOMPARE(owners, (QStringList{"Freq Range", "Channel edit", "Basic setting", "Alarm", "dPMR", ""}));
        QCOMPARE(groups[1].lines.size(), std::size_t(3));
        QCOMPARE(groups.back().lines.size(), std::size_t(1));
        QVERIFY(groups.back().lines[0].text.starts_with("byte 0x"));
        QVERIFY(CompareCodeplugs(a, a).empty());
    }

    // Every section of the catalogue has an owner, and every owner but the band's list is a
    // dialog of the Edit menu.
    void everySectionHasAnOwner()
    {
        std::set<std::string_view> dialogs{kFreqRangeOwner};
        for (const DialogClosing& row : DialogClosings())
            dialogs.insert(row.dialog);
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
