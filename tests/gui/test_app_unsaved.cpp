// The unsaved-changes question on New, Open, Read and closing the window: asked only when
// the codeplug differs from what was last created, opened, saved or read; Cancel stops the
// command, No goes on, Yes saves first.
#include <QLabel>

#include "keyboard.h"
#include "test_app_fixture.h"

using apptest::Window;
using dpmr::gui::FileDialog;
using dpmr::gui::MessageBox;

namespace {

// Sends the command the row names; returns false when it was stopped (closing refused).
bool Run(Window& w, const QString& command, const QString& openFile)
{
    if (command == QLatin1String("close"))
        return w.frame->close();
    if (command == QLatin1String("fileOpen"))
        FileDialog::setNextFileName(openFile);
    w.trigger(qPrintable(command));
    return true;
}

// Opens a.dat, a codeplug with channel 1 in use, in the window; its path.
QString OpenA(Window& w)
{
    const QString file = w.path(QStringLiteral("a.dat"));
    if (!apptest::WriteBytes(file, apptest::Bytes(apptest::CodeplugWithChannel(1, 44600625)))
        || !w.frame->openDocumentFile(file))
        return {};
    return file;
}

}  // namespace

class TestAppUnsaved : public QObject {
    Q_OBJECT
private slots:
    void noQuestionWithoutChanges_data();
    void noQuestionWithoutChanges();
    void cancelStops_data();
    void cancelStops();
    void noDiscards();
    void yesSavesFirst();
    void tableEditCounts();
    void savedStateIsClean();
    void undoPastSave_data();
    void undoPastSave();
};

void TestAppUnsaved::noQuestionWithoutChanges_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("new") << "fileNew";
    QTest::newRow("open") << "fileOpen";
    QTest::newRow("close") << "close";
}

void TestAppUnsaved::noQuestionWithoutChanges()
{
    QFETCH(QString, command);
    Window w;
    const QString file = OpenA(w);
    QVERIFY(!file.isEmpty());
    const int boxes = MessageBox::shownCount();
    QVERIFY(Run(w, command, file));
    QCOMPARE(MessageBox::shownCount(), boxes);
}

void TestAppUnsaved::cancelStops_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("new") << "fileNew";
    QTest::newRow("open") << "fileOpen";
    QTest::newRow("read") << "programRead";  // the transfer dialog never opens
    QTest::newRow("close") << "close";
}

void TestAppUnsaved::cancelStops()
{
    QFETCH(QString, command);
    Window w;
    const QString other = w.path(QStringLiteral("other.dat"));
    QVERIFY(apptest::WriteBytes(other, apptest::Bytes(apptest::CodeplugWithChannel(5, 44600625))));
    w.frame->document().image().setByte(0x1420, 0x5A);  // as a settings dialog would
    const dpmr::Codeplug before = w.frame->document().image();
    const int boxes = MessageBox::shownCount();

    MessageBox::setNextAnswer(QMessageBox::Cancel);
    const bool done = Run(w, command, other);
    QCOMPARE(MessageBox::shownCount(), boxes + 1);
    QVERIFY(MessageBox::lastText().startsWith(QStringLiteral("Save changes to")));
    QVERIFY(!done || command != QLatin1String("close"));
    QVERIFY(w.frame->document().image() == before);
    QVERIFY(w.frame->document().isModified());
}

void TestAppUnsaved::noDiscards()
{
    Window w;
    w.frame->document().image().setByte(0x1420, 0x5A);
    MessageBox::setNextAnswer(QMessageBox::No);
    w.trigger("fileNew");
    QVERIFY(w.frame->document().image().byte(0x1420) != 0x5A);
    QVERIFY(!w.frame->document().isModified());
}

