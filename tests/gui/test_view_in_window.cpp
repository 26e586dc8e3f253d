// The channel table inside the real main window: where the focus starts, how the keyboard
// reaches the controls above the table, and the table in a narrow or scaled window. With
// DPMR_SCREENSHOT_DIR set (run under xvfb-run for real fonts, with QT_SCALE_FACTOR=2 for a
// scaled screen) the window is saved there as PNGs to look at.
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "gui/channels/program_view.h"
#include "keyboard.h"
#include "test_app_fixture.h"

namespace {

void Save(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("DPMR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace

class TestViewInWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<apptest::Window> w_;
    QTableWidget* grid_ = nullptr;

    template <typename T>
    T* child(const char* name) const
    {
        T* widget = w_->frame->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }

    // Every column can be brought into view whole by moving the current cell to it.
    void checkEveryColumnReachable()
    {
        for (int column = 1; column < grid_->columnCount(); ++column) {
            QVERIFY(kbd::MoveTo(grid_, 5, column));
            const QRect r = grid_->visualItemRect(grid_->item(5, column));
            QVERIFY2(grid_->viewport()->rect().contains(r), qPrintable(QString::number(column)));
        }
    }

private slots:
    void init()
    {
        w_ = std::make_unique<apptest::Window>();
        dpmr::Codeplug plug = apptest::CodeplugWithChannel(1, 44600625);
        for (int ch = 2; ch <= 8; ++ch) {
            dpmr::ClearChannelRecord(plug, ch);
            dpmr::WriteFrequency(plug, dpmr::ChannelRecordOffset(ch), 44600625 + ch * 1250);
            dpmr::WriteFrequency(plug, dpmr::ChannelRecordOffset(ch) + dpmr::rec::kTx, 44600625 + ch * 1250);
            dpmr::WriteAlias(plug, ch, "PMR " + std::to_string(ch));
        }
        const QString file = w_->path(QStringLiteral("plug.dat"));
        QVERIFY(apptest::WriteBytes(file, apptest::Bytes(plug)));
        QVERIFY(w_->frame->openDocumentFile(file));
        QVERIFY(kbd::ShowActive(w_->frame.get()));
        grid_ = child<QTableWidget>("channelTable");
    }
    void cleanup() { w_.reset(); }

    // The first keys a person types edit channel 1's "Rx Freq", never the band.
    void focusStartsInTheTable()
    {
        Save(w_->frame.get(), QStringLiteral("main-window-start"));
        QCOMPARE(QApplication::focusWidget(), grid_);
        QCOMPARE(grid_->currentRow(), 0);
        QCOMPARE(grid_->currentColumn(), 1);
        auto* range = child<QComboBox>("freqRangeCombo");
        kbd::Key(Qt::Key_Down);
        kbd::Key(Qt::Key_Up);
        kbd::Type(QStringLiteral("4"));
        auto* editor = child<QLineEdit>("freqEditor");
        QVERIFY(editor->isVisible());
        QVERIFY(kbd::HasFocus(editor));
        QCOMPARE(editor->accessibleName(), QStringLiteral("Rx Freq of channel 1"));
        kbd::Type(QStringLiteral("40,1"));
        kbd::Key(Qt::Key_Tab);
        QCOMPARE(w_->cell(1, 1), QStringLiteral("440.10000"));
        QCOMPARE(QApplication::focusWidget(), grid_);
        QCOMPARE(range->currentText(), QStringLiteral("400-470MHz"));
        QCOMPARE(w_->frame->view()->band().lower, 40000000);
    }

    // The controls above the table are reached from it with Ctrl+Tab and with Alt+R.
    void keyboardReachesTheControlsAboveTheTable()
    {
        QCOMPARE(QApplication::focusWidget(), grid_);
        kbd::Key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("freqRangeCombo"));
        kbd::Key(Qt::Key_Tab);
        // The button takes the focus only while it has something to do.
        if (QWidget* button = child<QWidget>("channelEditButton"); button->isEnabled()) {
            QCOMPARE(QApplication::focusWidget(), button);
            kbd::Key(Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), grid_);
        kbd::Key(Qt::Key_R, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("freqRangeCombo"));
    }

    // At its first size (which fits the screen, scaled or not) and when made narrow, the
    // window shows the table with a sideways scroll bar where the columns do not fit.
    void narrowWindowScrollsTheTable()
    {
        const QRect area = w_->frame->screen()->availableGeometry();
        QVERIFY(w_->frame->width() <= area.width());
        checkEveryColumnReachable();

        // The controls above the table (and the menu and status bars) set the least width.
        const int least = w_->frame->minimumSizeHint().width();
        QVERIFY2(least <= 480, qPrintable(QString::number(least)));
        w_->frame->resize(480, w_->frame->height());
        QTRY_COMPARE(w_->frame->width(), 480);
        QTRY_VERIFY(grid_->horizontalScrollBar()->isVisible());
        checkEveryColumnReachable();
        QVERIFY(kbd::MoveTo(grid_, 1, 1));
        Save(w_->frame.get(), QStringLiteral("main-window-narrow"));
        QVERIFY(kbd::MoveTo(grid_, 1, 9));
        Save(w_->frame.get(), QStringLiteral("main-window-narrow-scrolled"));
    }
};

APP_TEST_MAIN(TestViewInWindow)
#include "test_view_in_window.moc"
