/*
 * Loads the standard-parameter lists into the module-level StdParaState and writes their values
 * into the parameter set. There is one list per axis, chosen by series and type, plus a common
 * list of PG, ETC and SPECIAL values. ReadStdParaLists reads everything into a fresh state and
 * replaces the stored one only when every file reads without fault. For each used axis, setStd
 * finds the record matching the candidate actuator's size, speed and stroke, applies it, and then
 * applies the common values. Each step works on a copy of the set, so a cell that fails leaves the
 * set unchanged. CheckParaRange tests the current set against fixed tables, where some upper
 * bounds depend on LEAD. Failures show a message box and return 1; success returns 0.
 */
#include "paradata/StdPara.h"

#include "core/AppState.h"
#include "paradata/DeviceList.h"
#include "core/ItemFile.h"
#include "paradata/ParaFile.h"
#include "paradata/ParadataState.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {
StdParaState g_std;

// Each axis table gets kStdParaRecords + 1 rows. Row 0 holds the count, so records are indexed
// from 1.
StdParaState freshState()
{
    StdParaState s;
    for (auto &t : s.StdParaTable)
        t.assign(kStdParaRecords + 1, StdParaRecord{});
    return s;
}
} // namespace

namespace StdPara {

StdParaState &State()
{
    // An empty axis-0 table means the state was never built, so the first call builds it.
    if (g_std.StdParaTable[0].empty())
        g_std = freshState();
    return g_std;
}

void ResetStdParaState() { g_std = freshState(); }

namespace {

// Model text that both list headers must carry.
const QString kModel = QStringLiteral("RE-Z4");
const QString kCommonList = QStringLiteral("tq7cmstpr.lst");

// Record fields 4..16 are the parameter-file rows 1..13 in the same order.
constexpr int kFirstParaField = StdField::HomeOffset;
constexpr int kLastParaField = StdField::Actuator;
// Example: field 4 (HOME OFFSET) maps to row 1, and field 16 (Actuator) maps to row 13.
int rowOfField(int field) { return field - 3; }

// Rows of the common list and the parameter-file rows they fill (the common
// list follows the file's order from PG FUNCTION on).
int rowOfCommon(int cmnRow) { return cmnRow + 14; }
constexpr int kCmnPgFunction = 0;
constexpr int kCmnPgAlm = 1;
// Each entry plus 14 gives the file row: 6..10 become rows 20..24, and 14..16 become rows 28..30.
constexpr int kCmnAxisRows[] = {6, 7, 8, 9, 10, 14, 15, 16}; // ZONE ENABLE .. HOLD TIME, PG/LS TIMER, SOFT LIMIT
constexpr int kCmnSoftLimit = 16;
// These become file rows 16..19, 25, 27 and 31..34. Row 12 (SP AXIS, row 26) is left out because
// setStd sets it from the axis mask.
constexpr int kCmnScalarRows[] = {2, 3, 4, 5, 11, 13, 17, 18, 19, 20};

void damagedListMessage()
{
    Platform::Dialogs::MsgBox(Platform::ResLines({28, 29}));
}

enum class ReadFault { None, Header, Damaged };

ReadFault readAxisList(int axis, std::vector<StdParaRecord> &table, int16_t &count)
{
    const QString name = StdParaFileName(axis);
    // Only the QZ series has a list file name. Any other series counts as damaged.
    if (name.isEmpty())
        return ReadFault::Damaged;
    const auto text = ItemFile::LoadText(Platform::AppFile(name));
    if (!text)
        return ReadFault::Damaged;
    ItemFile::Reader r(*text);
    ValueCell model, key, n, extra;
    if (!ValueCell::Read(r, model) || !ValueCell::Read(r, key) || !ValueCell::Read(r, n)
        || !ValueCell::Read(r, extra))
        return ReadFault::Damaged;
    // Either standard-parameter key is accepted in the header.
    if (model.toString() != kModel
        || (key.toString() != QLatin1String("QZ-STDPRM") && key.toString() != QLatin1String("VK-STDPRM")))
        return ReadFault::Header;
    const auto cnt = n.asCount(kStdParaRecords);
    if (!cnt)
        return ReadFault::Damaged;
    const auto &dev = Paradata().ActuatorSetting;
    // Each record stores 0 for a new type, 2 for an old vertical actuator and 1 for an old
    // horizontal one.
    const int type = dev.NewTypeFlag[axis] ? 0 : (dev.ActuatorVertical[axis] ? 2 : 1);
    // The table is cleared first, so rows past the count stay empty.
    table.assign(kStdParaRecords + 1, StdParaRecord{});
    table[0][0] = ValueCell(*cnt);
    for (int rec = 1; rec <= *cnt; ++rec) {
        auto &t = table[rec];
        if (!ValueCell::Read(r, t[StdField::Key]))
            return ReadFault::Damaged;
        // The fields between the key and the actuator text are read in file order.
        for (int f = StdField::HomeOffset; f <= StdField::AutoDrive; ++f)
            if (!ValueCell::Read(r, t[f]))
                return ReadFault::Damaged;
        if (!ValueCell::Read(r, t[StdField::Actuator]))
            return ReadFault::Damaged;
        t[StdField::Type] = ValueCell(type);
        // Size, speed and stroke are not in the file; they are split out of the record key.
        const DeviceList::DevKey k = DeviceList::SplitNQzDeviceKey(t[StdField::Key].toString());
        t[StdField::Size] = ValueCell(k.size);
        t[StdField::Speed] = ValueCell(k.speed);
        t[StdField::Stroke] = ValueCell(double(k.stroke));
    }
    // The count is set only after every record has read.
    count = int16_t(*cnt);
    return ReadFault::None;
}

ReadFault readCommonList(std::array<std::array<ValueCell, kStdCmnCols>, kStdCmnRows> &table)
{
    const auto text = ItemFile::LoadText(Platform::AppFile(kCommonList));
    if (!text)
        return ReadFault::Damaged;
    ItemFile::Reader r(*text);
    ValueCell model, key, n;
    if (!ValueCell::Read(r, model) || !ValueCell::Read(r, key) || !ValueCell::Read(r, n))
        return ReadFault::Damaged;
    if (model.toString() != kModel || key.toString() != QLatin1String("QZ-CMNPRM"))
        return ReadFault::Header;
    const auto sections = n.asCount(kStdCmnRows);
    if (!sections)
        return ReadFault::Damaged;
    // The table is cleared, so rows no section fills stay empty.
    table = {};
    int row = 0;
    for (int s = 0; s < *sections; ++s) {
        ValueCell name, rows, cols;
        if (!ValueCell::Read(r, name) || !ValueCell::Read(r, rows) || !ValueCell::Read(r, cols))
            return ReadFault::Damaged;
        // Sections must come as PG, ETC, SPECIAL. Any section after the second must also be named
        // SPECIAL.
        const char *expected = s == 0 ? "PG" : (s == 1 ? "ETC" : "SPECIAL");
        if (name.toString() != QLatin1String(expected))
            return ReadFault::Damaged;
        // A section's row count is limited to the rows still free. Sections fill consecutive rows
        // and cannot run past the table.
        const auto nr = rows.asCount(kStdCmnRows - row);
        const auto nc = cols.asCount(kStdCmnCols);
        if (!nr || !nc)
            return ReadFault::Damaged;
        for (int i = 0; i < *nr; ++i, ++row)
            for (int c = 0; c < *nc; ++c)
                if (!ValueCell::Read(r, table[row][c]))
                    return ReadFault::Damaged;
    }
    return ReadFault::None;
}

// First record 1..count of the axis's list naming the candidate actuator.
const StdParaRecord *findRecord(int axis)
{
    const auto &st = State();
    const auto &d = Paradata().ActuatorSetting;
    const auto &table = st.StdParaTable[axis];
    // The stored count is clamped to the rows the table has.
    const int n = std::min<int>(st.StdParaCount[axis], int(table.size()) - 1);
    for (int rec = 1; rec <= n; ++rec) {
        const auto &t = table[rec];
        // Size and speed must match exactly, and the stroke is compared as a double.
        if (t[StdField::Size].toString() == d.ActuatorSize[axis]
            && t[StdField::Speed].toString() == d.ActuatorSpeed[axis]
            && t[StdField::Stroke].toDouble() == std::optional<double>(d.ActuatorStroke[axis]))
            return &t;
    }
    return nullptr;
}

// The record's values into a copy of the set: all of them or none, so a
// record whose value does not fit its parameter changes nothing.
bool applyRecord(int axis, const StdParaRecord &t, bool whole)
{
    auto &s = Paradata();
    ParaSetData set = s.ParaSet;
    for (int f = kFirstParaField; f <= kLastParaField; ++f) {
        // When not applying the whole set, HOME SEQ and AUTO DRIVE keep their current values.
        if (!whole && (f == StdField::Seq || f == StdField::AutoDrive))
            continue;
        if (!ParaFile::SetParaSetCell(set, rowOfField(f), axis, t[f]))
            return false;
    }
    // The stroke must convert to 32 bits, or nothing is stored.
    const auto stroke = t[StdField::Stroke].toInt32();
    if (!stroke)
        return false;
    // The set and the controller's actuator size, speed and stroke are committed together.
    s.ParaSet = set;
    s.Ct.CtDevSize[axis] = t[StdField::Size].toString();
    s.Ct.CtDevSpeed[axis] = t[StdField::Speed].toString();
    s.Ct.CtDevStroke[axis] = *stroke;
    return true;
}

bool applyCommon(ParaSetData &set, int cmnRow, int axis, int column)
{
    return ParaFile::SetParaSetCell(set, rowOfCommon(cmnRow), axis, State().StdCmnTable[cmnRow][column]);
}

// The common values of one axis in use.
bool applyCommonAxis(int axis, bool whole)
{
    auto &s = Paradata();
    ParaSetData set = s.ParaSet;
    // Column 2 is used for an actuator with PG, column 1 otherwise.
    const int pgCol = s.ActuatorSetting.ActuatorWithPG[axis] ? 2 : 1;
    bool ok = applyCommon(set, kCmnPgFunction, axis, pgCol) && applyCommon(set, kCmnPgAlm, axis, pgCol);
    // The whole set takes every per-axis common row. Otherwise only SOFT LIMIT is taken, besides
    // the PG values.
    if (whole) {
        for (int row : kCmnAxisRows)
            ok = ok && applyCommon(set, row, axis, 1);
    } else {
        ok = ok && applyCommon(set, kCmnSoftLimit, axis, 1);
    }
    if (ok)
        s.ParaSet = set;
    return ok;
}

bool applyCommonScalars()
{
    auto &s = Paradata();
    ParaSetData set = s.ParaSet;
    // Scalar parameters are stored through axis 0.
    for (int row : kCmnScalarRows)
        if (!applyCommon(set, row, 0, 1))
            return false;
    s.ParaSet = set;
    return true;
}

int setStd(bool whole)
{
    // The lists are re-read on each call. A read failure shows the same message as a missing
    // record.
    if (ReadStdParaLists() != 0) {
        Platform::Dialogs::MsgBox(Platform::ResText(36));
        return 1;
    }
    auto &app = App();
    bool allFound = true;
    // Every used axis is tried even after one fails, so axes that match still receive their
    // values.
    for (int a = 0; a < 4; ++a) {
        if (app.AxisNotUsed[a])
            continue;
        const StdParaRecord *rec = findRecord(a);
        if (!rec || !applyRecord(a, *rec, whole))
            allFound = false;
    }
    for (int a = 0; a < 4; ++a)
        if (!app.AxisNotUsed[a] && !applyCommonAxis(a, whole))
            allFound = false;
    if (whole) {
        if (!applyCommonScalars())
            allFound = false;
        auto &s = Paradata();
        // Unless KeepAxisMask is set, the mask is rebuilt from the used axes. Example: axis
        // indexes 0, 1 and 3 in use give 1 + 2 + 8 = 11.
        if (!s.KeepAxisMask) {
            int mask = 0;
            for (int a = 0; a < 4; ++a)
                if (!app.AxisNotUsed[a])
                    mask |= 1 << a;
            app.AxisBitMask = mask;
        }
        // SP AXIS takes the mask whenever the whole set is applied.
        s.ParaSet.ParaSpAxis = int16_t(app.AxisBitMask);
    }
    if (!allFound) {
        Platform::Dialogs::MsgBox(Platform::ResText(36));
        return 1;
    }
    return 0;
}

// ---- range table

// Upper bound that depends on the axis's LEAD: the first band holding the
// lead gives the bound; no band = not tested.
struct LeadBand {
    int leadFrom;
    int leadTo;
    double max;
};
// Serves as the open upper end of a lead band, and as "no limit" for text lengths.
constexpr int kAnyLead = std::numeric_limits<int>::max();

struct NumRange {
    int row;          // parameter-file row
    double min;
    double max;       // used when there are no bands
    int nBands;
    LeadBand bands[3];
};
// Serves as the open lower end of a lead band.
constexpr int kMinLead = std::numeric_limits<int>::min();

// Rows with bands take their upper bound from the band, and their own max is not read. Example:
// HOME VEL allows 200 at LEAD 8, 150 at LEAD 6, and 50 at any other LEAD.
const NumRange kAxisRanges[] = {
    {1, 1, 65535, 0, {}},                                                   // HOME OFFSET
    {2, 1, 255, 0, {}},                                                     // HOME PUSH
    {3, 1, 0, 3, {{8, 8, 200}, {6, 6, 150}, {kMinLead, kAnyLead, 50}}},     // HOME VEL
    {4, 1, 60, 0, {}},                                                      // HOME OFSVEL
    {5, 1, 60, 0, {}},                                                      // HOME PUSHVEL
    {7, 0, 262143, 0, {}},                                                  // AXIS STROKE
    {8, 1, 255, 0, {}},                                                     // AXIS LEAD
    {9, 1, 65535, 0, {}},                                                   // AXIS PULSE
    {10, 1, 0, 3, {{kMinLead, 2, 50}, {3, 6, 150}, {7, 8, 200}}},           // AXIS JOG VEL (lead 9 up untested)
    {12, 0, 4, 0, {}},                                                      // AXIS TYPE
    {14, 0, 2, 0, {}},                                                      // PG FUNCTION
    {15, 5, 65535, 0, {}},                                                  // PG ALM
    {20, 0, 2, 0, {}},                                                      // ETC ZONE ENABLE
    {21, 0, 262143, 0, {}},                                                 // ETC ZONE1
    {22, 0, 262143, 0, {}},                                                 // ETC ZONE2
};

const NumRange kScalarRanges[] = {
    {16, 0, 15, 0, {}},  // HOME OUT
    {17, 0, 1, 0, {}},   // GRP ENABLE
    {18, 0, 1, 0, {}},   // SM TIMEOUT
    {19, 1, 255, 0, {}}, // SM TIMER
};

// Texts of an axis: (text, shortest length, longest length).
struct TextRange {
    QString (*get)(int axis);
    int minLen;
    int maxLen;
};
// The size text must be exactly 3 characters, e.g. " 28".
const TextRange kAxisTexts[] = {
    {[](int a) { return Paradata().ParaSet.ParaActuator[a].toString(); }, 1, kAnyLead}, // AXIS Actuator
    {[](int a) { return Paradata().Ct.CtDevSize[a]; }, 3, 3},
    {[](int a) { return Paradata().Ct.CtDevSpeed[a]; }, 1, kAnyLead},
};
constexpr int32_t kCtStrokeMin = 0;
// Bounds of the controller's actuator stroke.
constexpr int32_t kCtStrokeMax = 600;

bool inRange(const NumRange &r, const ValueCell &cell, int lead)
{
    const auto v = cell.toDouble();
    // An empty or non-numeric cell fails.
    if (!v || cell.isEmpty())
        return false;
    // The controller takes whole numbers only; its coder would round.
    if (*v != std::trunc(*v))
        return false;
    double max = r.max;
    if (r.nBands > 0) {
        const LeadBand *band = nullptr;
        for (int i = 0; i < r.nBands && !band; ++i)
            if (lead >= r.bands[i].leadFrom && lead <= r.bands[i].leadTo)
                band = &r.bands[i];
        // With no matching band the value is not tested, even below min. Example: JOG VEL with
        // LEAD 10 passes at any value.
        if (!band)
            return true;
        max = band->max;
    }
    return *v >= r.min && *v <= max;
}

} // namespace

QString StdParaFileName(int axis)
{
    const auto &s = Paradata();
    // An axis outside 0..3, or a series other than QZ, has no file.
    if (axis < 0 || axis > 3 || s.StdPrmSeries[axis] != QLatin1String("QZ"))
        return {};
    // New-type actuators use one list and all others use the other.
    return s.ActuatorSetting.NewTypeFlag[axis] ? QStringLiteral("tq7nqzstpr.lst") : QStringLiteral("tq7qzstpr.lst");
}

int ReadStdParaLists()
{
    // Reading into a fresh state leaves the previous lists in place when any file fails.
    StdParaState fresh = freshState();
    for (int a = 0; a < 4; ++a) {
        switch (readAxisList(a, fresh.StdParaTable[a], fresh.StdParaCount[a])) {
        case ReadFault::None:
            break;
        case ReadFault::Header:
            // The header message names the axis, e.g. "(2AXIS)" for axis index 1.
            Platform::Dialogs::MsgBox(Platform::ResText(26) + QStringLiteral("(%1AXIS)").arg(a + 1));
            return 1;
        case ReadFault::Damaged:
            damagedListMessage();
            return 1;
        }
    }
    switch (readCommonList(fresh.StdCmnTable)) {
    case ReadFault::None:
        break;
    case ReadFault::Header:
        Platform::Dialogs::MsgBox(Platform::ResText(27));
        return 1;
    case ReadFault::Damaged:
        damagedListMessage();
        return 1;
    }
    // Replaced only after every list has read without fault.
    g_std = std::move(fresh);
    return 0;
}

int CheckStdParaRows(const std::array<bool, 4> &axisNotUsed)
{
    bool found = ReadStdParaLists() == 0;
    // The check stops at the first used axis without a matching record.
    for (int a = 0; a < 4 && found; ++a)
        if (!axisNotUsed[a] && !findRecord(a))
            found = false;
    if (!found) {
        Platform::Dialogs::MsgBox(Platform::ResText(36));
        return 1;
    }
    return 0;
}

int SetStandardParameters() { return setStd(true); }
int SetStandardActuatorParameters() { return setStd(false); }

int CheckParaRange()
{
    const auto &s = Paradata();
    const auto &set = s.ParaSet;
    bool bad = false;
    for (int a = 0; a < 4; ++a) {
        if (App().AxisNotUsed[a])
            continue;
        // LEAD is taken from the parameter set, not from any box.
        const int lead = set.ParaAxisLead[a];
        for (const auto &r : kAxisRanges)
            bad = !inRange(r, ParaFile::ParaSetCell(set, r.row, a), lead) || bad;
        for (const auto &t : kAxisTexts) {
            const qsizetype n = t.get(a).size();
            bad = n < t.minLen || n > t.maxLen || bad;
        }
        const int32_t stroke = s.Ct.CtDevStroke[a];
        bad = stroke < kCtStrokeMin || stroke > kCtStrokeMax || bad;
    }
    for (const auto &r : kScalarRanges)
        bad = !inRange(r, ParaFile::ParaSetCell(set, r.row, 0), 0) || bad;
    return bad ? 1 : 0;
}

} // namespace StdPara
