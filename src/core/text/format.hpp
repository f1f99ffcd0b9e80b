#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace marbellow {

// An argument of `format`: a text, inserted unchanged, or a number, written in the shortest form
// with at most 14 significant digits.
class FormatArg {
  public:
    FormatArg(std::string_view text) : m_value(text) {}
    FormatArg(const char* text) : m_value(std::string_view(text)) {}
    FormatArg(const std::string& text) : m_value(std::string_view(text)) {}
    FormatArg(double number) : m_value(number) {}
    FormatArg(int number) : m_value(static_cast<double>(number)) {}
    FormatArg(long number) : m_value(static_cast<double>(number)) {}
    FormatArg(long long number) : m_value(static_cast<double>(number)) {}
    FormatArg(unsigned number) : m_value(static_cast<double>(number)) {}
    FormatArg(unsigned long number) : m_value(static_cast<double>(number)) {}

    std::string text() const;

  private:
    std::variant<std::string_view, double> m_value;
};

// Replaces, for i = 1 to n in turn, every "$i" of the text as the previous passes left it by the
// i-th argument; a placeholder above n stays as written.
std::string format(std::string_view templ, std::initializer_list<FormatArg> args);

// Every ASCII digit replaced by the Arabic-Indic digit of the same value (U+0660 to U+0669).
std::string arabicDigits(std::string_view text);

// "mm:ss", with "h:" in front from one hour on (hours do not wrap). Times are 0 or more.
std::string seconds(double t);
// `seconds` of t / 1000, a point and the whole milliseconds below 1000 as three digits.
std::string milliseconds(double t);

} // namespace marbellow
