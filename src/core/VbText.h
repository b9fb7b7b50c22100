#pragma once
// The original's number and text conventions, kept in one place: Str() puts a blank before a
// non-negative number, Val() reads a leading number and ignores the rest, roundEven() rounds halves to even.
#include <QString>
#include <cmath>
#include <cstdint>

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

}  // namespace lv
