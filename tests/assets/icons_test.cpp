// The icons committed in packaging/icons/ are what the generator paints today,
// at every size the desktop's icon theme is given, so a change to the drawings
// cannot ship without the files (and the window icon built from them) following.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image.h"
#include "tools/assetgen/assetgen.h"

namespace {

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

}  // namespace
