// The serial trace around the in-memory radio: both directions with their times, in the
// order the bytes moved, short and missing answers, tags, and the log file's own failures.
#include <QtTest>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "codeplug/codeplug.h"
#include "link/trace_port.h"
#include "link/transfer.h"
#include "scripted_radio.h"

using dpmr::Codeplug;
using dpmr::link::Direction;
using dpmr::link::TraceLog;
using dpmr::link::TracePort;
using dpmr::sim::RadioFault;
using dpmr::sim::RadioModel;
using dpmr::test::RadioLog;
using dpmr::test::ScriptedPort;

namespace {

// The band the simulated radio in this file reports, in the same units that the dialog test's
// 400-470 MHz radio uses.
const dpmr::BandLimits kUhf{40000000, 47000000};

// Returns an empty list when the file cannot be opened, so a missing log fails the later
// comparisons instead of crashing. Latin-1 maps every byte to a character, and SkipEmptyParts
// drops the empty piece after the final newline.
QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The lines without their times.
QStringList Untimed(const QStringList& lines)
{
    // Strips only a leading "seconds.mmm " time, so lines without one, such as a "#" heading, pass
    // through unchanged. It is static, so it is compiled once for all calls.
    static const QRegularExpression time(QStringLiteral("^\\d+\\.\\d{3} "));
    QStringList out;
    for (const QString& line : lines)
        out << QString(line).remove(time);
    return out;
}

// Puts a radio holding Pattern(5) behind a ScriptedPort and wraps that port in a TracePort writing
// to path. Without append the file starts empty. The log lives until RunTransfer has returned, and
// qFatal stops the whole run if it cannot be opened. The transfer gets no hooks.
dpmr::link::TransferResult RunTraced(const QString& path, RadioFault fault, Direction direction, Codeplug& image,
                                     bool append = false, const std::string& tag = {})
{
    auto radio = std::make_shared<RadioModel>(dpmr::test::Pattern(5), kUhf, fault);
    ScriptedPort port(radio, std::make_shared<RadioLog>());
    std::string error;
    const std::unique_ptr<TraceLog> log = TraceLog::open(path.toStdString(), append, error);
    if (!log)
        qFatal("trace log: %s", error.c_str());
    TracePort traced(port, *log, tag);
    return dpmr::link::RunTransfer(traced, {direction}, image, {});
}

}  // namespace

// All slots share dir_, so a file name reused across data rows, such as fault.txt, is rewritten on
// each run.
class TestTracePort : public QObject {
    Q_OBJECT
private slots:
    void readIsLoggedBothWays();
    void shortAndMissingAnswers_data();
    void shortAndMissingAnswers();
    void appendTagsAndHeading();
    void logThatCannotBeOpened();

private:
    QTemporaryDir dir_;
};

void TestTracePort::readIsLoggedBothWays()
{
    const QString path = dir_.filePath(QStringLiteral("read.txt"));
    Codeplug image;
    QVERIFY(RunTraced(path, {}, Direction::Read, image).ok);
    const QStringList lines = ReadLines(path);

    // Every line is "seconds.milliseconds" and an event, and times never go backwards.
    static const QRegularExpression form(QStringLiteral("^(\\d+\\.\\d{3}) (open|close|> [0-9A-F ]+|< [0-9A-F ]+)$"));
    // Starting at zero means the first time only has to be non-negative.
    double last = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = form.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        const double t = match.captured(1).toDouble();
        QVERIFY(t >= last);
        last = t;
    }

    // After "open" come the seven wake-up bytes, one write each, and the radio's single-byte
    // answer. Then "4D 02" draws the 16-byte identification, an acknowledge is exchanged, and the
    // first block request follows for address 0x0100, length 0x20.
    const QStringList events = Untimed(lines);
    const QStringList start{"open", "> 02", "> 50", "> 52", "> 4F", "> 47", "> 52", "> 41", "< 41", "> 4D 02",
                            "< 44 50 4D 52 2D 53 49 4D 01 05 06 00 90 01 D6 01", "> 41", "< 41", "> 52 01 00 20"};
    QCOMPARE(events.mid(0, start.size()), start);
    // The first block's reply: its 4-byte header and its 32 data bytes, as the link reads them.
    const QString data = QString::fromStdString(dpmr::link::HexBytes(dpmr::test::Pattern(5).range(0x100, 32)));
    // The reply header and the 32 data bytes arrive as two reads, so they make two lines, followed
    // by the per-block acknowledge exchange.
    QCOMPARE(events.mid(start.size(), 4), (QStringList{"< 57 01 00 20", "< " + data, "> 41", "< 41"}));
    // The "> 52 " prefix with its trailing space excludes the lone wake-up byte "> 52". The count
    // is 504 because (0x4000 - 0x0100) / 32 = 504 blocks.
    QCOMPARE(events.filter(QRegularExpression(QStringLiteral("^> 52 "))).size(), 504);
    QCOMPARE(events.mid(events.size() - 2), (QStringList{"> 45 4E 44 52", "close"}));
}

