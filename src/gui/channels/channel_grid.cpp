#include "gui/channels/channel_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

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
        viewport()->update(visualRect(model()->index(oldRow, oldColumn)));
        viewport()->update(visualRect(model()->index(row, column)));
    });
}

void CChannelGrid::keyboardSearch(const QString& /*search*/) {}

QSize CChannelGrid::sizeHint() const
{
    QSize size = QTableWidget::sizeHint();
    if (columnsWidth_ > 0)
        size.setWidth(columnsWidth_ + 2 * frameWidth() + verticalScrollBar()->sizeHint().width());
    return size;
}
