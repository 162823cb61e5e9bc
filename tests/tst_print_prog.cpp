// The program printout: pages of the grid's rows on the recording printer,
// the program window's print command, and a real PDF file.
#include "core/AppState.h"
#include "platform/Dialogs.h"
#include "print/PrintProg.h"
#include "prog/ProgLines.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/TestEnv.h"
#include "ui/prog/ProgramWindow.h"

#include <QPushButton>
#include <QtTest>

namespace Dlg = Platform::Dialogs;
using Item = RecordingPrinter::Item;
using PrintProg::ProgTable;

namespace {

// Titles and `rows` lines "<n>", "TIM", ... with comment "c<n>".
ProgTable table(int rows)
{
    // Entry 0 is the title row, so the table has rows + 1 entries, and table(0) holds the titles
    // alone.
    ProgTable t(size_t(rows + 1));
    t[0] = {QStringLiteral("No."), QStringLiteral("Command"), QStringLiteral("Operation1"),
            QStringLiteral("Operation2"), QStringLiteral("Condition"), QStringLiteral("Result"),
            QStringLiteral("Comment")};
    // Row 2's comment is left empty, so its comment cell prints as a bare ":" at x 130, which
    // pages() and longCommentWraps() count on.
    for (int r = 1; r <= rows; ++r)
        t[size_t(r)] = {QString::number(r), QStringLiteral("TIM"), QStringLiteral("1.5"), QString(), QString(),
                        QString(), r == 2 ? QString() : QStringLiteral("c%1").arg(r)};
    return t;
}

// Each line is a TIM with comment "line <i>". Once FillGrid puts them in the window's grid, the
// printout shows them as ":line <i>", which printCommand looks for.
std::vector<ProgData::ProgTexts> timLines(int n)
{
    std::vector<ProgData::ProgTexts> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back({QStringLiteral("TIM"), QStringLiteral("1"), QString(), QString(), QString(),
                         QStringLiteral("line %1").arg(i)});
    return lines;
}

} // namespace

