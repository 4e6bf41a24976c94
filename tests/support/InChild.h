#pragma once
// A check run in a forked child process of the test, under a file-size
// limit in bytes when one is given (SIGXFSZ ignored, so a write past it
// fails as on a full disk; permission bits stop nothing for root). What the
// check says comes back through a pipe: "" when all went as expected.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

#include "support/FileSizeLimit.h"

inline std::string InChild(uint64_t fileSizeLimit, const std::function<std::string()>& check) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no child";
  if (child == 0) {
    ::close(fds[0]);
    if (fileSizeLimit) testsupport::LimitFileSize(fileSizeLimit, true);
    const std::string said = check();
    const ssize_t n = ::write(fds[1], said.data(), said.size());
    ::_exit(n == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child ended badly: " + said;
  return said;
}
