// Quillmoor's asset generator: paints every picture and composes both sounds.
// Output is deterministic: the same bytes on every run on the same machine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace assetgen {

struct PictureFile {
  std::string name;         // "bee.png"
  platform::Pixels pixels;  // straight RGBA; every alpha 0 or 255
  bool withAlpha = true;    // false: written as 8-bit RGB
  int cellWidth = 0;        // the cell grid, for the contact sheet
  int cellHeight = 0;
};

// The game's icon at one size, square.
struct IconFile {
  int size;                 // width and height in pixels
  platform::Pixels pixels;  // straight RGBA; every alpha 0 or 255
};

struct SoundFile {
  std::string name;            // "fx1.ogg"
  std::vector<uint8_t> bytes;  // the encoded Ogg Vorbis stream
};

// Every sprite sheet (all pictures but the title), in catalogue order.
std::vector<PictureFile> paintSprites();
// The 256 x 192 title picture.
platform::Pixels paintTitle();
// The icon at 16, 32, 48, 64, 128, 256 and 512 px, smallest first.
std::vector<IconFile> paintIcons();
// The icons up to 256 px packed as one Windows .ico file (each a PNG inside).
bool windowsIcon(const std::vector<IconFile>& icons, std::vector<uint8_t>& out, std::string& error);
// fx1.ogg and track1.ogg, encoded.
std::vector<SoundFile> composeSounds();
// Every picture enlarged on one sheet, frames laid out with their numbers.
platform::Pixels contactSheet(const std::vector<PictureFile>& pictures);

}  // namespace assetgen
