// The picture readers take files that anyone can drop into the game folder: every input must either decode
// into a picture of the size it claims or fail, never read out of bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kit/texture_loader.h"

namespace {

void Check(bool decoded, const kit::Picture& picture) {
  if (!decoded) return;
  if (picture.width == 0 || picture.height == 0 || picture.width > kit::kMaxPictureSide ||
      picture.height > kit::kMaxPictureSide || picture.pixels.size() != size_t{picture.width} * picture.height)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Reader = bool (*)(const uint8_t*, size_t, kit::Picture&);
  // The dispatcher, and each reader on its own so that inputs without a signature reach every one of them.
  for (Reader read : {&kit::DecodePicture, &kit::DecodeBmp, &kit::DecodeTga, &kit::DecodePpm, &kit::DecodeDds}) {
    kit::Picture picture;
    Check(read(data, size, picture), picture);
  }
  if (size > 0) {
    kit::Picture picture;
    if (kit::DecodePicture(data, size, picture) && picture.width > 1) Check(true, kit::NextMipLevel(picture));
  }
  // Stored mip levels: each half the one before, never more than the chain down to 1 by 1.
  std::vector<kit::Picture> levels;
  if (kit::DecodePictureLevels(data, size, levels)) {
    if (levels.empty() || levels.size() > kit::MipLevelCount(levels[0].width, levels[0].height)) std::abort();
    for (size_t i = 0; i < levels.size(); ++i) {
      Check(true, levels[i]);
      if (i > 0 && (levels[i].width != std::max(1u, levels[i - 1].width / 2) ||
                    levels[i].height != std::max(1u, levels[i - 1].height / 2)))
        std::abort();
    }
  }
  return 0;
}
