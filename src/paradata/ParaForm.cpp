/*
 * Moves parameter values between the parameter window's fields and the shared parameter state,
 * reading and writing the fields only through the Face interface. ShowParameters writes the state
 * into the fields and marks what the range check refuses. TakeInParameterValues reads the fields
 * through FieldReader into working copies, and it commits them only when every text is fit. It
 * then rebuilds the pulse values from any millimetre field that was typed over.
 * CheckParametersPresent sets ParaLastAxis, which both TakeInParameterValues and FirstRefusedField
 * read, so it has to run before them. The range tables drive RefusedFields, CheckLimits and
 * LimitsFollowLead alike.
 */
#include "paradata/ParaForm.h"

#include "core/AppState.h"
#include "core/FixedText.h"
#include "core/Num.h"
#include "paradata/UnitConv.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace ParaForm {

namespace {

// Info and CtlByName index this table by the control's position, so its entries must stay in the
// same order as the Ctl enumerators.
constexpr CtlInfo kInfo[kCtlCount] = {
    {"txtHomeOffset", true, Kind::Text},     {"txtHomePush", true, Kind::Text},
    {"txtHomeVel", true, Kind::Text},        {"txtHomeOfsVel", true, Kind::Text},
    {"txtHomePushVel", true, Kind::Text},    {"txtHomeOrder", true, Kind::Text},
    {"txtAxisStroke", true, Kind::Text},     {"txtAxisMmStroke", true, Kind::Text},
    {"txtAxisLead", true, Kind::Text},       {"txtAxisPulse", true, Kind::Text},
    {"txtJogHighVel", true, Kind::Text},     {"comboAxisAutoDrv", true, Kind::List},
    {"comboEtcVkOrQz", true, Kind::List},    {"txtActuator", true, Kind::Text},
    {"comboActSize", true, Kind::EditList},  {"comboActSpeed", true, Kind::EditList},
    {"comboActStroke", true, Kind::EditList}, {"comboPgFunc", true, Kind::List},
    {"txtPgAlarm", true, Kind::Text},        {"comboZoneEnable", true, Kind::List},
    {"txtZoneSet1", true, Kind::Text},       {"txtMmZone1", true, Kind::Text},
    {"txtZoneSet2", true, Kind::Text},       {"txtMmZone2", true, Kind::Text},
    {"txtInpLimit", true, Kind::Text},       {"txtPushHoldTime", true, Kind::Text},
    {"txtPgCheckTimer", true, Kind::Text},   {"txtLsSerchTimer", true, Kind::Text},
    {"comboSoftLimit", true, Kind::List},    {"comboM0Disable", true, Kind::List},
    {"txtHomeOut", false, Kind::Text},       {"comboEtcGrpEnable", false, Kind::List},
    {"comboSmInTimer", false, Kind::List},   {"txtSmTimeoutTimer", false, Kind::Text},
    {"txtAutoStartPrgNo", false, Kind::Text}, {"comboOneAxis", false, Kind::List},
    {"txtOneAxis", false, Kind::Text},       {"comboAutoHome", false, Kind::List},
    {"optEmgLogic", false, Kind::Option},    {"optAlarmAutoClear", false, Kind::Option},
    {"optStopPause", false, Kind::Option},   {"optPosPrg", false, Kind::Option},
};

QString num(int32_t v) { return QString::number(v); }

// A list shows the entry of its value; a value that is none of its entries
// shows as it stands, with no entry chosen: it is neither lost nor shown as
// another.
void showEntry(Face &f, Ctl c, int axis, int value)
{
    // A negative value, or one past the last entry (for example 5 in a list of 3), falls through
    // to SetText, so the number shows as it stands.
    if (value >= 0 && value < f.ListCount(c, axis))
        f.SetListIndex(c, axis, value);
    else
        f.SetText(c, axis, num(value));
}

// An option pair: the values its two buttons stand for, and what it gives
// with neither chosen and nothing shown.
struct OptionValues {
    // The option pair control; single controls ignore the axis, so it is always addressed as axis
    // 0.
    Ctl pair;
    // The value given when button 0 is chosen.
    int16_t first;
    // The value given when button 1 is chosen.
    int16_t second;
    // The value used only when neither button is chosen and the pair shows no text either.
    int16_t none;
    // The ParaSetData field this pair shows and fills, used by both the display loop and the
    // take-in loop.
    int16_t ParaSetData::*member;
};
// EMG LOGIC is the only pair whose button 0 stands for 1, and also the only one whose no-choice
// value is 1; every other pair maps 0 and 1 straight to its buttons.
constexpr OptionValues kOptionValues[] = {
    {Ctl::optEmgLogic, 1, 0, 1, &ParaSetData::ParaEmgLogic},      // "Logic A" 1, "Logic B" 0
    {Ctl::optAlarmAutoClear, 0, 1, 0, &ParaSetData::ParaAlm1Clear},
    {Ctl::optStopPause, 0, 1, 0, &ParaSetData::ParaPputWrite},
    {Ctl::optPosPrg, 0, 1, 0, &ParaSetData::ParaPosPrg},
};

// A value that matches neither button goes through SetText, which the Face contract says chooses
// neither button, so FieldReader::option later reads that value back.
void showOption(Face &f, const OptionValues &o, int value)
{
    if (value == o.first)
        f.SetOption(o.pair, 0);
    else if (value == o.second)
        f.SetOption(o.pair, 1);
    else
        f.SetText(o.pair, 0, num(value));
}

// The fields as the take-in reads them. A text that stands for no value
// its table holds as shown (no number, a fraction where the table keeps
// whole numbers, a number beyond the table's type) is never read as
// another value: its field is noted and it reads as 0. An empty text
// reads as 0, as the presence check before the take-in leaves none.
class FieldReader {
public:
    // Holds a reference to the face, so the reader must not outlive it; the notes gather across
    // every read call until unfit() is asked for.
    explicit FieldReader(const Face &f) : m_f(f) {}

