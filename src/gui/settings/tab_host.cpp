#include "gui/settings/tab_host.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/settings/settings_page.h"

namespace {

// A Close button. In a tab host Enter never presses it (only a click, Space on it, or its
// mnemonic); in a stand-alone settings dialog it is the default button, so Enter closes.
QDialogButtonBox* CloseButtons(QDialog* dialog, bool enterCloses)
{
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* close = buttons->addButton(QObject::tr("&Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(QObject::tr("Close"));
    close->setAutoDefault(enterCloses);
    close->setDefault(enterCloses);
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->done(QDialog::Accepted); });
    return buttons;
}

}  // namespace

CTabHost::CTabHost(const QString& title, const QString& objectName, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    setObjectName(objectName);
    setAccessibleName(title);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setAccessibleName(tr("Pages of %1").arg(title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(CloseButtons(this, false));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CTabHost::~CTabHost()
{
    // Destroyed without being closed (a test, the program ending): the pages still store.
    if (!stored_) {
        stored_ = true;
        for (CSettingsPage* page : pages_)
            page->store();
    }
}

void CTabHost::addPage(const QString& caption, CSettingsPage* page)
{
    pages_.push_back(page);
    if (caption.isEmpty()) {
        page->setParent(this);
        page->hide();
        return;
    }
    if (page->accessibleName().isEmpty())
        page->setAccessibleName(caption);
    tabs_->addTab(page, caption);
}

void CTabHost::start()
{
    shown_ = tabs_->count() > 0 ? static_cast<CSettingsPage*>(tabs_->widget(0)) : nullptr;
    tabs_->setCurrentIndex(0);
    connect(tabs_, &QTabWidget::currentChanged, this, &CTabHost::tabChanged);
}

void CTabHost::tabChanged(int index)
{
    // The page left stores before the page entered loads.
    if (shown_)
        shown_->store();
    shown_ = index >= 0 ? static_cast<CSettingsPage*>(tabs_->widget(index)) : nullptr;
    if (shown_)
        shown_->load();
}

void CTabHost::done(int result)
{
    if (!stored_) {
        stored_ = true;
        for (CSettingsPage* page : pages_)
            page->store();
    }
    QDialog::done(result);
}

// Esc (and the window system's cancel) does not close a host.
void CTabHost::reject() {}

void CTabHost::closeEvent(QCloseEvent* event)
{
    done(QDialog::Accepted);
    event->accept();
}

void CTabHost::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

CSettingsDialog::CSettingsDialog(const QString& title, const QString& objectName, CSettingsPage* page,
                                 QWidget* parent)
    : QDialog(parent), page_(page)
{
    setWindowTitle(title);
    setObjectName(objectName);
    setAccessibleName(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page);
    layout->addWidget(CloseButtons(this, true));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CSettingsDialog::done(int result)
{
    if (!stored_) {
        stored_ = true;
        page_->store();
    }
    QDialog::done(result);
}
