// The transfer against the in-memory radio: frames, block counts, the skipped range, band
// stamping, every failure path and cancel.
#include <QtTest>

#include <algorithm>
#include <atomic>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "link/transfer.h"
#include "scripted_radio.h"

using dpmr::Codeplug;
using dpmr::link::Direction;
using dpmr::sim::RadioFault;
using dpmr::sim::RadioModel;
using dpmr::test::RadioLog;
using dpmr::test::ScriptedPort;
using dpmr::test::Pattern;

namespace {

// The rig's radio reports this band, shown as 136-174 MHz in the band-mismatch text.
const dpmr::BandLimits kVhf{13600000, 17400000};

// An image for the radio's band, so that a write is not stopped by the band check.
Codeplug ForVhf(Codeplug image)
{
    // The image is taken by value, so the caller's copy is left alone and a stamped copy is
    // returned.
    dpmr::WriteBandLimits(image, kVhf);
    return image;
}

// Everything a transfer test needs in one place. radio and log are declared before port, so both
// are already built when the constructor hands them to port. The hooks log into the same RadioLog
// as the port, so hook events and port events share one ordered list.
struct Rig {
    std::shared_ptr<RadioModel> radio;
    std::shared_ptr<RadioLog> log = std::make_shared<RadioLog>();
    ScriptedPort port;
    // The transfer is given a pointer to this flag and reads it between blocks. It is atomic
    // because a port tamper callback sets it mid-transfer.
    std::atomic<bool> cancel{false};
    // Each entry is (position, total) in the order the progress hook reported them.
    std::vector<std::pair<int, int>> progress;

    explicit Rig(const Codeplug& memory, RadioFault fault = {})
        : radio(std::make_shared<RadioModel>(memory, kVhf, fault)), port(radio, log)
    {
    }

    dpmr::link::TransferResult run(Direction direction, Codeplug& image, bool writeAnyway = false)
    {
        dpmr::link::TransferHooks hooks;
        // "STARTED" and "MSG:" entries sit among the port's own events, so tests can check their
        // order against frames and CLOSE. notify's second argument, the detail, is dropped.
        hooks.started = [this] { log->add("STARTED"); };
        hooks.cancel = &cancel;
        hooks.progress = [this](int position, int total) { progress.emplace_back(position, total); };
        hooks.notify = [this](const std::string& message, const std::string&) { log->add("MSG:" + message); };
        return dpmr::link::RunTransfer(port, {direction, writeAnyway}, image, hooks);
    }

    // An 11-character frame is four bytes in hex (4 × 2 + 3 spaces). The prefix selects the
    // command byte, so one-byte acknowledges and long data frames drop out.
    std::vector<std::string> blockCommands(const char* prefix)
    {
        std::vector<std::string> out;
        for (const std::string& frame : log->frames())
            if (frame.size() == 11 && frame.rfind(prefix, 0) == 0)
                out.push_back(frame);
        return out;
    }
};

}  // namespace

class TestTransfer : public QObject {
    Q_OBJECT
private slots:
    void readMovesEveryBlock();
    void bandStamping_data();
    void bandStamping();
    void writeSkipsTheReservedRange();
    void failures_data();
    void failures();
    void cancelDuringBlock100_data();
    void cancelDuringBlock100();
    void bandCheckBeforeWrite_data();
    void bandCheckBeforeWrite();
};

