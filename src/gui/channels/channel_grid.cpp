#include "gui/channels/channel_grid.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// Draws the cells as usual, then a frame round the current one.
class CCurrentCellDelegate : public QStyledItemDelegate {
public:
    explicit CCurrentCellDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index != view_->currentIndex())
            return;
        painter->save();
        // Dark enough to show on the plain background and on the selection colour.
        QPen pen(option.palette.color(QPalette::Active, QPalette::Highlight).darker(160));
        pen.setWidth(2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }

private:
    QAbstractItemView* view_;
};

}  // namespace

CChannelGrid::CChannelGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent)
{
    setItemDelegate(new CCurrentCellDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The frame moves with the current cell; repaint the cell it leaves and the one it enters.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column, int oldRow, int oldColumn) {
        if (!isVisible())
            return;  // a first paint draws everything
        viewport()->update(visualRect(model()->index(oldRow, oldColumn)));
        viewport()->update(visualRect(model()->index(row, column)));
    });
}

void CChannelGrid::keyboardSearch(const QString& /*search*/) {}

void CChannelGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        // Delivered through the viewport: the position is the viewport's.
        emit rowMenuRequested(indexAt(event->pos()), event->globalPos(), true);
    } else {
        const QModelIndex current = currentIndex();
        const QRect cell = visualRect(current);
        const QPoint at = cell.isValid() ? cell.center() : QPoint(0, 0);
        emit rowMenuRequested(current, viewport()->mapToGlobal(at), false);
    }
    event->accept();
}

QSize CChannelGrid::sizeHint() const
{
    QSize size = QTableWidget::sizeHint();
    if (columnsWidth_ > 0)
        size.setWidth(columnsWidth_ + 2 * frameWidth() + verticalScrollBar()->sizeHint().width());
    return size;
}

void CChannelGrid::setNumberColumn(int width, const QString& heading)
{
    QHeaderView* numbers = verticalHeader();
    numbers->setObjectName(QStringLiteral("channelNumbers"));
    numbers->setAccessibleName(tr("Channel numbers"));
    numbers->show();
    numbers->setDefaultAlignment(Qt::AlignCenter);
    // Clicking a number selects the row (Shift and Ctrl extend); the numbers of selected
    // rows are highlighted.
    numbers->setSectionsClickable(true);
    numbers->setHighlightSections(true);
    numbers->setFixedWidth(width);
    cornerText_ = heading;
    // The corner button would select every cell; here it only shows the heading.
    setCornerButtonEnabled(false);
    if (!corner_) {
        const auto buttons = findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
        if (!buttons.isEmpty()) {
            corner_ = buttons.first();
            corner_->setAccessibleName(tr("Channel numbers"));
            corner_->installEventFilter(this);
        }
    }
    if (corner_)
        corner_->update();
}

bool CChannelGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != corner_ || event->type() != QEvent::Paint)
        return QTableWidget::eventFilter(watched, event);
    QStylePainter painter(corner_);
    painter.setFont(horizontalHeader()->font());
    QStyleOptionHeader option;
    option.initFrom(corner_);
    option.state |= QStyle::State_Enabled | QStyle::State_Raised;
    option.rect = corner_->rect();
    option.text = cornerText_;
    option.textAlignment = Qt::AlignCenter;
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.palette = horizontalHeader()->palette();
    painter.drawControl(QStyle::CE_Header, option);
    return true;
}
