// Re-validation of the position grid and the take-over into the tables.
#include "core/AppState.h"
#include "app/MainWindow.h"
#include "paradata/ParadataState.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "ui/posi/PosiChangeDev.h"
#include "posi/PosiCheck.h"
#include "posi/PosiCodec.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "ui/posi/VerifyResultWindow.h"
#include "support/Choices.h"
#include "support/TestEnv.h"

#include <QTableView>
#include <QtTest>
#include <map>
#include <set>

using namespace PosiField;

// Qt Test case for PosiCheck::CheckGridPositions and the code around it. Each slot starts from the
// fresh state made in init(). It builds a grid with makeGrid, types texts into cells and reads
// back what was taken into Posi(). The result window is answered by a modal handler, so it never
// waits for a user.
class TestPosiCheck : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv::Scope> env;
    // Counts the result windows the handler from watchResultWindow answered; init() sets it back
    // to 0 for each slot.
    int resultWindows = 0;
    // Rows of the last result window that name a position. The window's model has two rows before
    // the first position: resultWindowMarksFlaggedFields gets four rows for two flagged positions.
    int resultRows = 0;

    // A grid of positions first..last with defaults, in the given mode/unit.
    void makeGrid(int first, int last, bool prg, bool mm)
    {
        // The mode and unit are set before the tables and the grid are filled, so the defaults and
        // the cell texts are made under them.
        App().PrgModeFlag = prg;
        App().DispMmUnit = mm;
        // Resets every position to its defaults and marks the data as present; without this noData
        // shows that the check returns 2.
        PosiTables::InitPosiData();
        // The displayed range is set before the fill; grid row 2 then holds position `first`, row
        // 3 the next position, and so on.
        App().DispNoStart = first;
        App().DispNoEnd = last;
        PosiGrid::FillGridByMode();
        // The range the check validates and takes over is set to the displayed range, so a slot
        // checks every row it typed into.
        App().PosiNoStart = first;
        App().PosiNoEnd = last;
    }
    void watchResultWindow()
    {
        // Replaces the modal run of the result window: it counts the window, reads its rows and
        // closes it as accepted.
        Platform::Dialogs::PushModalHandler([this](QDialog &d) {
            ++resultWindows;
            auto &w = static_cast<VerifyResultWindow &>(d);
            // Minus the two rows that come before the first position row.
            resultRows = w.model.rowCount() - 2;
            return int(QDialog::Accepted);
        });
    }

