// The files a run reads and writes, both looked at before the first frame:
// a run of hours must not end in a file it could never have written.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "tools/sim/script.h"

namespace sim {

// Scripts are small (an hour's soak script is about 30 KiB); anything much
// bigger is the wrong file, and an endless one (/dev/zero) must not be read for ever.
constexpr std::size_t kMaxScriptBytes = 16u << 20;

// Reads the script at `path` whole. Refuses a folder and anything longer than
// kMaxScriptBytes; false with a one-line reason.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

// Reads and parses the script at `path` (none when the path is empty); false
// with a one-line reason, naming the script's line where it is at fault.
bool loadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

// Finds out whether a file can be written at `path` by opening it for writing
// (an existing file keeps its contents; one made for the test is removed again).
bool checkWritable(const std::string& path, std::string& error);

}  // namespace sim
