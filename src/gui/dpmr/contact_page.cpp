/*
 * Edits the codeplug's contact list in a grid. A working list (`list_`) is read from the image,
 * shown one grid row per contact under a header row, and written back by `store()`. Cell edits go
 * through the grid's end-edit handler, which asks the list for a refusal before applying a change.
 * The row buttons change the list and then mirror the change in the grid. Import runs on a copy of
 * the image and replaces the image only once it has succeeded, and the person has agreed where
 * rows were refused; export first stores the page.
 */
#include "gui/dpmr/contact_page.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>
#include <span>

#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "dpmr/contact_csv.h"
#include "gui/common/file_dialog.h"
#include "gui/common/message_box.h"
#include "gui/common/native_path.h"
#include "gui/dpmr/list_page_parts.h"
#include "gui/grid/grid_ctrl.h"
#include "operations/contact_references.h"

using namespace dpmrgui;
using dpmr::gui::FileDialog;
using dpmr::gui::FileDialogOptions;
using dpmr::gui::MessageBox;

namespace {

// Grid column indices. NumberColumn is the fixed column with the row's position from 1, not the
// contact's own number, which sits in ContactNumberColumn.
enum Column { NumberColumn = 0, NameColumn = 1, ContactNumberColumn = 2, TypeColumn = 3 };
constexpr int kRowHeight = 25;

// Count phrase for the import question: 1 gives "1 contact", 3 gives "3 contacts".
QString Contacts(int n)
{
    return n == 1 ? QStringLiteral("1 contact") : QStringLiteral("%1 contacts").arg(n);
}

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
    grid_->setRowName(QStringLiteral("contact"));
    layout->addWidget(grid_);
    auto* buttonColumn = new QVBoxLayout;
    layout->addLayout(buttonColumn);
    layout->addStretch(1);
    // The shared helper puts the add, insert and delete buttons into the column first, so import
    // and export come after them.
    const ListButtons buttons = MakeListButtons(this, buttonColumn, QStringLiteral("contact"), QStringLiteral("contact"));
    add_ = buttons.add;
    insert_ = buttons.insert;
    delete_ = buttons.remove;
    // The file exchange at the foot of the column, apart from the row buttons.
    import_ = MakePageButton(this, QStringLiteral("&Import..."), QStringLiteral("contactImport"),
                             QStringLiteral("Import contacts from a CSV file"));
    export_ = MakePageButton(this, QStringLiteral("&Export..."), QStringLiteral("contactExport"),
                             QStringLiteral("Export contacts to a CSV file"));
    import_->setToolTip(
        QStringLiteral("Replace the contact list with the contacts of a CSV file (Name,Number,CallType)"));
    export_->setToolTip(QStringLiteral("Write the contact list to a CSV file (Name,Number,CallType)"));
    buttonColumn->addWidget(import_);
    buttonColumn->addWidget(export_);
    // Tab runs from the grid through the row buttons to the file buttons, in the order they stand
    // in the column.
    setTabOrder(grid_, add_);
    setTabOrder(add_, insert_);
    setTabOrder(insert_, delete_);
    setTabOrder(delete_, import_);
    setTabOrder(import_, export_);

    connect(add_, &QPushButton::clicked, this, [this] { addContact(false); });
    connect(insert_, &QPushButton::clicked, this, [this] { addContact(true); });
    connect(delete_, &QPushButton::clicked, this, [this] { deleteContact(); });
    connect(import_, &QPushButton::clicked, this, &CContactPage::importContacts);
    connect(export_, &QPushButton::clicked, this, &CContactPage::exportContacts);

