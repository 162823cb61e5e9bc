// Pictures of the printouts for the documentation: each printout printed to
// a PDF file (A4 portrait, 5 mm margins) and its first page rendered to
// docs/print-<kind>.png (needs pdftoppm), in English, and the positioner-mode
// positions in Japanese too (print-positions-positioner-ja.png). A comment
// longer than its column shows how it wraps. Writes into the folder given
// (default docs).
#include "core/AppState.h"
#include "grpsm/GrpSmTables.h"
#include "paradata/ParadataState.h"
#include "platform/Dialogs.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "print/PrintGrpSm.h"
#include "print/PrintPara.h"
#include "print/PrintPosi.h"
#include "print/PrintProg.h"
#include "support/PdfTools.h"
#include "support/PrintoutSamples.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

namespace Dlg = Platform::Dialogs;

namespace {

// The folder that receives the PNG pictures.
QString g_out;
// The PDFs go into the test scope's own folder, not into the output folder.
QString g_pdfDir;

// Queues the PDF path so the printout that print() makes goes to that file, then renders its first
// page into the output folder. For example, kind "groups" gives print-groups.png. A page that
// renders null or fails to save is only reported on stderr, and the remaining printouts still run.
void shoot(const QString &kind, const std::function<void()> &print)
{
    const QString pdf = QDir(g_pdfDir).filePath(kind + QStringLiteral(".pdf"));
    Dlg::QueuePrinterPdf(pdf);
    print();
    const QImage page = PdfTools::Render(pdf, 1, 60);
    const QString png = QDir(g_out).filePath(QStringLiteral("print-") + kind + QStringLiteral(".png"));
    if (page.isNull() || !page.save(png))
        std::fprintf(stderr, "could not write %s\n", qPrintable(png));
}

// Fills 60 sample positions. Position n gets n*100, n*50 and 3000-n*40 on axes 1 to 3; for n = 60
// that is 6000, 3000 and 600.
void positions(bool prgMode)
{
    PrintoutSamples::PositionGrid(prgMode, {false, false, false, prgMode}, 60);
    auto &g = PosiGrid::Grid();
    for (int n = 1; n <= 60; ++n) {
        const int r = PosiGrid::RowOf(n, 1);
        g.SetText(r, PosiField::Position(0), QString::number(n * 100));
        g.SetText(r, PosiField::Position(1), QString::number(n * 50));
        g.SetText(r, PosiField::Position(2), QString::number(3000 - n * 40));
        g.SetText(r, PosiField::Comment, QStringLiteral("position %1").arg(n));
    }
    // LangOffset 0 selects Japanese, so the long comment on row 3 is in the language being
    // printed.
    const bool japanese = App().LangOffset == 0;
    g.SetText(PosiGrid::RowOf(3, 1), PosiField::Comment,
              japanese ? QStringLiteral("ワークを押付けた後、待機位置へ戻る")
                       : QStringLiteral("push the work, then back to the stocker"));
    PrintPosi::TakePosiPrintSnapshot(1, 60);
    // The fourth axis has no name in program mode.
    Posi().FileAxisName = {QStringLiteral(" 28L-100"), QStringLiteral(" 28L-100"), QStringLiteral(" 42H-200"),
                           prgMode ? QString() : QStringLiteral(" 42H-200")};
    PrintPosi::PrintPosiPages(prgMode, 1, 60);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // With no argument, the pictures go to "docs", which is created if missing.
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(g_out);
    TestEnv::Scope env;
    g_pdfDir = env.dir();
    App().LangOffset = 10000;
    // A fixed clock keeps the printed date and time the same on every run.
    Print::State().Clock = [] { return QDateTime(QDate(2026, 12, 10), QTime(9, 30)); };

    shoot(QStringLiteral("groups"), [] {
        // Group g spans g*10-9 to g*10; for example, group 2 spans 11 to 20.
        GrpSm::GroupTable t{};
        for (int g = 1; g <= GrpSm::kGroupCount; ++g) {
            t[size_t(g)][0] = int16_t(g * 10 - 9);
            t[size_t(g)][1] = int16_t(g * 10);
        }
        PrintGrpSm::PrintGrpData(t, QStringLiteral("INDICATED DATA"));
    });
    shoot(QStringLiteral("macros"), [] {
        GrpSm::MacroTable t{};
        // Rows 0 to 4 of each macro get the code s+1 and the value (m+s)%4+1, and row 5 stays
        // zero. For macro 1, row 0 holds 1 and 2.
        for (int m = 1; m <= GrpSm::kMacroCount; ++m)
            for (int s = 0; s < 6; ++s) {
                t[size_t(s)][size_t(GrpSm::MacroCodeCol(m))] = int16_t(s == 5 ? 0 : s + 1);
                t[size_t(s)][size_t(GrpSm::MacroCodeCol(m) + 1)] = int16_t(s == 5 ? 0 : (m + s) % 4 + 1);
            }
        PrintGrpSm::PrintSqMcr(t, 1, 20, QStringLiteral("sample.smd"));
    });
    shoot(QStringLiteral("positions-positioner"), [] { positions(false); });
    shoot(QStringLiteral("positions-program"), [] { positions(true); });
    // Only this printout is made in Japanese; English is restored right after.
    App().LangOffset = 0;
    shoot(QStringLiteral("positions-positioner-ja"), [] { positions(false); });
    App().LangOffset = 10000;
    shoot(QStringLiteral("program"), [] {
        PrintProg::ProgTable t{{QStringLiteral("No."), QStringLiteral("Command"), QStringLiteral("Operation1"),
                                QStringLiteral("Operation2"), QStringLiteral("Condition"), QStringLiteral("Result"),
                                QStringLiteral("Comment")}};
        const char *const lines[][6] = {{"HOME", "", "", "", "", "home all axes"},
                                        {"VEL", "50", "", "", "", ""},
                                        {"LB", "1", "", "", "", "loop"},
                                        {"MVP", "5", "", "", "", "to the work"},
                                        {"TIM", "1.5", "", "", "", "wait"},
                                        {"MVP", "6", "", "", "", "back"},
                                        {"JUMP", "1", "", "I3", "", "again while input 3"},
                                        {"END", "", "", "", "", ""}};
        int n = 0;
        for (const auto &l : lines) {
            std::array<QString, 7> row{QString::number(++n)};
            for (int c = 0; c < 6; ++c)
                row[size_t(c + 1)] = QString::fromLatin1(l[c]);
            t.push_back(row);
        }
        PrintProg::PrintProgramPages(t, {QStringLiteral("SAMPLE.prg"), true});
    });
    shoot(QStringLiteral("parameters"), [] {
        auto &s = Paradata();
        // All four axes get the same values, so every axis column prints alike.
        for (size_t a = 0; a < 4; ++a) {
            s.ParaSet.ParaHomeOffset[a] = ValueCell(50);
            s.ParaSet.ParaHomeVel[a] = 20;
            s.ParaSet.ParaAxisStroke[a] = ValueCell(6666);
            s.ParaSet.ParaAxisLead[a] = 6;
            s.ParaSet.ParaAxisPulse[a] = 400;
            s.ParaSet.ParaJogVel[a] = 10;
            s.ParaSet.ParaInpWid[a] = 5;
            s.Ct.CtDevSize[a] = QStringLiteral(" 28");
            s.Ct.CtDevSpeed[a] = QStringLiteral("L");
            s.Ct.CtDevStroke[a] = 100;
        }
        // Display in mm is turned off, and the three parameter printouts then go one after another
        // into the same queued PDF.
        s.ParaSet.ParaSpAxis = 7;
        App().DispMmUnit = false;
        PrintPara::PrintParaSelFromSet();
        PrintPara::PrintParaFromForm();
        PrintPara::PrintParameters();
    });
    return 0;
}
