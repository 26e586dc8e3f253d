/*
 * Hosts settings pages, either as tabs of a CTabHost or alone in a CSettingsDialog, and ties their
 * load and store to switching and closing. A host gathers pages with addPage, then start makes tab
 * 0 the shown page before connecting the tab signal, so later switches store the page left and
 * load the page entered. In both classes done stores the pages under the stored_ guard, and
 * CTabHost sends reject and closeEvent through done; its destructor stores only if done never ran.
 * An application-wide event filter turns Ctrl+Tab and its kin into page steps for any widget in
 * the host's window.
 */
#include "gui/settings/tab_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "gui/settings/settings_page.h"

using dpmr::gui::MakeCloseButton;
using dpmr::gui::MakeScrollable;

namespace {

// The Close button at the foot of a dialog, on the right.
void AddCloseRow(QDialog* dialog, QVBoxLayout* layout, bool enterCloses)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(MakeCloseButton(dialog, enterCloses));
    layout->addLayout(row);
}

// The first control of `page` that Tab would reach, or null.
QWidget* FirstField(QWidget* page)
{
    // Walks the focus chain until it comes back round to the page; a widget with a focus proxy is
    // skipped, since its proxy would take the focus instead.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) && w->isEnabled()
            && !w->focusProxy())
            return w;
    }
    return nullptr;
}

}  // namespace

CTabHost::CTabHost(const QString& title, const QString& objectName, QWidget* parent) : CFittedDialog(parent)
{
    setWindowTitle(title);
    setObjectName(objectName);
    setAccessibleName(title);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setAccessibleName(tr("Pages of %1").arg(title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    // The page keys are the host's wherever the focus is in it.
    qApp->installEventFilter(this);
}

CTabHost::~CTabHost()
{
    qApp->removeEventFilter(this);
    // Destroyed without being closed (a test, the program ending): the pages still store.
    if (!stored_) {
        // Set before the stores, so nothing that follows stores again.
        stored_ = true;
        for (CSettingsPage* page : pages_)
            page->store();
    }
}

void CTabHost::addPage(const QString& caption, CSettingsPage* page)
{
    pages_.push_back(page);
    if (caption.isEmpty()) {
        // Parented to the host so it lives and dies with it, but kept out of the tabs and hidden.
        page->setParent(this);
        page->hide();
        return;
    }
    if (page->accessibleName().isEmpty())
        page->setAccessibleName(caption);
    tabPages_.push_back(page);
    tabs_->addTab(MakeScrollable(page), caption);
}

CSettingsPage* CTabHost::pageAt(int tab) const
{
    // Any index outside the tab pages, such as the -1 an empty tab widget reports, gives null.
    return tab >= 0 && tab < static_cast<int>(tabPages_.size()) ? tabPages_[static_cast<std::size_t>(tab)] : nullptr;
}

void CTabHost::start()
{
    // Set by hand: setCurrentIndex(0) runs before the connect, so it reaches no tabChanged.
    shown_ = pageAt(0);
    tabs_->setCurrentIndex(0);
    connect(tabs_, &QTabWidget::currentChanged, this, &CTabHost::tabChanged);
    // Made after the pages, so that it comes after their fields in the tab order.
    AddCloseRow(this, static_cast<QVBoxLayout*>(layout()), false);
}

void CTabHost::tabChanged(int index)
{
    // The page left stores before the page entered loads.
    if (shown_)
        shown_->store();
    shown_ = pageAt(index);
    if (shown_)
        shown_->load();
}

void CTabHost::focusFirstField()
{
    if (!shown_)
        return;
    if (QWidget* first = FirstField(shown_))
        first->setFocus(Qt::TabFocusReason);
}

void CTabHost::showEvent(QShowEvent* event)
{
    CFittedDialog::showEvent(event);
    focusFirstField();
}

int CTabHost::pageStep(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // Ctrl is required and Alt or Meta rule the key out; Shift reverses Tab and cancels PgUp and
    // PgDn, so Ctrl+Shift+PgDn gives 0.
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier)))
        return 0;
    const bool shift = mods & Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_Tab: return shift ? -1 : 1;
    // Shift+Tab is often delivered as Backtab.
    case Qt::Key_Backtab: return -1;
    case Qt::Key_PageDown: return shift ? 0 : 1;
    case Qt::Key_PageUp: return shift ? 0 : -1;
    default: return 0;
    }
}

bool CTabHost::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const int step = pageStep(static_cast<QKeyEvent*>(event));
        // Only keys aimed at widgets in this dialog's window, and only when there is a tab to go
        // to.
        if (step != 0 && widget->window() == this && tabs_->count() > 0) {
            // Qt sends ShortcutOverride before the key press; accepting it keeps the key from
            // being used as a shortcut, and the key press that follows is stepped below.
            if (type == QEvent::ShortcutOverride) {
                // Ours: no widget may take it as a key of its own.
                event->accept();
                return true;
            }
            const int count = tabs_->count();
            // Wraps round: with four tabs, a step of -1 from tab 0 gives (0 - 1 + 4) % 4 = 3.
            tabs_->setCurrentIndex((tabs_->currentIndex() + step + count) % count);
            focusFirstField();
            return true;
        }
    }
    return CFittedDialog::eventFilter(watched, event);
}

void CTabHost::done(int result)
{
    if (!stored_) {
        stored_ = true;
        for (CSettingsPage* page : pages_)
            page->store();
    }
    CFittedDialog::done(result);
}

// Esc (and the window system's cancel) closes the host as "Close" does.
void CTabHost::reject()
{
    // Always Accepted: stores happen either way in done.
    done(QDialog::Accepted);
}

void CTabHost::closeEvent(QCloseEvent* event)
{
    done(QDialog::Accepted);
    event->accept();
}

void CTabHost::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    // Accepted and dropped rather than passed to the base, so Enter never presses a default
    // button.
    case Qt::Key_Enter: event->accept(); return;
    default: CFittedDialog::keyPressEvent(event);
    }
}

CSettingsDialog::CSettingsDialog(const QString& title, const QString& objectName, CSettingsPage* page,
                                 QWidget* parent)
    : CFittedDialog(parent), page_(page)
{
    setWindowTitle(title);
    setObjectName(objectName);
    setAccessibleName(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeScrollable(page, this));
    // Unlike the tab host, Enter may close the stand-alone dialog.
    AddCloseRow(this, layout, true);
}

void CSettingsDialog::done(int result)
{
    // The same once-only guard as the host's, for its single page.
    if (!stored_) {
        stored_ = true;
        page_->store();
    }
    CFittedDialog::done(result);
}
