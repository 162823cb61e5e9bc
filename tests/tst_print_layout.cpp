// Every printout, in both languages, on A4 and A5, measured with the fonts
// and the page of a real PDF printer: either every text lies inside the
// printable area and no two texts overlap, and every comment is printed
// whole, or the printout is refused before anything is drawn. The data are
// the widest texts each column takes, comments of every length up to the
// 40 characters the editors accept, full-width and half-width.
#include "core/AppState.h"
#include "grpsm/GrpSmTables.h"
#include "paradata/ParaFile.h"
#include "paradata/ParadataState.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/StringTable.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "print/PrintGrpSm.h"
#include "print/PrintPara.h"
#include "print/PrintPosi.h"
#include "print/PrintProg.h"
#include "support/RecordingPrinter.h"
#include "support/TestEnv.h"
#include "ui/paraedit/ParameterWindow.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QtTest>

namespace Dlg = Platform::Dialogs;
using Item = RecordingPrinter::Item;

namespace {

enum class Kind { Positioner, ProgramMode, ProgramModeOneAxis, Program, ParaWindow, ParaFile, Groups, Macros };

constexpr int kPositions = 90;
constexpr int kProgramRows = 90;
const QString kActuator = QStringLiteral("QZ- 28L-100E");

// The comment of item n: 0 to 40 characters, full-width for one round of
// lengths, half-width with blanks between words for the next.
QString comment(int n)
{
    const int length = n % 41;
    const QString fullWidth = QStringLiteral("原点復帰後に待機位置へ移動しワークを押付ける。");
    const QString halfWidth = QStringLiteral("Move to the work and push it MMMM WWWW 8888 ");
    const QString &pool = (n / 41) % 2 == 0 ? fullWidth : halfWidth;
    QString out;
    for (int i = 0; i < length; ++i)
        out += pool.at(i % pool.size());
    return out;
}

void positions(bool prgMode, const std::array<bool, 4> &unused)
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
    App().DispNoEnd = kPositions;
    PosiGrid::FillGridByMode();
    if (prgMode)
        PosiGrid::Set_PosFormStrAtPrgMode();
    else
        PosiGrid::Set_PosFormStrAtPosMode();
    // The longest text each field's editor takes.
    const QString widest[6] = {QStringLiteral("400"), QStringLiteral("2000"), QStringLiteral("3"),
                               prgMode ? QStringLiteral("+9999999") : QStringLiteral("9999999"),
                               QStringLiteral("70"), QStringLiteral("99")};
    auto &g = PosiGrid::Grid();
    for (int n = 1; n <= kPositions; ++n) {
        const int r = PosiGrid::RowOf(n, 1);
        for (int c = 1; c <= 24; ++c)
            g.SetText(r, c, widest[(c - 1) % 6]);
        g.SetText(r, 25, QStringLiteral("1"));
        g.SetText(r, 26, QStringLiteral("15"));
        g.SetText(r, 27, QStringLiteral("20"));
        g.SetText(r, PosiField::Comment, comment(n));
    }
    PrintPosi::TakePosiPrintSnapshot(1, kPositions);
    for (int a = 0; a < 4; ++a)
        Posi().FileAxisName[size_t(a)] = unused[size_t(a)] ? QString() : kActuator;
    PrintPosi::PrintPosiPages(prgMode, 1, kPositions);
}

void program()
{
    PrintProg::ProgTable t{{Platform::ResText(711), Platform::ResText(726), Platform::ResText(727),
                            Platform::ResText(728), Platform::ResText(729), Platform::ResText(730),
                            Platform::ResText(731)}};
    for (int n = 1; n <= kProgramRows; ++n)
        t.push_back({QString::number(n), QStringLiteral("MMMMMM"), QStringLiteral("-999999"),
                     QStringLiteral("-999999"), QStringLiteral("MMMMMM"), QStringLiteral("MMMMMM"), comment(n)});
    PrintProg::PrintProgramPages(t, {QStringLiteral("PICK-AND-PLACE-LINE-3.prg"), true});
}

