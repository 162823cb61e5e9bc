/*
 * Holds the rule table for the parameter window's typed boxes and the functions the window calls
 * on a key press, on Enter, on focus loss and for the status-bar hint. Every function starts from
 * RuleOf, which looks up a box's row in kRules. EnterFocus repeats EnterTarget until the caller's
 * predicate accepts a place. RangeKeeps and InputRangeHint both get their limits from BoxLimits,
 * which passes the axis's LEAD only to fields whose limits follow it. StrokeLeaves and ZoneLeaves
 * read LEAD and PULSE from the form, turn the millimetre text into pulses and rewrite both boxes.
 */
#include "paradata/ParaInput.h"

#include "core/AppState.h"
#include "core/Num.h"
#include "paradata/UnitConv.h"
#include "platform/StringTable.h"

#include <cmath>

namespace ParaInput {

namespace {

using ParaForm::Face;
using D = Chars;
using L = OnLeave;

// The input-range hint's words, as the position grid's hint has them.
constexpr int kInputRangeText = 50;
constexpr int kRangeToText = 51;
// String-table index of the unit that InputRangeHint appends after the upper bound of a millimetre
// box.
constexpr int kMillimetreUnitText = 230;

// RuleOf scans these rows in order, so the first row for a box wins. The Enter chain runs from
// HOME OFFSET through the sections and comes back to it from LS TIMER. Only the txtOneAxis row
// sets lengthIgnoresSelection.
const BoxRule kRules[] = {
    {Ctl::txtHomeOffset, D::Digits, 5, L::Range, true, Ctl::txtHomePush},
    {Ctl::txtHomePush, D::Digits, 3, L::Range, false, Ctl::txtHomeVel},
    {Ctl::txtHomeVel, D::Digits, 3, L::Range, false, Ctl::txtHomeOfsVel},
    {Ctl::txtHomeOfsVel, D::Digits, 3, L::Range, false, Ctl::txtHomePushVel},
    {Ctl::txtHomePushVel, D::Digits, 3, L::Range, false, Ctl::txtHomeOrder},
    // 0 too: the check allows 0 to 4, and 0 is the standard value.
    {Ctl::txtHomeOrder, D::Digits, 1, L::Range, false, Ctl::txtAxisStroke},
    {Ctl::txtAxisStroke, D::Digits, 6, L::Range, true, Ctl::txtAxisLead},
    {Ctl::txtAxisMmStroke, D::DigitsPoint, 7, L::Millimetre, false, Ctl::txtAxisLead},
    {Ctl::txtAxisLead, D::Digits, 3, L::Range, false, Ctl::txtAxisPulse},
    {Ctl::txtAxisPulse, D::Digits, 5, L::Range, true, Ctl::comboAxisAutoDrv},
    // Three digits: a LEAD of 3 or more allows 150 and up.
    {Ctl::txtJogHighVel, D::Digits, 3, L::Range, false, Ctl::txtAxisStroke},
    {Ctl::txtPgAlarm, D::Digits, 5, L::Range, true, Ctl::txtHomeOut},
    {Ctl::txtHomeOut, D::Digits, 2, L::None, false, Ctl::comboEtcGrpEnable},
    {Ctl::txtSmTimeoutTimer, D::Digits, 3, L::Range, false, Ctl::comboZoneEnable},
    {Ctl::txtMmZone1, D::DigitsPoint, 7, L::Millimetre, false, Ctl::txtMmZone2},
    {Ctl::txtMmZone2, D::DigitsPoint, 7, L::Millimetre, false, Ctl::txtInpLimit},
    {Ctl::txtInpLimit, D::Digits, 3, L::Range, false, Ctl::txtPushHoldTime},
    // Enter after the last axis: the SP AXIS list or "1. OFFSET" (below).
    {Ctl::txtPushHoldTime, D::Digits, 3, L::Range, false, Ctl::comboOneAxis},
    {Ctl::txtAutoStartPrgNo, D::Digits, 3, L::Range, false, Ctl::optStopPause},
    {Ctl::txtOneAxis, D::Digits, 2, L::None, false, Ctl::txtPgCheckTimer, true},
    {Ctl::txtPgCheckTimer, D::Digits, 3, L::Range, false, Ctl::txtLsSerchTimer},
    {Ctl::txtLsSerchTimer, D::Digits, 3, L::Range, false, Ctl::txtHomeOffset},
};

// Digits pass for either character set. A point passes only in DigitsPoint boxes. Every other key
// is refused, so a minus sign can never be typed.
bool charAllowed(Chars chars, int key)
{
    if (key >= '0' && key <= '9')
        return true;
    if (key == '.')
        return chars == Chars::DigitsPoint;
    return false;
}

// The hidden pulse box is never focused: its visible twin takes Enter.
Place visible(Place p)
{
    // Enter that would land on the pulse STROKE box goes to the millimetre STROKE box of the same
    // axis instead.
    if (p.ctl == Ctl::txtAxisStroke)
        p.ctl = Ctl::txtAxisMmStroke;
    return p;
}

} // namespace

const BoxRule *RuleOf(Ctl c)
{
    for (const BoxRule &r : kRules)
        if (r.box == c)
            return &r;
    return nullptr;
}

int FilterKey(const BoxRule &r, int key, int textLength, int selectionLength)
{
    if (key == kEnter)
        return 0;
    // Typing replaces a selection, so the length limit normally applies only when nothing is
    // selected. A rule with lengthIgnoresSelection applies it even when text is selected.
    const bool lengthTest = r.lengthIgnoresSelection || selectionLength == 0;
    // Backspace is the only key exempt, so a full box can still be shortened. Example: maxChars 3
    // with text "150" refuses '7' but accepts Backspace. Tab in a full box is refused here too.
    if (lengthTest && textLength >= r.maxChars && key != kBackspace)
        return 0;
    if (key == kBackspace || key == kTab || charAllowed(r.chars, key))
        return key;
    return 0;
}

Place EnterTarget(Ctl c, int axis, bool spUnlocked, bool pgTimerEnabled)
{
    const BoxRule *r = RuleOf(c);
    // A control without a rule keeps the focus where it is.
    if (!r)
        return {c, axis};
    // Per-axis fields step through axis indexes 0..3 first. Example: Enter in axis index 1's LEAD
    // box goes to axis index 2's LEAD box.
    if (ParaForm::Info(c).perAxis && axis < 3)
        return visible({c, axis + 1});
    // After axis index 3, or from a single box, the focus goes to the rule's next control at axis
    // index 0.
    Ctl next = r->next;
    // While SP is locked, Enter from HOLD TIME skips the special section and wraps to HOME OFFSET.
    if (c == Ctl::txtPushHoldTime && !spUnlocked)
        next = Ctl::txtHomeOffset;
    // When the PG timer is disabled, Enter from the one-axis box also wraps to HOME OFFSET.
    if (c == Ctl::txtOneAxis && !pgTimerEnabled)
        next = Ctl::txtHomeOffset;
    return visible({next, 0});
}

std::optional<Place> EnterFocus(Ctl c, int axis, bool spUnlocked, bool pgTimerEnabled,
                                const std::function<bool(const Place &)> &canFocus)
{
    Place at{c, axis};
    // Every box of every axis at most once: the order is a cycle.
    for (int step = 0; step < ParaForm::kCtlCount * 4; ++step) {
        const Place next = EnterTarget(at.ctl, at.axis, spUnlocked, pgTimerEnabled);
        if (canFocus(next))
            return next;
        // The walk stops on a control without a rule, because EnterTarget would return it
        // unchanged every time. It also stops on a step that does not move.
        if (!RuleOf(next.ctl) || next == at)
            return std::nullopt;
        at = next;
    }
    // Reached only when the walk runs past its bound without finding a place.
    return std::nullopt;
}

namespace {

// The LEAD of an axis's LEAD box, when it holds one the check allows.
std::optional<int> leadOf(const Face &f, int axis)
{
    // These are the limits of the LEAD field itself, asked for without a lead.
    const auto allowed = ParaForm::CheckLimits(Ctl::txtAxisLead, std::nullopt);
    if (!allowed)
        return std::nullopt;
    // The bounds are rounded inward to whole numbers. Text outside them, or not a whole number,
    // gives no lead.
    const auto lead = Num::WholeOf(f.Text(Ctl::txtAxisLead, axis), qint64(std::ceil(allowed->min)),
                                   qint64(std::floor(allowed->max)));
    if (!lead)
        return std::nullopt;
    return int(*lead);
}

} // namespace

std::optional<ParaForm::Limits> BoxLimits(const Face &f, Ctl box, int axis)
{
    // Limits are looked up for the field that ShownField maps the box to, so the millimetre STROKE
    // box is checked against a limit in pulses.
    const Ctl field = ParaForm::ShownField(box);
    // Only fields whose limits follow LEAD receive the lead. An empty or disallowed LEAD passes
    // nothing.
    return ParaForm::CheckLimits(field, ParaForm::LimitsFollowLead(field) ? leadOf(f, axis) : std::nullopt);
}

bool RangeKeeps(const Face &f, Ctl box, int axis)
{
    const BoxRule *r = RuleOf(box);
    // Boxes without a Range check on leaving, and boxes with unknown limits, always keep their
    // text.
    if (!r || r->leave != OnLeave::Range)
        return true;
    const auto limits = BoxLimits(f, box, axis);
    if (!limits)
        return true;
    const double v = Num::Val(f.Text(box, axis));
    std::optional<int32_t> n;
    // Wide boxes convert to 32 bits and the others to 16. A failed conversion leaves n empty, so
    // the text is refused.
    if (r->wide)
        n = Num::CLng(v);
    else if (const auto s = Num::CInt(v))
        n = *s;
    return n && *n >= limits->min && *n <= limits->max;
}

namespace {

struct AxisScale {
    int32_t lead;
    int32_t ppr;
};

// LEAD and PULSE of the axis's boxes; nothing when either is empty.
std::optional<AxisScale> scaleOf(const Face &f, int axis)
{
    // Text that is not empty but does not parse becomes 0 rather than nothing.
    const QString lead = f.Text(Ctl::txtAxisLead, axis).trimmed();
    const QString ppr = f.Text(Ctl::txtAxisPulse, axis).trimmed();
    if (lead.isEmpty() || ppr.isEmpty())
        return std::nullopt;
    return AxisScale{Num::LongOf(lead).value_or(0), Num::LongOf(ppr).value_or(0)};
}

// The box's value cut to three decimals; nothing when it is no number.
std::optional<double> cutValue(const Face &f, Ctl box, int axis)
{
    const QString t = f.Text(box, axis).trimmed();
    if (!Num::IsNumeric(t))
        return std::nullopt;
    return ParaForm::CutMm3(Num::Val(t));
}

// Pulse box and millimetre box from m'; false when the axis's LEAD / PULSE
// cannot convert.
bool convert(Face &f, Ctl pulseBox, Ctl mmBox, int axis, const AxisScale &sc, double cut, bool roundUp)
{
    // Both conversions must succeed before either box is written, so a failure leaves both boxes
    // as they were.
    const auto pulses = UnitConv::MmToPulse(sc.lead, sc.ppr, ValueCell(cut));
    const auto snapped = UnitConv::RoundMmToPulseUnit(sc.lead, roundUp ? 1 : 0, sc.ppr, ValueCell(cut));
    if (!pulses || !snapped)
        return false;
    f.SetText(pulseBox, axis, ValueCell(*pulses).toString());
    f.SetText(mmBox, axis, ParaForm::MmText(*snapped));
    return true;
}

// True when the millimetre box shows what the display writes for the
// pulse box's value at the axis's LEAD and PULSE: nothing was typed over it.
bool showsPulses(const Face &f, Ctl pulseBox, Ctl mmBox, int axis, const AxisScale &sc)
{
    const QString pulses = f.Text(pulseBox, axis).trimmed();
    // A pulse text that is not empty and not numeric counts as typed over, so the conversion goes
    // ahead.
    if (!pulses.isEmpty() && !Num::IsNumeric(pulses))
        return false;
    return ParaForm::MmTextShowsPulses(f.Text(mmBox, axis), sc.lead, sc.ppr, ValueCell(Num::Val(pulses)));
}

} // namespace

MmResult StrokeLeaves(Face &f, int axis, bool roundUp)
{
    // An axis outside 0..3, or one that is not used, is left alone.
    if (axis < 0 || axis > 3 || App().AxisNotUsed[axis])
        return MmResult::Nothing;
    const auto sc = scaleOf(f, axis);
    if (!sc) {
        f.SetText(Ctl::txtAxisMmStroke, axis, QString());
        return MmResult::NeedLeadPulse;
    }
    // Skipping a box that still shows its pulse value stops repeated focus passes from drifting
    // the pulses through rounding.
    if (showsPulses(f, Ctl::txtAxisStroke, Ctl::txtAxisMmStroke, axis, *sc))
        return MmResult::Nothing;
    const auto cut = cutValue(f, Ctl::txtAxisMmStroke, axis);
    if (!cut)
        return MmResult::Nothing;
    return convert(f, Ctl::txtAxisStroke, Ctl::txtAxisMmStroke, axis, *sc, *cut, roundUp) ? MmResult::Converted
                                                                                          : MmResult::Nothing;
}

MmResult ZoneLeaves(Face &f, int zone, int axis, bool roundUp)
{
    if (axis < 0 || axis > 3 || App().AxisNotUsed[axis])
        return MmResult::Nothing;
    // Any zone number other than 2 is treated as zone 1.
    const Ctl mmBox = zone == 2 ? Ctl::txtMmZone2 : Ctl::txtMmZone1;
    const Ctl pulseBox = zone == 2 ? Ctl::txtZoneSet2 : Ctl::txtZoneSet1;
    const auto sc = scaleOf(f, axis);
    if (!sc) {
        f.SetText(mmBox, axis, QString());
        return MmResult::NeedLeadPulse;
    }
    if (showsPulses(f, pulseBox, mmBox, axis, *sc))
        return MmResult::Nothing;
    // With STROKE empty there is no bound to check against, so the zone text is kept as typed.
    if (f.Text(Ctl::txtAxisMmStroke, axis).trimmed().isEmpty())
        return MmResult::NeedStroke;
    // The stroke as its own box takes it, not rounded to whole millimetres:
    // a zone at the stroke's end lies within it.
    const auto limit = cutValue(f, Ctl::txtAxisMmStroke, axis);
    const auto cut = cutValue(f, mmBox, axis);
    if (!limit || !cut)
        return MmResult::Nothing;
    // Example: with STROKE 100, a zone of 100.5 or -1 is emptied, while 0 and 100 are converted.
    if (*cut < 0 || *cut > *limit) {
        f.SetText(mmBox, axis, QString());
        return MmResult::OutOfStroke;
    }
    return convert(f, pulseBox, mmBox, axis, *sc, *cut, roundUp) ? MmResult::Converted : MmResult::Nothing;
}

QString InputRangeHint(const Face &f, Ctl box, int axis)
{
    const BoxRule *r = RuleOf(box);
    if (!r)
        return {};
    QString lo, hi, unit;
    if (r->leave == OnLeave::Millimetre) {
        // A millimetre box can express its limits only once LEAD and PULSE are known.
        const auto sc = scaleOf(f, axis);
        if (!sc)
            return {};
        std::optional<double> top;
        if (box == Ctl::txtAxisMmStroke) {
            // The check's limit is in pulses.
            if (const auto limits = BoxLimits(f, box, axis))
                top = UnitConv::PulseToMm(sc->lead, sc->ppr, ValueCell(limits->max));
        } else {
            // A zone box's top is the STROKE box's own millimetre value.
            top = cutValue(f, Ctl::txtAxisMmStroke, axis);
        }
        if (!top)
            return {};
        lo = ParaForm::MmText(0).trimmed();
        hi = ParaForm::MmText(*top).trimmed();
        unit = Platform::ResText(kMillimetreUnitText);
    } else {
        const auto limits = BoxLimits(f, box, axis);
        // A field whose limits follow LEAD shows no hint until its LEAD box holds an allowed
        // value, so the fallback range is never shown.
        if (!limits || (ParaForm::LimitsFollowLead(ParaForm::ShownField(box)) && !leadOf(f, axis)))
            return {};
        lo = QString::number(limits->min);
        hi = QString::number(limits->max);
    }
    // Example: limits 1..150 give the range word, "1", the joining word and "150". Only millimetre
    // boxes add a unit.
    return Platform::ResText(kInputRangeText) + lo + Platform::ResText(kRangeToText) + hi + unit;
}

} // namespace ParaInput