    // The bounds are those of int16_t, so any text outside -32768..32767 is noted and read as 0
    // rather than wrapped.
    int16_t whole16(Ctl c, int axis)
    {
        return int16_t(wholeOf(c, axis, m_f.Text(c, axis), std::numeric_limits<int16_t>::min(),
                               std::numeric_limits<int16_t>::max()));
    }
    // The same as whole16, but bounded by int32_t; it serves PULSE and the auto-start program
    // number.
    int32_t whole32(Ctl c, int axis)
    {
        return int32_t(wholeOf(c, axis, m_f.Text(c, axis), std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max()));
    }
    // A value cell keeps a fraction; the check judges it.
    ValueCell real(Ctl c, int axis) { return ValueCell(number(c, axis)); }
    // Unlike the whole readers, this accepts fractions. Only text that is not numeric is noted; a
    // blank text gives 0 without a note.
    double number(Ctl c, int axis)
    {
        const QString t = m_f.Text(c, axis);
        if (t.trimmed().isEmpty())
            return 0;
        if (!Num::IsNumeric(t)) {
            note(c, axis);
            return 0;
        }
        return Num::Val(t);
    }
    // A list's chosen entry (item data = position), or the value it shows
    // as it stands.
    int16_t list(Ctl c, int axis)
    {
        // The entry's position is the value itself, so entry 2 gives 2. With no entry chosen, the
        // shown text is read through standing with a fallback of 0.
        const int index = m_f.ListIndex(c, axis);
        return index >= 0 ? int16_t(index) : standing(c, axis, 0);
    }
    int16_t option(const OptionValues &o)
    {
        // Button 0 or 1 maps through the pair's table row. With neither chosen, the shown text is
        // read, or the pair's `none` value is used when that text is blank.
        switch (m_f.Option(o.pair)) {
        case 0: return o.first;
        case 1: return o.second;
        default: return standing(o.pair, 0, o.none);
        }
    }
    int16_t axisMask()
    {
        // A chosen entry becomes a mask (index 2 gives 7). With no entry chosen, the shown mask is
        // read as a whole 16-bit number.
        const int index = m_f.ListIndex(Ctl::comboOneAxis, 0);
        return index >= 0 ? int16_t(MaskOfAxisIndex(index)) : standing(Ctl::comboOneAxis, 0, 0);
    }
    const std::vector<Field> &unfit() const { return m_unfit; }

private:
    // The note names ShownField(c), so a bad pulse box reports its visible millimetre twin. A
    // single control is always noted at axis 0, whatever axis was passed.
    void note(Ctl c, int axis) { m_unfit.push_back({ShownField(c), Info(c).perAxis ? axis : 0}); }
    qint64 wholeOf(Ctl c, int axis, const QString &t, qint64 lo, qint64 hi)
    {
        // Blank text is 0 with no note, because the presence check is expected to have caught
        // empty fields first.
        if (t.trimmed().isEmpty())
            return 0;
        const auto v = Num::WholeOf(t, lo, hi);
        if (!v) {
            note(c, axis);
            return 0;
        }
        return *v;
    }
    // The value a list or option pair shows as it stands; `none` when it
    // shows nothing.
    int16_t standing(Ctl c, int axis, int16_t none)
    {
        const QString t = m_f.Text(c, axis);
        if (t.trimmed().isEmpty())
            return none;
        return int16_t(wholeOf(c, axis, t, std::numeric_limits<int16_t>::min(),
                               std::numeric_limits<int16_t>::max()));
    }

    const Face &m_f;
    std::vector<Field> m_unfit;
};

} // namespace

// No bounds check is made; c must be a real control, never Ctl::Count.
const CtlInfo &Info(Ctl c) { return kInfo[int(c)]; }

// A linear, case-sensitive comparison against every name in the table.
std::optional<Ctl> CtlByName(const QString &name)
{
    for (int i = 0; i < kCtlCount; ++i)
        if (name == QLatin1String(kInfo[i].name))
            return Ctl(i);
    return std::nullopt;
}

// The hidden pulse boxes and the hidden SP AXIS text map to the fields the user sees; every other
// control maps to itself.
Ctl ShownField(Ctl c)
{
    switch (c) {
    case Ctl::txtAxisStroke: return Ctl::txtAxisMmStroke;
    case Ctl::txtZoneSet1: return Ctl::txtMmZone1;
    case Ctl::txtZoneSet2: return Ctl::txtMmZone2;
    case Ctl::txtOneAxis: return Ctl::comboOneAxis;
    default: return c;
    }
}

// ---------------------------------------------------------------- mm texts

QString MmText(double mm)
{
    // The text is padded to 7 when PadSpace can do so; otherwise the unpadded text is kept, so a
    // long value is never truncated.
    const QString t = Num::Fixed(mm, 3);
    return FixedText::PadSpace(t, 7).value_or(t);
}

// An empty result means the conversion failed, for example because LEAD or PULSE cannot be divided
// by.
QString MmTextOfPulses(int lead, int32_t ppr, const ValueCell &pulses)
{
    const auto mm = UnitConv::PulseToMm(lead, ppr, pulses);
    return mm ? MmText(*mm) : QString();
}

// An empty expected text never matches, so a field is treated as unchanged only while a conversion
// was actually possible.
bool MmTextShowsPulses(const QString &mmText, int lead, int32_t ppr, const ValueCell &pulses)
{
    const QString shown = MmTextOfPulses(lead, ppr, pulses);
    return !shown.isEmpty() && mmText == shown;
}