// A parameter set of the widest numbers and the longest list texts.
void widestParameters()
{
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
    }
    set.ParaHomeOut = set.ParaSmTimer = -32768;
    set.ParaGrpEnable = set.ParaSmTimeout = set.ParaAutoHome = set.ParaAlm1Clear = set.ParaPputWrite = 1;
    set.ParaAutoPrgNo = 65535;
    set.ParaSpAxis = 15;
    set.ParaEmgLogic = 1;
    set.ParaPosPrg = 1;
}

// Where a text puts ink on the page: its glyphs' bounds measured here, on
// a PDF device of the resolution the PDF printer draws at, in the face the
// printer draws its font name with.
QRectF inkBox(const Item &it)
{
    static QBuffer sink;
    static QPdfWriter device(&sink);
    constexpr int dpi = 600;
    device.setResolution(dpi);
    const double dpmm = dpi / 25.4;
    if (it.text.trimmed().isEmpty())
        return {};
    QFont f(Platform::PrintFaceFor(it.font));
    f.setPointSizeF(it.size);
    f.setBold(it.bold);
    f.setItalic(it.italic);
    const QFontMetricsF m(QFont(f, &device), &device);
    const QRectF ink = m.tightBoundingRect(it.text);
    return QRectF(it.x + ink.left() / dpmm, it.y + (m.ascent() + ink.top()) / dpmm, ink.width() / dpmm,
                  ink.height() / dpmm);
}

