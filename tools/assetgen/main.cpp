// quillmoor-assetgen [ASSET_DIR [DOCS_DIR [ICON_DIR [WINDOWS_DIR]]]]: writes the fifteen asset
// files, the contact sheet, the icons the desktop shows (quillmoor-<size>.png) and the one
// Windows shows (quillmoor.ico).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/png_encode.h"
#include "tools/assetgen/assetgen.h"

namespace {

// Opens in binary mode, truncating any existing file; the stream's state after the write is false
// if either opening or writing failed, so one check covers both.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool writePicture(const std::string& path, const platform::Pixels& pixels, bool withAlpha) {
  std::vector<uint8_t> png;
  std::string error;
  // A PNG that cannot be encoded is reported with its path, and nothing is written for it.
  if (!platform::encodePng(pixels, withAlpha, png, error)) {
    std::fprintf(stderr, "quillmoor-assetgen: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return writeFile(path, png);
}

}  // namespace

int main(int argc, char** argv) {
  // The directories are positional, so giving a later one means giving every one before it.
  const std::string assets = argc > 1 ? argv[1] : "assets";
  const std::string docs = argc > 2 ? argv[2] : "docs";
  const std::string icons = argc > 3 ? argv[3] : "packaging/icons";
  const std::string windows = argc > 4 ? argv[4] : "packaging/windows";

  std::vector<assetgen::PictureFile> pictures;
  // The title goes first so the contact sheet shows it at the top, as one cell of its full 256 x
  // 192 size.
  pictures.push_back({"title.png", assetgen::paintTitle(), false, 256, 192});
  for (auto& sprite : assetgen::paintSprites()) pictures.push_back(std::move(sprite));

  bool ok = true;
  // Each write is tried even after an earlier one fails; &= only remembers that one failed.
  for (const auto& p : pictures) ok &= writePicture(assets + "/" + p.name, p.pixels, p.withAlpha);
  for (const auto& s : assetgen::composeSounds()) ok &= writeFile(assets + "/" + s.name, s.bytes);
  // Written as RGB without alpha, since the sheet is opaque.
  ok &= writePicture(docs + "/assets.png", assetgen::contactSheet(pictures), false);
  const std::vector<assetgen::IconFile> iconFiles = assetgen::paintIcons();
  for (const auto& icon : iconFiles)
    ok &=
        writePicture(icons + "/quillmoor-" + std::to_string(icon.size) + ".png", icon.pixels, true);
  std::vector<uint8_t> ico;
  std::string error;
  if (assetgen::windowsIcon(iconFiles, ico, error)) {
    ok &= writeFile(windows + "/quillmoor.ico", ico);
  } else {
    std::fprintf(stderr, "quillmoor-assetgen: quillmoor.ico: %s\n", error.c_str());
    ok = false;
  }
  // The exit status is 1 when any file failed and 0 otherwise, decided only after every write was
  // tried.
  if (!ok) {
    std::fprintf(stderr, "quillmoor-assetgen: could not write every file\n");
    return 1;
  }
  return 0;
}
