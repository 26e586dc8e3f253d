#include "gui/common/fitted_dialog.h"

#include "gui/common/access_keys.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {

// A scroll area whose size hint is its page's whole size (plus room for the bar of a
// direction the page may still have to scroll in), with a small minimum, so that the
// dialog around it can shrink to a small screen.
class CPageScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        QSize hint = widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QSize();
        return hint + QSize(frame, frame);
    }
    QSize minimumSizeHint() const override
    {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * frameWidth();
        return QSize(4 * bar, 4 * bar);
    }
};

}  // namespace

void CFittedDialog::setVisible(bool visible)
{
    if (visible && !keyed_) {
        // Built by now: every labelled control gets its letter (the labels come from field
        // tables that carry none), before the layout is first worked out with the texts.
        keyed_ = true;
        dpmr::gui::AssignAccessKeys(this);
    }
    QDialog::setVisible(visible);
}

void CFittedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    dpmr::gui::FitToScreen(this);
}

namespace dpmr::gui {

void FitToScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame around the window, as far as the window system has told it.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize room = area.size() - frame;
    const QSize wanted = window->sizeHint().expandedTo(window->minimumSizeHint());
    const QSize size = wanted.boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    // Inside the area, frame included, as near to where it was placed as possible.
    QRect placed = window->frameGeometry();
    placed.setSize(size + frame);
    placed.moveRight(std::min(placed.right(), area.right()));
    placed.moveBottom(std::min(placed.bottom(), area.bottom()));
    placed.moveLeft(std::max(placed.left(), area.left()));
    placed.moveTop(std::max(placed.top(), area.top()));
    if (placed.topLeft() != window->frameGeometry().topLeft())
        window->move(placed.topLeft());
}

QScrollArea* MakeScrollable(QWidget* page, QWidget* parent)
{
    auto* area = new CPageScrollArea(parent);
    area->setObjectName(page->objectName().isEmpty() ? QStringLiteral("pageScroll")
                                                      : page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

QPushButton* MakeCloseButton(QDialog* dialog, bool enterCloses)
{
    auto* close = new QPushButton(QObject::tr("&Close"), dialog);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(QObject::tr("Close"));
    close->setAutoDefault(enterCloses);
    close->setDefault(enterCloses);
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->done(QDialog::Accepted); });
    return close;
}

void LayOutColumnsWithClose(QDialog* dialog, QLayout* left, QLayout* right, const QString& fieldsName)
{
    auto* fields = new QWidget(dialog);
    fields->setObjectName(fieldsName);
    auto* columns = new QHBoxLayout(fields);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left);
    columns->addSpacing(16);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(MakeScrollable(fields, dialog));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeCloseButton(dialog, false));
    layout->addLayout(buttons);
}

}  // namespace dpmr::gui
