#include "gui/channels/program_view.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

#include "channels/channel_csv.h"
#include "channels/channel_table.h"
#include "channels/contact_checks.h"
#include "channels/tone.h"
#include "codeplug/codeplug.h"
#include "gui/channels/cell_validators.h"
#include "gui/channels/channel_grid.h"
#include "gui/channels/table_rows.h"

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kLastRow = dpmr::kTableChannels - 1;
constexpr int kLastColumn = dpmr::col::kCount - 1;

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

QString ToQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text)
{
    return text.toStdString();
}

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Tab: +1, Shift+Tab: -1, anything else (including Ctrl+Tab): 0.
int TabDirection(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)))
        return -1;
    return key->key() == Qt::Key_Tab ? 1 : 0;
}

// The one printable character a key press types, or an empty text (shortcuts, control keys).
QString TypedCharacter(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return {};
    return text;
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

struct Cell {
    int row;
    int column;
};

// The cell right of (row, column): past the last column, the first editable column of the
// next row; the last cell of the table stays.
Cell NextCell(int row, int column)
{
    if (column < dpmr::col::kRx)
        return {row, dpmr::col::kRx};
    if (column < kLastColumn)
        return {row, column + 1};
    if (row < kLastRow)
        return {row + 1, dpmr::col::kRx};
    return {row, column};
}

// The cell left of (row, column): before the first editable column, the last column of the
// previous row; the first cell of the table stays.
Cell PreviousCell(int row, int column)
{
    if (column > dpmr::col::kRx)
        return {row, column - 1};
    if (row > 0)
        return {row - 1, kLastColumn};
    return {row, dpmr::col::kRx};
}

}  // namespace

struct CProgramView::Private {
    dpmr::Codeplug* image = nullptr;
    // The table shown when nobody else attached one.
    dpmr::ChannelTable ownTable;
    dpmr::ChannelTable* table = &ownTable;
    // What an edit that clears a record writes into when no image is attached.
    dpmr::Codeplug scratch;
    CTableRows* rows = nullptr;

    QStringList headings;
    QComboBox* rangeCombo = nullptr;
    QPushButton* editButton = nullptr;
    CChannelGrid* grid = nullptr;

    QLineEdit* freqEditor = nullptr;
    QComboBox* toneEditor = nullptr;
    QComboBox* choiceEditor = nullptr;
    QLineEdit* aliasEditor = nullptr;

    // The open editor and the cell it edits.
    dpmr::EditorKind open = dpmr::EditorKind::None;
    int openChannel = 0;
    int openColumn = 0;

    QWidget* editorWidget(dpmr::EditorKind kind) const
    {
        switch (kind) {
        case dpmr::EditorKind::Frequency: return freqEditor;
        case dpmr::EditorKind::ToneList: return toneEditor;
        case dpmr::EditorKind::ChoiceList: return choiceEditor;
        case dpmr::EditorKind::Text: return aliasEditor;
        case dpmr::EditorKind::None: break;
        }
        return nullptr;
    }

    void refreshRow(int channel)
    {
        const int row = channel - 1;
        // A record the table cannot show stays in the image as it is; the row says so, so
        // that nobody takes it for a free channel.
        const bool kept = table->isRowUndecodable(channel);
        const QString note =
            kept ? QObject::tr("Channel %1 holds data this editor cannot show. It is kept as it is until "
                               "you type a frequency into this row.")
                       .arg(channel)
                 : QString();
        for (int c = dpmr::col::kRx; c < dpmr::col::kCount; ++c) {
            QTableWidgetItem* item = grid->item(row, c);
            item->setText(kept && c == dpmr::col::kRx ? QObject::tr("(kept as is)") : ToQt(table->cell(channel, c)));
            // Most rows never carry the note: leave their items alone (a load repaints 1791 cells).
            if (item->toolTip() != note) {
                item->setToolTip(note);
                item->setData(Qt::AccessibleDescriptionRole, note);
                item->setForeground(kept ? grid->palette().brush(QPalette::Disabled, QPalette::Text) : QBrush());
            }
        }
    }

    void refreshAll()
    {
        for (int ch = 1; ch <= dpmr::kTableChannels; ++ch)
            refreshRow(ch);
        rangeCombo->blockSignals(true);
        rangeCombo->clear();
        for (const std::string& entry : table->rangeEntries())
            rangeCombo->addItem(ToQt(entry));
        rangeCombo->setCurrentIndex(table->rangeSelection());
        rangeCombo->blockSignals(false);
    }

