#include "codeplug/dat_file.h"

namespace dpmr {

OpenResult OpenDatFile(const std::filesystem::path& path, Codeplug& image)
{
    (void)path;
    (void)image;
    return {OpenOutcome::Failed, "not yet available"};
}

Status SaveDatFile(const std::filesystem::path& path, const Codeplug& image)
{
    (void)path;
    (void)image;
    return Status::failure("not yet available");
}

}  // namespace dpmr
