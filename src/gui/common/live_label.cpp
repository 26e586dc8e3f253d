/*
 * Gives each CLiveLabel a screen-reader interface and announces each real change of its text. The
 * first CLiveLabel built installs an accessibility factory for the whole process. That factory
 * gives every CLiveLabel a static-text interface whose name and text interface both read the
 * label's current text. setText sets the new text through QLabel. Then, only while an
 * accessibility client is active, it reports a name change and a text update that carries both the
 * old and the new text.
 */
#include "gui/common/live_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace {

// What a screen reader finds in a CLiveLabel: a static text named by its text, with the text
// interface over the same text (nothing to select, no caret).
class CLiveLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // StaticText is the role, so a reader treats the note as text to read, not as a field to edit.
    explicit CLiveLabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        // Only the name is the shown text. The description and the other texts still come from
        // QAccessibleWidget, so setAccessibleDescription keeps saying what the note is about.
        return t == QAccessible::Name ? shown() : QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The text interface is this same object, so it lives and dies with the widget's
        // interface.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // There is no selection and no caret: each selection call answers with an empty range at 0,
    // and the setters do nothing.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        // Offsets are clamped to the text. With "abc", (1, 10) gives "bc" and (-2, 1) gives "a". A
        // negative end means the end of the text, so (0, -1) gives "abc". An end below the start
        // gives an empty string.
        const QString all = shown();
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
        const qsizetype end = endOffset < 0 ? all.size() : std::clamp<qsizetype>(endOffset, start, all.size());
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run with no attributes.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // The text is read from the QLabel on every call, so the interface never holds an old copy.
    QString shown() const { return static_cast<const QLabel*>(object())->text(); }
};

QAccessibleInterface* LiveLabelInterface(const QString& className, QObject* object)
{
    // The factory answers only for CLiveLabel widgets. For anything else it returns nullptr, so
    // Qt's other factories handle those objects.
    if (className == QLatin1String("CLiveLabel") && object && object->isWidgetType())
        return new CLiveLabelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

CLiveLabel::CLiveLabel(QWidget* parent) : QLabel(parent)
{
    // The static's initializer runs once, on the first construction, so the factory is installed
    // once however many labels are made.
    static const bool installed = [] {
        QAccessible::installFactory(LiveLabelInterface);
        return true;
    }();
    Q_UNUSED(installed);
    // Plain text: markup in a message is shown and read as it stands.
    setTextFormat(Qt::PlainText);
}

void CLiveLabel::setText(const QString& text)
{
    const QString before = QLabel::text();
    // Setting the same text again neither repaints nor announces it a second time.
    if (text == before)
        return;
    QLabel::setText(text);
    // With no client listening, the events are not built at all.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // The update runs from offset 0: the whole old text is replaced by the whole new text.
    QAccessibleTextUpdateEvent changed(this, 0, before, text);
    QAccessible::updateAccessibility(&changed);
}
