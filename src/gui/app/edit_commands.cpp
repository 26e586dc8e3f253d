// The command table. A dialog joins the program here, as one row whose factory lives in its
// feature folder; the main window needs no change for it.
#include "gui/channels/channel_dialogs.h"
#include "gui/document/edit_command.h"
#include "gui/dpmr/dpmr_dialog.h"
#include "gui/settings/dtmf_dialog.h"
#include "gui/settings/settings_dialogs.h"

std::span<const EditCommand> EditCommands()
{
    static const EditCommand kRows[] = {
        {"editScanInfo", "Scan Info", EditCommand::Place::EditMenu, true, false, MakeScanInfoDialog, 'n'},
        {"editBasicSetting", "Basic setting", EditCommand::Place::EditMenu, true, false, MakeBasicSettingDialog, 'B'},
        {"editAlarm", "Alarm", EditCommand::Place::EditMenu, false, false, MakeAlarmDialog, 'A'},
        {"editDtmf", "DTMF", EditCommand::Place::EditMenu, false, false, MakeDtmfDialog, 'F'},
        {"editDpmr", "dPMR", EditCommand::Place::EditMenu, true, false, MakeDpmrDialog, 'M'},
        {"editVfo", "VFO", EditCommand::Place::EditMenu, false, false, MakeVfoDialog, 'V'},
        {"editPms", "PMS ch", EditCommand::Place::EditMenu, false, false, MakePmsDialog, 'h'},
        {"channelEdit", "Channel edit", EditCommand::Place::ChannelEditButton, true, true, MakeChannelEditDialog, 'C'},
    };
    return kRows;
}
