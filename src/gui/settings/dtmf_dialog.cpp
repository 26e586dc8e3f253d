#include "gui/settings/dtmf_dialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "codeplug/codeplug.h"
#include "gui/document/program_doc.h"
#include "gui/settings/field_page.h"
#include "gui/settings/tab_host.h"
#include "gui/settings/typed_filter.h"

using dpmr::settings::AutoDialList;
namespace k = dpmr::settings::dtmfkey;

namespace {

constexpr int kCodeColumn = 1;
constexpr int kRowsInView = 8;

int EntryOf(int row) { return row + 1; }

// Twips (1/1440 inch) in pixels of the widget's screen.
int Twips(const QWidget* widget, int twips) { return twips * widget->logicalDpiX() / 1440; }

// Room for 16 of the widest DTMF key in a box, with its frame and margins.
int FullCodeWidth(const QWidget* widget)
{
    return widget->fontMetrics().horizontalAdvance(QString(AutoDialList::kEntryLength, QChar('#'))) + 16;
}

}  // namespace

// The box over a code cell. It opens with the cell's text, all selected, so typing replaces
// it; its text reaches the cell through the list's rule.
class CAutoDialDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    CAutoDialDelegate(AutoDialList& list, QObject* parent) : QStyledItemDelegate(parent), list_(list)
    {
        // A closed box lingers until its deletion; it is no longer the open one.
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
            if (open_ == editor)
                open_ = nullptr;
        });
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("autoDialEditor"));
        edit->setAccessibleName(tr("Code of entry %1").arg(EntryOf(index.row())));
        edit->setMaxLength(AutoDialList::kEditSpec.limit);
        edit->setValidator(new CTypedFilter(AutoDialList::kEditSpec, edit));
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
        const int entry = EntryOf(index.row());
        list_.setCode(entry, static_cast<QLineEdit*>(editor)->text().toStdString());
        model->setData(index, QString::fromStdString(list_.code(entry)));
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

    QLineEdit* openEditor() const { return qobject_cast<QLineEdit*>(open_.data()); }

    // The open box's text into its cell (the page is left or closed while it is open).
    void commitOpenEditor()
    {
        if (open_) {
            QWidget* editor = open_;
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

private:
    AutoDialList& list_;
    mutable QPointer<QWidget> open_;
};

CAutoDialPage::CAutoDialPage(dpmr::Codeplug& image, QWidget* parent) : CSettingsPage(parent), image_(image)
{
    table_ = new QTableWidget(AutoDialList::kEntries, 2, this);
    table_->setObjectName(QStringLiteral("autoDialTable"));
    table_->setAccessibleName(tr("Auto dial codes"));
    table_->setHorizontalHeaderLabels({tr("No."), tr("Code")});
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    delegate_ = new CAutoDialDelegate(list_, table_);
    table_->setItemDelegateForColumn(kCodeColumn, delegate_);
    for (int row = 0; row < AutoDialList::kEntries; ++row) {
        auto* number = new QTableWidgetItem(QString::number(EntryOf(row)));
        number->setFlags(Qt::ItemIsEnabled);
        number->setTextAlignment(Qt::AlignCenter);
        table_->setItem(row, 0, number);
        auto* code = new QTableWidgetItem;
        code->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        table_->setItem(row, kCodeColumn, code);
    }
    // 500 and 2500 twips, but never narrower than the texts they hold.
    table_->setColumnWidth(0, std::max(Twips(this, 500), table_->fontMetrics().horizontalAdvance(QStringLiteral("No.")) + 16));
    table_->setColumnWidth(kCodeColumn, std::max(Twips(this, 2500), FullCodeWidth(table_)));
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Eight entries in view, the others a scroll away: the dialog's height is the "Code"
    // page's, which fits a small laptop screen at twice the scale.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int width = table_->columnWidth(0) + table_->columnWidth(kCodeColumn) + 2 * table_->frameWidth() +
                      table_->verticalScrollBar()->sizeHint().width();
    const int height = table_->horizontalHeader()->sizeHint().height() +
                       kRowsInView * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth();
    table_->setFixedSize(width, height);
    table_->setCurrentCell(0, kCodeColumn);
    table_->installEventFilter(this);
    // A press of the left button on a code cell opens the box over it.
    connect(table_, &QTableWidget::cellPressed, this, [this](int row, int column) {
        if (column == kCodeColumn && (QApplication::mouseButtons() & Qt::LeftButton))
            openEditor(row, nullptr);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 0, Qt::AlignHCenter);
    load();
}

CAutoDialPage::~CAutoDialPage()
{
    // A box closing while the base class destroys the table must not reach this page.
    table_->disconnect(this);
    table_->removeEventFilter(this);
}

void CAutoDialPage::load()
{
    list_.load(image_);
    refresh();
}

void CAutoDialPage::store()
{
    delegate_->commitOpenEditor();
    list_.store(image_);
}

void CAutoDialPage::refresh()
{
    for (int row = 0; row < AutoDialList::kEntries; ++row)
        table_->item(row, kCodeColumn)->setText(QString::fromStdString(list_.code(EntryOf(row))));
}

void CAutoDialPage::openEditor(int row, const QKeyEvent* typed)
{
    const QModelIndex index = table_->model()->index(row, kCodeColumn);
    table_->setCurrentIndex(index);
    table_->edit(index);
    if (!typed)
        return;
    // The typed character replaces the selected text, through the box's filter.
    if (QLineEdit* edit = delegate_->openEditor()) {
        QKeyEvent copy(typed->type(), typed->key(), typed->modifiers(), typed->text());
        QApplication::sendEvent(edit, &copy);
    }
}

bool CAutoDialPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only keys pressed on the table itself: the box's Enter travels up through the table too.
    if (watched == table_ && event->type() == QEvent::KeyPress && QApplication::focusWidget() == table_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = std::max(table_->currentRow(), 0);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openEditor(row, nullptr);
            return true;
        }
        const QString text = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && text.size() == 1 && text[0].isPrint() && text[0].unicode() < 0x80) {
            if (dpmr::settings::FilterTypedChar(AutoDialList::kEditSpec, static_cast<char>(text[0].unicode())))
                openEditor(row, key);
            return true;
        }
    }
    return CSettingsPage::eventFilter(watched, event);
}