private slots:
    // Each slot gets its own environment scope, freed when the next init() replaces it.
    void init()
    {
        env = std::make_unique<TestEnv::Scope>();
        App().LangOffset = 10000;
        // Language 2 gives "," as the separator in CheckErrList; unusedAxisAndSeparator switches
        // to 1 and gets another separator.
        App().Language = 2;
        ResetPosiState();
        ResetParadataState();
        PosiGrid::ResetGrid();
        resultWindows = resultRows = 0;
        auto &d = Paradata().DevSetting;
        d.DevLead = {10, 10, 10, 10};        // 1 mm = 100 pulses
        d.DevPPR = {1000, 1000, 1000, 1000};
        // Only axis 1 is D with size " 42". The test rows show that this axis alone lets a speed
        // of 400 pass, while the other axes stop at MaxSpeed.
        d.DevSpeed = {QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("H"), QStringLiteral("H")};
        d.DevSize = {QStringLiteral(" 42"), QStringLiteral(" 42"), QStringLiteral(" 28"), QStringLiteral(" 28")};
        // MaxSpeed 300 caps the speed on the other axes. MaxMm 100 caps a position given in
        // millimetres: 100 mm passes as 10000 pulses, while 100.001 is refused.
        Paradata().MaxSpeed = {300, 300, 300, 300};
        Paradata().MaxMm = {100, 100, 100, 100};
    }

    // Without InitPosiData the tables hold no data: the check returns 2 and sets the displayed
    // range to 0..0.
    void noData()
    {
        App().DispNoStart = 3;
        App().DispNoEnd = 4;
        QCOMPARE(PosiCheck::CheckGridPositions(), 2);
        QCOMPARE(App().DispNoStart, 0);
        QCOMPARE(App().DispNoEnd, 0);
    }

    // When the start is after the end there is nothing to check, so the result is 0 and no window
    // is opened.
    void emptyRangeIsValid()
    {
        makeGrid(1, 3, false, false);
        App().PosiNoStart = 3;
        App().PosiNoEnd = 2;
        QCOMPARE(PosiCheck::CheckGridPositions(), 0);
    }

    // Each row types one text into row 2 (position 1) at one column. Columns 1 to 6 are speed,
    // acceleration, method, position, push force and push position of axis 1. Columns 7 to 12 are
    // the same fields for axis 2. Then come 25 interpolation, 26 output, 27 macro and 28 comment.
    void positionerField_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mm");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("stored");   // PosiData(1, col) when ok
        // The same text passes on column 1 and fails on column 7, because only axis 1 is D/42.
        // Column 7 is held to MaxSpeed 300, and "speed max" passes exactly at that limit.
        QTest::newRow("speed 400 D/42") << 1 << "400" << false << true << 400.0;
        QTest::newRow("speed 400 other") << 7 << "400" << false << false << 0.0;
        QTest::newRow("speed max") << 7 << "300" << false << true << 300.0;
        QTest::newRow("speed 0") << 1 << "0" << false << false << 0.0;
        QTest::newRow("speed blanks") << 1 << "  " << false << false << 0.0;
        QTest::newRow("speed too big for 16 bits") << 1 << "99999" << false << false << 0.0;
        // The controller takes whole tens of ms: no other is kept rounded.
        QTest::newRow("acc 6 ms") << 2 << "6" << false << false << 0.0;
        QTest::newRow("acc 2005 ms") << 2 << "2005" << false << false << 0.0;
        QTest::newRow("acc 5 ms") << 2 << "5" << false << false << 0.0;
        QTest::newRow("acc 2006 ms") << 2 << "2006" << false << false << 0.0;
        QTest::newRow("acc 15 ms") << 2 << "15" << false << false << 0.0;
        // The acceleration is typed in ms and kept in tens: 250 is kept as 25, and "250.0" is kept
        // the same because its fraction is zero.
        QTest::newRow("acc 250 ms") << 8 << "250" << false << true << 25.0;
        QTest::newRow("acc 250.0 ms") << 8 << "250.0" << false << true << 25.0;
        // A fraction passes only when every digit of it is zero. The row after next shows that
        // this holds even past what a double resolves, so the text is not judged through a double.
        QTest::newRow("speed 12.5") << 1 << "12.5" << false << false << 0.0;
        QTest::newRow("speed 12.0") << 1 << "12.0" << false << true << 12.0;
        QTest::newRow("speed with a fraction finer than a double") << 1 << "12.0000000000000000001" << false << false << 0.0;
        QTest::newRow("method 2.5") << 3 << "2.5" << false << false << 0.0;
        QTest::newRow("push force 20.5") << 5 << "20.5" << false << false << 0.0;
        QTest::newRow("push position 0.4") << 6 << ".4" << false << false << 0.0;
        QTest::newRow("interpolation 0.5") << 25 << "0.5" << false << false << 0.0;
        QTest::newRow("output 1.5") << 26 << "1.5" << false << false << 0.0;
        QTest::newRow("macro 2.5") << 27 << "2.5" << false << false << 0.0;
        QTest::newRow("pulses with a fraction finer than a double") << 4 << "12.0000000000000000001" << false << false << 0.0;
        // Blanks in the method cell pass and keep 0, while an empty text is refused.
        QTest::newRow("method blanks") << 3 << " " << false << true << 0.0;
        QTest::newRow("method empty") << 3 << "" << false << false << 0.0;
        QTest::newRow("method 4") << 3 << "4" << false << false << 0.0;
        // 262143 is 2^18 - 1, the largest position the packed five-digit form carries alongside
        // the method.
        QTest::newRow("pulses max") << 4 << "262143" << false << true << 262143.0;
        QTest::newRow("pulses beyond") << 4 << "262144" << false << false << 0.0;
        QTest::newRow("pulses negative") << 4 << "-1" << false << false << 0.0;
        QTest::newRow("pulses fraction refused") << 4 << "12.5" << false << false << 0.0;
        QTest::newRow("pulses trailing letters") << 4 << "12abc" << false << false << 0.0;
        QTest::newRow("pulses no number") << 4 << "abc" << false << false << 0.0;
        QTest::newRow("mm trailing letters") << 4 << "12.5abc" << true << false << 0.0;
        QTest::newRow("mm full-width digits") << 4 << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92") << true << false << 0.0;
        QTest::newRow("speed trailing letters") << 1 << "12abc" << false << false << 0.0;
        QTest::newRow("method letters") << 3 << "abc" << false << false << 0.0;
        // At 100 pulses per mm, 100 mm is kept as 10000 pulses, exactly at MaxMm.
        QTest::newRow("mm max") << 4 << "100" << true << true << 10000.0;
        QTest::newRow("mm beyond") << 4 << "100.001" << true << false << 0.0;
        // Column 10 is axis 2's position: 12.34 mm times 100 gives 1234 pulses.
        QTest::newRow("mm 12.34") << 10 << "12.34" << true << true << 1234.0;
        // Push force must be 20 to 70, push position 0 to 99, output 0 to 15, interpolation 0 to 1
        // and macro 0 to 20.
        QTest::newRow("push force 19") << 5 << "19" << false << false << 0.0;
        QTest::newRow("push force 20") << 5 << "20" << false << true << 20.0;
        QTest::newRow("push force 70") << 5 << "70" << false << true << 70.0;
        QTest::newRow("push force 71") << 5 << "71" << false << false << 0.0;
        QTest::newRow("push position 99") << 6 << "99" << false << true << 99.0;
        QTest::newRow("push position 100") << 6 << "100" << false << false << 0.0;
        QTest::newRow("interpolation 2") << 25 << "2" << false << false << 0.0;
        QTest::newRow("output 15") << 26 << "15" << false << true << 15.0;
        QTest::newRow("output 16") << 26 << "16" << false << false << 0.0;
        QTest::newRow("macro 21") << 27 << "21" << false << false << 0.0;
    }
    // Position 2 gets a padded comment and is otherwise left at its defaults. It shows whether a
    // failure in position 1 holds back even a valid row.
    void positionerField()
    {
        QFETCH(int, col); QFETCH(QString, text); QFETCH(bool, mm); QFETCH(bool, ok); QFETCH(double, stored);
        makeGrid(1, 2, false, mm);
        PosiGrid::Grid().SetText(2, col, text);
        // The comment is taken over with its blanks, not trimmed.
        PosiGrid::Grid().SetText(3, 28, QStringLiteral("  keep  "));
        watchResultWindow();
        // A copy of position 2 taken before the check, to show that a failed check takes nothing
        // over.
        const PosiRecord before = Posi().PosiData[2];
        // The check returns 0 when every position passes and 1 when any field is refused.
        QCOMPARE(PosiCheck::CheckGridPositions(), ok ? 0 : 1);
        QCOMPARE(resultWindows, ok ? 0 : 1);
        QVERIFY(PosiGrid::Grid().Visible());
        if (ok) {
            QCOMPARE(Posi().PosiData[1][col].val(), stored);
            QCOMPARE(Posi().PosiData[2][Comment].toString(), QStringLiteral("  keep  "));
        } else {
            QCOMPARE(resultRows, 1);
            // PosiErrRow is indexed by position minus 1, so index 0 marks position 1.
            QVERIFY(Posi().PosiErrRow[0]);
            // PosiErrCount is back at 0 once the result window has closed.
            QCOMPARE(Posi().PosiErrCount, 0);        // cleared after the window closed
            QCOMPARE(Posi().PosiData[2], before);    // nothing taken over
            // Each failing position is listed followed by the separator, so one failure at
            // position 1 gives "1,".
            QCOMPARE(Posi().CheckErrList, QStringLiteral("1,"));
        }
    }

    // In program mode axis 1's position cell holds one text. "N" keeps method 0, a leading "+"
    // gives method 2, "-" gives method 3 and a bare number gives method 1. The millimetres are
    // what follows the sign.
    void programPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("mm");
        QTest::newRow("N") << "N" << true << 0 << 0.0;
        // Only a capital N is taken.
        QTest::newRow("lowercase n") << "n" << false << 0 << 0.0;
        QTest::newRow("plus") << "+12.5" << true << 2 << 12.5;
        QTest::newRow("plus padded") << "+   2.500" << true << 2 << 2.5;
        QTest::newRow("minus") << "-12.5" << true << 3 << 12.5;
        QTest::newRow("absolute") << "12.5" << true << 1 << 12.5;
        QTest::newRow("not a number") << "abc" << false << 0 << 0.0;
        QTest::newRow("plus not a number") << "+x" << false << 0 << 0.0;
        // A sign alone passes with its method and 0 mm.
        QTest::newRow("lone minus") << "-" << true << 3 << 0.0;
        QTest::newRow("lone plus") << "+" << true << 2 << 0.0;
        QTest::newRow("nan") << "nan" << false << 0 << 0.0;
        QTest::newRow("inf") << "inf" << false << 0 << 0.0;
        QTest::newRow("minus inf") << "-inf" << false << 0 << 0.0;
        QTest::newRow("exponent") << "1e3" << false << 0 << 0.0;
        QTest::newRow("trailing letters") << "12abc" << false << 0 << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0 << 0.0;
        QTest::newRow("point only") << "." << false << 0 << 0.0;
        QTest::newRow("leading point") << ".5" << true << 1 << 0.5;
        // 100.5 mm is beyond MaxMm 100.
        QTest::newRow("beyond the stroke") << "+100.5" << false << 0 << 0.0;
    }
    // A program-mode grid in millimetres with a single position.
    void programPosition()
    {
        QFETCH(QString, text); QFETCH(bool, ok); QFETCH(int, method); QFETCH(double, mm);
        makeGrid(1, 1, true, true);
        // The default speed is 30; if the hidden speed were checked against this limit of 20,
        // every row would fail.
        Paradata().MaxSpeed[0] = 20;   // the hidden preset speed is not checked
        PosiGrid::Grid().SetText(2, 4, text);
        PosiGrid::Grid().SetText(2, 1, QStringLiteral("999"));   // hidden columns are ignored
        QCOMPARE(PosiCheck::CheckGridPositions(), ok ? 0 : 1);
        if (!ok)
            return;
        const PosiRecord &r = Posi().PosiData[1];
        QCOMPARE(r[Method(0)].val(), double(method));
        // PosiDataDisp keeps the millimetres shown in index 4, while the record keeps pulses at
        // 100 per mm: 12.5 mm gives 1250.
        QCOMPARE(Posi().PosiDataDisp[1][4], mm);
        QCOMPARE(r[Position(0)].val(), mm * 100);
        // The hidden fields keep their defaults (speed 30, acceleration 1, output 0); the 999
        // typed into column 1 is not taken.
        QCOMPARE(r[Speed(0)].val(), 30.0);
        QCOMPARE(r[Acc(0)].val(), 1.0);
        QCOMPARE(r[Out].val(), 0.0);
    }

    // What the check passes is what the write sends: over whole numbers
    // about every limit, each with fractions (also ones finer than a double
    // tells) and in the other forms a paste brings, a field passes exactly
    // when its text is a whole number of the units the controller takes
    // (the acceleration: tens of the ms shown) within the field's range;
    // then that number is kept and the frame carries it unchanged.
    void checkPassesWhatTheFrameCarriesAsShown_data()
    {
        QTest::addColumn<int>("col");
        // scale 1 for the acceleration: a typed 250 ms is kept as 25.
        QTest::addColumn<int>("scale");   // powers of ten between what is shown and what is kept
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        // Speed(1) is axis 2, not the D/42 axis, so its limit is MaxSpeed 300.
        QTest::newRow("speed") << int(Speed(1)) << 0 << 1 << 300;
        QTest::newRow("acceleration") << int(Acc(0)) << 1 << 1 << 200;
        QTest::newRow("method") << int(Method(2)) << 0 << 0 << 3;
        QTest::newRow("push force") << int(PushForce(0)) << 0 << 20 << 70;
        QTest::newRow("push position") << int(PushPos(3)) << 0 << 0 << 99;
        QTest::newRow("interpolation") << int(Itpl) << 0 << 0 << 1;
        QTest::newRow("output") << int(Out) << 0 << 0 << 15;
        QTest::newRow("macro") << int(Macro) << 0 << 0 << 20;
    }
    void checkPassesWhatTheFrameCarriesAsShown()
    {
        QFETCH(int, col); QFETCH(int, scale); QFETCH(int, lo); QFETCH(int, hi);
        QStringList texts;
        // The zero fractions must keep the whole value. ".5" and the other non-zero fractions must
        // be refused, even when they are finer than a double resolves.
        const QStringList fractions{"", ".0", ".000", ".5", ".4", ".6", ".05", ".95", ".0000000000000000001", ".9999999999999999999"};
        // The values sit on and around each field's limits, the tens and the 16-bit edge.
        for (int v : {-11, -1, 0, 1, 2, 3, 4, 9, 10, 11, 15, 19, 20, 21, 69, 70, 71, 99, 100, 101, 199, 200, 201, 300, 301,
                      1990, 2000, 2005, 2010, 32767, 32768, 99999}) {
            for (const QString &fraction : fractions)
                texts << QString::number(v) + fraction;
            // The other forms a paste brings for each value that is not negative: a leading "+", a
            // leading 0 inside blanks, and a trailing point.
            if (v >= 0)
                texts << QStringLiteral("+%1").arg(v) << QStringLiteral(" 0%1 ").arg(v) << QStringLiteral("%1.").arg(v);
        }
        texts << QStringLiteral(".5") << QStringLiteral("-.5") << QStringLiteral("-0") << QStringLiteral("-0.0");
        // Texts a paste brings that are no number as a whole, though one
        // begins with one: never taken as their leading number (or 0).
        texts << QStringLiteral("12abc") << QStringLiteral("1x") << QStringLiteral("abc") << QStringLiteral("1 2")
              << QStringLiteral("1,0") << QStringLiteral("0x1") << QStringLiteral("2-") << QStringLiteral("+")
              << QStringLiteral(".") << QStringLiteral("1.2.3") << QStringLiteral("nan") << QStringLiteral("inf")
              << QString::fromUtf8("\xef\xbc\x91") << QString::fromUtf8("\xe2\x88\x92" "1") << QString::fromUtf8("1\xc2\xa0");

        // Which texts the controller takes, and as what.
        std::map<int, int> kept;     // position -> units
        // Holds position numbers, that is text index plus 1, since text k goes to position k + 1.
        std::set<int> refused;
        for (int k = 0; k < texts.size(); ++k) {
            // ExactOf gives nothing for a text that is not a decimal number as a whole. Trimming
            // first matches the check, so " 05 " is read as 5.
            const auto d = Num::ExactOf(texts[k].trimmed());   // as the check trims a cell
            if (!d) {
                refused.insert(k + 1);
                continue;
            }
            // The value is divided by 10 to the power scale and must then be whole. For
            // acceleration, "2000" gives 200 and is kept, while "2005" gives 200.5 and is refused.
            const auto units = d->scaled(-scale).toWhole();
            const bool inRange = units && *units >= lo && *units <= hi;
            // Push force also takes 0 besides 20 to 70.
            if (inRange || (col == PushForce(0) && units == 0))
                kept[k + 1] = int(*units);
            else
                refused.insert(k + 1);
        }
        // One position per text, each typed into its own grid row.
        makeGrid(1, int(texts.size()), false, false);
        for (int k = 0; k < texts.size(); ++k)
            PosiGrid::Grid().SetText(k + 2, col, texts[k]);
        std::set<int> named;
        bool otherNamed = false;
        // Collects the position numbers the result window lists in column 0. It also notes whether
        // any column other than the tested one holds an "X".
        Platform::Dialogs::PushModalHandler([&, col](QDialog &d) {
            const QStandardItemModel &m = static_cast<VerifyResultWindow &>(d).model;
            for (int r = 2; r < m.rowCount(); ++r) {
                for (int c = 1; c <= 27; ++c)
                    otherNamed = otherNamed || (c != col && m.item(r, c)->text() == QLatin1String("X"));
                named.insert(m.item(r, 0)->text().toInt());
            }
            return int(QDialog::Accepted);
        });
        // One run over all the texts: any refused text makes the result 1.
        QCOMPARE(PosiCheck::CheckGridPositions(), 1);
        // The refused positions must be exactly the ones the expectation above refused, no more
        // and no fewer.
        QCOMPARE(named, refused);
        QVERIFY(!otherNamed);

        // The texts it takes, alone: kept and sent as shown.
        makeGrid(1, int(kept.size()), false, false);
        std::vector<int> units;
        for (const auto &[n, u] : kept) {
            PosiGrid::Grid().SetText(int(units.size()) + 2, col, texts[n - 1]);
            units.push_back(u);
        }
        QCOMPARE(PosiCheck::CheckGridPositions(), 0);
        for (size_t i = 0; i < units.size(); ++i) {
            const PosiRecord &r = Posi().PosiData[i + 1];
            QCOMPARE(r[col].val(), double(units[i]));
            // The record is encoded into the block sent to the controller and decoded back; the
            // value must survive unchanged.
            const auto sent = PosiCodec::DecodeBlock(PosiCodec::EncodeBlock(r));
            QVERIFY(sent);
            QCOMPARE((*sent)[col].val(), double(units[i]));
        }
    }

    // Half a pulse held (from a file) cannot show in millimetres: the cell
    // is marked, the check names it, and a value typed over it goes.
    void heldFractionOfAPulseInMillimetres()
    {
        makeGrid(1, 2, false, true);
        // PosiDataDisp index a holds axis a+1 in pulses, and index a+4 holds it in millimetres.
        // 100.5 pulses at 100 per mm is 1.005 mm.
        Posi().PosiDataDisp[2][1] = 100.5;   // axis 2, 10 mm / 1000 pulses
        Posi().PosiDataDisp[2][5] = 1.005;
        PosiGrid::FillGridByMode();
        PosiGridModel &g = PosiGrid::Grid();
        // Row 3 is position 2; the held value shows as 1.005, though it is no whole number of
        // pulses.
        QCOMPARE(g.Text(3, Position(1)).trimmed(), QStringLiteral("1.005"));
        // HeldUnfit marks a cell whose held value its text cannot carry.
        QVERIFY(g.HeldUnfit(3, Position(1)));
        watchResultWindow();
        QCOMPARE(PosiCheck::CheckGridPositions(), 1);
        QCOMPARE(resultRows, 1);
        QVERIFY(Posi().PosiErrRow[1]);
        g.SetCurrent(3, Position(1));
        // Typing the same text into the current cell drops the held mark. The value then comes
        // from the typed millimetres and is kept as 100 pulses, not the held 100.5.
        QVERIFY(g.setData(g.index(3, Position(1)), QStringLiteral("1.005")));
        QVERIFY(!g.HeldUnfit(3, Position(1)));
        QCOMPARE(PosiCheck::CheckGridPositions(), 0);
        QCOMPARE(Posi().PosiData[2][Position(1)].val(), 100.0);
    }

    // A pulse value at the stroke limit, shown in millimetres (rounded to
    // three decimals, above the limit cut to three decimals), passes the
    // re-check and keeps its pulses.
    void strokeLimitAsShown()
    {
        auto &d = Paradata().DevSetting;
        d.DevLead[0] = 3;      // 35L-100: 100 mm at 3 mm / 400 pulses
        d.DevPPR[0] = 400;
        // 13333 pulses at 3 mm per 400 pulses is 99.9975 mm. MaxMm is 99.997, below that exact
        // value.
        Paradata().MaxPulse[0] = 13333;
        Paradata().MaxMm[0] = 99.997;
        makeGrid(1, 2, false, true);
        Posi().PosiDataDisp[1][0] = 13333;
        Posi().PosiDataDisp[1][4] = 13333 * 3.0 / 400;
        PosiGrid::FillGridByMode();
        // The shown text rounds 99.9975 to 99.998, above MaxMm. The check passes all the same, and
        // the pulses stay 13333.
        QCOMPARE(PosiGrid::Grid().Text(2, 4).trimmed(), QStringLiteral("99.998"));
        watchResultWindow();
        QCOMPARE(PosiCheck::CheckGridPositions(), 0);
        QCOMPARE(resultWindows, 0);
        QCOMPARE(Posi().PosiData[1][Position(0)].val(), 13333.0);
        // One pulse more is still refused.
        PosiGrid::Grid().SetText(2, 4, PosiGrid::MmText(13334 * 3.0 / 400));
        QCOMPARE(PosiCheck::CheckGridPositions(), 1);
    }

    void unusedAxisAndSeparator()
    {
        // Axis 3 (index 2) is unused, so its columns 13 to 18 are not read.
        App().AxisNotUsed[2] = true;
        // Language 1 changes the separator in CheckErrList, as the list compared below shows.
        App().Language = 1;
        makeGrid(5, 9, false, false);
        // RowOf gives the grid row of a position for a grid that starts at 5.
        PosiGrid::Grid().SetText(PosiGrid::RowOf(5, 5), 13, QStringLiteral("abc"));   // unused: never read
        // Speed 0 fails on position 6, and output 16 fails on position 8.
        PosiGrid::Grid().SetText(PosiGrid::RowOf(6, 5), 1, QStringLiteral("0"));
        PosiGrid::Grid().SetText(PosiGrid::RowOf(8, 5), 26, QStringLiteral("16"));
        watchResultWindow();
        QCOMPARE(PosiCheck::CheckGridPositions(), 1);
        QCOMPARE(Posi().CheckErrList, QStringLiteral("6、8、"));
        // One result row for each failing position.
        QCOMPARE(resultRows, 2);
        PosiGrid::Grid().SetText(PosiGrid::RowOf(6, 5), 1, QStringLiteral("30"));
        PosiGrid::Grid().SetText(PosiGrid::RowOf(8, 5), 26, QStringLiteral("1"));
        QCOMPARE(PosiCheck::CheckGridPositions(), 0);
        const PosiRecord &r = Posi().PosiData[5];
        // Position 5's unused axis keeps its default speed 30 and acceleration 1; the "abc" typed
        // there was not taken.
        QCOMPARE(r[Speed(2)].val(), 30.0);
        QCOMPARE(r[Acc(2)].val(), 1.0);
        QCOMPARE(Posi().PosiData[8][Out].val(), 1.0);
    }

    // The range to check ends at 21, past the grid's last position 20, so the check returns 1. The
    // grid stays visible.
    void rangeOutsideGrid()
    {
        makeGrid(10, 20, false, false);
        App().PosiNoEnd = 21;
        QCOMPARE(PosiCheck::CheckGridPositions(), 1);
        QVERIFY(PosiGrid::Grid().Visible());
    }

    void changeDev_data()
    {
        // result is -1 after Back in the question, -2 after Back in the actuator window and 0 once
        // actuators are set. OfflineFlag is true only in the last case.
        QTest::addColumn<int>("choice");      // -2 = Back in the question
        QTest::addColumn<bool>("back");       // Back in the actuator window, else Set
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("offline");
        QTest::newRow("back in the question") << -2 << false << -1 << false;
        QTest::newRow("back in the actuator window") << 0 << true << -2 << false;
        QTest::newRow("actuators chosen") << 0 << false << 0 << true;
    }
    void changeDev()
    {
        QFETCH(int, choice); QFETCH(bool, back); QFETCH(int, result); QFETCH(bool, offline);
        makeGrid(1, 3, false, false);
        // Position 2's axis-1 speed set to 123, to show whether the grid was taken over.
        PosiGrid::Grid().SetText(3, 1, QStringLiteral("123"));
        App().OfflineFlag = false;
        App().PosiNoStart = App().PosiNoEnd = 500;   // a range of an earlier operation
        Paradata().ParaSet.ParaSpAxis = 0xF;          // the parameters keep every axis in use
        Choices::Queue({choice});
        int shown = 0;
        // shown counts the actuator windows; it is reached only when the question is answered with
        // 0.
        Choices::QueueActuatorWindow(back, &shown);
        QCOMPARE(PosiChangeDev::ChangeDev(), result);
        QCOMPARE(shown, choice == 0 ? 1 : 0);
        QCOMPARE(App().OfflineFlag, offline);
        // The whole grid was checked and taken over.
        QCOMPARE(Posi().PosiData[2][Speed(0)].val(), result == 0 ? 123.0 : 30.0);
    }

    // The main window's actuator change re-checks the same way: the whole
    // grid, whatever range an earlier operation left.
    void mainWindowActuatorChangeChecksTheWholeGrid()
    {
        makeGrid(1, 3, false, false);
        PosiGrid::Grid().SetText(3, 1, QStringLiteral("123"));
        App().PosiNoStart = App().PosiNoEnd = 500;
        Choices::Queue({0});
        Choices::QueueActuatorWindow();
        // The main window's change, answered with 0 in the question and in the actuator window.
        MainWindow::Change_Device();
        // The change stores DevSize1 in the settings.
        QVERIFY(!Platform::GetSetting(QStringLiteral("DevSize1")).isNull());
        QCOMPARE(Posi().PosiData[2][Speed(0)].val(), 123.0);
    }

    // Fill lists only positions that have a flagged field, here 3 and 7, after two rows that name
    // no position.
    void resultWindowMarksFlaggedFields()
    {
        App().PosiNoStart = 1;
        App().PosiNoEnd = 10;
        // Column 28 flags sit beside field flags.
        Posi().PosiErrFlag[3][2] = true;
        Posi().PosiErrFlag[3][28] = true;
        Posi().PosiErrFlag[7][26] = true;
        Posi().PosiErrFlag[7][28] = true;
        QStandardItemModel m;
        VerifyResult::Fill(m);
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(m.item(2, 0)->text(), QStringLiteral("3"));
        // A flagged field gets "X" on a red background; an unflagged one in a listed row gets "O".
        QCOMPARE(m.item(2, 2)->text(), QStringLiteral("X"));
        QCOMPARE(m.item(2, 2)->background().color(), QColor(0xFF, 0x80, 0x80));
        QCOMPARE(m.item(2, 1)->text(), QStringLiteral("O"));
        QCOMPARE(m.item(3, 26)->text(), QStringLiteral("X"));
        // With VerifyMode false the window's title names a check.
        Posi().VerifyMode = false;
        VerifyResultWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("The result of a position data check"));
    }
};

// Builds a main that runs every private slot, calling init() before each.
QTEST_MAIN(TestPosiCheck)
#include "tst_posicheck.moc"
