#include "print/PrintPosi.h"

#include "core/AppState.h"
#include "platform/StringTable.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"

#include <QList>

using Platform::Printer;
using Print::JobEnd;
using Print::TextAt;

namespace {

constexpr int kCols = 29;   // grid columns 0..28

// x of the six fields of an axis: the values, and the frame's titles.
constexpr double kValueX[2][6] = {{30, 38, 47, 52, 76, 88}, {102, 110, 119, 122, 145, 160}};
constexpr double kTitleX[2][6] = {{28, 36, 44, 54, 70, 82}, {100, 108, 116, 125, 140, 152}};
// x of interpolation, output and macro number: the values, and the titles.
constexpr double kCommonValueX[3] = {168, 176, 183};
constexpr double kCommonTitleX[3] = {167, 175, 182};
constexpr double kNumberX = 20;
// The comment of positioner mode, and its title.
constexpr double kCommentX = 166;
// Program mode: the position of axis a at 30 + 30a, each in its 30 mm.
constexpr double kAxisX = 30;
constexpr double kAxisPitch = 30;
constexpr double kCommentAfter = 30;

// Pitch lines a page needs for one position: the rows start on line 6.
constexpr int kPosModePitchLines = 10;
constexpr int kPrgModePitchLines = 9;

QString cell(int row, int col) { return Posi().PosiDataRead[size_t(row)][col].toString(); }
QString title(int col) { return cell(0, col); }

double rightEdge() { return Print::State().PrintRightEdge; }

struct Placed {
    double x;
    QString text;
};

// A row of texts left to right, each in its column: the room up to the
// next one's x, the last one's up to `end`.
void fittedRow(Printer &p, double y, const QList<Placed> &row, double end)
{
    for (qsizetype i = 0; i < row.size(); ++i) {
        const double next = i + 1 < row.size() ? row[i + 1].x : end;
        Print::FitTextAt(p, row[i].x, y, row[i].text, next - row[i].x - Print::kColumnGap);
    }
}

// Title, actuator names, page number and the upper rule.
void frameHeader(Printer &p)
{
    const auto &s = Print::State();
    const double lh = s.PrintLineHeight;
    const auto &names = Posi().FileAxisName;
    p.SetBold(true);
    p.SetItalic(true);
    p.SetDrawWidth(3);
    p.SetFontSize(14);
    Print::FitTextAt(p, 10, lh, Print::ProductTitle() + QLatin1Char(' ') + Platform::ResText(202), rightEdge() - 10);
    p.SetFontSize(11);
    Print::FitTextAt(p, 20, 3 * lh,
                     QStringLiteral("AXIS1:") + names[0] + QStringLiteral("  /  AXIS2:") + names[1]
                         + QStringLiteral("  /  AXIS3:") + names[2] + QStringLiteral("  /  AXIS4:") + names[3],
                     rightEdge() - 20, true);
    Print::PrintPageNumber(p);
    p.SetBold(false);
    p.SetItalic(false);
    p.Line(10, 5 * lh, s.PrintRightEdge, 5 * lh);
    p.SetFontSize(8);
    p.SetDrawWidth(2);
}

void lowerRule(Printer &p, int line)
{
    const auto &s = Print::State();
    p.SetDrawWidth(3);
    p.Line(10, line * s.PrintLineHeight, s.PrintRightEdge, line * s.PrintLineHeight);
    Print::PrintFooter(p);
}

// The room of a program-mode position text and of the position number.
constexpr double kAxisRoom = kAxisPitch - Print::kColumnGap;
constexpr double kNumberRoom = kAxisX - kNumberX - Print::kColumnGap;

// Program mode: where the comment of position n starts, 30 mm after the
// end of the last text of its row.
double prgCommentX(Printer &p, int n)
{
    double end = kNumberX + Print::FittedWidth(p, cell(n, 0), kNumberRoom);
    for (int a = 0; a < 4; ++a) {
        if (!App().AxisNotUsed[size_t(a)])
            end = kAxisX + kAxisPitch * a + Print::FittedWidth(p, cell(n, 6 * a + 4), kAxisRoom);
    }
    return end + kCommentAfter;
}

} // namespace

