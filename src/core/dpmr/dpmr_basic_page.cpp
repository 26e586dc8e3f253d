/*
 * Describes the dPMR basic page: a table of fields over codeplug offsets, plus three rules that
 * run after load, after a field is left and after store. After load, "Allow all call" is forced on
 * and locked while any contact is "All call". Leaving one of the four code fields normalises its
 * text, falling back to a default that comes from the page's settings context or from built-in
 * values. After store, an edited "All code" is copied into the "All call" contact's number bytes,
 * matching what the contact list's store writes. ConfiguredCode checks a configured code before it
 * is used as a default.
 */
#include "dpmr/dpmr_basic_page.h"

#include <algorithm>
#include <cctype>

#include "codeplug/codeplug.h"
#include "dpmr/radio_id.h"
#include "values/contacts.h"
#include "values/digits.h"

namespace dpmr {

using namespace settings;
using namespace dpmr_basic;

namespace {

constexpr std::string_view kOffOn[] = {"Off", "On"};
constexpr std::string_view kCodecs[] = {"AMBE+2C", "ASELP", "ASELP 2"};
constexpr std::string_view kStunTypes[] = {"Tx inhibit", "tx/rx inhibit", "Stun"};
constexpr std::string_view kRepeatModes[] = {"Direct", "repeat"};
constexpr std::string_view kWakeFrames[] = {"None", "1", "2",  "3",  "4",  "5",  "6", "7",
                                            "8",    "9", "10", "11", "12", "13", "14", "15"};

// The characters a DTMF digit code can hold, as typed (upper-cased) and shown.
constexpr std::string_view kCodeChars = kDtmfChars;

constexpr TextSpec kCode{kCodeLength, kCodeChars, Encoding::Dtmf};
constexpr TextSpec kCodeKeepingTail{kCodeLength, kCodeChars, Encoding::Dtmf, true, true};

constexpr NumberSpec kPreCarrier{.min = 0, .max = 1000, .grid = 20, .scale = 20, .normalise = Normalise::OnLeave};
constexpr NumberSpec kSeconds{.min = 0, .max = 30, .normalise = Normalise::Never};

constexpr Field kFields[] = {
    // left column
    // Printable ASCII only, as typed: the name is one ASCII byte per character.
    text("radioName", "Radio name", run(kRadioName, 8), {8, kPrintableChars, Encoding::Ascii, false}),
    text("radioId", "Radio id", run(kRadioIdFirst, kRadioIdDigits), {kRadioIdDigits, kCodeChars, Encoding::DtmfRight}),
    text("emergencyCode", "Emergency call code", run(kEmergencyCode, kCodeLength), kCode),
    text("stunCode", "Stun code", run(kStunCode, kCodeLength), kCodeKeepingTail),
    text("activeCode", "Active code", run(kActiveCode, kCodeLength), kCodeKeepingTail),
    choice("allowAllCall", "Allow all call", bits(kFlags, kAllowAllCallMask), kOffOn, 0, 0),
    choice("codecType", "Codec type", bits(kFlags, 0x03), kCodecs, 0, 0),
    choice("stunDecode", "stun/active decode", bits(kFlags, 0x04), kOffOn, 0, 0),
    choice("stunType", "Stun type", bits(kFlags, 0x30), kStunTypes, 0, 0),
    // right column
    number("groupHoldTime", "Group hold time", at(kGroupHoldTime), kSeconds, 2),
    number("singleCallTime", "Single call time", at(kSingleCallTime), kSeconds, 2),
    choice("wakeFrame", "Wake frame", at(kWakeFrame), kWakeFrames, 0, 0),
    text("allCode", "All code", run(kAllCode, kCodeLength), kCode),
    // out of reach
    hidden(number("txPreCarrier", "tx pre-carrier time", at(kTxPreCarrier), kPreCarrier, 4)),
    hidden(choice("voiceStore", "Voice store/replay", bits(kFlags, 0x08), kOffOn, 0, 0)),
    hidden(choice("repeatMode", "Repeat mode", bits(kFlags, 0x40), kRepeatModes, 0, 0)),
};

// Other keys get an empty view, which makes AfterLeave leave those fields unchanged.
std::string_view DefaultCodeOf(std::string_view key, const DpmrCodeSettings& settings)
{
    if (key == "emergencyCode")
        return kEmergencyDefault;
    if (key == "allCode")
        return kAllDefault;
    if (key == "stunCode")
        return settings.stunCode;
    if (key == "activeCode")
        return settings.activeCode;
    return {};
}

void AfterLoad(FormState& form, const Codeplug& image)
{
    FieldState& allowAllCall = form.state("allowAllCall");
    if (AllCallContactSlot(image) != 0) {
        // The "All call" contact needs the bit; the store writes it whatever the person does.
        allowAllCall.choice = 1;
        allowAllCall.enabled = false;
    } else {
        // The else branch re-enables the choice, so a page reloaded after the "All call" contact
        // is gone no longer stays locked.
        allowAllCall.enabled = true;
    }
}

void AfterLeave(FormState& form, std::string_view key, const void* context)
{
    static const DpmrCodeSettings kBuiltIn;
    // Without a context, the built-in code settings supply the stun and active defaults.
    const auto* settings = context ? static_cast<const DpmrCodeSettings*>(context) : &kBuiltIn;
    const std::string_view defaultCode = DefaultCodeOf(key, *settings);
    if (defaultCode.empty())
        return;
    FieldState& state = form.state(key);
    state.text = NormaliseCode(state.text, defaultCode);
}

// The all-call contact's number follows an edited "All code".
void AfterStore(const FormState& form, Codeplug& image)
{
    if (!form.changed("allCode"))
        return;
    const int slot = AllCallContactSlot(image);
    // Slot 0 means no "All call" contact; slots are numbered from 1.
    if (slot == 0)
        return;
    const int record = ContactSlotOffset(slot);
    // The raw code bytes are copied as stored, so a character that is not a digit survives into
    // the contact record too.
    for (int i = 0; i < contact::kNumberDigits; ++i)
        image.setByte(record + contact::kNumber + i, image.byte(kAllCode + i));
}

}  // namespace

std::string ConfiguredCode(std::string_view configured, std::string_view builtIn)
{
    // A configured code of the wrong length, one holding a backspace or a character outside the
    // code characters, or one that fails IsOrdinaryId, is replaced by builtIn. Accepted codes come
    // back upper-cased.
    if (configured.size() != static_cast<std::size_t>(kCodeLength))
        return std::string(builtIn);
    std::string code;
    for (const char c : configured) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper == '\b' || kCodeChars.find(upper) == std::string_view::npos)
            return std::string(builtIn);
        code.push_back(upper);
    }
    return IsOrdinaryId(code) ? code : std::string(builtIn);
}

std::string NormaliseCode(std::string_view text, std::string_view defaultCode)
{
    const std::string code = FitToLength(text, '0', kCodeLength, true);
    // Text that does not pass IsOrdinaryId after fitting with '0' falls back to the field's
    // default code.
    return IsOrdinaryId(code) ? code : std::string(defaultCode);
}

int AllCallContactSlot(const Codeplug& image)
{
    // The first "All call" contact in walk order decides the slot.
    for (const Contact& c : WalkContacts(image)) {
        if (c.callType == contact::kAllCall)
            return c.slot;
    }
    return 0;
}

std::span<const Field> DpmrBasicFields() { return kFields; }

PageDef DpmrBasicPageDef(const DpmrCodeSettings& settings)
{
    PageRules rules;
    rules.afterLoad = AfterLoad;
    rules.afterStore = AfterStore;
    rules.afterLeave = AfterLeave;
    // The address of settings is kept as the context AfterLeave reads, so the settings must stay
    // alive as long as the page definition is used.
    return PageDef{kFields, 0, rules, &settings};
}

}  // namespace dpmr
