/*
 * Sets up wide sample data for each printout kind in the program's global state (Paradata, App,
 * Posi, the position grid), runs that kind's real print command, and judges the pages a
 * RecordingPrinter recorded. Print picks the builder for the kind. Positions go through
 * PositionGrid, then the grid is filled, a snapshot is taken and the pages are printed. The window
 * and file parameter kinds both start from widestParameters. Breaches, PagesWithoutFrame and
 * AllText read only the recorded items, while InkOutsideTexts compares those items with the same
 * pages rendered from the PDF file.
 */
#include "support/PrintoutSamples.h"

#include "core/AppState.h"
#include "grpsm/GrpSmTables.h"
#include "paradata/ParaFile.h"
#include "paradata/ParadataState.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "print/PrintFrame.h"
#include "print/PrintGrpSm.h"
#include "print/PrintPara.h"
#include "print/PrintPosi.h"
#include "print/PrintProg.h"
#include "support/PdfTools.h"
#include "ui/paraedit/ParameterWindow.h"

#include <QImage>
#include <QPainter>

namespace Dlg = Platform::Dialogs;
using Item = RecordingPrinter::Item;

namespace PrintoutSamples {

// The lead, pulses and display flags go into the global state before InitPosiData and
// FillGridByMode run on it. The column titles for the mode are set only after the grid holds rows
// DispNoStart..DispNoEnd.
void PositionGrid(bool prgMode, const std::array<bool, 4> &unused, int count)
{
    auto &p = Paradata();
    for (int a = 0; a < 4; ++a) {
        p.DevSetting.DevLead[a] = 6;
        p.DevSetting.DevPPR[a] = 400;
    }
    App().PrgModeFlag = prgMode;
    App().DispMmUnit = false;
    App().AxisNotUsed = unused;
    PosiTables::InitPosiData();
    App().DispNoStart = 1;
    App().DispNoEnd = count;
    PosiGrid::FillGridByMode();
    if (prgMode)
        PosiGrid::Set_PosFormStrAtPrgMode();
    else
        PosiGrid::Set_PosFormStrAtPosMode();
}

namespace {

// A long file name, full-width and half-width, for the name lines.
QString fileName(const char *suffix)
{
    return QStringLiteral("第3ライン_ピックアンドプレース_原点復帰後の待機位置確認_LINE-3-PICK-AND-PLACE_rev12")
        + QString::fromLatin1(suffix);
}

constexpr int kPositions = 90;
constexpr int kProgramRows = 90;
const QString kActuator = QStringLiteral("QZ- 28L-100E");

// The comment of item n: 0 to 45 characters, full-width for one round of
// lengths, half-width with blanks between words for the next.
QString comment(int n)
{
    // Lengths run 0..45 and the pool flips every 46 items. For example, n = 45 gives 45 full-width
    // characters, n = 46 gives an empty comment, and n = 47 gives one half-width character. A
    // length beyond the pool's size wraps back to the pool's start.
    const int length = n % 46;
    const QString fullWidth = QStringLiteral("原点復帰後に待機位置へ移動しワークを押付ける。");
    const QString halfWidth = QStringLiteral("Move to the work and push it MMMM WWWW 8888 ");
    const QString &pool = (n / 46) % 2 == 0 ? fullWidth : halfWidth;
    QString out;
    for (int i = 0; i < length; ++i)
        out += pool.at(i % pool.size());
    return out;
}

// Odd positions get the negative row and even positions the positive row. This puts both sign
// widths on every page of the printout.
void positions(bool prgMode, const std::array<bool, 4> &unused)
{
    PositionGrid(prgMode, unused, kPositions);
    // The longest text each field's editor takes, and as long a negative
    // number (a file may hold one) every other position.
    const QString widest[2][6] = {{QStringLiteral("400"), QStringLiteral("2000"), QStringLiteral("3"),
                                   prgMode ? QStringLiteral("+9999999") : QStringLiteral("9999999"),
                                   QStringLiteral("70"), QStringLiteral("99")},
                                  {QStringLiteral("-99"), QStringLiteral("-999"), QStringLiteral("3"),
                                   prgMode ? QStringLiteral("-9999999") : QStringLiteral("-999999"),
                                   QStringLiteral("-9"), QStringLiteral("-9")}};
    auto &g = PosiGrid::Grid();
    for (int n = 1; n <= kPositions; ++n) {
        const int r = PosiGrid::RowOf(n, 1);
        // Columns 1..24 cycle through the six widths. For example, c = 8 gives (8 - 1) % 6 = 1,
        // which is "2000" on an even position or "-999" on an odd one.
        for (int c = 1; c <= 24; ++c)
            g.SetText(r, c, widest[n % 2][(c - 1) % 6]);
        g.SetText(r, 25, QStringLiteral("1"));
        g.SetText(r, 26, QStringLiteral("15"));
        g.SetText(r, 27, QStringLiteral("20"));
        g.SetText(r, PosiField::Comment, comment(n));
    }
    // The snapshot is taken only after every cell of positions 1..kPositions has been written.
    PrintPosi::TakePosiPrintSnapshot(1, kPositions);
    for (int a = 0; a < 4; ++a)
        Posi().FileAxisName[size_t(a)] = unused[size_t(a)] ? QString() : kActuator;
    PrintPosi::PrintPosiPages(prgMode, 1, kPositions);
}

void program()
{
    // The header has seven resource texts, and each row below has seven matching cells, the
    // comment being the last.
    PrintProg::ProgTable t{{Platform::ResText(711), Platform::ResText(726), Platform::ResText(727),
                            Platform::ResText(728), Platform::ResText(729), Platform::ResText(730),
                            Platform::ResText(731)}};
    // Operands of nine characters, the widest the decoder writes.
    for (int n = 1; n <= kProgramRows; ++n)
        t.push_back({QString::number(n), QStringLiteral("MMMMMM"), QStringLiteral("-1999.999"),
                     QStringLiteral("-1999.999"), QStringLiteral("MMMMMM"), QStringLiteral("MMMMMM"), comment(n)});
    PrintProg::PrintProgramPages(t, {fileName(".prg"), true});
}

// A parameter set of the widest numbers and the longest list texts.
void widestParameters()
{
    // Every axis gets the extreme values each field holds. Those are -32768 for the 16-bit fields
    // and -2147483647 for the value cells. The window kind and the file kind share this one set.
    auto &s = Paradata();
    auto &set = s.ParaSet;
    for (size_t a = 0; a < 4; ++a) {
        set.ParaHomeOffset[a] = ValueCell(-2147483647.0);
        set.ParaHomePush[a] = set.ParaHomeVel[a] = set.ParaHomeOfsVel[a] = set.ParaHomePushVel[a] = -32768;
        set.ParaHomeSeq[a] = -32768;
        set.ParaAxisStroke[a] = ValueCell(-2147483647.0);
        set.ParaAxisLead[a] = 6;
        set.ParaAxisPulse[a] = 65535;
        set.ParaJogVel[a] = -32768;
        set.ParaAutoDrive[a] = 1;
        set.ParaType[a] = 0;
        set.ParaPgFunction[a] = 2;
        set.ParaPgAlm[a] = ValueCell(-2147483647.0);
        set.ParaZoneEnable[a] = 2;
        set.ParaZone1[a] = set.ParaZone2[a] = ValueCell(-2147483647.0);
        set.ParaInpWid[a] = set.ParaHoldTime[a] = set.ParaPgTimer[a] = set.ParaLsTimer[a] = -32768;
        set.ParaSoftLimit[a] = 1;
        s.Ct.CtDevSize[a] = QStringLiteral(" 28");
        s.Ct.CtDevSpeed[a] = QStringLiteral("L");
        s.Ct.CtDevStroke[a] = 100;
        set.ParaActuator[a] = ValueCell(QStringLiteral(" 28L100"));
        // The millimetres of the widest stroke and zones.
        s.ParaAxisMmStrokeText[a] = s.ParaZone1MmText[a] = s.ParaZone2MmText[a] = QStringLiteral("-196611.000");
    }
    // These whole-set fields, not tied to any axis, get the same extremes as the per-axis ones.
    set.ParaHomeOut = set.ParaSmTimer = -32768;
    set.ParaGrpEnable = set.ParaSmTimeout = set.ParaAutoHome = set.ParaAlm1Clear = set.ParaPputWrite = 1;
    set.ParaAutoPrgNo = 65535;
    set.ParaSpAxis = 15;
    set.ParaEmgLogic = 1;
    set.ParaPosPrg = 1;
}

// Used by InkOutsideTexts to widen each text's allowed area beyond its measured ink.
constexpr double kDrawnBeyond = 0.1;   // mm

} // namespace

const char *KindName(Kind kind)
{
    switch (kind) {
    case Kind::Positioner: return "positions, positioner mode";
    case Kind::ProgramMode: return "positions, program mode";
    case Kind::ProgramModeOneAxis: return "positions, program mode, axis 1 alone";
    case Kind::Program: return "program";
    case Kind::ParaWindow: return "parameters from the window";
    case Kind::ParaFile: return "parameters from a file";
    case Kind::Groups: return "groups";
    case Kind::Macros: return "macros";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

// Only the position and program kinds fill comments, with the same comment(1..90) texts they
// printed. Only ParaFile sets asked.
Printed Print(Kind kind, const TestEnv::Scope &env)
{
    Printed out;
    switch (kind) {
    case Kind::Positioner:
    case Kind::ProgramMode:
    case Kind::ProgramModeOneAxis:
        // Both program-mode kinds pass true. The one-axis kind marks axes 2..4 unused, while the
        // value-initialised array leaves all four axes used.
        positions(kind != Kind::Positioner, kind == Kind::ProgramModeOneAxis ? std::array<bool, 4>{false, true, true, true}
                                                                            : std::array<bool, 4>{});
        for (int n = 1; n <= kPositions; ++n)
            out.comments << comment(n);
        break;
    case Kind::Program:
        program();
        for (int n = 1; n <= kProgramRows; ++n)
            out.comments << comment(n);
        break;
    case Kind::ParaWindow:
        widestParameters();
        App().DispMmUnit = false;   // stroke and zones printed as pulses
        PrintPara::PrintParaSelFromSet();
        PrintPara::PrintParaFromForm();
        PrintPara::PrintParameters();
        break;
    case Kind::ParaFile: {
        widestParameters();
        // The file is written first, so the window's print command has something to read back.
        // Both answers are queued before the click because the command asks its question and then
        // opens the file dialog. The window is deleted once the command returns.
        const QString path = env.path(fileName(".pmt"));
        ParaFile::WriteParaFile(path);
        App().DispMmUnit = true;   // stroke and zones printed as millimetre texts
        ParameterWindow *w = ParameterWindow::Instance();
        Dlg::QueueAnswer(Platform::MsgAnswer::Ok);
        Dlg::QueueFileName(path);
        w->cmdParaFilePrint_Click();
        delete w;
        out.asked = 1;   // the question before the file dialog
        break;
    }
    case Kind::Groups: {
        GrpSm::GroupTable t{};
        for (int g = 1; g <= GrpSm::kGroupCount; ++g)
            t[size_t(g)] = {int16_t(-32768), int16_t(-32768)};
        PrintGrpSm::PrintGrpData(t, fileName(".grp"));
        break;
    }
    case Kind::Macros: {
        GrpSm::MacroTable t{};
        const int codes[] = {0, 1, 2, 3, 4, 5, 6, 15};
        for (int m = 1; m <= GrpSm::kMacroCount; ++m)
            for (int s = 0; s < GrpSm::kMacroSteps; ++s) {
                // The codes cycle with m + s. For example, m = 1, s = 0 gives codes[1] = 1, and m
                // = 7, s = 1 gives codes[8 % 8] = 0. The column after each code column gets
                // -32768.
                t[size_t(s)][size_t(GrpSm::MacroCodeCol(m))] = int16_t(codes[(m + s) % 8]);
                t[size_t(s)][size_t(GrpSm::MacroCodeCol(m) + 1)] = int16_t(-32768);
            }
        PrintGrpSm::PrintSqMcr(t, 1, GrpSm::kMacroCount, fileName(".smd"));
        break;
    }
    }
    return out;
}

// What breaks the rule on the recorded pages; empty when nothing does.
QStringList Breaches(const RecordingPrinter &p)
{
    // The tolerance lets an edge lying exactly on the area's border, or boxes that only touch,
    // pass despite rounding.
    constexpr double eps = 1e-6;
    const QRectF area(0, 0, p.ScaleWidth(), p.ScaleHeight());
    QStringList out;
    for (int page = 0; page < p.pages.size(); ++page) {
        QList<QPair<QRectF, QString>> boxes;
        for (const Item &it : p.pages[page]) {
            if (it.isLine) {
                // Only a rule's two end points are checked against the area, and rules are never
                // tested for overlap.
                for (const QPointF end : {QPointF(it.x, it.y), QPointF(it.x2, it.y2)})
                    if (end.x() < -eps || end.y() < -eps || end.x() > area.right() + eps
                        || end.y() > area.bottom() + eps)
                        out << QStringLiteral("page %1: a rule ends outside at %2,%3").arg(page + 1).arg(end.x()).arg(end.y());
                continue;
            }
            const QRectF box = it.ink;
            // Texts of blanks alone have no ink box and are skipped.
            if (box.isNull())
                continue;
            if (box.left() < -eps || box.top() < -eps || box.right() > area.right() + eps
                || box.bottom() > area.bottom() + eps)
                out << QStringLiteral("page %1: \"%2\" outside: %3..%4 x %5..%6")
                           .arg(page + 1).arg(it.text).arg(box.left()).arg(box.right()).arg(box.top()).arg(box.bottom());
            // Each box is compared only with the earlier boxes on its page, so an overlapping pair
            // is reported once, with the later text named first.
            for (const auto &[other, text] : boxes) {
                const QRectF both = box.intersected(other);
                if (both.width() > eps && both.height() > eps)
                    out << QStringLiteral("page %1: \"%2\" over \"%3\"").arg(page + 1).arg(it.text, text);
            }
            boxes.append({box, it.text});
        }
    }
    return out;
}

QStringList PagesWithoutFrame(const RecordingPrinter &p, Kind kind, const QDateTime &when)
{
    // Only the position, program and macro printouts are expected to carry "Page:n". Every kind is
    // checked for the footer.
    const bool numbered = kind != Kind::ParaWindow && kind != Kind::ParaFile && kind != Kind::Groups;
    QStringList out;
    for (int page = 1; page <= p.pages.size(); ++page) {
        const QStringList texts = p.Texts(page);
        if (!texts.contains(Print::FooterText(when)))
            out << QStringLiteral("page %1 without its footer").arg(page);
        if (numbered && !texts.contains(QStringLiteral("Page:%1").arg(page)))
            out << QStringLiteral("page %1 without its number").arg(page);
    }
    return out;
}

QString AllText(const RecordingPrinter &p)
{
    QString out;
    for (int page = 1; page <= p.pages.size(); ++page)
        out += p.Texts(page).join(QString());
    return out;
}

// Each page is rendered at 200 dpi (a pixel 0.13 mm); a pixel counts as ink
// when it is darker than mid-grey. The bounds are widened by a pixel and by
// kDrawnBeyond: the renderer sets the glyphs and rules up to 0.1 mm above
// and left of where the printer measures them, smooths their edges over a
// pixel, and strokes a bold face made from a regular one up to 0.18 mm
// left of its outlines.
QStringList InkOutsideTexts(const RecordingPrinter &p, const QString &pdf, double marginMm)
{
    constexpr int dpi = 200;
    // At 200 dpi a millimetre is about 7.87 pixels.
    const double dpmm = dpi / 25.4;
    QStringList out;
    if (PdfTools::Pages(pdf) != p.pages.size())
        return {QStringLiteral("the file holds %1 pages, %2 were drawn").arg(PdfTools::Pages(pdf)).arg(p.pages.size())};
    for (int page = 0; page < p.pages.size(); ++page) {
        const QImage shot = PdfTools::Render(pdf, page + 1, dpi).convertToFormat(QImage::Format_Grayscale8);
        if (shot.isNull())
            return {QStringLiteral("page %1 could not be rendered").arg(page + 1)};
        // Where ink may stand, in the rendered page's pixels.
        QImage allowed(shot.size(), QImage::Format_Grayscale8);
        // The mask starts black, meaning no ink is allowed anywhere. Each item then paints its
        // area white.
        allowed.fill(0);
        {
            QPainter paint(&allowed);
            paint.setPen(Qt::NoPen);
            paint.setBrush(Qt::white);
            const auto toPixels = [&](const QRectF &mm, double widen) {
                // The recorded coordinates are offset by marginMm, because they count from the
                // printable area's corner and not from the paper's edge.
                return QRectF((mm.left() + marginMm) * dpmm - widen, (mm.top() + marginMm) * dpmm - widen,
                              mm.width() * dpmm + 2 * widen, mm.height() * dpmm + 2 * widen);
            };
            for (const Item &it : p.pages[page]) {
                if (it.isLine) {
                    const QRectF rule(QPointF(std::min(it.x, it.x2), std::min(it.y, it.y2)),
                                      QPointF(std::max(it.x, it.x2), std::max(it.y, it.y2)));
                    // The rule's pen is its width in pixels at 600 dpi.
                    paint.drawRect(toPixels(rule, it.drawWidth * dpi / 600.0 / 2 + 1));
                } else if (const QRectF box = it.ink; !box.isNull()) {
                    // Widened by 0.1 × 7.87 + 1, about 1.79 pixels on each side.
                    paint.drawRect(toPixels(box, kDrawnBeyond * dpmm + 1));
                }
            }
        }
        // The counter restarts on each page, so at most five stray pixels are listed per page,
        // though all of them are counted.
        int stray = 0;
        for (int y = 0; y < shot.height(); ++y) {
            const uchar *ink = shot.constScanLine(y);
            const uchar *ok = allowed.constScanLine(y);
            for (int x = 0; x < shot.width(); ++x) {
                if (ink[x] < 128 && ok[x] == 0 && ++stray <= 5)
                    out << QStringLiteral("page %1: ink outside every text and rule at %2,%3 mm")
                               .arg(page + 1)
                               .arg(x / dpmm - marginMm, 0, 'f', 2)
                               .arg(y / dpmm - marginMm, 0, 'f', 2);
            }
        }
    }
    return out;
}


} // namespace PrintoutSamples