namespace PrintPosi {

void TakePosiPrintSnapshot(int first, int last)
{
    auto &grid = PosiGrid::Grid();
    auto &read = Posi().PosiDataRead;
    PosiGrid::BeginBulk();
    for (int c = 0; c < kCols; ++c)
        read[0][c] = PosiValue(grid.Text(1, c));
    const int dispStart = App().DispNoStart;
    for (int p = first; p <= last; ++p) {
        const int r = PosiGrid::RowOf(p, dispStart);
        for (int c = 0; c < kCols; ++c)
            read[size_t(p)][c] = PosiValue(grid.Text(r, c));
    }
    PosiGrid::InitCurrentCell();
    PosiGrid::EndBulk();
}

void PrintPosiFrameAtPosMode(Printer &p)
{
    frameHeader(p);
    const double lh = Print::State().PrintLineHeight;
    // Axes 1 and 2 with interpolation, output and macro on line 5; axes 3
    // and 4 with the comment on line 6.
    QList<Placed> top{{kNumberX, title(0)}};
    QList<Placed> bottom;
    for (int half = 0; half < 2; ++half) {
        for (int f = 0; f < 6; ++f) {
            top.append({kTitleX[half][f], title(6 * half + f + 1) + QString::number(half + 1)});
            bottom.append({kTitleX[half][f], title(6 * (half + 2) + f + 1) + QString::number(half + 3)});
        }
    }
    for (int k = 0; k < 3; ++k)
        top.append({kCommonTitleX[k], title(25 + k)});
    fittedRow(p, 5 * lh, top, rightEdge());
    fittedRow(p, 6 * lh, bottom, kCommentX);
    Print::FitTextAt(p, kCommentX, 6 * lh, QLatin1Char(':') + title(28), rightEdge() - kCommentX, true);
    lowerRule(p, 7);
}

void PrintPosiFrameAtPrgMode(Printer &p)
{
    frameHeader(p);
    const double lh = Print::State().PrintLineHeight;
    Print::FitTextAt(p, kNumberX, 5 * lh, title(0), kNumberRoom);
    for (int a = 0; a < 4; ++a) {
        if (!App().AxisNotUsed[size_t(a)])
            Print::FitTextAt(p, kAxisX + kAxisPitch * a, 5 * lh, title(6 * a + 4), kAxisRoom);
    }
    const double x = p.CurrentX() + kCommentAfter;
    Print::FitTextAt(p, x, 5 * lh, title(28), rightEdge() - x);
    lowerRule(p, 6);
}

void PrintPosiPages(bool prgMode, int first, int last)
{
    Print::RunJob([&](Printer &p) { return PrintPosi::DrawPosiData(p, prgMode, first, last); });
}

JobEnd DrawPosiData(Printer &p, bool prgMode, int first, int last)
{
    auto &s = Print::State();
    p.SetFontName(Print::BodyFont(399));
    p.SetFontSize(11);
    if (!Print::SetPrinterMetrics(p))
        return JobEnd::Failed;
    if (first <= last && s.PrintPitchLinesPerPage < (prgMode ? kPrgModePitchLines : kPosModePitchLines))
        return JobEnd::TooSmall;
    s.PrintPageNo = 1;
    bool pageDue = true;
    int line = 6;
    const double pitch = s.PrintLinePitch;
    const int rows = prgMode ? 1 : 2;
    const int lastLine = Print::LastPitchLine(rows);
    for (int n = first; n <= last; ++n) {
        p.SetFontSize(11);
        // A comment longer than its column takes the lines below its row;
        // a position that then passes the page's last line starts the next.
        const double commentX = prgMode ? prgCommentX(p, n) : kCommentX;
        const Print::CommentLines comment = Print::LayOutComment(p, cell(n, 28), commentX);
        const int span = rows - 1 + Print::ExtraPitchLines(comment);
        const auto frame = [&] {
            if (prgMode)
                PrintPosi::PrintPosiFrameAtPrgMode(p);
            else
                PrintPosi::PrintPosiFrameAtPosMode(p);
        };
        if (!Print::BeginItem(p, line, pageDue, span, lastLine, frame))
            return JobEnd::TooSmall;   // a page cannot hold the position
        p.SetFontSize(11);
        if (prgMode) {
            Print::FitTextAt(p, kNumberX, line * pitch, cell(n, 0), kNumberRoom);
            for (int a = 0; a < 4; ++a) {
                if (!App().AxisNotUsed[size_t(a)])
                    Print::FitTextAt(p, kAxisX + kAxisPitch * a, line * pitch, cell(n, 6 * a + 4), kAxisRoom);
            }
        } else {
            QList<Placed> top{{kNumberX, cell(n, 0)}};
            QList<Placed> bottom;
            for (int half = 0; half < 2; ++half) {
                for (int f = 0; f < 6; ++f) {
                    top.append({kValueX[half][f], cell(n, 6 * half + f + 1)});
                    bottom.append({kValueX[half][f], cell(n, 6 * (half + 2) + f + 1)});
                }
            }
            for (int k = 0; k < 3; ++k)
                top.append({kCommonValueX[k], cell(n, 25 + k)});
            fittedRow(p, line * pitch, top, rightEdge());
            fittedRow(p, (line + 1) * pitch, bottom, kCommentX);
        }
        Print::DrawComment(p, comment, commentX, (line + rows - 1) * pitch);
        line += span;
        pageDue = Print::NextPitchLine(p, line);
    }
    return JobEnd::Printed;
}

} // namespace PrintPosi