void TestTransfer::readMovesEveryBlock()
{
    const Codeplug radioMemory = Pattern(3);
    Rig rig(radioMemory);
    // The image starts filled with a different pattern, so the untouched header area can be told
    // apart from bytes that were read.
    Codeplug image = Pattern(200);
    const Codeplug before = image;

    const auto result = rig.run(Direction::Read, image);
    QVERIFY(result.ok);
    QVERIFY(result.message.empty());

    const auto frames = rig.log->frames();
    // Handshake: the seven wake-up bytes one at a time, then "M" STX, then the acknowledge.
    const std::vector<std::string> handshake{"02", "50", "52", "4F", "47", "52", "41", "4D 02", "41"};
    QVERIFY(std::equal(handshake.begin(), handshake.end(), frames.begin()));
    const auto commands = rig.blockCommands("52 ");
    // Read blocks run from 0x0100 to 0x3FE0 in steps of 32, which is 504 commands.
    QCOMPARE(commands.size(), std::size_t(504));
    QCOMPARE(commands.front(), std::string("52 01 00 20"));
    QCOMPARE(commands.back(), std::string("52 3F E0 20"));
    QCOMPARE(frames.back(), std::string("45 4E 44 52"));  // ENDR
    QCOMPARE(rig.log->all().back(), std::string("CLOSE"));

    // Bytes 0x0100.. come from the radio (its band area is programmed, so kept as read);
    // the header area is never transferred.
    for (int i = 0; i < dpmr::kImageSize; ++i)
        QCOMPARE(image.byte(i), i < 0x100 ? before.byte(i) : radioMemory.byte(i));

    // There is one progress report per block, ending at (504, 504).
    QCOMPARE(rig.progress.size(), std::size_t(504));
    QCOMPARE(rig.progress.back(), std::make_pair(504, 504));
    QCOMPARE(dpmr::link::PercentText(rig.progress.back().first, 504), std::string("100%"));
    // 252 of 504 blocks gives "50%".
    QCOMPARE(dpmr::link::PercentText(252, 504), std::string("50%"));
}

void TestTransfer::bandStamping_data()
{
    QTest::addColumn<QByteArray>("radioBand");  // radio's bytes 0x3FA0..0x3FA7
    QTest::addColumn<QByteArray>("expected");   // image bytes after the read

    // These are the same bytes the "same band" row of the band check accepts for this radio, so
    // the stamp is the radio's own band.
    const QByteArray stamped = QByteArray::fromHex("0000601300004017");
    // Across these rows, stamping follows byte 0x3FA3 being 0xFF. A blank area elsewhere with
    // 0x3FA3 programmed keeps the bytes read.
    QTest::newRow("blank area takes the identification") << QByteArray(8, '\xFF') << stamped;
    QTest::newRow("only byte 0x3FA3 blank still stamps") << QByteArray::fromHex("000000FF00000047") << stamped;
    QTest::newRow("programmed area is kept") << QByteArray::fromHex("0000004400000047")
                                             << QByteArray::fromHex("0000004400000047");
    // left(4) plus four 0xFF bytes builds the same eight bytes as the expected column.
    QTest::newRow("blank upper half only is kept") << QByteArray::fromHex("00000044FFFFFFFF").left(4)
                                                          + QByteArray(4, '\xFF')
                                                   << QByteArray::fromHex("00000044FFFFFFFF");
}

void TestTransfer::bandStamping()
{
    QFETCH(QByteArray, radioBand);
    QFETCH(QByteArray, expected);
    Codeplug radioMemory = Pattern(9);
    // Only the eight band bytes are overwritten; the rest of the radio keeps Pattern(9).
    for (int i = 0; i < 8; ++i)
        radioMemory.setByte(0x3FA0 + i, static_cast<std::uint8_t>(radioBand[i]));
    Rig rig(radioMemory);
    Codeplug image;
    QVERIFY(rig.run(Direction::Read, image).ok);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(image.byte(0x3FA0 + i), static_cast<std::uint8_t>(expected[i]));
}

