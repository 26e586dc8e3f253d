// The verbs of dpmr-cps-cli. Each takes its own arguments (without the verb), prints its
// messages on stderr and returns the process exit status: 0 only on success.
#pragma once

#include <string>
#include <vector>

namespace dpmr::cli {

using Args = std::vector<std::string>;

int RunNew(const Args& args);
int RunInfo(const Args& args);
int RunRead(const Args& args);
int RunWrite(const Args& args);
int RunExportCsv(const Args& args);
int RunImportCsv(const Args& args);
int RunExportContacts(const Args& args);
int RunImportContacts(const Args& args);
int RunExportText(const Args& args);
int RunImportText(const Args& args);
int RunDiff(const Args& args);
int RunCheck(const Args& args);

// True when args holds --help or -h.
bool WantsHelp(const Args& args);

}  // namespace dpmr::cli
