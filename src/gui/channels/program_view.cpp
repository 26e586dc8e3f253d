#include "gui/channels/program_view.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "channels/channel_table.h"
#include "channels/contact_checks.h"
#include "channels/tone.h"
#include "codeplug/codeplug.h"

namespace {

constexpr int kTwipsPerInch = 1440;

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string FromQt(const QString& text)
{
    return text.toStdString();
}

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

struct CProgramView::Private {
    dpmr::Codeplug* image = nullptr;
    dpmr::ChannelTable ownTable;
    dpmr::ChannelTable* table = &ownTable;

    QComboBox* rangeCombo = nullptr;
    QPushButton* editButton = nullptr;
    QTableWidget* grid = nullptr;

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
        for (int c = dpmr::col::kRx; c < dpmr::col::kCount; ++c)
            grid->item(row, c)->setText(ToQt(table->cell(channel, c)));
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

    // Puts the open editor exactly over its cell.
    void placeEditor()
    {
        if (QWidget* w = editorWidget(open))
            w->setGeometry(grid->visualItemRect(grid->item(openChannel - 1, openColumn)));
    }

    // Hides the open editor without taking its text.
    void dropEditor()
    {
        if (QWidget* w = editorWidget(open))
            w->hide();
        open = dpmr::EditorKind::None;
    }
};

CProgramView::CProgramView(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("programView"));
    setAccessibleName(tr("Channel table"));

    auto* rangeLabel = new QLabel(tr("Freq Range"), this);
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
    QTableWidget* grid = d->grid = new QTableWidget(dpmr::kTableChannels, dpmr::col::kCount, this);
    grid->setObjectName(QStringLiteral("channelTable"));
    grid->setAccessibleName(tr("Channels"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);

    const auto columns = dpmr::TableColumns();
    QStringList headings;
    for (const dpmr::TableColumn& column : columns)
        headings << QString::fromUtf8(column.heading.data(), static_cast<qsizetype>(column.heading.size()));
    grid->setHorizontalHeaderLabels(headings);
    const QColor numberBackground = palette().color(QPalette::Window).darker(106);
    for (int row = 0; row < dpmr::kTableChannels; ++row) {
        for (int c = 0; c < dpmr::col::kCount; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (c == dpmr::col::kNumber) {
                item->setText(QString::number(row + 1));
                item->setBackground(numberBackground);
                item->setFlags(Qt::ItemIsEnabled);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            grid->setItem(row, c, item);
        }
    }

    // The in-place editors live over the viewport and are shown one at a time.
    QWidget* viewport = grid->viewport();
    d->freqEditor = new QLineEdit(viewport);
    d->freqEditor->setObjectName(QStringLiteral("freqEditor"));
    d->freqEditor->setAccessibleName(tr("Frequency editor"));
    d->freqEditor->setAlignment(Qt::AlignCenter);
    d->freqEditor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.]*")), d->freqEditor));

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
    d->aliasEditor->setMaxLength(12);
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

    // Column widths in twips, at least as wide as the heading.
    const int dpi = logicalDpiX();
    for (int c = 0; c < dpmr::col::kCount; ++c) {
        const int fromTwips = columns[static_cast<std::size_t>(c)].widthTwips * dpi / kTwipsPerInch;
        const int heading = grid->horizontalHeader()->fontMetrics().horizontalAdvance(headings[c]) + 16;
        grid->setColumnWidth(c, std::max(fromTwips, heading));
    }
    int tableWidth = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < dpmr::col::kCount; ++c)
        tableWidth += grid->columnWidth(c);
    grid->setMinimumWidth(tableWidth);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);

    setTabOrder(d->rangeCombo, d->editButton);
    setTabOrder(d->editButton, grid);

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
    d->setCurrent(0, dpmr::col::kRx);
}

CProgramView::~CProgramView() = default;

void CProgramView::setImage(dpmr::Codeplug* image)
{
    attach(&d->ownTable, image);
}

