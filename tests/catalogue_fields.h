// Fields of the catalogue by the names `diff` gives them, for building images that differ in
// chosen fields: set one as the text form writes its value, or flip the lowest bit it owns.
// Used by the tests and the comparison benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "codeplug/codeplug.h"
#include "operations/field_catalogue.h"

namespace testfields {

// The field of that section and label; the section's first field for an empty label.
inline const dpmr::CatalogueField* Find(std::string_view section, std::string_view label = {})
{
    const dpmr::FieldCatalogue& catalogue = dpmr::FieldCatalogue::Get();
    for (const dpmr::CatalogueField& field : catalogue.fields())
        if (field.section == section && (label.empty() || field.label == label))
            return &field;
    return nullptr;
}

// Sets a field as the text form writes its value ("446.01250", "\"Yard\"", "8").
inline bool Set(dpmr::Codeplug& image, std::string_view section, std::string_view label, std::string_view value)
{
    const dpmr::CatalogueField* field = Find(section, label);
    return field && dpmr::ParseFieldValue(*field, value, image).empty();
}

// Flips the lowest bit the field owns.
inline void Flip(dpmr::Codeplug& image, const dpmr::CatalogueField& f)
{
    if (f.codec) {
        image.setByte(f.offset, static_cast<std::uint8_t>(image.byte(f.offset) ^ 1));
        return;
    }
    const dpmr::settings::Place& where = f.field->where;
    if (where.kind == dpmr::settings::Place::Kind::Run) {
        const int offset = f.bases[static_cast<std::size_t>(where.base)] + where.offset;
        image.setByte(offset, static_cast<std::uint8_t>(image.byte(offset) ^ 1));
        return;
    }
    dpmr::settings::WritePlace(image, where, f.bases, dpmr::settings::ReadPlace(image, where, f.bases) ^ 1);
}

// The first byte (from 0x0100, the first a radio moves) of which no field owns a bit.
inline int UnownedByte()
{
    const auto owned = dpmr::FieldCatalogue::Get().ownedMask();
    for (int i = 0x100; i < dpmr::kImageSize; ++i)
        if (owned[static_cast<std::size_t>(i)] == 0)
            return i;
    return -1;
}

}  // namespace testfields
