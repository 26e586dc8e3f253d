// CContactPage: the "Contact" tab of the "dPMR" dialog. The contact list in an editable grid
// ("No.", "Name", "Number", "Type") with "Add", "Insert" and "Delete". The rules live in
// dpmr::ContactList; the grid shows its rows and hands every edit to it.
//
// The tab host calls load() when the page is created and when its tab is selected, and
// store() when the tab is left and when the dialog closes. Add and Insert write the new
// record into the image at once and Delete wipes it at once, as the list's rules say.
//
// "Import..." and "Export..." exchange the list with a CSV file (Name,Number,CallType, see
// dpmr/contact_csv.h). Export stores the page first, so the file holds the rows as shown (in
// name order from then on). Import reads the file into a copy of the image holding the page's
// rows; refused rows are listed with their lines and the person chooses whether to skip them
// (No: nothing changes). A taken file replaces the list and the page shows it.
#pragma once

#include "gui/settings/settings_page.h"

#include "dpmr/contact_list.h"

class CGridCtrl;
class QPushButton;

namespace dpmr {
class Codeplug;
}

class CContactPage : public CSettingsPage {
    Q_OBJECT
public:
    explicit CContactPage(dpmr::Codeplug& image, QWidget* parent = nullptr);

    void load() override;
    // Ends an open edit, writes the list in name order and shows it in that order.
    void store() override;

    CGridCtrl* grid() const { return grid_; }

    // The codeplug file the list belongs to, empty for a new codeplug: the file dialogs open in
    // its folder and the export proposes its name with "-contacts.csv".
    void setDocumentPath(const QString& path) { documentPath_ = path; }

    void exportContacts();
    void importContacts();

signals:
    // An import replaced the list: contacts may sit in other record slots now, and channel and
    // group list references were made to follow them in the image.
    void listReplaced();

private:
    void rebuild();
    void showRow(int dataRow);
    void renumber();
    void updateButtons();
    void addContact(bool insertBeforeFocus);
    void deleteContact();

    dpmr::Codeplug& image_;
    dpmr::ContactList list_;
    CGridCtrl* grid_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* export_ = nullptr;
    QString documentPath_;
};
