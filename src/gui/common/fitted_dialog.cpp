#include "gui/common/fitted_dialog.h"

#include "gui/common/access_keys.h"

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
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

// Fits its window into the room on show, and again on the window system's first moves and
// resizes after it (the frame becoming known), for a short while.
class CScreenKeeper : public QObject {
public:
    CScreenKeeper(QWidget* window, std::function<QRect(const QWidget*)> room)
        : QObject(window), window_(window), room_(std::move(room))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            shown_.start();
            // A dialog places itself over its parent as it shows, after this, unless it
            // was moved: it fits itself then (CFittedDialog::showEvent).
            if (!qobject_cast<QDialog*>(window_))
                fit();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // A person moving the window later is not overruled.
            if (event->spontaneous() && shown_.isValid() && shown_.elapsed() < 2000)
                fit();
            break;
        default: break;
        }
        return false;
    }

private:
    void fit()
    {
        const QSize frame = window_->frameGeometry().size() - window_->geometry().size();
        if (fitting_ || (frame == fitted_ && fitted_.isValid() && inside()))
            return;
        fitting_ = true;
        dpmr::gui::KeepInside(window_, room());
        fitted_ = frame;
        fitting_ = false;
    }
    QRect room() const
    {
        if (room_)
            return room_(window_);
        const QScreen* screen = dpmr::gui::ScreenOf(window_);
        return screen ? screen->availableGeometry() : QRect();
    }
    bool inside() const { return room().isEmpty() || room().contains(window_->frameGeometry()); }

    QWidget* window_;
    std::function<QRect(const QWidget*)> room_;
    QElapsedTimer shown_;
    QSize fitted_;  // the frame the last fit saw
    bool fitting_ = false;
};

}  // namespace

void CFittedDialog::setVisible(bool visible)
{
    if (visible && !keyed_) {
        // Built by now: every labelled control gets its letter (the labels come from field
        // tables that carry none), before the layout is first worked out with the texts.
        keyed_ = true;
        dpmr::gui::AssignAccessKeys(this);
        dpmr::gui::KeepOnScreen(this);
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
    const QSize wanted = window->sizeHint().expandedTo(window->minimumSizeHint());
    const QSize size = wanted.boundedTo(area.size() - frame).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    KeepInside(window, area);
}

void KeepInside(QWidget* window, const QRect& area)
{
    if (area.isEmpty())
        return;
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize size = window->size().boundedTo(area.size() - frame).expandedTo(window->minimumSize());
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

void KeepOnScreen(QWidget* window, std::function<QRect(const QWidget*)> room)
{
    new CScreenKeeper(window, std::move(room));
}

QScreen* ScreenOf(const QWidget* window)
{
    if (QScreen* at = QGuiApplication::screenAt(window->frameGeometry().center()))
        return at;
    return window->screen();
}

QRect RoomBesideMainWindow(const QWidget* window)
{
    // The main window is the top of the chain of parents; the window goes on its screen.
    const QWidget* main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    while (main && main->parentWidget())
        main = main->parentWidget()->window();
    const QScreen* screen = ScreenOf(main ? main : window);
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    const auto* frame = qobject_cast<const QMainWindow*>(main);
    const QWidget* bar = frame ? frame->menuWidget() : nullptr;
    if (!bar || !bar->isVisible())
        return area;
    const QRect menu(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    if (!area.intersects(menu))
        return area;
    QRect below = area;
    below.setTop(menu.bottom() + 1);
    const int frameHeight = window->frameGeometry().height() - window->geometry().height();
    const int least = window->minimumSizeHint().height() + frameHeight;
    return below.height() >= least ? below : area;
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
