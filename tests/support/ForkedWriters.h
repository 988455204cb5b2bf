#pragma once

#include <functional>

// Runs `body` in `count` child processes at once (each given its index, 0 to count - 1), as that many
// programs writing the same files would. Answers true when every child's body answered true and the
// child exited by itself. The children start together: each waits until all have been forked.
namespace testsupport {

bool runInChildProcesses(int count, const std::function<bool(int index)>& body);

} // namespace testsupport
