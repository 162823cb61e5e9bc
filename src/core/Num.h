#pragma once
// The numeric conventions every part of the program shares: the leading
// number of a text, rounding half to even into integers, half-away rounding
// to decimals.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace Num {

// The number formed by the leading numeric characters of a text: blanks
// skipped, optional sign, digits, one decimal point, exponent. 0 when there
// are none. "&H" prefixes a hexadecimal number.
double Val(const QString &text);
// The same, but nothing when the text does not begin with a number (or the
// number is too large for a double), where Val gives 0.
std::optional<double> LeadingVal(const QString &text);

// Round to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double v);

// Rounded (halves to even) into a 16-bit / 32-bit signed integer; nothing
// when the result leaves the range.
std::optional<int16_t> CInt(double v);
std::optional<int32_t> CLng(double v);

// Rounded to the given number of decimals, halves away from zero.
double RoundHalfAway(double v, int decimals);

// A number through a fixed format such as "#0.000": the given decimals,
// halves away from zero, at least one digit before the point, no "-0".
QString Fixed(double v, int decimals);

// Whole-number value of a text: Val then CInt. Nothing when out of range.
inline std::optional<int16_t> IntOf(const QString &text) { return CInt(Val(text)); }
inline std::optional<int32_t> LongOf(const QString &text) { return CLng(Val(text)); }

// A number as printed: its shortest decimal form after a blank for the sign
// of a value of 0 and above, after "-" for a negative one (12 -> " 12").
QString Str(double v);

// A number in plain decimal with just the digits that read back as the
// same value: never an exponent, never "-0" (1e20 -> "100000000000000000000").
QString Plain(double v);

// A number as a text writes it, held exactly: its significant digits and
// the power of ten of the last one (" 12.50" -> "125" x 10^-1, "-0" -> 0).
// Two texts are the same number exactly when their Decimals are equal,
// which comparing doubles cannot tell for texts such as 0.99995 and 1.
struct Decimal {
    bool negative = false;   // never for 0
    QByteArray digits;       // no leading or trailing zeros; empty for 0
    int exponent = 0;        // value = digits x 10^exponent
    bool operator==(const Decimal &) const = default;
    bool isZero() const { return digits.isEmpty(); }
    bool isWhole() const { return exponent >= 0; }
    // The value as the nearest double (what Val gives for the same text).
    double toDouble() const;
    // The whole value, when it is whole and fits 64 bits.
    std::optional<qint64> toWhole() const;
    // The value times 10^power (0 stays 0): "150" scaled by -1 is 15.
    Decimal scaled(int power) const;
};

// The value in plain decimal, every digit it holds and never an exponent
// ("-0.4", "1000000000000000"); "0" for 0.
QString Plain(const Decimal &d);
// The same after a blank for a value of 0 and above, as Str writes a
// double (" 12.5", "-0.4", " 0").
QString Str(const Decimal &d);

// The whole text as one number, exactly as Val reads it: blanks (space,
// tab) around it, an optional + or -, digits with at most one point, and
// with `exponentAllowed` an exponent (E, e, D or d, a sign, digits). Only
// these ASCII characters: a text holding any other (a U+2212 minus, a
// no-break space, a full-width digit) is no number, so no caller takes
// for a number what Val would read as another one. Nothing, too, for a
// number no double holds.
std::optional<Decimal> ExactOf(const QString &text, bool exponentAllowed = true);

// The whole text as a whole number within lo..hi (ExactOf, a value with
// no fraction); nothing for any other text, a fraction ("12.5") included.
std::optional<qint64> WholeOf(const QString &text, qint64 lo, qint64 hi, bool exponentAllowed = true);

// True when the whole text (blanks around it allowed) is a number that Val
// reads whole: ExactOf has a value.
bool IsNumeric(const QString &text);

} // namespace Num
