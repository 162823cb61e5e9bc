#include "print/PrintProg.h"

#include "platform/StringTable.h"

using Platform::Printer;
using Print::JobEnd;
using Print::TextAt;

namespace PrintProg {
namespace {

constexpr double kBodyX[6] = {20, 30, 50, 70, 90, 110};
constexpr double kCommentX = 130;
constexpr double kTitleX[7] = {20, 30, 50, 70, 90, 110, 150};
// Pitch lines a page needs for one row: rows start on line 6.
constexpr int kPitchLinesNeeded = 9;

// The room of column c, up to the next column's x (the last one's up to
// `end`).
template <size_t N>
double room(const double (&x)[N], size_t c, double end)
{
    return (c + 1 < N ? x[c + 1] : end) - x[c] - Print::kColumnGap;
}

} // namespace

void PrintProgramHeader(Printer &p, const ProgTable &table, const ProgName &name)
{
    const auto &s = Print::State();
    const double lh = s.PrintLineHeight;
    p.SetBold(true);
    p.SetItalic(true);
    p.SetDrawWidth(3);
    p.SetFontSize(12);
    Print::FitTextAt(p, 10, lh, Print::ProductTitle() + QLatin1Char(' ') + Platform::ResText(950),
                     s.PrintRightEdge - 10, true);
    p.SetFontSize(11);
    Print::FitTextAt(p, 20, 3 * lh, name.isFile ? Platform::ResText(25) + QLatin1Char(' ') + name.name : name.name,
                     s.PrintRightEdge - 20, true);
    Print::PrintPageNumber(p);
    p.SetBold(false);
    p.SetItalic(false);
    p.Line(10, 5 * lh, s.PrintRightEdge, 5 * lh);
    p.SetFontSize(9);
    if (!table.empty()) {
        for (size_t c = 0; c < 7; ++c)
            Print::FitTextAt(p, kTitleX[c], 5 * lh, table[0][c], room(kTitleX, c, s.PrintRightEdge));
    }
    p.SetDrawWidth(3);
    p.Line(10, 6 * lh, s.PrintRightEdge, 6 * lh);
    Print::PrintFooter(p);
}

JobEnd DrawProgram(Printer &p, const ProgTable &table, const ProgName &name)
{
    auto &s = Print::State();
    p.SetFontName(Print::BodyFont(399));
    p.SetFontSize(11);
    if (!Print::SetPrinterMetrics(p))
        return JobEnd::Failed;
    if (table.size() > 1 && s.PrintPitchLinesPerPage < kPitchLinesNeeded)
        return JobEnd::TooSmall;
    s.PrintPageNo = 1;
    bool pageDue = true;
    int line = 6;
    const int lastLine = Print::LastPitchLine(1);
    for (size_t r = 1; r < table.size(); ++r) {
        p.SetFontSize(11);
        // A comment longer than its column takes the lines below its row; a
        // row that then passes the page's last line starts the next page.
        const Print::CommentLines comment = Print::LayOutComment(p, table[r][6], kCommentX);
        const int span = Print::ExtraPitchLines(comment);
        if (!Print::BeginItem(p, line, pageDue, span, lastLine, [&] { PrintProgramHeader(p, table, name); }))
            return JobEnd::TooSmall;   // a page cannot hold the row
        const double y = line * double(s.PrintLinePitch);
        p.SetFontSize(11);
        for (size_t c = 0; c < 6; ++c)
            Print::FitTextAt(p, kBodyX[c], y, table[r][c], room(kBodyX, c, kCommentX));
        Print::DrawComment(p, comment, kCommentX, y);
        line += span;
        pageDue = Print::NextPitchLine(p, line);
    }
    return JobEnd::Printed;
}

void PrintProgramPages(const ProgTable &table, const ProgName &name)
{
    Print::RunJob([&](Printer &p) { return DrawProgram(p, table, name); });
}

} // namespace PrintProg