// Walks the shortest text, taking up to 7 characters; a '.' resets the allowance to 3 further
// digits. For example, "12.34567" gives 1,2 (5 left), '.', then 3,4,5, which yields "12.345".
// "123456789" yields "1234567".
double CutMm3(double mm)
{
    const QString s = ValueCell(mm).toString().trimmed();
    QString taken;
    int left = 7;
    for (int i = 0; i < s.size() && left > 0; ++i) {
        taken += s[i];
        left = s[i] == QLatin1Char('.') ? 3 : left - 1;
    }
    return Num::Val(taken);
}

// ---------------------------------------------------------------- display

void ShowParameters(Face &f)
{
    // Reads the shared state directly; an unused axis is skipped, so its fields keep whatever they
    // held before.
    const auto &s = Paradata();
    const ParaSetData &p = s.ParaSet;
    const auto &notUsed = App().AxisNotUsed;
    for (int a = 0; a < 4; ++a) {
        if (notUsed[a])
            continue;
        const int lead = p.ParaAxisLead[a];
        const int32_t pulse = p.ParaAxisPulse[a];
        // Each pulse value goes both into its hidden pulse box and, converted, into its visible
        // millimetre box, so the take-in can later tell whether the millimetres were typed over.
        f.SetText(Ctl::txtHomeOffset, a, p.ParaHomeOffset[a].toString());
        f.SetText(Ctl::txtHomePush, a, num(p.ParaHomePush[a]));
        f.SetText(Ctl::txtHomeVel, a, num(p.ParaHomeVel[a]));
        f.SetText(Ctl::txtHomeOfsVel, a, num(p.ParaHomeOfsVel[a]));
        f.SetText(Ctl::txtHomePushVel, a, num(p.ParaHomePushVel[a]));
        f.SetText(Ctl::txtHomeOrder, a, num(p.ParaHomeSeq[a]));
        f.SetText(Ctl::txtAxisStroke, a, p.ParaAxisStroke[a].toString());
        f.SetText(Ctl::txtAxisMmStroke, a, MmTextOfPulses(lead, pulse, p.ParaAxisStroke[a]));
        f.SetText(Ctl::txtAxisLead, a, num(p.ParaAxisLead[a]));
        f.SetText(Ctl::txtAxisPulse, a, num(p.ParaAxisPulse[a]));
        f.SetText(Ctl::txtJogHighVel, a, num(p.ParaJogVel[a]));
        showEntry(f, Ctl::comboAxisAutoDrv, a, p.ParaAutoDrive[a]);
        showEntry(f, Ctl::comboEtcVkOrQz, a, p.ParaType[a]);
        f.SetText(Ctl::txtActuator, a, p.ParaActuator[a].toString());
        // The size and speed lists are set from the controller actuator data as text, so a value
        // that is not one of the entries still shows as it stands.
        f.SetText(Ctl::comboActSize, a, s.Ct.CtDevSize[a]);
        f.SetText(Ctl::comboActSpeed, a, s.Ct.CtDevSpeed[a]);
        f.SetText(Ctl::comboActStroke, a, num(s.Ct.CtDevStroke[a]));
        showEntry(f, Ctl::comboPgFunc, a, p.ParaPgFunction[a]);
        f.SetText(Ctl::txtPgAlarm, a, p.ParaPgAlm[a].toString());
        showEntry(f, Ctl::comboZoneEnable, a, p.ParaZoneEnable[a]);
        f.SetText(Ctl::txtZoneSet1, a, p.ParaZone1[a].toString());
        f.SetText(Ctl::txtMmZone1, a, MmTextOfPulses(lead, pulse, p.ParaZone1[a]));
        f.SetText(Ctl::txtZoneSet2, a, p.ParaZone2[a].toString());
        f.SetText(Ctl::txtMmZone2, a, MmTextOfPulses(lead, pulse, p.ParaZone2[a]));
        f.SetText(Ctl::txtInpLimit, a, num(p.ParaInpWid[a]));
        f.SetText(Ctl::txtPushHoldTime, a, num(p.ParaHoldTime[a]));
        f.SetText(Ctl::txtPgCheckTimer, a, num(p.ParaPgTimer[a]));
        f.SetText(Ctl::txtLsSerchTimer, a, num(p.ParaLsTimer[a]));
        showEntry(f, Ctl::comboSoftLimit, a, p.ParaSoftLimit[a]);
    }
    f.SetText(Ctl::txtHomeOut, 0, num(p.ParaHomeOut));
    showEntry(f, Ctl::comboEtcGrpEnable, 0, p.ParaGrpEnable);
    showEntry(f, Ctl::comboSmInTimer, 0, p.ParaSmTimeout);
    f.SetText(Ctl::txtSmTimeoutTimer, 0, num(p.ParaSmTimer));
    // The hidden SP AXIS text and the list are both written; ShowAxisMask chooses the list entry
    // or shows the mask as it stands.
    f.SetText(Ctl::txtOneAxis, 0, num(p.ParaSpAxis));
    ShowAxisMask(f, p.ParaSpAxis);
    showEntry(f, Ctl::comboAutoHome, 0, p.ParaAutoHome);
    for (const OptionValues &o : kOptionValues)
        showOption(f, o, p.*o.member);
    f.SetText(Ctl::txtAutoStartPrgNo, 0, num(p.ParaAutoPrgNo));
    // What the check will refuse is marked where it shows, on every shown
    // axis: every field takes in what it shows, a list or option pair with
    // nothing chosen the value it shows as it stands.
    MarkRefusedFields(f, RefusedFields(s, notUsed, 3));
}

// Searches the four list positions for the one whose mask equals `mask`. For example, 7 chooses
// index 2, while 5 matches none and shows as "5".
void ShowAxisMask(Face &f, int mask)
{
    for (int index = 0; index < 4; ++index) {
        if (MaskOfAxisIndex(index) == mask) {
            f.SetListIndex(Ctl::comboOneAxis, 0, index);
            return;
        }
    }
    f.SetText(Ctl::comboOneAxis, 0, num(mask));
}

