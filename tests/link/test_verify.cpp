// Read-back verification: which blocks are compared, how differences are named, and a
// verified write against the in-memory radio (a good one, one that alters a block, one that
// fails or is cancelled during the read-back).
#include <QtTest>

#include <atomic>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "link/transfer.h"
#include "link/verify.h"
#include "scripted_radio.h"

using dpmr::Codeplug;
using dpmr::link::Direction;
using dpmr::sim::RadioFault;
using dpmr::sim::RadioModel;
using dpmr::test::Pattern;
using dpmr::test::RadioLog;
using dpmr::test::ScriptedPort;

namespace {

// The same limits the emulator uses by default. ToWrite stores them in the image, and the model is
// built with them.
const dpmr::BandLimits kUhf{40000000, 47000000};

// Takes the image by value, so the caller's copy stays as it was. Each listed byte is replaced by
// its complement, so it always differs from the original. An offset listed twice flips back.
Codeplug Flipped(Codeplug image, std::initializer_list<int> offsets)
{
    for (const int offset : offsets)
        image.setByte(offset, static_cast<std::uint8_t>(~image.byte(offset)));
    return image;
}

// Runs a whole verified write in its constructor and keeps what the hooks reported, so each test
// only inspects the fields afterwards.
struct VerifiedWrite {
    std::shared_ptr<RadioLog> log = std::make_shared<RadioLog>();
    std::vector<std::string> messages;
    std::vector<std::pair<int, int>> progress;
    int verifyingAt = -1;  // the progress position when the read-back began
    std::atomic<bool> cancel{false};
    int cancelAt = 0;      // set cancel once progress reaches this (0: never)
    dpmr::link::TransferResult result;

    // A default fault and a cancelAtPosition of 0 give a radio that behaves well and a run that is
    // never cancelled.
    VerifiedWrite(const Codeplug& image, RadioFault fault = {}, int cancelAtPosition = 0) : cancelAt(cancelAtPosition)
    {
        // The radio starts from its own memory, Pattern(77), rather than from the image that is
        // about to be written.
        auto radio = std::make_shared<RadioModel>(Pattern(77), kUhf, fault);
        ScriptedPort port(radio, log);
        dpmr::link::TransferHooks hooks;
        hooks.cancel = &cancel;
        // Records every progress call. With cancelAt 600 the flag is raised 104 blocks into the
        // read-back, because the write itself ends at 496.
        hooks.progress = [this](int position, int total) {
            progress.emplace_back(position, total);
            if (cancelAt > 0 && position >= cancelAt)
                cancel = true;
        };
        // Records the last progress position before the read-back began, or 0 if no progress call
        // came first.
        hooks.verifying = [this] { verifyingAt = progress.empty() ? 0 : progress.back().first; };
        hooks.notify = [this](const std::string& message, const std::string&) { messages.push_back(message); };
        dpmr::link::TransferRequest request{Direction::Write, false, /*verify=*/true};
        // RunTransfer gets a copy, so the tests compare the radio against the image exactly as it
        // was passed in.
        Codeplug copy = image;
        result = dpmr::link::RunTransfer(port, request, copy, hooks);
        // Taken after RunTransfer returns, so it shows the radio's memory at the end of the whole
        // session.
        radioMemory = radio->memory();
    }
    Codeplug radioMemory;
};

Codeplug ToWrite()
{
    Codeplug image = Pattern(9);
    dpmr::WriteBandLimits(image, kUhf);
    return image;
}

}  // namespace

class TestVerify : public QObject {
    Q_OBJECT
private slots:
    void differencesAreNamed();
    void places_data();
    void places();
    void longListsAreCut();
    void goodRadio();
    void radioThatAltersABlock();
    void readBackThatFails_data();
    void readBackThatFails();
};

