/*
 * Builds one widget for each shown field of a form's table and keeps the widgets in step with a
 * FormState. show writes the state into the widgets, collect reads back only the edited fields,
 * and the edited and left signals tell the page when a person changed or left a field. Two key
 * sets track edits: edited_ holds the fields changed since the last markAllSettled, and unsettled_
 * holds those whose change has not yet been left. Fields are found by key through widgets_, and by
 * widget through keyOf_, which the focus-out filter and focusedUnsettledKey both use.
 */
#include "gui/settings/form_builder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "gui/settings/number_field.h"
#include "gui/settings/typed_filter.h"

using namespace dpmr::settings;

namespace {

// Converts using the view's size, so the text needs no terminating null.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

CFormWidgets::CFormWidgets(const FormState& form, QWidget* parent) : QObject(parent), form_(form)
{
    for (const Field& field : form.fields()) {
        // Fields that are not shown get no widget, so widget() returns null for them and addRows,
        // show and collect pass over them.
        if (!field.shown())
            continue;
        QWidget* w = build(field, form.entries(field.key), parent);
        w->setObjectName(Q(field.key));
        w->setAccessibleName(Q(field.label));
        widgets_.emplace(std::string(field.key), w);
        keyOf_[w] = Q(field.key);
        w->installEventFilter(this);
        // An editable list takes the focus in its inner line edit, so that edit is mapped to the
        // same key and filtered too; without this, leaving the typed text would not count as
        // leaving the field.
        if (auto* box = qobject_cast<QComboBox*>(w); box && box->lineEdit()) {
            keyOf_[box->lineEdit()] = Q(field.key);
            box->lineEdit()->installEventFilter(this);
            box->lineEdit()->setAccessibleName(Q(field.label));
        }
        // The focus of a number field sits in its editor, which is mapped and filtered for the
        // same reason as a list's line edit.
        if (auto* number = qobject_cast<CNumberField*>(w)) {
            keyOf_[number->editor()] = Q(field.key);
            number->editor()->installEventFilter(this);
        }
    }
}

QWidget* CFormWidgets::build(const Field& field, std::span<const ListEntry> entries, QWidget* parent)
{
    const QString key = Q(field.key);
    // Ignored while show writes the state, whose own changes raise these signals. Otherwise it
    // marks the key as both unsettled, to be left, and edited, to be collected.
    auto report = [this, key] {
        if (showing_)
            return;
        unsettled_.insert(key);
        edited_.insert(key);
        emit edited(key);
    };
    switch (field.kind) {
    case Kind::Choice:
    case Kind::Tone: {
        auto* box = new QComboBox(parent);
        for (const ListEntry& e : entries)
            box->addItem(QString::fromStdString(e.text));
        // Tone lists also take typed text, and each typed change is reported; NoInsert keeps typed
        // text out of the list entries.
        if (field.kind == Kind::Tone) {
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setMaxVisibleItems(20);
            connect(box, &QComboBox::editTextChanged, this, report);
        }
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(box, &QComboBox::currentIndexChanged, this, report);
        return box;
    }
    case Kind::Number: {
        auto* number = new CNumberField(field, parent);
        connect(number, &CNumberField::textEdited, this, report);
        connect(number, &CNumberField::stepped, this, report);
        return number;
    }
    case Kind::Check: {
        auto* box = new QCheckBox(Q(field.label), parent);
        connect(box, &QCheckBox::toggled, this, report);
        return box;
    }
    case Kind::Text:
    case Kind::Frequency: {
        auto* edit = new QLineEdit(parent);
        // A limit of zero or less sets no maximum length, and an empty allowed set adds no filter.
        if (field.text.limit > 0)
            edit->setMaxLength(field.text.limit);
        if (!field.text.allowed.empty())
            edit->setValidator(new CTypedFilter(field.text, edit));
        connect(edit, &QLineEdit::textEdited, this, report);
        return edit;
    }
    }
    // A kind outside the switch gets a bare widget, which matches none of the casts in show and
    // collect and so is never written or read.
    return new QWidget(parent);
}

QWidget* CFormWidgets::widget(std::string_view key) const
{
    const auto it = widgets_.find(key);
    return it == widgets_.end() ? nullptr : it->second;
}

void CFormWidgets::addRow(QFormLayout* layout, const QString& label, QWidget* widget)
{
    // Every field of a column as wide as the widest: the lists line up with the text boxes.
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* text = new QLabel(label, layout->parentWidget());
    // The label is the widget's buddy; the side key page relies on this to find the labels of its
    // lists.
    text->setBuddy(widget);
    layout->addRow(text, widget);
}

void CFormWidgets::addRows(QFormLayout* layout, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        QWidget* w = widget(key);
        if (!w)
            continue;
        // A check box shows its own label text, so it takes a full row with no separate label.
        if (qobject_cast<QCheckBox*>(w))
            layout->addRow(w);
        else
            addRow(layout, Q(form_.field(key).label), w);
    }
}