// ---------------------------------------------------------------- take-in

int TakeInParameterValues(Face &f, std::vector<Field> *unfit)
{
    // Edits copies of the parameter set, the controller actuator data, the actuator setting and
    // the millimetre texts. The state changes only at the commit at the end, so an early return
    // leaves it untouched.
    auto &s = Paradata();
    const auto &notUsed = App().AxisNotUsed;
    // Set by CheckParametersPresent; the `a < 4` guard below keeps a larger value within the
    // per-axis arrays.
    const int last = s.ParaLastAxis;
    ParaSetData p = s.ParaSet;
    CtAxisData ct = s.Ct;
    ActuatorSettingData dev = s.ActuatorSetting;
    auto strokeText = s.ParaAxisMmStrokeText;
    auto zone1Text = s.ParaZone1MmText;
    auto zone2Text = s.ParaZone2MmText;
    // These stay empty for every axis not read in this loop, and the pulse loop below skips empty
    // ones.
    PerAxis<std::optional<double>> strokeMm{}, zone1Mm{}, zone2Mm{};
    FieldReader in(f);
    for (int a = 0; a <= last && a < 4; ++a) {
        if (notUsed[a])
            continue;
        p.ParaHomeOffset[a] = in.real(Ctl::txtHomeOffset, a);
        p.ParaHomePush[a] = in.whole16(Ctl::txtHomePush, a);
        p.ParaHomeVel[a] = in.whole16(Ctl::txtHomeVel, a);
        p.ParaHomeOfsVel[a] = in.whole16(Ctl::txtHomeOfsVel, a);
        p.ParaHomePushVel[a] = in.whole16(Ctl::txtHomePushVel, a);
        p.ParaHomeSeq[a] = in.whole16(Ctl::txtHomeOrder, a);
        p.ParaAxisStroke[a] = in.real(Ctl::txtAxisStroke, a);
        // The raw millimetre text is kept as well as its number; the pulse loop compares that raw
        // text with what the display would have written.
        strokeText[a] = f.Text(Ctl::txtAxisMmStroke, a);
        strokeMm[a] = in.number(Ctl::txtAxisMmStroke, a);
        p.ParaAxisLead[a] = in.whole16(Ctl::txtAxisLead, a);
        p.ParaAxisPulse[a] = in.whole32(Ctl::txtAxisPulse, a);
        p.ParaJogVel[a] = in.whole16(Ctl::txtJogHighVel, a);
        p.ParaAutoDrive[a] = in.list(Ctl::comboAxisAutoDrv, a);
        p.ParaType[a] = in.list(Ctl::comboEtcVkOrQz, a);
        // The size is stored untrimmed, because ActuatorSizeSentAsShown compares its exact
        // spacing; the speed is trimmed before storing.
        const QString size = f.Text(Ctl::comboActSize, a);
        const QString speed = f.Text(Ctl::comboActSpeed, a).trimmed();
        const int16_t stroke = in.whole16(Ctl::comboActStroke, a);
        ct.CtDevSize[a] = size;
        dev.ActuatorSize[a] = size;
        ct.CtDevSpeed[a] = speed;
        dev.ActuatorSpeed[a] = speed;
        ct.CtDevStroke[a] = stroke;
        dev.ActuatorStroke[a] = stroke;
        // The actuator code joins the size, the speed and the stroke, padded to 3 digits, from the
        // same values written to both actuator copies.
        p.ParaActuator[a] = ValueCell(size + speed + FixedText::DecZeroPad(stroke, 3));
        p.ParaPgFunction[a] = in.list(Ctl::comboPgFunc, a);
        p.ParaPgAlm[a] = in.real(Ctl::txtPgAlarm, a);
        p.ParaZoneEnable[a] = in.list(Ctl::comboZoneEnable, a);
        p.ParaZone1[a] = in.real(Ctl::txtZoneSet1, a);
        p.ParaZone2[a] = in.real(Ctl::txtZoneSet2, a);
        zone1Text[a] = f.Text(Ctl::txtMmZone1, a);
        zone2Text[a] = f.Text(Ctl::txtMmZone2, a);
        zone1Mm[a] = in.number(Ctl::txtMmZone1, a);
        zone2Mm[a] = in.number(Ctl::txtMmZone2, a);
        p.ParaInpWid[a] = in.whole16(Ctl::txtInpLimit, a);
        p.ParaHoldTime[a] = in.whole16(Ctl::txtPushHoldTime, a);
        p.ParaPgTimer[a] = in.whole16(Ctl::txtPgCheckTimer, a);
        p.ParaLsTimer[a] = in.whole16(Ctl::txtLsSerchTimer, a);
        p.ParaSoftLimit[a] = in.list(Ctl::comboSoftLimit, a);
    }
    // Single fields are read whatever the axis count is.
    p.ParaHomeOut = in.whole16(Ctl::txtHomeOut, 0);
    p.ParaGrpEnable = in.list(Ctl::comboEtcGrpEnable, 0);
    p.ParaSmTimeout = in.list(Ctl::comboSmInTimer, 0);
    p.ParaSmTimer = in.whole16(Ctl::txtSmTimeoutTimer, 0);
    // Reads the SP AXIS list as a mask, not as a list position.
    p.ParaSpAxis = in.axisMask();
    p.ParaAutoHome = in.list(Ctl::comboAutoHome, 0);
    for (const OptionValues &o : kOptionValues)
        p.*o.member = in.option(o);
    p.ParaAutoPrgNo = in.whole32(Ctl::txtAutoStartPrgNo, 0);
    // If any read was noted, nothing is committed and the function returns 1. `unfit` receives a
    // copy of the noted fields only when the caller passed one.
    if (!in.unfit().empty()) {
        if (unfit)
            *unfit = in.unfit();
        return 1;
    }

    // The millimetre fields are the authority: each used axis's pulses are
    // computed again from them. An axis not taken in above keeps its pulses;
    // one whose LEAD / PULSE cannot be divided by keeps what the pulse field
    // held (the range check then refuses the LEAD / PULSE).
    struct Pair {
        // The hidden box that holds pulses.
        Ctl pulseBox;
        // The visible box that holds millimetres.
        Ctl mmBox;
        // The parameter table the pulses are stored in.
        PerAxis<ValueCell> ParaSetData::*table;
        // The saved millimetre text for this pair, which is updated alongside the table.
        PerAxis<QString> *text;
        // The millimetre number read from the field, which is empty for axes that were not read.
        PerAxis<std::optional<double>> *mm;
    };
    // The three pulse and millimetre field pairs that the loop below handles in the same way.
    const Pair pairs[] = {
        {Ctl::txtAxisStroke, Ctl::txtAxisMmStroke, &ParaSetData::ParaAxisStroke, &strokeText, &strokeMm},
        {Ctl::txtZoneSet1, Ctl::txtMmZone1, &ParaSetData::ParaZone1, &zone1Text, &zone1Mm},
        {Ctl::txtZoneSet2, Ctl::txtMmZone2, &ParaSetData::ParaZone2, &zone2Text, &zone2Mm},
    };
    // Runs after every axis is read, so LEAD and PULSE are the newly taken values, not the stored
    // ones.
    for (int a = 0; a < 4; ++a) {
        if (notUsed[a])
            continue;
        for (const Pair &pr : pairs) {
            const auto &mm = (*pr.mm)[a];
            if (!mm)
                continue;
            // Millimetres as the display wrote them stand for the pulse
            // value behind them, which is kept as it is: converting them
            // back could land on another value (a fraction of a pulse, or
            // more pulses than three decimals tell apart).
            if (MmTextShowsPulses((*pr.text)[a], p.ParaAxisLead[a], p.ParaAxisPulse[a], (p.*pr.table)[a]))
                continue;
            // The millimetres are cut to 3 decimals before conversion, so the pulses match the
            // millimetre text written back below.
            const double cut = CutMm3(*mm);
            const auto pulses = UnitConv::MmToPulse(p.ParaAxisLead[a], p.ParaAxisPulse[a], ValueCell(cut));
            // If no pulse value can be computed, the table keeps the value read from the pulse
            // box.
            if (!pulses)
                continue;
            // Both boxes are rewritten, and the table is then read back from the pulse box's text,
            // so the stored value is exactly what the box shows.
            f.SetText(pr.pulseBox, a, ValueCell(*pulses).toString());
            f.SetText(pr.mmBox, a, MmText(cut));
            (p.*pr.table)[a] = ValueCell(Num::Val(f.Text(pr.pulseBox, a)));
            (*pr.text)[a] = f.Text(pr.mmBox, a);
        }
    }

    // Commits every copy together, after all reads and the pulse rebuild have succeeded.
    s.ParaSet = p;
    s.Ct = ct;
    s.ActuatorSetting = dev;
    s.ParaAxisMmStrokeText = strokeText;
    s.ParaZone1MmText = zone1Text;
    s.ParaZone2MmText = zone2Text;
    return 0;
}

