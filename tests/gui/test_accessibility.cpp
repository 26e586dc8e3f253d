// What a screen reader and a keyboard find in every dialog of the command table: every
// control that takes the focus has a name, no two controls of one dialog share a name, the
// in-place editors of the grids are named after their cell while they are open, and every
// labelled field and every menu entry has an access key of its own. What a reader finds in the
// comparison window, the notes under the grids and the Port dialog, as its bridge asks for it:
// names, roles and the text interface.
#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include "gui/common/access_keys.h"
#include "gui/grid/grid_ctrl.h"
#include "keyboard.h"
#include "test_app_fixture.h"

using apptest::Window;

namespace {

bool IsControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Cell:
    case QAccessible::ColumnHeader:
    case QAccessible::RowHeader:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:  // named by the tab shown
    case QAccessible::ScrollBar:
    case QAccessible::Client:
    case QAccessible::Pane:
        return false;
    default:
        return true;
    }
}

// What a screen reader calls a control. A drop-down list reads as its current text on Linux;
// it is named by its label (the buddy relation) or the name the program gave it.
QString NameOf(QAccessibleInterface* iface)
{
    if (iface->role() != QAccessible::ComboBox)
        return iface->text(QAccessible::Name);
    for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
        if (label && !label->text(QAccessible::Name).isEmpty())
            return label->text(QAccessible::Name);
    }
    auto* widget = qobject_cast<QWidget*>(iface->object());
    return widget ? widget->accessibleName() : QString();
}

// The focusable, shown controls under `iface`, by name (an unnamed one as "<unnamed ...>").
void Walk(QAccessibleInterface* iface, QStringList& names)
{
    if (!iface)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible || state.offscreen)
        return;
    if (state.focusable && IsControl(iface->role())) {
        const QString name = NameOf(iface);
        names << (name.isEmpty() ? QStringLiteral("<unnamed %1 %2>")
                                       .arg(iface->object() ? iface->object()->objectName() : QString())
                                       .arg(iface->role())
                                 : name);
    }
    // The text box of an editable list is the list itself to a screen reader.
    if (iface->role() == QAccessible::ComboBox)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        Walk(iface->child(i), names);
}

QStringList ControlNames(QWidget* root)
{
    QStringList names;
    Walk(QAccessible::queryAccessibleInterface(root), names);
    return names;
}

QStringList Duplicates(const QStringList& names)
{
    QStringList twice;
    for (const QString& n : names) {
        if (names.count(n) > 1 && !twice.contains(n))
            twice << n;
    }
    return twice;
}

// Every shown label with a buddy, and every shown button, check box or group title, under
// root: those without an access key, and the keys given twice. A field inside a group whose
// title has a key is reached by that key (the group's first field, then Tab): the ten side
// key lists share two labels, more than their letters can tell apart.
QStringList KeyProblems(QWidget* root)
{
    QStringList problems;
    QString keys;
    const auto check = [&](const QString& text) {
        const QChar key = dpmr::gui::AccessKeyOf(text);
        if (key.isNull())
            problems << QStringLiteral("no key: ") + text;
        else if (keys.contains(key))
            problems << QStringLiteral("key given twice: ") + text;
        else
            keys += key;
    };
    const auto inKeyedGroup = [](QWidget* w) {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (auto* group = qobject_cast<QGroupBox*>(p))
                return !dpmr::gui::AccessKeyOf(group->title()).isNull();
        }
        return false;
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) {
            if (dpmr::gui::AccessKeyOf(label->text()).isNull() && inKeyedGroup(label))
                continue;
            check(label->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty())
            check(group->title());
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty())
            check(button->text());
    }
    return problems;
}

// What a reader finds in a note: its role, its name, its text through the text interface and
// what it is about, "role|name|text|description".
QString NoteSeen(QWidget* note)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(note);
    if (!iface)
        return QStringLiteral("<no interface>");
    QAccessibleTextInterface* text = iface->textInterface();
    return QStringLiteral("%1|%2|%3|%4")
        .arg(iface->role())
        .arg(iface->text(QAccessible::Name), text ? text->text(0, text->characterCount()) : QStringLiteral("<no text>"),
             iface->text(QAccessible::Description));
}

