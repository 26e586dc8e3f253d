// CTabHost: a modal dialog holding a tab strip and one settings page per entry of its page
// table. All pages are created when the host opens (each loads then) and live until it
// closes; only the selected tab's page is visible.
//
//   switching tabs   the page left stores, the page entered loads, so a page always shows
//                    the image as the other pages left it
//   closing          every page stores, in table order, whichever way the host is closed
//                    (close box, the Close button, Alt+F4); there is no cancel
//   Enter            never closes the host; Esc closes it as "Close" does (an open list or
//                    in-place editor takes its own Esc first)
//   keyboard         Ctrl+Tab / Ctrl+PgDn and Ctrl+Shift+Tab / Ctrl+PgUp switch to the next
//                    and the previous page from anywhere in the dialog (a drop-down list
//                    with the focus never takes them as a step of its value); the focus
//                    starts in the first field of the shown page and goes there after a
//                    switch; "Close" comes last in the tab order
//   screens          each page sits in a scroll area: the dialog is as large as its largest
//                    page unless the screen is smaller, and then the page scrolls
//
// A page added without a caption has no tab: it is created, loaded and stored like the
// others and never shown, so its bytes pass through (the Password and DTMF decode pages).
#pragma once

#include <QString>

#include <vector>

#include "gui/common/fitted_dialog.h"

class CSettingsPage;
class QTabWidget;

class CTabHost : public CFittedDialog {
    Q_OBJECT

public:
    CTabHost(const QString& title, const QString& objectName, QWidget* parent = nullptr);
    ~CTabHost() override;

    // In table order. An empty caption: a page without a tab. The host takes the page.
    void addPage(const QString& caption, CSettingsPage* page);
    // Shows the first tab; call once every page is added.
    void start();

    QTabWidget* tabs() const { return tabs_; }
    const std::vector<CSettingsPage*>& pages() const { return pages_; }
    // The page of a tab (the tab's widget is the scroll area around it).
    CSettingsPage* pageAt(int tab) const;

    void done(int result) override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void tabChanged(int index);
    // Ctrl+Tab and the like: the step (+1 or -1) they ask for, 0 for any other key.
    static int pageStep(const QKeyEvent* key);
    void focusFirstField();

    QTabWidget* tabs_ = nullptr;
    std::vector<CSettingsPage*> pages_;     // table order
    std::vector<CSettingsPage*> tabPages_;  // the pages with a tab, in tab order
    CSettingsPage* shown_ = nullptr;        // the page of the selected tab
    bool stored_ = false;
};

// CSettingsDialog: a stand-alone settings dialog ("Alarm", "Scan Info"): one page, loaded
// when the dialog opens and stored when it closes, whichever way. Enter and Esc close it.
class CSettingsDialog : public CFittedDialog {
    Q_OBJECT

public:
    CSettingsDialog(const QString& title, const QString& objectName, CSettingsPage* page, QWidget* parent = nullptr);

    CSettingsPage* page() const { return page_; }
    void done(int result) override;

private:
    CSettingsPage* page_ = nullptr;
    bool stored_ = false;
};
