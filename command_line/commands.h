#pragma once

#include "options.h"

namespace prismonth::cli {

// Each command does what the options ask and prints to standard output; every failure throws
// Failure (or FileError for standard output itself).
void RunShow(const Options& options);
void RunExport(const Options& options);
void RunImport(const Options& options);
void RunSet(const Options& options);

}  // namespace prismonth::cli
