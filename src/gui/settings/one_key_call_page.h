// COneKeyCallPage ("One key"): the five one-key calls in a grid of five rows and the columns
// "Call mode", "Call list", "Call type" and "Msg". A cell is edited with a drop-down list
// placed over it; which list a cell offers and what a new call mode does to its row are the
// core's (OneKeyCalls).
//
//   mouse       a left press on a cell opens its list, dropped down
//   keyboard    Enter, F2 or Space on the current cell opens its list (Alt+Down drops it)
//   the list    closing the dropped-down list, Enter, or leaving the list writes the cell;
//               Esc on the closed list hides it and leaves the cell as it was
//
// Enter stays inside the page: it never reaches the dialog. Esc on the grid itself (no list
// open) closes the dialog, as in every other dialog.
#pragma once

#include <memory>

#include "gui/settings/settings_page.h"
#include "settings/one_key_page.h"

class QComboBox;
class QTableWidget;

class COneKeyCallPage : public CSettingsPage {
    Q_OBJECT

public:
    COneKeyCallPage(dpmr::Codeplug& image, QWidget* parent = nullptr);
    ~COneKeyCallPage() override;

    void load() override;
    void store() override;

    QTableWidget* grid() const { return grid_; }
    QComboBox* cellList() const { return editor_; }
    // Opens the list of the cell (row 1..5, column 0..4) as a press on it does; false when
    // the cell offers none.
    bool openCell(int row, int column, bool dropDown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void commit();
    void cancel();
    void closeEditor();

    dpmr::Codeplug& image_;
    dpmr::settings::OneKeyCalls calls_;
    QTableWidget* grid_ = nullptr;
    QComboBox* editor_ = nullptr;
    int editRow_ = 0;  // 1..5 while a list is open, else 0
    dpmr::settings::OneKeyEdit edit_;
};
