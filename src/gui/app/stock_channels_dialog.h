// File > "New from stock channels...": a new codeplug holding a stock channel set.
//
// CStockChannelsDialog lists the sets ("Channel set:") with a description of the one
// selected under the list, and OK / Cancel. Enter or a double click takes the selected set.
#pragma once

#include <QDialog>
#include <QString>

class CMainFrame;
class QLabel;
class QListWidget;

namespace dpmr {
struct StockSet;
}

class CStockChannelsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CStockChannelsDialog(QWidget* parent = nullptr);

    // The selected set; nullptr when none is selected.
    const dpmr::StockSet* chosenSet() const;

private:
    void showDescription();

    QListWidget* list_ = nullptr;
    QLabel* description_ = nullptr;
};

// The command, as New runs: asks first whether a changed codeplug should be saved (Cancel
// stops), then lets the person choose a set, and makes an untitled document of a new
// codeplug holding it (the clean state, as after New). True when the document was replaced.
bool NewFromStockChannels(CMainFrame& frame, const QString& modelName);
