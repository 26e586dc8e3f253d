// The yardstick for bench-startup: a main window holding a 200 x 10 table of text cells,
// reporting its first paint exactly as the editor does (DPMR_STARTUP_PROBE=1).
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>

namespace {
class Probe : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, qApp, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool reported_ = false;
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* table = new QTableWidget(200, 10, &window);
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 10; ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::number(r * 10 + c)));
    window.setCentralWidget(table);
    window.resize(820, 560);
    Probe probe;
    if (qEnvironmentVariableIntValue("DPMR_STARTUP_PROBE") == 1)
        window.installEventFilter(&probe);
    window.show();
    return app.exec();
}
