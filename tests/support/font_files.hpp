#pragma once

#include "platform/graphics/font.hpp"

#include <string>

namespace marbellow::test {

// The game's Noto faces as installed by scripts/setup.sh.
inline const char* latinFont = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
inline const char* arabicFont = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";
inline const char* cjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

// The face at `index` of the font file; a missing file hands the parser no bytes.
platform::FontFace faceFromFile(const std::string& path, int index = 0);

} // namespace marbellow::test
