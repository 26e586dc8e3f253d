// dpmr-cps-cli write with several --port options: the same prepared codeplug to several radios
// at once, one thread per port, each radio with its own dPMR id when ids are given.
#pragma once

#include <string>
#include <vector>

#include "progress.h"

namespace dpmr {
class Codeplug;
}

namespace dpmr::cli {

// Writes prepared to every port of options (with ids[i] as the radio id of port i when ids
// is not empty). Shows a line per radio on stderr (redrawn on a terminal, plain lines
// otherwise, nothing with --quiet), then a result table on stdout. Returns 0 only when every
// radio was written (and verified, with --verify).
int RunFleetWrite(const LinkOptions& options, const Codeplug& prepared, const std::vector<std::string>& ids);

}  // namespace dpmr::cli
