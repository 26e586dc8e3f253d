#include "gui/channels/program_view.h"
#include "gui/channels/program_view_p.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

#include "channels/channel_csv.h"
#include "channels/channel_table.h"
#include "channels/contact_checks.h"
#include "codeplug/codeplug.h"
#include "gui/channels/cell_validators.h"
#include "gui/channels/channel_grid.h"
#include "gui/channels/table_rows.h"
#include "values/tone.h"

namespace {

constexpr int kTwipsPerInch = 1440;

}  // namespace

using program_view_detail::FromQt;
using program_view_detail::ToQt;

CProgramView::CProgramView(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("programView"));
    setAccessibleName(tr("Channel table"));

    // Alt+R reaches the list from the table (Tab moves cell by cell there).
    auto* rangeLabel = new QLabel(tr("Freq &Range"), this);
    rangeLabel->setObjectName(QStringLiteral("freqRangeLabel"));
    rangeLabel->setAccessibleName(tr("Freq Range"));
    d->rangeCombo = new QComboBox(this);
    d->rangeCombo->setObjectName(QStringLiteral("freqRangeCombo"));
    d->rangeCombo->setAccessibleName(tr("Freq Range"));
    d->rangeCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rangeLabel->setBuddy(d->rangeCombo);

    d->editButton = new QPushButton(tr("Channel edit"), this);
    d->editButton->setObjectName(QStringLiteral("channelEditButton"));
    d->editButton->setAccessibleName(tr("Channel edit"));

    auto* top = new QHBoxLayout;
    top->addWidget(rangeLabel);
    top->addWidget(d->rangeCombo);
    top->addSpacing(12);
    top->addWidget(d->editButton);
    top->addStretch(1);

    // The grid: the headings in the header row, the channel numbers in column 0.
    CChannelGrid* grid = d->grid = new CChannelGrid(dpmr::kTableChannels, dpmr::col::kCount, this);
    grid->setObjectName(QStringLiteral("channelTable"));
    grid->setAccessibleName(tr("Channels"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows are selected by their numbers (or Shift+Space) for the row operations.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setTabKeyNavigation(true);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);

    const auto columns = dpmr::TableColumns();
    for (const dpmr::TableColumn& column : columns)
        d->headings << ToQt(column.heading);
    grid->setHorizontalHeaderLabels(d->headings);
    {
        // The view is not shown yet: its 1990 cells are made without a notice each.
        const QSignalBlocker quiet(grid->model());
        for (int row = 0; row < dpmr::kTableChannels; ++row) {
            for (int c = 0; c < dpmr::col::kCount; ++c) {
                auto* item = new Private::Cell(*d, row, c);
                item->setFlags(c == dpmr::col::kNumber ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                grid->setItem(row, c, item);
            }
        }
    }
    // The numbers are shown as row headings (a table widget numbers its rows from 1 itself)
    // so that they stay in view when the table scrolls sideways; column 0 keeps them as cells
    // but is hidden.

    // The in-place editors live over the viewport and are shown one at a time.
    QWidget* viewport = grid->viewport();
    d->freqEditor = new QLineEdit(viewport);
    d->freqEditor->setObjectName(QStringLiteral("freqEditor"));
    d->freqEditor->setAccessibleName(tr("Frequency editor"));
    d->freqEditor->setAlignment(Qt::AlignCenter);
    d->freqEditor->setValidator(new CFrequencyValidator(d->freqEditor));


    d->choiceEditor = new QComboBox(viewport);
    d->choiceEditor->setObjectName(QStringLiteral("choiceEditor"));
    d->choiceEditor->setAccessibleName(tr("Choice list"));

    d->aliasEditor = new QLineEdit(viewport);
    d->aliasEditor->setObjectName(QStringLiteral("aliasEditor"));
    d->aliasEditor->setAccessibleName(tr("Alias editor"));
    d->aliasEditor->setMaxLength(CAliasValidator::kMaxLength);
    d->aliasEditor->setValidator(new CAliasValidator(d->aliasEditor));
    d->aliasEditor->setAlignment(Qt::AlignCenter);

    // The tone list (264 entries in an editable box) is made when a tone cell is first edited.
    for (QWidget* editor : {static_cast<QWidget*>(d->freqEditor), static_cast<QWidget*>(d->choiceEditor),
                            static_cast<QWidget*>(d->aliasEditor)}) {
        editor->installEventFilter(this);
        editor->hide();
    }
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);

    // Column widths in twips, at least as wide as the heading. The window starts wide enough
    // for all of them; made narrower, the table scrolls sideways.
    const int dpi = logicalDpiX();
    int columnsWidth = 0;
    for (int c = 0; c < dpmr::col::kCount; ++c) {
        const int fromTwips = columns[static_cast<std::size_t>(c)].widthTwips * dpi / kTwipsPerInch;
        const int heading = grid->horizontalHeader()->fontMetrics().horizontalAdvance(d->headings[c]) + 16;
        grid->setColumnWidth(c, std::max(fromTwips, heading));
        columnsWidth += grid->columnWidth(c);
    }
    grid->setNaturalWidth(columnsWidth);
    grid->setNumberColumn(grid->columnWidth(dpmr::col::kNumber), d->headings[dpmr::col::kNumber]);
    grid->setColumnHidden(dpmr::col::kNumber, true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);

    // The table comes first in the focus chain and has the focus at start; Ctrl+Tab goes on
    // to the "Freq Range" list and the "Channel edit" button.
    setTabOrder(grid, d->rangeCombo);
    setTabOrder(d->rangeCombo, d->editButton);

    d->rows = new CTableRows(grid, this, this);
    connect(d->rows, &CTableRows::message, this, &CProgramView::message);
    connect(grid, &CChannelGrid::rowMenuRequested, this, [this](const QModelIndex& at, const QPoint& where, bool byMouse) {
        CommitEditor();
        // A right click outside the selected rows makes the clicked row the one the menu
        // acts on; from the keyboard it acts on the selection or the current row.
        if (byMouse && at.isValid()) {
            const std::vector<int> selected = d->rows->selectedChannels();
            if (std::find(selected.begin(), selected.end(), at.row() + 1) == selected.end())
                d->setCurrent(at.row(), std::max(at.column(), int{dpmr::col::kRx}));
        }
        d->rows->contextMenu()->popup(where);
    });
    connect(grid, &QTableWidget::cellPressed, this, [this](int row, int column) {
        if (QApplication::mouseButtons() & Qt::LeftButton)
            openEditor(row, column);
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { d->placeEditor(); });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &CProgramView::CommitEditor);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CProgramView::CommitEditor);
    connect(d->rangeCombo, &QComboBox::activated, this, [this](int index) {
        if (d->rangeHandler)
            d->rangeHandler(index);
        else if (d->image)
            d->table->SelectRange(index, *d->image);
    });
    connect(d->editButton, &QPushButton::clicked, this,
            [this] { emit channelEditRequested(currentChannel()); });

    d->refreshAll();
    // Not scrolled to: the viewport has no size yet.
    grid->setCurrentCell(0, dpmr::col::kRx);
    grid->setFocus(Qt::OtherFocusReason);
}

