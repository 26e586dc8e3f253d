#include "gui/settings/field_page.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "gui/settings/form_builder.h"

CFieldPage::CFieldPage(const dpmr::settings::PageDef& def, dpmr::Codeplug& image,
                       std::initializer_list<Column> columns, QWidget* parent)
    : CSettingsPage(parent), page_(def, image)
{
    widgets_ = new CFormWidgets(page_.form(), this);
    auto* row = new QHBoxLayout(this);
    bool first = true;
    for (const Column& column : columns) {
        if (!first)
            row->addSpacing(16);
        first = false;
        auto* form = new QFormLayout;
        for (std::string_view key : column)
            widgets_->addRows(form, {key});
        row->addLayout(form);
    }
    row->addStretch(1);
    connect(widgets_, &CFormWidgets::edited, this, &CFieldPage::edited);
    connect(widgets_, &CFormWidgets::left, this, &CFieldPage::left);
    refresh();
}

CFieldPage::~CFieldPage()
{
    // The fields lose the focus while the base class destroys them.
    widgets_->disconnect(this);
}

void CFieldPage::refresh() { widgets_->show(page_.form()); }

void CFieldPage::load()
{
    page_.load();
    widgets_->markAllSettled();
    refresh();
}

void CFieldPage::store()
{
    // A field still holding an edit (the dialog closed or the page changed by a key, with
    // the focus in it) is left first, so its rule runs as if the person had tabbed out.
    const QString key = widgets_->focusedUnsettledKey();
    if (!key.isEmpty())
        left(key);
    widgets_->collect(page_.form());
    page_.store();
    refresh();
}

void CFieldPage::edited(const QString& key)
{
    widgets_->collect(page_.form());
    page_.edited(key.toStdString());
    refresh();
}

void CFieldPage::left(const QString& key)
{
    widgets_->collect(page_.form());
    page_.leave(key.toStdString());
    widgets_->markSettled(key);
    refresh();
}
