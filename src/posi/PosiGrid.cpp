/*
 * Builds and fills the position grid held in one lazily made PosiGridModel. Row 0 carries each
 * axis's name across its six field columns, row 1 the field titles, and each further row one
 * position from DispNoStart to DispNoEnd. Columns 1..24 hold four axes of six fields (column
 * 6a+1+k), 25..27 more fields and 28 the comment; an unused axis is hidden by zero widths. The
 * title, size and fill calls write titles, widths and values for the mode: position mode shows
 * every field, program mode only each axis's position, signed by its method. Fills and
 * recolourings run as one bulk update, so the view is reset once.
 */
#include "posi/PosiGrid.h"

#include "core/AppState.h"
#include "core/Shell.h"
#include "paradata/UnitTexts.h"
#include "core/Num.h"
#include "core/FixedText.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiTables.h"

#include <cmath>
#include <cstdlib>
#include <memory>

using Platform::ResLines;
using Platform::ResText;

namespace PosiGrid {
namespace {

// Grid() creates this on first use; ResetGrid replaces it, dropping every row, width and colour.
std::unique_ptr<PosiGridModel> g_grid;

// The mask keeps the index inside AxisNotUsed's four entries.
bool axisUnused(int a) { return App().AxisNotUsed[static_cast<size_t>(a & 3)]; }

// A whole number is written by the integer conversion, which gives the same
// digits as the general one for any value below 10^15, many times faster.
// Any other shows every digit that tells it from its neighbours: a fraction
// is never shown as the whole number it would round to.
QString num(double v)
{
    // For example, 2.0 gives "2" here and 2.5 goes to Num::Plain; the 1e15 bound also keeps the
    // cast inside qint64.
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return Num::Plain(v);
}

// A held value as the grid shows it, in units of 10^-scale of those the
// table keeps (the acceleration is kept in tens of ms and shown in ms:
// scale 1): exactly the number held, never rounded.
QString heldText(const PosiValue &v, int scale = 0)
{
    // The bound of 10^14 keeps the product below 10^15 when scale is 1: an acceleration held as 5
    // (tens of ms) shows as "50".
    if (const auto i = v.plainInteger(); i && std::abs(*i) < 100000000000000)
        return QString::number(*i * (scale == 1 ? 10 : 1));
    // The exact decimal moved by scale places, so 2.5 held with scale 1 shows as "25".
    if (const auto d = v.exact())
        return Num::Plain(d->scaled(scale));
    // Reached only when the value has neither exact form, so the shown digits come from the
    // double.
    return num(v.val() * std::pow(10.0, scale));
}

// The unit suffix: text 230 while millimetres are shown, 229 otherwise.
QString unitText() { return ResText(App().DispMmUnit ? 230 : 229); }

void writeTitles(int row1FontSize)
{
    PosiGridModel &g = Grid();
    // SetText ignores cells past the last row, so the two title rows must exist first.
    if (g.Rows() < 2)
        g.SetRows(2);
    g.SetText(0, 0, QString());
    g.SetText(1, 0, ResText(248));
    const int fieldTitles[6] = {225, 226, 227, 228, 199, 200};
    for (int a = 0; a < 4; ++a) {
        for (int k = 0; k < 6; ++k) {
            // For example, axis 2 (a = 1), field 3 lands in column 10.
            const int c = 6 * a + 1 + k;
            g.SetText(0, c, ResText(220 + a));
            // Field 3 is the position, whose title carries the shown unit.
            g.SetText(1, c, k == 3 ? ResText(228) + unitText() : ResText(fieldTitles[k]));
        }
    }
    const int common[4] = {196, 197, 198, 234};
    for (int k = 0; k < 4; ++k) {
        g.SetText(0, 25 + k, ResText(224));
        g.SetText(1, 25 + k, ResText(common[k]));
    }
    // Row 0 at size 11; row 1 at 7 in position mode and 9 in program mode.
    g.SetTitleFontSizes(11, row1FontSize);
    App().DataFileName = ResText(213);
}

void sizeInit(bool prgMode, bool resetRows)
{
    PosiGridModel &g = Grid();
    // Drops every position row, leaving the two title rows; the KeepingRows variants keep them.
    if (resetRows)
        g.SetRows(2);
    g.SetMergeRow0(true);
    g.SetRowHeight(0, 300);
    g.SetRowHeight(1, 500);
    const int posWidths[6] = {500, 500, 500, 1000, 600, 700};
    // Program mode keeps only each axis's position column.
    const int prgWidths[6] = {0, 0, 0, 2000, 0, 0};
    g.SetColWidth(0, 400);
    for (int a = 0; a < 4; ++a)
        for (int k = 0; k < 6; ++k)
            g.SetColWidth(6 * a + 1 + k, axisUnused(a) ? 0 : (prgMode ? prgWidths[k] : posWidths[k]));
    if (prgMode) {
        for (int c = 25; c <= 27; ++c)
            g.SetColWidth(c, 0);
    } else {
        // Column 25 is shown only while axis 2 is in use.
        g.SetColWidth(25, axisUnused(1) ? 0 : 500);
        g.SetColWidth(26, 500);
        g.SetColWidth(27, 500);
    }
    // Must follow every other width, because the comment column takes what they leave.
    FitCommentColumn(g.GridWidth(), prgMode ? 100 : 500);
    for (int c = 0; c <= 27; ++c)
        g.SetColAlignment(c, 4);
    g.SetColAlignment(28, 1);
    // Inside a bulk the widths only mark the model dirty, and EndBulk's reset tells the view.
    if (!g.InBulk())
        emit g.shapeChanged();
}

void colourRows()
{
    PosiGridModel &g = Grid();
    for (int c = 1; c <= 27; ++c) {
        quint32 color = PosiGridModel::kWindowColor;
        if (c <= 24) {
            const int a = (c - 1) / 6;
            if (axisUnused(a))
                color = 0xE0E0E0u;
            else if (a == 1 || a == 3)
                color = 0xC0FFFFu;
        }
        for (int r = 2; r < g.Rows(); ++r)
            g.SetCellBackColor(r, c, color);
    }
}

// Marks the cells of axis a in grid row r whose held values the position
// cannot take: a number that is not whole in the units the controller
// takes (the grid may show it as it is, as in "12.5", or not at all, as
// the millimetres of half a pulse). Program mode reads only the position,
// and no position where the method is no move.
void markHeldUnfit(int r, int a, const PosiRecord &rec, const PosiDispRow &disp, bool prgMode)
{
    PosiGridModel &g = Grid();
    const double pulses = disp[static_cast<size_t>(a)];
    // A program-mode position with method 0 shows "N", so its number is not judged.
    const bool positionRead = !prgMode || rec[PosiField::Method(a)].whole().value_or(0) != 0;
    // For example, 12.5 pulses is marked even when its millimetres look whole.
    if (positionRead && pulses != std::trunc(pulses))
        g.MarkHeldUnfit(r, PosiField::Position(a));
    if (prgMode)
        return;
    for (int f : {PosiField::Speed(a), PosiField::Acc(a), PosiField::Method(a), PosiField::PushForce(a), PosiField::PushPos(a)})
        if (!PosiTables::HeldWhole(rec[f]))
            g.MarkHeldUnfit(r, f);
}

void fill(bool prgMode)
{
    const AppState &app = App();
    // A range of 0..0 means nothing to show, and the grid is left as it is.
    if (app.DispNoStart == 0 && app.DispNoEnd == 0)
        return;
    PosiGridModel &g = Grid();
    const PosiState &p = Posi();
    // One bulk update for the whole fill: rows, colours and texts.
    BeginBulk();
    // Two title rows plus the inclusive range: positions 10..19 give 12 rows.
    g.SetRows(app.DispNoEnd - app.DispNoStart + 3);
    colourRows();
    for (int n = app.DispNoStart; n <= app.DispNoEnd; ++n) {
        // Numbers outside the tables' 0..kPosiMax are skipped.
        if (n < 0 || n > kPosiMax)
            continue;
        const int r = RowOf(n, app.DispNoStart);
        const PosiRecord &rec = p.PosiData[static_cast<size_t>(n)];
        const PosiDispRow &disp = p.PosiDataDisp[static_cast<size_t>(n)];
        g.SetRowHeight(r, 250);
        g.SetText(r, 0, QString::number(n));
        for (int a = 0; a < 4; ++a) {
            const bool used = !axisUnused(a);
            const size_t ai = static_cast<size_t>(a);
            // An unused axis shows fixed texts, not its held values.
            g.SetText(r, PosiField::Speed(a), used ? heldText(rec[PosiField::Speed(a)]) : QStringLiteral("30"));
            g.SetText(r, PosiField::Acc(a), used ? heldText(rec[PosiField::Acc(a)], 1) : QStringLiteral("10"));
            g.SetText(r, PosiField::Method(a), used ? heldText(rec[PosiField::Method(a)]) : QStringLiteral("0"));
            // disp holds pulses at 0..3 and millimetres at 4..7.
            QString value = app.DispMmUnit ? MmText(used ? disp[ai + 4] : 0) : (used ? num(disp[ai]) : QStringLiteral("0"));
            if (prgMode) {
                // Method 1 leaves the number plain, 2 adds '+', 3 adds '-', and 0 or an unused
                // axis shows "N".
                const int method = rec[PosiField::Method(a)].whole().value_or(0);
                if (!used || method == 0)
                    value = QStringLiteral("N");
                else if (method == 2)
                    value = QLatin1Char('+') + value;
                else if (method == 3)
                    value = QLatin1Char('-') + value;
            }
            g.SetText(r, PosiField::Position(a), value);
            g.SetText(r, PosiField::PushForce(a), used ? heldText(rec[PosiField::PushForce(a)]) : QStringLiteral("0"));
            g.SetText(r, PosiField::PushPos(a), used ? heldText(rec[PosiField::PushPos(a)]) : QStringLiteral("0"));
            // Must follow the SetText calls, which clear each cell's mark.
            if (used)
                markHeldUnfit(r, a, rec, disp, prgMode);
        }
        for (int f : {PosiField::Itpl, PosiField::Out, PosiField::Macro}) {
            g.SetText(r, f, heldText(rec[f]));
            // The common fields are judged only in position mode.
            if (!prgMode && !PosiTables::HeldWhole(rec[f]))
                g.MarkHeldUnfit(r, f);
        }
        g.SetText(r, PosiField::Comment, rec[PosiField::Comment].toString());
    }
    // Set before EndBulk, so the reset shows the grid with the top-left cell current.
    InitCurrentCell();
    EndBulk();
}

} // namespace

PosiGridModel &Grid()
{
    if (!g_grid)
        g_grid = std::make_unique<PosiGridModel>();
    return *g_grid;
}

void ResetGrid() { g_grid = std::make_unique<PosiGridModel>(); }

QString MmText(double mm)
{
    // For example, 1.5 gives "1.500" padded with spaces to 8 characters; when PadSpace gives
    // nothing the text stays unpadded.
    const QString t = Num::Fixed(mm, 3);
    return FixedText::PadSpace(t, 8).value_or(t);
}

void Set_PosFormStrAtPosMode() { writeTitles(7); }
void Set_PosFormStrAtPrgMode() { writeTitles(9); }

void Change_DispUnit()
{
    // Only the position titles change: text 228, the axis number and the unit.
    for (int a = 0; a < 4; ++a)
        Grid().SetText(1, PosiField::Position(a), ResText(228) + QString::number(a + 1) + unitText());
}

int CommentWidth(int gridWidth, int otherColumns, int margin)
{
    constexpr int kUsable = 3500;
    // The comment column never drops below 3500: with 8000 in other columns, a 15000 grid and a
    // margin of 500 give 6500, a 10000 grid gives 3500.
    if (gridWidth < otherColumns + kUsable)
        return kUsable;
    return gridWidth - otherColumns - margin;
}

void FitCommentColumn(int gridWidth, int margin)
{
    PosiGridModel &g = Grid();
    int others = 0;
    // Hidden columns add 0.
    for (int c = 0; c <= 27; ++c)
        others += g.ColWidth(c);
    g.SetColWidth(28, CommentWidth(gridWidth, others, margin));
}

void SizeInit_PositionGridAtPosMode() { sizeInit(false, true); }
void SizeInit_PositionGridAtPosModeKeepingRows() { sizeInit(false, false); }
void SizeInit_PositionGridAtPrgMode() { sizeInit(true, true); }
void SizeInit_PositionGridAtPrgModeKeepingRows() { sizeInit(true, false); }

void ColourAxisColumns()
{
    // Same guard as fill: with no range there are no position rows to colour.
    if (App().DispNoStart == 0 && App().DispNoEnd == 0)
        return;
    BeginBulk();
    colourRows();
    InitCurrentCell();
    EndBulk();
}

void BeginBulk() { Grid().BeginBulk(); }
void EndBulk() { Grid().EndBulk(); }
void InitCurrentCell() { Grid().SetCurrent(0, 0); }

void FillGridPositionMode() { fill(false); }
void FillGridProgramMode() { fill(true); }
void FillGridByMode()
{
    if (App().PrgModeFlag)
        FillGridProgramMode();
    else
        FillGridPositionMode();
}

int Check_flgdLineNo()
{
    // Three rows means at least one position below the titles; 0 then, 1 after the message.
    if (Grid().Rows() >= 3)
        return 0;
    Platform::Dialogs::MsgBox(ResLines({433, 434}), Platform::MsgButtons::Ok,
                              Platform::MsgIcon::Information);
    return 1;
}

void DispDeviceName()
{
    const UnitTexts::DeviceNameTexts t = UnitTexts::DeviceNameTextsNow();
    // Only the captions and column headers the texts hold are written; the rest keep theirs.
    for (int a = 0; a < 4; ++a)
        if (t.caption[size_t(a)])
            Shell::Get().SetDeviceLabel(a, *t.caption[size_t(a)]);
    for (int c = 1; c <= 24; ++c)
        if (t.header[size_t(c)])
            PosiGrid::Grid().SetText(0, c, *t.header[size_t(c)]);
}

} // namespace PosiGrid
