/*
 * Shows a dpmr::KeyList as a two-column key grid and hands each cell edit and button press to that
 * list. The list is read from the image only in the constructor; after that, changes live in list_
 * until store() writes the whole list back. Each add, insert or delete rebuilds the grid from the
 * list. Each cell edit is checked by editRefusal() before edit() applies it, and the cell then
 * shows the key as the list holds it.
 */
#include "gui/dpmr/encrypt_page.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "codeplug/codeplug.h"
#include "gui/dpmr/list_page_parts.h"
#include "gui/grid/grid_ctrl.h"

using namespace dpmrgui;

CEncryptPage::CEncryptPage(dpmr::Codeplug& image, const QString& defaultKey, QWidget* parent)
    : CSettingsPage(parent), image_(image), list_(ToCore(defaultKey))
{
    setObjectName(QStringLiteral("encryptPage"));
    setAccessibleName(QStringLiteral("Encrypt"));
    auto* layout = new QVBoxLayout(this);
    encrypt_ = new QCheckBox(QStringLiteral("Encrypt"), this);
    encrypt_->setObjectName(QStringLiteral("encryptCheck"));
    encrypt_->setAccessibleName(QStringLiteral("Encrypt"));
    layout->addWidget(encrypt_);
    auto* gridRow = new QHBoxLayout;
    layout->addLayout(gridRow, 1);
    grid_ = new CGridCtrl(this);
    grid_->setObjectName(QStringLiteral("keyGrid"));
    grid_->setRowName(QStringLiteral("key"));
    grid_->setTableName(QStringLiteral("Encryption keys"));
    gridRow->addWidget(grid_);
    auto* buttonColumn = new QVBoxLayout;
    gridRow->addLayout(buttonColumn);
    gridRow->addStretch(1);
    const ListButtons buttons = MakeListButtons(this, buttonColumn, QStringLiteral("key"), QStringLiteral("key"));
    add_ = buttons.add;
    insert_ = buttons.insert;
    delete_ = buttons.remove;
    setTabOrder(encrypt_, grid_);
    setTabOrder(grid_, add_);
    setTabOrder(add_, insert_);
    setTabOrder(insert_, delete_);

    // The cells stay editable whatever the box shows until it is first clicked.
    connect(encrypt_, &QCheckBox::clicked, this, [this](bool checked) {
        // Ends any open cell edit before the encrypt state and the grid's editability change.
        grid_->endEditing();
        list_.setEncrypt(checked);
        grid_->setEditable(checked);
        updateButtons();
    });
    connect(add_, &QPushButton::clicked, this, [this] { addKey(false); });
    connect(insert_, &QPushButton::clicked, this, [this] { addKey(true); });
    connect(delete_, &QPushButton::clicked, this, [this] { deleteKey(); });
    grid_->setEndEditHandler([this](int row, int, const QString& text) {
        // Grid rows count the header row, so the list index is the grid row minus one: grid row 3
        // is key index 2. A refusal text goes to the grid's status line and the edit is refused.
        if (const std::optional<std::string> refusal = list_.editRefusal(row - 1, ToCore(text))) {
            grid_->setStatusText(FromCore(*refusal));
            return CGridCtrl::EditAnswer::Refuse;
        }
        list_.edit(row - 1, ToCore(text));
        // Shows the key as the list now stores it, which can differ from the typed text.
        grid_->setCellText(row, 1, FromCore(list_.keys()[static_cast<std::size_t>(row - 1)]));
        return CGridCtrl::EditAnswer::Accept;
    });

    // This is the only place the image is read; load() leaves list_ untouched.
    list_.load(image_);
    encrypt_->setChecked(list_.encrypt());
    rebuild();
}

void CEncryptPage::load()
{
    // The working list lives from the dialog's opening to its closing.
}

void CEncryptPage::store()
{
    // Ends any open edit first, so its text can reach list_ before the list is written.
    grid_->endEditing();
    list_.store(image_);
}

void CEncryptPage::rebuild()
{
    // One header row plus one row per key: with 3 keys the grid has 4 rows, and keys sit in rows 1
    // to 3.
    grid_->setRowCount(list_.size() + 1);
    grid_->setColumnCount(2);
    grid_->setFixedRowCount(1);
    grid_->setFixedColumnCount(1);
    grid_->setCellText(0, 0, QStringLiteral("No."));
    grid_->setCellText(0, 1, QStringLiteral("Key"));
    // Limits typing to the key's digit count and to hexadecimal characters.
    grid_->setColumnTextLimit(1, dpmr::keys::kDigits);
    grid_->setColumnAllowedCharacters(1, kHexCharacters);
    for (int m = 1; m <= list_.size(); ++m) {
        grid_->setCellText(m, 0, QString::number(m));
        grid_->setCellText(m, 1, FromCore(list_.keys()[static_cast<std::size_t>(m - 1)]));
    }
    updateButtons();
    grid_->sizeToContent();
    // Room for a whole key even while the list is empty.
    const int keyWidth = grid_->fontMetrics().horizontalAdvance(QString(dpmr::keys::kDigits, QLatin1Char('F'))) + 16;
    grid_->setColumnWidth(1, std::max(grid_->columnWidth(1), keyWidth));
    grid_->redraw();
}

void CEncryptPage::updateButtons()
{
    SetListButtonStates({add_, insert_, delete_}, list_.canAdd(), list_.canDelete());
}

void CEncryptPage::addKey(bool insertBeforeFocus)
{
    const int focused = FocusedDataRow(*grid_);
    // Insert with no focused data row falls back to add().
    const bool before = insertBeforeFocus && focused >= 0;
    const int dataRow = before ? list_.insert(focused) : list_.add();
    // A negative row means no key was added, and the grid is left as it was.
    if (dataRow < 0)
        return;
    rebuild();
    // The new row is the one typed into next.
    grid_->focusCell(dataRow + 1, 1);
}

void CEncryptPage::deleteKey()
{
    const int focused = FocusedDataRow(*grid_);
    // Does nothing without a focused data row or when the list declines the removal.
    if (focused < 0 || !list_.remove(focused))
        return;
    rebuild();
}
