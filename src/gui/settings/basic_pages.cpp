#include "gui/settings/basic_pages.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "gui/settings/field_page.h"
#include "gui/settings/form_builder.h"
#include "gui/settings/one_key_call_page.h"
#include "settings/basic_page.h"
#include "settings/side_key_page.h"

using namespace dpmr::settings;

namespace {

// A group box holding rows of the page's fields.
QGroupBox* Group(CFieldPage* page, const QString& title, const QString& objectName,
                 std::initializer_list<std::string_view> keys)
{
    auto* box = new QGroupBox(title, page);
    box->setObjectName(objectName);
    auto* form = new QFormLayout(box);
    page->widgets().addRows(form, keys);
    return box;
}

}  // namespace

CSettingsPage* MakeBasicPage(dpmr::Codeplug& image, QWidget* parent)
{
    namespace k = basickey;
    auto* page = new CFieldPage(BasicPage(), image, {}, parent);
    page->setObjectName(QStringLiteral("basicPage"));
    auto* row = qobject_cast<QHBoxLayout*>(page->layout());

    auto* left = new QFormLayout;
    page->widgets().addRows(left, {k::kSql, k::kSte, k::kApo, k::kWiredCopy, k::kLampMode, k::kGpsMessage,
                                   k::kGpsMessageTime, k::kGpsContact});
    row->insertLayout(0, left);
    row->setAlignment(left, Qt::AlignTop);
    row->insertSpacing(1, 16);
    QGroupBox* tot = Group(page, QStringLiteral("TOT"), QStringLiteral("totGroup"),
                           {k::kTot, k::kTotPreAlert, k::kTotRekey, k::kTotReset});
    row->insertWidget(2, tot, 0, Qt::AlignTop);
    return page;
}

CSettingsPage* MakeSideKeyPage(dpmr::Codeplug& image, QWidget* parent)
{
    auto* page = new CFieldPage(SideKeyPage(), image, {}, parent);
    page->setObjectName(QStringLiteral("sideKeyPage"));
    auto* row = qobject_cast<QHBoxLayout*>(page->layout());

    auto* grid = new QGridLayout;
    for (int key = 0; key < kSideKeyCount; ++key) {
        const QString name = QStringLiteral("P%1").arg(key);
        const std::string shortKey = SideKeyField(key, false);
        const std::string longKey = SideKeyField(key, true);
        QGroupBox* box = Group(page, name, QStringLiteral("p%1Group").arg(key), {shortKey, longKey});
        // The labels repeat in every box: the accessible names say which key they belong to.
        page->widgets().widget(shortKey)->setAccessibleName(name + QStringLiteral(" Short press"));
        page->widgets().widget(longKey)->setAccessibleName(name + QStringLiteral(" Long press"));
        grid->addWidget(box, key / 3, key % 3);
    }
    auto* time = new QFormLayout;
    page->widgets().addRows(time, {kLongKeyTime});
    grid->addLayout(time, 1, 2, Qt::AlignTop);
    // The keys in the order they are seen, the time last.
    QWidget::setTabOrder(page->widgets().widget(SideKeyField(kSideKeyCount - 1, true)),
                         page->widgets().widget(kLongKeyTime));
    row->insertLayout(0, grid);
    row->setAlignment(grid, Qt::AlignTop);
    return page;
}

CSettingsPage* MakeOneKeyPage(dpmr::Codeplug& image, QWidget* parent)
{
    return new COneKeyCallPage(image, parent);
}
