#include "operations/dialog_closing.h"

#include "channels/channel_edit_form.h"
#include "channels/channel_table.h"
#include "channels/contact_checks.h"
#include "channels/pms_form.h"
#include "channels/record_fields.h"
#include "channels/vfo_form.h"
#include "codeplug/band_limits.h"
#include "dpmr/contact_list.h"
#include "dpmr/group_lists.h"
#include "dpmr/keys.h"
#include "dpmr/messages.h"
#include "settings/alarm_page.h"
#include "settings/basic_page.h"
#include "settings/dtmf_pages.h"
#include "settings/menu_page.h"
#include "settings/one_key_page.h"
#include "settings/page.h"
#include "settings/password_page.h"
#include "settings/scan_info_page.h"
#include "settings/side_key_page.h"
#include "settings/tone_light_page.h"

namespace dpmr {

namespace {

using settings::Page;

// The table store a dialog that lists or changes channel data gets before it opens.
void StoreTable(Codeplug& image)
{
    ChannelTable table;
    table.LoadTable(image);
    table.StoreTable(image);
}

void OpenFile(Codeplug& image, const DialogSettings&)
{
    ChannelTable table;
    table.LoadTable(image);
    CheckContactsAndGroups(image);
    table.StoreTable(image);
}

void ScanInfo(Codeplug& image, const DialogSettings&)
{
    StoreTable(image);
    settings::OpenAndClose(settings::ScanInfoPage(), image);
}

// Every page is made (and loads) when the host opens; all store, in tab order, when it
// closes. A page therefore loads the image as it was before any of them stored.
void BasicSetting(Codeplug& image, const DialogSettings&)
{
    StoreTable(image);
    Page basic(settings::BasicPage(), image);
    const settings::OneKeyCalls oneKey(image);
    Page sideKey(settings::SideKeyPage(), image);
    Page toneLight(settings::ToneLightPage(), image);
    Page menu(settings::MenuPage(), image);
    Page password(settings::PasswordPage(), image);
    basic.store();
    oneKey.store(image);
    sideKey.store();
    toneLight.store();
    menu.store();
    password.store();
}

void Alarm(Codeplug& image, const DialogSettings&) { settings::OpenAndClose(settings::AlarmPage(), image); }

void Dtmf(Codeplug& image, const DialogSettings&)
{
    Page code(settings::DtmfBasicPage(), image);
    settings::AutoDialList autoDial;
    autoDial.load(image);
    Page decode(settings::DtmfDecodePage(), image);
    code.store();
    autoDial.store(image);
    decode.store();
}

void Dpmr(Codeplug& image, const DialogSettings& s)
{
    StoreTable(image);
    const settings::PageDef basicDef = DpmrBasicPageDef(s.dpmrCodes);
    Page basic(basicDef, image);
    KeyList keyList(s.defaultKey);
    keyList.load(image);
    ContactList contacts;
    contacts.load(image);
    MessageList messageList;
    messageList.load(image);
    GroupListEditor groupRx;
    groupRx.show(image, 1);
    basic.store();
    keyList.store(image);
    contacts.store(image);
    messageList.store(image);
    groupRx.store(image);
}

// The channel forms are given the table's band: the limits its last load read, which its
// last store wrote (ReadBandLimits).
//
// The VFO dialog opens with the focus in its first field, "Rx Freq (MHz)"; a close
// validates the focused field only when it holds an edit, so a close without one only stores.
void Vfo(Codeplug& image, const DialogSettings&)
{
    VfoForm form(image, ReadBandLimits(image));
    form.close();
}

void Pms(Codeplug& image, const DialogSettings&)
{
    PmsForm form(image, ReadBandLimits(image));
    form.close();
}

// Opened on each row the table shows in use, in turn, and closed again: the form stores the
// channel it shows, and the focus, in "Channel no.", leaves it unchanged. An empty row is
// left out, and so is a row whose record the table cannot show: the table leaves it alone.
void ChannelEdit(Codeplug& image, const DialogSettings&)
{
    StoreTable(image);
    ChannelTable table;
    table.LoadTable(image);
    for (int channel = 1; channel <= kTableChannels; ++channel) {
        if (table.isRowEmpty(channel))
            continue;
        ChannelEditForm form(image, table.band(), channel);
        form.close();
    }
}

void Save(Codeplug& image, const DialogSettings&) { StoreTable(image); }

bool Moves(const std::vector<FieldDifference>& changes, const FieldDifference& field)
{
    for (const FieldDifference& change : changes) {
        if (change.section == field.section && change.label == field.label)
            return true;
    }
    return false;
}

constexpr DialogClosing kRows[] = {
    {"Channel table", OpenFile},
    {"Scan Info", ScanInfo},
    {"Basic setting", BasicSetting},
    {"Alarm", Alarm},
    {"DTMF", Dtmf},
    {"dPMR", Dpmr},
    {"VFO", Vfo},
    {"PMS ch", Pms},
    {"Channel edit", ChannelEdit},
    {"Save", Save},
};

}  // namespace

std::span<const DialogClosing> DialogClosings() { return kRows; }

CodeplugCheck CheckCodeplug(const Codeplug& image, const DialogSettings& settings)
{
    CodeplugCheck check;
    check.fixed = image;
    std::vector<std::vector<FieldDifference>> moved;  // each row's own changes
    for (const DialogClosing& row : kRows) {
        const Codeplug before = check.fixed;
        row.openAndClose(check.fixed, settings);
        moved.push_back(DiffCodeplugs(before, check.fixed));
    }
    // Each field whose value the editors leave differs from the stored one, under the last
    // row that moved it: that row's close leaves the value the image keeps.
    std::vector<std::vector<FieldDifference>> owned(std::size(kRows));
    for (FieldDifference& difference : DiffCodeplugs(image, check.fixed)) {
        std::size_t row = std::size(kRows);
        while (row > 1 && !Moves(moved[row - 1], difference))
            --row;
        owned[row - 1].push_back(std::move(difference));
    }
    for (std::size_t row = 0; row < owned.size(); ++row) {
        if (!owned[row].empty())
            check.dialogs.push_back({kRows[row].dialog, std::move(owned[row])});
    }
    return check;
}

}  // namespace dpmr
