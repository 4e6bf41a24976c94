/*
 * Checks a web address and starts an external program with it, or only logs it. The setters change
 * process-wide settings held in function-local statics, which Open reads on each call.
 */
#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/base/DebugLog.h"

extern char** environ;

namespace plat {
namespace {

std::string& Program() {
  static std::string program = "xdg-open";
  return program;
}

bool& WaitForExit() {
  static bool wait = false;
  return wait;
}

bool& LogOnly() {
  static bool logOnly = false;
  return logOnly;
}

// The prefix must be given in lower case, as only s is folded.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

void UrlOpener::SetLogOnly(bool on) { LogOnly() = on; }

void UrlOpener::SetProgram(std::string program, bool waitForExit) {
  // An empty name restores the default program.
  Program() = program.empty() ? "xdg-open" : std::move(program);
  WaitForExit() = waitForExit;
}

bool UrlOpener::IsAcceptable(std::string_view url) {
  if (url.size() > 2048) return false;
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
  const std::size_t hostStart = url.find("//") + 2;
  if (hostStart >= url.size()) return false;
  for (char c : url) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAcceptable(url)) {
    DebugLog::Write("open address: refused \"" + std::string(url.substr(0, 200)) + "\"");
    return false;
  }
  std::string program = Program();
  std::string address(url);
  // Log-only mode holds back just the default program; one set through SetProgram still runs.
  if (LogOnly() && program == "xdg-open") {
    DebugLog::Write("open address (not opened here): " + address);
    return true;
  }
  // The address is passed as a single argument with no shell, so its characters aren't interpreted
  // by one. The local copies give argv writable, null-terminated strings.
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    DebugLog::Write("open address: could not start " + program + " (" + std::strerror(err) + ")");
    return false;
  }
  DebugLog::Write("open address: " + address);
  if (WaitForExit()) {
    int status = 0;
    // A signal can interrupt the wait, so it is retried.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Here the result is the program's own success; without waiting, true means only that it
    // started.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // Reap the opener when it ends so it leaves no zombie; it touches nothing else.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace plat
