#include <cstdio>

#include "verbs.h"

namespace dpmr::cli {

int RunInfo(const Args&)
{
    std::fprintf(stderr, "dpmr-cps-cli info: not yet available\n");
    return 1;
}

}  // namespace dpmr::cli
