/*
 * Holds the one shared set of group and macro tables, and the routines that reset, check and copy
 * them and compare data with buffer. Groups are rows of start and end. Each macro owns a code
 * column and the data column after it, across the step rows. A file read fills a buffer, the
 * BufToData copies take it into the data, and the MakeStr routines compare data against buffer and
 * list the groups or macros that differ.
 */
#include "grpsm/GrpSmTables.h"

#include <algorithm>

namespace GrpSm {
namespace {
GrpSmTables g_tables;

bool posiValid(int v) { return v >= kGroupPosiMin && v <= kGroupPosiMax; }

bool groupValid(const GroupTable &t, int g)
{
    const int start = t[g][0], end = t[g][1];
    // A start above its end, e.g. 5 / 3, fails even when both lie in range.
    return posiValid(start) && posiValid(end) && start <= end;
}

// The number as the listings show it: a blank where a sign would stand.
QString signedText(int n) { return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n); }
} // namespace

GrpSmTables &Tables() { return g_tables; }
void ResetGrpSmTables() { g_tables = GrpSmTables{}; }

void ResetGrpData()
{
    // Every row, row 0 included, becomes 1 / 1.
    for (auto &row : g_tables.GrpData)
        row = {1, 1};
}

void ClearGroupTable(GroupTable &t)
{
    for (auto &row : t)
        row = {0, 0};
}

void ClearMacroTable(MacroTable &t)
{
    for (auto &row : t)
        row.fill(0);
}

int GrpData_Check(const GroupTable &t, int first, int last) { return InvalidGroups(t, first, last).empty() ? 0 : 1; }

std::vector<int> InvalidGroups(const GroupTable &t, int first, int last)
{
    std::vector<int> bad;
    // Clamping keeps any bounds inside the table: first -3 and last 200 check rows
    // 0..kGroupRows-1.
    first = std::max(first, 0);
    last = std::min(last, kGroupRows - 1);
    for (int g = first; g <= last; ++g)
        if (!groupValid(t, g))
            bad.push_back(g);
    return bad;
}

int GrpData_Check() { return GrpData_Check(g_tables.GrpData, g_tables.GrpNoStart, g_tables.GrpNoEnd); }

int SmDataMax(int code)
{
    // A result of 0 means the code takes no data, and SmData_Check refuses any step with such a
    // code except END.
    if (code >= 1 && code <= 4)
        return 4;
    if (code == 5 || code == 6)
        return 9;
    return 0;
}

QString SmCommandName(int code)
{
    static const char *const kNames[] = {"0. END",    "1. IN-ON", "2. IN-OFF",  "3. OUT-ON",
                                         "4. OUT-OFF", "5. TIMER", "6. TIMER10"};
    // Codes outside 0..6, the END alias 15 included, have no name.
    if (code < kSmEnd || code > kSmTimer10)
        return {};
    return QString::fromLatin1(kNames[code]);
}

int SmData_Check()
{
    auto &t = g_tables;
    bool invalid = false;
    t.SmErrNoList.clear();
    for (int m = 1; m <= kMacroCount; ++m) {
        const int col = MacroCodeCol(m);
        bool bad = false;
        for (int s = 0; s < kMacroSteps; ++s) {
            const int c = t.SmData[s][col];
            const int d = t.SmData[s][col + 1];
            // END and its alias are rewritten to 0 / 0 in SmData itself, so the check also changes
            // the table and drops an END step's data.
            if (c == kSmEnd || c == kSmEndAlias) {
                t.SmData[s][col] = 0;
                t.SmData[s][col + 1] = 0;
            } else if (const int max = SmDataMax(c); max == 0 || d < 1 || d > max) {
                bad = true;
            }
        }
        if (bad) {
            invalid = true;
            // Bad macros 3 and 7 give "<3>,<7>,".
            t.SmErrNoList += QLatin1Char('<') + QString::number(m) + QStringLiteral(">,");
        }
    }
    return invalid ? 1 : 0;
}

using GrpSm::Tables;

void LetGrpBufToData()
{
    auto &t = Tables();
    for (int g = 1; g <= GrpSm::kGroupCount; ++g)
        t.GrpData[g] = t.GrpDataBuf[g];
}

void LetGrpDataToBuf()
{
    auto &t = Tables();
    for (int g = 1; g <= GrpSm::kGroupCount; ++g)
        t.GrpDataBuf[g] = t.GrpData[g];
}

void MakeGrpDataStr()
{
    auto &t = Tables();
    t.GrpVerifyNG = false;
    t.GrpVerifyNgList.clear();
    const int first = std::max(t.GrpNoStart, 0);
    const int last = std::min(t.GrpNoEnd, GrpSm::kGroupRows - 1);
    for (int g = first; g <= last; ++g) {
        // Start and end are compared together, only within the clamped GrpNoStart..GrpNoEnd.
        if (t.GrpData[g] != t.GrpDataBuf[g]) {
            t.GrpVerifyNG = true;
            // Differing groups 3 and 12 give " 3, 12,".
            t.GrpVerifyNgList += GrpSm::signedText(g) + QLatin1Char(',');
        }
    }
}

void LetSqMcrBufToData()
{
    auto &t = Tables();
    // Only steps 0..kMacroSteps-1 of the 20 macros are copied; any other row or column keeps its
    // value.
    for (int s = 0; s < GrpSm::kMacroSteps; ++s)
        for (int c = 0; c < 2 * GrpSm::kMacroCount; ++c)
            t.SmData[s][c] = t.SmDataBuf[s][c];
}

void LetSqMcrDataToBuf()
{
    auto &t = Tables();
    for (int s = 0; s < GrpSm::kMacroSteps; ++s)
        for (int c = 0; c < 2 * GrpSm::kMacroCount; ++c)
            t.SmDataBuf[s][c] = t.SmData[s][c];
}

void ClearSqMcrData()
{
    auto &t = Tables();
    // Unlike the copies, this clears every step row.
    for (int s = 0; s < GrpSm::kMacroStepRows; ++s)
        for (int c = 0; c < 2 * GrpSm::kMacroCount; ++c)
            t.SmData[s][c] = 0;
}

int MakeSqMcrDataStr()
{
    auto &t = Tables();
    t.SmVerifyNG = false;
    t.SmVerifyNgList.clear();
    for (int m = 1; m <= GrpSm::kMacroCount; ++m) {
        const int col = GrpSm::MacroCodeCol(m);
        bool differs = false;
        // The loop stops at a macro's first difference; data counts only when the code is not END.
        for (int s = 0; s < GrpSm::kMacroSteps && !differs; ++s) {
            const int code = t.SmData[s][col];
            if (code != t.SmDataBuf[s][col])
                differs = true;
            else if (code != GrpSm::kSmEnd && t.SmData[s][col + 1] != t.SmDataBuf[s][col + 1])
                differs = true;
        }
        if (differs) {
            t.SmVerifyNG = true;
            t.SmVerifyNgList += GrpSm::signedText(m) + QLatin1Char(',');
        }
    }
    return t.SmVerifyNG ? 1 : 0;
}

} // namespace GrpSm