void TestTransfer::writeSkipsTheReservedRange()
{
    // A blank radio makes it visible which bytes the write reached.
    const Codeplug radioBefore;  // blank
    Rig rig(radioBefore);
    Codeplug image = ForVhf(Pattern(77));
    const Codeplug before = image;

    const auto result = rig.run(Direction::Write, image);
    QVERIFY(result.ok);
    // A write must not change the caller's image.
    QVERIFY(image == before);

    const auto commands = rig.blockCommands("57 ");
    // The 8 blocks of 0x3E00..0x3EFF are skipped, so 504 - 8 = 496 block commands go out.
    QCOMPARE(commands.size(), std::size_t(496));
    QCOMPARE(commands.front(), std::string("57 01 00 20"));
    // 0x3DE0 is the last block before the skipped range, and the very next command jumps to
    // 0x3F00.
    const auto jump = std::find(commands.begin(), commands.end(), std::string("57 3D E0 20"));
    QVERIFY(jump != commands.end());
    QCOMPARE(*(jump + 1), std::string("57 3F 00 20"));
    QCOMPARE(commands.back(), std::string("57 3F E0 20"));
    QCOMPARE(rig.log->frames().back(), std::string("45 4E 44 57"));  // ENDW

    const Codeplug& radio = rig.radio->memory();
    for (int i = 0; i < dpmr::kImageSize; ++i) {
        // Only addresses sent by the write may differ from the blank radio. The header and the
        // skipped range must stay as they were.
        const bool sent = i >= 0x100 && (i < 0x3E00 || i >= 0x3F00);
        QCOMPARE(radio.byte(i), sent ? image.byte(i) : radioBefore.byte(i));
    }
    QCOMPARE(rig.progress.back(), std::make_pair(496, 496));
}

void TestTransfer::failures_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("setup");  // "open-fails", "short-id" or ""
    QTest::addColumn<QString>("message");
    // A failed read still sends ENDW before its message, and a failed write sends it after.
    // Failures in the handshake or identification send no end frame.
    QTest::addColumn<QString>("endFrame");  // "before", "after" the message, or "none"

    const QString comm = "Communication error";
    QTest::newRow("read: port cannot be opened") << false << "none" << "open-fails" << "Could not open the port" << "none";
    QTest::newRow("write: port cannot be opened") << true << "none" << "open-fails" << "Could not open the port" << "none";
    QTest::newRow("read: no wake-up answer") << false << "no-wakeup-answer" << "" << comm << "none";
    QTest::newRow("write: no wake-up answer") << true << "no-wakeup-answer" << "" << comm << "none";
    QTest::newRow("read: short identification") << false << "none" << "short-id" << comm << "none";
    QTest::newRow("read: wrong acknowledge after identification") << false << "bad-ack-after-id" << "" << comm << "none";
    QTest::newRow("write: wrong acknowledge after identification") << true << "bad-ack-after-id" << "" << comm << "none";
    QTest::newRow("read: wrong acknowledge at block 5") << false << "bad-ack-at-block:5" << "" << comm << "before";
    QTest::newRow("read: short reply at block 5") << false << "short-reply-at-block:5" << "" << comm << "before";
    QTest::newRow("read: garbage at block 5") << false << "garbage-at-block:5" << "" << comm << "before";
    QTest::newRow("read: hang-up at block 3") << false << "hangup-at-block:3" << "" << comm << "before";
    QTest::newRow("read: fails at the last block") << false << "bad-ack-at-block:504" << "" << comm << "before";
    QTest::newRow("write: wrong acknowledge at block 5") << true << "bad-ack-at-block:5" << "" << comm << "after";
    QTest::newRow("write: no acknowledge at block 5") << true << "short-reply-at-block:5" << "" << comm << "after";
    QTest::newRow("write: garbage at block 496") << true << "garbage-at-block:496" << "" << comm << "after";
}

