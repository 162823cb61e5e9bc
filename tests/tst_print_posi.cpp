// The position printout: its frames and rows on the recording printer, the
// print command from the grid, and real PDF files.
#include "core/AppState.h"
#include "core/CommandSets.h"
#include "paradata/ParadataState.h"
#include "platform/Dialogs.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "print/PrintPosi.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/TestEnv.h"
#include "ui/posi/PosiPrint.h"
#include "ui/posi/PositionRangeDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace Dlg = Platform::Dialogs;
using Item = RecordingPrinter::Item;

namespace {

// Stands for an open window's commands.
struct CommandsProbe : CommandSets::CommandSet {
    // on starts true and follows each CommandsOff and CommandsOn call, so after a print command it
    // tells whether the commands were left off.
    bool on = true;
    CommandsProbe() { CommandSets::Register(this); }
    ~CommandsProbe() override { CommandSets::Unregister(this); }
    void CommandsOff() override { on = false; }
    void CommandsOn() override { on = true; }
};

// PosiDataRead as a snapshot leaves it: titles "T0".."T28" in row 0, and
// "<n>", "<n>.<c>" in the rows of first..last; comments "c<n>".
void readTable(int first, int last)
{
    // Column 0 holds the position number, 1 to 27 the values and 28 the comment; for n = 7 the row
    // reads "7", "7.1" to "7.27" and "c7", so each printed text shows which cell it came from.
    auto &read = Posi().PosiDataRead;
    for (int c = 0; c <= 28; ++c)
        read[0][c] = PosiValue(QStringLiteral("T%1").arg(c));
    for (int n = first; n <= last; ++n) {
        read[size_t(n)][0] = PosiValue(QString::number(n));
        for (int c = 1; c <= 27; ++c)
            read[size_t(n)][c] = PosiValue(QStringLiteral("%1.%2").arg(n).arg(c));
        read[size_t(n)][28] = PosiValue(QStringLiteral("c%1").arg(n));
    }
}

// Queues a handler for the next modal range dialog: s = 0 rejects it like Cancel; otherwise it
// types s and e into the start and end boxes, clicks OK and returns whatever result the dialog
// then holds.
void range(int s, int e)
{
    Dlg::PushModalHandler([=](QDialog &d) {
        auto &dlg = static_cast<PositionRangeDialogBase &>(d);
        if (s == 0) {
            dlg.reject();
            return int(QDialog::Rejected);
        }
        dlg.txtStartPosiNo->setText(QString::number(s));
        dlg.txtEndPosiNo->setText(QString::number(e));
        dlg.cmdSelectPosiOk->click();
        return dlg.result();
    });
}

} // namespace

class TestPrintPosi : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv::Scope> env;

    // The grid of new data first..last, in the given mode.
    void grid(int first, int last, bool prgMode)
    {
        // Resets the position data, gives positions first..last the comments "p<n>", makes them
        // the displayed range and fills the grid from them in the given mode.
        App().PrgModeFlag = prgMode;
        PosiTables::InitPosiData();
        for (int n = first; n <= last; ++n)
            Posi().PosiData[size_t(n)][PosiField::Comment] = QStringLiteral("p%1").arg(n);
        App().DispNoStart = first;
        App().DispNoEnd = last;
        PosiGrid::FillGridByMode();
    }

