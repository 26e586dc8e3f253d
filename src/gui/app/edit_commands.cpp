// The command table. A dialog joins the program here, as one row whose factory lives in its
// feature folder; the main window needs no change for it.
#include "gui/channels/channel_dialogs.h"
#include "gui/document/edit_command.h"

std::span<const EditCommand> EditCommands()
{
    static const EditCommand kRows[] = {
        {"editVfo", "VFO", EditCommand::Place::EditMenu, false, false, MakeVfoDialog},
        {"editPms", "PMS ch", EditCommand::Place::EditMenu, false, false, MakePmsDialog},
        {"channelEdit", "Channel edit", EditCommand::Place::ChannelEditButton, true, true, MakeChannelEditDialog},
    };
    return kRows;
}
