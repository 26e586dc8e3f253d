/*
 * Shows the differences between two codeplugs as a tree. Each group has a bold row, named by its
 * owning field or as bytes no field owns, with one child row per difference line. Above the tree
 * are a summary, a legend and a filter, and a note sits below it. compare() stores the groups from
 * CompareCodeplugs in Private and calls fill(). fill() rebuilds the tree, sizes its one column,
 * writes the summary, finds the current line again and runs applyFilter(). applyFilter() hides the
 * lines that don't match and rewrites the counts and the note. Every item stores its group and
 * line indices, which lineOf maps back into groups, so groups must not change without a refill.
 * activate() hands a line to the opener given by setOpener.
 */
#include "gui/compare/compare_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "codeplug/codeplug.h"
#include "gui/common/fitted_dialog.h"
#include "gui/common/live_label.h"
#include "operations/codeplug_comparison.h"

namespace {

// Where an item's line is: its group, and the line in it (-1 for the group's own row).
constexpr int kGroupRole = Qt::UserRole;
// Line -1 marks a group's row and the "same" row; lineOf gives null for both.
constexpr int kLineRole = Qt::UserRole + 1;
// Kept apart from the text, which applyFilter rewrites with counts; fill finds a group again by
// this name.
constexpr int kNameRole = Qt::UserRole + 2;  // a group's name, without its count

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Counted(1, "field", "fields") gives "1 field", Counted(3, ...) gives "3 fields" and Counted(0,
// ...) gives "0 fields".
QString Counted(qsizetype n, const char* one, const char* many)
{
    return n == 1 ? QStringLiteral("1 %1").arg(QLatin1String(one))
                  : QStringLiteral("%1 %2").arg(n).arg(QLatin1String(many));
}

QString GroupName(const dpmr::DifferenceGroup& group)
{
    // An empty owner marks the group of bytes no field owns; activate also refuses to open these.
    return group.owner.empty() ? QStringLiteral("Bytes no field owns") : Q(group.owner);
}

// A screen reader meets the window as a window (a plain widget would read as a filler).
QAccessibleInterface* CompareWindowInterface(const QString& className, QObject* object)
{
    // Only CCompareWindow objects get this interface; every other class gets nullptr.
    if (className == QLatin1String("CCompareWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

// A note of the window: read as its text, about what `about` says.
CLiveLabel* MakeNote(QWidget* parent, const QString& objectName, const QString& about)
{
    // The accessible description says what the note is about, and CLiveLabel makes its name its
    // text.
    auto* label = new CLiveLabel(parent);
    label->setObjectName(objectName);
    label->setAccessibleDescription(about);
    return label;
}

}  // namespace

struct CCompareWindow::Private {
    // The tree items hold indices into this vector, so it is only replaced in compare(), just
    // before fill().
    std::vector<dpmr::DifferenceGroup> groups;
    // Whether it is set decides the note, whether the Open action shows and whether activating a
    // line opens anything.
    Opener opener;
    int linesWidth = 0;  // the widest row's text and indentation

    CLiveLabel* summary = nullptr;
    CLiveLabel* legend = nullptr;
    QLineEdit* filter = nullptr;
    QTreeWidget* tree = nullptr;
    CLiveLabel* note = nullptr;
    QAction* open = nullptr;

    // The line an item stands for; null for a group's row and the "no differences" row.
    const dpmr::DifferenceLine* lineOf(const QTreeWidgetItem* item) const
    {
        // Null for an empty item, for a line of -1 and for a row with no parent. The indices are
        // set only by fill, from the current groups.
        if (!item || item->data(0, kLineRole).toInt() < 0 || !item->parent())
            return nullptr;
        const auto& group = groups[static_cast<std::size_t>(item->data(0, kGroupRole).toInt())];
        return &group.lines[static_cast<std::size_t>(item->data(0, kLineRole).toInt())];
    }
    void fitColumn() const { tree->setColumnWidth(0, std::max(tree->viewport()->width(), linesWidth)); }
    QString defaultNote() const
    {
        // The hint follows the opener: with none, Enter opens nothing and copying is what the list
        // offers.
        return opener ? QStringLiteral("Enter or a double-click opens the field's dialog.")
                      : QStringLiteral("Ctrl+C copies the selected lines.");
    }
};

CCompareWindow::CCompareWindow(QWidget* parent) : QWidget(parent, Qt::Window), d(std::make_unique<Private>())
{
    // The static's initializer installs the factory once per process, on the first window made.
    static const bool readAsWindow = [] {
        QAccessible::installFactory(CompareWindowInterface);
        return true;
    }();
    Q_UNUSED(readAsWindow);
    setObjectName(QStringLiteral("compareWindow"));
    // Closing deletes the window, and with it Private, its groups and its opener.
    setAttribute(Qt::WA_DeleteOnClose);
    // Inside the screen and below the main window's menu bar, which stays in reach.
    dpmr::gui::KeepOnScreen(this, dpmr::gui::RoomBesideMainWindow);

    d->summary = MakeNote(this, QStringLiteral("compareSummary"), tr("Summary"));
    // The summary and legend can be selected with the mouse, for copying, but take no keyboard
    // focus.
    d->summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = d->summary->font();
    bold.setBold(true);
    d->summary->setFont(bold);
    d->legend = MakeNote(this, QStringLiteral("compareLegend"), tr("How a line reads"));
    d->legend->setWordWrap(true);
    d->legend->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* filterLabel = new QLabel(QStringLiteral("&Filter:"), this);
    filterLabel->setObjectName(QStringLiteral("filterLabel"));
    d->filter = new QLineEdit(this);
    d->filter->setObjectName(QStringLiteral("filterEdit"));
    d->filter->setAccessibleName(QStringLiteral("Filter"));
    d->filter->setPlaceholderText(QStringLiteral("Type to list only the lines that contain the text"));
    d->filter->setClearButtonEnabled(true);
    // The window filters the edit so that Down and PageDown move on into the list (see
    // eventFilter).
    d->filter->installEventFilter(this);
    filterLabel->setBuddy(d->filter);

    d->tree = new QTreeWidget(this);
    d->tree->setObjectName(QStringLiteral("differenceTree"));
    d->tree->setAccessibleName(QStringLiteral("Differences"));
    d->tree->setColumnCount(1);
    d->tree->setHeaderHidden(true);
    d->tree->setUniformRowHeights(true);
    d->tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->tree->setExpandsOnDoubleClick(false);
    d->tree->setTextElideMode(Qt::ElideNone);
    // One column as wide as the widest line, at least as wide as the list: the selection
    // spans the list, and a long line scrolls instead of being cut.
    d->tree->header()->setStretchLastSection(false);
    // Both are watched: the tree for typed characters, its viewport for resizes that refit the
    // column.
    d->tree->installEventFilter(this);
    d->tree->viewport()->installEventFilter(this);
    // Right-clicking the list shows its actions in the order they are added below.
    d->tree->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The text after the tab shows "Enter" in the menu. Enter itself reaches activate through
    // itemActivated.
    d->open = new QAction(QStringLiteral("&Open the dialog\tEnter"), d->tree);
    d->open->setObjectName(QStringLiteral("openLineAction"));
    connect(d->open, &QAction::triggered, this, [this] { activate(d->tree->currentItem()); });
    auto* copy = new QAction(QStringLiteral("&Copy"), d->tree);
    copy->setObjectName(QStringLiteral("copyLinesAction"));
    copy->setShortcut(QKeySequence::Copy);
    // Ctrl+C copies lines only while the list has focus, so in the filter it still copies the
    // edit's text.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &CCompareWindow::copySelected);
    auto* copyAll = new QAction(QStringLiteral("Copy &all lines"), d->tree);
    copyAll->setObjectName(QStringLiteral("copyAllAction"));
    connect(copyAll, &QAction::triggered, this, &CCompareWindow::copyAll);
    // Hidden until setOpener gives an opener.
    d->open->setVisible(false);
    auto* separator = new QAction(d->tree);
    separator->setSeparator(true);
    d->tree->addActions({d->open, separator, copy, copyAll});

    d->note = MakeNote(this, QStringLiteral("compareNote"), tr("Note"));
    d->note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("compareButtons"));
    buttons->setAccessibleName(tr("Copy and Close"));
    QPushButton* copyButton = buttons->addButton(QStringLiteral("C&opy"), QDialogButtonBox::ActionRole);
    copyButton->setObjectName(QStringLiteral("copyButton"));
    copyButton->setAccessibleName(QStringLiteral("Copy the selected lines"));
    // Neither button is auto-default, so focus on one does not make it the button Enter would
    // press.
    copyButton->setAutoDefault(false);
    connect(copyButton, &QPushButton::clicked, this, &CCompareWindow::copySelected);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setAutoDefault(false);
    // close() ends in deletion, because of WA_DeleteOnClose.
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(d->filter, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(d->note, 1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(d->summary);
    layout->addWidget(d->legend);
    layout->addLayout(filterRow);
    layout->addWidget(d->tree, 1);
    layout->addLayout(bottom);

    // Tab goes filter, list, Copy, Close.
    setTabOrder(d->filter, d->tree);
    setTabOrder(d->tree, copyButton);
    setTabOrder(copyButton, close);
    d->tree->setFocus(Qt::OtherFocusReason);

    // The list is filtered again on each change of the text, keystroke by keystroke.
    connect(d->filter, &QLineEdit::textChanged, this, &CCompareWindow::applyFilter);
    connect(d->tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { activate(item); });
    connect(d->tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Open is enabled only with an opener and on a line row, never on a group's row.
        d->open->setEnabled(d->opener && d->lineOf(item));
    });
}

CCompareWindow::~CCompareWindow() = default;

void CCompareWindow::setSides(const QString& title, const QString& otherName, const QString& thisName)
{
    setWindowTitle(title);
    setAccessibleName(title);
    // With "A" and "B" this reads "Each line reads: field: value in A -> value in B."
    d->legend->setText(QStringLiteral("Each line reads: field: value in %1 -> value in %2.").arg(otherName, thisName));
}

void CCompareWindow::setOpener(Opener opener)
{
    d->opener = std::move(opener);
    // The note's default hint depends on whether there is an opener, so it is rewritten here.
    d->note->setText(d->defaultNote());
    d->open->setVisible(static_cast<bool>(d->opener));
}

void CCompareWindow::compare(const dpmr::Codeplug& other, const dpmr::Codeplug& current)
{
    // The old items still hold indices into the old groups until fill() replaces them.
    d->groups = dpmr::CompareCodeplugs(other, current);
    fill();
}

void CCompareWindow::fill()
{
    // The current line, to find again among the new ones.
    const QTreeWidgetItem* was = d->tree->currentItem();
    // The text and group name are copied now, because clear() deletes the item they come from.
    const QString wasText = was ? was->text(0) : QString();
    const QString wasGroup = was && was->parent() ? was->parent()->data(0, kNameRole).toString()
                                                  : QString();

    // Updates are off while the tree is rebuilt, so the tree is not repainted item by item.
    d->tree->setUpdatesEnabled(false);
    d->tree->clear();
    QFont bold = d->tree->font();
    bold.setBold(true);
    const QFontMetrics plainMetrics(d->tree->font());
    const QFontMetrics boldMetrics(bold);
    int widest = 0;
    // Pointers into d->groups, which fill does not change, so they stay valid through the sort.
    std::vector<const std::string*> longest;  // the lines, of which the longest are measured
    qsizetype fields = 0;
    qsizetype bytes = 0;
    qsizetype dialogs = 0;
    QTreeWidgetItem* current = nullptr;
    QList<QTreeWidgetItem*> tops;
    for (std::size_t g = 0; g < d->groups.size(); ++g) {
        const dpmr::DifferenceGroup& group = d->groups[g];
        auto* top = new QTreeWidgetItem;
        top->setData(0, kGroupRole, static_cast<int>(g));
        top->setData(0, kLineRole, -1);
        top->setData(0, kNameRole, GroupName(group));
        top->setFont(0, bold);
        QList<QTreeWidgetItem*> children;
        children.reserve(static_cast<qsizetype>(group.lines.size()));
        for (std::size_t l = 0; l < group.lines.size(); ++l) {
            auto* item = new QTreeWidgetItem(QStringList{Q(group.lines[l].text)});
            item->setData(0, kGroupRole, static_cast<int>(g));
            item->setData(0, kLineRole, static_cast<int>(l));
            children.append(item);
            longest.push_back(&group.lines[l].text);
            // Only the first line with the old text is taken, so when two groups share the text,
            // the earlier group wins.
            if (!current && !wasText.isEmpty() && item->text(0) == wasText)
                current = item;
        }
        top->addChildren(children);
        const int all = static_cast<int>(group.lines.size());
        // Measured in its widest form "(n of n)", which applyFilter may show. Less one
        // indentation, since lines sit one level deeper and linesWidth adds the indentation back.
        const QString header = QStringLiteral("%1 (%2 of %2)").arg(GroupName(group)).arg(all);
        widest = std::max(widest, boldMetrics.horizontalAdvance(header) - d->tree->indentation());
        tops.append(top);
        (group.owner.empty() ? bytes : fields) += static_cast<qsizetype>(group.lines.size());
        dialogs += group.owner.empty() ? 0 : 1;
    }
    if (tops.isEmpty()) {
        // With no groups, one row says so. Its group of -1 makes applyFilter skip it, and with
        // only the enabled flag it cannot be selected.
        auto* same = new QTreeWidgetItem(QStringList{QStringLiteral("The two are the same.")});
        same->setData(0, kGroupRole, -1);
        same->setData(0, kLineRole, -1);
        same->setFlags(Qt::ItemIsEnabled);
        tops.append(same);
    }
    // Measuring every line takes longer than making the list: the widest is among the
    // longest few.
    const std::size_t measured = std::min<std::size_t>(longest.size(), 24);
    std::partial_sort(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(measured), longest.end(),
                      [](const std::string* a, const std::string* b) { return a->size() > b->size(); });
    for (std::size_t i = 0; i < measured; ++i)
        widest = std::max(widest, plainMetrics.horizontalAdvance(Q(*longest[i])));
    d->tree->addTopLevelItems(tops);
    d->tree->expandAll();
    // Plus one indentation and three widths of 'M' as a margin.
    d->linesWidth = widest + d->tree->indentation() + 3 * plainMetrics.horizontalAdvance(QLatin1Char('M'));
    d->fitColumn();

    // Example: 3 field lines in 2 groups and 1 byte give "4 differences: 3 fields in 2 dialogs, 1
    // byte no field owns".
    if (fields + bytes == 0) {
        d->summary->setText(QStringLiteral("No differences"));
    } else {
        QString text = QStringLiteral("%1: ").arg(Counted(fields + bytes, "difference", "differences"));
        if (fields > 0)
            text += QStringLiteral("%1 in %2").arg(Counted(fields, "field", "fields"),
                                                   Counted(dialogs, "dialog", "dialogs"));
        if (fields > 0 && bytes > 0)
            text += QStringLiteral(", ");
        if (bytes > 0)
            text += Counted(bytes, "byte no field owns", "bytes no field owns");
        d->summary->setText(text);
    }

    // The line that was current, else the first line of its group, else the first line.
    if (!current && !wasGroup.isEmpty()) {
        for (QTreeWidgetItem* top : tops)
            if (top->data(0, kNameRole).toString() == wasGroup && top->childCount() > 0)
                current = top->child(0);
    }
    if (!current)
        current = tops.first()->childCount() > 0 ? tops.first()->child(0) : tops.first();
    // The filter text survives a refill, so the chosen line may now be hidden; filtering first
    // shows that.
    applyFilter();
    if (current->isHidden()) {
        current = nullptr;
        // The first visible line row. When every line is hidden, no item is made current.
        for (QTreeWidgetItemIterator it(d->tree, QTreeWidgetItemIterator::NotHidden); *it && !current; ++it)
            current = (*it)->parent() ? *it : nullptr;
    }
    if (current)
        d->tree->setCurrentItem(current);
    d->tree->setUpdatesEnabled(true);

    // The window is sized only before it is first shown; a refill of a shown window keeps the size
    // the person gave it.
    if (!isVisible()) {
        // Wide enough for the lines, within the screen.
        const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        const int lines = d->linesWidth + 2 * d->tree->frameWidth() + 2 * layout()->contentsMargins().left()
                          + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int width = std::clamp(lines, 560, std::max(560, area.width() * 3 / 4));
        resize(QSize(width, 480).boundedTo(area.size()));
    }
}

void CCompareWindow::applyFilter()
{
    // The trimmed text is matched as a case-insensitive substring of each line.
    const QString text = d->filter->text().trimmed();
    qsizetype shownLines = 0;
    qsizetype allLines = 0;
    for (int t = 0; t < d->tree->topLevelItemCount(); ++t) {
        QTreeWidgetItem* top = d->tree->topLevelItem(t);
        const int g = top->data(0, kGroupRole).toInt();
        // The "same" row has group -1 and is neither filtered nor counted.
        if (g < 0)
            continue;
        int shown = 0;
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem* item = top->child(c);
            const bool match = text.isEmpty() || item->text(0).contains(text, Qt::CaseInsensitive);
            item->setHidden(!match);
            shown += match ? 1 : 0;
        }
        const QString name = top->data(0, kNameRole).toString();
        const int all = top->childCount();
        // "Name (5)" when all lines show, "Name (2 of 5)" when the filter keeps 2.
        top->setText(0, shown == all ? QStringLiteral("%1 (%2)").arg(name).arg(all)
                                     : QStringLiteral("%1 (%2 of %3)").arg(name).arg(shown).arg(all));
        // A group with no matching line is hidden as a whole.
        top->setHidden(shown == 0);
        shownLines += shown;
        allLines += all;
    }
    // With an empty filter, or no lines at all, the note keeps its default hint.
    if (text.isEmpty() || allLines == 0)
        d->note->setText(d->defaultNote());
    else if (shownLines == 0)
        d->note->setText(QStringLiteral("No line contains \"%1\".").arg(text));
    else
        d->note->setText(QStringLiteral("%1 of %2 lines contain \"%3\".").arg(shownLines).arg(allLines).arg(text));
    QTreeWidgetItem* current = d->tree->currentItem();
    // A current line that the filter hid hands the cursor to the first visible line, so keys and
    // Open act on something shown.
    if (current && current->isHidden()) {
        for (QTreeWidgetItemIterator it(d->tree, QTreeWidgetItemIterator::NotHidden); *it; ++it) {
            if ((*it)->parent()) {
                d->tree->setCurrentItem(*it);
                break;
            }
        }
    }
}

void CCompareWindow::activate(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const dpmr::DifferenceLine* line = d->lineOf(item);
    if (!line) {
        // On a group's row, Enter or a double-click toggles it; expandsOnDoubleClick is off, so it
        // toggles once.
        if (item->childCount() > 0)
            item->setExpanded(!item->isExpanded());
        return;
    }
    const std::string& owner = d->groups[static_cast<std::size_t>(item->data(0, kGroupRole).toInt())].owner;
    // Without an opener a line does nothing; the context menu's Open is hidden then too.
    if (!d->opener)
        return;
    if (owner.empty()) {
        d->note->setText(QStringLiteral("No dialog shows a byte that no field owns."));
        return;
    }
    // The opener gets the owning field's name and the line itself.
    d->opener(owner, *line);
}

QString CCompareWindow::selectedText() const
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(d->tree, QTreeWidgetItemIterator::NotHidden); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        // A line counts as selected when it or its group's row is, so selecting a group copies its
        // visible lines.
        if (d->lineOf(item) && (item->isSelected() || item->parent()->isSelected()))
            lines << item->text(0);
    }
    return lines.join(QLatin1Char('\n'));
}

void CCompareWindow::copySelected()
{
    const QString text = selectedText();
    // An empty selection leaves the clipboard as it was.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void CCompareWindow::copyAll()
{
    QStringList lines;
    // Only visible lines are copied, so with a filter this copies what the list shows.
    for (QTreeWidgetItemIterator it(d->tree, QTreeWidgetItemIterator::NotHidden); *it; ++it) {
        if (d->lineOf(*it))
            lines << (*it)->text(0);
    }
    if (!lines.isEmpty())
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

bool CCompareWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A resize of the viewport refits the column to the new width.
    if (watched == d->tree->viewport() && event->type() == QEvent::Resize)
        d->fitColumn();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A character typed in the list goes on into the filter.
        if (watched == d->tree && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            && !key->text().isEmpty() && key->text().at(0).isPrint() && key->text() != QStringLiteral(" ")) {
            d->filter->setFocus(Qt::ShortcutFocusReason);
            d->filter->insert(key->text());
            return true;
        }
        // Down or PageDown in the filter moves focus on into the list.
        if (watched == d->filter && (key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown)) {
            d->tree->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CCompareWindow::keyPressEvent(QKeyEvent* event)
{
    // The first Escape clears a filter and the next one closes the window.
    if (event->key() == Qt::Key_Escape) {
        if (!d->filter->text().isEmpty())
            d->filter->clear();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}
