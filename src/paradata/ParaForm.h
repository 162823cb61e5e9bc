#pragma once
// The parameter window's fields as plain data and rules: the controls by
// name, the face through which the rules read and write them, the mapping
// between the fields and the parameter set (display and take-in), the
// marking of the valid axes, and the two whole-window checks. The window
// implements the face with its widgets; tests can implement it without one.
#include "paradata/ParadataState.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ParaForm {

// Every control that carries a parameter, per axis (control arrays 0..3)
// or single.
enum class Ctl {
    // per axis
    txtHomeOffset, txtHomePush, txtHomeVel, txtHomeOfsVel, txtHomePushVel, txtHomeOrder,
    txtAxisStroke, txtAxisMmStroke, txtAxisLead, txtAxisPulse, txtJogHighVel,
    comboAxisAutoDrv, comboEtcVkOrQz, txtActuator, comboActSize, comboActSpeed, comboActStroke,
    comboPgFunc, txtPgAlarm,
    comboZoneEnable, txtZoneSet1, txtMmZone1, txtZoneSet2, txtMmZone2, txtInpLimit, txtPushHoldTime,
    txtPgCheckTimer, txtLsSerchTimer, comboSoftLimit, comboM0Disable,
    // single
    txtHomeOut, comboEtcGrpEnable, comboSmInTimer, txtSmTimeoutTimer,
    txtAutoStartPrgNo, comboOneAxis, txtOneAxis, comboAutoHome,
    optEmgLogic, optAlarmAutoClear, optStopPause, optPosPrg,
    Count
};
inline constexpr int kCtlCount = int(Ctl::Count);

enum class Kind { Text, List, EditList, Option };
struct CtlInfo {
    const char *name;
    bool perAxis;
    Kind kind;
};
const CtlInfo &Info(Ctl c);
// By name ("txtHomeOffset"); nothing for an unknown name.
std::optional<Ctl> CtlByName(const QString &name);

// What the rules need of the window's fields. Single controls ignore the
// axis. A list without a chosen entry has the index -1; an option pair with
// neither button chosen -1.
//
// A fixed list or an option pair can show a value that is none of its
// entries as it stands (a file's or the controller's value), with nothing
// chosen, so that the value is neither lost nor taken as another one.
class Face {
public:
    virtual ~Face() = default;
    // A box's text; a list's chosen entry, or with none chosen the value it
    // shows as it stands (empty when none); an option pair's value shown as
    // it stands while neither button is chosen (else empty).
    virtual QString Text(Ctl c, int axis) const = 0;
    // A box's text; a list: chooses the entry of that text, or none and
    // shows the text as it stands; an option pair: chooses neither button
    // and shows the text as the value it holds.
    virtual void SetText(Ctl c, int axis, const QString &text) = 0;
    virtual int ListIndex(Ctl c, int axis) const = 0;
    virtual int ListCount(Ctl c, int axis) const = 0;
    // Chooses entry `index` and shows its text; -1 chooses none and empties
    // the text.
    virtual void SetListIndex(Ctl c, int axis, int index) = 0;
    virtual int Option(Ctl c) const = 0;
    // Chooses a button of the pair as the program, never as the user; -1
    // chooses neither. Either way no value shows as it stands any more.
    virtual void SetOption(Ctl c, int which) = 0;
    // "Change SP Parameter" ticked.
    virtual bool SpUnlocked() const = 0;
    // Colour of a field: grey (not valid or locked) or the window colour.
    virtual void SetGrey(Ctl c, int axis, bool grey) = 0;
    virtual void SetEnabled(Ctl c, int axis, bool on) = 0;
    // Marks a field whose value the whole-window check refuses, or takes
    // the mark away; a face without marks ignores it.
    virtual void SetMarked(Ctl /*c*/, int /*axis*/, bool /*marked*/) {}
};

// ---- millimetre texts
// "#0.000" padded with blanks on the left to 7; a longer text stays whole.
QString MmText(double mm);
// A millimetre value cut (not rounded) after its third decimal, from its
// shortest decimal text: at most 7 characters, at most 3 after the point.
double CutMm3(double mm);

// The millimetre text a millimetre field shows for a pulse value; empty
// when the LEAD / PULSE cannot be divided by or the value is no number.
QString MmTextOfPulses(int lead, int32_t ppr, const ValueCell &pulses);
// True when a millimetre field still shows what the display wrote for the
// pulse value (MmTextOfPulses, not empty): nothing was typed over it.
bool MmTextShowsPulses(const QString &mmText, int lead, int32_t ppr, const ValueCell &pulses);

// A field of the window: its control and axis (single controls: 0).
struct Field {
    Ctl ctl;
    int axis;
    bool operator==(const Field &) const = default;
};
// The field where a control's value is typed and shown, and where the
// check names it: the hidden boxes (STROKE, ZONE1 and ZONE2 in pulses, the
// SP AXIS mask) stand for their visible twins; any other control is its own.
Ctl ShownField(Ctl c);