// What breaks the rule on the recorded pages; empty when nothing does.
QStringList breaches(const RecordingPrinter &p)
{
    constexpr double eps = 1e-6;
    const QRectF area(0, 0, p.ScaleWidth(), p.ScaleHeight());
    QStringList out;
    for (int page = 0; page < p.pages.size(); ++page) {
        QList<QPair<QRectF, QString>> boxes;
        for (const Item &it : p.pages[page]) {
            if (it.isLine) {
                for (const QPointF end : {QPointF(it.x, it.y), QPointF(it.x2, it.y2)})
                    if (end.x() < -eps || end.y() < -eps || end.x() > area.right() + eps
                        || end.y() > area.bottom() + eps)
                        out << QStringLiteral("page %1: a rule ends outside at %2,%3").arg(page + 1).arg(end.x()).arg(end.y());
                continue;
            }
            const QRectF box = inkBox(it);
            if (box.isNull())
                continue;
            if (box.left() < -eps || box.top() < -eps || box.right() > area.right() + eps
                || box.bottom() > area.bottom() + eps)
                out << QStringLiteral("page %1: \"%2\" outside: %3..%4 x %5..%6")
                           .arg(page + 1).arg(it.text).arg(box.left()).arg(box.right()).arg(box.top()).arg(box.bottom());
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

// Every page's texts in the order drawn, run together.
QString allText(const RecordingPrinter &p)
{
    QString out;
    for (int page = 1; page <= p.pages.size(); ++page)
        out += p.Texts(page).join(QString());
    return out;
}

} // namespace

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
        const struct {
            const char *name;
            Kind kind;
            bool fitsA5;
        } kinds[] = {{"positions, positioner mode", Kind::Positioner, false},
                     {"positions, program mode", Kind::ProgramMode, false},
                     {"positions, program mode, axis 1 alone", Kind::ProgramModeOneAxis, true},
                     {"program", Kind::Program, false},
                     {"parameters from the window", Kind::ParaWindow, false},
                     {"parameters from a file", Kind::ParaFile, false},
                     {"groups", Kind::Groups, false},
                     {"macros", Kind::Macros, false}};
        for (const auto &k : kinds)
            for (const int lang : {0, 10000})
                for (const bool a5 : {false, true})
                    QTest::addRow("%s, %s, %s", k.name, lang ? "English" : "Japanese", a5 ? "A5" : "A4")
                        << int(k.kind) << lang << int(a5 ? QPageSize::A5 : QPageSize::A4) << (!a5 || k.fitsA5);
    }
    void insideAndApartOrRefused()
    {
        QFETCH(int, kind);
        QFETCH(int, lang);
        QFETCH(int, paper);
        QFETCH(bool, fits);
        App().LangOffset = lang;
        Print::State().Clock = [] { return QDateTime(QDate(2026, 12, 31), QTime(23, 59)); };
        auto p = RecordingPrinter::OnPaper(QPageSize::PageSizeId(paper));
        Dlg::QueuePrinter(p);
        QStringList comments;
        int asked = 0;
        switch (Kind(kind)) {
        case Kind::Positioner:
        case Kind::ProgramMode:
        case Kind::ProgramModeOneAxis:
            positions(Kind(kind) != Kind::Positioner,
                      Kind(kind) == Kind::ProgramModeOneAxis ? std::array<bool, 4>{false, true, true, true}
                                                             : std::array<bool, 4>{});
            for (int n = 1; n <= kPositions; ++n)
                comments << comment(n);
            break;
        case Kind::Program:
            program();
            for (int n = 1; n <= kProgramRows; ++n)
                comments << comment(n);
            break;
        case Kind::ParaWindow:
            widestParameters();
            PrintPara::PrintParaSelFromSet();
            PrintPara::PrintParaFromForm();
            PrintPara::PrintParameters();
            break;
        case Kind::ParaFile: {
            widestParameters();
            const QString path = env->path(QStringLiteral("line-3-pick-and-place-axes.pmt"));
            ParaFile::WriteParaFile(path);
            QVERIFY(!Paradata().PmtWriteError);
            App().DispMmUnit = true;   // stroke and zones printed as millimetre texts
            ParameterWindow *w = ParameterWindow::Instance();
            Dlg::QueueAnswer(Platform::MsgAnswer::Ok);
            Dlg::QueueFileName(path);
            w->cmdParaFilePrint_Click();
            asked = 1;   // the question before the file dialog
            break;
        }
        case Kind::Groups: {
            GrpSm::GroupTable t{};
            for (int g = 1; g <= GrpSm::kGroupCount; ++g)
                t[size_t(g)] = {int16_t(-32768), int16_t(-32768)};
            PrintGrpSm::PrintGrpData(t, QStringLiteral("line-3-pick-and-place.grp"));
            break;
        }
        case Kind::Macros: {
            GrpSm::MacroTable t{};
            const int codes[] = {0, 1, 2, 3, 4, 5, 6, 15};
            for (int m = 1; m <= GrpSm::kMacroCount; ++m)
                for (int s = 0; s < GrpSm::kMacroSteps; ++s) {
                    t[size_t(s)][size_t(GrpSm::MacroCodeCol(m))] = int16_t(codes[(m + s) % 8]);
                    t[size_t(s)][size_t(GrpSm::MacroCodeCol(m) + 1)] = int16_t(-32768);
                }
            PrintGrpSm::PrintSqMcr(t, 1, GrpSm::kMacroCount, QStringLiteral("line-3-pick-and-place.smd"));
            break;
        }
        }
        if (!fits) {
            QCOMPARE(Dlg::ShownTexts().mid(asked), QStringList{Platform::ResText(3976)});
            QVERIFY(p->pages.isEmpty());   // refused before anything was drawn
            QVERIFY(!p->ended);
            return;
        }
        QCOMPARE(Dlg::ShownTexts().mid(asked), QStringList{});
        QVERIFY(p->ended);
        QVERIFY(!p->pages.isEmpty());
        const QStringList broken = breaches(*p);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.mid(0, 12).join(QLatin1Char('\n'))));
        const QString printed = allText(*p);
        for (const QString &c : comments)
            QVERIFY2(printed.contains(QLatin1Char(':') + c), qPrintable(c));
    }
};

QTEST_MAIN(TestPrintLayout)
#include "tst_print_layout.moc"
