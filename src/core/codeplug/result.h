// Outcome of an operation that can fail: success, or the message to show a person.
// The front end decides how to show it (message box, stderr).
#pragma once

#include <string>
#include <utility>

namespace dpmr {

struct Status {
    bool ok = true;
    std::string message;

    static Status success() { return {}; }
    static Status failure(std::string text) { return {false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace dpmr
