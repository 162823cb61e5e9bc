#include "print/PrintFrame.h"

#include "core/Num.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QList>
#include <QLocale>
#include <QRectF>
#include <algorithm>
#include <cmath>

using Platform::Printer;
using Platform::ResText;

namespace Print {
namespace {
PrintState g_state;

// Messages of a job that did not print.
constexpr int kPrintFailedText = 3975;
constexpr int kPaperTooSmallText = 3976;

// The size of the comments of position and program rows.
constexpr double kCommentSize = 8;

// Stands in for the printer chosen during the trial of a job: measures as it
// does and keeps, page by page, where each text puts ink and whether every
// rule stays inside the printable area.
class TrialPrinter final : public Printer {
public:
    explicit TrialPrinter(Printer &real) : m_real(real) {}

    double ScaleWidth() const override { return m_real.ScaleWidth(); }
    double ScaleHeight() const override { return m_real.ScaleHeight(); }

    // Every text inside the printable area and none over another.
    bool Holds() const
    {
        if (m_ruleOutside)
            return false;
        for (QList<QRectF> page : m_pages) {
            // Across the page from the top: a text can meet only those that
            // start above its bottom.
            std::sort(page.begin(), page.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
            for (qsizetype i = 0; i < page.size(); ++i) {
                if (!inside(page[i]))
                    return false;
                for (qsizetype j = i + 1; j < page.size() && page[j].top() < page[i].bottom() - kEps; ++j) {
                    const QRectF both = page[i].intersected(page[j]);
                    if (both.width() > kEps && both.height() > kEps)
                        return false;
                }
            }
        }
        return true;
    }

protected:
    double measureWidth(const Font &f, const QString &text) override { return measureWidthOn(m_real, f, text); }
    double measureHeight(const Font &f) override { return measureHeightOn(m_real, f); }
    QRectF measureInk(const Font &f, const QString &text) override { return measureInkOn(m_real, f, text); }
    bool beginPage(int) override
    {
        m_pages.append(QList<QRectF>());
        return true;
    }
    void drawText(const Font &f, double x, double top, const QString &text) override
    {
        const QRectF ink = measureInk(f, text);
        if (!ink.isEmpty())
            m_pages.last().append(ink.translated(x, top));
    }
    void drawLine(int, double x1, double y1, double x2, double y2) override
    {
        if (!inside(QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)))))
            m_ruleOutside = true;
    }
    bool finishDoc(int) override { return true; }
    void abortDoc() override {}

private:
    static constexpr double kEps = 1e-6;
    bool inside(const QRectF &r) const
    {
        return r.left() >= -kEps && r.top() >= -kEps && r.right() <= ScaleWidth() + kEps
            && r.bottom() <= ScaleHeight() + kEps;
    }

    Printer &m_real;
    QList<QList<QRectF>> m_pages;
    bool m_ruleOutside = false;
};

void warn(int textId)
{
    Platform::Dialogs::MsgBox(ResText(textId), Platform::MsgButtons::Ok, Platform::MsgIcon::Warning);
}
} // namespace

PrintState &State() { return g_state; }
void ResetPrintState() { g_state = PrintState{}; }

QString FooterText(const QDateTime &when)
{
    const QLocale loc = QLocale::system();
    return loc.toString(when.date(), QLocale::ShortFormat) + QStringLiteral("  ")
        + loc.toString(when.time(), QLocale::ShortFormat);
}

QString BodyFont(int id) { return ResText(id); }
QString ProductTitle() { return ResText(201); }

void TextAt(Printer &printer, double x, double y, const QString &text, bool lineEnd)
{
    printer.SetCurrentX(x);
    printer.SetCurrentY(y);
    printer.Print(text, lineEnd);
}

double FitSize(Printer &printer, const QString &text, double room)
{
    const double size = printer.FontSize();
    double fit = size;
    while (fit > kSmallestFitSize && printer.TextWidth(text) > room) {
        fit = std::max(kSmallestFitSize, fit - 0.5);
        printer.SetFontSize(fit);
    }
    printer.SetFontSize(size);
    return fit;
}

