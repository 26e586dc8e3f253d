// A main window over a temporary folder that stands in for the executable's folder:
// Program.ini, "DATA" and "backups" live in it. Codeplug files are built in the test.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "gui/app/app_config.h"
#include "gui/app/main_frame.h"
#include "gui/common/file_dialog.h"
#include "gui/common/message_box.h"
#include "keyboard.h"
#include "operations/new_codeplug.h"
#include "values/channel_record.h"
#include "values/frequency.h"

namespace apptest {

// A new 400-470 MHz codeplug with channel in use on rx (10 Hz steps), Tx the same.
inline dpmr::Codeplug CodeplugWithChannel(int channel, std::int32_t rx)
{
    dpmr::Codeplug image;
    dpmr::WriteNewCodeplugDefaults(image, dpmr::kStartupBand);
    dpmr::ClearChannelRecord(image, channel);
    dpmr::WriteFrequency(image, dpmr::ChannelRecordOffset(channel), rx);
    dpmr::WriteFrequency(image, dpmr::ChannelRecordOffset(channel) + dpmr::rec::kTx, rx);
    return image;
}

inline QByteArray Bytes(const dpmr::Codeplug& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), dpmr::kImageSize);
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Window {
    QTemporaryDir dir;
    AppConfig config;
    std::unique_ptr<CMainFrame> frame;

    explicit Window(const QString& ini = {}, std::span<const EditCommand> commands = EditCommands())
    {
        if (!ini.isEmpty())
            WriteBytes(dir.filePath(QStringLiteral("Program.ini")), ini.toUtf8());
        config.load(ResolveAppFolders(dir.path()));
        frame = std::make_unique<CMainFrame>(config, nullptr, commands);
        frame->startNewDocument();
        dpmr::gui::MessageBox::clearNextAnswer();
        dpmr::gui::FileDialog::clearNextFileName();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void trigger(const char* action) const
    {
        QAction* a = frame->action(QString::fromLatin1(action));
        QVERIFY2(a, action);
        a->trigger();
    }
    // Text of a cell of the channel table (channel 1 is the first row).
    QString cell(int channel, int column) const
    {
        auto* grid = frame->findChild<QTableWidget*>(QStringLiteral("channelTable"));
        if (!grid)
            return QStringLiteral("<no table>");
        QTableWidgetItem* item = grid->item(channel - 1, column);
        return item ? item->text() : QString();
    }
    // Types a new "Rx Freq" into the table as a person does: the arrow keys walk to the
    // channel's cell, Enter opens the editor on it, Enter closes it. The image is not touched
    // until a table store.
    void typeRxFrequency(int channel, const QString& text)
    {
        auto* grid = frame->findChild<QTableWidget*>(QStringLiteral("channelTable"));
        QVERIFY(grid);
        QVERIFY(kbd::ShowActive(frame.get()));
        QVERIFY(kbd::HasFocus(grid) || kbd::TabTo(grid));
        QVERIFY(kbd::MoveTo(grid, channel - 1, 1));
        kbd::Key(Qt::Key_Return);
        auto* editor = frame->findChild<QLineEdit*>(QStringLiteral("freqEditor"));
        QVERIFY(editor && editor->isVisible() && kbd::HasFocus(editor));
        kbd::SelectAll();
        kbd::Type(text);
        kbd::Key(Qt::Key_Return);
    }
};

// The object names of the command table's rows, in Edit menu order.
inline QStringList CommandNames()
{
    QStringList names;
    for (const EditCommand& command : EditCommands())
        names << QString::fromLatin1(command.objectName);
    return names;
}

// File > "Compare with file..." answered with a file holding `other`: the window it opens.
inline QWidget* CompareWithFile(Window& w, const dpmr::Codeplug& other)
{
    const QString path = w.path(QStringLiteral("other.dat"));
    if (!WriteBytes(path, Bytes(other)))
        return nullptr;
    dpmr::gui::FileDialog::setNextFileName(path);
    w.trigger("fileCompare");
    return w.frame->findChild<QWidget*>(QStringLiteral("compareFileWindow"));
}

// Test data: one edit in each dialog of the command table, as columns command, label (the
// undo step's name), field (an object name) and typed (empty: choose the list's next entry).
inline void OneEditPerDialog()
{
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");  // empty: choose the list's next entry
        QTest::newRow("Scan Info") << "editScanInfo" << "Scan Info" << "stopTime" << "7.5";
        QTest::newRow("Basic setting") << "editBasicSetting" << "Basic setting" << "sql" << "";
        QTest::newRow("Alarm") << "editAlarm" << "Alarm" << "idCode" << "123";
        QTest::newRow("DTMF") << "editDtmf" << "DTMF" << "onlineCode" << "123A";
        QTest::newRow("dPMR") << "editDpmr" << "dPMR" << "radioName" << "Yard";
        QTest::newRow("VFO") << "editVfo" << "VFO" << "rxFreq" << "446.5";
        QTest::newRow("PMS ch") << "editPms" << "PMS ch" << "pmsTable" << "445";
        QTest::newRow("Channel edit") << "channelEdit" << "Channel edit" << "rxFreq" << "446";
}

// Opens a dialog of the command table, lets `act` work in it (shown and active), then closes
// it with its close box.
inline void RunDialog(Window& w, const char* command, const std::function<void(QDialog&)>& act)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog && kbd::ShowActive(dialog));
        act(*dialog);
        dialog->close();
        ran = true;
    });
    w.trigger(command);
    QVERIFY2(ran, command);
}

}  // namespace apptest

// QTEST_MAIN with a per-function time limit, so a dialog left open fails one test instead
// of hanging the run.
#define APP_TEST_MAIN(TestObject)                                      \
    int main(int argc, char** argv)                                    \
    {                                                                  \
        if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))     \
            qputenv("QTEST_FUNCTION_TIMEOUT", "60000");                \
        QApplication app(argc, argv);                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                       \
        TestObject tc;                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                     \
        return QTest::qExec(&tc, argc, argv);                          \
    }
