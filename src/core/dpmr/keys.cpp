/*
 * Converts key texts to their stored form and keeps the key page's working list between a load and
 * a store. load reads the switch and the keys the bitmap marks present, then clears both edited
 * flags. setEncrypt sets one flag, and add, insert, remove and edit set the other; store writes
 * only what a set flag covers. Keys are held as normalised 8-digit upper-case texts, and store
 * turns each into 4 bytes.
 */
#include "dpmr/keys.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "codeplug/codeplug.h"

namespace dpmr {

namespace {

int HexValue(char c)
{
    // Only upper-case letters count, so callers upper-case a character before asking.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string NormalizeKeyText(std::string_view text)
{
    if (text.empty() || text.size() > static_cast<std::size_t>(keys::kDigits))
        return {};
    std::string key;
    for (char c : text) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (HexValue(upper) < 0)
            return {};
        key.push_back(upper);
    }
    // A short key is filled with 'F' up to 8 digits: "a1" gives "A1FFFFFF".
    key.resize(static_cast<std::size_t>(keys::kDigits), 'F');
    return key;
}

KeyList::KeyList(std::string_view defaultKey)
    : defaultKey_(NormalizeKeyText(defaultKey))
{
    if (defaultKey_.empty())
        defaultKey_ = std::string(keys::kBuiltInDefaultKey);
}

void KeyList::load(const Codeplug& image)
{
    encrypt_ = image.byte(keys::kEncrypt) != 0;
    keys_.clear();
    const std::uint16_t bitmap = image.word(keys::kBitmap);
    for (int m = 1; m <= keys::kMaxKeys; ++m) {
        // Keys are counted from key 1 up to the first clear bit, so a key after a gap in the
        // bitmap is not loaded.
        if (!(bitmap & (1u << (m - 1))))
            break;
        const int slot = keys::kSlots + keys::kSlotSize * (m - 1);
        char text[keys::kDigits + 1];
        // Each of the 4 key bytes becomes two upper-case hex digits, the same form
        // NormalizeKeyText gives.
        std::snprintf(text, sizeof text, "%02X%02X%02X%02X", image.byte(slot), image.byte(slot + 1),
                      image.byte(slot + 2), image.byte(slot + 3));
        keys_.emplace_back(text);
    }
    encryptEdited_ = false;
    keysEdited_ = false;
}

void KeyList::store(Codeplug& image) const
{
    if (encryptEdited_)
        image.setByte(keys::kEncrypt, encrypt_ ? 1 : 0);
    if (!keysEdited_)
        return;
    // n keys get bits 0..n-1. Slots past n keep their bytes but lose their bit, and an empty list
    // writes a bitmap of 0.
    std::uint16_t bitmap = 0;
    for (int m = 1; m <= size(); ++m) {
        bitmap = static_cast<std::uint16_t>(bitmap | (1u << (m - 1)));
        const int slot = keys::kSlots + keys::kSlotSize * (m - 1);
        image.fill(slot, keys::kSlotSize, 0xFF);
        // Every entry is a normalised key: 8 upper-case hexadecimal digits.
        const std::string& key = keys_[static_cast<std::size_t>(m - 1)];
        for (int j = 0; j < 4; ++j) {
            const int high = HexValue(key[static_cast<std::size_t>(2 * j)]);
            const int low = HexValue(key[static_cast<std::size_t>(2 * j + 1)]);
            // Two digits make one byte: "5D" gives 5*16 + 13 = 0x5D.
            image.setByte(slot + j, static_cast<std::uint8_t>(high * 16 + low));
        }
    }
    image.setWord(keys::kBitmap, bitmap);
}

int KeyList::add()
{
    return insert(size());
}

int KeyList::insert(int before)
{
    if (size() >= keys::kMaxKeys)
        return -1;
    if (before < 0 || before > size())
        before = size();
    keys_.insert(keys_.begin() + before, defaultKey_);
    keysEdited_ = true;
    return before;
}

bool KeyList::remove(int index)
{
    if (index < 0 || index >= size())
        return false;
    keys_.erase(keys_.begin() + index);
    keysEdited_ = true;
    return true;
}

std::optional<std::string> KeyList::editRefusal(int index, std::string_view text) const
{
    if (index < 0 || index >= size())
        return "There is no key " + std::to_string(index + 1) + ".";
    // A text that normalises is accepted. Otherwise the checks below only choose the sentence,
    // testing empty first, then too long, then a bad character.
    if (!NormalizeKeyText(text).empty())
        return std::nullopt;
    if (text.empty())
        return std::string("A key needs at least one hexadecimal digit.");
    if (text.size() > static_cast<std::size_t>(keys::kDigits))
        return "A key has at most " + std::to_string(keys::kDigits) + " hexadecimal digits.";
    return std::string("A key holds the hexadecimal digits 0-9 and A-F only.");
}

bool KeyList::edit(int index, std::string_view text)
{
    if (editRefusal(index, text))
        return false;
    keys_[static_cast<std::size_t>(index)] = NormalizeKeyText(text);
    keysEdited_ = true;
    return true;
}

}  // namespace dpmr