double FittedWidth(Printer &printer, const QString &text, double room)
{
    const double size = printer.FontSize();
    printer.SetFontSize(FitSize(printer, text, room));
    const double width = printer.TextWidth(text);
    printer.SetFontSize(size);
    return width;
}

void FitTextAt(Printer &printer, double x, double y, const QString &text, double room, bool lineEnd)
{
    const double size = printer.FontSize();
    printer.SetFontSize(FitSize(printer, text, room));
    TextAt(printer, x, y, text);
    printer.SetFontSize(size);
    if (lineEnd) {
        printer.SetCurrentX(0);
        printer.SetCurrentY(y + printer.TextHeight(text));
    }
}

QStringList WrapText(Printer &printer, const QString &text, double room)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        // The longest run from start that fits, whole characters only.
        qsizetype end = start;
        qsizetype afterBlank = -1;
        while (end < text.size()) {
            qsizetype next = end + 1;
            if (text.at(end).isHighSurrogate() && next < text.size() && text.at(next).isLowSurrogate())
                ++next;
            if (end > start && printer.TextWidth(text.mid(start, next - start)) > room)
                break;
            if (text.at(end).isSpace())
                afterBlank = next;
            end = next;
        }
        if (end < text.size() && afterBlank > start && afterBlank < end)
            end = afterBlank;
        lines << text.mid(start, end - start);
        start = end;
    }
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

CommentLines LayOutComment(Printer &printer, const QString &comment, double x)
{
    const double size = printer.FontSize();
    printer.SetFontSize(kCommentSize);
    CommentLines out;
    out.lines = WrapText(printer, QLatin1Char(':') + comment, State().PrintRightEdge - x);
    out.lineHeight = printer.TextHeight(QStringLiteral("A"));
    printer.SetFontSize(size);
    return out;
}

void DrawComment(Printer &printer, const CommentLines &comment, double x, double y)
{
    const double size = printer.FontSize();
    printer.SetFontSize(kCommentSize);
    for (qsizetype i = 0; i < comment.lines.size(); ++i)
        TextAt(printer, x, y + double(i) * comment.lineHeight, comment.lines[i]);
    printer.SetFontSize(size);
}

int ExtraPitchLines(const CommentLines &comment)
{
    const double pitch = State().PrintLinePitch;
    if (pitch <= 0)
        return 0;
    const double height = double(comment.lines.size()) * comment.lineHeight;
    return std::max(0, int(std::ceil(height / pitch - 1e-9)) - 1);
}

int LastPitchLine(int rows) { return State().PrintPitchLinesPerPage - 4 + rows; }

namespace {
void endPage(Printer &printer)
{
    ++State().PrintPageNo;
    printer.NewPage();
}
} // namespace

bool BeginItem(Printer &printer, int &line, bool &pageDue, int span, int lastLine, const std::function<void()> &frame)
{
    if (!pageDue && line + span > lastLine) {
        endPage(printer);
        pageDue = true;
    }
    if (pageDue) {
        frame();
        line = 6;
        pageDue = false;
    }
    return line + span <= lastLine;
}

bool NextPitchLine(Printer &printer, int &line)
{
    if (State().PrintPitchLinesPerPage - 2 - line >= 2) {
        ++line;
        return false;
    }
    endPage(printer);
    return true;
}

void RunJob(const std::function<JobEnd(Printer &)> &draw)
{
    const auto printer = Platform::Dialogs::ChoosePrinter();
    if (!printer)
        return;
    JobEnd tried = JobEnd::Failed;
    {
        TrialPrinter trial(*printer);
        tried = draw(trial);
        if (tried == JobEnd::Printed && !trial.Holds())
            tried = JobEnd::TooSmall;
    }
    if (tried == JobEnd::TooSmall) {
        printer->Abort();
        warn(kPaperTooSmallText);
        return;
    }
    const JobEnd drawn = tried == JobEnd::Printed ? draw(*printer) : tried;
    if (drawn != JobEnd::Printed || printer->Failed() || !printer->EndDoc()) {
        printer->Abort();
        warn(kPrintFailedText);
    }
}

