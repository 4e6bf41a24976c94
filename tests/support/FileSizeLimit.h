#pragma once
// A child process's limit on the size of the files it writes, set after
// fork: no file may grow beyond `bytes` (0: no limit). With the signal
// ignored a write past the limit fails with EFBIG, as on a full disk; with
// SIGXFSZ at its default the write ends the process. Only async-signal-safe
// calls, so it may run between fork and exec.
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

namespace testsupport {

inline void LimitFileSize(uint64_t bytes, bool ignoreSignal) {
  ::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
  if (bytes > 0) {
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
}

}  // namespace testsupport
