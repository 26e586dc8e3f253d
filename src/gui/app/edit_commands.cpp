// The command table. A dialog joins the program here, as one row whose factory lives in its
// feature folder; the main window needs no change for it.
#include "gui/document/edit_command.h"

std::span<const EditCommand> EditCommands()
{
    // No dialog has been built yet: the Edit menu is empty and "Channel edit" is disabled.
    return {};
}
