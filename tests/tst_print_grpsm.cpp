// The printer, the line metrics and page frame, and the group and macro
// printouts: drawn on the recording printer and printed to real PDF files.
#include "core/AppState.h"
#include "platform/Dialogs.h"
#include "print/PrintFrame.h"
#include "print/PrintGrpSm.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QtTest>

namespace Dlg = Platform::Dialogs;
using Item = RecordingPrinter::Item;

namespace {

// Fixed instant that english() makes the print clock return, so the footer text built by
// Print::FooterText(kWhen) can be matched exactly.
const QDateTime kWhen(QDate(2026, 3, 4), QTime(5, 6, 7));

// Queues a recording printer of w by h millimetres as the answer to the next printer dialog and
// keeps a shared handle, so the test can read its pages and its ended and aborted flags after the
// job is over.
std::shared_ptr<RecordingPrinter> queueRecorder(double w = 200, double h = 287)
{
    auto p = std::make_shared<RecordingPrinter>(w, h);
    Dlg::QueuePrinter(p);
    return p;
}

// Selects the English texts (offset 10000; the layout tests use 0 for Japanese) and pins the print
// clock to kWhen.
void english()
{
    App().LangOffset = 10000;
    Print::State().Clock = [] { return kWhen; };
}

// Fills both columns of each group so that group g prints g and g + 100, e.g. group 7 gives " 7"
// and " 107" in groupLayout; row 0 stays zero because groups are numbered from 1.
GrpSm::GroupTable numberedGroups()
{
    GrpSm::GroupTable t{};
    for (int g = 1; g <= GrpSm::kGroupCount; ++g) {
        t[size_t(g)][0] = int16_t(g);
        t[size_t(g)][1] = int16_t(g + 100);
    }
    return t;
}

// Gives every step of every macro code 5 and operand m % 10, in the column MacroCodeCol(m) and the
// one after it, so no step is left zero; macro 13, for example, gets operand 3 in every step.
GrpSm::MacroTable timerMacros()
{
    GrpSm::MacroTable t{};
    for (int m = 1; m <= GrpSm::kMacroCount; ++m)
        for (int s = 0; s < GrpSm::kMacroSteps; ++s) {
            t[size_t(s)][size_t(GrpSm::MacroCodeCol(m))] = 5;
            t[size_t(s)][size_t(GrpSm::MacroCodeCol(m) + 1)] = int16_t(m % 10);
        }
    return t;
}

} // namespace

// Each *_data slot feeds rows to the slot of the same name, which QtTest runs once per row.
class TestPrintGrpSm : public QObject {
    Q_OBJECT
private slots:
    void metrics_data();
    void metrics();
    void pageOnlyWhenDrawn();
    void footerAndPageNumber();
    void groupLayout();
    void macroPages_data();
    void macroPages();
    void macroStepNames();
    void cancelIsSilent();
    void failedJobs_data();
    void failedJobs();
    void trialBeforeDrawing_data();
    void trialBeforeDrawing();
    void pdfGroupsAndMacros();
    void pdfUnwritable();
};

void TestPrintGrpSm::metrics_data()
{
    QTest::addColumn<double>("textHeight");
    QTest::addColumn<double>("pageHeight");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pitchLines");
    // Rows expect the line height to be the text height rounded half to even (4.5 to 4, 5.5 to 6),
    // the lines per page to be the page height over that rounded down (280 / 6 = 46.7 gives 46),
    // and the pitch lines to use a pitch one millimetre larger (280 / 7 = 40).
    QTest::newRow("4.5 mm ties to 4") << 4.5 << 280.0 << 4 << 70 << 56;
    QTest::newRow("5.5 mm ties to 6") << 5.5 << 280.0 << 6 << 46 << 40;
    QTest::newRow("5 mm on 280 mm") << 5.0 << 280.0 << 5 << 56 << 46;
}

void TestPrintGrpSm::metrics()
{
    QFETCH(double, textHeight);
    QFETCH(double, pageHeight);
    TestEnv::Scope env;
    RecordingPrinter p(190, pageHeight);
    // Sets the text height the recorder reports, which SetPrinterMetrics rounds to the line
    // height.
    p.fixedLineHeight = textHeight;
    QVERIFY(Print::SetPrinterMetrics(p));
    const auto &s = Print::State();
    QTEST(int(s.PrintLineHeight), "lineHeight");
    QCOMPARE(s.PrintLinePitch, s.PrintLineHeight + 1);
    QTEST(int(s.PrintLinesPerPage), "lines");
    QTEST(int(s.PrintPitchLinesPerPage), "pitchLines");
    // With 5 mm lines, 56 lines make a 280 mm body; the right edge is expected 10 mm inside the
    // 190 mm width.
    QCOMPARE(s.PrintBodyHeight, s.PrintLinesPerPage * s.PrintLineHeight);
    QCOMPARE(s.PrintRightEdge, 180);
}