private slots:
    void init()
    {
        // Every axis gets LEAD 6, 400 pulses a turn and the same limits, in English with pulse
        // units.
        env = std::make_unique<TestEnv::Scope>();
        App().LangOffset = 10000;
        App().DispMmUnit = false;
        auto &p = Paradata();
        for (int a = 0; a < 4; ++a) {
            p.DevSetting.DevLead[a] = 6;
            p.DevSetting.DevPPR[a] = 400;
            p.MaxPulse[a] = 6666;
            p.MaxMm[a] = 99.99;
            p.MaxSpeed[a] = 300;
        }
    }
    void cleanup() { env.reset(); }

    // A positioner position takes two rows and a program-mode position one (positionerRows prints
    // position 7 at y = 30 and 35), so 24 × 2 and 48 × 1 both fill 48 lines of a page and one more
    // position starts page 2.
    void pageCapacity_data()
    {
        QTest::addColumn<bool>("prgMode");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("pages");
        QTest::newRow("24 positioner") << false << 24 << 1;
        QTest::newRow("25 positioner") << false << 25 << 2;
        QTest::newRow("48 program") << true << 48 << 1;
        QTest::newRow("49 program") << true << 49 << 2;
        QTest::newRow("one position") << false << 1 << 1;
    }
    void pageCapacity()
    {
        QFETCH(bool, prgMode);
        QFETCH(int, last);
        readTable(1, last);
        RecordingPrinter p(200, 280);   // 4 mm lines: 56 pitch lines
        QCOMPARE(PrintPosi::DrawPosiData(p, prgMode, 1, last), Print::JobEnd::Printed);
        QVERIFY(p.EndDoc());
        QCOMPARE(Print::State().PrintPitchLinesPerPage, 56);
        QTEST(int(p.pages.size()), "pages");
        // The first position's rows start on line 6 at the pitch.
        QCOMPARE(p.Find(1, QStringLiteral("1"))->y, 30.0);
        // On page 2 the last position starts at the same y = 30 mm as the first did on page 1, and
        // the footer reads "Page:2".
        if (p.pages.size() == 2) {
            QCOMPARE(p.Find(2, QString::number(last))->y, 30.0);
            QVERIFY(p.Find(2, QStringLiteral("Page:2")));
        }
    }

    // Position 7 alone in positioner mode: the header lists the four axis names with the empty
    // second one as "AXIS2:", the column titles run over two lines at y = 20 and 24 with the axis
    // digit appended ("T4" + "1"), values follow at y = 30 and 35, and the comment starts with ":"
    // at x = 166 mm in 8 pt.
    void positionerRows()
    {
        readTable(7, 7);
        Posi().FileAxisName = {QStringLiteral("A"), QString(), QStringLiteral("C"), QStringLiteral("D")};
        RecordingPrinter p;
        PrintPosi::DrawPosiData(p, false, 7, 7);
        struct Want { QString text; double x, y; };
        const QList<Want> wants{
            {QStringLiteral("AXIS1:A  /  AXIS2:  /  AXIS3:C  /  AXIS4:D"), 20, 12},
            {QStringLiteral("T4") + QLatin1Char('1'), 54, 20},  {QStringLiteral("T10") + QLatin1Char('2'), 125, 20},
            {QStringLiteral("T16") + QLatin1Char('3'), 54, 24}, {QStringLiteral(":T28"), 166, 24},
            {QStringLiteral("T27"), 182, 20},                   {QStringLiteral("7.4"), 52, 30},
            {QStringLiteral("7.10"), 122, 30},                  {QStringLiteral("7.27"), 183, 30},
            {QStringLiteral("7.16"), 52, 35},                   {QStringLiteral("7.24"), 160, 35},
            {QStringLiteral(":c7"), 166, 35}};
        for (const Want &w : wants) {
            const Item *it = p.Find(1, w.text);
            QVERIFY2(it, qPrintable(w.text));
            QCOMPARE(it->x, w.x);
            QCOMPARE(it->y, w.y);
        }
        QCOMPARE(p.Find(1, QStringLiteral(":c7"))->size, 8.0);
        // Rules: under the header (line 5) and under the titles (line 7).
        const auto lines = p.Lines(1);
        QCOMPARE(lines[0].y, 20.0);
        QCOMPARE(lines[1].y, 28.0);
        // The second rule, under the titles, has a draw width of 3.
        QCOMPARE(lines[1].drawWidth, 3);
    }

    // Axes 2 and 3 are unused, so in program mode axis 2's "1.10" and "T10" are not drawn and axis
    // 4's "1.22" and "T22" sit at x = 120 mm. The comment follows 30 mm after "1.22", each of its
    // four characters taken as half of 11 pt: 11 × 25.4 / 72 / 2 ≈ 1.94 mm, so 120 + 7.76 + 30 ≈
    // 157.76 mm.
    void programModeSkipsUnusedAxes()
    {
        readTable(1, 1);
        App().AxisNotUsed = {false, true, true, false};
        RecordingPrinter p;
        PrintPosi::DrawPosiData(p, true, 1, 1);
        const Item *axis4 = p.Find(1, QStringLiteral("1.22"));
        QVERIFY(axis4);
        QCOMPARE(axis4->x, 120.0);
        QVERIFY(!p.Find(1, QStringLiteral("1.10")));
        const Item *comment = p.Find(1, QStringLiteral(":c1"));
        QCOMPARE(comment->x, 120 + 4 * (11 * 25.4 / 72 / 2) + 30);   // 30 mm after "1.22"
        QCOMPARE(p.Find(1, QStringLiteral("T22"))->x, 120.0);
        QVERIFY(!p.Find(1, QStringLiteral("T10")));
    }

    // The Japanese column titles are each drawn whole within the room up to
    // the next title, smaller where the page's size does not fit.
    void japaneseTitlesInTheirColumns()
    {
        // In Japanese, position 1 is given positioner-mode form texts and a print snapshot before
        // drawing. Line y = 20 must carry 16 titles and y = 24 must carry 13; anything left of x =
        // 20 mm is ignored.
        App().LangOffset = 0;
        grid(1, 1, false);
        PosiGrid::Set_PosFormStrAtPosMode();
        PrintPosi::TakePosiPrintSnapshot(1, 1);
        RecordingPrinter p;
        QCOMPARE(PrintPosi::DrawPosiData(p, false, 1, 1), Print::JobEnd::Printed);
        for (const double y : {20.0, 24.0}) {
            QList<Item> titles;
            for (const Item &it : p.pages[0])
                if (!it.isLine && it.y == y && it.x >= 20)
                    titles << it;
            QCOMPARE(titles.size(), y == 20 ? 16 : 13);
            // Titles are sorted by x, so each one is checked against the next title's start and
            // the last against 190 mm; every size must lie between 5 and 8 pt.
            std::sort(titles.begin(), titles.end(), [](const Item &a, const Item &b) { return a.x < b.x; });
            for (qsizetype i = 0; i < titles.size(); ++i) {
                const double end = i + 1 < titles.size() ? titles[i + 1].x : 190.0;
                QVERIFY2(titles[i].x + RecordingPrinter::Width(titles[i]) <= end,
                         qPrintable(titles[i].text + QStringLiteral(" runs into the next")));
                QVERIFY(titles[i].size >= 5 && titles[i].size <= 8);
            }
        }
        for (const QString &t : {QStringLiteral("加減速1"), QStringLiteral("移動方法1"), QStringLiteral("位置(pls)1"),
                                 QStringLiteral("移動方法2"), QStringLiteral("移動方法4")})
            QVERIFY2(p.Find(1, t), qPrintable(t));
        QCOMPARE(p.Find(1, QStringLiteral("速度1"))->size, 8.0);   // fits as it is
        QVERIFY(p.Find(1, QStringLiteral("加減速1"))->size < 8);
    }

    // A comment longer than its column is printed whole in the column, on
    // the lines below its row, in both modes; the next position follows
    // below it.
    void longCommentWraps_data()
    {
        // In program mode with axis 1 alone the comment starts 30 mm after the four-character
        // "+100" at x = 30: 30 + 4 × 1.94 + 30 ≈ 67.76 mm. There the 40-character comment fits one
        // line, so position 2 follows at y = 35; in positioner mode 5 lines push it to 30 + 4 × 5
        // = 50.
        QTest::addColumn<bool>("prgMode");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("nextY");
        // Positioner: 24 mm up to the right edge hold ":" and 8 full-width
        // characters, then 8 a line: 5 lines of 8 pt take the second row and
        // two pitch lines more.
        QTest::newRow("positioner") << false << 166.0 << 5 << 30 + 4 * 5.0;
        // Program mode, axis 1 only: 30 mm after "+100": 117.76 mm hold 41
        // full-width characters.
        QTest::newRow("program mode") << true << 30 + 4 * (11 * 25.4 / 72 / 2) + 30 << 1 << 35.0;
    }
    void longCommentWraps()
    {
        QFETCH(bool, prgMode);
        QFETCH(double, x);
        // Only axis 1 is in use; position 1's first row gets the long comment in column 28 and
        // "+100" in column 4, whose width sets where the program-mode comment starts.
        App().AxisNotUsed = {false, true, true, true};
        grid(1, 2, prgMode);
        const QString comment = QStringLiteral("漢字").repeated(20);
        PosiGrid::Grid().SetText(PosiGrid::RowOf(1, 1), 28, comment);
        PosiGrid::Grid().SetText(PosiGrid::RowOf(1, 1), 4, QStringLiteral("+100"));
        PrintPosi::TakePosiPrintSnapshot(1, 2);
        RecordingPrinter p;
        QCOMPARE(PrintPosi::DrawPosiData(p, prgMode, 1, 2), Print::JobEnd::Printed);
        QString joined;
        int count = 0;
        for (const Item &it : p.pages[0]) {
            // Skipped are rules, the header and titles above y = 30 mm, every text not drawn at 8
            // pt and position 2's own ":p2", leaving just the pieces of the long comment, which
            // must all start at x, end by 190 mm and join back into ":" plus the comment.
            if (it.isLine || it.y < 30 || it.size != 8 || it.text == QStringLiteral(":p2"))
                continue;
            QCOMPARE(it.x, x);
            QVERIFY(it.x + RecordingPrinter::Width(it) <= 190);
            joined += it.text;
            ++count;
        }
        QCOMPARE(joined, QLatin1Char(':') + comment);
        QTEST(count, "lines");
        double nextY = 0;
        for (const Item &it : p.pages[0])
            if (!it.isLine && it.x == 20 && it.text == QStringLiteral("2"))
                nextY = it.y;
        QTEST(nextY, "nextY");
    }

    // A paper narrower than the layout is refused before anything is
    // drawn; a program-mode layout of one axis fits.
    void narrowPaperRefused_data()
    {
        // The printer page is 138 mm wide, and only the program-mode layout of axis 1 alone fits
        // it. A refusal shows the paper message, draws no page and leaves the job aborted; a fit
        // ends the job with no message.
        QTest::addColumn<bool>("prgMode");
        QTest::addColumn<bool>("oneAxis");
        QTest::addColumn<bool>("refused");
        QTest::newRow("positioner") << false << false << true;
        QTest::newRow("positioner, axis 1 alone") << false << true << true;
        QTest::newRow("program mode") << true << false << true;
        QTest::newRow("program mode, axis 1 alone") << true << true << false;
    }
    void narrowPaperRefused()
    {
        QFETCH(bool, prgMode);
        QFETCH(bool, oneAxis);
        QFETCH(bool, refused);
        if (oneAxis)
            App().AxisNotUsed = {false, true, true, true};
        grid(1, 30, prgMode);
        PrintPosi::TakePosiPrintSnapshot(1, 30);
        Posi().FileAxisName = {QStringLiteral("QZ- 28L-100E"), QString(), QString(), QString()};
        auto p = std::make_shared<RecordingPrinter>(138, 200);   // A5 with 5 mm margins
        Dlg::QueuePrinter(p);
        PrintPosi::PrintPosiPages(prgMode, 1, 30);
        if (!refused) {
            QVERIFY(Dlg::ShownTexts().isEmpty());
            QVERIFY(p->ended);
            return;
        }
        QCOMPARE(Dlg::ShownTexts(),
                 QStringList{QStringLiteral("The chosen paper cannot hold this printout. Please choose a larger paper.")});
        QVERIFY(p->pages.isEmpty());
        QVERIFY(p->aborted);
    }

    void cancelKeepsSnapshot()
    {
        // Position 3's comment is edited in the grid after it was filled; the range dialog picks 2
        // to 4 and the printer dialog is cancelled with a null printer. The snapshot must still
        // hold the edit and the grid's title row, and the axis names passed in must be stored, so
        // both are taken even when the printer dialog is cancelled.
        grid(1, 5, false);
        PosiGrid::Grid().SetText(PosiGrid::RowOf(3, 1), 28, QStringLiteral("hand"));
        CommandsProbe probe;
        range(2, 4);
        Dlg::QueuePrinter(nullptr);
        PosiPrint::PrintPosiData({QStringLiteral("a"), QStringLiteral("b"), QString(), QString()});
        QVERIFY(probe.on);
        QCOMPARE(Dlg::PrinterDialogsShown(), 1);
        QVERIFY(Dlg::ShownTexts().isEmpty());
        QCOMPARE(Posi().PosiDataRead[3][28].toString(), QStringLiteral("hand"));
        QCOMPARE(Posi().PosiDataRead[0][0].toString(), PosiGrid::Grid().Text(1, 0));
        QCOMPARE(Posi().FileAxisName[1], QStringLiteral("b"));
    }

    void noDataOrNoRange()
    {
        CommandsProbe probe;
        // With an empty grid one message is shown. Then a cancelled range dialog must end the
        // command without a printer dialog, with SelectCancelFlag false and the commands on.
        PosiPrint::PrintPosiData({});   // an empty grid
        QCOMPARE(Dlg::ShownTexts().size(), 1);
        grid(1, 5, false);
        range(0, 0);
        PosiPrint::PrintPosiData({});
        QCOMPARE(Dlg::PrinterDialogsShown(), 0);
        QVERIFY(!App().SelectCancelFlag);
        QVERIFY(probe.on);
    }

    // The page counts are for all 999 positions on the queued PDF printer's page; program mode
    // needs fewer pages because each position takes one row instead of two. Page 2 must carry its
    // footer, the title and axis 1's name "28L-100" in the header.
    void pdfWholeRange_data()
    {
        QTest::addColumn<bool>("prgMode");
        QTest::addColumn<int>("pages");
        QTest::newRow("positioner") << false << 40;
        QTest::newRow("program") << true << 21;
    }
    void pdfWholeRange()
    {
        QVERIFY2(PdfTools::Missing().isEmpty(), qPrintable(PdfTools::Missing()));
        QFETCH(bool, prgMode);
        grid(1, 999, prgMode);
        CommandsProbe probe;
        const QString pdf = env->path(QStringLiteral("posi.pdf"));
        range(1, 999);
        Dlg::QueuePrinterPdf(pdf);
        PosiPrint::PrintPosiData({QStringLiteral("28L-100"), QString(), QString(), QString()});
        QVERIFY(probe.on);
        QVERIFY(Dlg::ShownTexts().isEmpty());
        QTEST(PdfTools::Pages(pdf), "pages");
        const QString page2 = PdfTools::Text(pdf, 2);
        QVERIFY2(page2.contains(QStringLiteral("Page:2")) && page2.contains(QStringLiteral("QZ-TQ7 Position Data")),
                 qPrintable(page2));
        QVERIFY(page2.contains(QStringLiteral("AXIS1:28L-100")));
    }

    // The widest layout, with the longest texts a cell takes, stays inside
    // the printable area of A4 with 5 mm margins.
    void noInkOutsidePrintableArea()
    {
        // Twenty W's in every comment and twelve in each axis name make the widest texts. The
        // first page is rendered at 100 dpi in grayscale; 5 mm is 5 / 25.4 × 100 ≈ 19.7, cut to
        // 19, less 1 gives 18 pixels. Every pixel darker than 200 must lie inside that band, and
        // more than 1000 of them show the page really carries print.
        QVERIFY2(PdfTools::Missing().isEmpty(), qPrintable(PdfTools::Missing()));
        grid(1, 25, false);
        for (int n = 1; n <= 25; ++n)
            PosiGrid::Grid().SetText(PosiGrid::RowOf(n, 1), 28, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
        const QString pdf = env->path(QStringLiteral("ink.pdf"));
        range(1, 25);
        Dlg::QueuePrinterPdf(pdf);
        PosiPrint::PrintPosiData({QStringLiteral("WWWWWWWWWWWW"), QStringLiteral("WWWWWWWWWWWW"),
                                  QStringLiteral("WWWWWWWWWWWW"), QStringLiteral("WWWWWWWWWWWW")});
        QVERIFY(Dlg::ShownTexts().isEmpty());
        const int dpi = 100;
        const QImage page = PdfTools::Render(pdf, 1, dpi).convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!page.isNull());
        const int margin = int(5 / 25.4 * dpi) - 1;
        int inkInside = 0;
        for (int y = 0; y < page.height(); ++y) {
            const uchar *line = page.constScanLine(y);
            for (int x = 0; x < page.width(); ++x) {
                const bool outside = x < margin || y < margin || x >= page.width() - margin
                    || y >= page.height() - margin;
                if (line[x] < 200) {
                    QVERIFY2(!outside, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
                    ++inkInside;
                }
            }
        }
        QVERIFY(inkInside > 1000);
    }

    void pdfJapaneseComment()
    {
        // In Japanese, position 2's comment must come out of the PDF as text, along with the
        // Japanese title.
        App().LangOffset = 0;
        grid(1, 3, false);
        PosiGrid::Grid().SetText(PosiGrid::RowOf(2, 1), 28, QStringLiteral("原点の手前"));
        const QString pdf = env->path(QStringLiteral("ja.pdf"));
        range(1, 3);
        Dlg::QueuePrinterPdf(pdf);
        PosiPrint::PrintPosiData({});
        const QString text = PdfTools::Text(pdf);
        QVERIFY2(text.contains(QStringLiteral("原点の手前")) && text.contains(QStringLiteral("ポジションデータ")),
                 qPrintable(text));
    }
};

QTEST_MAIN(TestPrintPosi)
#include "tst_print_posi.moc"
