/*
 * Builds the Group rx tab: a tree that picks one group list, two list boxes that mirror the
 * editor's candidates and members, and buttons that run the editor's moves. dpmr::GroupListEditor
 * holds the shown list and both selections. Each button calls one editor move and then
 * showEditor(), which refills both boxes from the editor and resets the buttons. Selections flow
 * the other way through takeSelections(), which filling_ mutes while the boxes are refilled.
 * Changing the tree's current item stores the list being left into the image before the new one is
 * loaded.
 */
#include "gui/dpmr/group_rx_page.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "codeplug/codeplug.h"
#include "gui/dpmr/list_page_parts.h"

using namespace dpmrgui;

namespace {

// Item data role that holds a list number on tree items and a contact slot on list box items.
constexpr int kSlotRole = Qt::UserRole;

QPushButton* MakeButton(QWidget* parent, QVBoxLayout* column, const QString& caption, const QString& name,
                        const QString& accessible)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessible);
    // Keeps the button from becoming the dialog's default button when it takes focus.
    button->setAutoDefault(false);
    column->addWidget(button);
    return button;
}

// A list box under its caption (the caption is its label): as wide as a contact's name of
// eight characters or the caption, whichever is wider, and as tall as the page.
QListWidget* MakeList(QWidget* parent, QHBoxLayout* row, const QString& caption, const QString& name,
                      const QString& accessible)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessible);
    // Extended selection lets several contacts be moved or reordered in one press.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSortingEnabled(false);
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name + QStringLiteral("Caption"));
    label->setBuddy(list);
    // Eight 'W's give the widest eight-character name. For example, with 80 px for the W's and 120
    // px for the caption, the width is 120 plus both frames, a scrollbar and 12 px.
    const QFontMetrics metrics = list->fontMetrics();
    const int text = std::max(metrics.horizontalAdvance(QStringLiteral("WWWWWWWW")),
                              label->fontMetrics().horizontalAdvance(caption));
    list->setFixedWidth(text + 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
    auto* column = new QVBoxLayout;
    column->addWidget(label);
    column->addWidget(list, 1);
    row->addLayout(column);
    return list;
}

// Returns the indices of selected items in row order: {0, 2} when the first and third are
// selected, and empty when none are.
std::vector<int> SelectedRows(const QListWidget* list)
{
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            rows.push_back(i);
    }
    return rows;
}

}  // namespace

CGroupRxPage::CGroupRxPage(dpmr::Codeplug& image, QWidget* parent)
    : CSettingsPage(parent), image_(image)
{
    setObjectName(QStringLiteral("groupRxPage"));
    setAccessibleName(QStringLiteral("Group rx"));
    auto* layout = new QHBoxLayout(this);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("groupRxTree"));
    tree_->setAccessibleName(QStringLiteral("Group receive lists"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setColumnCount(1);
    // Each tree item carries its list number, from 1 to kLists, under kSlotRole; selectedList()
    // reads it back.
    for (int n = 1; n <= dpmr::grouplist::kLists; ++n) {
        auto* item = new QTreeWidgetItem(tree_, QStringList{QStringLiteral("Group rx %1").arg(n)});
        item->setData(0, kSlotRole, n);
    }
    // As wide as its longest entry.
    tree_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The width is fixed from the text 'Group rx 16' plus indentation, both frames, a scrollbar
    // and 12 px of padding.
    tree_->setFixedWidth(tree_->fontMetrics().horizontalAdvance(QStringLiteral("Group rx 16")) +
                         tree_->indentation() + 2 * tree_->frameWidth() +
                         tree_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
    // An empty caption keeps the tree level with the list boxes under theirs.
    auto* treeColumn = new QVBoxLayout;
    treeColumn->addWidget(new QLabel(this));
    treeColumn->addWidget(tree_, 1);
    layout->addLayout(treeColumn);

    candidates_ = MakeList(this, layout, QStringLiteral("Group call contacts"), QStringLiteral("groupRxCandidates"),
                           QStringLiteral("Group call contacts not in the list"));

    auto* moveColumn = new QVBoxLayout;
    moveColumn->addStretch(1);
    add_ = MakeButton(this, moveColumn, QStringLiteral("Add >>"), QStringLiteral("groupRxAdd"),
                      QStringLiteral("Add the selected contacts to the list"));
    delete_ = MakeButton(this, moveColumn, QStringLiteral("Del <<"), QStringLiteral("groupRxDelete"),
                         QStringLiteral("Remove the selected members from the list"));
    moveColumn->addStretch(1);
    layout->addLayout(moveColumn);

    members_ = MakeList(this, layout, QStringLiteral("Members"), QStringLiteral("groupRxMembers"),
                        QStringLiteral("Members of the list"));

    auto* orderColumn = new QVBoxLayout;
    orderColumn->addStretch(1);
    up_ = MakeButton(this, orderColumn, QStringLiteral("Up"), QStringLiteral("groupRxUp"),
                     QStringLiteral("Move the selected members up"));
    down_ = MakeButton(this, orderColumn, QStringLiteral("Down"), QStringLiteral("groupRxDown"),
                       QStringLiteral("Move the selected members down"));
    orderColumn->addStretch(1);
    layout->addLayout(orderColumn);
    layout->addStretch(1);

    setTabOrder(tree_, candidates_);
    setTabOrder(candidates_, add_);
    setTabOrder(add_, delete_);
    setTabOrder(delete_, members_);
    setTabOrder(members_, up_);
    setTabOrder(up_, down_);

    // previous is null on the first selection, so nothing is stored before any list has been
    // shown.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
        if (previous)
            editor_.store(image_);
        if (current)
            load();
    });
    // Both boxes feed one handler, which passes both selections to the editor.
    connect(candidates_, &QListWidget::itemSelectionChanged, this, [this] { takeSelections(); });
    connect(members_, &QListWidget::itemSelectionChanged, this, [this] { takeSelections(); });
    connect(add_, &QPushButton::clicked, this, [this] {
        // Each move changes the editor only; the boxes are then rebuilt from it rather than
        // patched.
        editor_.addSelected();
        showEditor();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        editor_.removeSelected();
        showEditor();
    });
    connect(up_, &QPushButton::clicked, this, [this] {
        editor_.moveUp();
        showEditor();
    });
    connect(down_, &QPushButton::clicked, this, [this] {
        editor_.moveDown();
        showEditor();
    });

    // The handler is already connected, so this first selection (with no previous item) loads list
    // 1 into the editor and the boxes.
    tree_->setCurrentItem(tree_->topLevelItem(0));
}