void TestVerify::differencesAreNamed()
{
    const Codeplug sent = Pattern(1);
    // 0x3E10 lies in the range a write never sends: the radio's own bytes there are no fault.
    const Codeplug back = Flipped(sent, {0x0105, 0x0106, 0x0107, 0x0117, 0x0118, 0x1690, 0x2300, 0x3190, 0x3E10});
    const auto differences = dpmr::link::CompareWrittenBlocks(sent, back);
    QCOMPARE(differences.size(), std::size_t(4));
    QCOMPARE(differences[0].address, 0x0100);
    QCOMPARE(differences[0].offsets, (std::vector<int>{0x0105, 0x0106, 0x0107, 0x0117, 0x0118}));
    QCOMPARE(QString::fromStdString(dpmr::link::DifferencesText(differences)),
             QStringLiteral("block 0x0100: 0x0105-0x0107 (channel 1), 0x0117 (channel 1), 0x0118 (channel 2)\n"
                            "block 0x1680: 0x1690 (contact slot 2)\n"
                            "block 0x2300: 0x2300\n"
                            "block 0x3180: 0x3190 (channel 2 alias)"));
    QCOMPARE(dpmr::link::VerifyFailedText(differences),
             std::string("The radio does not hold what was written: 4 blocks differ."));
    // 0x0000, 0x00FF and 0x3EFF all lie outside what a write sends, so differences there are not
    // reported.
    QVERIFY(dpmr::link::CompareWrittenBlocks(sent, Flipped(sent, {0x0000, 0x00FF, 0x3EFF})).empty());
}

void TestVerify::places_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("place");
    QTest::newRow("first channel") << 0x0100 << "channel 1";
    // Channel 199 ends at 0x0100 + 199 * 24 - 1 = 0x13A7, and the next row shows that the VFO
    // begins at the byte right after it.
    QTest::newRow("last byte of channel 199") << 0x13A7 << "channel 199";
    QTest::newRow("VFO") << 0x13A8 << "VFO";
    QTest::newRow("PMS 10") << 0x1408 << "PMS 10";
    QTest::newRow("radio id") << 0x152E << "dPMR basic settings";
    QTest::newRow("last contact slot") << 0x1A7F << "contact slot 64";
    QTest::newRow("message 16") << 0x2200 << "message 16";
    QTest::newRow("group list 16") << 0x2D38 << "group receive list 16";
    QTest::newRow("first alias") << 0x3180 << "channel 1 alias";
    // 16-byte aliases from 0x3180 end at 0x3180 + 199 * 16 - 1 = 0x3DEF, so 0x3DF0 in the last row
    // belongs to no place.
    QTest::newRow("last alias byte") << 0x3DEF << "channel 199 alias";
    QTest::newRow("band limits") << 0x3FA7 << "band limits";
    QTest::newRow("nobody's byte") << 0x3DF0 << "";
}

void TestVerify::places()
{
    QFETCH(int, offset);
    QFETCH(QString, place);
    QCOMPARE(QString::fromStdString(dpmr::link::PlaceOfOffset(offset)), place);
}

void TestVerify::longListsAreCut()
{
    const Codeplug sent = Pattern(2);
    Codeplug back = sent;
    // Flips are 32 bytes apart, so each of the 14 lands in its own block.
    for (int block = 0; block < 14; ++block)
        back = Flipped(back, {0x0100 + 32 * block});
    const QStringList lines =
        QString::fromStdString(dpmr::link::DifferencesText(dpmr::link::CompareWrittenBlocks(sent, back), 12))
            .split(QLatin1Char('\n'));
    // With the limit at 12, the text has 12 block lines plus one closing line for the 2 blocks
    // left over.
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.last(), QStringLiteral("... and 2 more blocks"));
}