void CFormWidgets::show(const FormState& form)
{
    showing_ = true;
    for (const Field& field : form.fields()) {
        QWidget* w = widget(field.key);
        if (!w)
            continue;
        const FieldState& s = form.state(field.key);
        const QString text = QString::fromStdString(s.text);
        w->setEnabled(s.enabled);
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            if (box->isEditable()) {
                // Rewriting an unchanged text would move the cursor of someone typing. A text
                // the list holds selects that entry: left with no entry current, the box would
                // choose it itself when the focus passes through, which reads as an edit.
                if (box->currentText() != text) {
                    // If the text is in the list, say at entry 2, that entry is selected. If it is
                    // not, findText returns -1, which clears the selection, and the text is then
                    // written into the edit.
                    const int entry = box->findText(text);
                    box->setCurrentIndex(entry);
                    if (entry < 0)
                        box->setEditText(text);
                }
            } else {
                box->setCurrentIndex(s.choice);
            }
        } else if (auto* number = qobject_cast<CNumberField*>(w)) {
            // An unchanged text is not rewritten, for the same reason as in an editable list.
            if (number->text() != text)
                number->setText(text);
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            check->setChecked(s.checked);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (edit->text() != text)
                edit->setText(text);
        }
    }
    showing_ = false;
}

void CFormWidgets::collect(FormState& form) const
{
    // Only fields edited since the last markAllSettled are touched and overwritten, and they stay
    // so on every later collect until the next load clears edited_.
    for (const Field& field : form.fields()) {
        QWidget* w = widget(field.key);
        if (!w || !edited_.contains(Q(field.key)))
            continue;
        FieldState& s = form.state(field.key);
        form.touch(field.key);
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            if (box->isEditable())
                s.text = box->currentText().toStdString();
            else
                s.choice = box->currentIndex();
        } else if (auto* number = qobject_cast<CNumberField*>(w)) {
            s.text = number->text().toStdString();
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            s.checked = check->isChecked();
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            s.text = edit->text().toStdString();
        }
    }
}

QString CFormWidgets::focusedUnsettledKey() const
{
    // Walks up from the focus widget through its parents, so a focus in a list's line edit or a
    // number editor finds its field. The first mapped object decides: if its key is settled,
    // nothing is returned.
    for (QObject* o = QApplication::focusWidget(); o; o = o->parent()) {
        const auto it = keyOf_.find(o);
        if (it != keyOf_.end())
            return unsettled_.contains(it->second) ? it->second : QString();
    }
    return {};
}

void CFormWidgets::markSettled(const QString& key)
{
    // Clears only unsettled_; the key stays in edited_, so later collects still read the field.
    unsettled_.remove(key);
}

void CFormWidgets::markAllSettled()
{
    // Called after a load, so nothing is read back until a new edit.
    unsettled_.clear();
    edited_.clear();
}

bool CFormWidgets::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        const auto it = keyOf_.find(watched);
        // A field is left when it holds an edit: passing through a field (or another window
        // coming to the front) runs no rule on a value the person did not touch, so it keeps
        // its bytes. A list's own popup takes the focus without the person leaving the field.
        const bool leaving = it != keyOf_.end() && focus->reason() != Qt::PopupFocusReason
                             && unsettled_.contains(it->second);
        if (leaving) {
            const QString key = it->second;
            // Removed before the emit, so a second focus-out on the same field while the signal is
            // handled does not leave it twice.
            unsettled_.remove(key);
            emit left(key);
        }
    }
    // The filter only watches; every event goes on to its widget.
    return QObject::eventFilter(watched, event);
}
