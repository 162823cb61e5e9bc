#pragma once
// What every printout shares: the line metrics measured on the printer, the
// page number, the body fonts, the date-and-time footer, the page frames of
// the group and macro printouts, texts fitted to their columns, and the run
// of one print job (the printer dialog, a trial of the whole job that
// refuses a paper that cannot hold it before anything is drawn, the message
// when a job fails).
#include "platform/Printer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace Print {

struct PrintState {
    int32_t PrintLineHeight = 0;        // mm
    int32_t PrintLinePitch = 0;         // mm, line height + 1
    int32_t PrintLinesPerPage = 0;
    int32_t PrintPitchLinesPerPage = 0;
    int32_t PrintBodyHeight = 0;        // mm
    int32_t PrintRightEdge = 0;         // mm
    int PrintPageNo = 0;
    // Axes whose parameter columns print "--".
    std::array<bool, 4> PrintAxisOff{};
    // The parts of the last actuator code split for the parameter printout.
    QString TypeCodeSize, TypeCodeSpeed, TypeCodeStroke;
    // The footer's clock.
    std::function<QDateTime()> Clock;
};

PrintState &State();
void ResetPrintState();

// The footer's date and time: the system's short date, two blanks and its
// short time of day.
QString FooterText(const QDateTime &when);

// Body font names (string 24 for groups, macros and parameters, 399 for
// programs and positions) and the title of the system (string 201).
QString BodyFont(int id);
QString ProductTitle();

// Draws the text at (x, y) in millimetres; with a line end the position
// moves to the left edge of the next line.
void TextAt(Platform::Printer &printer, double x, double y, const QString &text, bool lineEnd = false);

// What a text keeps clear of the next column's x, in millimetres.
inline constexpr double kColumnGap = 0.5;
// The smallest size a text is drawn at to fit its room, in points.
inline constexpr double kSmallestFitSize = 5;
// The size TextAt draws the text at when it takes no more than `room`
// millimetres: the current size when the text fits, else the largest
// smaller one, by half points, at which it fits (kSmallestFitSize when none
// does).
double FitSize(Platform::Printer &printer, const QString &text, double room);
// The text's width drawn at that size.
double FittedWidth(Platform::Printer &printer, const QString &text, double room);
// TextAt at that size; the font size is the same afterwards, and a line end
// moves to the next line of the current size.
void FitTextAt(Platform::Printer &printer, double x, double y, const QString &text, double room,
               bool lineEnd = false);
// The text in lines no wider than `room` in the current font, broken after
// the last blank that fits, else after the last character that fits (one
// character at least a line). Nothing of the text is left out: the lines
// run together give it back.
QStringList WrapText(Platform::Printer &printer, const QString &text, double room);

// The comment of a position or program row: ":" and the comment in 8 pt at
// x, on one line when it fits up to the right edge, else wrapped onto as
// many lines as it needs, each one line of 8 pt below the last.
struct CommentLines {
    QStringList lines;
    double lineHeight = 0;   // mm
};
CommentLines LayOutComment(Platform::Printer &printer, const QString &comment, double x);
void DrawComment(Platform::Printer &printer, const CommentLines &comment, double x, double y);
// The pitch lines below its first that a comment starting on a pitch line
// reaches.
int ExtraPitchLines(const CommentLines &comment);
// The lowest pitch line a row of the position and program printouts may
// stand on, for items of `rows` rows: where the page test (NextPitchLine)
// lets the last row of such an item stand.
int LastPitchLine(int rows);

// Before an item of the position and program printouts that takes pitch
// lines `line` to `line + span`: when it would pass `lastLine` on a page
// already begun, that page is ended with the page number counted on; on a
// new page `frame` draws the page's frame and the item starts on line 6.
// False when a page cannot hold the item (the paper is too small).
bool BeginItem(Platform::Printer &printer, int &line, bool &pageDue, int span, int lastLine,
               const std::function<void()> &frame);

// After a row on pitch line `line` of the position and program printouts:
// the next line, or, when the page holds no further row above its footer,
// the end of the page with the page number counted on. True when the page
// was ended.
bool NextPitchLine(Platform::Printer &printer, int &line);

// How the drawing of a printout ended.
enum class JobEnd { Printed, Failed, TooSmall };

// One print job: the printer dialog (a cancel stays silent), a trial of the
// drawing measured on the printer chosen, then the drawing and the document
// sent. When the trial finds the paper cannot hold the layout (the drawing
// says so, or a text would stand outside the printable area or over another
// text), or the drawing fails, the job is thrown away with a message saying
// so; after a refusing trial nothing was drawn.
void RunJob(const std::function<JobEnd(Platform::Printer &)> &draw);

// Measures the lines in the printer's current font and page. False (the
// metrics kept as measured) when a line measures less than a millimetre.
bool SetPrinterMetrics(Platform::Printer &printer);

// The date-and-time footer with its rule, on the current page.
void PrintFooter(Platform::Printer &printer);
// The header and footer of a macro page and of the group page.
void PrintSqMcrPageFrame(Platform::Printer &printer, const QString &dataName);
void PrintGrpPageFrame(Platform::Printer &printer, const QString &dataName);
// Right-aligns "Page:" and the page number at the right edge, on the line
// at the current position, and ends the line.
void PrintPageNumber(Platform::Printer &printer);

} // namespace Print
