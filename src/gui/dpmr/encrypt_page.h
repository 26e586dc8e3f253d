// CEncryptPage: the "Encrypt" tab of the "dPMR" dialog. The "Encrypt" check box and the key
// grid ("No.", "Key") with "Add", "Insert" and "Delete", over dpmr::KeyList.
//
// Unlike the other pages it reads the image once, when it is created, and keeps its own
// working list until the dialog closes: load() does nothing, so the tab shows the list as
// the page last held it. store() writes the whole list whenever the tab is left or the
// dialog closes.
#pragma once

#include "gui/settings/settings_page.h"

#include "dpmr/keys.h"

class CGridCtrl;
class QCheckBox;
class QPushButton;

namespace dpmr {
class Codeplug;
}

class CEncryptPage : public CSettingsPage {
    Q_OBJECT
public:
    // defaultKey: the key "Add" and "Insert" give (the DEFAULTKEY setting of Program.ini).
    CEncryptPage(dpmr::Codeplug& image, const QString& defaultKey, QWidget* parent = nullptr);

    void load() override;
    void store() override;

    CGridCtrl* grid() const { return grid_; }

private:
    void rebuild();
    void updateButtons();
    void addKey(bool insertBeforeFocus);
    void deleteKey();

    dpmr::Codeplug& image_;
    dpmr::KeyList list_;
    QCheckBox* encrypt_ = nullptr;
    CGridCtrl* grid_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
};
