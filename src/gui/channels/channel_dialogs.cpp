#include "gui/channels/channel_dialogs.h"

#include "gui/channels/channel_edit_dlg.h"
#include "gui/channels/pms_dlg.h"
#include "gui/channels/vfo_dlg.h"

std::unique_ptr<QDialog> MakeChannelEditDialog(dpmr::Codeplug& image, const dpmr::BandLimits& band, int channel,
                                               QWidget* parent)
{
    return std::make_unique<CChannelEditDlg>(image, band, channel, parent);
}

std::unique_ptr<QDialog> MakeVfoDialog(dpmr::Codeplug& image, const dpmr::BandLimits& band, QWidget* parent)
{
    return std::make_unique<CVfoDlg>(image, band, parent);
}

std::unique_ptr<QDialog> MakePmsDialog(dpmr::Codeplug& image, const dpmr::BandLimits& band, QWidget* parent)
{
    return std::make_unique<CPmsDlg>(image, band, parent);
}
