#include <cstdio>

#include "verbs.h"

namespace dpmr::cli {

int RunNew(const Args&)
{
    std::fprintf(stderr, "dpmr-cps-cli new: not yet available\n");
    return 1;
}

}  // namespace dpmr::cli
