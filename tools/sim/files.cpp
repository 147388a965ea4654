/*
 * Reads a script file whole and parses it, and checks that an output path can be written before a
 * run starts. Every failure returns false with a one-line reason naming the path.
 */
#include "tools/sim/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sim {
namespace {

// Closes a descriptor however the function leaves.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
};

// strerror(errno) is only right straight after the failing call, so this is built before anything
// else can change errno.
std::string reason(const std::string& path) { return path + ": " + std::strerror(errno); }

}  // namespace

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
  const FileDescriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return error = "cannot read " + reason(path), false;
  struct stat info {};
  // If fstat fails, the folder test is skipped and reading goes on.
  if (fstat(file.fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    return error = "cannot read " + path + ": it is a folder, not a script", false;
  }
  text.clear();
  char buffer[65536];
  while (true) {
    const ssize_t got = read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return error = "cannot read " + reason(path), false;
    if (got == 0) return true;
    // Checked before appending, so text never grows past the limit; the message gives it in MiB,
    // 16.
    if (text.size() + static_cast<std::size_t>(got) > kMaxScriptBytes) {
      return error = "cannot read " + path + ": longer than " +
                     std::to_string(kMaxScriptBytes >> 20) + " MiB, too long for a script",
             false;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

bool loadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
  if (path.empty()) return true;
  std::string text;
  if (!readScriptFile(path, text, error)) return false;
  ScriptError scriptError;
  if (parseScript(text, events, scriptError)) return true;
  error = "script line " + std::to_string(scriptError.line) + ": " + scriptError.message;
  return false;
}

bool checkWritable(const std::string& path, std::string& error) {
  struct stat info {};
  const bool existed = stat(path.c_str(), &info) == 0;
  if (existed && S_ISDIR(info.st_mode)) {
    return error = "cannot write " + path + ": it is a folder", false;
  }
  // Without O_TRUNC an existing file keeps its contents; a file that this open created is unlinked
  // again, leaving the path as it was.
  const FileDescriptor file{open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)};
  if (file.fd < 0) return error = "cannot write " + reason(path), false;
  if (!existed) unlink(path.c_str());
  return true;
}

}  // namespace sim
