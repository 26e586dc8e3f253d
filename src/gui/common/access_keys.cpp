#include "gui/common/access_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

#include <functional>
#include <map>
#include <vector>

namespace dpmr::gui {

namespace {

bool IsKeyCandidate(QChar c)
{
    return c.isLetterOrNumber() && c.unicode() < 0x80;
}

// The text of a control that can carry an access key, and how to set it.
struct Keyed {
    QString text;
    std::function<void(const QString&)> set;
};

// Controls of `root` that show a text a person can reach by Alt+letter: field labels (with
// a buddy), buttons, check boxes and group titles (which reach the group's first field); in
// the order they were made, which is the layout order.
// `inScope` says whether a control belongs to the scope being filled.
std::vector<Keyed> KeyedControls(QWidget* root, const std::function<bool(QWidget*)>& inScope)
{
    std::vector<Keyed> controls;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!inScope(w))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() && !label->text().isEmpty())
            controls.push_back({label->text(), [label](const QString& t) { label->setText(t); }});
        else if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty())
            controls.push_back({group->title(), [group](const QString& t) { group->setTitle(t); }});
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty())
            controls.push_back({button->text(), [button](const QString& t) { button->setText(t); }});
    }
    return controls;
}

// The letters a text may take, the first letters of its words first.
QString Candidates(const QString& text)
{
    QString first, rest;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsKeyCandidate(text[i]))
            continue;
        const QChar c = text[i].toLower();
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        QString& into = wordStart ? first : rest;
        if (!first.contains(c) && !rest.contains(c))
            into += c;
    }
    return first + rest;
}

// The text with '&' before the first occurrence of `key` (case ignored), any '&' of its own
// doubled so that it shows as itself.
QString Marked(const QString& text, QChar key)
{
    const auto escaped = [](QString part) { return part.replace(QLatin1Char('&'), QStringLiteral("&&")); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].toLower() == key)
            return escaped(text.left(i)) + QLatin1Char('&') + escaped(text.mid(i));
    }
    return text;
}

// Gives every control it can a letter of its own. Letters already marked keep their place
// when they are free. The others are matched so that as many controls as possible get one
// (a control whose letters are all taken may move an earlier one to another of its letters),
// each keeping the first letter of a word where it can.
void Assign(std::vector<Keyed>& controls, QString taken)
{
    std::vector<bool> marked(controls.size(), false);
    std::vector<QString> plain(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QChar key = AccessKeyOf(controls[i].text);
        if (!key.isNull() && !taken.contains(key)) {
            taken += key;
            marked[i] = true;
        }
        plain[i] = controls[i].text;
        if (!marked[i] && !key.isNull())
            plain[i].remove(plain[i].indexOf(QLatin1Char('&')), 1);  // a letter someone else has
    }
    std::vector<QString> candidates(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (marked[i])
            continue;
        for (const QChar c : Candidates(plain[i])) {
            if (!taken.contains(c))
                candidates[i] += c;
        }
    }
    std::map<QChar, std::size_t> owner;
    std::function<bool(std::size_t, QString&)> place = [&](std::size_t i, QString& visited) {
        for (const QChar c : candidates[i]) {
            if (visited.contains(c))
                continue;
            visited += c;
            const auto it = owner.find(c);
            if (it == owner.end() || place(it->second, visited)) {
                owner[c] = i;
                return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (marked[i])
            continue;
        QString visited;
        place(i, visited);
    }
    std::vector<QChar> letter(controls.size());
    for (const auto& [c, i] : owner)
        letter[i] = c;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (marked[i])
            continue;
        const QString keyed = letter[i].isNull() ? plain[i] : Marked(plain[i], letter[i]);
        if (keyed != controls[i].text)
            controls[i].set(keyed);
    }
}

// Drops the Alt+letter key presses that no shortcut took (see IgnoreUnboundAltKeys).
class CUnboundAltKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        // Ctrl+Alt is AltGr on Windows, which types characters; an open menu or list takes
        // its letters with or without Alt.
        if (mods != Qt::AltModifier || key->text().isEmpty() || !key->text().at(0).isPrint()
            || QApplication::activePopupWidget())
            return false;
        event->accept();
        return true;
    }
};

}  // namespace

void IgnoreUnboundAltKeys()
{
#ifndef Q_OS_MACOS
    static QPointer<CUnboundAltKeys> filter;
    if (filter || !qApp)
        return;
    filter = new CUnboundAltKeys(qApp);
    qApp->installEventFilter(filter);
#endif
}

QChar AccessKeyOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

void AssignAccessKeys(QWidget* root)
{
    const QList<QTabWidget*> tabWidgets = root->findChildren<QTabWidget*>();
    const auto inAPage = [&](QWidget* w) {
        for (QTabWidget* tabs : tabWidgets) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(w))
                    return true;
            }
        }
        return false;
    };
    // The controls around the pages are in reach from every page.
    std::vector<Keyed> around = KeyedControls(root, [&](QWidget* w) { return !inAPage(w); });
    Assign(around, QString());
    QString aroundKeys;
    for (const Keyed& k : KeyedControls(root, [&](QWidget* w) { return !inAPage(w); })) {
        if (const QChar key = AccessKeyOf(k.text); !key.isNull())
            aroundKeys += key;
    }
    for (QTabWidget* tabs : tabWidgets) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            std::vector<Keyed> controls = KeyedControls(page, [](QWidget*) { return true; });
            Assign(controls, aroundKeys);
        }
    }
}

void AssignAccessKeys(QMenu* menu)
{
    std::vector<Keyed> entries;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator() && !a->text().isEmpty())
            entries.push_back({a->text(), [a](const QString& t) { a->setText(t); }});
    }
    Assign(entries, QString());
}

}  // namespace dpmr::gui
