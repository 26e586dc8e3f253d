// "PMS Channel": the ten PMS entries in a table of 11 x 3 cells (the heading row and the
// "No." column included) with a one-line editor over the cell being edited. Nothing
// reaches the image before the dialog closes; an edit still open at close is committed
// first. "Close" (Alt+C), Esc and the close box close and store; there is no OK or Cancel.
// Enter in the table edits, never closes.
#pragma once

#include "gui/common/fitted_dialog.h"

#include "channels/pms_form.h"

class QTableWidget;
class CPmsDelegate;

class CPmsDlg : public CFittedDialog {
    Q_OBJECT

public:
    CPmsDlg(dpmr::Codeplug& image, const dpmr::BandLimits& band, QWidget* parent = nullptr);
    ~CPmsDlg() override;

    const dpmr::PmsForm& form() const { return form_; }
    QTableWidget* table() const { return table_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    void committed(int entry, int column, bool wasEmpty, bool byEnter);

    dpmr::PmsForm form_;
    QTableWidget* table_ = nullptr;
    CPmsDelegate* delegate_ = nullptr;
    bool stored_ = false;
};
