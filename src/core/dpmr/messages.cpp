/*
 * Keeps the message page's texts between a load from the image and a store back to it. load walks
 * the index table from entry 0 and reads text i from slot i. store rewrites the table and slots
 * 0..n-1, but only after an add, insert, remove or edit has set the edited flag since the load.
 */
#include "dpmr/messages.h"

#include <algorithm>
#include <cstdint>

#include "codeplug/codeplug.h"

namespace dpmr {

using namespace messages;

namespace {

bool IsPrintable(char c)
{
    return c >= 0x20 && c <= 0x7E;
}

int SlotOffset(int i)
{
    return kSlots + kSlotSize * i;
}

}  // namespace

void MessageList::load(const Codeplug& image)
{
    texts_.clear();
    for (int i = 0; i < kMaxMessages; ++i) {
        const int entry = image.word(kIndex + 2 * i);
        // An entry only has to fall inside the slot range; its value is never compared with slot
        // i's offset.
        if (entry < kSlots || entry > kLastSlot)
            break;
        if (image.byte(SlotOffset(i)) == 0x00) {
            texts_.emplace_back();
            continue;
        }
        std::string text = image.text(SlotOffset(i), kMaxChars);
        // A text that reads back empty is dropped, so the later messages move up a place.
        if (!text.empty())
            texts_.push_back(std::move(text));
    }
    edited_ = false;
}

void MessageList::store(Codeplug& image) const
{
    if (!edited_)
        return;
    image.fill(kIndex, 2 * kMaxMessages, 0xFF);
    for (int i = 0; i < size(); ++i) {
        const int slot = SlotOffset(i);
        image.setWord(kIndex + 2 * i, static_cast<std::uint16_t>(slot));
        // Bytes 0..126 become 0xFF and byte 127 becomes 0x00 before the text is laid over them:
        // "Hi" gives 'H' 'i' 00 FF ... FF 00.
        image.fill(slot, kSlotSize - 1, 0xFF);
        image.setByte(slot + kSlotSize - 1, 0x00);
        const std::string& text = texts_[static_cast<std::size_t>(i)];
        int at = 0;
        while (at < kMaxChars && at < static_cast<int>(text.size()) && IsPrintable(text[static_cast<std::size_t>(at)])) {
            image.setByte(slot + at, static_cast<std::uint8_t>(text[static_cast<std::size_t>(at)]));
            ++at;
        }
        // at is at most 127, so the terminator stays inside the slot. An empty text puts 0x00 in
        // byte 0, which load reads back as an empty message.
        image.setByte(slot + at, 0x00);
    }
}

int MessageList::add()
{
    return insert(size());
}

int MessageList::insert(int before)
{
    if (!canAdd())
        return -1;
    if (before < 0 || before > size())
        before = size();
    // size() is taken before the insert, so with 3 messages the new one is "Message 4" wherever it
    // goes.
    texts_.insert(texts_.begin() + before, "Message " + std::to_string(size() + 1));
    edited_ = true;
    return before;
}

bool MessageList::remove(int index)
{
    if (index < 0 || index >= size())
        return false;
    texts_.erase(texts_.begin() + index);
    edited_ = true;
    return true;
}

std::optional<std::string> MessageList::editRefusal(int index, std::string_view text) const
{
    if (index < 0 || index >= size())
        return "There is no message " + std::to_string(index + 1) + ".";
    if (text.empty())
        return std::string("A message cannot be empty.");
    if (text.size() > static_cast<std::size_t>(kMaxChars))
        return "A message has at most " + std::to_string(kMaxChars) + " characters.";
    if (!std::all_of(text.begin(), text.end(), IsPrintable))
        return std::string("A message holds printable ASCII characters only.");
    return std::nullopt;
}

bool MessageList::edit(int index, std::string_view text)
{
    if (editRefusal(index, text))
        return false;
    texts_[static_cast<std::size_t>(index)] = std::string(text);
    edited_ = true;
    return true;
}

}  // namespace dpmr
