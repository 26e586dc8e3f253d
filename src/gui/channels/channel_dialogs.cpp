/*
 * Each factory builds its dialog on the document's image and band and passes ownership to the
 * caller; only the channel edit dialog also takes the document's current channel.
 */
#include "gui/channels/channel_dialogs.h"

#include "gui/channels/channel_edit_dlg.h"
#include "gui/channels/pms_dlg.h"
#include "gui/channels/vfo_dlg.h"
#include "gui/document/program_doc.h"

std::unique_ptr<QDialog> MakeChannelEditDialog(CProgramDoc& doc, QWidget* parent)
{
    return std::make_unique<CChannelEditDlg>(doc.image(), doc.band(), doc.currentChannel(), parent);
}

std::unique_ptr<QDialog> MakeVfoDialog(CProgramDoc& doc, QWidget* parent)
{
    return std::make_unique<CVfoDlg>(doc.image(), doc.band(), parent);
}

std::unique_ptr<QDialog> MakePmsDialog(CProgramDoc& doc, QWidget* parent)
{
    return std::make_unique<CPmsDlg>(doc.image(), doc.band(), parent);
}
