/*
 * Turns text into numbers and numbers into text. LeadingVal and Val read the leading number of a
 * text, loosely: blanks anywhere, an &H hex form, or an E or D exponent. ExactOf reads a whole
 * trimmed text into a Decimal of digits, a power-of-ten exponent and a sign, with trailing zeros
 * folded into the exponent. IsNumeric and WholeOf build on ExactOf and toWhole. The rounding
 * helpers feed CInt, CLng and Fixed, and Plain and Str format both Decimal and double values.
 */
#include "core/Num.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace Num {

// Stops at the first character that cannot extend the number, so "12x" gives 12, and " 1 2" reads
// as 12 once the blanks are gone; nothing when no digit is read or the value is not finite.
std::optional<double> LeadingVal(const QString &text)
{
    // Blanks are skipped anywhere, as the value-of-text conversion does.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            s += c;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (n >= 2 && s[0] == QLatin1Char('&') && (s[1] == QLatin1Char('H') || s[1] == QLatin1Char('h'))) {
        i = 2;
        qint64 v = 0;
        bool any = false;
        // Reading stops once the value reaches 2^40, which keeps it far from qint64 overflow;
        // later digits are left unread, and "&H" alone gives nothing.
        while (i < n && std::isxdigit(static_cast<unsigned char>(s[i].toLatin1())) && v < (qint64(1) << 40)) {
            v = v * 16 + QString(s[i]).toInt(nullptr, 16);
            ++i;
            any = true;
        }
        if (!any)
            return std::nullopt;
        return double(v);
    }
    QString num;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        num += s[i++];
    bool digits = false;
    // The unicode < 128 test keeps only ASCII digits, since isDigit also accepts digits of other
    // scripts.
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) { num += s[i++]; digits = true; }
    if (i < n && s[i] == QLatin1Char('.')) {
        num += s[i++];
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) { num += s[i++]; digits = true; }
    }
    // A sign or a point alone ("-", ".") is no number; ".5" gives 0.5.
    if (!digits)
        return std::nullopt;
    if (i < n && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e') || s[i] == QLatin1Char('D') || s[i] == QLatin1Char('d'))) {
        QString e = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            e += s[j++];
        bool ed = false;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) { e += s[j++]; ed = true; }
        if (ed)
            num += e;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    // A value beyond a double's range, such as "1e999", gives nothing instead of an infinity.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double Val(const QString &text) { return LeadingVal(text).value_or(0.0); }

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2 (floor -3, and
// fmod(-3, 2) is -1, so f + 1). Non-finite values pass through.
double RoundHalfEven(double v)
{
    if (!std::isfinite(v))
        return v;
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5)
        return f + 1.0;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

std::optional<int16_t> CInt(double v)
{
    const double r = RoundHalfEven(v);
    if (!std::isfinite(r) || r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> CLng(double v)
{
    const double r = RoundHalfEven(v);
    if (!std::isfinite(r) || r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(r);
}

// std::round already takes halves away from zero; the 1e-9 nudge away from zero only matters for
// products just short of a half. With 0 decimals, 2.5 gives 3 and -2.5 gives -3.
double RoundHalfAway(double v, int decimals)
{
    const double p = std::pow(10.0, decimals);
    // The small nudge keeps values such as 100.005 (stored a hair below)
    // from rounding the wrong way.
    const double scaled = v * p;
    const double r = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9));
    return r / p;
}

QString Fixed(double v, int decimals)
{
    double r = RoundHalfAway(v, decimals);
    if (r == 0)
        r = 0;   // -0 shows as 0
    return QString::number(r, 'f', decimals);
}

namespace {
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
} // namespace

// Only blanks at the ends are trimmed. A second point or any other character ends the digits, and
// only an e or d exponent may follow (and only when exponentAllowed). Example: "12.50" gives all
// "1250" and afterPoint 2, so exponent -2, and chopping one zero leaves digits "125" with exponent
// -1.
std::optional<Decimal> ExactOf(const QString &text, bool exponentAllowed)
{
    qsizetype i = 0;
    qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    Decimal d;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        d.negative = text[i++] == QLatin1Char('-');
    QByteArray all;   // every digit, the point left out
    all.reserve(n - i);
    int afterPoint = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            all += char(c.unicode());
            if (point)
                ++afterPoint;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (all.isEmpty())
        return std::nullopt;
    qint64 exponent = 0;
    if (i < n) {
        const QChar e = text[i].toLower();
        if (!exponentAllowed || (e != QLatin1Char('e') && e != QLatin1Char('d')))
            return std::nullopt;
        ++i;
        bool minus = false;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            minus = text[i++] == QLatin1Char('-');
        // Unlike LeadingVal, "1e" or "1e+" is no number here.
        if (i >= n)
            return std::nullopt;
        for (; i < n; ++i) {
            if (!isAsciiDigit(text[i]))
                return std::nullopt;
            // Far beyond any double: the text is no number either way.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i].unicode() - '0');
        }
        if (minus)
            exponent = -exponent;
    }
    exponent -= afterPoint;
    qsizetype lead = 0;
    while (lead < all.size() && all[lead] == '0')
        ++lead;
    all = all.mid(lead);
    while (!all.isEmpty() && all.back() == '0') {
        all.chop(1);
        ++exponent;
    }
    // Any zero, including "-0" and "0.000", becomes the default Decimal, which drops the sign.
    if (all.isEmpty()) {
        d = Decimal{};
        return d;
    }
    // Far beyond what a double holds: no number (and no long conversion).
    const qint64 magnitude = exponent + all.size();
    // magnitude counts the places before the point: "1e500" gives 501, over the limit, so nothing.
    if (magnitude > 400 || magnitude < -400)
        return std::nullopt;
    d.digits = all;
    d.exponent = int(exponent);
    // Near the ends of a double's range the conversion decides; well inside
    // them every number is one.
    if ((magnitude > 300 || magnitude < -300) && !std::isfinite(d.toDouble()))
        return std::nullopt;
    return d;
}

// Builds a text such as "-125e-1" and converts it; NaN when the conversion refuses it.
double Decimal::toDouble() const
{
    if (digits.isEmpty())
        return 0.0;
    const QByteArray text = (negative ? QByteArray("-") : QByteArray()) + digits + 'e' + QByteArray::number(exponent);
    bool ok = false;
    const double v = text.toDouble(&ok);
    // What Val reads as no number (beyond a double either way) is none here.
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

std::optional<qint64> Decimal::toWhole() const
{
    if (!isWhole())
        return std::nullopt;
    // Allowing at most 18 places keeps the value below 10^18, within qint64. Example: digits "125"
    // with exponent 2 gives 12500.
    if (digits.size() + exponent > 18)
        return std::nullopt;
    qint64 v = 0;
    for (char c : digits)
        v = v * 10 + (c - '0');
    for (int k = 0; k < exponent; ++k)
        v *= 10;
    return negative ? -v : v;
}

Decimal Decimal::scaled(int power) const
{
    Decimal d = *this;
    // A zero keeps exponent 0, so every zero keeps one form.
    if (!d.isZero())
        d.exponent += power;
    return d;
}

// Examples: digits "125" give "12500" with exponent 2, "12.5" with -1 (beforePoint 2) and "0.0125"
// with -4 (beforePoint -1).
QString Plain(const Decimal &d)
{
    if (d.isZero())
        return QStringLiteral("0");
    const QString digits = QString::fromLatin1(d.digits);
    QString s = d.negative ? QStringLiteral("-") : QString();
    const qsizetype beforePoint = digits.size() + d.exponent;
    if (d.exponent >= 0)
        s += digits + QString(d.exponent, QLatin1Char('0'));
    else if (beforePoint > 0)
        s += digits.left(beforePoint) + QLatin1Char('.') + digits.mid(beforePoint);
    else
        s += QStringLiteral("0.") + QString(-beforePoint, QLatin1Char('0')) + digits;
    return s;
}

// A non-negative value gets a leading blank where a minus sign would stand.
QString Str(const Decimal &d) { return d.negative ? Plain(d) : QLatin1Char(' ') + Plain(d); }

bool IsNumeric(const QString &text) { return ExactOf(text).has_value(); }

QString Str(double v)
{
    if (v == 0)
        v = 0;   // no "-0"
    // Fifteen significant digits; 'g' switches to an exponent for very large or very small values.
    const QString digits = QString::number(v, 'g', 15);
    return v < 0 ? digits : QLatin1Char(' ') + digits;
}

QString Plain(double v)
{
    if (v == 0)
        v = 0;   // no "-0"
    // Shortest digits that read back as the same double, always without an exponent: 0.1 gives
    // "0.1" and 1e20 gives "100000000000000000000".
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

// Unlike Item::wholeNumber, "2.0" is taken here, and with exponentAllowed "1e3" gives 1000; a
// whole value outside lo..hi gives nothing.
std::optional<qint64> WholeOf(const QString &text, qint64 lo, qint64 hi, bool exponentAllowed)
{
    const std::optional<Decimal> d = ExactOf(text, exponentAllowed);
    if (!d.has_value())
        return std::nullopt;
    const std::optional<qint64> whole = d->toWhole();
    if (!whole.has_value() || whole.value() < lo || whole.value() > hi)
        return std::nullopt;
    return whole;
}

} // namespace Num
