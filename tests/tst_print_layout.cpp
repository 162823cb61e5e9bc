// Every printout, in both languages, on A4 and A5, measured with the fonts
// and the page of a real PDF printer: either every text lies inside the
// printable area and no two texts overlap, and every comment is printed
// whole, or the printout is refused before anything is drawn. The data are
// the widest texts each column takes, comments of every length up to the
// 40 characters the editors accept and the 45 a program file holds,
// full-width and half-width. The pages the PDF printer wrote, rendered,
// hold ink only where the printer measured its texts and rules to stand.
#include "core/AppState.h"
#include "platform/Dialogs.h"
#include "platform/PrinterQt.h"
#include "platform/StringTable.h"
#include "print/PrintFrame.h"
#include "support/PdfTools.h"
#include "support/PrintoutSamples.h"
#include "support/RecordingPrinter.h"
#include "support/TestEnv.h"
#include "ui/paraedit/ParameterWindow.h"

#include <QImage>
#include <QtTest>

namespace Dlg = Platform::Dialogs;
using PrintoutSamples::Kind;

class TestPrintLayout : public QObject {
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
        QTest::addColumn<bool>("fits");
        for (const Kind k : PrintoutSamples::kKinds)
            for (const int lang : {0, 10000})
                for (const bool a5 : {false, true})
                    QTest::addRow("%s, %s, %s", PrintoutSamples::KindName(k), lang ? "English" : "Japanese",
                                  a5 ? "A5" : "A4")
                        << int(k) << lang << int(a5 ? QPageSize::A5 : QPageSize::A4)
                        << (!a5 || k == Kind::ProgramModeOneAxis);
    }
    void insideAndApartOrRefused()
    {
        QFETCH(int, kind);
        QFETCH(int, lang);
        QFETCH(int, paper);
        QFETCH(bool, fits);
        QVERIFY2(PdfTools::Missing().isEmpty(), qPrintable(PdfTools::Missing()));
        App().LangOffset = lang;
        const QDateTime when(QDate(2026, 12, 31), QTime(23, 59));
        Print::State().Clock = [when] { return when; };
        const QString pdf = env->path(QStringLiteral("printout.pdf"));
        auto p = RecordingPrinter::OnPaper(QPageSize::PageSizeId(paper), QPageLayout::Portrait, pdf);
        Dlg::QueuePrinter(p);
        const PrintoutSamples::Printed printed = PrintoutSamples::Print(Kind(kind), *env);
        if (!fits) {
            QCOMPARE(Dlg::ShownTexts().mid(printed.asked), QStringList{Platform::ResText(3976)});
            QVERIFY(p->pages.isEmpty());   // refused before anything was drawn
            QVERIFY(!p->ended);
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        QCOMPARE(Dlg::ShownTexts().mid(printed.asked), QStringList{});
        QVERIFY(p->ended);
        QVERIFY(!p->pages.isEmpty());
        // REZ4_PRINTOUTS_DIR keeps each printout to look at.
        if (const QString keep = qEnvironmentVariable("REZ4_PRINTOUTS_DIR"); !keep.isEmpty())
            QFile::copy(pdf, QDir(keep).filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf")));
        const QStringList broken = PrintoutSamples::Breaches(*p);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.mid(0, 12).join(QLatin1Char('\n'))));
        const QStringList frameless = PrintoutSamples::PagesWithoutFrame(*p, Kind(kind), when);
        QVERIFY2(frameless.isEmpty(), qPrintable(frameless.join(QLatin1Char('\n'))));
        const QString text = PrintoutSamples::AllText(*p);
        for (const QString &c : printed.comments)
            QVERIFY2(text.contains(QLatin1Char(':') + c), qPrintable(c));
        const QStringList stray = PrintoutSamples::InkOutsideTexts(*p, pdf, 5);
        QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char('\n'))));
    }

    // The trial judges the ink the printer puts on the page: two texts side
    // by side on one line of A4, the second "gap" millimetres after the
    // first's advance, are refused exactly when the bounds of their glyphs,
    // each printed alone to a PDF file and rendered, meet. A text ending in
    // "し" puts ink past where the font's tight bounds end.
    void trialJudgesTheInkDrawn_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<double>("gap");   // mm
        QTest::addColumn<bool>("meet");
        for (const int lang : {0, 10000}) {
            const char *const name = lang ? "English" : "Japanese";
            QTest::addRow("%s, ending in shi, the next over its last glyph", name)
                << lang << QStringLiteral("位置へ移動し") << QStringLiteral("し") << -2.0 << true;
            QTest::addRow("%s, ending in shi, the next after it", name)
                << lang << QStringLiteral("位置へ移動し") << QStringLiteral("し") << 0.3 << false;
            QTest::addRow("%s, full-width, the next over its last glyph", name)
                << lang << QStringLiteral("原点") << QStringLiteral("原") << -1.0 << true;
            QTest::addRow("%s, half-width, the next after it", name)
                << lang << QStringLiteral("AXIS") << QStringLiteral("1") << 0.3 << false;
        }
    }
    void trialJudgesTheInkDrawn()
    {
        QFETCH(int, lang);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(double, gap);
        QFETCH(bool, meet);
        QVERIFY2(PdfTools::Missing().isEmpty(), qPrintable(PdfTools::Missing()));
        App().LangOffset = lang;
        // Draws the texts chosen (1 the first, 2 the second, 3 both).
        const auto draw = [&](Platform::Printer &printer, int which) {
            printer.SetFontName(Print::BodyFont(399));
            printer.SetFontSize(11);
            const double x = 20 + printer.TextWidth(first) + gap;
            if (which & 1)
                Print::TextAt(printer, 20, 20, first);
            if (which & 2)
                Print::TextAt(printer, x, 20, second);
            return Print::JobEnd::Printed;
        };
        // Where each text alone puts ink, rendered from a PDF file of A4 with
        // the printer's 5 mm margins.
        QRect ink[2];
        for (int i = 0; i < 2; ++i) {
            const QString pdf = env->path(QStringLiteral("alone%1.pdf").arg(i));
            auto printer = Platform::MakePdfPrinter(pdf);
            draw(*printer, 1 << i);
            QVERIFY(printer->EndDoc());
            const QImage page = PdfTools::Render(pdf, 1, 300).convertToFormat(QImage::Format_Grayscale8);
            QVERIFY(!page.isNull());
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (page.constScanLine(y)[x] < 128)
                        ink[i] |= QRect(x, y, 1, 1);
        }
        const bool met = ink[0].intersects(ink[1]);
        QCOMPARE(met, meet);

        auto p = RecordingPrinter::OnPaper(QPageSize::A4);
        Dlg::QueuePrinter(p);
        Print::RunJob([&](Platform::Printer &printer) { return draw(printer, 3); });
        QCOMPARE(Dlg::ShownTexts(), met ? QStringList{Platform::ResText(3976)} : QStringList{});
        QCOMPARE(p->pages.isEmpty(), met);
    }
};

QTEST_MAIN(TestPrintLayout)
#include "tst_print_layout.moc"
