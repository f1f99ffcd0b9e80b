/*
 * Reads a font file whole, as binary, and hands the bytes to the face parser with the index.
 */
#include "support/font_files.hpp"

#include <fstream>
#include <iterator>
#include <vector>

namespace marbellow::test {

platform::FontFace faceFromFile(const std::string& path, int index) {
    std::ifstream in(path, std::ios::binary);
    return platform::FontFace::fromBytes(
        std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}), index);
}

} // namespace marbellow::test