void TestPrintGrpSm::pageOnlyWhenDrawn()
{
    TestEnv::Scope env;
    RecordingPrinter p;
    // NewPage calls that draw nothing add no page: the one page counted holds "a", and the
    // trailing NewPage calls before EndDoc leave no blank pages.
    p.NewPage();
    p.SetCurrentX(10);
    p.Print(QStringLiteral("a"));
    p.NewPage();
    p.NewPage();
    QVERIFY(p.EndDoc());
    QCOMPARE(p.pages.size(), 1);

    // A document ended without any drawing still ends successfully, with zero pages.
    RecordingPrinter empty;
    QVERIFY(empty.EndDoc());
    QVERIFY(empty.pages.isEmpty());
}

void TestPrintGrpSm::footerAndPageNumber()
{
    TestEnv::Scope env;
    english();
    RecordingPrinter p(200, 280);
    p.fixedLineHeight = 5;
    QVERIFY(Print::SetPrinterMetrics(p));
    // The page number comes from the shared print state, so the frame prints whatever number is
    // set here.
    Print::State().PrintPageNo = 12;
    Print::PrintSqMcrPageFrame(p, QStringLiteral("a.smd"));

    const Item *page = p.Find(1, QStringLiteral("Page:12"));
    QVERIFY(page);
    QCOMPARE(page->y, 15.0);
    QCOMPARE(page->x + p.TextWidth(QStringLiteral("Page:12")), 190.0);
    const Item *footer = p.Find(1, Print::FooterText(kWhen));
    QVERIFY(footer);
    // 275 is the 280 mm page less one 5 mm line, so the footer takes the last line and the second
    // rule runs along its top.
    QCOMPARE(footer->y, 275.0);
    QVERIFY(footer->bold && footer->italic);
    const auto lines = p.Lines(1);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].y, 20.0);   // header rule on line 4
    QCOMPARE(lines[1].y, 275.0);  // along the top of the footer
    QCOMPARE(lines[1].x2, 190.0);
    QVERIFY(p.Find(1, QStringLiteral("QZ-TQ7 S/M Data")));
    QCOMPARE(p.Find(1, QStringLiteral("File Name:a.smd"))->x, 70.0);
}

void TestPrintGrpSm::groupLayout()
{
    TestEnv::Scope env;
    english();
    auto p = queueRecorder();
    p->fixedLineHeight = 4;
    // PrintGrpData asks for the queued printer itself, draws and ends the job; all groups fit on
    // one page, which carries no page number.
    PrintGrpSm::PrintGrpData(numberedGroups(), QStringLiteral("INDICATED DATA"));
    QVERIFY(p->ended);
    QCOMPARE(p->pages.size(), 1);
    const QStringList texts = p->Texts(1);
    QVERIFY(texts.contains(QStringLiteral("QZ-TQ7 Group Data")));
    QVERIFY(texts.contains(QStringLiteral("File Name:INDICATED DATA")));
    QVERIFY(texts.filter(QStringLiteral("Page:")).isEmpty());

    struct Want { QString text; double x; int line; };
    const QList<Want> wants{{QStringLiteral("No. 7:"), 22, 12},   {QStringLiteral(" 7"), 40, 12},
                            {QStringLiteral(" 107"), 64, 12},     {QStringLiteral("No. 50:"), 22, 55},
                            {QStringLiteral("No. 51:"), 102, 6},  {QStringLiteral("No. 99:"), 102, 54},
                            {QStringLiteral(" 199"), 144, 54},    {QStringLiteral("<GRP No>"), 18, 5}};
    for (const Want &w : wants) {
        const Item *it = p->Find(1, w.text);
        QVERIFY2(it, qPrintable(w.text));
        QCOMPARE(it->x, w.x);
        QCOMPARE(it->y, w.line * 4.0);
    }
}

void TestPrintGrpSm::macroPages_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("pages");
    // Nine macros fill a page, so 1 to 20 needs 3 pages (9, 9 and 2), 1 to 9 needs exactly one,
    // and a start above the end prints nothing yet still ends the job.
    QTest::newRow("1-20") << 1 << 20 << 3;
    QTest::newRow("exactly nine") << 1 << 9 << 1;
    QTest::newRow("start above end") << 5 << 4 << 0;
}

