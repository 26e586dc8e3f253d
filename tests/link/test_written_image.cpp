// What a radio holds after a write: the blocks a write sends, and the radio's own bytes
// elsewhere.
#include <QtTest>

#include "codeplug/codeplug.h"
#include "link/written_image.h"

class TestWrittenImage : public QObject {
    Q_OBJECT
private slots:
    void blocksSentReplaceTheRest()
    {
        dpmr::Codeplug radio;
        radio.fillAll(0x11);
        dpmr::Codeplug written;
        written.fillAll(0x22);
        const dpmr::Codeplug after = dpmr::link::ImageAfterWrite(radio, written);
        for (const auto& [first, end, value] : {std::tuple{0x0000, 0x0100, 0x11}, std::tuple{0x0100, 0x3E00, 0x22},
                                                std::tuple{0x3E00, 0x3F00, 0x11}, std::tuple{0x3F00, 0x4000, 0x22}}) {
            for (int i = first; i < end; ++i)
                QVERIFY2(after.byte(i) == value, qPrintable(QString::number(i, 16)));
        }
    }
};

QTEST_APPLESS_MAIN(TestWrittenImage)
#include "test_written_image.moc"
