/*
 * Converts the texts typed in a program row's condition, result and Operation 1/2 columns into the
 * integer codes sent to the controller, and converts codes back into text. ParseOperand splits a
 * text into a reference prefix and a number. codeOf then picks the column's coding: the condition
 * or result tables, or the OperandRule that ruleOf gives each command code. seekInputData chains
 * the two. DecodeOperand, DecodeCondition and DecodeResult reverse the mapping, and SentAsShown
 * runs a text both ways to tell whether it would read back unchanged.
 */
#include "prog/OperandCode.h"

#include "core/Num.h"

#include <array>
#include <cmath>

namespace ProgCode {
namespace {

// Used as a bound that any number ParseOperand accepts (at most 9e14) passes.
constexpr double kAny = 1e300;

// Searches kRefs linearly and returns the first entry whose prefix matches, or nullptr for an
// unknown prefix.
const RefDef *refOf(const QString &prefix)
{
    for (const RefDef &d : kRefs)
        if (prefix == QLatin1String(d.prefix))
            return &d;
    return nullptr;
}

// ---- the rules of the Operation columns -----------------------------------
using O = OperandRule;

// The default rule, given to columns a command does not use.
constexpr O zero() { return O{}; }

// A plain number within lo..hi times 1000, shown back within the same
// range; with `refs` the references coded by the reference table.
constexpr O plain(double lo, double hi, unsigned refs = 0, int32_t showLo = -1, int32_t showHi = -1)
{
    O r;
    r.refs = refs;
    r.plain = O::Plain::Scaled;
    r.lo = lo;
    r.hi = hi;
    // By default the show range is lo..hi times 1000, so plain(1, 999) shows 1000..999000; an
    // explicit showLo or showHi of 0 or more replaces it.
    r.showLo = showLo >= 0 ? showLo : int32_t(lo * 1000);
    r.showHi = showHi >= 0 ? showHi : int32_t(hi * 1000);
    return r;
}

// The number part of any text, within lo..hi, times scale.
constexpr O number(double lo, double hi, int32_t showLo, int32_t showHi, int scale = 1000)
{
    O r;
    // AsNumber makes a reference prefix outside refs code its number as a plain value. With
    // number(10, 2000, 1000, 255000, 100), "12.5" gives 1250.
    r.other = O::Other::AsNumber;
    r.plain = O::Plain::Scaled;
    r.lo = lo;
    r.hi = hi;
    r.scale = scale;
    r.showLo = showLo;
    r.showHi = showHi;
    return r;
}

// References only: the listed kinds by the table, any other prefix its
// bare number (or 0 with otherZero), a plain number 0.
constexpr O refsOnly(unsigned refs, bool otherZero = false)
{
    O r;
    r.refs = refs;
    // Zero codes an unlisted prefix as 0; Bare codes it as its own number.
    r.other = otherZero ? O::Other::Zero : O::Other::Bare;
    return r;
}

// kRr covers the R and r references; kReg adds PR.
constexpr unsigned kRr = RefR | Refr;
constexpr unsigned kReg = RefR | Refr | RefPR;
// Keeps plain show ranges just below kRefBase, so reference codes are never shown as plain
// numbers.
constexpr int32_t kBelowRefs = kRefBase - 1;

struct CommandRule {
    O op1, op2;
};

CommandRule ruleOf(int code)
{
    switch (code) {
    case 1:
    case 5:
        return {number(1, 15, 1000, 15000), zero()};
    case 2:
    case 3:
    case 4:
        return {plain(1, 999, kRr), plain(1, 999, kRr)};
    case 6:
        return {plain(1, 999, kRr), zero()};
    case 8:
        return {plain(1, 400, kRr), zero()};
    case 9:
        return {number(10, 2000, 1000, 255000, 100), zero()};
    case 10: {
        // Numbers in 0..999.999 are scaled, so 1.5 gives 1500; a number outside, such as 1500, is
        // sent as its bare whole number 1500.
        O r = plain(0, 999.999, kRr, 0, 999999);
        r.plain = O::Plain::ScaledElseBare;
        return {r, zero()};
    }
    case 11:
    case 14:
        return {number(-kAny, kAny, 0, kBelowRefs), zero()};
    case 12:
    case 13:
        return {plain(-kAny, kAny, kRr, 0, kBelowRefs), zero()};
    case 16:
    case 17:
        return {refsOnly(RefI | RefO | RefF | Reff), number(-kAny, kAny, 0, 999999)};
    case 18:
    case 19:
        return {refsOnly(RefO | RefF | Reff), refsOnly(RefO | RefF | Reff)};
    case 20:
    case 21:
        return {refsOnly(kRr, true), refsOnly(RefI | RefF | Reff)};
    case 22:
        return {plain(-kAny, kAny, kRr, 0, 255000), refsOnly(RefO | RefF | Reff)};
    case 23:
        return {plain(-kAny, kAny, kRr, 0, 99000), refsOnly(RefO | RefF | Reff)};
    case 24:
    case 25:
        return {plain(-kAny, kAny, kRr, 1000, 100000), zero()};
    case 39:
        return {number(1, 15, 1000, 15000), zero()};
    case 40:
    case 41:
        return {number(1, 4, 1000, 4000), plain(1, 999, kRr)};
    case 42:
        return {number(1, 15, 1000, 15000), plain(1, 999, kRr)};
    case 43:
        return {number(1, 4, 1000, 4000), zero()};
    case 44: {
        // showStep 1000 from showLo 0 shows only 0, 1000 and 2000, that is 0, 1 and 2; a code such
        // as 1500 reads back empty.
        O r = number(-kAny, kAny, 0, 2000);
        r.showStep = 1000;
        return {number(1, 4, 1000, 4000), r};
    }
    case 47:
    case 48:
        return {number(1, 15, 1000, 15000), refsOnly(RefI | RefO | RefF)};
    case 49:
    case 50:
    case 51:
    case 52:
        return {number(-kAny, kAny, 0, 1000000), number(-kAny, kAny, 0, 1000000)};
    case 53:
    case 54:
    case 55:
    case 56:
        return {number(-kAny, kAny, 0, kBelowRefs), number(-kAny, kAny, 0, 100000)};
    case 57:
        return {refsOnly(kReg, true), refsOnly(kReg, true)};
    default:
        break;
    }
    // For commands 27..38, Operation 1 is a register reference. Operation 2 is a reference or a
    // plain number, and signedFixed makes "-" code as kNegBase plus the value times 1000.
    if (code >= 27 && code <= 38) {
        O op2 = plain(-kAny, kAny, kReg, 0, kRefBase);
        op2.signedFixed = true;
        return {refsOnly(kReg, true), op2};
    }
    // 0, 7, 15, 26, 45, 46, 58 and above: no operand.
    return {zero(), zero()};
}

// Returns nullopt when Num::CLng cannot give an int32 for the product.
std::optional<int32_t> scaled(double N, int scale) { return Num::CLng(N * scale); }

// The 'g' format drops trailing zeros, so 1500 with scale 1000 shows "1.5".
QString shortest(double v) { return QString::number(v, 'g', 15); }

bool inShowRange(const OperandRule &r, int32_t v)
{
    // With showLo 0 and step 1000, v 2000 passes, while v 1500 fails because 1500 % 1000 is not 0.
    return v >= r.showLo && v <= r.showHi && (r.showStep <= 1 || (v - r.showLo) % r.showStep == 0);
}

} // namespace

OperandRule OperandRuleOf(int cmdCode, int col)
{
    const CommandRule r = ruleOf(cmdCode);
    if (col == kColOp1)
        return r.op1;
    if (col == kColOp2)
        return r.op2;
    // Columns other than Operation 1 and 2 get the empty rule.
    return zero();
}

bool UsesCondition(int c)
{
    // The condition column is used by commands 1..57, except 11, 14, 15, 45 and 46.
    return c >= 1 && c <= 57 && c != 11 && c != 14 && c != 15 && c != 45 && c != 46;
}

bool UsesResult(int c)
{
    return (c >= 1 && c <= 7) || c == 10 || (c >= 16 && c <= 19) || c == 24 || c == 25 || (c >= 27 && c <= 38)
           || c == 42 || c == 44 || c == 47 || c == 48 || c == 57;
}

std::optional<Operand> ParseOperand(const QString &text)
{
    Operand o;
    QString digits;
    // Checked before the one-letter prefixes, because 'P' is a prefix of its own.
    if (text.contains(QLatin1String("PR"))) {
        o.ref = true;
        o.prefix = QStringLiteral("PR");
        digits = text.mid(2);
    } else if (text.startsWith(QLatin1Char('/'))) {
        o.ref = true;
        o.prefix = text.left(2);
        digits = text.mid(2);
    } else if (!text.isEmpty() && QStringLiteral("FfRrPIOp-").contains(text.front())) {
        o.ref = true;
        o.prefix = text.left(1);
        digits = text.mid(1);
    } else {
        digits = text;
    }
    // One reading tells whether the number part is a number and what number
    // it is, so that no character counts for one and not for the other.
    const auto exact = Num::ExactOf(digits);
    if (!exact)
        return std::nullopt;
    const double v = exact->toDouble();
    // Four decimals, as the controller's tool always kept them; beyond the
    // range such a number can hold the text is no number.
    if (!std::isfinite(v) || std::abs(v) > 9e14)
        return std::nullopt;
    // exact keeps the full reading that SentAsShown compares; N is that value rounded half-even to
    // four decimals.
    o.exact = *exact;
    o.N = Num::RoundHalfEven(v * 10000.0) / 10000.0;
    return o;
}

std::optional<int32_t> CodeCondition(bool ref, const QString &prefix, int32_t n)
{
    // A plain number in the condition column codes as 0.
    if (!ref)
        return 0;
    static const struct {
        const char *prefix;
        int32_t offset, count;
    } kinds[] = {{"I", 0, 18},      {"O", 20, 16},    {"F", 99, 100},    {"f", 199, 50},
                 {"/I", 1000, 18},  {"/O", 1020, 16}, {"/F", 1099, 100}, {"/f", 1199, 50}};
    // "/O3" gives 1020 + 3 = 1023, "I19" is out of range and gives nullopt, and an unlisted prefix
    // such as "R" gives 0.
    for (const auto &k : kinds) {
        if (prefix == QLatin1String(k.prefix)) {
            if (n < 1 || n > k.count)
                return std::nullopt;
            return k.offset + n;
        }
    }
    return 0;
}

namespace {
// The references the Result column codes by its own table.
const struct ResultKind {
    const char *prefix;
    int32_t offset, count;
} kResultKinds[] = {{"O", 20, 16}, {"F", 99, 100}, {"f", 199, 50}};
} // namespace

std::optional<int32_t> CodeResult(bool ref, const QString &prefix, int32_t n)
{
    if (!ref)
        return 0;
    for (const auto &k : kResultKinds) {
        if (prefix == QLatin1String(k.prefix)) {
            if (n < 1 || n > k.count)
                return std::nullopt;
            return k.offset + n;
        }
    }
    // An unlisted prefix such as "R7" codes as its bare number 7, unlike CodeCondition, which
    // gives 0.
    return n;
}

namespace {

// The code of an operand read by ParseOperand.
std::optional<int32_t> codeOf(int cmdCode, int col, const Operand &o)
{
    const auto n = Num::CLng(o.N);
    // A number that Num::CLng cannot convert makes the whole text uncodable.
    if (!n)
        return std::nullopt;
    // A condition or result column that the command does not use codes as 0.
    if (col == kColCondition)
        return UsesCondition(cmdCode) ? CodeCondition(o.ref, o.prefix, *n) : std::optional<int32_t>(0);
    if (col == kColResult)
        return UsesResult(cmdCode) ? CodeResult(o.ref, o.prefix, *n) : std::optional<int32_t>(0);
    if (col != kColOp1 && col != kColOp2)
        return 0;

    const OperandRule r = OperandRuleOf(cmdCode, col);
    bool asPlain = !o.ref;
    if (o.ref) {
        const RefDef *d = refOf(o.prefix);
        // A listed reference within its count codes as kRefBase + offset + n; out of count gives
        // nullopt.
        if (d && (r.refs & d->kind)) {
            if (*n < 1 || *n > d->count)
                return std::nullopt;
            return kRefBase + d->offset + *n;
        }
        if (r.signedFixed && o.prefix == QLatin1String("-")) {
            // Coded the way the decoder shows it, so a program read from
            // the controller goes back unchanged.
            const auto m = scaled(o.N, 1000);
            // Rejects a magnitude whose sum with kNegBase would pass INT32_MAX.
            if (!m || *m > INT32_MAX - kNegBase)
                return std::nullopt;
            return kNegBase + *m;
        }
        // Any other prefix follows the rule's Other: 0, the bare number, or a fall-through to the
        // plain coding below.
        switch (r.other) {
        case OperandRule::Other::Zero:
            return 0;
        case OperandRule::Other::Bare:
            return *n;
        case OperandRule::Other::AsNumber:
            asPlain = true;
            break;
        }
    }
    if (!asPlain)
        return 0;
    // Out of range, Scaled sends 0 and ScaledElseBare sends the bare number.
    const bool inRange = o.N >= r.lo && o.N <= r.hi;
    switch (r.plain) {
    case OperandRule::Plain::Zero:
        return 0;
    case OperandRule::Plain::Scaled:
        return inRange ? scaled(o.N, r.scale) : std::optional<int32_t>(0);
    case OperandRule::Plain::ScaledElseBare:
        return inRange ? scaled(o.N, r.scale) : std::optional<int32_t>(*n);
    }
    return 0;
}

} // namespace

std::optional<int32_t> seekInputData(int cmdCode, int col, const QString &text)
{
    const auto o = ParseOperand(text);
    if (!o)
        return std::nullopt;
    return codeOf(cmdCode, col, *o);
}

Disp DecodeOperand(int cmdCode, int col, int32_t v)
{
    if (col == kColCondition)
        return DecodeCondition(v);
    if (col == kColResult)
        return DecodeResult(v);
    const OperandRule r = OperandRuleOf(cmdCode, col);
    // Reference codes are tried first: kRefBase + offset + 5 shows that kind's prefix and "5".
    for (const RefDef &d : kRefs) {
        const int32_t n = v - kRefBase - d.offset;
        if ((r.refs & d.kind) && n >= 1 && n <= d.count)
            return {QString::fromLatin1(d.prefix), QString::number(n)};
    }
    // Codes 0..kNegBase-1 show v/1000 to three decimals, so 2500 shows "2.500". Codes
    // kNegBase..kRefBase show "-" and the magnitude. Anything else shows empty.
    if (r.signedFixed) {
        if (v >= 0 && v < kNegBase)
            return {QString(), Num::Fixed(v / 1000.0, 3)};
        if (v >= kNegBase && v <= kRefBase)
            return {QStringLiteral("-"), Num::Fixed((v - kNegBase) / 1000.0, 3)};
        return {};
    }
    const bool showsPlain = r.plain != OperandRule::Plain::Zero;
    // A code outside the show range shows empty rather than a number the coder would not give
    // back.
    if (showsPlain && inShowRange(r, v))
        return {QString(), shortest(double(v) / r.scale)};
    return {};
}

Disp DecodeCondition(int32_t v)
{
    static const struct {
        const char *prefix;
        int32_t lo, hi, offset;
    } kinds[] = {{"I", 1, 18, 0},          {"O", 21, 36, 20},        {"F", 100, 199, 99},
                 {"f", 200, 249, 199},     {"/I", 1001, 1018, 1000}, {"/O", 1021, 1036, 1020},
                 {"/F", 1100, 1199, 1099}, {"/f", 1200, 1249, 1199}};
    // 0 shows empty. The ranges mirror CodeCondition's offset+1..offset+count, so 1023 shows "/O"
    // "3"; an unmatched code shows as a bare number.
    if (v == 0)
        return {};
    for (const auto &k : kinds)
        if (v >= k.lo && v <= k.hi)
            return {QString::fromLatin1(k.prefix), QString::number(v - k.offset)};
    return {QString(), QString::number(v)};
}

Disp DecodeResult(int32_t v)
{
    static const struct {
        const char *prefix;
        int32_t lo, hi, offset;
    } kinds[] = {{"O", 21, 36, 20}, {"F", 100, 199, 99}, {"f", 200, 249, 199}};
    // Only O, F and f have prefixes here; code 5 shows as the bare "5".
    if (v == 0)
        return {};
    for (const auto &k : kinds)
        if (v >= k.lo && v <= k.hi)
            return {QString::fromLatin1(k.prefix), QString::number(v - k.offset)};
    return {QString(), QString::number(v)};
}

bool TakesOperand(int cmdCode, int col)
{
    if (col == kColCondition)
        return UsesCondition(cmdCode);
    if (col == kColResult)
        return UsesResult(cmdCode);
    if (col != kColOp1 && col != kColOp2)
        return false;
    const OperandRule r = OperandRuleOf(cmdCode, col);
    // The column takes an operand when its rule codes references, other prefixes or plain numbers.
    return r.refs != 0 || r.other != OperandRule::Other::Zero || r.plain != OperandRule::Plain::Zero;
}

bool SentAsShown(int cmdCode, int col, const QString &text)
{
    // The one reading of the text gives the code and is compared.
    const auto a = ParseOperand(text.isEmpty() ? QStringLiteral("0") : text);
    // A text that does not parse or code is reported as not sent as shown.
    const auto code = a ? codeOf(cmdCode, col, *a) : std::nullopt;
    if (!code)
        return false;
    // An empty cell read back stands for code 0, as an empty typed one.
    const QString back = DecodeOperand(cmdCode, col, *code).text();
    const auto b = ParseOperand(back.isEmpty() ? QStringLiteral("0") : back);
    // Exactly: 0.99995 is sent as 1 and reads back so, which the four
    // decimals the coder keeps would not tell apart.
    return b && a->ref == b->ref && a->prefix == b->prefix && a->exact == b->exact;
}

} // namespace ProgCode
