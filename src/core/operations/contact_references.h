// The references to contacts when the contact list is rewritten: every field of the field
// catalogue that names a contact by its slot number goes on naming the same person, by name,
// wherever that contact now sits, or is cleared when the person is no longer listed. Walking
// the catalogue finds every such field, also one added later, so none names someone else
// after an import.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace dpmr {

class Codeplug;

// `before` maps each slot that held a listed contact to its name, `after` each listed name to
// its slot now. A reference to a contact that is gone, or to a slot that held no listed
// contact, is cleared (a group list drops the member); a line names each one:
//   channel 5 "Contact": "Depot" is no longer in the contact list; cleared.
std::vector<std::string> FollowContactReferences(Codeplug& image, const std::map<int, std::string>& before,
                                                 const std::map<std::string, int>& after);

}  // namespace dpmr