void TestVerify::goodRadio()
{
    const Codeplug image = ToWrite();
    VerifiedWrite run(image);
    QVERIFY(run.result.ok);
    QVERIFY(run.result.writeCompleted);
    QVERIFY(run.result.verified);
    QVERIFY(run.result.differences.empty());
    QVERIFY(run.messages.empty());
    QCOMPARE(run.result.blocksSent, 496);  // the read-back is not counted
    // The write, its end frame and the port closed; then the port again and a whole read.
    const auto events = run.log->all();
    const auto endWrite = std::find(events.begin(), events.end(), "W:45 4E 44 57");
    QVERIFY(endWrite != events.end());
    QCOMPARE(*(endWrite + 1), std::string("CLOSE"));
    QCOMPARE(*(endWrite + 2), std::string("OPEN"));
    // Searching from the end frame onwards counts only the read-back, which gives one such request
    // for each of the 504 blocks.
    QCOMPARE(std::count_if(endWrite, events.end(), [](const std::string& e) { return e.rfind("W:52 ", 0) == 0; }), 504);
    QCOMPARE(events[events.size() - 2], std::string("W:45 4E 44 52"));
    QCOMPARE(events.back(), std::string("CLOSE"));
    // One progress line through both: 496 written, then 504 read back.
    QCOMPARE(run.progress.size(), std::size_t(1000));
    QCOMPARE(run.verifyingAt, 496);
    QCOMPARE(run.progress.back(), std::make_pair(1000, 1000));
}

void TestVerify::radioThatAltersABlock()
{
    const Codeplug image = ToWrite();
    VerifiedWrite run(image, *RadioFault::parse("alter-block:3"));
    QVERIFY(!run.result.ok);
    QVERIFY(run.result.writeCompleted);
    QVERIFY(run.result.verified);
    // The detail text below names 0x0142, which is the third byte of block 0x0140, matching the
    // fault's description.
    const int altered = 0x0140 + dpmr::sim::kAlteredByte;
    QCOMPARE(run.radioMemory.byte(altered), static_cast<std::uint8_t>(~image.byte(altered)));
    QCOMPARE(run.result.differences.size(), std::size_t(1));
    QCOMPARE(run.result.differences[0].address, 0x0140);
    QCOMPARE(run.result.differences[0].offsets, std::vector<int>{altered});
    QCOMPARE(run.result.message, std::string("The radio does not hold what was written: 1 block differs."));
    QCOMPARE(run.result.detail, std::string("block 0x0140: 0x0142 (channel 3)"));
    // The failure reaches notify exactly once, and with the same text as result.message.
    QCOMPARE(run.messages, std::vector<std::string>{run.result.message});
}

void TestVerify::readBackThatFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("cancelAt");
    // A read has 504 blocks, a write 496: block 500 only ever comes in the read-back.
    QTest::newRow("refused read-back block") << "bad-ack-at-block:500" << 0;
    QTest::newRow("cancelled during the read-back") << "none" << 600;
}

void TestVerify::readBackThatFails()
{
    QFETCH(QString, fault);
    QFETCH(int, cancelAt);
    const Codeplug image = ToWrite();
    VerifiedWrite run(image, *RadioFault::parse(fault.toStdString()), cancelAt);
    QVERIFY(!run.result.ok);
    // The message is checked only for the refused block; the cancelled run's notifications are not
    // checked.
    QCOMPARE(run.result.cancelled, cancelAt > 0);
    if (cancelAt == 0)
        QCOMPARE(run.messages, std::vector<std::string>{dpmr::link::kCommunicationErrorText});
    QVERIFY(run.result.writeCompleted);  // not a partly written radio
    QVERIFY(!run.result.verified);
    QVERIFY(run.result.differences.empty());
    QCOMPARE(run.result.blocksSent, 496);
    // The sent range 0x0100-0x3E00 matches the image, which shows the write stood even though the
    // read-back failed.
    QVERIFY(std::equal(image.bytes().begin() + 0x100, image.bytes().begin() + 0x3E00,
                       run.radioMemory.bytes().begin() + 0x100));
}

QTEST_GUILESS_MAIN(TestVerify)
#include "test_verify.moc"
