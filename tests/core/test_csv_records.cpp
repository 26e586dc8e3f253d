// Splitting CSV text into records: a quote that is never closed, and values in messages.
#include <QtTest>

#include "values/csv_records.h"

using namespace dpmr;

namespace {

// Each record as "LINE:field|field", or "LINE!reason" for a refused one.
QStringList Described(const std::vector<CsvRecord>& records)
{
    QStringList out;
    for (const CsvRecord& r : records) {
        if (!r.refusal.empty()) {
            out << QString("%1!%2").arg(r.line).arg(QString::fromStdString(r.refusal));
            continue;
        }
        QStringList fields;
        for (const std::string& f : r.fields)
            fields << QString::fromStdString(f);
        out << QString("%1:%2").arg(r.line).arg(fields.join('|'));
    }
    return out;
}

}  // namespace

class TestCsvRecords : public QObject {
    Q_OBJECT

private slots:
    // A quote left open at the end of the text would take every later line into one field:
    // the record it stands in is refused by its line, and the lines after the quote's line
    // are records as usual.
    void unclosedQuote_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("records");
        const QString never = "a quote opened on line %1 is never closed.";
        QTest::newRow("in a middle row")
            << QByteArray("h1,h2\n1,\"open\n2,b\r\n3,c\n")
            << QStringList{"1:h1|h2", "2!" + never.arg(2), "3:2|b", "4:3|c"};
        QTest::newRow("on the last line") << QByteArray("h1,h2\n1,a\n2,\"b")
                                          << QStringList{"1:h1|h2", "2:1|a", "3!" + never.arg(3)};
        QTest::newRow("after a closed quote that spans lines")
            << QByteArray("h\n\"x\ny\",\"open\n5,z\n")
            << QStringList{"1:h", "2!" + never.arg(3), "4:5|z"};
        QTest::newRow("in the header") << QByteArray("\"h1,h2\n1,a\n") << QStringList{"1!" + never.arg(1), "2:1|a"};
        QTest::newRow("closed quotes are no refusal")
            << QByteArray("h\n\"a \"\"b\"\"\nc\",d\n") << QStringList{"1:h", "2:a \"b\"\nc|d"};
    }
    void unclosedQuote()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, records);
        QCOMPARE(Described(SplitCsvRecords(text.toStdString())), records);
    }

    // A value in a message shows every byte: a NUL or a control character no longer cuts the
    // message short or hides in it.
    void valuesInMessages_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QByteArray("Depot 1") << "\"Depot 1\"";
        QTest::newRow("NUL") << QByteArray("Ba\0d", 4) << "\"Ba\\x00d\"";
        QTest::newRow("tab and UTF-8") << QByteArray("a\tM\xC3\xBC") << "\"a\\x09M\\xC3\\xBC\"";
    }
    void valuesInMessages()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(QuotedForMessage(std::string_view(value.constData(), value.size()))), shown);
    }
};

QTEST_APPLESS_MAIN(TestCsvRecords)
#include "test_csv_records.moc"
