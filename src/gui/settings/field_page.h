// CFieldPage: a settings page built from a page definition (its field table and rules). The
// widgets come from the table (CFormWidgets: label as buddy, object and accessible names,
// limits, filters, lists); the page only says which rows go in which column, in order.
//
// Pages whose Part adds controls of their own (a grid, buttons) derive from CSettingsPage
// instead, or put them beside a CFieldPage.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "gui/settings/settings_page.h"
#include "settings/page.h"

class CFormWidgets;

class CFieldPage : public CSettingsPage {
    Q_OBJECT

public:
    using Column = std::vector<std::string_view>;

    // Builds the widgets of the rows named in columns (left to right), then loads.
    CFieldPage(const dpmr::settings::PageDef& def, dpmr::Codeplug& image, std::initializer_list<Column> columns,
               QWidget* parent = nullptr);
    ~CFieldPage() override;

    void load() override;
    void store() override;

    dpmr::settings::Page& page() { return page_; }
    CFormWidgets& widgets() { return *widgets_; }

private:
    void refresh();
    void edited(const QString& key);
    void left(const QString& key);

    dpmr::settings::Page page_;
    CFormWidgets* widgets_ = nullptr;
};
