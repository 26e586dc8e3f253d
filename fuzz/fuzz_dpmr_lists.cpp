// Arbitrary images through the four list pages of the "dPMR" dialog as its closing runs
// them: keys, contacts, messages, then the group receive list on show. Closed without an
// edit they change no byte. With an edit in each (a key, a contact and a message added, a
// group list member added or taken out) every stored message slot ends with 0x00, and no
// byte outside the lists' own areas and the references they repair moves.
//
// Input: a whole image when it is 16384 bytes long; otherwise patches onto a new codeplug:
//   repeated { offset (16-bit LE, taken modulo the image size), length (1 byte), bytes }
// The group list shown is taken from the input's first byte.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/contact_list.h"
#include "dpmr/group_lists.h"
#include "dpmr/keys.h"
#include "dpmr/messages.h"
#include "operations/new_codeplug.h"
#include "values/contacts.h"

#include "fuzz_input.h"

using namespace dpmr;

namespace {

using fuzz::ImageFromInput;

void LoadAndStore(Codeplug& image, int groupList, bool edit)
{
    KeyList keys;
    keys.load(image);
    ContactList contacts;
    contacts.load(image);
    MessageList messageList;
    messageList.load(image);
    GroupListEditor group;
    group.show(image, groupList);
    if (edit) {
        keys.setEncrypt(true);
        keys.add();
        contacts.add(image);
        messageList.add();
        if (group.canAdd())
            group.addSelected();
        else
            group.removeSelected();
    }

    keys.store(image);
    contacts.store(image);
    messageList.store(image);
    group.store(image);
}

bool Owned(int offset)
{
    const int channelByte = offset >= off::kChannels && offset < off::kVfo + off::kChannelRecordSize
                                ? (offset - off::kChannels) % off::kChannelRecordSize
                                : -1;
    return (offset == keys::kEncrypt) || (offset >= keys::kBitmap && offset < keys::kSlots + 16 * keys::kSlotSize) ||
           (offset >= off::kContactIndex && offset < messages::kIndex + 32) ||
           (offset >= off::kGroupLists && offset < off::kGroupLists + 16 * off::kGroupListSize) ||
           channelByte == contact::kChannelGroupList || channelByte == contact::kChannelContact;
}

[[noreturn]] void Fail(const Codeplug& before, const Codeplug& after, const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    for (int i = 0; i < kImageSize; ++i) {
        if (before.byte(i) != after.byte(i))
            std::fprintf(stderr, "0x%04X: %02X became %02X\n", i, before.byte(i), after.byte(i));
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int groupList = size > 0 ? data[0] % 16 + 1 : 1;
    const Codeplug input = ImageFromInput(data, size);
    Codeplug image = input;
    LoadAndStore(image, groupList, false);
    if (!(image == input))
        Fail(input, image, "the lists closed without an edit changed the image");

    LoadAndStore(image, groupList, true);

    for (int i = 0; i < kImageSize; ++i) {
        if (input.byte(i) != image.byte(i) && !Owned(i))
            Fail(input, image, "a byte outside the lists changed");
    }
    for (int i = 0; i < messages::kMaxMessages; ++i) {
        const int entry = image.word(messages::kIndex + 2 * i);
        if (entry == 0xFFFF)
            break;
        if (image.byte(entry + messages::kSlotSize - 1) != 0x00)
            Fail(input, image, "a stored message slot does not end with 0x00");
    }
    return 0;
}
