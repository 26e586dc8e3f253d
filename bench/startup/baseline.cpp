// The yardstick for bench-startup: a main window holding a 200 x 10 table of text cells,
// reporting its first paint exactly as the editor does (DPMR_STARTUP_PROBE=1).
#include <QApplication>
#include <QMainWindow>
#include <QTableWidget>

#include "gui/common/startup_probe.h"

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
    dpmr::gui::InstallStartupProbe(window);
    window.show();
    return app.exec();
}