    void setCurrent(int row, int column)
    {
        grid->setCurrentCell(row, column);
        if (QTableWidgetItem* item = grid->item(row, column))
            grid->scrollToItem(item);
    }

    void setCurrent(Cell cell) { setCurrent(cell.row, cell.column); }

    // Puts the open editor exactly over its cell.
    void placeEditor()
    {
        if (QWidget* w = editorWidget(open))
            w->setGeometry(grid->visualItemRect(grid->item(openChannel - 1, openColumn)));
    }

    // Hides the open editor without taking its text. Marked closed first, so the focus-out
    // that hiding causes does not store it; the focus goes back to the table.
    void dropEditor()
    {
        QWidget* w = editorWidget(open);
        open = dpmr::EditorKind::None;
        if (!w)
            return;
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == w || w->isAncestorOf(focus)))
            grid->setFocus(Qt::OtherFocusReason);
        w->hide();
    }

    // "Rx Freq of channel 8": what a screen reader says for the editor of that cell.
    QString cellName(int channel, int column) const
    {
        return QStringLiteral("%1 of channel %2").arg(headings.value(column)).arg(channel);
    }
};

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
    QStringList numbers;
    for (int row = 0; row < dpmr::kTableChannels; ++row) {
        numbers << QString::number(row + 1);
        for (int c = 0; c < dpmr::col::kCount; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (c == dpmr::col::kNumber) {
                item->setText(numbers.back());
                item->setFlags(Qt::ItemIsEnabled);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            grid->setItem(row, c, item);
        }
    }
    // The numbers are shown as row headings so that they stay in view when the table
    // scrolls sideways; column 0 keeps them as cells but is hidden.
    grid->setVerticalHeaderLabels(numbers);

    // The in-place editors live over the viewport and are shown one at a time.
    QWidget* viewport = grid->viewport();
    d->freqEditor = new QLineEdit(viewport);
    d->freqEditor->setObjectName(QStringLiteral("freqEditor"));
    d->freqEditor->setAccessibleName(tr("Frequency editor"));
    d->freqEditor->setAlignment(Qt::AlignCenter);
    d->freqEditor->setValidator(new CFrequencyValidator(d->freqEditor));

    d->toneEditor = new QComboBox(viewport);
    d->toneEditor->setObjectName(QStringLiteral("toneEditor"));
    d->toneEditor->setAccessibleName(tr("Tone list"));
    d->toneEditor->setEditable(true);
    d->toneEditor->setInsertPolicy(QComboBox::NoInsert);
    d->toneEditor->setCompleter(nullptr);  // a typed tone stays as typed
    d->toneEditor->setMaxVisibleItems(20);
    for (const std::string& tone : dpmr::ToneList())
        d->toneEditor->addItem(ToQt(tone));
    d->toneEditor->lineEdit()->setAlignment(Qt::AlignCenter);
    d->toneEditor->lineEdit()->setObjectName(QStringLiteral("toneEditorText"));
    d->toneEditor->lineEdit()->setAccessibleName(tr("Tone"));

    d->choiceEditor = new QComboBox(viewport);
    d->choiceEditor->setObjectName(QStringLiteral("choiceEditor"));
    d->choiceEditor->setAccessibleName(tr("Choice list"));

    d->aliasEditor = new QLineEdit(viewport);
    d->aliasEditor->setObjectName(QStringLiteral("aliasEditor"));
    d->aliasEditor->setAccessibleName(tr("Alias editor"));
    d->aliasEditor->setMaxLength(CAliasValidator::kMaxLength);
    d->aliasEditor->setValidator(new CAliasValidator(d->aliasEditor));
    d->aliasEditor->setAlignment(Qt::AlignCenter);

    for (QWidget* editor : {static_cast<QWidget*>(d->freqEditor), static_cast<QWidget*>(d->toneEditor),
                            static_cast<QWidget*>(d->toneEditor->lineEdit()),
                            static_cast<QWidget*>(d->choiceEditor), static_cast<QWidget*>(d->aliasEditor)}) {
        editor->installEventFilter(this);
        if (editor != d->toneEditor->lineEdit())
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
        if (d->image)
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
    for (int ch = std::max(first, 1); ch <= std::min(last, dpmr::kTableChannels); ++ch)
        d->refreshRow(ch);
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

bool CProgramView::openEditor(int row, int column, const QString& typed)
{
    if (column <= dpmr::col::kNumber || row < 0)
        return false;
    CommitEditor();
    const int channel = row + 1;
    const dpmr::EditorOpening opening = d->table->OpenEditor(channel, column);
    if (opening.kind == dpmr::EditorKind::None)
        return false;

    // A typed character replaces the cell's text, if the editor can take it. An empty row
    // opens its frequency editor, so there only a digit starts it.
    int typedChoice = -1;
    if (!typed.isEmpty()) {
        switch (opening.kind) {
        case dpmr::EditorKind::Frequency:
            if (!IsAsciiDigit(typed.at(0)))
                return false;
            break;
        case dpmr::EditorKind::ToneList:
            break;
        case dpmr::EditorKind::ChoiceList:
            for (std::size_t i = 0; i < opening.entries.size() && typedChoice < 0; ++i) {
                if (ToQt(opening.entries[i]).startsWith(typed, Qt::CaseInsensitive))
                    typedChoice = static_cast<int>(i);
            }
            if (typedChoice < 0)
                return false;
            break;
        case dpmr::EditorKind::Text: {
            QString text = typed;
            int pos = static_cast<int>(text.size());
            if (d->aliasEditor->validator()->validate(text, pos) == QValidator::Invalid)
                return false;
            break;
        }
        case dpmr::EditorKind::None:
            return false;
        }
    }
    d->setCurrent(row, opening.column);

    QWidget* editor = d->editorWidget(opening.kind);
    const QString text = ToQt(opening.text);
    switch (opening.kind) {
    case dpmr::EditorKind::Frequency:
    case dpmr::EditorKind::Text: {
        auto* line = static_cast<QLineEdit*>(editor);
        if (typed.isEmpty()) {
            line->setText(text);
            line->selectAll();
        } else {
            line->setText(typed);
            line->deselect();
            line->end(false);
        }
        break;
    }
    case dpmr::EditorKind::ToneList: {
        const int index = d->toneEditor->findText(text);
        if (index >= 0)
            d->toneEditor->setCurrentIndex(index);
        if (typed.isEmpty()) {
            d->toneEditor->setEditText(text);
            d->toneEditor->lineEdit()->selectAll();
        } else {
            d->toneEditor->setEditText(typed);
            d->toneEditor->lineEdit()->deselect();
            d->toneEditor->lineEdit()->end(false);
        }
        break;
    }
    case dpmr::EditorKind::ChoiceList:
        d->choiceEditor->clear();
        for (const std::string& entry : opening.entries)
            d->choiceEditor->addItem(ToQt(entry));
        d->choiceEditor->setCurrentIndex(typedChoice >= 0 ? typedChoice : opening.selected);
        break;
    case dpmr::EditorKind::None:
        return false;
    }
    d->open = opening.kind;
    d->openChannel = channel;
    d->openColumn = opening.column;
    const QString name = d->cellName(channel, opening.column);
    editor->setAccessibleName(name);
    if (opening.kind == dpmr::EditorKind::ToneList)
        d->toneEditor->lineEdit()->setAccessibleName(name);
    d->placeEditor();
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

void CProgramView::closeEditor()
{
    const dpmr::EditorKind kind = d->open;
    if (kind == dpmr::EditorKind::None)
        return;
    d->open = dpmr::EditorKind::None;
    const int channel = d->openChannel;
    const int column = d->openColumn;
    const QString text = QStringLiteral("Edit %1").arg(d->cellName(channel, column));
    d->rows->recordEdit(text, {channel}, [&] {
        switch (kind) {
        case dpmr::EditorKind::Frequency:
            d->table->CloseFrequencyEditor(channel, column, FromQt(d->freqEditor->text()), editImage());
            break;
        case dpmr::EditorKind::ToneList:
            d->table->CloseToneEditor(channel, column, FromQt(d->toneEditor->currentText()));
            break;
        case dpmr::EditorKind::ChoiceList:
            d->table->CloseChoiceEditor(channel, column, FromQt(d->choiceEditor->currentText()));
            break;
        case dpmr::EditorKind::Text:
            d->table->CloseTextEditor(channel, FromQt(d->aliasEditor->text()));
            break;
        case dpmr::EditorKind::None:
            break;
        }
    });
    d->editorWidget(kind)->hide();
    d->refreshRow(channel);
}

void CProgramView::cancelEditor()
{
    if (d->open == dpmr::EditorKind::None)
        return;
    d->dropEditor();
    d->grid->setFocus(Qt::OtherFocusReason);
}

bool CProgramView::gridKey(const QKeyEvent* key)
{
    const int row = d->grid->currentRow();
    const int column = d->grid->currentColumn();
    if (IsEnter(key) || key->key() == Qt::Key_F2) {
        openEditor(row, column);
        return true;
    }
    if (const int direction = TabDirection(key)) {
        d->setCurrent(direction > 0 ? NextCell(row, column) : PreviousCell(row, column));
        return true;
    }
    if (leaveTable(key))
        return true;
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::ShiftModifier) {
        // With whole rows selected, Shift+Up / Shift+Down extend the selection by rows.
        const std::vector<int> selected = d->rows->selectedChannels();
        if (std::find(selected.begin(), selected.end(), row + 1) != selected.end()) {
            const int next = std::clamp(row + (key->key() == Qt::Key_Up ? -1 : 1), 0, kLastRow);
            QAbstractItemModel* model = d->grid->model();
            d->grid->selectionModel()->setCurrentIndex(model->index(next, column), QItemSelectionModel::NoUpdate);
            d->grid->selectionModel()->select(
                QItemSelection(model->index(next, 0), model->index(next, kLastColumn)), QItemSelectionModel::Select);
            d->grid->scrollTo(model->index(next, column));
            return true;
        }
    }
    if (key->key() == Qt::Key_Right && column == kLastColumn && row < kLastRow) {
        d->setCurrent(row + 1, dpmr::col::kRx);
        return true;
    }
    if (key->key() == Qt::Key_Left && column == dpmr::col::kRx && row >= 1) {
        d->setCurrent(row - 1, kLastColumn);
        return true;
    }
    const QString typed = TypedCharacter(key);
    if (!typed.isEmpty()) {
        // Like a spreadsheet: the character starts the cell's editor. It never searches.
        openEditor(row, column, typed);
        return true;
    }
    return false;
}

bool CProgramView::leaveTable(const QKeyEvent* key)
{
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || !(key->modifiers() & Qt::ControlModifier))
        return false;
    // Ctrl+Tab / Ctrl+Shift+Tab: out of the table (storing an open editor first) to the next
    // or previous control of the window.
    const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    CommitEditor();
    focusNextPrevChild(!backwards);
    return true;
}

bool CProgramView::editorKey(const QKeyEvent* key)
{
    if (d->open == dpmr::EditorKind::None)
        return false;
    const int editRow = d->openChannel - 1;
    const int editColumn = d->openColumn;
    if (key->key() == Qt::Key_Escape) {
        cancelEditor();
        return true;
    }
    if (const int direction = TabDirection(key)) {
        CommitEditor();
        d->setCurrent(direction > 0 ? NextCell(editRow, editColumn) : PreviousCell(editRow, editColumn));
        return true;
    }
    if (leaveTable(key))
        return true;
    if (!IsEnter(key))
        return false;

    switch (d->open) {
    case dpmr::EditorKind::Frequency: {
        const bool wasEmpty = d->freqEditor->text().isEmpty();
        CommitEditor();
        if (wasEmpty)
            d->setCurrent(std::min(editRow + 1, kLastRow), editColumn);
        else
            d->setCurrent(editRow, std::min(editColumn + 1, kLastColumn));
        return true;
    }
    case dpmr::EditorKind::ChoiceList:
    case dpmr::EditorKind::Text:
        CommitEditor();
        d->setCurrent(editRow, std::min(editColumn + 1, kLastColumn));
        return true;
    case dpmr::EditorKind::ToneList:
        return true;  // Enter has no special effect in the tone list
    case dpmr::EditorKind::None:
        break;
    }
    return false;
}

bool CProgramView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->grid->viewport()) {
        // The stretched last column follows the window once the header has laid out.
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(this, [this] { d->placeEditor(); }, Qt::QueuedConnection);
        return QWidget::eventFilter(watched, event);
    }
    if (watched == d->grid) {
        if (event->type() == QEvent::KeyPress && gridKey(static_cast<QKeyEvent*>(event)))
            return true;
        return QWidget::eventFilter(watched, event);
    }

    // One of the editors.
    if (event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // A combo box's own popup takes the focus for a moment; that is not leaving it.
        if (focus->reason() != Qt::PopupFocusReason && !QApplication::activePopupWidget()) {
            QWidget* next = QApplication::focusWidget();
            const bool insideTone = next && (next == d->toneEditor || d->toneEditor->isAncestorOf(next));
            if (!(d->open == dpmr::EditorKind::ToneList && insideTone))
                closeEditor();
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress && editorKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}
