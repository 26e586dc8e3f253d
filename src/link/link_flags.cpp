/*
 * Keeps the process's one pair of link flags, made on first use.
 */
#include "link_flags.h"

namespace dpmr::link {

LinkFlags& ProcessLinkFlags()
{
    static LinkFlags flags;
    return flags;
}

}  // namespace dpmr::link
