// What the editor does to an image between Open and Write (or Save): the table load, the
// contact and group list checks, the table store. The command-line write sends the image this
// leaves, so a codeplug reaches the radio the same way from either front end.
#pragma once

namespace dpmr {

class Codeplug;

void PrepareImageForWrite(Codeplug& image);

}  // namespace dpmr