// ---------------------------------------------------------------- marking

Mark MarkOf(int k, bool axisValid, bool spUnlocked)
{
    // k is a position in kMarkedFields. Positions 22 and 23 are the SP timers, which are emptied
    // only while SP is unlocked. Positions 10–15 and 17 are lists that are greyed but keep their
    // entries, and every other field is greyed and emptied.
    if (!axisValid) {
        if (k == 22 || k == 23)
            return spUnlocked ? Mark::GreyEmpty : Mark::Keep;
        if ((k >= 10 && k <= 15) || k == 17)
            return Mark::Grey;
        return Mark::GreyEmpty;
    }
    // On a valid axis, positions 22–24 (both SP timers and SOFT LIMIT) are enabled only while SP
    // is unlocked; locked, they keep the state SetSpecialLocked gave them.
    if (k < 22)
        return Mark::Window;
    return spUnlocked ? Mark::EnableWindow : Mark::Keep;
}

// Maps a mask to the last valid axis: for example, 7 gives 2. Any mask outside 3, 7 and 15,
// including 1, gives axis 0.
int LastAxisOfMask(int mask)
{
    switch (mask) {
    case 3: return 1;
    case 7: return 2;
    case 15: return 3;
    default: return 0;
    }
}

// The inverse of LastAxisOfMask for list positions 0..3; any other position gives 0, which no list
// entry stands for.
int MaskOfAxisIndex(int index)
{
    switch (index) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 7;
    case 3: return 15;
    default: return 0;
    }
}

// For example, while unlocked, list index 2 gives 3 axes; index 0 or -1 gives 1.
int ParaSideAxisCount(bool spUnlocked, int axisListIndex, int ctAxisCount)
{
    if (!spUnlocked)
        return ctAxisCount;
    return axisListIndex >= 1 && axisListIndex <= 3 ? axisListIndex + 1 : 1;
}

