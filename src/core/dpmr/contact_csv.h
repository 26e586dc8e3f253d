// The contact list as CSV text, the way address books are kept in spreadsheets:
//
//   Name,Number,CallType
//   Base,0000100,Private call
//
// CallType is "Private call" (the list's "Single call"), "Group call" or "All call". An
// "All call" contact's number is the "All code"; it is written as such and, when read, must
// be empty or that code.
//
// Reading replaces the whole list with the file's contacts through ContactList, so that its
// rules hold: names unique, 1 to 8 printable characters; numbers up to 7 digits, padded with
// '0' in front, unique; at most one "All call", and only when "Allow all call" is on; at most
// 64 contacts and at least one. A number may hold '*', the digit value 10 that the list shows
// as '*' and keeps, so that every number export writes reads back. The separator is told from
// the header line (',', ';' or a tab); columns are found by their header name in any order; a
// UTF-8 byte order mark, CRLF line ends and quoted fields are accepted. Each refused row is
// reported with its line number. The list is then stored as the contact page stores it: name
// order, the index table rewritten. Contacts may land in other record slots than they held:
// every reference to a contact follows it by its name (the caller's ContactFollower,
// FollowContactReferences of operations/contact_references.h), and the records' used-by-a-
// channel bits are derived again.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "values/csv_records.h"

namespace dpmr {

class Codeplug;

// The header and one line per listed contact, in list order, each ending in `newline`.
std::string ExportContactCsv(const Codeplug& image, std::string_view newline = "\r\n");

using ContactCsvRefusal = CsvRefusal;

struct ContactCsvImport {
    std::string error;                       // nothing was imported, for this reason
    std::vector<ContactCsvRefusal> refused;  // rows refused, in file order
    int imported = 0;                        // contacts now in the list
    std::vector<std::string> cleared;        // references cleared because their contact is gone
    bool ok() const { return error.empty(); }
};

// Makes the references to contacts follow them into their new slots, before the list is
// stored: `before` maps each slot that held a listed contact to its name, `after` each listed
// name to its slot now. Returns a line for each reference it cleared.
using ContactFollower = std::vector<std::string> (*)(Codeplug& image, const std::map<int, std::string>& before,
                                                     const std::map<std::string, int>& after);

// Reads the text into the image's contact list. With refused rows the image is left as it was
// unless `skipRefused` is set; then the other rows make the list. A text that is no contact
// list, or one that leaves no contact to list, changes nothing either.
ContactCsvImport ImportContactCsv(Codeplug& image, std::string_view text, bool skipRefused, ContactFollower follow);

}  // namespace dpmr
