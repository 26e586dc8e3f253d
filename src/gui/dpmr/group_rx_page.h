// CGroupRxPage: the "Group rx" tab of the "dPMR" dialog. A tree of the 16 lists ("Group rx
// 1" ... "Group rx 16"); for the selected list, the "Group call" contacts that are not in it
// (left) and its members in order (right), both with extended selection, and "Add >>",
// "Del <<", "Up", "Down". The moves and the button rules live in dpmr::GroupListEditor.
//
// load() shows the list selected in the tree as the image holds it; store() writes that
// list. Selecting another list in the tree stores the shown one first.
#pragma once

#include "gui/settings/settings_page.h"

#include "dpmr/group_lists.h"

class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dpmr {
class Codeplug;
}

class CGroupRxPage : public CSettingsPage {
    Q_OBJECT
public:
    explicit CGroupRxPage(dpmr::Codeplug& image, QWidget* parent = nullptr);

    void load() override;
    void store() override;

    QTreeWidget* tree() const { return tree_; }
    QListWidget* candidates() const { return candidates_; }
    QListWidget* members() const { return members_; }

private:
    void showEditor();
    void fillList(QListWidget* list, const std::vector<dpmr::GroupEntry>& entries);
    void takeSelections();
    void updateButtons();
    int selectedList() const;

    dpmr::Codeplug& image_;
    dpmr::GroupListEditor editor_;
    QTreeWidget* tree_ = nullptr;
    QListWidget* candidates_ = nullptr;
    QListWidget* members_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    bool filling_ = false;
};