namespace {
// Applies MarkOf to each of the 25 marked fields on each of the 4 axes, where valid(a) says
// whether axis a counts.
void mark(Face &f, const std::function<bool(int)> &valid)
{
    // The unlock state is read once, so every field on every axis is marked under the same
    // setting.
    const bool sp = f.SpUnlocked();
    for (int k = 0; k < int(kMarkedFields.size()); ++k) {
        const Ctl c = kMarkedFields[k];
        for (int a = 0; a < 4; ++a) {
            switch (MarkOf(k, valid(a), sp)) {
            case Mark::Keep:
                break;
            case Mark::Grey:
                f.SetGrey(c, a, true);
                break;
            case Mark::GreyEmpty:
                // A fixed list clears its chosen entry, while text boxes and editable lists empty
                // their text. Either way the field loses any refusal mark.
                if (Info(c).kind == Kind::List)
                    f.SetListIndex(c, a, -1);
                else
                    f.SetText(c, a, QString());
                f.SetGrey(c, a, true);
                f.SetMarked(c, a, false);
                break;
            case Mark::EnableWindow:
                // Enables the field as well as restoring its colour; the plain Window case only
                // restores the colour.
                f.SetEnabled(c, a, true);
                f.SetGrey(c, a, false);
                break;
            case Mark::Window:
                f.SetGrey(c, a, false);
                break;
            }
        }
    }
}
} // namespace

void MarkValidAxes(Face &f)
{
    // Copies AxisNotUsed, so the predicate sees one snapshot for the whole pass.
    const auto notUsed = App().AxisNotUsed;
    mark(f, [&](int a) { return !notUsed[a]; });
}

// For example, mask 3 makes axes 0 and 1 valid; an unknown mask leaves only axis 0 valid.
void MarkValidAxesOfMask(Face &f, int mask)
{
    const int last = LastAxisOfMask(mask);
    // An axis counts as valid when it is at or before the last axis the mask names.
    mark(f, [last](int a) { return a <= last; });
}

// Locking touches all four axes, but unlocking skips unused axes so that they stay greyed.
void SetSpecialLocked(Face &f, bool locked)
{
    const auto &notUsed = App().AxisNotUsed;
    for (int a = 0; a < 4; ++a) {
        // This skip applies only when unlocking.
        if (!locked && notUsed[a])
            continue;
        for (Ctl c : {Ctl::txtPgCheckTimer, Ctl::txtLsSerchTimer, Ctl::comboSoftLimit, Ctl::comboM0Disable}) {
            f.SetEnabled(c, a, !locked);
            f.SetGrey(c, a, locked);
        }
    }
    for (Ctl c : {Ctl::txtOneAxis, Ctl::comboAutoHome, Ctl::txtAutoStartPrgNo, Ctl::comboOneAxis}) {
        f.SetEnabled(c, 0, !locked);
        f.SetGrey(c, 0, locked);
    }
    // These option pairs are only enabled or disabled, never greyed, and PosPrg is not among them.
    for (Ctl c : {Ctl::optEmgLogic, Ctl::optAlarmAutoClear, Ctl::optStopPause})
        f.SetEnabled(c, 0, !locked);
}

// ---------------------------------------------------------------- checks

int CheckParametersPresent(const Face &f, int ctAxisCount)
{
    // Has a side effect: ParaLastAxis is written here before any field is checked.
    auto &s = Paradata();
    if (f.SpUnlocked()) {
        const int i = f.ListIndex(Ctl::comboOneAxis, 0);
        // The list index is the last axis itself, so index 2 addresses axes 0..2; no choice gives
        // 0.
        s.ParaLastAxis = (i >= 1 && i <= 3) ? i : 0;
    } else {
        // For example, 3 controller axes give ParaLastAxis 2, and 0 axes give -1, so no per-axis
        // field is checked at all.
        s.ParaLastAxis = std::clamp(ctAxisCount, 0, 4) - 1;
    }
    static constexpr Ctl kAxisFields[] = {
        Ctl::txtHomeOffset, Ctl::txtHomePush, Ctl::txtHomeVel, Ctl::txtHomeOfsVel, Ctl::txtHomePushVel,
        Ctl::txtHomeOrder, Ctl::txtAxisStroke, Ctl::txtAxisLead, Ctl::txtAxisPulse, Ctl::txtJogHighVel,
        Ctl::comboAxisAutoDrv, Ctl::comboEtcVkOrQz, Ctl::comboActSize, Ctl::comboActSpeed, Ctl::comboActStroke,
        Ctl::comboPgFunc, Ctl::txtPgAlarm, Ctl::comboZoneEnable, Ctl::txtZoneSet1, Ctl::txtZoneSet2,
        Ctl::txtInpLimit, Ctl::txtPushHoldTime, Ctl::txtPgCheckTimer, Ctl::txtLsSerchTimer, Ctl::comboSoftLimit};
    static constexpr Ctl kSingleTexts[] = {Ctl::txtHomeOut, Ctl::comboEtcGrpEnable, Ctl::comboSmInTimer,
                                           Ctl::txtSmTimeoutTimer, Ctl::txtOneAxis, Ctl::comboOneAxis,
                                           Ctl::comboAutoHome, Ctl::txtAutoStartPrgNo};
    static constexpr Ctl kOptions[] = {Ctl::optEmgLogic, Ctl::optAlarmAutoClear, Ctl::optStopPause, Ctl::optPosPrg};
    // An axis without actuator is never taken in, so its (emptied) fields
    // are not asked for.
    const auto &notUsed = App().AxisNotUsed;
    // The check goes through every field rather than stopping at the first empty one, because only
    // a yes or no answer is needed.
    bool missing = false;
    for (int a = 0; a <= s.ParaLastAxis; ++a) {
        if (notUsed[a])
            continue;
        for (Ctl c : kAxisFields)
            missing |= f.Text(c, a).isEmpty();
    }
    for (Ctl c : kSingleTexts)
        missing |= f.Text(c, 0).isEmpty();
    // A pair with neither button chosen holds something while it shows a
    // value as it stands.
    for (Ctl c : kOptions)
        missing |= f.Option(c) < 0 && f.Text(c, 0).isEmpty();
    return missing ? 1 : 0;
}

// Only LEAD 8 and LEAD 6 raise the homing velocity limit; every other LEAD gets 50.
int HomeVelMax(int lead)
{
    if (lead == 8)
        return 200;
    if (lead == 6)
        return 150;
    return 50;
}

