#pragma once

// Why results could not be saved, as the player is told it. The store finds the first four; a
// host whose storage sits behind the file (a browser's) reports the last two.
enum class MySaveFault {
    none,
    diskFull,        // no space left where the results are kept
    readOnly,        // the file or its folder may not be written
    locked,          // another copy of the game held the file longer than the game waits
    notWritten,      // any other failure of the write
    storageQuota,    // the host's storage is over its quota
    storageRefused,  // the host keeps no storage for the game at all
};