void TestTransfer::failures()
{
    QFETCH(bool, write);
    QFETCH(QString, fault);
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(QString, endFrame);

    const auto parsed = RadioFault::parse(fault.toStdString());
    QVERIFY(parsed);
    Rig rig(Pattern(5), *parsed);
    if (setup == "open-fails")
        rig.port.openError = "/dev/ttyUSB9: No such file or directory";
    if (setup == "short-id")
        rig.port.tamper = [](std::vector<std::uint8_t>& answer) {
            if (answer.size() == 16)
                answer.resize(10);
        };
    Codeplug image = ForVhf(Pattern(111));
    const Codeplug before = image;

    const auto result = rig.run(write ? Direction::Write : Direction::Read, image);
    QVERIFY(!result.ok);
    QVERIFY(!result.cancelled);
    QCOMPARE(QString::fromStdString(result.message), message);
    QVERIFY(image == before);  // a failed read leaves the image exactly as it was

    const auto events = rig.log->all();
    const auto shown = std::find(events.begin(), events.end(), "MSG:" + message.toStdString());
    QVERIFY(shown != events.end());
    // Exactly one message is shown, whatever the failure.
    QCOMPARE(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("MSG:", 0) == 0; }), 1);
    const std::string endw = "W:45 4E 44 57";
    QVERIFY(std::find(events.begin(), events.end(), "W:45 4E 44 52") == events.end());  // never ENDR
    const auto endwAt = std::find(events.begin(), events.end(), endw);
    if (endFrame == "none")
        QVERIFY(endwAt == events.end());
    else
        QCOMPARE(endwAt < shown, endFrame == "before");
    if (endFrame != "none")
        QCOMPARE(std::count(events.begin(), events.end(), endw), 1);

    if (setup == "open-fails") {
        // On an open failure the only entry is the MSG. No port events or CLOSE are logged.
        QCOMPARE(events.size(), std::size_t(1));  // the message only: nothing opened, nothing sent
        QCOMPARE(result.detail, rig.port.openError);
    } else {
        QCOMPARE(events.back(), std::string("CLOSE"));
    }
    if (fault == "no-wakeup-answer")  // four attempts of the seven bytes, no more
        QCOMPARE(std::count(events.begin(), events.end(), std::string("W:02")), 4);

    // What the caller learns about the radio's state: the blocks that went out, and whether
    // the transfer got past the handshake (a write's backup is made only then).
    const auto commands = rig.blockCommands(write ? "57 " : "52 ");
    // blocksSent must match the block commands actually written, including the one that failed.
    QCOMPARE(result.blocksSent, static_cast<int>(commands.size()));
    const auto startedAt = std::find(events.begin(), events.end(), std::string("STARTED"));
    QCOMPARE(startedAt != events.end(), !commands.empty());
    if (!commands.empty())
        QVERIFY(startedAt < std::find(events.begin(), events.end(), "W:" + commands.front()));
}

void TestTransfer::cancelDuringBlock100_data()
{
    QTest::addColumn<bool>("write");
    QTest::newRow("read") << false;
    QTest::newRow("write") << true;
}

void TestTransfer::cancelDuringBlock100()
{
    QFETCH(bool, write);
    Rig rig(Pattern(1));
    // "Cancel" pressed while block 100 is on its way: it completes, then the transfer stops.
    int commands = 0;
    rig.port.tamper = [&](std::vector<std::uint8_t>&) {
        // The nine handshake frames come first, then two per block. The 209th call therefore falls
        // inside block 100, and that block still completes before the flag is seen.
        if (++commands == 9 + 2 * 100)  // wake-up and acknowledge, then two writes per block
            rig.cancel = true;
    };
    Codeplug image = ForVhf(Pattern(50));
    const Codeplug before = image;
    const auto result = rig.run(write ? Direction::Write : Direction::Read, image);
    QVERIFY(!result.ok);
    QVERIFY(result.cancelled);
    QVERIFY(result.message.empty());
    // Exactly 100 block commands went out, and the last progress report was 100.
    QCOMPARE(rig.blockCommands(write ? "57 " : "52 ").size(), std::size_t(100));
    QCOMPARE(rig.progress.back().first, 100);
    // A cancelled read also ends with ENDW, never ENDR.
    QCOMPARE(rig.log->frames().back(), std::string("45 4E 44 57"));
    QCOMPARE(rig.log->all().back(), std::string("CLOSE"));
    // Even a cancelled read leaves the caller's image untouched.
    QVERIFY(image == before);
    if (write)  // the hundred blocks sent are in the radio
        QCOMPARE(rig.radio->memory().byte(0x0100 + 99 * 32), before.byte(0x0100 + 99 * 32));
}

