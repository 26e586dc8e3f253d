#include "gui/channels/pms_dlg.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/settings/typed_filter.h"

namespace {

constexpr int kLastColumn = dpmr::kPmsHighColumn;

// Rows of the table widget are the entries (its header row is the heading row).
int EntryOf(int row) { return row + 1; }

}  // namespace

// The one-line editor over a cell: at most 9 characters of "0123456789.\b", all of the
// cell's text selected when it opens; its commit goes through the core's rule.
class CPmsDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    CPmsDelegate(dpmr::PmsForm& form, QObject* parent) : QStyledItemDelegate(parent), form_(form)
    {
        // A closed editor lingers until its deletion; it is no longer the open one, and the
        // dialog's close must not commit it again.
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
            if (open_ == editor)
                open_ = nullptr;
        });
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("pmsCellEditor"));
        edit->setAccessibleName(tr("Frequency (MHz)"));
        edit->setMaxLength(9);
        edit->setAlignment(Qt::AlignCenter);
        edit->setValidator(new CTypedFilter({9, dpmr::settings::kFrequencyChars, dpmr::settings::Encoding::Ascii}, edit));
        edit->installEventFilter(const_cast<CPmsDelegate*>(this));
        open_ = edit;
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = static_cast<QLineEdit*>(editor);
        edit->setText(index.data().toString());
        edit->selectAll();
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString typed = static_cast<QLineEdit*>(editor)->text();
        const std::string& shown = form_.commit(EntryOf(index.row()), index.column(), typed.toStdString());
        model->setData(index, QString::fromStdString(shown));
        emit committedCell(index.row(), index.column(), typed.isEmpty(), enterPressed_);
        enterPressed_ = false;
    }
    bool isEditing() const { return open_; }
    void commitOpenEditor()
    {
        if (open_) {
            QWidget* editor = open_;
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

signals:
    void committedCell(int row, int column, bool wasEmpty, bool byEnter) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Enter commits and closes the editor at once (the base class would only ask for it
        // on the view's next turn, and a close of the dialog in between would commit and
        // close the same editor a second time).
        if (event->type() == QEvent::KeyPress && watched == open_) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                enterPressed_ = true;
                commitOpenEditor();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    dpmr::PmsForm& form_;
    mutable QPointer<QWidget> open_;
    mutable bool enterPressed_ = false;
};

CPmsDlg::CPmsDlg(dpmr::Codeplug& image, const dpmr::BandLimits& band, QWidget* parent)
    : CFittedDialog(parent), form_(image, band)
{
    setWindowTitle(tr("PMS Channel"));
    setObjectName(QStringLiteral("pmsDialog"));

    table_ = new QTableWidget(dpmr::kPmsEntries, 3, this);
    table_->setObjectName(QStringLiteral("pmsTable"));
    table_->setAccessibleName(tr("PMS entries"));
    table_->setHorizontalHeaderLabels({tr("No."), tr("Low freq"), tr("High freq")});
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    delegate_ = new CPmsDelegate(form_, table_);
    table_->setItemDelegate(delegate_);
    for (int row = 0; row < dpmr::kPmsEntries; ++row) {
        auto* number = new QTableWidgetItem(QString::number(EntryOf(row)));
        number->setFlags(Qt::ItemIsEnabled);
        number->setTextAlignment(Qt::AlignCenter);
        table_->setItem(row, 0, number);
        for (int column = dpmr::kPmsLowColumn; column <= kLastColumn; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            table_->setItem(row, column, cell);
        }
    }
    // Widths in the proportion of the "No." and frequency columns, sized to the font.
    const int digit = fontMetrics().horizontalAdvance(QStringLiteral("0"));
    table_->setColumnWidth(0, digit * 5);
    table_->setColumnWidth(1, digit * 14);
    table_->setColumnWidth(2, digit * 14);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int width = table_->columnWidth(0) + table_->columnWidth(1) + table_->columnWidth(2) + 2 * table_->frameWidth();
    const int height = table_->horizontalHeader()->sizeHint().height() +
                       dpmr::kPmsEntries * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth();
    table_->setFixedSize(width, height);
    table_->setCurrentCell(0, dpmr::kPmsLowColumn);
    table_->installEventFilter(this);
    connect(table_, &QTableWidget::pressed, this, [this](const QModelIndex& index) {
        if (index.column() >= dpmr::kPmsLowColumn)
            table_->edit(index);
    });
    connect(delegate_, &CPmsDelegate::committedCell, this,
            [this](int row, int column, bool wasEmpty, bool byEnter) { committed(EntryOf(row), column, wasEmpty, byEnter); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(dpmr::gui::MakeCloseButton(this, false));
    layout->addLayout(buttons);
    refresh();
}

CPmsDlg::~CPmsDlg()
{
    // An editor closing while the base class destroys the table must not reach this class.
    delegate_->disconnect(this);
    table_->disconnect(this);
    table_->removeEventFilter(this);
}

void CPmsDlg::refresh()
{
    for (int row = 0; row < dpmr::kPmsEntries; ++row) {
        for (int column = dpmr::kPmsLowColumn; column <= kLastColumn; ++column)
            table_->item(row, column)->setText(QString::fromStdString(form_.cell(EntryOf(row), column)));
    }
}

void CPmsDlg::committed(int entry, int column, bool wasEmpty, bool byEnter)
{
    if (!byEnter)
        return;
    // Enter: the focus is back on the table; move right after a value, down after nothing.
    // The move waits until the view has closed the editor that is committing now: moving
    // the focus from inside the commit would close it a second time.
    const int row = entry - 1;
    QMetaObject::invokeMethod(
        this,
        [this, row, column, wasEmpty] {
            table_->setFocus();
            if (!wasEmpty) {
                if (column < kLastColumn)
                    table_->setCurrentCell(row, column + 1);
                else if (row + 1 < dpmr::kPmsEntries)
                    table_->setCurrentCell(row + 1, dpmr::kPmsLowColumn);
            } else if (row + 1 < dpmr::kPmsEntries) {
                table_->setCurrentCell(row + 1, column);
            }
        },
        Qt::QueuedConnection);
}

bool CPmsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = table_->currentRow();
        const int column = table_->currentColumn();
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // An open editor lets its Enter through to the table after asking the view to
            // commit it: that Enter is the editor's, not a request for another one.
            if (column >= dpmr::kPmsLowColumn && !delegate_->isEditing())
                table_->edit(table_->currentIndex());
            return true;
        case Qt::Key_Right:
            if (column == kLastColumn && row + 1 < dpmr::kPmsEntries) {
                table_->setCurrentCell(row + 1, dpmr::kPmsLowColumn);
                return true;
            }
            break;
        case Qt::Key_Left:
            if (column == dpmr::kPmsLowColumn && row >= 1) {
                table_->setCurrentCell(row - 1, kLastColumn);
                return true;
            }
            break;
        default: break;
        }
    }
    return CFittedDialog::eventFilter(watched, event);
}

void CPmsDlg::done(int result)
{
    if (!stored_) {
        stored_ = true;
        delegate_->commitOpenEditor();
        form_.close();
    }
    CFittedDialog::done(result);
}

void CPmsDlg::closeEvent(QCloseEvent* event)
{
    done(QDialog::Accepted);
    event->accept();
}

#include "pms_dlg.moc"
