/*
 * Builds the Outbox tab: a two-column message grid beside the shared Add / Insert / Delete column,
 * working on a MessageList held apart from the codeplug image. load() fills list_ from the image
 * and rebuild() redraws the whole grid from list_. Every edit, add, insert and delete changes
 * list_ first and then rebuilds, so the grid always mirrors the list. store() writes list_ back to
 * the image; load() and store() both close an open edit first, so the text typed into it passes
 * through the end-of-edit handler into list_ before the list is read or written.
 */
#include "gui/dpmr/outbox_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "codeplug/codeplug.h"
#include "gui/dpmr/list_page_parts.h"
#include "gui/grid/grid_ctrl.h"

using namespace dpmrgui;

COutboxPage::COutboxPage(dpmr::Codeplug& image, QWidget* parent)
    : CSettingsPage(parent), image_(image)
{
    setObjectName(QStringLiteral("outboxPage"));
    setAccessibleName(QStringLiteral("Outbox"));
    auto* layout = new QHBoxLayout(this);
    grid_ = new CGridCtrl(this);
    grid_->setObjectName(QStringLiteral("messageGrid"));
    grid_->setRowName(QStringLiteral("message"));
    grid_->setLastColumnStretched(true);
    grid_->setTableName(QStringLiteral("Messages"));
    layout->addWidget(grid_, 1);
    auto* buttonColumn = new QVBoxLayout;
    layout->addLayout(buttonColumn);
    // Both the prefix and the subject are "message", so the objectNames are "messageAdd",
    // "messageInsert" and "messageDelete", and the accessible names read "Add message" and so on.
    const ListButtons buttons = MakeListButtons(this, buttonColumn, QStringLiteral("message"), QStringLiteral("message"));
    add_ = buttons.add;
    insert_ = buttons.insert;
    delete_ = buttons.remove;
    // The tab order runs grid, Add, Insert, Delete, the order the buttons stand in the column.
    setTabOrder(grid_, add_);
    setTabOrder(add_, insert_);
    setTabOrder(insert_, delete_);

    connect(add_, &QPushButton::clicked, this, [this] { addMessage(false); });
    connect(insert_, &QPushButton::clicked, this, [this] { addMessage(true); });
    connect(delete_, &QPushButton::clicked, this, [this] { deleteMessage(); });
    grid_->setEndEditHandler([this](int row, int, const QString& text) {
        // Grid row r holds list entry r - 1 because of the header row. The list checks the text
        // before it is stored; a refusal shows the list's reason in the note, and the grid then
        // puts the old text back.
        if (const std::optional<std::string> refusal = list_.editRefusal(row - 1, ToCore(text))) {
            grid_->setStatusText(FromCore(*refusal));
            return CGridCtrl::EditAnswer::Refuse;
        }
        list_.edit(row - 1, ToCore(text));
        // The "Content" column follows the longest message, as after Add.
        QMetaObject::invokeMethod(grid_, &CGridCtrl::sizeToContent, Qt::QueuedConnection);
        return CGridCtrl::EditAnswer::Accept;
    });
    load();
}

void COutboxPage::load()
{
    grid_->endEditing();
    list_.load(image_);
    rebuild();
}

void COutboxPage::store()
{
    grid_->endEditing();
    list_.store(image_);
}

void COutboxPage::rebuild()
{
    // One header row plus one row per message. The shape, headings and column rules are set again
    // on every rebuild.
    grid_->setRowCount(list_.size() + 1);
    grid_->setColumnCount(2);
    grid_->setFixedRowCount(1);
    grid_->setFixedColumnCount(1);
    grid_->setCellText(0, 0, QStringLiteral("No."));
    grid_->setCellText(0, 1, QStringLiteral("Content"));
    // The Content column takes at most kMaxChars characters, each one printable ASCII; Backspace
    // is in the set so that it still works.
    grid_->setColumnTextLimit(1, dpmr::messages::kMaxChars);
    grid_->setColumnAllowedCharacters(1, PrintableCharacters());
    for (int r = 1; r <= list_.size(); ++r) {
        grid_->setCellText(r, 0, QString::number(r));
        grid_->setCellText(r, 1, FromCore(list_.texts()[static_cast<std::size_t>(r - 1)]));
    }
    updateButtons();
    grid_->sizeToContent();
    grid_->redraw();
}

void COutboxPage::updateButtons()
{
    SetListButtonStates({add_, insert_, delete_}, list_.canAdd(), list_.canDelete());
}

void COutboxPage::addMessage(bool insertBeforeFocus)
{
    const int focused = FocusedDataRow(*grid_);
    // Insert with no focused data row behaves like Add and appends at the end.
    const bool before = insertBeforeFocus && focused >= 0;
    const int dataRow = before ? list_.insert(focused) : list_.add();
    // A negative index means the list added nothing, so the grid is left as it was.
    if (dataRow < 0)
        return;
    rebuild();
    // The new row is the one typed into next.
    grid_->focusCell(dataRow + 1, 1);
}

void COutboxPage::deleteMessage()
{
    const int focused = FocusedDataRow(*grid_);
    // With nothing focused, or when the list refuses the removal, the grid stays as it is.
    if (focused < 0 || !list_.remove(focused))
        return;
    rebuild();
}
