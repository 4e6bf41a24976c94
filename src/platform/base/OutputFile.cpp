/*
 * Wraps a stdio stream so that the first failure after opening is kept and later output is
 * refused. Open checks the descriptor before emptying the file and handing it to stdio. Write,
 * Print, Rewind and Close pass their failures to Fail, which sets failed_; that flag outlasts
 * Close and is cleared by the next Open.
 */
#include "platform/base/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace plat {

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Open(const std::string& path) {
  Close();
  path_ = path;
  error_.clear();
  failed_ = false;
  // O_NONBLOCK: a FIFO without a reader fails at once rather than waiting
  // for one. Nothing is emptied before the file is known to be regular.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  struct stat st {};
  if (fd < 0) {
    // Saved first, because the stat below may overwrite errno.
    const int err = errno;
    error_ =
        ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? "not a regular file" : std::strerror(err);
    return false;
  }
  // Checking the descriptor and not the path means the file examined is the one written, even if
  // the path is changed meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = "not a regular file";
    ::close(fd);
    return false;
  }
  // Non-blocking mode served only the open; it is cleared before stdio takes over.
  const int flags = ::fcntl(fd, F_GETFL);
  if (::ftruncate(fd, 0) != 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error_ = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // From here the stream owns fd and fclose closes it; only if fdopen fails must fd be closed by
  // hand.
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    error_ = std::strerror(errno);
    ::close(fd);
    return false;
  }
  return true;
}

// Returns false in every case, so callers can return its result directly. An err of 0 means no
// system reason was given.
bool OutputFile::Fail(int err) {
  if (failed_) return false;
  failed_ = true;
  error_ = err != 0 ? std::strerror(err) : "a write failed";
  if (!what_.empty())
    std::fprintf(stderr, "torvane: %s %s was not written (%s)\n", what_.c_str(), path_.c_str(),
                 error_.c_str());
  return false;
}

bool OutputFile::Write(const void* bytes, std::size_t n) {
  if (!file_ || failed_) return false;
  // Cleared so that a stale value from an earlier call is not reported as the reason.
  errno = 0;
  if (std::fwrite(bytes, 1, n, file_) != n) return Fail(errno);
  return true;
}

bool OutputFile::Print(const char* format, ...) {
  if (!file_ || failed_) return false;
  errno = 0;
  va_list args;
  va_start(args, format);
  const int n = std::vfprintf(file_, format, args);
  va_end(args);
  if (n < 0 || std::ferror(file_)) return Fail(errno);
  return true;
}

bool OutputFile::Rewind() {
  if (!file_ || failed_) return false;
  errno = 0;
  if (std::fseek(file_, 0, SEEK_SET) != 0) return Fail(errno);
  return true;
}

bool OutputFile::Close() {
  if (!file_) return !failed_;
  errno = 0;
  // fclose writes out what is still buffered, so a full disk may show only here. The stream is
  // gone even on failure, so file_ is cleared either way.
  const bool closed = std::fclose(file_) == 0;
  const int err = errno;
  file_ = nullptr;
  if (!closed) Fail(err);
  return !failed_;
}

}  // namespace plat
