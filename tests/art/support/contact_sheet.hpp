#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace arttest {

// A grid of square cells on a calm mid-tone ground, so that white glows and black silhouettes
// both show; pictures are fitted into their cell, keeping their proportions.
class ContactSheet {
  public:
    ContactSheet(int columns, int cell);

    // Straight-alpha RGBA pixels blended over the cell.
    void addPicture(const std::vector<std::uint8_t>& rgba, int width, int height);
    // A triangle list in mesh units (y up) filled black, anti-aliased.
    void addMesh(const std::vector<double>& coords, double width, double height);
    bool write(const std::string& path) const;
    int count() const { return m_count; }

  private:
    std::uint8_t* cellPixel(int cellIndex, int x, int y);
    void growTo(int cells);

    int m_columns, m_cell, m_count = 0;
    std::vector<std::uint8_t> m_pixels; // RGB
};

} // namespace arttest
