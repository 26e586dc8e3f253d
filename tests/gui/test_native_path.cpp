// File names between Qt and the file system: any byte string survives the trip through a
// QString, and a document opened under a name that is not UTF-8 is saved under that name.
#include <QtTest>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "codeplug/codeplug.h"
#include "operations/new_codeplug.h"
#include "gui/document/program_doc.h"
#include "gui/common/native_path.h"

using dpmr::gui::NativePath;
using dpmr::gui::PathFromNative;

class TestNativePath : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");  // valid UTF-8: reads as QString::fromUtf8 does
        QTest::newRow("ASCII") << QByteArray("/home/a/plug.dat") << true;
        QTest::newRow("UTF-8") << QByteArray("/home/j\xC3\xB6rg/caf\xC3\xA9 \xE2\x82\xAC.dat") << true;
        QTest::newRow("four-byte UTF-8") << QByteArray("/x/\xF0\x9F\x93\xBB.dat") << true;
        QTest::newRow("Latin-1") << QByteArray("/home/j\xF6rg/caf\xE9.dat") << false;
        QTest::newRow("overlong slash") << QByteArray("/a\xC0\xAF" "b") << false;
        QTest::newRow("encoded surrogate") << QByteArray("/a\xED\xA0\x80") << false;
        QTest::newRow("cut sequence at the end") << QByteArray("/a\xE2\x82") << false;
        QTest::newRow("lone continuation bytes") << QByteArray("\x80\xBF\xFF\xFE") << false;
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        const QString path = PathFromNative(bytes);
        QCOMPARE(QByteArray::fromStdString(NativePath(path)), bytes);
        if (utf8)
            QCOMPARE(path, QString::fromUtf8(bytes));
        else
            QVERIFY(path != QString::fromUtf8(bytes));
    }

    // A typed name is written as UTF-8, as Qt itself would.
    void typedNamesAreUtf8()
    {
        const QString typed = QStringLiteral("/tmp/Z\u00FCrich \u20AC \U0001F4FB.dat");
        QCOMPARE(QByteArray::fromStdString(NativePath(typed)), typed.toUtf8());
    }

    void documentSavesUnderTheNameItWasOpenedBy()
    {
        QTemporaryDir dir;
        const std::filesystem::path folder(QFile::encodeName(dir.path()).toStdString());
        const std::string name = (folder / "caf\xE9.dat").string();
        // QTemporaryDir cannot name this file to remove it.
        const std::unique_ptr<const char, int (*)(const char*)> removeAtEnd(name.c_str(), ::unlink);
        dpmr::Codeplug image;
        dpmr::WriteNewCodeplugDefaults(image, dpmr::kStartupBand);
        image.setByte(0x0010, 0x5A);  // a header byte that no check or table store changes
        QVERIFY(dpmr::SaveDatFile(name, image).ok);

        CProgramDoc doc;
        QVERIFY(doc.OnOpenDocument(PathFromNative(name)).ok());
        QCOMPARE(doc.image().byte(0x0010), std::uint8_t(0x5A));
        QCOMPARE(NativePath(doc.fileName()), name);

        doc.image().setByte(0x3180, 'Q');
        QVERIFY(doc.OnSaveDocument(doc.fileName()).ok);
        dpmr::Codeplug reread;
        QCOMPARE(dpmr::OpenDatFile(name, reread).outcome, dpmr::OpenOutcome::Loaded);
        QCOMPARE(reread.byte(0x3180), std::uint8_t('Q'));
        int files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
            ++files;
        QCOMPARE(files, 1);
    }
};

QTEST_GUILESS_MAIN(TestNativePath)
#include "test_native_path.moc"
