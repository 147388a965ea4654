// The game's icon: the rain cloud smiling down on the flower it waters.
//
// Pixel art at desktop-icon sizes cannot be shrunk from one big picture: at 16
// px a downscaled cloud turns to mush and the flower vanishes. So the three
// smallest drawings are drawn pixel by pixel, each for its own size, and the
// larger sizes are whole-number enlargements of them, which keeps every edge
// hard the way the game itself shows its sprites:
//   16 px   the 16 drawing: a small cloud, one eye pixel each, a five-row flower
//   48 px   the 24 drawing at 2x: room for the cheeks and a proper petal ring
//   32 px   the 32 drawing, which also makes 64, 128, 256 and 512 px
// Every drawing keeps the same ink outline all round, so the icon stands out on
// light and dark panels alike.
#include <algorithm>
#include <array>
#include <string_view>

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// A soft pink for the cloud's cheeks, warmer than the flower's petals.
constexpr Colour kBlush{255, 150, 180};

// One letter a pixel.
Colour ink(char letter) {
  switch (letter) {
    case 'k': return palette::kInk;
    case 'e': return palette::kBlack;
    case 'w': return palette::kWhite;
    case 's': return palette::kCloudShade;
    case 'r': return kBlush;
    case 'l': return palette::kRainLight;
    case 'b': return palette::kRainBlue;
    case 'P': return palette::kPink.light;
    case 'p': return palette::kPink.mid;
    case 'q': return palette::kPink.dark;
    case 'y': return palette::kYellow.light;
    case 'Y': return palette::kYellow.mid;
    case 'o': return palette::kYellow.dark;
    case 'g': return palette::kGreen.light;
    case 'G': return palette::kGreen.mid;
    case 'd': return palette::kGreen.dark;
    default: return palette::kClear;
  }
}

constexpr std::array<std::string_view, 16> kDrawing16 = {
    ".....kkk.kkk....", "...kkwwwkwwwkk..", "..kwwwwwwwwwwwk.", ".kwwwewwwwewwwwk",
    ".kswwwweewwwwssk", "..kssssssssssk..", "...kkkkkkkkkk...", "..l..........l..",
    "..b...kkkk...b..", ".....kPPPPk.....", ".l..kPPyyPPk..l.", ".b..kqpyYpqk..b.",
    ".....kqppqk.....", "..kk..kGGk..kk..", ".kggkk.GG.kkggk.", "..kddkkGGkkddk..",
};

constexpr std::array<std::string_view, 24> kDrawing24 = {
    "........................", ".........kkkk...........", ".......kkwwwwk..kkk.....",
    ".....kkwwwwwwwkkwwwk....", "....kwwwwwwwwwwwwwwwk...", "...kwwwwwewwwwewwwwwwk..",
    "..kwwwwwwewwwwewwwwwwwk.", ".kwwwrrwwwweewwwrrwwwwk.", ".kswwwwwwwwwwwwwwwwwwsk.",
    "..kssswwwssssswwwwsssk..", "...kkksssk..kssssskkk...", "......kkk....kkkkk......",
    "..l.......kkkk.......l..", "..b.....kkPPPPkk.....b..", "..b....kPPqPPqPPk....b..",
    ".......kPqyyyyqPk.......", "...l..kPPqyYYyqPPk..l...", "...b..kppqyooyqppk..b...",
    "...b...kpqyyyyqpk...b...", ".......kppqppqppk.......", "........kkppppkk........",
    "..kkk.....kGGk.....kkk..", ".kgggkk....GG....kkgggk.", "..kdddGGkkkGGkkkGGdddk..",
};

constexpr std::array<std::string_view, 32> kDrawing32 = {
    "................................", ".............kkkkk..............",
    "...........kkwwwwwkk...kkkk.....", "........kkkwwwwwwwwwk.kwwwwk....",
    ".......kwwwwwwwwwwwwwkwwwwwwk...", "......kwwwwwwwwwwwwwwwwwwwwwwk..",
    "....kkwwwwwwwwwwwwwwwwwwwwwwwk..", "...kwwwwwwwwwewwwwwwewwwwwwwwwk.",
    "..kwwwwwwwwwwewwwwwwewwwwwwwwwk.", ".kwwwwwwwrrwwwwewwewwwwrrwwwwwk.",
    ".kwwwwwwwwwwwwwweewwwwwwwwwwwwk.", ".kswwwwwwwwwwwwwwwwwwwwwwwwwwsk.",
    "..kssswwwwsssswwwwwwssswwwwssk..", "...kkksssskkkkssssssskkkssssk...",
    "......kkkk....kkkkkkk...kkkk....", ".....l..................l.......",
    ".....b...l.....kkkk.....b....l..", ".....b...b...kkPPPPkk...b....b..",
    ".........b..kPPPqqPPPk.......b..", "..l........kPPpqkkqpPPk.........",
    "..b........kqqkyyyykqqk...l.....", "..b.......kPPqyyyYYyqPPk..b.....",
    "..........kPPqyyyYYyqPPk..b.....", "..........kpPqyYYooyqPpk........",
    "...........kqqkyooykqqk.........", "...........kpppqkkqpppk.........",
    "............kppqGGqppk..........", ".....kkk.....kkkGGkkk..kkk......",
    "....kgggkk......GG....kkgggk....", "....kgGGGGkk....GG..kkGGGGgk....",
    ".....kdddGGGkk..GG.kGGGdddk.....", "......kkkkddddkkGGkddddkkkk.....",
};

template <size_t N>
platform::Pixels fromDrawing(const std::array<std::string_view, N>& rows) {
  platform::Pixels picture(static_cast<int>(N), static_cast<int>(N));
  for (size_t y = 0; y < N; ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      putPixel(picture, static_cast<int>(x), static_cast<int>(y), ink(rows[y][x]));
  return picture;
}

// Each pixel becomes a `factor` x `factor` block.
platform::Pixels enlarged(const platform::Pixels& picture, int factor) {
  platform::Pixels out(picture.width * factor, picture.height * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* from = picture.at(x / factor, y / factor);
      std::copy(from, from + 4, out.at(x, y));
    }
  return out;
}

}  // namespace

std::vector<IconFile> paintIcons() {
  const platform::Pixels small = fromDrawing(kDrawing16);
  const platform::Pixels medium = fromDrawing(kDrawing24);
  const platform::Pixels large = fromDrawing(kDrawing32);
  return {{16, small},
          {32, large},
          {48, enlarged(medium, 2)},
          {64, enlarged(large, 2)},
          {128, enlarged(large, 4)},
          {256, enlarged(large, 8)},
          {512, enlarged(large, 16)}};
}

}  // namespace assetgen