    // Grid rows count the header, so grid row 3 is data row 2. Each editable column asks the list
    // for a refusal before applying the text. A refusal goes to the status text and the edit is
    // answered Refuse. Any other column falls through with no refusal and is accepted.
    grid_->setEndEditHandler([this](int row, int column, const QString& text) {
        const int dataRow = row - 1;
        const std::string typed = ToCore(text);
        std::optional<std::string> refusal;
        switch (column) {
        case NameColumn:
            if (!(refusal = list_.nameRefusal(dataRow, typed)))
                list_.editName(dataRow, typed);
            break;
        case ContactNumberColumn:
            if (!(refusal = list_.numberRefusal(dataRow, typed)))
                list_.editNumber(dataRow, typed);
            break;
        case TypeColumn:
            if (!(refusal = list_.typeRefusal(image_, dataRow, typed)))
                list_.editType(image_, dataRow, typed);
            break;
        default: break;
        }
        if (refusal) {
            grid_->setStatusText(FromCore(*refusal));
            return CGridCtrl::EditAnswer::Refuse;
        }
        showRow(dataRow);  // a padded number, or the number an "All call" takes or gives up
        return CGridCtrl::EditAnswer::Accept;
    });
    // Loading at the end of the constructor means the page shows the image's contacts from the
    // start.
    load();
}

void CContactPage::load()
{
    // The open cell editor is closed before the list is reread from the image.
    grid_->endEditing();
    list_.load(image_);
    rebuild();
}

void CContactPage::store()
{
    // The editor is closed before the store so that text still being typed is handled before the
    // list is written.
    grid_->endEditing();
    list_.store(image_);
    // The grid is rebuilt after the store, so it shows the rows as the store left them.
    rebuild();
}

void CContactPage::rebuild()
{
    // The grid is reset to the header row alone and reshaped on each rebuild, then one row per
    // contact is appended.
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
    // Names are limited to the list's name length and printable characters, numbers to digits.
    // Type is a choice list built from the core's call-type texts.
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
    // The caller passes a data row within the list; no range check is made here.
    const dpmr::ContactRow& row = list_.rows()[static_cast<std::size_t>(dataRow)];
    const int r = dataRow + 1;
    grid_->setCellText(r, NameColumn, FromCore(row.name));
    grid_->setCellText(r, ContactNumberColumn, FromCore(row.number));
    grid_->setCellText(r, TypeColumn, FromCore(row.type));
    // The contact's offset is kept as the name cell's value beside its text.
    grid_->setCellValue(r, NameColumn, static_cast<std::uint32_t>(row.offset));
    grid_->setCellReadOnly(r, ContactNumberColumn, list_.isNumberReadOnly(dataRow));
}

void CContactPage::renumber()
{
    // Positions are rewritten after every row change so that they run 1..n; after deleting the
    // second of four rows, the rows read 1, 2, 3.
    for (int r = 1; r < grid_->rowCount(); ++r)
        grid_->setCellText(r, NumberColumn, QString::number(r));
}

void CContactPage::updateButtons()
{
    // The buttons are enabled from whether the list can take another contact and whether it can
    // lose one.
    SetListButtonStates({add_, insert_, delete_}, list_.canAdd(), list_.canDelete());
}

void CContactPage::addContact(bool insertBeforeFocus)
{
    const int focused = FocusedDataRow(*grid_);
    // Insert goes before a row only when a data row has the focus. With none (a negative focused
    // row), it appends, as Add does.
    const bool before = insertBeforeFocus && focused >= 0;
    const int dataRow = before ? list_.insert(image_, focused) : list_.add(image_);
    // A negative row from the list means nothing was added, and the grid is left as it is.
    if (dataRow < 0)
        return;
    // The grid row follows where the list put the contact: inserted at its grid row, or appended.
    if (before)
        grid_->insertRow(QString(), dataRow + 1);
    else
        grid_->appendRow(QString());
    showRow(dataRow);
    renumber();
    updateButtons();
    grid_->redraw();
    // The new contact is the one typed into next: its name replaces the generated one.
    grid_->focusCell(dataRow + 1, NameColumn);
}

void CContactPage::deleteContact()
{
    const int focused = FocusedDataRow(*grid_);
    // With no focused row, or a removal the list refuses, neither the list nor the grid changes.
    if (focused < 0 || !list_.remove(image_, focused))
        return;
    grid_->deleteRow(focused + 1);
    renumber();
    updateButtons();
    grid_->redraw();
}

