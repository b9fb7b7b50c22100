#pragma once
// The original's number and text conventions, kept in one place: Str() puts a blank before a
// non-negative number, Val() reads a leading number and ignores the rest, roundEven() rounds halves to even.
#include <QString>
#include <cmath>
#include <cstdint>
#include <optional>

namespace lv {

// Nearest integer, halves to even (the default floating-point rounding mode).
inline double roundEven(double v) { return std::nearbyint(v); }
inline int32_t roundEvenInt(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// "Str(5)" is " 5", "Str(-5)" is "-5".
inline QString vbStr(long long n) { return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n); }

// Leading number of a text: blanks skipped, optional sign, digits and one decimal point; "abc" is 0.
double vbVal(const QString& text);

// "IsNumeric": the whole text, blanks around it aside, is one number: an optional sign, digits with at most
// one decimal point, an optional exponent ("12", " -2.5 ", "1e3"); "", "12abc" and "." are not.
bool vbIsNumeric(const QString& text);

// A number a user typed, taken only when the whole text is one number (vbIsNumeric) whose value, rounded
// halves to even, lies within low..high; nothing otherwise.
std::optional<int32_t> typedNumberIn(const QString& text, int32_t low, int32_t high);
// The same for a count, which takes whole numbers only: "2.5" is refused rather than rounded.
std::optional<int32_t> typedWholeNumberIn(const QString& text, int32_t low, int32_t high);

}  // namespace lv
