#pragma once

#include <string>
#include <vector>

namespace marbellow {

// Collects console lines for the lifetime of the object.
class ConsoleCapture {
  public:
    ConsoleCapture();
    ~ConsoleCapture();
    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& fragment) const;
    void clear() { m_lines.clear(); }

  private:
    std::vector<std::string> m_lines;
};

} // namespace marbellow
