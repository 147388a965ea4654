// The icons committed in packaging/icons/ are what the generator paints today,
// at every size the desktop's icon theme is given, so a change to the drawings
// cannot ship without the files (and the window icon built from them) following.
// The same holds for packaging/windows/quillmoor.ico, read here as Windows
// reads it: the directory, then each entry's picture at its offset.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image.h"
#include "tools/assetgen/assetgen.h"

namespace {

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t little(const std::vector<uint8_t>& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes.at(at + static_cast<size_t>(i));
  return value;
}

TEST(Icons, CommittedFilesMatchTheGeneratorAtEverySize) {
  const std::vector<assetgen::IconFile> icons = assetgen::paintIcons();
  std::vector<int> sizes;
  for (const auto& icon : icons) sizes.push_back(icon.size);
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128, 256, 512}));

  for (const auto& icon : icons) {
    const std::string name = "quillmoor-" + std::to_string(icon.size) + ".png";
    SCOPED_TRACE(name);
    ASSERT_EQ(icon.pixels.width, icon.size);
    ASSERT_EQ(icon.pixels.height, icon.size);
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/packaging/icons/" + name, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    platform::Pixels committed;
    std::string error;
    ASSERT_TRUE(platform::decodePng(bytes, committed, error))
        << (bytes.empty() ? "missing" : error);
    EXPECT_EQ(committed.width, icon.size);
    EXPECT_EQ(committed.height, icon.size);
    EXPECT_TRUE(committed.rgba == icon.pixels.rgba) << "regenerate with quillmoor-assetgen";
  }
}

TEST(Icons, WindowsIconHoldsEverySizeUpTo256AsCommitted) {
  const std::vector<assetgen::IconFile> icons = assetgen::paintIcons();
  std::vector<uint8_t> generated;
  std::string error;
  ASSERT_TRUE(assetgen::windowsIcon(icons, generated, error)) << error;
  const std::vector<uint8_t> ico =
      readFile(std::string(QM_SOURCE_DIR) + "/packaging/windows/quillmoor.ico");
  ASSERT_FALSE(ico.empty()) << "missing";
  EXPECT_TRUE(ico == generated) << "regenerate with quillmoor-assetgen";

  // The header: reserved 0, type 1 (an icon), then the number of entries.
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(little(ico, 0, 2), 0u);
  EXPECT_EQ(little(ico, 2, 2), 1u);
  const size_t count = little(ico, 4, 2);
  ASSERT_EQ(count, 6u);  // 16 to 256 px; 512 cannot be named in an entry

  for (size_t i = 0; i < count; ++i) {
    const size_t entry = 6 + 16 * i;
    const int side = ico.at(entry) == 0 ? 256 : ico.at(entry);
    SCOPED_TRACE("entry " + std::to_string(i) + ", " + std::to_string(side) + " px");
    EXPECT_EQ(ico.at(entry + 1), ico.at(entry));  // square
    EXPECT_EQ(little(ico, entry + 6, 2), 32u);    // bits per pixel
    const size_t bytes = little(ico, entry + 8, 4), offset = little(ico, entry + 12, 4);
    ASSERT_LE(offset + bytes, ico.size());
    const std::vector<uint8_t> png(ico.begin() + static_cast<std::ptrdiff_t>(offset),
                                   ico.begin() + static_cast<std::ptrdiff_t>(offset + bytes));
    platform::Pixels picture;
    ASSERT_TRUE(platform::decodePng(png, picture, error)) << error;
    ASSERT_EQ(icons.at(i).size, side);
    EXPECT_EQ(picture.width, side);
    EXPECT_TRUE(picture.rgba == icons.at(i).pixels.rgba);
  }
}

}  // namespace
