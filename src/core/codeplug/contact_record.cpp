/*
 * Lists contact record offsets by reading the index table's 16-bit entries in order. It stops at
 * the first entry outside the record area, such as an erased 0xFFFF.
 */
#include "codeplug/contact_record.h"

#include "codeplug/codeplug.h"

namespace dpmr {

std::vector<int> ListedContacts(const Codeplug& image)
{
    std::vector<int> records;
    for (int i = 0; i < off::kContactCount; ++i) {
        const int record = image.word(off::kContactIndex + 2 * i);
        if (record < off::kContacts || record > contact::kLastRecord)
            break;
        records.push_back(record);
    }
    return records;
}

}  // namespace dpmr