// ---- display and take-in
// The parameter set into the fields: every used axis's fields, then the
// single fields; then every field whose value the check refuses is marked
// (and no other). An axis whose LEAD or PULSE cannot be divided by gets
// empty millimetre fields. A list or option value that is none of the
// entries, and an axis mask that is none of the SP AXIS list's, shows as it
// stands with nothing chosen.
void ShowParameters(Face &f);
// The fields into the parameter set, the actuator setting's working copy
// and the controller actuator data: axes 0..ParaLastAxis in use, then the
// single fields, then STROKE / ZONE1 / ZONE2 of every used axis through
// their millimetre fields. A millimetre field that still shows its pulse
// value (as the display wrote it) keeps that value exactly; one typed over
// gives the pulses of its millimetres. A list or an option pair with
// nothing chosen keeps the value it shows as it stands (an empty one gives
// 0, EMG LOGIC 1). 0 taken in; 1 a text stands for no value its table can
// hold as shown (no number, a fraction in a whole-number field, or a
// number beyond the table's type), and then nothing is changed and
// `unfit`, when given, receives those fields (a pulse value names its
// millimetre field).
int TakeInParameterValues(Face &f, std::vector<Field> *unfit = nullptr);
// The SP AXIS list showing an axis mask: the entry of 1, 3, 7 or 15, any
// other mask as it stands with no entry chosen.
void ShowAxisMask(Face &f, int mask);

// ---- marking of the valid axes
// The 25 per-axis fields the marking walks, in its order.
inline constexpr std::array<Ctl, 25> kMarkedFields{
    Ctl::txtHomeOffset, Ctl::txtHomePush, Ctl::txtHomeVel, Ctl::txtHomeOfsVel, Ctl::txtHomePushVel,
    Ctl::txtHomeOrder, Ctl::txtAxisMmStroke, Ctl::txtAxisLead, Ctl::txtAxisPulse, Ctl::txtJogHighVel,
    Ctl::comboAxisAutoDrv, Ctl::comboEtcVkOrQz, Ctl::comboActSize, Ctl::comboActSpeed, Ctl::comboActStroke,
    Ctl::comboPgFunc, Ctl::txtPgAlarm, Ctl::comboZoneEnable, Ctl::txtMmZone1, Ctl::txtMmZone2,
    Ctl::txtInpLimit, Ctl::txtPushHoldTime, Ctl::txtPgCheckTimer, Ctl::txtLsSerchTimer, Ctl::comboSoftLimit};
enum class Mark { Keep, Grey, GreyEmpty, Window, EnableWindow };
// What happens to field k (0..24) of an axis.
Mark MarkOf(int k, bool axisValid, bool spUnlocked);
// Index of the last valid axis for an axis mask: 3 -> 1, 7 -> 2, 15 -> 3,
// anything else 0.
int LastAxisOfMask(int mask);
// Marks every field by AxisNotUsed / by the mask.
void MarkValidAxes(Face &f);
void MarkValidAxesOfMask(Face &f, int mask);
// The SP AXIS list's position as a mask: 0..3 -> 1, 3, 7, 15; else 0.
int MaskOfAxisIndex(int index);
// How many axes the parameters address: while the SP parameters are
// unlocked the SP AXIS list's (index 1..3 -> 2..4, anything else 1), else
// the controller's axis count.
int ParaSideAxisCount(bool spUnlocked, int axisListIndex, int ctAxisCount);
// The SP controls locked (grey, disabled) or unlocked for the axes in use.
void SetSpecialLocked(Face &f, bool locked);

// ---- whole-window checks
// 0 every handled field of the axes in use holds something (a value shown
// as it stands counts), 1 something is empty. Sets ParaLastAxis: the SP AXIS list's index (1..3, else 0) while
// the SP parameters are unlocked, else ctAxisCount - 1.
int CheckParametersPresent(const Face &f, int ctAxisCount);
// The fields of the values the check refuses, in the check's order (axis
// by axis for axes 0..lastAxis in use, then the single values). A value
// is refused when it is no number, not whole (the controller takes whole
// numbers only, so a fraction would be sent rounded) or outside its range.
// A pulse value names its millimetre field, the actuator code its size
// list.
std::vector<Field> RefusedFields(const ParadataState &s, const PerAxis<bool> &axisNotUsed, int lastAxis);
// The actuator code a parameter write sends: the size as the number of
// one byte ("E35" as 35 with the speed "E", and read back as "E35", "L"),
// the speed as one character. True when the size or speed goes out and
// comes back exactly as shown; the check refuses any other (" 2x" would
// go out as 2, "028" come back as " 28", "LL" go out as "L").
bool ActuatorSizeSentAsShown(const QString &size);
bool ActuatorSpeedSentAsShown(const QString &size, const QString &speed);
// The first of them for axes 0..ParaLastAxis; nothing when all pass.
std::optional<Field> FirstRefusedField(const ParadataState &s, const PerAxis<bool> &axisNotUsed);
// Marks exactly the given fields.
void MarkRefusedFields(Face &f, const std::vector<Field> &refused);

int HomeVelMax(int lead);
int JogVelMax(int lead);

// The range the check allows a field's value (bounds included) for an axis
// of LEAD `lead`; with no LEAD known, the widest range of any LEAD the
// check allows. Nothing for a field the check tests no range of.
struct Limits {
    double min;
    double max;
};
std::optional<Limits> CheckLimits(Ctl field, std::optional<int> lead);
// True when the field's range follows its axis's LEAD.
bool LimitsFollowLead(Ctl field);

} // namespace ParaForm