bool SetPrinterMetrics(Printer &printer)
{
    auto &s = Print::State();
    const float height = static_cast<float>(printer.TextHeight(QStringLiteral("A")));
    s.PrintLineHeight = static_cast<int32_t>(Num::RoundHalfEven(height));
    s.PrintLinePitch = s.PrintLineHeight + 1;
    if (s.PrintLineHeight <= 0) {
        s.PrintLinesPerPage = s.PrintPitchLinesPerPage = s.PrintBodyHeight = 0;
        return false;
    }
    s.PrintLinesPerPage = static_cast<int32_t>(std::floor(printer.ScaleHeight() / s.PrintLineHeight));
    s.PrintPitchLinesPerPage = static_cast<int32_t>(std::floor(printer.ScaleHeight() / s.PrintLinePitch));
    s.PrintBodyHeight = s.PrintLinesPerPage * s.PrintLineHeight;
    s.PrintRightEdge = static_cast<int32_t>(Num::RoundHalfEven(printer.ScaleWidth() - 10));
    return true;
}

void PrintPageNumber(Printer &printer)
{
    const auto &s = Print::State();
    const QString text = QStringLiteral("Page:") + QString::number(s.PrintPageNo);
    printer.SetCurrentX(s.PrintRightEdge - printer.TextWidth(text));
    printer.Print(text, true);
}

void PrintFooter(Printer &printer)
{
    const auto &s = Print::State();
    printer.SetFontSize(11);
    printer.SetBold(true);
    printer.SetItalic(true);
    printer.SetDrawWidth(3);
    const QDateTime now = s.Clock ? s.Clock() : QDateTime::currentDateTime();
    const QString text = Print::FooterText(now);
    printer.SetCurrentX(s.PrintRightEdge - printer.TextWidth(text));
    printer.SetCurrentY(double(s.PrintLinesPerPage - 1) * s.PrintLineHeight);
    printer.Print(text, true);
    const double y = s.PrintBodyHeight - s.PrintLineHeight;
    printer.Line(10, y, s.PrintRightEdge, y);
    printer.SetBold(false);
    printer.SetItalic(false);
}

namespace {
constexpr double kNameX = 70;

// The frame of the group and macro pages: title and name on line 1, the
// page number (macros) on line 3, the rule on line 4, the footer.
void grpSmFrame(Printer &printer, int kindTitleId, const QString &dataName, bool pageNumber)
{
    const auto &s = Print::State();
    const double lh = s.PrintLineHeight;
    printer.SetBold(true);
    printer.SetItalic(true);
    printer.SetDrawWidth(3);
    printer.SetFontSize(14);
    Print::FitTextAt(printer, 10, lh, Print::ProductTitle() + QLatin1Char(' ') + ResText(kindTitleId),
                     kNameX - 10 - kColumnGap, true);
    printer.SetFontSize(11);
    Print::FitTextAt(printer, kNameX, lh, ResText(25) + dataName, s.PrintRightEdge - kNameX, true);
    if (pageNumber) {
        printer.SetCurrentY(3 * lh);
        PrintPageNumber(printer);
    }
    printer.SetBold(false);
    printer.SetItalic(false);
    printer.Line(10, 4 * lh, s.PrintRightEdge, 4 * lh);
    PrintFooter(printer);
}
} // namespace

void PrintSqMcrPageFrame(Printer &printer, const QString &dataName) { grpSmFrame(printer, 33, dataName, true); }
void PrintGrpPageFrame(Printer &printer, const QString &dataName) { grpSmFrame(printer, 34, dataName, false); }

} // namespace Print