class TestPrintProg : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv::Scope> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv::Scope>();
        // The texts compared in these tests ("Printing Program Data,Yes?", "Page:2", "Comment")
        // are the English ones, which come with LangOffset 10000; the check's error test shows
        // that offset 0 gives Japanese text.
        App().LangOffset = 10000;
    }
    // Resetting the scope after each test keeps one test's files and folders out of the next.
    void cleanup() { env.reset(); }

    void pages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // No data rows print no page. 38 rows exactly fill the row lines of one page, and a 39th
        // row goes onto a second page.
        QTest::newRow("title row only") << 0 << 0;
        QTest::newRow("38 fill a page") << 38 << 1;
        QTest::newRow("39") << 39 << 2;
    }
    void pages()
    {
        QFETCH(int, rows);
        RecordingPrinter p(200, 230);   // 4 mm lines: 46 pitch lines
        QCOMPARE(PrintProg::DrawProgram(p, table(rows), {QStringLiteral("Program 3"), false}),
                 Print::JobEnd::Printed);
        // EndDoc has to succeed after DrawProgram returns Printed, so the job is closed as well as
        // drawn.
        QVERIFY(p.EndDoc());
        QCOMPARE(Print::State().PrintPitchLinesPerPage, 46);
        QTEST(int(p.pages.size()), "pages");
        if (rows == 0)
            return;
        QCOMPARE(p.Find(1, QStringLiteral("1"))->y, 30.0);
        QCOMPARE(p.Find(1, QStringLiteral("38"))->y, 43 * 5.0);
        QCOMPARE(p.Find(1, QStringLiteral(":"))->x, 130.0);   // an empty comment
        QCOMPARE(p.Find(1, QStringLiteral("Program 3"))->x, 20.0);
        QCOMPARE(p.Find(1, QStringLiteral("Comment"))->x, 150.0);
        if (rows == 39) {
            // On page 2 the overflow row starts again at the first row line, 30 mm, the same as
            // row 1 on page 1.
            QCOMPARE(p.Find(2, QStringLiteral("39"))->y, 30.0);
            const auto *page = p.Find(2, QStringLiteral("Page:2"));
            QVERIFY(page);
            // Worked: the name line sits at 3 × 4 = 12 mm, and one 11-point line is 11 × 25.4 / 72
            // ≈ 3.88 mm, so "Page:2" is at about 15.88 mm.
            QCOMPARE(page->y, 3 * 4.0 + 11 * 25.4 / 72);   // the text line after the name line
        }
    }

    void longCommentWraps_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QStringList>("lines");
        const QString kanji = QStringLiteral("漢字");
        QTest::newRow("empty") << QString() << QStringList{QStringLiteral(":")};
        // The comment column runs from x 130 to the right edge at 190, which is 60 mm. Forty
        // half-width letters plus ":" fit on one line, while forty full-width characters split
        // after ten kanji pairs.
        QTest::newRow("40 half-width fit") << QString(40, QLatin1Char('M')) << QStringList{QLatin1Char(':') + QString(40, QLatin1Char('M'))};
        // 60 mm up to the right edge hold ":" and 20 full-width characters.
        QTest::newRow("40 full-width")
            << kanji.repeated(20) << QStringList{QLatin1Char(':') + kanji.repeated(10), kanji.repeated(10)};
        // The break comes after a blank, so the first line keeps its trailing "the " and the
        // second line starts at a word.
        QTest::newRow("broken after a blank")
            << QStringLiteral("wait for the work then push it to the stop and hold it there, then go")
            << QStringList{QStringLiteral(":wait for the work then push it to the "),
                           QStringLiteral("stop and hold it there, then go")};
    }
    // A comment longer than its column is printed whole, in its column,
    // on the lines below its row, and the next row follows below it.
    void longCommentWraps()
    {
        QFETCH(QString, comment);
        QFETCH(QStringList, lines);
        ProgTable t = table(2);
        t[1][6] = comment;
        RecordingPrinter p(200, 230);   // 4 mm lines, 5 mm pitch, right edge 190
        QCOMPARE(PrintProg::DrawProgram(p, t, {QStringLiteral("Program 3"), false}), Print::JobEnd::Printed);
        QList<Item> drawn;
        // Text items at x 130 are the comment column alone. The wrapped comment of row 1 comes
        // first, then row 2's ":".
        for (const Item &it : p.pages[0])
            if (!it.isLine && it.x == 130)
                drawn << it;
        QCOMPARE(drawn.size(), lines.size() + 1);   // and row 2's comment
        // Wrapped lines stack at the height of an 8-point line, about 2.82 mm, from y 30, not at
        // the 5 mm pitch.
        const double lineHeight = 8 * 25.4 / 72;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(drawn[i].text, lines[i]);
            QCOMPARE(drawn[i].size, 8.0);
            QCOMPARE(drawn[i].y, 30 + double(i) * lineHeight);
            // Every wrapped piece, measured at its drawn size, ends at or before the right edge at
            // 190 mm.
            QVERIFY(130 + RecordingPrinter::Width(drawn[i]) <= 190);
        }
        // Row 2 on the first pitch line below the comment.
        QCOMPARE(p.Find(1, QStringLiteral("2"))->y, lines.size() == 1 ? 35.0 : 40.0);
    }

    // A row whose wrapped comment would pass the page's last row line
    // starts the next page.
    void longCommentStartsNextPage()
    {
        ProgTable t = table(38);
        t[38][6] = QStringLiteral("漢字").repeated(20);
        RecordingPrinter p(200, 230);   // 46 pitch lines: rows on lines 6 to 43
        QCOMPARE(PrintProg::DrawProgram(p, t, {QStringLiteral("Program 3"), false}), Print::JobEnd::Printed);
        QCOMPARE(p.pages.size(), 2);
        QCOMPARE(p.Find(1, QStringLiteral("37"))->y, 42 * 5.0);
        QVERIFY(!p.Find(1, QStringLiteral("38")));
        QCOMPARE(p.Find(2, QStringLiteral("38"))->y, 30.0);
        QVERIFY(p.Find(2, QStringLiteral("Page:2")));
    }

    void printCommand_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("nameLine");
        // A title with a bracketed name prints as "File Name: <name>.prg", and a title without
        // brackets prints as it stands. Page 1's second text item is that name line.
        QTest::newRow("file") << QStringLiteral("Program [ABC]") << QStringLiteral("File Name: ABC.prg");
        QTest::newRow("no file") << QStringLiteral("Program 3") << QStringLiteral("Program 3");
    }
    void printCommand()
    {
        QFETCH(QString, caption);
        ProgramWindow w;
        w.setWindowTitle(caption);
        ProgData::FillGrid(*w.flgdProg, timLines(3));
        auto p = std::make_shared<RecordingPrinter>();
        // The queued printer answers the print dialog that the button's command opens, after the
        // shown question "Printing Program Data,Yes?".
        Dlg::QueuePrinter(p);
        w.cmdPrintProg->click();
        QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("Printing Program Data,Yes?")});
        QVERIFY(p->ended);
        QTEST(p->Texts(1).value(1), "nameLine");
        QVERIFY(p->Find(1, QStringLiteral(":line 3")));
        // Once printing ends, the print button is enabled again and the busy flag is cleared.
        QVERIFY(w.cmdPrintProg->isEnabled());
        QVERIFY(!w.ProgBusyFlag);
    }

    void cancelAtQuestion()
    {
        ProgramWindow w;
        ProgData::FillGrid(*w.flgdProg, timLines(1));
        // Answering Cancel to the question stops before any printer dialog is shown, and the save
        // button is enabled again.
        Dlg::QueueAnswer(Platform::MsgAnswer::Cancel);
        w.ProgDataPrint();
        QCOMPARE(Dlg::PrinterDialogsShown(), 0);
        QVERIFY(w.cmdFileSaveProg->isEnabled());
    }

    void pdfHundredRows()
    {
        // When PDF tools are missing, the test fails and names them, instead of being skipped.
        QVERIFY2(PdfTools::Missing().isEmpty(), qPrintable(PdfTools::Missing()));
        ProgramWindow w;
        w.setWindowTitle(QStringLiteral("Program [LONG]"));
        // Worked: 100 rows at 38 a page fill 38 + 38 + 24, which is 3 pages. Page 2 repeats the
        // heading, the page number and the file name.
        ProgData::FillGrid(*w.flgdProg, timLines(100));
        const QString pdf = env->path(QStringLiteral("prog.pdf"));
        Dlg::QueuePrinterPdf(pdf);
        w.ProgDataPrint();
        QCOMPARE(PdfTools::Pages(pdf), 3);
        const QString page2 = PdfTools::Text(pdf, 2);
        QVERIFY2(page2.contains(QStringLiteral("QZ-TQ7 Program data")) && page2.contains(QStringLiteral("Page:2"))
                     && page2.contains(QStringLiteral("File Name: LONG.prg")),
                 qPrintable(page2));
    }
};

// The moc include is needed because TestPrintProg, a Q_OBJECT, is declared in this .cpp.
QTEST_MAIN(TestPrintProg)
#include "tst_print_prog.moc"
