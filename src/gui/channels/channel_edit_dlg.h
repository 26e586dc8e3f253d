// "Channel edit": every field of one channel, built from the channel record's field table.
// The form logic (loading, validation on leaving a field, the moves, the store on close) is
// the core's ChannelEditForm; this dialog moves the person's input in and the form's state
// out. There is no OK or Cancel: every way of closing stores the shown channel.
//
// Keys: Enter in "Rx freq (MHz)" validates it, and in "Channel no." moves to the typed
// channel, as leaving the box does; elsewhere Enter does nothing. Esc closes the dialog from
// any field, as "Close" does (an open list takes its own Esc first).
#pragma once

#include "gui/common/fitted_dialog.h"

#include <memory>

#include "channels/channel_edit_form.h"

class CFormWidgets;
class CNumberField;

class CChannelEditDlg : public CFittedDialog {
    Q_OBJECT

public:
    CChannelEditDlg(dpmr::Codeplug& image, const dpmr::BandLimits& band, int channel, QWidget* parent = nullptr);
    ~CChannelEditDlg() override;

    const dpmr::ChannelEditForm& form() const { return form_; }

    void done(int result) override;
    void reject() override { done(QDialog::Accepted); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    void leave(const QString& key);
    void leaveChannelNo();
    void leaveFocusedField();

    dpmr::ChannelEditForm form_;
    CFormWidgets* widgets_ = nullptr;
    CNumberField* channelNo_ = nullptr;
    bool stored_ = false;
};
