// The icon Windows shows for the program (Explorer, the task bar, the window's
// corner): one .ico file linked into quillmoor.exe as a resource.
//
// An .ico is a directory of pictures: a 6-byte header, a 16-byte entry per
// picture, then the pictures. Each picture here is a PNG, which Windows has
// read inside icons since Vista; an entry holds 256 at most (written as 0).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/png_encode.h"
#include "tools/assetgen/assetgen.h"

namespace assetgen {
namespace {

constexpr int kLargestIconPx = 256;  // what an .ico entry can name
constexpr uint16_t kTypeIcon = 1;    // the header's resource type (2 is a cursor)
constexpr size_t kHeaderBytes = 6;
constexpr size_t kEntryBytes = 16;
constexpr uint16_t kColourPlanes = 1;
constexpr uint16_t kBitsPerPixel = 32;

void put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

}  // namespace

bool windowsIcon(const std::vector<IconFile>& icons, std::vector<uint8_t>& out,
                 std::string& error) {
  std::vector<std::vector<uint8_t>> pngs;
  for (const auto& icon : icons) {
    if (icon.size > kLargestIconPx) continue;
    pngs.emplace_back();
    if (!platform::encodePng(icon.pixels, true, pngs.back(), error)) return false;
  }

  out.clear();
  put16(out, 0);  // reserved
  put16(out, kTypeIcon);
  put16(out, static_cast<uint32_t>(pngs.size()));
  size_t offset = kHeaderBytes + kEntryBytes * pngs.size();
  size_t picture = 0;
  for (const auto& icon : icons) {
    if (icon.size > kLargestIconPx) continue;
    const uint8_t side = static_cast<uint8_t>(icon.size == kLargestIconPx ? 0 : icon.size);
    out.push_back(side);  // width
    out.push_back(side);  // height
    out.push_back(0);     // no palette
    out.push_back(0);     // reserved
    put16(out, kColourPlanes);
    put16(out, kBitsPerPixel);
    put32(out, static_cast<uint32_t>(pngs[picture].size()));
    put32(out, static_cast<uint32_t>(offset));
    offset += pngs[picture].size();
    ++picture;
  }
  for (const auto& png : pngs) out.insert(out.end(), png.begin(), png.end());
  return true;
}

}  // namespace assetgen
