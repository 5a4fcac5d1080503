/*
 * Formats a search time in milliseconds to seven significant digits, choosing fixed or exponent
 * form from the rounded exponent, then swaps in the caller's decimal separator and appends " ms".
 */
#include "SearchTimeText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kSignificant = 7;

// Only text with a point is trimmed, so "100" keeps its zeros while "2.500" becomes "2.5".
void dropTrailingZeros(std::string& digits) {
    if (digits.find('.') == std::string::npos) return;
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
}

std::string generalFormat(double value) {
    if (value == 0 || !std::isfinite(value)) return value == 0 ? "0" : std::to_string(value);
    // Round to 7 significant digits first: the rounded value decides the notation.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificant - 1, value);
    std::string text = buffer;
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    // Exponents -5 through 6 stay fixed; others give a trimmed mantissa and a signed two-digit
    // exponent, as "8.888888E+07".
    if (exponent < -5 || exponent >= kSignificant) {
        std::string mantissa = text.substr(0, e);
        dropTrailingZeros(mantissa);
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return mantissa + buffer;
    }
    // 12.345678 has exponent 1, so five decimals give "12.34568".
    std::snprintf(buffer, sizeof buffer, "%.*f", kSignificant - 1 - exponent, value);
    text = buffer;
    dropTrailingZeros(text);
    return text;
}

}  // namespace

QString searchTimeText(double ms, const QString& decimalPoint) {
    QString text = QString::fromStdString(generalFormat(ms));
    text.replace(QLatin1Char('.'), decimalPoint);
    return text + QStringLiteral(" ms");
}
