// CTabHost: a modal dialog holding a tab strip and one settings page per entry of its page
// table. All pages are created when the host opens (each loads then) and live until it
// closes; only the selected tab's page is visible.
//
//   switching tabs   the page left stores, the page entered loads, so a page always shows
//                    the image as the other pages left it
//   closing          every page stores, in table order, whichever way the host is closed
//                    (close box, the Close button, Alt+F4); there is no cancel
//   Enter and Esc    never close the host
//
// A page added without a caption has no tab: it is created, loaded and stored like the
// others and never shown, so its bytes pass through (the Password and DTMF decode pages).
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class CSettingsPage;
class QTabWidget;

class CTabHost : public QDialog {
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

    void done(int result) override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tabChanged(int index);

    QTabWidget* tabs_ = nullptr;
    std::vector<CSettingsPage*> pages_;  // table order
    CSettingsPage* shown_ = nullptr;     // the page of the selected tab
    bool stored_ = false;
};

// CSettingsDialog: a stand-alone settings dialog ("Alarm", "Scan Info"): one page, loaded
// when the dialog opens and stored when it closes, whichever way. Enter and Esc close it.
class CSettingsDialog : public QDialog {
    Q_OBJECT

public:
    CSettingsDialog(const QString& title, const QString& objectName, CSettingsPage* page, QWidget* parent = nullptr);

    CSettingsPage* page() const { return page_; }
    void done(int result) override;

private:
    CSettingsPage* page_ = nullptr;
    bool stored_ = false;
};
