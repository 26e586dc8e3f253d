#include "operations/contact_references.h"

#include <cstdint>

#include "codeplug/codeplug.h"
#include "operations/field_catalogue.h"
#include "operations/run_codecs.h"

namespace dpmr {

namespace {

// Where a reference to a slot goes now: the slot of the same name, or 0 when there is none;
// `why` then says why it is cleared.
int Follow(int slot, const std::map<int, std::string>& before, const std::map<std::string, int>& after,
           std::string& why)
{
    const auto old = before.find(slot);
    if (old == before.end()) {
        why = "slot " + textform::Decimal(slot) + " held no listed contact";
        return 0;
    }
    const auto now = after.find(old->second);
    if (now == after.end()) {
        why = textform::QuoteText(old->second) + " is no longer in the contact list";
        return 0;
    }
    return now->second;
}

}  // namespace

std::vector<std::string> FollowContactReferences(Codeplug& image, const std::map<int, std::string>& before,
                                                 const std::map<std::string, int>& after)
{
    std::vector<std::string> report;
    const Codeplug original = image;
    for (const CatalogueField& field : FieldCatalogue::Get().fields()) {
        const std::vector<int> offsets = ContactReferenceOffsets(field, original);
        const std::string name = field.section + " " + textform::QuoteText(field.label);
        if (field.contacts == ContactNaming::Slot) {
            for (const int at : offsets) {
                const int slot = original.byte(at);
                if (slot == field.noContact)
                    continue;
                std::string why;
                const int now = Follow(slot, before, after, why);
                image.setByte(at, static_cast<std::uint8_t>(now != 0 ? now : field.noContact));
                if (now == 0)
                    report.push_back(name + ": " + why + "; cleared.");
            }
        } else if (field.contacts == ContactNaming::Members) {
            // The members that stay keep their order and close up; the list's other bytes
            // (after its end mark) are not touched.
            std::vector<std::uint8_t> kept;
            for (const int at : offsets) {
                std::string why;
                if (const int now = Follow(original.byte(at), before, after, why); now != 0)
                    kept.push_back(static_cast<std::uint8_t>(now));
                else
                    report.push_back(name + ": " + why + "; the member is dropped.");
            }
            for (std::size_t i = 0; i < offsets.size(); ++i)
                image.setByte(offsets[i], i < kept.size() ? kept[i] : 0xFF);
        }
    }
    return report;
}

}  // namespace dpmr