// Steps by LEAD: for example, 2 gives 50, 4 gives 150, 7 gives 200 and 10 gives 255.
int JogVelMax(int lead)
{
    if (lead <= 2)
        return 50;
    if (lead <= 6)
        return 150;
    if (lead <= 8)
        return 200;
    return 255;
}

namespace {

// One range of the whole-window check: the field the user puts the value
// in, the value of an axis (or the single value) and its bounds; maxOf,
// when given, gives the maximum by the axis's LEAD.
struct AxisRange {
    // The field the check names when refusing, which may be the millimetre twin of a pulse value.
    Ctl field;
    // An empty result makes inRange refuse the value.
    std::optional<double> (*value)(const ParadataState &, int axis);
    double min;
    // Ignored when maxOf is set, which is why those rows hold 0 here.
    double max;
    // When set, this takes the axis's LEAD from the parameter set.
    int (*maxOf)(int lead) = nullptr;
};

// Reads a per-axis value cell's number; a cell that is no number gives an empty result.
template <auto Member>
std::optional<double> cellOf(const ParadataState &s, int a)
{
    return (s.ParaSet.*Member)[a].toDouble();
}
// Widens a per-axis integer to double, so every range is compared as a double.
template <auto Member>
std::optional<double> intOf(const ParadataState &s, int a)
{
    return double((s.ParaSet.*Member)[a]);
}
// Reads a single integer field; the axis is ignored.
template <auto Member>
std::optional<double> singleOf(const ParadataState &s, int)
{
    return double(s.ParaSet.*Member);
}

// Row order is the order of refusal within an axis, which decides what FirstRefusedField reports.
// The STROKE and ZONE rows read pulse values but name the millimetre fields.
const AxisRange kAxisRanges[] = {
    {Ctl::txtHomeOffset, cellOf<&ParaSetData::ParaHomeOffset>, 1, 65535},
    {Ctl::txtHomePush, intOf<&ParaSetData::ParaHomePush>, 1, 255},
    {Ctl::txtHomeVel, intOf<&ParaSetData::ParaHomeVel>, 1, 0, HomeVelMax},
    {Ctl::txtHomeOfsVel, intOf<&ParaSetData::ParaHomeOfsVel>, 1, 60},
    {Ctl::txtHomePushVel, intOf<&ParaSetData::ParaHomePushVel>, 1, 60},
    {Ctl::txtHomeOrder, intOf<&ParaSetData::ParaHomeSeq>, 0, 4},
    {Ctl::txtAxisMmStroke, cellOf<&ParaSetData::ParaAxisStroke>, 0, 262143},
    {Ctl::txtAxisLead, intOf<&ParaSetData::ParaAxisLead>, 1, 255},
    {Ctl::txtAxisPulse, intOf<&ParaSetData::ParaAxisPulse>, 1, 65535},
    {Ctl::txtJogHighVel, intOf<&ParaSetData::ParaJogVel>, 1, 0, JogVelMax},
    {Ctl::comboAxisAutoDrv, intOf<&ParaSetData::ParaAutoDrive>, 0, 1},
    {Ctl::comboEtcVkOrQz, intOf<&ParaSetData::ParaType>, 0, 1},
    {Ctl::comboActStroke,
     [](const ParadataState &s, int a) -> std::optional<double> { return s.Ct.CtDevStroke[a]; }, 0, 600},
    {Ctl::comboPgFunc, intOf<&ParaSetData::ParaPgFunction>, 0, 2},
    {Ctl::txtPgAlarm, cellOf<&ParaSetData::ParaPgAlm>, 5, 65535},
    {Ctl::comboZoneEnable, intOf<&ParaSetData::ParaZoneEnable>, 0, 2},
    {Ctl::txtMmZone1, cellOf<&ParaSetData::ParaZone1>, 0, 262143},
    {Ctl::txtMmZone2, cellOf<&ParaSetData::ParaZone2>, 0, 262143},
    {Ctl::txtInpLimit, intOf<&ParaSetData::ParaInpWid>, 0, 255},
    {Ctl::txtPushHoldTime, intOf<&ParaSetData::ParaHoldTime>, 0, 255},
    {Ctl::txtPgCheckTimer, intOf<&ParaSetData::ParaPgTimer>, 0, 255},
    {Ctl::txtLsSerchTimer, intOf<&ParaSetData::ParaLsTimer>, 0, 255},
    {Ctl::comboSoftLimit, intOf<&ParaSetData::ParaSoftLimit>, 0, 1},
};

// ParaSpAxis is absent from this table; RefusedFields checks it separately against the four
// allowed masks.
const AxisRange kSingleRanges[] = {
    {Ctl::txtHomeOut, singleOf<&ParaSetData::ParaHomeOut>, 0, 15},
    {Ctl::comboEtcGrpEnable, singleOf<&ParaSetData::ParaGrpEnable>, 0, 1},
    {Ctl::comboSmInTimer, singleOf<&ParaSetData::ParaSmTimeout>, 0, 1},
    {Ctl::txtSmTimeoutTimer, singleOf<&ParaSetData::ParaSmTimer>, 1, 255},
    {Ctl::comboAutoHome, singleOf<&ParaSetData::ParaAutoHome>, 0, 1},
    {Ctl::optEmgLogic, singleOf<&ParaSetData::ParaEmgLogic>, 0, 1},
    {Ctl::optAlarmAutoClear, singleOf<&ParaSetData::ParaAlm1Clear>, 0, 1},
    {Ctl::optStopPause, singleOf<&ParaSetData::ParaPputWrite>, 0, 1},
    {Ctl::optPosPrg, singleOf<&ParaSetData::ParaPosPrg>, 0, 1},
    {Ctl::txtAutoStartPrgNo, singleOf<&ParaSetData::ParaAutoPrgNo>, 0, 100},
};

// For example, HOME VEL 150 on a LEAD 6 axis passes, since the maximum is 150; the same value on a
// LEAD 2 axis is refused, since the maximum is 50.
bool inRange(const AxisRange &r, const ParadataState &s, int a)
{
    const auto v = r.value(s, a);
    if (!v)
        return false;
    // The LEAD used here is the stored one, even for single ranges, which are read at axis 0
    // without a maxOf.
    const double max = r.maxOf ? r.maxOf(s.ParaSet.ParaAxisLead[a]) : r.max;
    // Whole numbers only: the controller's fields hold no fraction, and the
    // coder would send one rounded.
    return *v == std::trunc(*v) && *v >= r.min && *v <= max;
}

// Searches the per-axis table first and then the single table, returning the first row for the
// field.
const AxisRange *rangeOf(Ctl field)
{
    for (const AxisRange &r : kAxisRanges)
        if (r.field == field)
            return &r;
    for (const AxisRange &r : kSingleRanges)
        if (r.field == field)
            return &r;
    return nullptr;
}

} // namespace

