/*
 * Opens a dialog at one field. It brings forward the tab whose caption best begins the page name,
 * then searches that page in order for the widget named by the key, the first list or table, and
 * the first Tab-reachable control. Only the named widget counts as success.
 */
#include "gui/common/field_focus.h"

#include <QAbstractItemView>
#include <QTabWidget>
#include <QWidget>

namespace dpmr::gui {

namespace {

// A tab's caption without its mnemonic marks.
QString Caption(const QTabWidget& tabs, int index)
{
    QString text = tabs.tabText(index);
    // A doubled '&' is a literal '&', so it is parked as \x01 while single marks are removed, then
    // put back.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

bool Begins(const QString& page, const QString& caption)
{
    // The caption must match whole or be followed by a space or '/': "Contact slot 3" begins
    // "Contact", but not "Cont".
    return page == caption || page.startsWith(caption + QLatin1Char(' ')) || page.startsWith(caption + QLatin1Char('/'));
}

// Brings the page's tab to the front; returns the page, or null when no tab shows it.
QWidget* ShowPage(QWidget& dialog, const QString& page)
{
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
        int best = -1;
        for (int i = 0; i < tabs->count(); ++i) {
            const QString caption = Caption(*tabs, i);
            // The longest matching caption wins: for "Side Key/P0" a tab "Side Key" beats a tab
            // "Side". Only the first tab widget with any match is changed.
            if (Begins(page, caption) && (best < 0 || caption.size() > Caption(*tabs, best).size()))
                best = i;
        }
        if (best >= 0) {
            tabs->setCurrentIndex(best);
            return tabs->widget(best);
        }
    }
    return nullptr;
}

bool Reachable(const QWidget& dialog, const QWidget* w)
{
    // Widgets of another window, such as a popup, are excluded even though they are children.
    return w && w->isEnabled() && w->isVisibleTo(&dialog) && w->window() == &dialog;
}

}  // namespace

bool FocusField(QWidget& dialog, const QString& page, const QString& key, int entry)
{
    QWidget* scope = &dialog;
    if (!page.isEmpty()) {
        scope = ShowPage(dialog, page);
        if (!scope)
            return false;
    }
    if (!key.isEmpty()) {
        for (QWidget* w : scope->findChildren<QWidget*>(key)) {
            if (Reachable(dialog, w)) {
                w->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    for (QAbstractItemView* view : scope->findChildren<QAbstractItemView*>()) {
        if (!Reachable(dialog, view) || !view->model())
            continue;
        // entry counts from 1 and must lie within rowCount; otherwise the current row stays. The
        // current column is kept, or column 0 when nothing is current.
        if (entry > 0 && entry <= view->model()->rowCount()) {
            const int column = std::max(view->currentIndex().column(), 0);
            view->setCurrentIndex(view->model()->index(entry - 1, column));
        }
        view->setFocus(Qt::OtherFocusReason);
        // A list stands in for the field, so this is not reported as the field's own widget.
        return false;
    }
    if (scope != &dialog) {
        // Walks the focus chain from the page until it comes round to it again, taking the page's
        // first Tab-focusable, reachable widget.
        for (QWidget* w = scope->nextInFocusChain(); w && w != scope; w = w->nextInFocusChain()) {
            if (scope->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && Reachable(dialog, w)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    return false;
}

}  // namespace dpmr::gui
