/*
 * Page runs one PageDef over the image. The constructor loads at once. load, leave and store wrap
 * the FormState's own load and store with the PageDef's rule hooks, and a hook runs only when it
 * is set. markLoaded, called after both load and store, makes the values as they then stand the
 * baseline that anyChanged measures against.
 */
#include "settings/page.h"

namespace dpmr::settings {

Page::Page(const PageDef& def, Codeplug& image) : def_(def), image_(image), form_(def.fields, image)
{
    load();
}

void Page::load()
{
    form_.load(image_, bases());
    if (def_.rules.afterLoad)
        def_.rules.afterLoad(form_, image_);
    form_.markLoaded();
}

void Page::edited(std::string_view key)
{
    if (def_.rules.afterEdit)
        def_.rules.afterEdit(form_, key);
}

void Page::leave(std::string_view key)
{
    // A key that is not on the form gives -1 and skips the normalising, but afterLeave and
    // afterEdit still run with it.
    const int index = form_.indexOf(key);
    if (index >= 0) {
        const Field& field = form_.fields()[static_cast<std::size_t>(index)];
        if (field.kind == Kind::Number && field.number.normalise != Normalise::Never) {
            FieldState& state = form_.states()[static_cast<std::size_t>(index)];
            state.text = NormaliseNumberText(field.number, state.text);
        }
    }
    if (def_.rules.afterLeave)
        def_.rules.afterLeave(form_, key, def_.context);
    // Leaving counts as an edit too, so afterEdit runs last and sees the normalised text and
    // anything afterLeave changed.
    edited(key);
}

void Page::store()
{
    if (!form_.anyChanged())
        return;
    if (def_.rules.beforeStore)
        def_.rules.beforeStore(form_, image_);
    form_.normaliseNumbers();
    form_.store(image_, bases());
    if (def_.rules.afterStore)
        def_.rules.afterStore(form_, image_);
    form_.markLoaded();  // what the image now holds
}

void OpenAndClose(const PageDef& def, Codeplug& image)
{
    // The page lives only for this call, and the constructor's load comes before the store.
    Page page(def, image);
    page.store();
}

}  // namespace dpmr::settings
