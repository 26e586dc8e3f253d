#include "output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dpmr::cli {

bool WriteStdout(std::string_view verb, std::string_view text)
{
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    const int error = errno;
    // The flush also reports what an earlier, buffered write could not put out.
    if (written && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    const int reason = error != 0 ? error : (errno != 0 ? errno : EIO);
    std::fprintf(stderr, "dpmr-cps-cli%s%.*s: cannot write to standard output: %s\n", verb.empty() ? "" : " ",
                 static_cast<int>(verb.size()), verb.data(), std::strerror(reason));
    return false;
}

}  // namespace dpmr::cli
