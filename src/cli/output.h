// Standard output, checked. Every verb hands its whole output to WriteStdout, which writes
// and flushes it and reports a write that fails (a full disk, /dev/full) on stderr:
//
//   dpmr-cps-cli export: cannot write to standard output: No space left on device
//
// so that an output cut short never ends with exit status 0.
#pragma once

#include <string_view>

namespace dpmr::cli {

// False (after the message) when the text could not be written whole.
bool WriteStdout(std::string_view verb, std::string_view text);

}  // namespace dpmr::cli
