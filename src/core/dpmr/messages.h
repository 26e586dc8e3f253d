// The message page's working list: up to 16 short texts.
//
//   0x1A80-0x227F  16 slots x 128 bytes: slot i at 0x1A80 + 128*i holds message i as
//                  printable ASCII from byte 0 (at most 127), one 0x00 after it, 0xFF up
//                  to byte 126, and 0x00 in byte 127
//   0x2280-0x229F  index table, 16 x 16-bit LE: entry i = the offset of slot i; the list
//                  ends at the first entry outside 0x1A80..0x2200
//
// The text of message i is always read from slot i; an entry only says that it exists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dpmr {

class Codeplug;

namespace messages {
inline constexpr int kSlots = 0x1A80;
inline constexpr int kSlotSize = 128;
inline constexpr int kIndex = 0x2280;
inline constexpr int kMaxMessages = 16;
inline constexpr int kMaxChars = 127;
inline constexpr int kLastSlot = kSlots + kSlotSize * (kMaxMessages - 1);  // 0x2200
}  // namespace messages

class MessageList {
public:
    // A slot whose byte 0 is 0x00 gives an empty message; one that starts with another
    // byte that is not printable is skipped. At most 127 characters are read, so that a
    // slot of 128 printable bytes cannot make a store write past its end.
    void load(const Codeplug& image);
    // Rewrites the index table for the rows and slots 0..n-1; later slots stay as they are.
    // Nothing when the person has not edited the list (added, inserted, deleted or edited a
    // message) since the load.
    void store(Codeplug& image) const;

    const std::vector<std::string>& texts() const { return texts_; }
    int size() const { return static_cast<int>(texts_.size()); }

    bool canAdd() const { return size() < messages::kMaxMessages; }
    bool canDelete() const { return size() > 0; }

    // A new "Message %d" numbered n + 1 (n messages before it); its index, or -1 at 16.
    // Insert goes in front of message `before`, at the end when that is no message.
    int add();
    int insert(int before);
    bool remove(int index);
    // Refused when empty, longer than 127 characters or holding a character that is not
    // printable ASCII (the store would cut the text there).
    bool edit(int index, std::string_view text);
    // Why edit would refuse the text, in a sentence for the person; nothing when it would not.
    std::optional<std::string> editRefusal(int index, std::string_view text) const;

private:
    std::vector<std::string> texts_;
    bool edited_ = false;  // since the load
};

}  // namespace dpmr