void TestPrintGrpSm::macroPages()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, pages);
    TestEnv::Scope env;
    english();
    auto p = queueRecorder();
    PrintGrpSm::PrintSqMcr(timerMacros(), first, last, QStringLiteral("INDICATED DATA"));
    QVERIFY(p->ended);
    QCOMPARE(p->pages.size(), pages);
    // Only the 1-20 row checks positions: macros 19 and 20 open page 3 in its first row at y 20,
    // and macro 9 closes page 1.
    if (pages == 3) {
        QVERIFY(p->Find(3, QStringLiteral("Page:3")));
        const Item *m19 = p->Find(3, QStringLiteral("<SM No.19>"));
        const Item *m20 = p->Find(3, QStringLiteral("<SM No.20>"));
        QVERIFY(m19 && m20);
        QCOMPARE(m19->x, 18.0);
        QCOMPARE(m20->x, 80.0);
        QCOMPARE(m19->y, 20.0);
        QCOMPARE(m20->y, 20.0);
        // The last block of a page: third row, third column.
        const Item *m9 = p->Find(1, QStringLiteral("<SM No.9>"));
        QCOMPARE(m9->x, 134.0);
        QCOMPARE(m9->y, 45 * 4.0);
    }
}

void TestPrintGrpSm::macroStepNames()
{
    TestEnv::Scope env;
    english();
    // Macro 1's first four steps hold codes 3, 9, 15 and 6 with operands 0 to 3; every later step
    // stays zero.
    GrpSm::MacroTable t{};
    const int col = GrpSm::MacroCodeCol(1);
    const int codes[] = {3, 9, 15, 6};
    for (int s = 0; s < 4; ++s) {
        t[size_t(s)][size_t(col)] = int16_t(codes[s]);
        t[size_t(s)][size_t(col + 1)] = int16_t(s);
    }
    RecordingPrinter p;
    // DrawSqMcr draws straight onto the given printer with no dialog and returns how the job
    // ended.
    QCOMPARE(PrintGrpSm::DrawSqMcr(p, t, 1, 1, QString()), Print::JobEnd::Printed);
    QStringList names;
    for (const Item &it : p.pages[0])
        if (it.x == 36 && it.y >= 7 * 4)
            names << it.text;
    // Code 3 prints its name, 9 prints only its number, 15 prints as "0. END" like the empty step
    // 4, and the step after the 15 is still printed.
    QCOMPARE(names.mid(0, 5), (QStringList{QStringLiteral("3. OUT-ON"), QStringLiteral("9"),
                                            QStringLiteral("0. END"), QStringLiteral("6. TIMER10"),
                                            QStringLiteral("0. END")}));
}

void TestPrintGrpSm::cancelIsSilent()
{
    TestEnv::Scope env;
    english();
    // A null printer in the queue answers the dialog with Cancel; the second call finds the queue
    // empty, which also cancels, so both dialogs are counted and neither job shows a message.
    Dlg::QueuePrinter(nullptr);
    PrintGrpSm::PrintGrpData(numberedGroups(), QStringLiteral("x"));
    PrintGrpSm::PrintSqMcr(timerMacros(), 1, 20, QStringLiteral("x"));   // empty queue: Cancel too
    QCOMPARE(Dlg::PrinterDialogsShown(), 2);
    QVERIFY(Dlg::ShownTexts().isEmpty());
}

void TestPrintGrpSm::failedJobs_data()
{
    QTest::addColumn<bool>("groups");
    QTest::addColumn<double>("pageHeight");
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<int>("failPage");
    QTest::addColumn<QString>("message");
    const QString failed = QStringLiteral("The data could not be printed. The printout was cancelled.");
    const QString small = QStringLiteral("The chosen paper cannot hold this printout. Please choose a larger paper.");
    // Group printouts need 57 lines: 224 / 4 = 56 is refused as too small, while 228 / 4 = 57
    // prints. Macro printouts need 64: 255 / 4 = 63.75 rounds down to 63 and is refused.
    QTest::newRow("groups on 56 lines") << true << 224.0 << 4.0 << 0 << small;
    QTest::newRow("groups on 57 lines") << true << 228.0 << 4.0 << 0 << QString();
    QTest::newRow("macros on 63 lines") << false << 255.0 << 4.0 << 0 << small;
    QTest::newRow("macros on 64 lines") << false << 256.0 << 4.0 << 0 << QString();
    // 0.4 mm rounds to a 0 mm line height, which fails the job with the general message rather
    // than the paper-size one.
    QTest::newRow("line height 0") << true << 287.0 << 0.4 << 0 << failed;
    // failPage makes the recorder fail to start that page, counting from 1; the rows with 0 expect
    // every page to start.
    QTest::newRow("first page not started") << true << 287.0 << 4.0 << 1 << failed;
    QTest::newRow("third page not started") << false << 287.0 << 4.0 << 3 << failed;
}

