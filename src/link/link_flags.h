// The two flags shared by the transfer dialog and the worker thread.
//
// busy:   true from the moment a transfer starts until its port has been released;
//         "Start" does nothing while it is set, and the dialog closes only when it is clear.
// cancel: set by "Cancel" (or closing the window); the transfer honours it between blocks.
#pragma once

#include <atomic>

namespace dpmr::link {

struct LinkFlags {
    std::atomic<bool> busy{false};
    std::atomic<bool> cancel{false};
};

// The flags of this process: one transfer at a time, whoever starts it.
LinkFlags& ProcessLinkFlags();

}  // namespace dpmr::link
