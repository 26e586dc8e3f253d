#include "gui/dpmr/contact_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "codeplug/codeplug.h"
#include "gui/dpmr/list_page_parts.h"
#include "gui/grid/grid_ctrl.h"

using namespace dpmrgui;

namespace {

enum Column { NumberColumn = 0, NameColumn = 1, ContactNumberColumn = 2, TypeColumn = 3 };
constexpr int kRowHeight = 25;

}  // namespace

CContactPage::CContactPage(dpmr::Codeplug& image, QWidget* parent)
    : CSettingsPage(parent), image_(image)
{
    setObjectName(QStringLiteral("contactPage"));
    setAccessibleName(QStringLiteral("Contact"));
    auto* layout = new QHBoxLayout(this);
    grid_ = new CGridCtrl(this);
    grid_->setObjectName(QStringLiteral("contactGrid"));
    grid_->setTableName(QStringLiteral("Contacts"));
    layout->addWidget(grid_, 1);
    auto* buttonColumn = new QVBoxLayout;
    layout->addLayout(buttonColumn);
    const ListButtons buttons = MakeListButtons(this, buttonColumn, QStringLiteral("contact"), QStringLiteral("contact"));
    add_ = buttons.add;
    insert_ = buttons.insert;
    delete_ = buttons.remove;
    setTabOrder(grid_, add_);
    setTabOrder(add_, insert_);
    setTabOrder(insert_, delete_);

    connect(add_, &QPushButton::clicked, this, [this] { addContact(false); });
    connect(insert_, &QPushButton::clicked, this, [this] { addContact(true); });
    connect(delete_, &QPushButton::clicked, this, [this] { deleteContact(); });

    grid_->setEndEditHandler([this](int row, int column, const QString& text) {
        const int dataRow = row - 1;
        bool accepted = false;
        switch (column) {
        case NameColumn: accepted = list_.editName(dataRow, ToCore(text)); break;
        case ContactNumberColumn: accepted = list_.editNumber(dataRow, ToCore(text)); break;
        case TypeColumn: accepted = list_.editType(image_, dataRow, ToCore(text)); break;
        default: break;
        }
        if (!accepted)
            return CGridCtrl::EditAnswer::Refuse;
        showRow(dataRow);  // a padded number, or the number an "All call" takes or gives up
        return CGridCtrl::EditAnswer::Accept;
    });
    load();
}

void CContactPage::load()
{
    grid_->endEditing();
    list_.load(image_);
    rebuild();
}

void CContactPage::store()
{
    grid_->endEditing();
    list_.store(image_);
    rebuild();
}

void CContactPage::rebuild()
{
    grid_->setRowCount(1);
    grid_->setColumnCount(4);
    grid_->setFixedRowCount(1);
    grid_->setFixedColumnCount(1);
    grid_->setDefaultRowHeight(kRowHeight);
    const QStringList headers = {QStringLiteral("No."), QStringLiteral("Name"), QStringLiteral("Number"),
                                 QStringLiteral("Type")};
    const int widths[] = {50, 80, 80, 80};
    for (int c = 0; c < 4; ++c) {
        grid_->setCellText(0, c, headers[c]);
        grid_->setColumnWidth(c, widths[c]);
    }
    grid_->setColumnTextLimit(NameColumn, dpmr::contactlist::kNameLength);
    grid_->setColumnAllowedCharacters(NameColumn, PrintableCharacters());
    grid_->setColumnTextLimit(ContactNumberColumn, dpmr::contactlist::kNumberLength);
    grid_->setColumnAllowedCharacters(ContactNumberColumn, kDigitCharacters);
    grid_->setColumnKind(TypeColumn, CGridCtrl::ChoiceListColumn);
    QStringList types;
    for (std::string_view t : dpmr::CallTypeTexts())
        types << FromCore(t);
    grid_->setColumnChoices(TypeColumn, types);

    for (int i = 0; i < list_.size(); ++i) {
        grid_->appendRow(QString());
        showRow(i);
    }
    renumber();
    updateButtons();
    grid_->redraw();
}

void CContactPage::showRow(int dataRow)
{
    const dpmr::ContactRow& row = list_.rows()[static_cast<std::size_t>(dataRow)];
    const int r = dataRow + 1;
    grid_->setCellText(r, NameColumn, FromCore(row.name));
    grid_->setCellText(r, ContactNumberColumn, FromCore(row.number));
    grid_->setCellText(r, TypeColumn, FromCore(row.type));
    grid_->setCellValue(r, NameColumn, static_cast<std::uint32_t>(row.offset));
    grid_->setCellReadOnly(r, ContactNumberColumn, list_.isNumberReadOnly(dataRow));
}

void CContactPage::renumber()
{
    for (int r = 1; r < grid_->rowCount(); ++r)
        grid_->setCellText(r, NumberColumn, QString::number(r));
}

void CContactPage::updateButtons()
{
    SetListButtonStates({add_, insert_, delete_}, list_.canAdd(), list_.canDelete());
}

void CContactPage::addContact(bool insertBeforeFocus)
{
    const int focused = FocusedDataRow(*grid_);
    const bool before = insertBeforeFocus && focused >= 0;
    const int dataRow = before ? list_.insert(image_, focused) : list_.add(image_);
    if (dataRow < 0)
        return;
    if (before)
        grid_->insertRow(QString(), dataRow + 1);
    else
        grid_->appendRow(QString());
    showRow(dataRow);
    renumber();
    updateButtons();
    grid_->redraw();
}

void CContactPage::deleteContact()
{
    const int focused = FocusedDataRow(*grid_);
    if (focused < 0 || !list_.remove(image_, focused))
        return;
    grid_->deleteRow(focused + 1);
    renumber();
    updateButtons();
    grid_->redraw();
}
