// The big "Quillmoor" lettering of the title picture.
//
// The letters are drawn by hand below as masks ('#' is ink) with thick
// vertical strokes and slimmer horizontal ones, which reads well when the
// title is blown up four times on the screen. Styling happens afterwards so
// every letter gets exactly the same treatment:
//   1. warm bands from pale yellow at the top to orange at the baseline,
//   2. a bright rim along top edges and a dark one along bottom edges,
//   3. an ink outline, corners included, so no letter bleeds into the sky,
//   4. a drop shadow in deep sky blue.
#include <algorithm>
#include <cstring>
#include <span>

#include "tools/assetgen/paint.h"
#include "tools/assetgen/title_parts.h"

namespace assetgen::title {
namespace {

// clang-format off
constexpr const char* kCapitalQ[] = {
    "........##########.........",
    ".....################......",
    "....##################.....",
    "...####################....",
    "..#######........#######...",
    "..######..........######...",
    ".######............######..",
    ".#####..............#####..",
    "######..............######.",
    "#####................#####.",
    "#####................#####.",
    "#####................#####.",
    "#####................#####.",
    "#####................#####.",
    "#####................#####.",
    "#####................#####.",
    "#####................#####.",
    "#####................#####.",
    "#####................#####.",
    "######..............######.",
    ".#####..............#####..",
    ".######............######..",
    "..######..........######...",
    "..#######......#########...",
    "...####################....",
    "....##################.....",
    ".....##################....",
    "........##########.#####...",
    "....................#####..",
    ".....................#####.",
    "......................#####",
    "........................###",
};

// Every small letter is 20 rows high, kXHeight, except i and l, which are 28 rows like the
// capital's body; all rows of one mask are equally long.
constexpr const char* kSmallU[] = {
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "######.......######",
    ".######.....#######",
    ".##################",
    "..#################",
    "...################",
    ".....##############",
};

// The dot fills rows 0 to 4 and the stem starts at row 8, the same row as the top of the x-height
// letters, because i is placed at top 0 with all 28 rows.
constexpr const char* kSmallI[] = {
    ".###.",
    "#####",
    "#####",
    "#####",
    ".###.",
    ".....",
    ".....",
    ".....",
    ".###.",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
};

// Placed at top 0, its 28 rows end on the row just above the baseline, like the other letters.
constexpr const char* kSmallL[] = {
    ".###.",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
    "#####",
};

constexpr const char* kSmallM[] = {
    "############.....#######.....",
    "#############...##########...",
    "#############...##########...",
    "#############...##########...",
    "#######...#########...######.",
    "######.....#######.....######",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
    "#####.......#####.......#####",
};

constexpr const char* kSmallO[] = {
    ".....#########.....",
    "...#############...",
    "..###############..",
    ".#################.",
    ".######.....######.",
    "######.......######",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "#####.........#####",
    "######.......######",
    ".######.....######.",
    ".#################.",
    "..###############..",
    "...#############...",
    ".....#########.....",
};

// The shoulder stops short of a second stem, so r is only 14 pixels wide.
constexpr const char* kSmallR[] = {
    "############..",
    "#############.",
    "#############.",
    "############..",
    "#######.......",
    "######........",
    "#####.........",
    "#####.........",
    "#####.........",
    "#####.........",
    "#####.........",
    "#####.........",
    "#####.........",
    "#####.........",
    "#####.........",
    "#####.........",
    "#####.........",
    "#####.........",
    "#####.........",
    "#####.........",
};

// clang-format on

constexpr int kCapHeight = 28;     // pixels, the capital and the ascenders
// Small letters start kCapHeight - kXHeight = 8 rows below the cap line, so their bottom rows line
// up with those of the capital and the tall letters.
constexpr int kXHeight = 20;       // pixels, the small letters
constexpr int kLetterSpacing = 3;  // pixels between letters
constexpr int kShadowOffsetX = 2;  // pixels
constexpr int kShadowOffsetY = 3;  // pixels
// One clear pixel on every side leaves room for the ink outline drawn round the letters.
constexpr int kMargin = 1;         // pixels around the word for the outline

// One placed mask: its rows from top to bottom, and how far its first row sits below the cap line.
struct BigLetter {
  std::span<const char* const> rows;
  int top;  // pixels from the cap line
};

// Only the first row is measured, so a longer later row would spill into the spacing or the next
// letter.
int letterWidth(const BigLetter& letter) { return static_cast<int>(std::strlen(letter.rows[0])); }

const BigLetter kWord[] = {
    {kCapitalQ, 0},
    {kSmallU, kCapHeight - kXHeight},
    {kSmallI, 0},
    {kSmallL, 0},
    {kSmallL, 0},
    {kSmallM, kCapHeight - kXHeight},
    {kSmallO, kCapHeight - kXHeight},
    {kSmallO, kCapHeight - kXHeight},
    {kSmallR, kCapHeight - kXHeight},
};

constexpr Colour kRimLight{255, 252, 226};
constexpr Colour kShadow{44, 92, 170};

// Band colour by the height of a pixel above the baseline (negative below it).
Colour bandColour(int heightAboveBaseline) {
  // With the baseline 29 rows down the canvas, the last row of the small letters is height 0 and
  // takes mid orange, heights 6 to 12 take mid yellow, and 13 and above, such as Q's top row at
  // 27, take pale yellow; Q's four tail rows fall below and take dark orange.
  if (heightAboveBaseline < 0) return palette::kOrange.dark;
  if (heightAboveBaseline < 6) return palette::kOrange.mid;
  if (heightAboveBaseline < 13) return palette::kYellow.mid;
  return palette::kYellow.light;
}

// Adds each mask's width plus spacing, then drops the gap after the last letter: 142 pixels of
// letters plus eight gaps of 3 gives 166.
int wordWidth() {
  int width = 0;
  for (const BigLetter& letter : kWord) width += letterWidth(letter) + kLetterSpacing;
  return width - kLetterSpacing;
}

// The tallest letter sets the height: Q's 32 rows, with its tail hanging four rows under the
// 28-row cap height.
int wordHeight() {
  int height = 0;
  for (const BigLetter& letter : kWord)
    height = std::max(height, letter.top + static_cast<int>(letter.rows.size()));
  return height;
}

platform::Pixels paintFilledWord() {
  platform::Pixels word(wordWidth() + 2 * kMargin, wordHeight() + 2 * kMargin);
  // Row 29 of the canvas, one below the last inked row of the small letters (1 + 8 + 19 = 28), so
  // baseline - 1 - y is 0 there.
  const int baseline = kMargin + kCapHeight;
  int left = kMargin;
  for (const BigLetter& letter : kWord) {
    for (int row = 0; row < static_cast<int>(letter.rows.size()); ++row) {
      const int y = kMargin + letter.top + row;
      // Each row is walked up to its terminator, and only '#' cells are painted, so '.' stays
      // clear.
      for (int column = 0; letter.rows[row][column] != '\0'; ++column)
        if (letter.rows[row][column] == '#')
          putPixel(word, left + column, y, bandColour(baseline - 1 - y));
    }
    left += letterWidth(letter) + kLetterSpacing;
  }
  return word;
}

void addRims(platform::Pixels& word) {
  // The edge tests read this unchanged copy, so whether a pixel counts as an edge depends only on
  // the filled shape, not on rims already painted.
  const platform::Pixels filled = word;
  for (int y = 0; y < word.height; ++y)
    for (int x = 0; x < word.width; ++x) {
      if (!isOpaque(filled, x, y)) continue;
      // A pixel that is both a top and a bottom edge, as in a one-pixel-tall run, gets the light
      // top rim.
      if (!isOpaque(filled, x, y - 1)) putPixel(word, x, y, kRimLight);
      else if (!isOpaque(filled, x, y + 1)) putPixel(word, x, y, palette::kOrange.dark);
    }
}

}  // namespace

platform::Pixels paintLettering() {
  platform::Pixels word = paintFilledWord();
  addRims(word);
  // The outline goes on after the rims, so the rims stay inside the ink ring.
  outline(word, palette::kInk, /*withCorners=*/true);

  // Room for the shadow's offset: the 168 by 34 word canvas grows to 170 by 37.
  platform::Pixels shadowed(word.width + kShadowOffsetX, word.height + kShadowOffsetY);
  // The shadow is the outlined word itself with every opaque pixel recoloured, so it also covers
  // the outline.
  platform::Pixels shadow = word;
  for (int y = 0; y < shadow.height; ++y)
    for (int x = 0; x < shadow.width; ++x)
      if (isOpaque(shadow, x, y)) putPixel(shadow, x, y, kShadow);
  // The shadow goes down before the word, so the word covers it and only the part shifted right
  // and down shows.
  stamp(shadowed, shadow, kShadowOffsetX, kShadowOffsetY);
  stamp(shadowed, word, 0, 0);
  return shadowed;
}

}  // namespace assetgen::title