void CContactPage::exportContacts()
{
    FileDialogOptions options;
    options.caption = QStringLiteral("Export contacts");
    const QFileInfo document(documentPath_);
    // For a document at /x/radio.dat, the proposal is /x/radio-contacts.csv. With no document
    // path, it is just contacts.csv.
    options.folder = documentPath_.isEmpty() ? QString() : document.path();
    const QString base = documentPath_.isEmpty() ? QStringLiteral("contacts")
                                                 : document.completeBaseName() + QStringLiteral("-contacts");
    const QString file = base + QStringLiteral(".csv");
    options.proposedName = options.folder.isEmpty() ? file : options.folder + QLatin1Char('/') + file;
    options.filters = {QStringLiteral("CSV files (*.csv)"), QStringLiteral("All Files (*)")};
    options.defaultSuffix = QStringLiteral("csv");
    const QString path = FileDialog::getSaveFileName(this, options);
    if (path.isEmpty())
        return;
    // The page's store, as when its tab is left: the file then holds the rows as the page
    // shows them from now on, and the "All call" contact with the "All code".
    store();
    // The CSV text is saved as the raw bytes of the string.
    const std::string text = dpmr::ExportContactCsv(image_);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const dpmr::Status saved = dpmr::SaveWholeFile(dpmr::gui::NativePath(path), {bytes, text.size()});
    // A failed save is reported with the core's message. The store done above stays in the image.
    if (!saved)
        MessageBox::error(this, QStringLiteral("The contact list could not be saved."), FromCore(saved.message));
}

void CContactPage::importContacts()
{
    // The edit is ended first so that the list copied below already holds it.
    grid_->endEditing();
    FileDialogOptions options;
    options.caption = QStringLiteral("Import contacts");
    options.folder = documentPath_.isEmpty() ? QString() : QFileInfo(documentPath_).path();
    options.filters = {QStringLiteral("CSV files (*.csv)"), QStringLiteral("All Files (*)")};
    const QString path = FileDialog::getOpenFileName(this, options);
    if (path.isEmpty())
        return;
    // Whole, regular files of a sane size only.
    const dpmr::TextFileRead file = dpmr::ReadTextFile(dpmr::gui::NativePath(path), "a contact list");
    if (!file.ok()) {
        MessageBox::error(this, QStringLiteral("The contact list could not be read."), FromCore(file.error));
        return;
    }

    // The import runs on a copy of the image that holds the page's rows as a store writes
    // them (so that references follow contacts renamed on the page): until the person has
    // agreed, neither the image nor the rows shown change.
    dpmr::Codeplug work = image_;
    dpmr::ContactList rows = list_;
    rows.store(work);
    const dpmr::ContactCsvImport result = dpmr::ImportContactCsv(work, file.text, true, dpmr::FollowContactReferences);
    // Every refused row, "Line 4: ...", one per line.
    const QString refused = FromCore(dpmr::RefusalReport(result.refused, result.refused.size())).trimmed();
    const QString fileName = QFileInfo(path).fileName();
    // A result that is not ok imports nothing, and the image and the page stay as they were.
    if (!result.ok()) {
        MessageBox::error(this, QStringLiteral("No contact can be imported from %1.").arg(fileName),
                          FromCore(result.error), refused);
        return;
    }
    if (!result.refused.empty()) {
        // The total counts both kinds of row: with 7 imported and 2 refused, the question reads "2
        // of the 9 rows … Import the other 7 contacts". No is the default, and answering No leaves
        // everything unchanged.
        const int rowCount = result.imported + static_cast<int>(result.refused.size());
        const QString text = QStringLiteral("%1 of the %2 rows of %3 cannot be imported.\n\n"
                                            "Import the other %4 and skip these rows?\n"
                                            "No leaves the contact list as it is.")
                                 .arg(result.refused.size())
                                 .arg(rowCount)
                                 .arg(fileName, Contacts(result.imported));
        if (MessageBox::question(this, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, {}, refused) !=
            QMessageBox::Yes)
            return;
    }
    // Only now does the worked copy become the image. The list is reread from it and the grid
    // rebuilt, then listReplaced is emitted.
    image_ = work;
    list_.load(image_);
    rebuild();
    emit listReplaced();
}
