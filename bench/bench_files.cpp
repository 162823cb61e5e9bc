// File open timings of every data file kind, at the reader: a file the
// program writes, full of values and comments, opened again and again.
// Prints the median of many runs of each.
#include "core/AppState.h"
#include "core/ItemFile.h"
#include "grpsm/GrpSmFiles.h"
#include "grpsm/GrpSmTables.h"
#include "paradata/ParaFile.h"
#include "paradata/ParadataState.h"
#include "posi/PosiFile.h"
#include "posi/PosiTables.h"
#include "prog/ProgFile.h"
#include "support/TestEnv.h"

#include "BenchTiming.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    // The offscreen platform is set before QApplication is built, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnv::Scope env;

    // 999 positions, every field set, a Japanese comment on each.
    PosiTables::InitPosiData();
    for (int n = 1; n <= kPosiMax; ++n) {
        for (int f = 1; f < PosiField::Comment; ++f)
            Posi().PosiData[n][f] = (n * 37 + f * 11) % 500;
        Posi().PosiData[n][PosiField::Comment] = QStringLiteral("ワーク搬送 %1").arg(n);
    }
    // The position range in the app state covers every position before the save.
    App().PosiNoStart = 1;
    App().PosiNoEnd = kPosiMax;
    const std::array<QString, 4> names{QStringLiteral("QZ42"), QStringLiteral("QZ42"), QStringLiteral("QZ42"),
                                       QStringLiteral("QZ42")};
    const QString posiPath = env.path(QStringLiteral("bench.qzd"));
    PosiFile::SaveFileAs(posiPath, names);

    // 1000 program lines with operands and comments.
    std::vector<ProgData::ProgTexts> lines(1001);
    for (int l = 1; l <= 1000; ++l)
        lines[size_t(l)] = {QStringLiteral("MVP"), QString::number(l % 999 + 1), QStringLiteral("R%1").arg(l % 100 + 1),
                            QStringLiteral("I%1").arg(l % 18 + 1), QStringLiteral("F%1").arg(l % 100 + 1),
                            QStringLiteral("搬送 %1").arg(l)};
    const QString progPath = env.writeSjis(QStringLiteral("bench.prg"), ProgFile::FormatProgFile(lines));

    GrpSm::GroupTable groups{};
    for (int g = 1; g <= GrpSm::kGroupCount; ++g)
        groups[size_t(g)] = {int16_t(g * 10), int16_t(g * 10 + 9)};
    const QString grpPath = env.writeSjis(QStringLiteral("bench.grp"), GrpSm::FormatGrpFile(groups));
    GrpSm::MacroTable macros{};
    for (size_t s = 0; s < size_t(GrpSm::kMacroSteps); ++s)
        for (size_t c = 0; c < size_t(2 * GrpSm::kMacroCount); ++c)
            macros[s][c] = int16_t(c % 2 == 0 ? 1 + (s + c) % 6 : 1 + (s * 7 + c) % 4);
    const QString smPath = env.writeSjis(QStringLiteral("bench.smd"), GrpSm::FormatSqMcrFile(macros));

    // The set is cleared first, so the parameter file holds the cleared values.
    ParaFile::ClearParaData();
    const QString paraPath = env.writeSjis(QStringLiteral("bench.pmt"), ParaFile::ParaFileText(Paradata().ParaSet));

    // One vector takes every program open, the check and each timed run alike.
    std::vector<ProgData::ProgTexts> read;
    // Each must open, or its figure would time a refusal.
    const ItemFile::ReadResult results[] = {PosiFile::ReadPosiFile(posiPath), ProgFile::OpenProgFile(progPath, read),
                                            GrpSm::ReadGrpFile(grpPath, QStringLiteral("bench")),
                                            GrpSm::OpenSMFile(smPath), ParaFile::ReadParaFile(paraPath)};
    for (const ItemFile::ReadResult &rc : results)
        if (!rc.ok()) {
            std::fprintf(stderr, "a file was refused: %s\n", qPrintable(rc.reason));
            return 1;
        }
    // The bigger position and program files get 31 runs each, the small files 201; each run's
    // result is dropped, which is why the check above must pass first.
    const double posi = Bench::MedianMs(31, [&] { PosiFile::ReadPosiFile(posiPath); });
    const double prog = Bench::MedianMs(31, [&] { ProgFile::OpenProgFile(progPath, read); });
    const double grp = Bench::MedianMs(201, [&] { GrpSm::ReadGrpFile(grpPath, QStringLiteral("bench")); });
    const double sm = Bench::MedianMs(201, [&] { GrpSm::OpenSMFile(smPath); });
    const double para = Bench::MedianMs(201, [&] { ParaFile::ReadParaFile(paraPath); });
    std::printf("open 999 positions: %.3f ms\n", posi);
    std::printf("open 1000 program lines: %.3f ms\n", prog);
    std::printf("open 99 groups: %.3f ms\n", grp);
    std::printf("open 20 sequence macros: %.3f ms\n", sm);
    std::printf("open a parameter file: %.3f ms\n", para);
    return 0;
}