void TestTracePort::shortAndMissingAnswers_data()
{
    QTest::addColumn<QString>("fault");
    // In the half-block row the ending follows the hex of the 16 bytes that did arrive, hence its
    // leading spaces.
    QTest::addColumn<QString>("ending");  // of the line that shows what came back
    QTest::newRow("silent radio") << "no-wakeup-answer" << "< (nothing: 0 of 1 bytes within the time-out)";
    QTest::newRow("half a block") << "short-reply-at-block:2" << "  (16 of 32 bytes within the time-out)";
}

void TestTracePort::shortAndMissingAnswers()
{
    QFETCH(QString, fault);
    QFETCH(QString, ending);
    const QString path = dir_.filePath(QStringLiteral("fault.txt"));
    Codeplug image;
    QVERIFY(!RunTraced(path, *RadioFault::parse(fault.toStdString()), Direction::Read, image).ok);
    const QStringList events = Untimed(ReadLines(path));
    qsizetype at = -1;
    for (qsizetype i = 0; i < events.size() && at < 0; ++i)
        if (events[i].endsWith(ending))
            at = i;
    QVERIFY2(at > 0, qPrintable(events.join('\n')));
    if (fault == "no-wakeup-answer") {
        // Each handshake attempt starts with one "> 02", so the count equals the number of
        // attempts.
        QCOMPARE(events.count(QStringLiteral("> 02")), dpmr::link::kHandshakeAttempts);
    } else {
        // The header came whole; the data read got half of what it asked for.
        QCOMPARE(events.mid(at - 2, 2), (QStringList{"> 52 01 20 20", "< 57 01 20 20"}));
    }
    // "close" is logged even when the transfer fails.
    QCOMPARE(events.last(), QStringLiteral("close"));
}

void TestTracePort::appendTagsAndHeading()
{
    const QString path = dir_.filePath(QStringLiteral("append.txt"));
    Codeplug image;
    QVERIFY(RunTraced(path, {}, Direction::Read, image).ok);
    // This is the line count of a fresh, fault-free read, reused at the end to show truncation.
    const qsizetype first = ReadLines(path).size();
    {
        std::string error;
        const auto log = TraceLog::open(path.toStdString(), /*append=*/true, error);
        QVERIFY(log);
        // The heading is written as "# date time text" with no elapsed time, as the pattern below
        // checks.
        log->heading("write on /dev/ttyUSB1");
    }
    // The write fails at the wake-up, so the band check never matters here. The tag makes
    // TracePort put "ttyUSB1" after every time.
    QVERIFY(RunTraced(path, RadioFault{RadioFault::Kind::NoWakeupAnswer, 0}, Direction::Write, image, true,
                      "ttyUSB1")
                .message == dpmr::link::kCommunicationErrorText);
    const QStringList lines = ReadLines(path);
    // More than two lines means the heading plus at least two traced lines were appended after the
    // first run.
    QVERIFY(lines.size() > first + 2);
    QVERIFY2(QRegularExpression(QStringLiteral("^# \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d write on /dev/ttyUSB1$"))
                 .match(lines[first])
                 .hasMatch(),
             qPrintable(lines[first]));
    // Starts after the heading: every appended event line carries the tag.
    for (qsizetype i = first + 1; i < lines.size(); ++i)
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3} ttyUSB1 ")).match(lines[i]).hasMatch(),
                 qPrintable(lines[i]));
    // A new log replaces the old one.
    QVERIFY(RunTraced(path, {}, Direction::Read, image).ok);
    // The same radio and fault-free read give the same line count once the file is rewritten
    // without append.
    QCOMPARE(ReadLines(path).size(), first);
}

void TestTracePort::logThatCannotBeOpened()
{
    std::string error;
    const QString path = dir_.filePath(QStringLiteral("no-such-folder/trace.txt"));
    // A file inside a missing folder cannot be created, so open returns null and fills error.
    QVERIFY(!TraceLog::open(path.toStdString(), false, error));
    // The error text begins with the path and ": ".
    QVERIFY2(QString::fromStdString(error).startsWith(path + ": "), error.c_str());
}

QTEST_GUILESS_MAIN(TestTracePort)
#include "test_trace_port.moc"
