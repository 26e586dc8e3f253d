// Every named field of every editor over the whole image, in one list: the channel records,
// the VFO, the PMS entries, every settings page, the dPMR pages and lists, and the band
// limits. The text form, the difference and the check walk this list, so a field is named,
// placed and written the way its editor's own field table describes it.
//
// Each field has a section (the dialog, and its tab where it has several: "channel 5",
// "Alarm", "Basic setting/Side Key", "dPMR/Contact slot 3") and a label unique in its
// section (the editor's label; a repeated or empty label takes the row's key). Each bit of
// the image belongs to at most one field; bits that no field owns are carried as raw bytes.
//
// A field's value is written as text:
//   "Wide", "88.5", "ALICE"   an entry, a tone or a text (quoted, \" and \\ escaped)
//   446.00625, 30, Off, On    a frequency, a number (or its word), a check
//   none                      an empty frequency
//   5                         an entry of a list built from the image (a contact slot, a
//                             channel number): the stored number; the note names the entry
//   raw:1F, raw:FF00A1B2      the stored bits (a byte, bits or a word as one hex number,
//                             a run as its bytes) where no other text would store them back
//                             exactly
// A note says what an editor would show or make of a value it would change, so a value is
// always written as it is stored and never silently corrected.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "operations/run_codecs.h"
#include "settings/engine.h"

namespace dpmr {

class Codeplug;

// How a field names contacts: by slot number 1..64, which moves when the contact list is
// rewritten in another order (an import), so such a field must follow its contact.
enum class ContactNaming : std::uint8_t {
    None,
    Slot,     // the field's byte holds a slot; noContact is the value for "no contact"
    Members,  // a group receive list: member slots up to the first 0x00 or 0xFF
};

struct CatalogueField {
    std::string section;
    std::string label;
    // A field of a settings table, placed by bases...
    const settings::Field* field = nullptr;
    settings::Bases bases{0, 0};
    // ... or a run of bytes written by a codec.
    const textform::RunCodec* codec = nullptr;
    int offset = 0;
    int length = 0;
    // Set from the field's description when it names contacts: a choice from the contact
    // list, a one-key call's "Call list", the group list members.
    ContactNaming contacts = ContactNaming::None;
    int noContact = 0xFF;
};

struct FieldValue {
    std::string text;  // as the text form writes it (quoted where a string)
    std::string note;  // what an editor would show or make of it; empty when the same
};

class FieldCatalogue {
public:
    static const FieldCatalogue& Get();

    std::span<const CatalogueField> fields() const { return fields_; }
    // The bits of each image byte that some field owns.
    std::span<const std::uint8_t> ownedMask() const { return owned_; }

    // Index of the field, -1 when the section has no such label.
    int find(std::string_view section, std::string_view label) const;
    // Whether the fields (or bytes) of two images differ in the field's bits.
    bool differs(const CatalogueField& field, const Codeplug& a, const Codeplug& b) const;

private:
    FieldCatalogue();
    void add(CatalogueField field);

    std::vector<CatalogueField> fields_;
    std::vector<std::uint8_t> owned_;
};

// The image offsets of the bytes of a field that name a contact in this image, in order: the
// byte of a Slot field (a one-key call's "Call list" only while the call's mode is "Digit";
// in the other modes it names an auto-dial entry), the members of a group receive list.
std::vector<int> ContactReferenceOffsets(const CatalogueField& field, const Codeplug& image);

// The field's value in the image.
FieldValue FormatFieldValue(const CatalogueField& field, const Codeplug& image);
// Writes a value text (as FormatFieldValue writes it) into the field's bits; returns an
// error message, empty on success. Bits the field does not own are left alone; a run is
// written whole.
std::string ParseFieldValue(const CatalogueField& field, std::string_view text, Codeplug& image);

}  // namespace dpmr
