#include "gui/settings/basic_pages.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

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

// A column of the page: its parts from the top, the room left below them.
QVBoxLayout* Column(std::initializer_list<std::variant<QLayout*, QWidget*>> parts)
{
    auto* column = new QVBoxLayout;
    for (const auto& part : parts) {
        if (const auto* layout = std::get_if<QLayout*>(&part))
            column->addLayout(*layout);
        else
            column->addWidget(std::get<QWidget*>(part));
    }
    column->addStretch(1);
    return column;
}

// A number box as wide as a spin box showing up to `largest` or the word "Off", in the
// style and scale at hand (the box itself asks only for the room of its arrows).
void FitNumber(QWidget* box, int largest)
{
    QSpinBox probe;
    probe.setRange(0, largest * 10);  // a digit of room beside the text
    probe.setSpecialValueText(QStringLiteral("Off"));
    box->setMinimumWidth(probe.sizeHint().width());
}

// The lists of a column as wide as the widest of them, so that they line up.
void SameWidth(CFieldPage* page, std::initializer_list<std::string_view> keys)
{
    int width = 0;
    for (const auto key : keys)
        width = std::max(width, page->widgets().widget(key)->sizeHint().width());
    for (const auto key : keys)
        page->widgets().widget(key)->setMinimumWidth(width);
}

}  // namespace

CSettingsPage* MakeBasicPage(dpmr::Codeplug& image, QWidget* parent)
{
    namespace k = basickey;
    auto* page = new CFieldPage(BasicPage(), image, {}, parent);
    page->setObjectName(QStringLiteral("basicPage"));
    auto* row = qobject_cast<QHBoxLayout*>(page->layout());

    auto* form = new QFormLayout;
    page->widgets().addRows(form, {k::kSql, k::kSte, k::kApo, k::kWiredCopy, k::kLampMode, k::kGpsMessage,
                                   k::kGpsMessageTime, k::kGpsContact});
    QGroupBox* tot = Group(page, QStringLiteral("TOT"), QStringLiteral("totGroup"),
                           {k::kTot, k::kTotPreAlert, k::kTotRekey, k::kTotReset});
    for (const auto key : {k::kTot, k::kTotPreAlert, k::kTotRekey, k::kTotReset})
        FitNumber(page->widgets().widget(key), 600);
    SameWidth(page, {k::kSql, k::kSte, k::kApo, k::kWiredCopy, k::kLampMode, k::kGpsMessage, k::kGpsMessageTime,
                     k::kGpsContact});
    row->insertLayout(0, Column({form}));
    row->insertSpacing(1, 16);
    row->insertLayout(2, Column({tot}));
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
        // The labels repeat in every box: the accessible names (of the lists, and of their
        // labels, which screen readers on Linux announce for a list) say which key they
        // belong to.
        for (const auto& [field, press] : {std::pair{shortKey, QStringLiteral(" short press")},
                                            std::pair{longKey, QStringLiteral(" long press")}}) {
            QWidget* list = page->widgets().widget(field);
            list->setAccessibleName(name + press);
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->buddy() == list)
                    label->setAccessibleName(name + press);
            }
        }
        grid->addWidget(box, key / 3, key % 3);
    }
    auto* time = new QFormLayout;
    page->widgets().addRows(time, {kLongKeyTime});
    grid->addLayout(time, 1, 2, Qt::AlignTop);
    // The keys in the order they are seen, the time last. (The page must be inside its dialog
    // by now: in a page that is a window of its own, Qt takes the time after the last key as
    // already in order, the chain being a ring, and the time stays first.)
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