// "E35" is accepted exactly as written. Any other size must be 1–3 digits with a value of at most
// 255, right-justified with blanks to 3 characters. " 28" passes, but "028" and "28" both fail,
// because each re-formats as " 28".
bool ActuatorSizeSentAsShown(const QString &size)
{
    if (size == QLatin1String("E35"))
        return true;
    const QString digits = size.trimmed();
    if (digits.isEmpty() || digits.size() > 3
        || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return false;
    const int n = digits.toInt();
    return n <= 255 && QString::number(n).rightJustified(3, QLatin1Char(' ')) == size;
}

bool ActuatorSpeedSentAsShown(const QString &size, const QString &speed)
{
    // With the size "E35", only the speed "L" is accepted.
    if (size == QLatin1String("E35"))
        return speed == QLatin1String("L");
    if (speed.size() != 1)
        return false;
    // A printable character of one byte; "E" would come back as the E35's.
    const char16_t c = speed[0].unicode();
    // Accepts a single character from '!' to '~', excluding 'E'; a blank or a non-ASCII character
    // is refused.
    return c > 0x20 && c < 0x7F && c != u'E';
}

// lastAxis is capped at 3. Each axis reports its range failures first, then its size and then its
// speed, and the single values follow all the axes.
std::vector<Field> RefusedFields(const ParadataState &s, const PerAxis<bool> &axisNotUsed, int lastAxis)
{
    std::vector<Field> refused;
    for (int a = 0; a <= lastAxis && a < 4; ++a) {
        if (axisNotUsed[a])
            continue;
        for (const AxisRange &r : kAxisRanges)
            if (!inRange(r, s, a))
                refused.push_back({r.field, a});
        // The actuator code is made of the three lists.
        if (s.ParaSet.ParaActuator[a].toString().isEmpty() || !ActuatorSizeSentAsShown(s.Ct.CtDevSize[a]))
            refused.push_back({Ctl::comboActSize, a});
        if (!ActuatorSpeedSentAsShown(s.Ct.CtDevSize[a], s.Ct.CtDevSpeed[a]))
            refused.push_back({Ctl::comboActSpeed, a});
    }
    for (const AxisRange &r : kSingleRanges)
        if (!inRange(r, s, 0))
            refused.push_back({r.field, 0});
    // Only the masks the SP AXIS list offers are accepted.
    const int mask = s.ParaSet.ParaSpAxis;
    if (!(mask == 1 || mask == 3 || mask == 7 || mask == 15))
        refused.push_back({Ctl::comboOneAxis, 0});
    return refused;
}

// Relies on ParaLastAxis, so CheckParametersPresent must have run first.
std::optional<Field> FirstRefusedField(const ParadataState &s, const PerAxis<bool> &axisNotUsed)
{
    const auto refused = RefusedFields(s, axisNotUsed, s.ParaLastAxis);
    if (refused.empty())
        return std::nullopt;
    return refused.front();
}

// Sets or clears the mark on every axis of every control, per-axis controls on 4 axes and single
// controls on 1, so any mark not in `refused` is removed.
void MarkRefusedFields(Face &f, const std::vector<Field> &refused)
{
    for (int i = 0; i < kCtlCount; ++i) {
        const int axes = kInfo[i].perAxis ? 4 : 1;
        for (int a = 0; a < axes; ++a)
            f.SetMarked(Ctl(i), a, std::find(refused.begin(), refused.end(), Field{Ctl(i), a}) != refused.end());
    }
}

// A field with a fixed range returns it directly. A LEAD-dependent one uses the given LEAD, or
// without one the largest maximum over every LEAD the LEAD row allows: 200 for HOME VEL and 255
// for JOG VEL.
std::optional<Limits> CheckLimits(Ctl field, std::optional<int> lead)
{
    const AxisRange *r = rangeOf(field);
    if (!r)
        return std::nullopt;
    if (!r->maxOf)
        return Limits{r->min, r->max};
    if (lead)
        return Limits{r->min, double(r->maxOf(*lead))};
    // Every LEAD the check allows.
    const AxisRange *leads = rangeOf(Ctl::txtAxisLead);
    // Always found, because txtAxisLead has a row in the per-axis table; the loop then walks LEAD
    // 1..255.
    int widest = r->maxOf(int(leads->min));
    for (int l = int(leads->min) + 1; l <= int(leads->max); ++l)
        widest = std::max(widest, r->maxOf(l));
    return Limits{r->min, double(widest)};
}

// Unknown fields and fixed-range fields both give false.
bool LimitsFollowLead(Ctl field)
{
    const AxisRange *r = rangeOf(field);
    return r && r->maxOf;
}

} // namespace ParaForm