int CGroupRxPage::selectedList() const
{
    const QTreeWidgetItem* item = tree_->currentItem();
    // With no current item, list 1 is used.
    return item ? item->data(0, kSlotRole).toInt() : 1;
}

void CGroupRxPage::load()
{
    // Reads the selected list from the image into the editor, then mirrors the editor in the
    // boxes.
    editor_.show(image_, selectedList());
    showEditor();
}

void CGroupRxPage::store()
{
    // Writes only the list the editor currently holds; the other lists were written when the tree
    // left them.
    editor_.store(image_);
}

void CGroupRxPage::fillList(QListWidget* list, const std::vector<dpmr::GroupEntry>& entries)
{
    // The box is cleared and rebuilt. Each item keeps its contact slot under kSlotRole and a
    // tooltip such as 'Contact 5'.
    list->clear();
    for (const dpmr::GroupEntry& e : entries) {
        auto* item = new QListWidgetItem(FromCore(e.name), list);
        item->setData(kSlotRole, e.slot);
        item->setToolTip(QStringLiteral("Contact %1").arg(e.slot));
        // An unnamed contact shows as an empty row, so assistive technology gets 'Contact N, no
        // name' instead.
        if (e.name.empty())
            item->setData(Qt::AccessibleTextRole, QStringLiteral("Contact %1, no name").arg(e.slot));
        // Restores the selection the editor recorded for this entry.
        item->setSelected(e.selected);
    }
}

// Shows the editor's entries and selections; the current item follows the first selected
// entry so that the keyboard carries on from there.
void CGroupRxPage::showEditor()
{
    // filling_ stops takeSelections() for the whole refill, on top of each box's own signal
    // blocker.
    filling_ = true;
    // Fills the candidates box first, then the members box, each from the editor's matching
    // entries.
    for (auto [list, entries] : {std::pair{candidates_, &editor_.candidates()}, std::pair{members_, &editor_.members()}}) {
        const QSignalBlocker block(list);
        fillList(list, *entries);
        const auto first = std::find_if(entries->begin(), entries->end(), [](const auto& e) { return e.selected; });
        if (first != entries->end())
            list->setCurrentRow(static_cast<int>(first - entries->begin()), QItemSelectionModel::NoUpdate);
    }
    filling_ = false;
    updateButtons();
}

void CGroupRxPage::takeSelections()
{
    // Ignored while showEditor() refills the boxes, so half-filled boxes never reach the editor.
    if (filling_)
        return;
    // Both selections are read at each change, so the editor always holds the pair the boxes show.
    editor_.selectCandidates(SelectedRows(candidates_));
    editor_.selectMembers(SelectedRows(members_));
    updateButtons();
}

void CGroupRxPage::updateButtons()
{
    // Each button's state follows the editor's own rule for that move.
    add_->setEnabled(editor_.canAdd());
    delete_->setEnabled(editor_.canDelete());
    up_->setEnabled(editor_.canMoveUp());
    down_->setEnabled(editor_.canMoveDown());
}