void TestAppUnsaved::yesSavesFirst()
{
    Window w;
    w.frame->document().image().setByte(0x1420, 0x5A);
    const QString file = w.path(QStringLiteral("kept.dat"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    FileDialog::setNextFileName(file);  // an untitled codeplug is saved through Save As
    QVERIFY(w.frame->close());
    QCOMPARE(apptest::ReadBytes(file).at(0x1420), '\x5A');

    // Yes, then cancelling the save dialog, stops the command.
    Window v;
    v.frame->document().image().setByte(0x1420, 0x5A);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    FileDialog::setNextFileName(QString());
    QVERIFY(!v.frame->close());
}

void TestAppUnsaved::tableEditCounts()
{
    Window w;
    w.typeRxFrequency(1, QStringLiteral("446.1"));
    QCOMPARE(w.cell(1, 1), QStringLiteral("446.10000"));
    // Only the table's cells hold the edit so far, and it counts.
    QVERIFY(w.frame->document().isModified());
    const int boxes = MessageBox::shownCount();
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    w.trigger("fileNew");
    QCOMPARE(MessageBox::shownCount(), boxes + 1);
    QCOMPARE(w.cell(1, 1), QStringLiteral("446.10000"));
}

void TestAppUnsaved::savedStateIsClean()
{
    Window w;
    w.frame->document().image().setByte(0x1420, 0x5A);
    FileDialog::setNextFileName(w.path(QStringLiteral("s.dat")));
    w.trigger("fileSaveAs");
    QVERIFY(!w.frame->document().isModified());
    // Changing back to what was saved is no change either.
    w.frame->document().image().setByte(0x1420, 0x11);
    QVERIFY(w.frame->document().isModified());
    w.frame->document().image().setByte(0x1420, 0x5A);
    QVERIFY(!w.frame->document().isModified());
}

void TestAppUnsaved::undoPastSave_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("table cell") << "cell";
    QTest::newRow("Channel edit") << "channelEdit";
    QTest::newRow("Freq Range") << "range";
    QTest::newRow("Basic setting") << "editBasicSetting";
    QTest::newRow("dPMR") << "editDpmr";
}

// Any kind of step, saved, then undone: the document differs from the file, so the status
// bar says so, "Changes since saved" is offered and Exit asks; redone, it is the file again.
void TestAppUnsaved::undoPastSave()
{
    QFETCH(QString, step);
    Window w;
    const QString file = OpenA(w);
    QVERIFY(!file.isEmpty());
    QVERIFY(kbd::ShowActive(w.frame.get()));
    auto* mark = w.frame->findChild<QLabel*>(QStringLiteral("modifiedMark"));
    QAction* since = w.frame->action(QStringLiteral("editChangesSinceSaved"));
    QVERIFY(mark && since);
    const auto modified = [&](bool yes) {
        QCOMPARE(w.frame->document().isModified(), yes);
        QCOMPARE(mark->text(), yes ? QStringLiteral("Modified") : QString());
        QCOMPARE(since->isEnabled(), yes);
    };
    modified(false);

    if (step == QLatin1String("cell")) {
        w.typeRxFrequency(2, QStringLiteral("446.5"));
    } else if (step == QLatin1String("range")) {
        kbd::Key(Qt::Key_R, Qt::AltModifier);
        kbd::Key(Qt::Key_Up);
    } else {
        apptest::RunDialog(w, qPrintable(step), [&](QDialog& dialog) {
            if (step == QLatin1String("editBasicSetting")) {
                QVERIFY(kbd::TabTo(dialog.findChild<QWidget*>(QStringLiteral("sql"))));
                kbd::Key(Qt::Key_Down);
            } else {
                const char* field = step == QLatin1String("channelEdit") ? "alias" : "radioName";
                QVERIFY(kbd::TypeInto(dialog.findChild<QWidget*>(QLatin1String(field)), QStringLiteral("Yard")));
                kbd::Key(Qt::Key_Tab);
            }
        });
        QVERIFY(kbd::ShowActive(w.frame.get()));
    }
    modified(true);
    kbd::Key(Qt::Key_S, Qt::ControlModifier);
    modified(false);
    const QByteArray saved = apptest::ReadBytes(file);

    kbd::Key(Qt::Key_Z, Qt::ControlModifier);
    modified(true);
    const QString shots = qEnvironmentVariable("DPMR_SCREENSHOT_DIR");
    if (!shots.isEmpty() && step == QLatin1String("cell"))
        QVERIFY(w.frame->grab().save(QDir(shots).filePath(QStringLiteral("modified-mark.png"))));
    const int boxes = MessageBox::shownCount();
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    QVERIFY(!w.frame->close());
    QCOMPARE(MessageBox::shownCount(), boxes + 1);
    QCOMPARE(MessageBox::lastText(), QStringLiteral("Save changes to a.dat?"));
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    w.trigger("fileNew");
    QCOMPARE(MessageBox::shownCount(), boxes + 2);

    kbd::Key(Qt::Key_Y, Qt::ControlModifier);
    modified(false);
    QCOMPARE(apptest::ReadBytes(file), saved);
    QVERIFY(w.frame->close());
    QCOMPARE(MessageBox::shownCount(), boxes + 2);
}

APP_TEST_MAIN(TestAppUnsaved)
#include "test_app_unsaved.moc"
