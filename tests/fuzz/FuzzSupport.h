#pragma once

#include <string>

// Small helpers shared by the fuzz targets.
namespace fuzzsupport {

// Drops the engine's log lines: every rejected input would otherwise print one, and the fuzzer's own
// report is what matters.
void silenceEngineLog();

// A private directory under $TMPDIR (or /tmp), made on first use and removed at exit (the tests'
// TempDir); ends with '/'.
const std::string& scratchDirectory();

// Aborts with `what` on standard error when `condition` is false, so libFuzzer keeps the input.
void require(bool condition, const char* what);

} // namespace fuzzsupport
