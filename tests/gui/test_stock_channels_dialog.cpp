// File > "New from stock channels...", driven from the keyboard and the mouse: the question
// about unsaved changes first, as New asks it; the dialog's set list, description and
// buttons; and the untitled, unmodified document of the set that OK makes. With
// DPMR_SCREENSHOT_DIR set the dialog is saved there.
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "channels/channel_table.h"
#include "gui/app/stock_channels_dialog.h"
#include "operations/stock_channels.h"
#include "keyboard.h"
#include "test_app_fixture.h"

using apptest::Window;
using dpmr::gui::MessageBox;

namespace {

// The open stock dialog; nullptr when none is open.
CStockChannelsDialog* OpenDialog()
{
    return qobject_cast<CStockChannelsDialog*>(QApplication::activeModalWidget());
}

// Runs `inDialog` once the dialog opened by what `start` does is shown; true when it opened.
bool WithDialog(const std::function<void()>& start, const std::function<void(CStockChannelsDialog&)>& inDialog)
{
    bool opened = false;
    QTimer::singleShot(0, [&] {
        CStockChannelsDialog* dialog = OpenDialog();
        if (!dialog)
            return;
        opened = true;
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        inDialog(*dialog);
        // A scenario that failed half-way must not leave the dialog open.
        if (dialog->isVisible())
            dialog->reject();
    });
    start();
    return opened;
}

}  // namespace

class TestStockChannelsDialog : public QObject {
    Q_OBJECT
private slots:
    void init() { MessageBox::clearNextAnswer(); }
    void cleanup() { MessageBox::clearNextAnswer(); }

    // The menu entry by its mnemonic (Alt+F, T); the question first, "No" goes on. The set
    // chosen by Enter, by Tab to OK and Space, or by a double click makes an untitled,
    // unmodified 400-470 MHz document with the PMR446 channels; Escape and Cancel keep the
    // document as it was.
    void chooseFromTheKeyboardAndMouse_data()
    {
        QTest::addColumn<QList<int>>("keys");  // typed in the dialog, to the focused widget
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Enter") << QList<int>{Qt::Key_Return} << false << true;
        QTest::newRow("Tab to OK, Space") << QList<int>{Qt::Key_Tab, Qt::Key_Space} << false << true;
        QTest::newRow("double click") << QList<int>{} << true << true;
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << false << false;
        QTest::newRow("Tab to Cancel, Space") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space} << false << false;
    }
    void chooseFromTheKeyboardAndMouse()
    {
        QFETCH(QList<int>, keys);
        QFETCH(bool, doubleClick);
        QFETCH(bool, taken);
        Window w;
        const QString file = w.path(QStringLiteral("vhf.dat"));
        dpmr::Codeplug vhf;
        dpmr::WriteNewCodeplugDefaults(vhf, {13600000, 17400000});
        QVERIFY(dpmr::SaveDatFile(file.toStdString(), vhf));
        QVERIFY(w.frame->openDocumentFile(file));
        w.typeRxFrequency(1, QStringLiteral("145.5"));
        QVERIFY(w.frame->document().isModified());
        const dpmr::Codeplug before = w.frame->document().image();
        const int boxes = MessageBox::shownCount();

        MessageBox::setNextAnswer(QMessageBox::No);
        const bool opened = WithDialog(
            [&] {
                kbd::Key(Qt::Key_F, Qt::AltModifier);
                auto* menu = w.frame->findChild<QMenu*>(QStringLiteral("fileMenu"));
                QTRY_VERIFY(menu && menu->isVisible());
                kbd::Key(Qt::Key_T);  // the open menu takes the keys
            },
            [&](CStockChannelsDialog& dialog) {
                auto* list = dialog.findChild<QListWidget*>(QStringLiteral("stockSetList"));
                QVERIFY(list);
                QCOMPARE(QApplication::focusWidget(), list);
                QCOMPARE(list->currentItem()->text(), QStringLiteral("PMR446: 16 analog channels"));
                QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("stockSetDescription"))->text().contains("446.19375"));
                if (doubleClick) {
                    const QRect item = list->visualItemRect(list->item(0));
                    // A double click is a click, then the second press that the system reports
                    // as a double click.
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
                    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
                }
                for (const int key : keys)
                    kbd::Key(Qt::Key(key));
                QVERIFY(!dialog.isVisible());
            });
        QVERIFY(opened);
        QCOMPARE(MessageBox::shownCount(), boxes + 1);
        QVERIFY(MessageBox::lastText().startsWith(QStringLiteral("Save changes to vhf.dat")));

        CProgramDoc& doc = w.frame->document();
        auto* pane = w.frame->findChild<QLabel*>(QStringLiteral("filePane"));
        if (!taken) {
            QVERIFY(doc.image() == before);
            QCOMPARE(doc.fileName(), QFileInfo(file).absoluteFilePath());
            QCOMPARE(w.cell(1, dpmr::col::kRx), QStringLiteral("145.50000"));
            return;
        }
        QVERIFY(doc.isUntitled());
        QVERIFY(!doc.isModified());
        QCOMPARE(pane->text(), QStringLiteral("Untitled"));
        QCOMPARE(doc.band(), dpmr::kStartupBand);
        QCOMPARE(w.cell(1, dpmr::col::kRx), QStringLiteral("446.00625"));
        QCOMPARE(w.cell(16, dpmr::col::kTx), QStringLiteral("446.19375"));
        QCOMPARE(w.cell(16, dpmr::col::kAlias), QStringLiteral("PMR 16"));
        QCOMPARE(w.cell(16, dpmr::col::kType), QStringLiteral("Analog"));
        QCOMPARE(w.cell(17, dpmr::col::kRx), QString());
        // Saved, it is the codeplug `new --stock` writes, byte for byte.
        const QString saved = w.path(QStringLiteral("stock.dat"));
        dpmr::gui::FileDialog::setNextFileName(saved);
        QVERIFY(kbd::ShowActive(w.frame.get()));
        kbd::Key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(apptest::ReadBytes(saved), apptest::Bytes(dpmr::StockCodeplug(*dpmr::FindStockSet("pmr446"))));
    }

    // Cancel at the question stops the command before the dialog opens.
    void cancelAtTheQuestionStops()
    {
        Window w;
        w.typeRxFrequency(1, QStringLiteral("446.1"));
        const dpmr::Codeplug before = w.frame->document().image();
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        QVERIFY(!WithDialog([&] { w.trigger("fileNewStock"); }, [](CStockChannelsDialog&) {}));
        QVERIFY(w.frame->document().image() == before);
        QCOMPARE(w.cell(1, dpmr::col::kRx), QStringLiteral("446.10000"));
    }

    // Every control has a name for screen readers; the label leads to the list.
    void accessibleNamesAndLook()
    {
        CStockChannelsDialog dialog;
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            if (qobject_cast<QListWidget*>(widget) || qobject_cast<QPushButton*>(widget))
                QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("stockSetDescription"))->accessibleName().isEmpty());
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("stockSetLabel"))->buddy(),
                 dialog.findChild<QListWidget*>(QStringLiteral("stockSetList")));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString dir = qEnvironmentVariable("DPMR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(dialog.grab().save(QDir(dir).filePath(QStringLiteral("stock-channels.png"))));
    }
};

APP_TEST_MAIN(TestStockChannelsDialog)
#include "test_stock_channels_dialog.moc"