void TestPrintGrpSm::failedJobs()
{
    QFETCH(bool, groups);
    QFETCH(double, pageHeight);
    QFETCH(double, lineHeight);
    QFETCH(int, failPage);
    QFETCH(QString, message);
    TestEnv::Scope env;
    english();
    auto p = queueRecorder(200, pageHeight);
    p->fixedLineHeight = lineHeight;
    p->failPage = failPage;
    if (groups)
        PrintGrpSm::PrintGrpData(numberedGroups(), QStringLiteral("x"));
    else
        PrintGrpSm::PrintSqMcr(timerMacros(), 1, 20, QStringLiteral("x"));
    if (message.isEmpty()) {
        QVERIFY(Dlg::ShownTexts().isEmpty());
        QVERIFY(p->ended);
        return;
    }
    // A refused or failed job shows exactly one message, aborts the printer and never ends the
    // document.
    QCOMPARE(Dlg::ShownTexts(), QStringList{message});
    QVERIFY(p->aborted);
    QVERIFY(!p->ended);
    // Only a failPage of 0 is checked for an empty page list; when a later page fails to start,
    // earlier pages may already be drawn.
    if (failPage == 0)
        QVERIFY(p->pages.isEmpty());   // refused before anything was drawn
}

void TestPrintGrpSm::trialBeforeDrawing_data()
{
    // Texts on a 200 x 287 mm area, 11 pt (3.88 mm high, 1.94 mm a
    // character), and a rule.
    QTest::addColumn<QList<QPointF>>("at");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QLineF>("rule");
    QTest::addColumn<bool>("refused");
    const QLineF inside(10, 20, 190, 20);
    QTest::newRow("apart") << QList<QPointF>{{10, 10}, {30, 10}, {10, 14}} << QStringList{"ABCDEFGHIJ", "K", "L"}
                           << inside << false;
    // 11 pt is 11 * 25.4 / 72 = 3.88 mm high and a character is 1.94 mm wide, so F at 10 + 5 *
    // 1.94 = 19.70 starts just where ABCDE ends and passes, while F at 15 lies over it.
    QTest::newRow("touching") << QList<QPointF>{{10, 10}, {10 + 5 * 11 * 25.4 / 72 / 2, 10}}
                              << QStringList{"ABCDE", "F"} << inside << false;
    QTest::newRow("over the next") << QList<QPointF>{{10, 10}, {15, 10}} << QStringList{"ABCDE", "F"} << inside
                                   << true;
    // A text at y 12 lies within the 3.88 mm height of the one at y 10, so the two overlap; "A"
    // ends at 11.94 and its trailing blanks put no ink, so B at 12 passes.
    QTest::newRow("over the line below") << QList<QPointF>{{10, 10}, {12, 12}} << QStringList{"AB", "C"} << inside
                                         << true;
    QTest::newRow("blanks over a text") << QList<QPointF>{{10, 10}, {12, 10}} << QStringList{"A    ", "B"} << inside
                                        << false;
    // 195 + 3 * 1.94 = 200.82 passes the 200 mm width, and 284 + 3.88 passes the 287 mm height.
    QTest::newRow("past the right edge") << QList<QPointF>{{195, 10}} << QStringList{"ABC"} << inside << true;
    QTest::newRow("past the bottom") << QList<QPointF>{{10, 284}} << QStringList{"A"} << inside << true;
    QTest::newRow("rule past the edge") << QList<QPointF>{{10, 10}} << QStringList{"A"} << QLineF(10, 20, 201, 20)
                                        << true;
    // An x of -1 marks a page break; a breach on page 2 still refuses the job before page 1 is
    // drawn.
    QTest::newRow("on the second page") << QList<QPointF>{{10, 10}, {-1, -1}, {195, 10}}
                                        << QStringList{"A", QString(), "ABC"} << inside << true;
}

