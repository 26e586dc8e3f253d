// COutboxPage: the "Outbox" tab of the "dPMR" dialog. The message grid ("No.", "Content")
// with "Add", "Insert" and "Delete", over dpmr::MessageList. load() reads the image afresh
// (at creation and each time the tab is selected); store() writes it back.
#pragma once

#include "gui/settings/settings_page.h"

#include "dpmr/messages.h"

class CGridCtrl;
class QPushButton;

namespace dpmr {
class Codeplug;
}

class COutboxPage : public CSettingsPage {
    Q_OBJECT
public:
    explicit COutboxPage(dpmr::Codeplug& image, QWidget* parent = nullptr);

    void load() override;
    void store() override;

    CGridCtrl* grid() const { return grid_; }

private:
    void rebuild();
    void updateButtons();
    void addMessage(bool insertBeforeFocus);
    void deleteMessage();

    dpmr::Codeplug& image_;
    dpmr::MessageList list_;
    CGridCtrl* grid_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
};
