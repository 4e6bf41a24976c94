#pragma once
// A file the program writes for the user (a log, a recording, a picture).
// It is opened without blocking and only when the path names a regular file
// or nothing yet, so a FIFO or a device in its place is refused at once
// instead of stalling start-up. Every write and the close are checked; after
// the first failure nothing more is written and the reason is kept. Given a
// name, the file tells that failure once on standard error:
// "torvane: the sound log out.txt was not written (No space left on device)".
// Standard library and POSIX only, so build-time tools can compile it in.
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

namespace plat {

class OutputFile {
 public:
  // `what` names the file in the message ("the sound log"); none for a
  // caller that reports failures itself.
  explicit OutputFile(std::string what = {}) : what_(std::move(what)) {}
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the file or empties it. False when it cannot be opened or is no
  // regular file; Error() says why. Opening does not tell: the caller says
  // what going without the file means.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }

  // Each false once anything has failed since Open.
  bool Write(const void* bytes, std::size_t n);
  // printf-style text; allocates nothing.
  bool Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Back to the first byte, to complete a header written last.
  bool Rewind();
  // Flushes and closes; false when anything failed since Open.
  bool Close();

  const std::string& Path() const { return path_; }
  // Why the last Open or the first write failed; empty while all is well.
  const std::string& Error() const { return error_; }

 private:
  bool Fail(int err);

  std::string what_;
  std::string path_;
  std::string error_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace plat