QString Seen(int role, const QString& text, const QString& about)
{
    return QStringLiteral("%1|%2|%2|%3").arg(role).arg(text, about);
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void init() { dpmr::gui::MessageBox::clearNextAnswer(); }

    // Page by page (each tab shown in turn): no unnamed control, no name twice, no labelled
    // control without its own access key.
    void everyDialog_data()
    {
        QTest::addColumn<QString>("command");
        for (const QString& c : apptest::CommandNames())
            QTest::newRow(qPrintable(c)) << c;
    }
    void everyDialog()
    {
        QFETCH(QString, command);
        Window w;
        QStringList names;
        QStringList keyProblems;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            auto* tabs = dialog->findChild<QTabWidget*>();
            const int pages = tabs ? tabs->count() : 1;
            for (int page = 0; page < pages; ++page) {
                QStringList here = ControlNames(dialog);
                // The controls around the pages are met on every page.
                for (const QString& n : here) {
                    if (page == 0 || !names.contains(n) || here.count(n) > 1)
                        names << n;
                }
                keyProblems << KeyProblems(dialog);
                kbd::Key(Qt::Key_Tab, Qt::ControlModifier);
            }
            dialog->close();
        });
        w.trigger(command.toLatin1().constData());
        QVERIFY(!names.isEmpty());
        const QStringList unnamed = names.filter(QStringLiteral("<unnamed"));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        QVERIFY2(Duplicates(names).isEmpty(), qPrintable(Duplicates(names).join(QStringLiteral(", ")) + QStringLiteral(" in ") + names.join(QStringLiteral(", "))));
        QVERIFY2(keyProblems.isEmpty(), qPrintable(keyProblems.join(QStringLiteral(", "))));
    }

    // The editor open over a grid cell is named after it, and the cell reads the new text
    // once the edit is taken.
    void gridEditorsAreNamedAfterTheirCell_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("editorName");
        QTest::addColumn<QString>("typed");
        QTest::newRow("contact name") << 2 << "contactGrid" << 1 << "Name of contact 1" << "Yard";
        QTest::newRow("contact type") << 2 << "contactGrid" << 3 << "Type of contact 1" << "Single call";
        QTest::newRow("message") << 3 << "messageGrid" << 1 << "Content of message 1" << "On my way";
    }
    void gridEditorsAreNamedAfterTheirCell()
    {
        QFETCH(int, tab);
        QFETCH(QString, grid);
        QFETCH(int, column);
        QFETCH(QString, editorName);
        QFETCH(QString, typed);
        Window w;
        QString named;
        QString cellText;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            kbd::ClickTab(dialog->findChild<QTabWidget*>(), tab);
            auto* g = dialog->findChild<CGridCtrl*>(grid);
            QVERIFY(g);
            if (g->rowCount() < 2)
                kbd::Click(dialog->findChild<QAbstractButton*>(grid == QLatin1String("messageGrid")
                                                                   ? QStringLiteral("messageAdd")
                                                                   : QStringLiteral("contactAdd")));
            kbd::ClickCell(g->view(), 0, column - 1);
            kbd::Key(Qt::Key_F2);
            QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
            QVERIFY(editor);
            named = NameOf(editor);
            kbd::SelectAll();
            kbd::Type(typed);
            kbd::Key(Qt::Key_Return);
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g->view());
            QVERIFY(table && table->tableInterface());
            QAccessibleInterface* cell = table->tableInterface()->cellAt(0, column - 1);
            QVERIFY(cell);
            cellText = cell->text(QAccessible::Name);
            dialog->close();
        });
        w.trigger("editDpmr");
        QCOMPARE(named, editorName);
        QCOMPARE(cellText, typed);
    }

    // The comparison window is a window named by its title; its summary, legend and note read
    // as what they say, through the text interface too, and so does a note the filter changed.
    void comparisonWindowAsAReaderFindsIt()
    {
        Window w;
        dpmr::Codeplug other = w.frame->document().image();
        other.setByte(0x1442, static_cast<std::uint8_t>(other.byte(0x1442) ^ 0x01));  // P0 short press
        QWidget* window = apptest::CompareWithFile(w, other);
        QVERIFY(window && kbd::ShowActive(window));

        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(top->role(), QAccessible::Window);
        QCOMPARE(top->text(QAccessible::Name), QStringLiteral("Compare with other.dat"));
        const auto label = [&](const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name)); };
        for (const auto& [name, about] : {std::pair{"compareSummary", "Summary"}, std::pair{"compareLegend", "How a line reads"},
                                          std::pair{"compareNote", "Note"}}) {
            QVERIFY2(label(name) && !label(name)->text().isEmpty(), name);
            QCOMPARE(NoteSeen(label(name)), Seen(QAccessible::StaticText, label(name)->text(), QString::fromLatin1(about)));
        }

        kbd::Type(QStringLiteral("zzz"));  // into the filter: no line has it
        const QString none = QStringLiteral("No line contains \"zzz\".");
        QCOMPARE(label("compareNote")->text(), none);
        QCOMPARE(NoteSeen(label("compareNote")), Seen(QAccessible::StaticText, none, QStringLiteral("Note")));
        kbd::Key(Qt::Key_Escape);  // the filter cleared, every line back
        QVERIFY(label("compareNote")->text() != none);
        window->close();
    }

    // The note under a grid says why an edit was refused: a reader reads it as its text and
    // finds what it is about in its description.
    void gridNoteAsAReaderFindsIt()
    {
        Window w;
        QString seen;
        QString expected;
        QString refused;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            kbd::ClickTab(dialog->findChild<QTabWidget*>(), 2);  // "Contact"
            auto* grid = dialog->findChild<CGridCtrl*>(QStringLiteral("contactGrid"));
            QVERIFY(grid);
            kbd::Click(dialog->findChild<QAbstractButton*>(QStringLiteral("contactAdd")));
            kbd::Click(dialog->findChild<QAbstractButton*>(QStringLiteral("contactAdd")));
            QVERIFY(grid->rowCount() >= 3);
            const QString taken = grid->cellText(1, 1);
            kbd::ClickCell(grid->view(), 1, 0);  // the second contact's name
            kbd::Type(taken);
            kbd::Key(Qt::Key_Return);
            auto* note = grid->findChild<QLabel*>(QStringLiteral("gridStatus"));
            refused = QStringLiteral("The name %1 is already used.").arg(taken);
            seen = NoteSeen(note);
            expected = Seen(QAccessible::StaticText, note->text(), QStringLiteral("Contacts: note"));
            kbd::Click(dialog->findChild<QAbstractButton*>(QStringLiteral("contactDelete")));
            dialog->close();
        });
        w.trigger("editDpmr");
        QCOMPARE(seen, expected);
        QVERIFY(seen.contains(refused));
    }

    // Every stop of the Port dialog's tab order is a named control, and the button row, which
    // a reader meets as a panel, is named too.
    void portDialogStops()
    {
        Window w;
        QStringList stops;
        QString buttonRow;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog && kbd::ShowActive(dialog));
            buttonRow = QAccessible::queryAccessibleInterface(dialog->findChild<QWidget*>(QStringLiteral("portButtons")))
                            ->text(QAccessible::Name);
            QWidget* first = QApplication::focusWidget();
            for (int i = 0; i < 40; ++i) {
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
                const QString name = iface ? iface->text(QAccessible::Name) : QString();
                stops << (name.isEmpty() || !IsControl(iface->role())
                              ? QStringLiteral("<unnamed %1>").arg(QApplication::focusWidget()->metaObject()->className())
                              : name);
                kbd::Key(Qt::Key_Tab);
                if (QApplication::focusWidget() == first)
                    break;
            }
            dialog->reject();
        });
        w.trigger("settingPort");
        QVERIFY2(stops.contains(QStringLiteral("OK")), qPrintable(stops.join(QStringLiteral(", "))));
        QCOMPARE(buttonRow, QStringLiteral("OK and Cancel"));
        QVERIFY2(stops.filter(QStringLiteral("<unnamed")).isEmpty(), qPrintable(stops.join(QStringLiteral(", "))));
    }

    // Every entry of every menu has an access key no other entry of its menu has.
    void everyMenuEntryHasItsOwnKey()
    {
        Window w;
        for (QMenu* menu : w.frame->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
            QString keys;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                const QChar key = dpmr::gui::AccessKeyOf(a->text());
                QVERIFY2(!key.isNull(), qPrintable(a->text()));
                QVERIFY2(!keys.contains(key), qPrintable(menu->title() + QStringLiteral(": ") + a->text()));
                keys += key;
            }
        }
    }

    // The main window's own panes and corners have names.
    void mainWindowParts()
    {
        Window w;
        QVERIFY(kbd::ShowActive(w.frame.get()));
        const QStringList names = ControlNames(w.frame.get());
        const QStringList unnamed = names.filter(QStringLiteral("<unnamed"));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        // Panes a screen reader meets without the focus: the status text and the table's corner.
        auto* table = w.frame->findChild<QWidget*>(QStringLiteral("channelTable"));
        const auto corners = table->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
        QVERIFY(!corners.isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(corners.first())->text(QAccessible::Name),
                 QStringLiteral("Channel numbers"));
        QCOMPARE(QAccessible::queryAccessibleInterface(w.frame->findChild<QLabel*>(QStringLiteral("readyLabel")))
                     ->text(QAccessible::Name),
                 QStringLiteral("Status"));
    }
};

APP_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