std::unique_ptr<QDialog> MakeDtmfDialog(dpmr::Codeplug& image, QWidget* parent)
{
    auto host = std::make_unique<CTabHost>(QObject::tr("DTMF"), QStringLiteral("dtmfDialog"), parent);
    auto* code = new CFieldPage(dpmr::settings::DtmfBasicPage(), image,
                                {{k::kSpeed, k::kFirstDigitDelay, k::kFirstDigit, k::kStarHashTone, k::kShortBeep},
                                 {k::kSideTone, k::kPttIdType, k::kOnlineCode, k::kOfflineCode, k::kHoldTime}});
    code->setObjectName(QStringLiteral("dtmfCodePage"));
    // The code boxes show all 16 keys at once.
    for (std::string_view key : {k::kOnlineCode, k::kOfflineCode}) {
        if (auto* edit = qobject_cast<QLineEdit*>(code->findChild<QWidget*>(QString::fromLatin1(key.data(), key.size()))))
            edit->setMinimumWidth(FullCodeWidth(edit));
    }
    host->addPage(QObject::tr("Code"), code);
    auto* autoDial = new CAutoDialPage(image);
    autoDial->setObjectName(QStringLiteral("autoDialPage"));
    host->addPage(QObject::tr("Auto dial"), autoDial);
    auto* decode = new CFieldPage(dpmr::settings::DtmfDecodePage(), image, {});
    decode->setObjectName(QStringLiteral("dtmfDecodePage"));
    host->addPage(QString(), decode);
    host->start();
    return host;
}

std::unique_ptr<QDialog> MakeDtmfDialog(CProgramDoc& doc, QWidget* parent)
{
    return MakeDtmfDialog(doc.image(), parent);
}

#include "dtmf_dialog.moc"
