// The encryption key page's working list: the "Encrypt" switch and up to 16 keys of 8
// hexadecimal digits, read once when the dialog opens. A store writes the switch when the
// person set it and the keys, whole, when the person edited the list (a key added, inserted,
// deleted or edited); nothing otherwise.
//
//   0x1550         "Encrypt": 1 on, 0 off (any value but 0 loads as on)
//   0x1551-0x1555  not this page's
//   0x1556-0x1557  presence bitmap, 16-bit LE: bit m-1 set = key m present; keys 1..n
//   0x1558-0x15D7  16 slots x 8 bytes: key m at 0x1558 + 8*(m-1), bytes 0-3 the key
//                  ("5D2B8E61" = 5D 2B 8E 61), bytes 4-7 0xFF
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dpmr {

class Codeplug;

namespace keys {
inline constexpr int kEncrypt = 0x1550;
inline constexpr int kBitmap = 0x1556;
inline constexpr int kSlots = 0x1558;
inline constexpr int kSlotSize = 8;
inline constexpr int kMaxKeys = 16;
inline constexpr int kDigits = 8;
// The key new keys get when the configuration names none.
inline constexpr std::string_view kBuiltInDefaultKey = "5D2B8E61";
}  // namespace keys

// A key text as stored: 1 to 8 hexadecimal digits, upper case, filled up to 8 with 'F'.
// Empty when the text is empty, longer than 8 or holds anything else.
std::string NormalizeKeyText(std::string_view text);

class KeyList {
public:
    // defaultKey: the key Add and Insert give (from the configuration); a text that is
    // no key gives the built-in one.
    explicit KeyList(std::string_view defaultKey = keys::kBuiltInDefaultKey);

    void load(const Codeplug& image);
    void store(Codeplug& image) const;

    bool encrypt() const { return encrypt_; }
    void setEncrypt(bool on)
    {
        encrypt_ = on;
        encryptEdited_ = true;
    }
    const std::vector<std::string>& keys() const { return keys_; }
    int size() const { return static_cast<int>(keys_.size()); }
    const std::string& defaultKey() const { return defaultKey_; }

    bool canAdd() const { return encrypt_ && size() < keys::kMaxKeys; }
    bool canDelete() const { return encrypt_ && size() >= 1; }

    // The new key's index, or -1 when 16 keys are there. Insert goes in front of key
    // `before`, or at the end when that is no key.
    int add();
    int insert(int before);
    bool remove(int index);
    // An edited key: refused when it is no key text (see NormalizeKeyText); otherwise
    // the entry becomes the normalised text.
    bool edit(int index, std::string_view text);
    // Why edit would refuse the text, in a sentence for the person; nothing when it would not.
    std::optional<std::string> editRefusal(int index, std::string_view text) const;

private:
    std::vector<std::string> keys_;
    std::string defaultKey_;
    bool encrypt_ = false;
    bool encryptEdited_ = false;  // since the load
    bool keysEdited_ = false;
};

}  // namespace dpmr
