// Every printout, in both languages, on the other papers and orientations
// the printer dialog offers (A4 and A5 landscape, Letter, B5, A3), measured
// with the fonts and the page of a real PDF printer: either every text lies
// inside the printable area and no two texts overlap, and every comment is
// printed whole, or the printout is refused before anything is drawn, with
// the message the one-page printouts give. The data are those of
// tst_print_layout.
#include "core/AppState.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "print/PrintFrame.h"
#include "support/PrintoutSamples.h"
#include "support/RecordingPrinter.h"
#include "support/TestEnv.h"
#include "ui/paraedit/ParameterWindow.h"

#include <QtTest>

namespace Dlg = Platform::Dialogs;
using PrintoutSamples::Kind;

class TestPrintPapers : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv::Scope> env;

private slots:
    void init() { env = std::make_unique<TestEnv::Scope>(); }
    void cleanup()
    {
        if (ParameterWindow *w = ParameterWindow::Existing())
            delete w;
        env.reset();
    }

    void insideAndApartOrRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("fits");
        // The layouts stand at fixed places: a positioner-mode position
        // reaches 190 mm across, the macros 175 mm, the parameters 185 mm,
        // a program-mode position of four axes and its comment 166 mm; the
        // parameters, groups and macros take 52 to 64 lines of 4 mm down
        // their one page.
        const struct {
            const char *name;
            QPageSize::PageSizeId paper;
            bool landscape;
            QList<Kind> fit;
        } papers[] = {
            {"A4 landscape", QPageSize::A4, true,
             {Kind::Positioner, Kind::ProgramMode, Kind::ProgramModeOneAxis, Kind::Program}},
            {"A5 landscape", QPageSize::A5, true,
             {Kind::Positioner, Kind::ProgramMode, Kind::ProgramModeOneAxis, Kind::Program}},
            {"Letter", QPageSize::Letter, false, QList<Kind>(std::begin(PrintoutSamples::kKinds), std::end(PrintoutSamples::kKinds))},
            {"B5", QPageSize::B5, false, {Kind::ProgramModeOneAxis, Kind::Program, Kind::Groups}},
            {"A3", QPageSize::A3, false, QList<Kind>(std::begin(PrintoutSamples::kKinds), std::end(PrintoutSamples::kKinds))},
        };
        for (const auto &paper : papers)
            for (const Kind k : PrintoutSamples::kKinds)
                for (const int lang : {0, 10000})
                    QTest::addRow("%s, %s, %s", PrintoutSamples::KindName(k), lang ? "English" : "Japanese",
                                  paper.name)
                        << int(k) << lang << int(paper.paper) << paper.landscape << paper.fit.contains(k);
    }
    void insideAndApartOrRefused()
    {
        QFETCH(int, kind);
        QFETCH(int, lang);
        QFETCH(int, paper);
        QFETCH(bool, landscape);
        QFETCH(bool, fits);
        App().LangOffset = lang;
        const QDateTime when(QDate(2026, 12, 31), QTime(23, 59));
        Print::State().Clock = [when] { return when; };
        // REZ4_PRINTOUTS_DIR keeps each printout to look at.
        const QString keep = qEnvironmentVariable("REZ4_PRINTOUTS_DIR");
        const QString pdf = keep.isEmpty() ? QString() : env->path(QStringLiteral("printout.pdf"));
        auto p = RecordingPrinter::OnPaper(QPageSize::PageSizeId(paper),
                                           landscape ? QPageLayout::Landscape : QPageLayout::Portrait, pdf);
        Dlg::QueuePrinter(p);
        const PrintoutSamples::Printed printed = PrintoutSamples::Print(Kind(kind), *env);
        if (!fits) {
            QCOMPARE(Dlg::ShownTexts().mid(printed.asked), QStringList{Platform::ResText(3976)});
            QVERIFY(p->pages.isEmpty());   // refused before anything was drawn
            QVERIFY(!p->ended);
            return;
        }
        QCOMPARE(Dlg::ShownTexts().mid(printed.asked), QStringList{});
        QVERIFY(p->ended);
        QVERIFY(!p->pages.isEmpty());
        if (!keep.isEmpty())
            QFile::copy(pdf, QDir(keep).filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf")));
        const QStringList broken = PrintoutSamples::Breaches(*p);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.mid(0, 12).join(QLatin1Char('\n'))));
        const QStringList frameless = PrintoutSamples::PagesWithoutFrame(*p, Kind(kind), when);
        QVERIFY2(frameless.isEmpty(), qPrintable(frameless.join(QLatin1Char('\n'))));
        const QString text = PrintoutSamples::AllText(*p);
        for (const QString &c : printed.comments)
            QVERIFY2(text.contains(QLatin1Char(':') + c), qPrintable(c));
    }
};

QTEST_MAIN(TestPrintPapers)
#include "tst_print_papers.moc"
