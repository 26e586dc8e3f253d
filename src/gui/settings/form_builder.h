// CFormWidgets: the widgets of a form, built from its field table.
//
// Each shown row becomes one widget: a drop-down list (choice), an editable tone list, a
// CNumberField (number), a check box, or a text box with the row's limit and character
// filter (text, frequency). The widget's objectName is the row's key and its accessible
// name the row's label; addRows puts the label beside it in a QFormLayout, which makes the
// label its buddy. Hidden rows get no widget: the core keeps their state.
//
// The dialog owns the rules: it hears edited() while the person types or chooses, left()
// when the focus leaves a field, and moves states in and out with show() and collect().
//
// A field is unsettled from an edit until it is left (or the dialog says it is settled, after
// a load or when it ran the field's rule itself). left() is heard only for an unsettled field,
// and closing a dialog runs the rule of the field holding the focus only when that field is
// unsettled: passing through fields, another program coming to the front and a close right
// after opening never rewrite a value the person did not touch.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "settings/engine.h"

class QFormLayout;
class QWidget;

class CFormWidgets : public QObject {
    Q_OBJECT

public:
    CFormWidgets(const dpmr::settings::FormState& form, QWidget* parent);

    QWidget* widget(std::string_view key) const;
    template <typename T>
    T* widgetAs(std::string_view key) const
    {
        return qobject_cast<T*>(widget(key));
    }
    // One row per key, in the order given: label and widget, or a check box alone.
    void addRows(QFormLayout* layout, std::initializer_list<std::string_view> keys);
    // Adds a row of a widget the dialog built itself (the channel number) with its label.
    static void addRow(QFormLayout* layout, const QString& label, QWidget* widget);

    // State -> widgets, without reporting edits.
    void show(const dpmr::settings::FormState& form);
    // Widgets -> state, for the fields the person edited since the form was loaded; the others
    // keep their state, which a widget need not hold whole (a box shorter than a stored text).
    void collect(dpmr::settings::FormState& form) const;

    // The key of the field holding the keyboard focus when it was edited since it was
    // loaded or left; empty otherwise.
    QString focusedUnsettledKey() const;
    // The field's rule has run: it is settled.
    void markSettled(const QString& key);
    // A load has put the image's values in: every field is settled and none edited.
    void markAllSettled();

signals:
    void edited(const QString& key);
    void left(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* build(const dpmr::settings::Field& field, std::span<const dpmr::settings::ListEntry> entries,
                   QWidget* parent);

    const dpmr::settings::FormState& form_;
    std::map<std::string, QWidget*, std::less<>> widgets_;
    std::map<QObject*, QString> keyOf_;
    QSet<QString> unsettled_;
    QSet<QString> edited_;  // since the last load
    bool showing_ = false;
};
