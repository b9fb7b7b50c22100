/*
 * Turns typed text into numbers: vbVal takes whatever number starts a text, vbIsNumeric tests that
 * the whole text is one number, and the typed-number helpers use that test before rounding and
 * bounding the value.
 */
#include "core/VbText.h"

#include <QRegularExpression>

namespace lv {

double vbVal(const QString& text) {
    QString digits;
    int i = 0;
    const int n = static_cast<int>(text.size());
    auto skipBlanks = [&] { while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i; };
    skipBlanks();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) digits += text[i++];
    bool point = false;
    // Reading stops at the first character that is not a digit, blank or the first point, so "1e3"
    // and "3.5.2" give 1 and 3.5.
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit()) digits += c;
        else if (c == u'.' && !point) { point = true; digits += c; }
        else if (c == u' ') continue;  // the original skips blanks inside a number
        else break;
    }
    bool ok = false;
    // Nothing usable read (an empty, "-" or "." result) gives 0.
    const double v = digits.toDouble(&ok);
    return ok ? v : 0.0;
}

bool vbIsNumeric(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*$"));
    return number.match(text).hasMatch();
}

std::optional<int32_t> typedNumberIn(const QString& text, int32_t low, int32_t high) {
    if (!vbIsNumeric(text)) return std::nullopt;
    // Halves go to even: "7.5" gives 8 and "6.5" gives 6 before the low..high test.
    const double v = roundEven(text.trimmed().toDouble());
    if (!(v >= low && v <= high)) return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<int32_t> typedWholeNumberIn(const QString& text, int32_t low, int32_t high) {
    // A fraction is refused before any rounding, while "3.0" passes because it equals its rounded
    // value.
    if (!vbIsNumeric(text) || text.trimmed().toDouble() != roundEven(text.trimmed().toDouble())) return std::nullopt;
    return typedNumberIn(text, low, high);
}

}  // namespace lv
