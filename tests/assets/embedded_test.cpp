// What the game carries inside itself: registerAssets() registers exactly the
// files of assets/, byte for byte, in catalogue order, and each world picture
// the game cuts from them is a grid used whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"
#include "platform/resources.h"
#include "shell/catalogue.h"

namespace {

// The exact order registerAssets() must produce; its names must equal this list element by
// element, and the files in assets/ must equal it as a set.
const std::vector<std::string_view> kRegistrationOrder = {
    "title.png",    "fx1.ogg",      "track1.ogg", "bee.png",      "bee2.png",
    "cloud.png",    "seed.png",     "tree.png",   "flower01.png", "flower02.png",
    "flower03.png", "flower04.png", "tree2.png",  "grass.png",    "bush.png"};

// QM_SOURCE_DIR comes from outside this file; the test reads assets/ from that directory.
const std::filesystem::path kAssetDir = std::filesystem::path(QM_SOURCE_DIR) / "assets";

// A file that cannot be opened gives an empty vector, so the byte comparison below fails instead
// of throwing.
std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(EmbeddedAssets, EveryFileOfAssetsIsRegisteredOnceInCatalogueOrder) {
  platform::Resources resources;
  ASSERT_TRUE(shell::registerAssets(resources));
  EXPECT_EQ(resources.names(), kRegistrationOrder);

  std::set<std::string> onDisk;
  for (const auto& entry : std::filesystem::directory_iterator(kAssetDir)) {
    onDisk.insert(entry.path().filename().string());
  }
  EXPECT_EQ(onDisk, std::set<std::string>(kRegistrationOrder.begin(), kRegistrationOrder.end()))
      << "assets/ holds the registered files and nothing else";

  for (std::string_view name : kRegistrationOrder) {
    const auto bytes = resources.open(name);
    ASSERT_TRUE(bytes) << name;
    const std::vector<uint8_t> committed = fileBytes(kAssetDir / name);
    // The four-iterator form of std::equal also fails when the lengths differ.
    EXPECT_TRUE(std::equal(bytes->begin(), bytes->end(), committed.begin(), committed.end()))
        << name << " is embedded as the committed file";
  }

  // After the refused second call, size() must still be fifteen, so a refusal adds nothing.
  EXPECT_FALSE(shell::registerAssets(resources)) << "a second registration is refused";
  EXPECT_EQ(resources.size(), kRegistrationOrder.size());
}

TEST(EmbeddedAssets, EachWorldPictureIsAGridUsedWhole) {
  platform::Resources resources;
  ASSERT_TRUE(shell::registerAssets(resources));
  std::set<std::string_view> cutNames;
  for (const shell::ImageCut& cut : shell::kWorldPictures) {
    SCOPED_TRACE(std::string(cut.name));
    cutNames.insert(cut.name);
    std::string error;
    // The whole file is loaded first to learn its full width and height.
    const auto whole = platform::loadImage(resources, cut.name, 0, error);
    ASSERT_TRUE(whole) << error;
    if (cut.singleImage) {
      EXPECT_EQ(cut.cellCount, 1);
      continue;
    }
    // For a 256 by 64 file cut into 64 by 64 cells, columns is 4 and rows is 1, so firstCell plus
    // cellCount must be 4; any cells skipped by firstCell count as used.
    const int columns = whole->frameWidth() / cut.cellWidth;
    const int rows = whole->frameHeight() / cut.cellHeight;
    EXPECT_EQ(columns * cut.cellWidth, whole->frameWidth()) << "no strip left over across";
    EXPECT_EQ(rows * cut.cellHeight, whole->frameHeight()) << "none left over down";
    EXPECT_EQ(columns * rows, cut.firstCell + cut.cellCount) << "every cell used";
    const auto frames = platform::loadAnimImage(resources, cut.name, cut.cellWidth, cut.cellHeight,
                                                cut.firstCell, cut.cellCount, 0, error);
    ASSERT_TRUE(frames) << error;
    EXPECT_EQ(frames->frameCount(), cut.cellCount);
  }
  // The title and the two sounds are start-up's own; tree.png travels but is never cut.
  for (std::string_view name : {"title.png", "fx1.ogg", "track1.ogg", "tree.png"}) {
    // insert() returns false when the name was already cut, so this fails for a file that is both
    // one of these four and a world picture.
    EXPECT_TRUE(cutNames.insert(name).second) << name << " is not a world picture";
  }
  // Together with the loop above, every registered file is either cut or one of the four.
  EXPECT_EQ(cutNames,
            std::set<std::string_view>(kRegistrationOrder.begin(), kRegistrationOrder.end()));
}

}  // namespace
