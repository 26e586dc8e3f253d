// "VFO mode": the VFO record's fields, built from its field table, over the core's VfoForm.
// Tx is display-only and follows Rx, the offset and the offset direction. Enter never closes
// the dialog; Esc closes it as "Close" does, and every way of closing stores the record.
#pragma once

#include "gui/common/fitted_dialog.h"

#include "channels/vfo_form.h"

class CFormWidgets;

class CVfoDlg : public CFittedDialog {
    Q_OBJECT

public:
    CVfoDlg(dpmr::Codeplug& image, const dpmr::BandLimits& band, QWidget* parent = nullptr);
    ~CVfoDlg() override;

    const dpmr::VfoForm& form() const { return form_; }

    void done(int result) override;
    void reject() override { done(QDialog::Accepted); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    void edited(const QString& key);
    void leave(const QString& key);

    dpmr::VfoForm form_;
    CFormWidgets* widgets_ = nullptr;
    bool stored_ = false;
};