// Every job is first drawn on a trial of the printer chosen: a text outside
// the printable area or over another (blanks put no ink), or a rule outside
// it, refuses the job before anything is drawn.
void TestPrintGrpSm::trialBeforeDrawing()
{
    QFETCH(QList<QPointF>, at);
    QFETCH(QStringList, texts);
    QFETCH(QLineF, rule);
    QFETCH(bool, refused);
    TestEnv::Scope env;
    english();
    auto p = queueRecorder();
    int draws = 0;
    // RunJob runs the job twice when it passes, once as the trial and once on the chosen printer,
    // and only once when the trial refuses it; draws counts these runs.
    Print::RunJob([&](Platform::Printer &printer) {
        ++draws;
        printer.SetFontSize(11);
        for (qsizetype i = 0; i < at.size(); ++i) {
            // A negative x means a new page, and the text in that row is not drawn.
            if (at[i].x() < 0)
                printer.NewPage();
            else
                Print::TextAt(printer, at[i].x(), at[i].y(), texts[i]);
        }
        printer.Line(rule.x1(), rule.y1(), rule.x2(), rule.y2());
        return Print::JobEnd::Printed;
    });
    if (!refused) {
        QCOMPARE(draws, 2);
        QVERIFY(Dlg::ShownTexts().isEmpty());
        QVERIFY(p->ended);
        return;
    }
    // Refused: the job ran only as the trial, the paper message is shown, and the chosen printer
    // was aborted with no pages.
    QCOMPARE(draws, 1);
    QCOMPARE(Dlg::ShownTexts(),
             QStringList{QStringLiteral("The chosen paper cannot hold this printout. Please choose a larger paper.")});
    QVERIFY(p->pages.isEmpty());
    QVERIFY(p->aborted);
}

void TestPrintGrpSm::pdfGroupsAndMacros()
{
    // Fails with the list of PDF tools absent from the machine when any are missing.
    QVERIFY2(PdfTools::Missing().isEmpty(), qPrintable(PdfTools::Missing()));
    TestEnv::Scope env;
    english();
    const QString grp = env.path(QStringLiteral("grp.pdf"));
    const QString sm = env.path(QStringLiteral("sm.pdf"));
    Dlg::QueuePrinterPdf(grp);
    PrintGrpSm::PrintGrpData(numberedGroups(), QStringLiteral("INDICATED DATA"));
    // 11 pt measures 4 mm on A4 with 5 mm margins.
    const auto &s = Print::State();
    // A4's 297 mm less two 5 mm margins leaves 287 mm: 287 / 4 = 71 lines and 287 / 5 = 57 pitch
    // lines, exactly the 57 the group printout needs in failedJobs.
    QCOMPARE(s.PrintLineHeight, 4);
    QCOMPARE(s.PrintLinesPerPage, 71);
    QCOMPARE(s.PrintPitchLinesPerPage, 57);
    // Each print job takes the next queued printer, so a second PDF target is queued before the
    // macro printout.
    Dlg::QueuePrinterPdf(sm);
    PrintGrpSm::PrintSqMcr(timerMacros(), 1, 20, QStringLiteral("m.smd"));
    QVERIFY(Dlg::ShownTexts().isEmpty());
    QCOMPARE(PdfTools::Pages(grp), 1);
    QCOMPARE(PdfTools::Pages(sm), 3);
    const QString g = PdfTools::Text(grp);
    QVERIFY2(g.contains(QStringLiteral("QZ-TQ7 Group Data")) && g.contains(QStringLiteral("No. 99:")),
             qPrintable(g));
    const QString m3 = PdfTools::Text(sm, 3);
    QVERIFY2(m3.contains(QStringLiteral("Page:3")) && m3.contains(QStringLiteral("<SM No.20>")), qPrintable(m3));

    // Japanese: the Japanese titles in a face that holds them.
    App().LangOffset = 0;
    const QString ja = env.path(QStringLiteral("grp-ja.pdf"));
    Dlg::QueuePrinterPdf(ja);
    PrintGrpSm::PrintGrpData(numberedGroups(), QStringLiteral("INDICATED DATA"));
    QVERIFY(PdfTools::Text(ja).contains(QStringLiteral("グループデータ")));
}

void TestPrintGrpSm::pdfUnwritable()
{
    TestEnv::Scope env;
    english();
    // The folder does not exist, so the PDF cannot be written; the job fails with the general
    // message and leaves no file behind.
    const QString path = env.path(QStringLiteral("no-such-folder/grp.pdf"));
    Dlg::QueuePrinterPdf(path);
    PrintGrpSm::PrintGrpData(numberedGroups(), QStringLiteral("x"));
    QCOMPARE(Dlg::ShownTexts(),
             QStringList{QStringLiteral("The data could not be printed. The printout was cancelled.")});
    QVERIFY(!QFile::exists(path));
}

// QTEST_MAIN builds the application object and runs every private slot; the moc include supplies
// the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestPrintGrpSm)
#include "tst_print_grpsm.moc"