CProgramView::~CProgramView() = default;

void CProgramView::attach(dpmr::ChannelTable* table, dpmr::Codeplug* image)
{
    d->dropEditor();
    d->rows->undoStack()->clear();
    d->table = table ? table : &d->ownTable;
    d->image = image;
    d->refreshAll();
}

void CProgramView::setImage(dpmr::Codeplug* image)
{
    attach(&d->ownTable, image);
}

void CProgramView::focusTable()
{
    d->grid->setFocus(Qt::OtherFocusReason);
}

void CProgramView::refresh()
{
    d->dropEditor();
    d->refreshAll();
}

void CProgramView::LoadTable()
{
    d->dropEditor();
    if (!d->image)
        return;
    d->rows->undoStack()->clear();
    d->table->LoadTable(*d->image);
    d->refreshAll();
}

void CProgramView::StoreTable()
{
    CommitEditor();
    if (d->image)
        d->table->StoreTable(*d->image);
}

void CProgramView::StoreTableInto(dpmr::Codeplug& target)
{
    CommitEditor();
    dpmr::ChannelTable copy = *d->table;
    copy.StoreTable(target);
}

void CProgramView::CheckContactsAndGroups()
{
    if (d->image)
        dpmr::CheckContactsAndGroups(*d->image);
}

void CProgramView::CommitEditor()
{
    if (d->open == dpmr::EditorKind::None)
        return;
    // Moving the focus closes the editor through its focus-out; close it here as well in
    // case the window is not active and no focus event arrives.
    d->grid->setFocus(Qt::OtherFocusReason);
    closeEditor();
}

dpmr::BandLimits CProgramView::band() const
{
    return d->table->band();
}

int CProgramView::currentChannel() const
{
    return std::max(d->grid->currentRow(), 0) + 1;
}

void CProgramView::setCurrentChannel(int channel)
{
    const int column = std::max(d->grid->currentColumn(), int{dpmr::col::kRx});
    d->grid->setCurrentCell(std::clamp(channel, 1, dpmr::kTableChannels) - 1, column);
    d->grid->scrollTo(d->grid->currentIndex());
}

const dpmr::ChannelTable& CProgramView::table() const
{
    return *d->table;
}

void CProgramView::setUndoStack(QUndoStack* stack)
{
    d->rows->undoStack()->clear();
    d->rows->setUndoStack(stack);
}

QUndoStack* CProgramView::undoStack() const
{
    return d->rows->undoStack();
}

QList<QAction*> CProgramView::rowActions() const
{
    return d->rows->actions();
}

CTableRows* CProgramView::rows() const
{
    return d->rows;
}

void CProgramView::setRangeHandler(std::function<void(int index)> handler)
{
    d->rangeHandler = std::move(handler);
}

void CProgramView::importRows(const std::vector<dpmr::ChannelCsvRow>& rows)
{
    CommitEditor();
    d->rows->importRows(rows);
}

dpmr::ChannelTable& CProgramView::editTable()
{
    return *d->table;
}

dpmr::Codeplug& CProgramView::editImage()
{
    return d->image ? *d->image : d->scratch;
}

void CProgramView::rowsChanged(int first, int last, int current)
{
    d->dropEditor();
    first = std::max(first, 1);
    last = std::min(last, dpmr::kTableChannels);
    if (first <= last)
        d->refreshRows(first, last);
    // Selected alone, whatever keys are held: Ctrl is down while Ctrl+Up / Ctrl+Down run, and
    // would make the move toggle the cell into the old selection instead.
    const QModelIndex index =
        d->grid->model()->index(current - 1, std::max(d->grid->currentColumn(), int{dpmr::col::kRx}));
    d->grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    d->grid->scrollTo(index);
}

void CProgramView::selectChannels(int first, int last)
{
    QAbstractItemModel* model = d->grid->model();
    QItemSelectionModel* selection = d->grid->selectionModel();
    const int column = std::max(d->grid->currentColumn(), int{dpmr::col::kRx});
    selection->setCurrentIndex(model->index(first - 1, column), QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(model->index(first - 1, 0), model->index(last - 1, dpmr::col::kCount - 1)),
                      QItemSelectionModel::ClearAndSelect);
}
