/*
 * Loads the channel table from the image, runs the contact and group checks, then stores the table
 * back.
 */
#include "operations/write_preparation.h"

#include "channels/channel_table.h"
#include "channels/contact_checks.h"

namespace dpmr {

void PrepareImageForWrite(Codeplug& image)
{
    ChannelTable table;
    table.LoadTable(image);
    CheckContactsAndGroups(image);
    table.StoreTable(image);
}

}  // namespace dpmr
