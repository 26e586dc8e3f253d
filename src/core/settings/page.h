// A settings page over the image: its field table, the base offset its rows are relative to,
// and its special rules, as small named functions beside the table. Every settings page and
// stand-alone settings dialog is one PageDef; the gui builds the page's widgets from the same
// table, and the command-line tools can run any page's load and store without a window.
//
// The life of a page (the same for every page):
//   open    the lists are built from the image (once), then load
//   load    image -> state (fallbacks), numbers normalised as on leaving, then afterLoad;
//           the values as they now stand are the loaded ones
//   edit    the person changed a field: afterEdit (rules between fields)
//   leave   the focus left a field: a number field is normalised (unless its rule is
//           Normalise::Never), then afterLeave, then afterEdit
//   store   nothing when no value differs from the loaded one (a page closed without an
//           edit changes no byte); otherwise beforeStore (on the fields as the person left
//           them), numbers normalised, each changed row -> image (its own bits), afterStore;
//           the values stored are the loaded ones from then on
#pragma once

#include <span>
#include <string_view>

#include "settings/engine.h"

namespace dpmr::settings {

struct PageRules {
    // After a load: rules that depend on the loaded values (pairings, enabling fields).
    void (*afterLoad)(FormState& form, const Codeplug& image) = nullptr;
    // After the person changed a field, or left it.
    void (*afterEdit)(FormState& form, std::string_view key) = nullptr;
    // Before the rows are normalised and written (a rule that fixes a value the rows then
    // store; it sees a number field's text as typed, an empty one still empty).
    void (*beforeStore)(FormState& form, const Codeplug& image) = nullptr;
    // After the rows are written (a rule that writes bytes beyond the page's rows; it asks
    // the form which of its rows changed).
    void (*afterStore)(const FormState& form, Codeplug& image) = nullptr;
    // The focus left a field (a rule that corrects a finished entry, not every keystroke).
    // context is the PageDef's context.
    void (*afterLeave)(FormState& form, std::string_view key, const void* context) = nullptr;
};

struct PageDef {
    std::span<const Field> fields;
    int base = 0;  // the offset every row's place is relative to
    PageRules rules;
    // What the page's rules take from the program's settings rather than from the image;
    // the page's own header names its type. Owned by the caller, alive as long as the page.
    const void* context = nullptr;
};

class Page {
public:
    // Builds the lists and loads.
    Page(const PageDef& def, Codeplug& image);

    const PageDef& def() const { return def_; }
    FormState& form() { return form_; }
    const FormState& form() const { return form_; }
    Codeplug& image() { return image_; }

    void load();
    void edited(std::string_view key);
    void leave(std::string_view key);
    void store();

private:
    Bases bases() const { return {def_.base, 0}; }

    PageDef def_;
    Codeplug& image_;
    FormState form_;
};

// Opens and closes a page at once, as a person who opens a dialog and closes it again does.
void OpenAndClose(const PageDef& def, Codeplug& image);

}  // namespace dpmr::settings
