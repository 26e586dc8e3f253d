/*
 * Builds the dialog that lists the stock channel sets and runs the command that turns a chosen set
 * into a new document. The list rows are filled in the order StockSets() returns, so a row number
 * indexes that same sequence. chosenSet maps the current row back to a set, and showDescription
 * reads it whenever the current row changes. NewFromStockChannels asks the frame to save changes
 * first, runs the dialog modally, and hands the set's stock codeplug to the document only when OK
 * was pressed with a set chosen.
 */
#include "gui/app/stock_channels_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/app/main_frame.h"
#include "operations/stock_channels.h"

namespace {

// Converts by explicit length rather than looking for a terminating zero, since a string_view need
// not end in one.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CStockChannelsDialog::CStockChannelsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("stockChannelsDialog"));
    setWindowTitle(QStringLiteral("New from stock channels"));
    setAccessibleName(windowTitle());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("stockSetList"));
    list_->setAccessibleName(QStringLiteral("Channel set"));
    // Row i of the list is set i of StockSets(); chosenSet depends on that order.
    for (const dpmr::StockSet& set : dpmr::StockSets())
        list_->addItem(Q(set.title));
    // Selects the first set so a description shows at once; with no sets, chosenSet finds no row
    // in range and returns nullptr.
    list_->setCurrentRow(0);
    // A few rows high, however few sets there are.
    list_->setFixedHeight(list_->sizeHintForRow(0) * 4 + 2 * list_->frameWidth());

    auto* label = new QLabel(QStringLiteral("&Channel set:"), this);
    label->setObjectName(QStringLiteral("stockSetLabel"));
    // The '&' in the label text makes Alt+C move the focus to the list, its buddy.
    label->setBuddy(list_);

    description_ = new QLabel(this);
    description_->setObjectName(QStringLiteral("stockSetDescription"));
    description_->setAccessibleName(QStringLiteral("Description of the channel set"));
    description_->setWordWrap(true);
    // Selectable with the mouse but not editable, so the description can be copied.
    description_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for about 60 characters a line, so the description wraps into a few lines.
    description_->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    // Four lines' room, so that the dialog keeps its size from one set to the next.
    description_->setMinimumHeight(fontMetrics().lineSpacing() * 4);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* note = new QLabel(QStringLiteral("Every other setting is that of a new codeplug (File > New)."), this);
    note->setObjectName(QStringLiteral("stockSetNote"));
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("stockButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    // OK and Cancel end exec() with the result that NewFromStockChannels checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(list_, &QListWidget::currentRowChanged, this, &CStockChannelsDialog::showDescription);
    // A double click takes the set under the pointer, just as OK does.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // Called once by hand because setCurrentRow(0) ran before this connection existed.
    showDescription();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addWidget(description_);
    layout->addWidget(note);
    layout->addSpacing(4);
    layout->addWidget(buttons);
    // The dialog is pinned to the layout's size hint, so the minimum sizes above decide its size
    // and it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

const dpmr::StockSet* CStockChannelsDialog::chosenSet() const
{
    const int row = list_->currentRow();
    const auto sets = dpmr::StockSets();
    // A row of -1 (nothing selected) or one beyond the sets gives nullptr.
    return row >= 0 && row < static_cast<int>(sets.size()) ? &sets[static_cast<std::size_t>(row)] : nullptr;
}

void CStockChannelsDialog::showDescription()
{
    const dpmr::StockSet* set = chosenSet();
    // With no set chosen the text is cleared.
    description_->setText(set ? Q(set->description) : QString());
}

bool NewFromStockChannels(CMainFrame& frame, const QString& modelName)
{
    // A false result stops the command and leaves the open document untouched.
    if (!frame.saveModified())
        return false;
    CStockChannelsDialog dialog(&frame);
    // chosenSet is checked even after OK, since the list may hold no set at all.
    if (dialog.exec() != QDialog::Accepted || !dialog.chosenSet())
        return false;
    frame.document().OnNewDocument(modelName, dpmr::StockCodeplug(*dialog.chosenSet()));
    return true;
}