void CProgramView::attach(dpmr::ChannelTable* table, dpmr::Codeplug* image)
{
    d->dropEditor();
    d->table = table ? table : &d->ownTable;
    d->image = image;
    d->refreshAll();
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

void CProgramView::openEditor(int row, int column)
{
    if (column <= dpmr::col::kNumber || row < 0)
        return;
    CommitEditor();
    const int channel = row + 1;
    const dpmr::EditorOpening opening = d->table->OpenEditor(channel, column);
    if (opening.kind == dpmr::EditorKind::None)
        return;
    d->setCurrent(row, opening.column);

    QWidget* editor = d->editorWidget(opening.kind);
    const QString text = ToQt(opening.text);
    switch (opening.kind) {
    case dpmr::EditorKind::Frequency:
        d->freqEditor->setText(text);
        d->freqEditor->selectAll();
        break;
    case dpmr::EditorKind::ToneList: {
        const int index = d->toneEditor->findText(text);
        if (index >= 0)
            d->toneEditor->setCurrentIndex(index);
        d->toneEditor->setEditText(text);
        d->toneEditor->lineEdit()->selectAll();
        break;
    }
    case dpmr::EditorKind::ChoiceList:
        d->choiceEditor->clear();
        for (const std::string& entry : opening.entries)
            d->choiceEditor->addItem(ToQt(entry));
        d->choiceEditor->setCurrentIndex(opening.selected);
        break;
    case dpmr::EditorKind::Text:
        d->aliasEditor->setText(text);
        d->aliasEditor->selectAll();
        break;
    case dpmr::EditorKind::None:
        return;
    }
    d->open = opening.kind;
    d->openChannel = channel;
    d->openColumn = opening.column;
    d->placeEditor();
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

void CProgramView::closeEditor()
{
    const dpmr::EditorKind kind = d->open;
    if (kind == dpmr::EditorKind::None)
        return;
    d->open = dpmr::EditorKind::None;
    const int channel = d->openChannel;
    const int column = d->openColumn;
    switch (kind) {
    case dpmr::EditorKind::Frequency:
        if (d->image) {
            d->table->CloseFrequencyEditor(channel, column, FromQt(d->freqEditor->text()), *d->image);
        } else {
            dpmr::Codeplug scratch;
            d->table->CloseFrequencyEditor(channel, column, FromQt(d->freqEditor->text()), scratch);
        }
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
    d->editorWidget(kind)->hide();
    d->refreshRow(channel);
}

bool CProgramView::eventFilter(QObject* watched, QEvent* event)
{
    const int row = d->grid->currentRow();
    const int column = d->grid->currentColumn();

    if (watched == d->grid->viewport()) {
        // The stretched last column follows the window once the header has laid out.
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(this, [this] { d->placeEditor(); }, Qt::QueuedConnection);
        return QWidget::eventFilter(watched, event);
    }
    if (watched == d->grid) {
        if (event->type() != QEvent::KeyPress)
            return QWidget::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnter(key) || key->key() == Qt::Key_F2) {
            openEditor(row, column);
            return true;
        }
        if (key->key() == Qt::Key_Right && column == dpmr::col::kCount - 1 &&
            row < dpmr::kTableChannels - 1) {
            d->setCurrent(row + 1, dpmr::col::kRx);
            return true;
        }
        if (key->key() == Qt::Key_Left && column == dpmr::col::kRx && row >= 1) {
            d->setCurrent(row - 1, dpmr::col::kCount - 1);
            return true;
        }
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
    if (event->type() != QEvent::KeyPress || !IsEnter(static_cast<QKeyEvent*>(event)))
        return QWidget::eventFilter(watched, event);

    switch (d->open) {
    case dpmr::EditorKind::Frequency: {
        const bool wasEmpty = d->freqEditor->text().isEmpty();
        const int editRow = d->openChannel - 1;
        const int editColumn = d->openColumn;
        CommitEditor();
        if (wasEmpty)
            d->setCurrent(std::min(editRow + 1, dpmr::kTableChannels - 1), editColumn);
        else
            d->setCurrent(editRow, std::min(editColumn + 1, dpmr::col::kCount - 1));
        return true;
    }
    case dpmr::EditorKind::ChoiceList:
    case dpmr::EditorKind::Text: {
        const int editRow = d->openChannel - 1;
        const int editColumn = d->openColumn;
        CommitEditor();
        d->setCurrent(editRow, std::min(editColumn + 1, dpmr::col::kCount - 1));
        return true;
    }
    case dpmr::EditorKind::ToneList:
        return true;  // Enter has no special effect in the tone list
    case dpmr::EditorKind::None:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