void TestTransfer::bandCheckBeforeWrite_data()
{
    QTest::addColumn<QByteArray>("bandBytes");  // the codeplug's 0x3FA0..0x3FA7
    QTest::addColumn<bool>("writeAnyway");
    QTest::addColumn<QString>("mismatch");      // the text asked about, empty when none

    const QByteArray uhf = QByteArray::fromHex("0000004000000047");
    const QString text = "The radio reports 136-174 MHz but this codeplug is for 400-470 MHz.";
    QTest::newRow("other band: stopped") << uhf << false << text;
    QTest::newRow("other band, written anyway") << uhf << true << QString();
    QTest::newRow("same band") << QByteArray::fromHex("0000601300004017") << false << QString();
    QTest::newRow("lower limit differs by 100 kHz") << QByteArray::fromHex("0000611300004017") << false
                                                   << "The radio reports 136-174 MHz but this codeplug is for "
                                                      "136.1-174 MHz.";
    // A band area of all 0xFF bytes gives nothing to compare, so the write goes ahead.
    QTest::newRow("blank band area compares with nothing") << QByteArray(8, '\xFF') << false << QString();
}

void TestTransfer::bandCheckBeforeWrite()
{
    QFETCH(QByteArray, bandBytes);
    QFETCH(bool, writeAnyway);
    QFETCH(QString, mismatch);
    const Codeplug radioBefore = Pattern(3);
    Rig rig(radioBefore);  // reports 136-174 MHz
    // Only the eight band bytes are set; the rest is Pattern(60).
    Codeplug image = Pattern(60);
    for (int i = 0; i < 8; ++i)
        image.setByte(0x3FA0 + i, static_cast<std::uint8_t>(bandBytes[i]));

    const auto result = rig.run(Direction::Write, image, writeAnyway);
    const auto events = rig.log->all();
    // With no mismatch the write runs in full: 496 blocks and no bandMismatch.
    if (mismatch.isEmpty()) {
        QVERIFY(result.ok);
        QVERIFY(!result.bandMismatch);
        QCOMPARE(rig.blockCommands("57 ").size(), std::size_t(496));
        return;
    }
    QVERIFY(!result.ok);
    QVERIFY(!result.cancelled);
    // The mismatch is returned rather than notified, so the caller can ask and rerun with
    // writeAnyway.
    QVERIFY(result.message.empty());  // nothing shown by the link: the caller asks
    QVERIFY(result.bandMismatch);
    QCOMPARE(result.bandMismatch->radio, kVhf);
    // Both limits are carried: the radio's reported band and the band read back from the image.
    QCOMPARE(result.bandMismatch->codeplug, dpmr::ReadBandLimits(image));
    QCOMPARE(QString::fromStdString(dpmr::link::BandMismatchText(*result.bandMismatch)), mismatch);
    QCOMPARE(result.blocksSent, 0);
    // Handshake, identification and its acknowledge, then straight to the end frame.
    const auto frames = rig.log->frames();
    QCOMPARE(frames.back(), std::string("45 4E 44 57"));
    // The identification frame and its acknowledge are the last frames before ENDW, so no block
    // was sent.
    QCOMPARE(frames[frames.size() - 2], std::string("41"));
    QCOMPARE(frames[frames.size() - 3], std::string("4D 02"));
    QVERIFY(rig.blockCommands("57 ").empty());
    QCOMPARE(events.back(), std::string("CLOSE"));
    QVERIFY(std::none_of(events.begin(), events.end(),
                         [](const std::string& e) { return e.rfind("MSG:", 0) == 0 || e == "STARTED"; }));
    // The radio's memory is unchanged and no progress was reported.
    QVERIFY(rig.radio->memory() == radioBefore);
    QVERIFY(rig.progress.empty());
}

QTEST_GUILESS_MAIN(TestTransfer)
#include "test_transfer.moc"
