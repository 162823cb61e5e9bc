// Typing into the position grid: key filters, the commit of a typed value,
// several selected cells, where the cursor goes after an edit, and the grid
// as an editable Qt model.
#include "core/AppState.h"
#include "paradata/ParadataState.h"
#include "posi/PosiEdit.h"
#include "posi/PosiGrid.h"
#include "posi/PosiRows.h"
#include "posi/PosiTables.h"
#include "platform/StringTable.h"
#include "ui/posi/PosiGridView.h"
#include "support/TestEnv.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace PosiField;
using PosiEdit::Selection;

// Qt Test fixture: each private slot is a test and init runs before every one, so each test starts
// from freshly reset App(), Posi() and Paradata() state with four identical axes, a display start
// of position 1 and positions shown in pulses.
class TestPosiEdit : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv::Scope> env;

    // Writes the device and limit values the commit and hint code read for axis a (0-based). Lead
    // and speed are narrowed to int16_t. With lead 6 and 400 per revolution, one pulse is 6/400 =
    // 0.015 mm, which is where the test tables get their mm values.
    static void axis(int a, int lead, int ppr, int maxPulse, double maxMm, int maxSpeed = 300)
    {
        // One reference so all five fields land on the same parameter block.
        auto &p = Paradata();
        p.DevSetting.DevLead[a] = static_cast<int16_t>(lead);
        p.DevSetting.DevPPR[a] = ppr;
        p.MaxPulse[a] = maxPulse;
        p.MaxMm[a] = maxMm;
        p.MaxSpeed[a] = static_cast<int16_t>(maxSpeed);
    }
    // A grid of positions first..last with defaults.
    static void makeGrid(int first, int last, bool prg = false)
    {
        // The mode flag is set before the tables and the grid are built, and the branch picks the
        // program-mode or positioner-mode form strings and column sizes to match; FillGridByMode
        // then fills the rows last.
        App().PrgModeFlag = prg;
        PosiTables::InitPosiData();
        // Both the displayed and the stored range get first..last. Grid row 1 is the title row and
        // row 2 shows the first position, so makeGrid(1, 3) gives 5 rows and makeGrid(1, 998)
        // gives rows up to 999.
        App().DispNoStart = App().PosiNoStart = first;
        App().DispNoEnd = App().PosiNoEnd = last;
        if (prg) {
            PosiGrid::Set_PosFormStrAtPrgMode();
            PosiGrid::SizeInit_PositionGridAtPrgMode();
        } else {
            PosiGrid::Set_PosFormStrAtPosMode();
            PosiGrid::SizeInit_PositionGridAtPosMode();
        }
        PosiGrid::FillGridByMode();
    }
    // Both corners of the selection are the same cell, so a commit touches exactly that cell.
    static Selection one(int row, int col) { return {row, col, row, col}; }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv::Scope>();
        // The hint tests pick languages by this offset: 10000 gives the English texts hints()
        // compares against, 0 the Japanese ones.
        App().LangOffset = 10000;
        ResetPosiState();
        ResetParadataState();
        PosiGrid::ResetGrid();
        // Every axis gets 0.015 mm per pulse, a 6667-pulse limit, a 100 mm stroke and the default
        // speed limit 300; the commit table below relies on these numbers.
        for (int a = 0; a < 4; ++a)
            axis(a, 6, 400, 6667, 100.0);
        // Display start 1 makes grid row r show position r - 1.
        App().DispNoStart = 1;
        App().DispMmUnit = false;
    }

    // Columns follow one layout throughout: 0 is the position number, each axis has six columns (1
    // to 6 for the first axis: speed, acceleration, method, position, push force, push position; 7
    // to 12 the second and so on to 24), then 25 interpolation, 26 output, 27 macro and 28
    // comment.
    void keyFilters_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("prg");
        QTest::addColumn<bool>("mm");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("speed") << 1 << false << false << "12a.-" << "12";
        // In program mode the speed column takes no key at all.
        QTest::newRow("speed, program mode") << 1 << true << false << "12" << "";
        QTest::newRow("method") << 3 << false << false << "01234" << "0123";
        QTest::newRow("method, program mode") << 3 << true << false << "35" << "3";
        // In pulses the position column keeps digits only; the mm row below adds the decimal
        // point.
        QTest::newRow("pulses") << 4 << false << false << "1.5N+" << "15";
        QTest::newRow("mm") << 4 << false << true << "1.5N+" << "1.5";
        // Program mode turns a lower-case n into N and keeps the signs, but drops the point while
        // the unit is pulses.
        QTest::newRow("pulses, program mode") << 4 << true << false << "n+1.-x" << "N+1-";
        QTest::newRow("mm, program mode") << 4 << true << true << "n-1.5" << "N-1.5";
        QTest::newRow("interpolation") << 25 << false << false << "0123" << "01";
        QTest::newRow("interpolation, program mode") << 25 << true << false << "01" << "";
        // The comment column passes spaces, punctuation and non-ASCII text through unchanged.
        QTest::newRow("comment") << 28 << false << false << "ab 1.,\u3042" << "ab 1.,\u3042";
    }
    void keyFilters()
    {
        QFETCH(int, col); QFETCH(bool, prg); QFETCH(bool, mm); QFETCH(QString, typed); QFETCH(QString, kept);
        App().PrgModeFlag = prg;
        App().DispMmUnit = mm;
        QString out;
        // FilterKey returns 0 to drop a key, else the code to insert, which may differ from the
        // typed one (n becomes N).
        for (QChar ch : typed)
            if (const int k = PosiEdit::FilterKey(col, ch.unicode()))
                out += QChar(k);
        QCOMPARE(out, kept);
        // Columns that accept nothing are not checked for Backspace.
        if (!kept.isEmpty())
            QCOMPARE(PosiEdit::FilterKey(col, 8), 8);   // Backspace passes every filter
    }

    // The comment filter drops any character with no Shift-JIS code and passes the others
    // unchanged.
    void commentRefusesWhatAFileCannotHold()
    {
        QCOMPARE(PosiEdit::FilterKey(28, 0x20AC), 0);   // the euro sign has no Shift-JIS code
        QCOMPARE(PosiEdit::FilterKey(28, 0x30A2), 0x30A2);
    }

    // result 0 means the value was accepted and text is what the cell then shows; 1 means it was
    // refused. Acceleration keeps tens and accepts up to 2000; empty speed is refused while an
    // empty method, push position or macro is accepted.
    void commitPositioner_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("acceleration cut to tens") << 2 << "1234" << 0 << "1230";
        QTest::newRow("acceleration 5") << 2 << "5" << 1 << "";
        QTest::newRow("acceleration 2010") << 2 << "2010" << 1 << "";
        QTest::newRow("acceleration 2000") << 2 << "2000" << 0 << "2000";
        QTest::newRow("empty speed") << 1 << "" << 1 << "";
        QTest::newRow("speed at the limit") << 1 << "300" << 0 << "300";
        QTest::newRow("speed over the limit") << 1 << "301" << 1 << "";
        QTest::newRow("empty method") << 3 << "" << 0 << "";
        QTest::newRow("method 4") << 3 << "4" << 1 << "";
        // Push force accepts 0 and 20 (trimmed of spaces) but refuses 15 and 71.
        QTest::newRow("push force 15") << 5 << "15" << 1 << "";
        QTest::newRow("push force 0") << 5 << "0" << 0 << "0";
        QTest::newRow("push force 20") << 5 << " 20 " << 0 << "20";
        QTest::newRow("push force 71") << 5 << "71" << 1 << "";
        QTest::newRow("push position 99") << 6 << "99" << 0 << "99";
        QTest::newRow("empty push position") << 6 << "" << 0 << "";
        QTest::newRow("interpolation 2") << 25 << "2" << 1 << "";
        QTest::newRow("output 15") << 26 << "15" << 0 << "15";
        QTest::newRow("output 16") << 26 << "16" << 1 << "";
        QTest::newRow("macro 21") << 27 << "21" << 1 << "";
        QTest::newRow("empty macro") << 27 << "" << 0 << "";
        QTest::newRow("comment trimmed") << 28 << "  abc " << 0 << "abc";
        // 6666 pulses are 6666 × 0.015 = 99.99 mm, inside the 100 mm stroke.
        QTest::newRow("pulses at the limit in mm") << 4 << "6666" << 0 << "6666";
        // 6667 pulses are 100.005 mm, more than the stroke of 100 mm.
        QTest::newRow("pulses past the stroke") << 4 << "6667" << 1 << "";
        QTest::newRow("pulses over MaxPulse") << 4 << "6668" << 1 << "";
        // A pasted fraction is refused, never kept rounded while the cell shows it.
        QTest::newRow("speed 12.5") << 1 << "12.5" << 1 << "";
        // A fraction with a zero part is accepted and keeps the text as typed.
        QTest::newRow("speed 12.0") << 1 << "12.0" << 0 << "12.0";
        QTest::newRow("acceleration 150.5") << 2 << "150.5" << 1 << "";
        QTest::newRow("method 2.5") << 3 << "2.5" << 1 << "";
        QTest::newRow("push force 20.4") << 5 << "20.4" << 1 << "";
        QTest::newRow("output 0.5") << 26 << "0.5" << 1 << "";
        // As a double this reads exactly 3.0, so the refusal cannot rest on the parsed value
        // alone.
        QTest::newRow("macro with a fraction finer than a double") << 27 << "3.0000000000000000001" << 1 << "";
    }
    void commitPositioner()
    {
        QFETCH(int, col); QFETCH(QString, typed); QFETCH(int, result); QFETCH(QString, text);
        // Cleared first so the check below sees only what this one commit did.
        Posi().DataChanged = false;
        // Row 5 holds position 4; the cell is a one-cell selection, so no multi-cell rule applies.
        const PosiEdit::Commit c = PosiEdit::SetDataForPositionGrid(one(5, col), typed);
        QCOMPARE(c.result, result);
        // Only an accepted value marks the data as changed; a refused one leaves the flag alone.
        QCOMPARE(Posi().DataChanged, result == 0);
        if (result == 0)
            QCOMPARE(c.text, text);
        // A refused position always beeps; other fields of one cell never do.
        QCOMPARE(c.beep, result == 1 && col == 4);
    }

    // Column 7 is the second axis's speed, read with DevSize[1] and DevSpeed[1]; the size carries
    // a leading space as stored.
    void speed400OnlyForSize42SpeedD_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("result");
        QTest::newRow("42 D") << " 42" << "D" << 0;
        QTest::newRow("42 H") << " 42" << "H" << 1;
        QTest::newRow("28 D") << " 28" << "D" << 1;
    }
    void speed400OnlyForSize42SpeedD()
    {
        QFETCH(QString, size); QFETCH(QString, speed); QFETCH(int, result);
        Paradata().DevSetting.DevSize[1] = size;
        Paradata().DevSetting.DevSpeed[1] = speed;
        // 400 is accepted only for size 42 with speed D; 401 is refused in every case.
        QCOMPARE(PosiEdit::SetDataForPositionGrid(one(2, 7), QStringLiteral("400")).result, result);
        QCOMPARE(PosiEdit::SetDataForPositionGrid(one(2, 7), QStringLiteral("401")).result, 1);
    }

    // Each position commit stores both units: index a of the display row holds pulses for axis a
    // and index a + 4 holds mm. Column 16 is the position of axis index 2, since (16 - 1) % 6 == 3
    // and (16 - 1) / 6 == 2.
    void positionsStoredInBothUnits_data()
    {
        QTest::addColumn<int>("lead");
        QTest::addColumn<bool>("mmUnit");
        QTest::addColumn<bool>("roundUp");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("pulses");
        QTest::addColumn<double>("mm");
        // 12.34567 mm is cut to 12.345, which is 12.345 / 0.015 = 823 pulses; the text is
        // right-aligned to eight characters.
        QTest::newRow("mm cut to three decimals") << 6 << true << true << "12.34567" << "  12.345" << 823.0 << 12.345;
        // With lead 8 a pulse is 8/400 = 0.02 mm, so 0.01 mm is half a pulse: without MmRoundUp it
        // drops to 0 pulses, with it it rises to 1 pulse, shown as 0.020.
        QTest::newRow("half pulse down") << 8 << true << false << "0.01" << "   0.000" << 0.0 << 0.0;
        QTest::newRow("half pulse up") << 8 << true << true << "0.01" << "   0.020" << 1.0 << 0.02;
        QTest::newRow("pulses") << 6 << false << true << "823" << "823" << 823.0 << 12.345;
        // One pulse stores 0.015 mm while the cell shows the pulse count as typed.
        QTest::newRow("pulses, mm cut") << 6 << false << true << "1" << "1" << 1.0 << 0.015;
    }
    void positionsStoredInBothUnits()
    {
        QFETCH(int, lead); QFETCH(bool, mmUnit); QFETCH(bool, roundUp); QFETCH(QString, typed);
        QFETCH(QString, text); QFETCH(double, pulses); QFETCH(double, mm);
        axis(2, lead, 400, 6666, 100.0);
        App().DispMmUnit = mmUnit;
        App().MmRoundUp = roundUp;
        // Display start 10 shifts the mapping: position = 10 + row - 2.
        App().DispNoStart = 10;
        const PosiEdit::Commit c = PosiEdit::SetDataForPositionGrid(one(4, 16), typed);
        QCOMPARE(c.result, 0);
        QCOMPARE(c.text, text);
        const PosiDispRow &d = Posi().PosiDataDisp[12];   // grid row 4 = position 12
        QCOMPARE(d[2], pulses);
        QCOMPARE(d[6], mm);
    }

    // Program-mode positions: a bare N is kept and digits after N are dropped, a lone plus becomes
    // +1, and relative or absolute values are still limited by the stroke.
    void commitProgramMode_data()
    {
        QTest::addColumn<bool>("mmUnit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("N") << false << "N" << 0 << "N";
        QTest::newRow("N with digits") << false << "N12" << 0 << "N";
        QTest::newRow("lone plus") << false << "+" << 0 << "+1";
        QTest::newRow("minus") << false << "-25" << 0 << "-25";
        QTest::newRow("absolute") << false << "100" << 0 << "100";
        QTest::newRow("past the stroke") << false << "+6667" << 1 << "";
        // +1 mm is 1 / 0.015 = 66.67 pulses, taken as 67 pulses, which shows as 67 × 0.015 = 1.005
        // mm.
        QTest::newRow("lone plus in mm, snapped to a pulse") << true << "+" << 0 << "  +1.005";
        QTest::newRow("mm absolute") << true << "12.34567" << 0 << "  12.345";
    }
    void commitProgramMode()
    {
        QFETCH(bool, mmUnit); QFETCH(QString, typed); QFETCH(int, result); QFETCH(QString, text);
        // Program mode must be on before CommitEdit so the position rules above apply.
        App().PrgModeFlag = true;
        App().DispMmUnit = mmUnit;
        // Column 10 is the position of the second axis.
        const PosiEdit::Commit c = PosiEdit::CommitEdit(one(2, 10), typed);
        QCOMPARE(c.result, result);
        if (result == 0)
            QCOMPARE(c.text, text);
        else
            QVERIFY(c.beep);   // in program mode a single refused cell beeps too
        // Other columns are taken as typed.
        QCOMPARE(PosiEdit::CommitEdit(one(2, 28), QStringLiteral(" x ")).text, QStringLiteral(" x "));
        // Column 9 is the second axis's method; 4 and a fraction are still refused.
        QCOMPARE(PosiEdit::CommitEdit(one(2, 9), QStringLiteral("4")).result, 1);
        QCOMPARE(PosiEdit::CommitEdit(one(2, 9), QStringLiteral("2.5")).result, 1);
    }

    // The grid as an editable model: setData runs the commit over the
    // selection.
    void selectionFillAndNarrowing()
    {
        makeGrid(1, 10);
        PosiGridModel &g = PosiGrid::Grid();
        // The tester checks the model's rules on every change made during this test and fails it
        // through QtTest.
        QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Counts beeps across all the steps below, so each later check includes the earlier ones.
        QSignalSpy beeps(&g, &PosiGridModel::beep);

        g.SyncSelection(3, 1, 5, 1);   // three rows of one column
        // setData on the current cell writes the value into every selected cell.
        QVERIFY(g.setData(g.index(3, 1), QStringLiteral("55")));
        for (int r = 3; r <= 5; ++r)
            QCOMPARE(g.Text(r, 1), QStringLiteral("55"));
        // Row 6 is outside the selection and keeps the default speed.
        QCOMPARE(g.Text(6, 1), QStringLiteral("30"));
        QCOMPARE(beeps.count(), 0);

        g.SyncSelection(3, 2, 4, 3);   // two columns: narrowed with a beep
        QVERIFY(g.setData(g.index(3, 2), QStringLiteral("100")));
        // The selection shrinks to the current column, so column 3 keeps its default.
        QCOMPARE(g.ColSel(), 2);
        QCOMPARE(g.Text(4, 2), QStringLiteral("100"));
        QCOMPARE(g.Text(4, 3), QStringLiteral("0"));
        QCOMPARE(beeps.count(), 1);

        // A refused position collapses the selection onto the current cell.
        g.SyncSelection(3, 4, 5, 4);
        // 999999 is far over the 6667-pulse limit; setData reports the refusal by returning false
        // and writes no cell.
        QVERIFY(!g.setData(g.index(3, 4), QStringLiteral("999999")));
        QCOMPARE(g.RowSel(), 3);
        QCOMPARE(g.Text(3, 4), QStringLiteral("0"));
        QCOMPARE(beeps.count(), 2);

        // Positions of every filled row reach the display table.
        g.SyncSelection(7, 4, 9, 4);
        QVERIFY(g.setData(g.index(7, 4), QStringLiteral("400")));
        QCOMPARE(Posi().PosiDataDisp[8][0], 400.0);
        QCOMPARE(Posi().PosiDataDisp[6][0], 400.0);
        // 400 pulses × 0.015 mm = 6.0 mm, stored alongside the pulses.
        QCOMPARE(Posi().PosiDataDisp[6][4], 6.0);
    }

    void unusedAxisNotEditableInPositionerMode()
    {
        // Set before makeGrid so the grid is built with the second axis out of use; column 8 is
        // that axis's acceleration.
        App().AxisNotUsed[1] = true;
        makeGrid(1, 3);
        PosiGridModel &g = PosiGrid::Grid();
        QVERIFY(!(g.flags(g.index(2, 8)) & Qt::ItemIsEditable));
        QVERIFY(!g.BeginEdit(2, 8));
        QVERIFY(!(g.flags(g.index(1, 1)) & Qt::ItemIsEditable));   // title row
        // BeginEdit on an editable cell paints it in the edit color and saves its old text; 100 is
        // the default acceleration.
        QVERIFY(g.BeginEdit(2, 2));
        QCOMPARE(g.CellBackColor(2, 2).value(), PosiEdit::kEditColor);
        QCOMPARE(App().GridEditOldText, QStringLiteral("100"));
        // Leaving the edited cell restores the normal window color.
        g.LeaveCell(2, 2);
        QCOMPARE(g.CellBackColor(2, 2).value(), PosiGridModel::kWindowColor);
        g.LeaveCell(2, 25);
        // Leaving another cell does not repaint the unused axis's cell, which keeps its own
        // background.
        QCOMPARE(g.CellBackColor(2, 8).value(), 0xE0E0E0u);
        App().PrgModeFlag = true;
        // flags reads the mode on each call, so switching to program mode without rebuilding makes
        // column 10 (this axis's position in program mode) editable.
        QVERIFY(g.flags(g.index(2, 10)) & Qt::ItemIsEditable);
    }

    void maxLengths()
    {
        // Each column is paired with the maximum length at the same index; column 0 (the position
        // number) gets 0.
        const int cols[] = {1, 2, 3, 4, 5, 6, 25, 26, 27, 28, 0};
        const int pos[] = {3, 4, 1, 7, 2, 2, 1, 2, 2, 40, 0};
        for (size_t i = 0; i < std::size(cols); ++i)
            QCOMPARE(PosiEdit::MaxLength(cols[i]), pos[i]);
        App().PrgModeFlag = true;
        // In program mode the position column allows more characters than in positioner mode.
        QCOMPARE(PosiEdit::MaxLength(4), 8);
    }

    // AfterEdit takes the key, the row and column just edited and the row count. Key 13 moves
    // along the row and skips unused axes whole (six columns each); key 40 (the down row) keeps
    // the column.
    void navigation_data()
    {
        QTest::addColumn<bool>("prg");
        QTest::addColumn<QString>("unused");   // axes (0-based) not in use
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::newRow("next column") << false << "" << 13 << 2 << 5 << 3;
        QTest::newRow("6 to 7") << false << "" << 13 << 6 << 5 << 7;
        QTest::newRow("6 skips axis 2") << false << "1" << 13 << 6 << 5 << 13;
        QTest::newRow("6, axes 2 and 3 off") << false << "12" << 13 << 6 << 5 << 19;
        // With only the first axis in use the interpolation column is skipped too, so column 6
        // goes to 26; with two axes in use (the next row) column 25 is reached.
        QTest::newRow("6, axes 2 to 4 off") << false << "123" << 13 << 6 << 5 << 26;
        QTest::newRow("12, axes 3 and 4 off") << false << "23" << 13 << 12 << 5 << 25;
        QTest::newRow("24 to 25") << false << "" << 13 << 24 << 5 << 25;
        QTest::newRow("27 to 28") << false << "" << 13 << 27 << 5 << 28;
        // Past the comment the cursor wraps to the first column of the next row, or to the first
        // used axis's first column.
        QTest::newRow("28 to next row") << false << "" << 13 << 28 << 6 << 1;
        QTest::newRow("28, axis 1 off") << false << "0" << 13 << 28 << 6 << 7;
        QTest::newRow("down") << false << "" << 40 << 9 << 6 << 9;
        // In program mode the steps go from method to position and from position to the next used
        // axis's position; past the last used axis they reach the comment and wrap to column 4.
        QTest::newRow("prg method to position") << true << "" << 13 << 9 << 5 << 10;
        QTest::newRow("prg position to next axis") << true << "" << 13 << 4 << 5 << 10;
        QTest::newRow("prg skips axis 3") << true << "2" << 13 << 10 << 5 << 22;
        QTest::newRow("prg last axis to comment") << true << "3" << 13 << 16 << 5 << 28;
        QTest::newRow("prg 28 to next row") << true << "" << 13 << 28 << 6 << 4;
    }
    void navigation()
    {
        QFETCH(bool, prg); QFETCH(QString, unused); QFETCH(int, key); QFETCH(int, col);
        QFETCH(int, toRow); QFETCH(int, toCol);
        App().PrgModeFlag = prg;
        for (QChar c : unused)
            App().AxisNotUsed[static_cast<size_t>(c.digitValue())] = true;
        // Row 5 of 12 rows is far from the last row, so no step here appends.
        const PosiEdit::Move m = PosiEdit::AfterEdit(key, 5, col, 12);
        QVERIFY(m.moves);
        QCOMPARE(m.row, toRow);
        QCOMPARE(m.col, toCol);
        QVERIFY(!m.append);
    }

    void lastRowStepsAppend()
    {
        // With 12 rows the last row is 11, so Down there asks for a new row 12 and starts at
        // column 1.
        PosiEdit::Move m = PosiEdit::AfterEdit(40, 11, 9, 12);
        QVERIFY(m.append);
        QCOMPARE(m.row, 12);
        QCOMPARE(m.col, 1);
        m = PosiEdit::AfterEdit(13, 11, 28, 12);
        QVERIFY(m.append);
        QCOMPARE(m.row, 12);
        // Past grid row 999 the step goes back to the first data row.
        m = PosiEdit::RowStep(1000, 1001, 1);
        QVERIFY(!m.append);
        QCOMPARE(m.row, 2);
    }

    // The editor in the view: typing, a refused value, Down on the last of
    // 998 rows appending position 999.
    void editorInTheView()
    {
        // 998 positions give rows 2 to 999; column 2 is the first axis's acceleration.
        makeGrid(1, 998);
        PosiGridModel &g = PosiGrid::Grid();
        PosiGridView view(&g);
        view.resize(900, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        g.SetCurrent(999, 2);
        view.edit(g.index(999, 2));
        auto *ed = view.findChild<QLineEdit *>();
        QVERIFY(ed);
        ed->clear();
        // An acceleration of 5 is refused, so Return leaves the editor open with the text as
        // typed.
        QTest::keyClicks(ed, QStringLiteral("5"));
        QTest::keyClick(ed, Qt::Key_Return);
        QVERIFY(view.findChild<QLineEdit *>() && view.findChild<QLineEdit *>()->isVisible());   // refused: stays open
        QCOMPARE(ed->text(), QStringLiteral("5"));
        // The filter drops x and keeps 0, making 50, which is accepted.
        QTest::keyClicks(ed, QStringLiteral("x0"));
        QCOMPARE(ed->text(), QStringLiteral("50"));   // the letter was dropped
        // Down on the last row commits 50 and appends position 999 with defaults (speed 30),
        // extends DispNoEnd and puts the cursor on the new row's first column.
        QTest::keyClick(ed, Qt::Key_Down);
        QCOMPARE(g.Text(999, 2), QStringLiteral("50"));
        QCOMPARE(g.Rows(), 1001);
        QCOMPARE(g.Text(1000, 0), QStringLiteral("999"));
        QCOMPARE(g.Text(1000, 1), QStringLiteral("30"));
        QCOMPARE(App().DispNoEnd, 999);
        QCOMPARE(g.Row(), 1000);
        QCOMPARE(g.Col(), 1);
        QCOMPARE(view.currentIndex(), g.index(1000, 1));
        // The key that ended the edit is cleared once it has been handled.
        QCOMPARE(App().GridEditKey, 0);
        QVERIFY(Posi().DataChanged);

        // Esc puts the old text back.
        view.edit(g.index(1000, 3));
        ed = view.findChild<QLineEdit *>();
        QVERIFY(ed);
        ed->setText(QStringLiteral("9"));
        QTest::keyClick(ed, Qt::Key_Escape);
        QCOMPARE(g.Text(1000, 3), QStringLiteral("0"));

        // Down on the last row outside the editor: the grid is full, the
        // cursor goes back to the first position.
        view.setFocus();
        // Rows stay at 1001 and the cursor goes to row 2, as RowStep does above.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(g.Rows(), 1001);
        QCOMPARE(g.Row(), 2);
    }

    // Leaving the editor with a refused value, however it is left, keeps
    // it open on its cell with the beep Enter gives (a position beeps, a
    // speed of one cell does not); an accepted value then leaves.
    void refusedValueKeepsTheEditor_data()
    {
        // Only the way the editor is left changes between rows: a click on another cell, or focus
        // given to another widget.
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<bool>("click");      // a click on another cell, else the focus to another widget
        QTest::addColumn<int>("beeps");
        // 300000 is over the pulse limit and beeps; an over-limit speed of one cell is refused
        // silently.
        QTest::newRow("position, another cell clicked") << 4 << "300000" << "1234" << true << 1;
        QTest::newRow("position, focus elsewhere") << 4 << "300000" << "1234" << false << 1;
        QTest::newRow("speed, another cell clicked") << 1 << "999" << "45" << true << 0;
        QTest::newRow("speed, focus elsewhere") << 1 << "999" << "45" << false << 0;
    }
    void refusedValueKeepsTheEditor()
    {
        QFETCH(int, col); QFETCH(QString, refused); QFETCH(QString, accepted); QFETCH(bool, click);
        QFETCH(int, beeps);
        makeGrid(1, 5);
        PosiGridModel &g = PosiGrid::Grid();
        // The extra line edit gives the focus somewhere outside the view to go.
        QWidget top;
        auto *view = new PosiGridView(&g, &top);
        auto *other = new QLineEdit(&top);
        view->setGeometry(0, 0, 900, 300);
        other->setGeometry(0, 310, 100, 20);
        top.resize(900, 340);
        top.show();
        top.activateWindow();
        // The window must be active for focus changes to reach the editor.
        QVERIFY(QTest::qWaitForWindowActive(&top));
        const QString before = g.Text(2, col);
        const QModelIndex edited = g.index(2, col);
        view->setCurrentIndex(edited);
        view->edit(edited);
        // QPointer reads as null if the editor is deleted, so the checks below cannot touch a
        // freed widget.
        QPointer<QLineEdit> ed = view->viewport()->findChild<QLineEdit *>();
        QVERIFY(ed);
        ed->setFocus();
        QCOMPARE(QApplication::focusWidget(), ed.data());
        ed->setText(refused);
        // Created after the setup, so only beeps from leaving the editor are counted.
        QSignalSpy beep(&g, &PosiGridModel::beep);
        auto leave = [&] {
            if (click)
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(g.index(4, 2)).center());
            else
                other->setFocus();
            // Two rounds let events posted while the first round runs be handled before the
            // checks.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        leave();
        // After a refusal the same editor stays on the same cell with the typed text, the model is
        // unchanged, and both the current index and the focus are back on it.
        QVERIFY(ed && ed->isVisible());
        QCOMPARE(view->indexWidget(edited), ed.data());
        QCOMPARE(ed->text(), refused);
        QCOMPARE(g.Text(2, col), before);
        QCOMPARE(view->currentIndex(), edited);
        QCOMPARE(QApplication::focusWidget(), ed.data());
        QCOMPARE(beep.count(), beeps);

        ed->setText(accepted);
        leave();
        // An accepted value closes the editor, stores the text and adds no beep.
        QVERIFY(!view->indexWidget(edited));
        QCOMPARE(g.Text(2, col), accepted);
        QCOMPARE(beep.count(), beeps);
    }

    // Tab and Shift+Tab commit the edit by the rule of Enter and go to the
    // next or previous cell the user can edit (hidden columns and unused
    // axes skipped), so what is typed next lands there. Tab in the comment
    // does what Enter does there; Shift+Tab in the first column goes to the
    // previous row's comment and stays on the first row.
    void tabMovesBetweenCells_data()
    {
        QTest::addColumn<bool>("prg");
        QTest::addColumn<QString>("unused");   // axes (0-based) not in use
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");    // before the Tab; nothing: Tab outside the editor
        QTest::addColumn<int>("key");          // Qt::Key_Tab or Qt::Key_Backtab
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("kept");     // the first cell's text afterwards (nothing typed: as it was)
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<int>("colAfter");
        QTest::addColumn<QString>("next");     // typed in the cell reached, then Enter
        QTest::addColumn<QString>("landed");   // that cell's text afterwards
        // Key and modifier values are stored as ints so they fit the data columns.
        const int tab = Qt::Key_Tab, backtab = Qt::Key_Backtab, shift = int(Qt::ShiftModifier);
        QTest::newRow("speed to acceleration")
            << false << "" << 2 << 1 << "45" << tab << 0 << "45" << 5 << 2 << 2 << "100" << "100";
        QTest::newRow("push position to the next axis")
            << false << "" << 2 << 6 << "5" << tab << 0 << "5" << 5 << 2 << 7 << "50" << "50";
        QTest::newRow("over an unused axis")
            << false << "1" << 2 << 6 << "5" << tab << 0 << "5" << 5 << 2 << 13 << "50" << "50";
        QTest::newRow("back over an unused axis")
            << false << "1" << 2 << 13 << "40" << backtab << shift << "40" << 5 << 2 << 6 << "7" << "7";
        // Tab with Shift held acts as Shift+Tab and goes back one column.
        QTest::newRow("Shift with Tab from method")
            << false << "" << 2 << 3 << "2" << tab << shift << "2" << 5 << 2 << 2 << "20" << "20";
        QTest::newRow("macro to comment")
            << false << "" << 2 << 27 << "3" << tab << 0 << "3" << 5 << 2 << 28 << "ab" << "ab";
        QTest::newRow("comment to the next row")
            << false << "" << 2 << 28 << "ab" << tab << 0 << "ab" << 5 << 3 << 1 << "45" << "45";
        // Row 4 is the last of 5 rows, so Tab from its comment appends row 5 and starts at column
        // 1.
        QTest::newRow("comment of the last row appends one")
            << false << "" << 4 << 28 << "ab" << tab << 0 << "ab" << 6 << 5 << 1 << "45" << "45";
        QTest::newRow("first column to the previous row's comment")
            << false << "" << 3 << 1 << "45" << backtab << shift << "45" << 5 << 2 << 28 << "c" << "c";
        // Shift+Tab in the first row's first column keeps the cursor there.
        QTest::newRow("first cell stays")
            << false << "" << 2 << 1 << "45" << backtab << shift << "45" << 5 << 2 << 1 << "50" << "50";
        // The filter turns n into N before the commit.
        QTest::newRow("prg position to the next axis's position")
            << true << "" << 2 << 4 << "n" << tab << 0 << "N" << 5 << 2 << 10 << "+5" << "+5";
        QTest::newRow("prg back to the previous position")
            << true << "" << 2 << 10 << "n" << backtab << shift << "N" << 5 << 2 << 4 << "7" << "7";
        QTest::newRow("prg over an unused axis")
            << true << "1" << 2 << 4 << "1" << tab << 0 << "1" << 5 << 2 << 16 << "2" << "2";
        QTest::newRow("prg first position to the previous row's comment")
            << true << "" << 3 << 4 << "1" << backtab << shift << "1" << 5 << 2 << 28 << "c" << "c";
        QTest::newRow("Tab outside the editor")
            << false << "" << 2 << 3 << "" << tab << 0 << "" << 5 << 2 << 4 << "12" << "12";
        QTest::newRow("Shift+Tab outside the editor")
            << false << "" << 3 << 1 << "" << backtab << shift << "" << 5 << 2 << 28 << "c" << "c";
        // With no current cell and the first axis unused, Tab goes to the first editable cell, row
        // 2 column 7.
        QTest::newRow("no current cell: Tab to the first")
            << false << "0" << 0 << 0 << "" << tab << 0 << "" << 5 << 2 << 7 << "45" << "45";
    }
    void tabMovesBetweenCells()
    {
        QFETCH(bool, prg); QFETCH(QString, unused); QFETCH(int, row); QFETCH(int, col); QFETCH(QString, typed);
        QFETCH(int, key); QFETCH(int, mods); QFETCH(QString, kept); QFETCH(int, rowsAfter); QFETCH(int, rowAfter);
        QFETCH(int, colAfter); QFETCH(QString, next); QFETCH(QString, landed);
        for (QChar c : unused)
            App().AxisNotUsed[static_cast<size_t>(c.digitValue())] = true;
        makeGrid(1, 3, prg);
        PosiGridModel &g = PosiGrid::Grid();
        PosiGridView view(&g);
        view.resize(900, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        g.SetCurrent(row, col);
        view.setFocus();
        // With nothing typed the first cell is expected to keep the text it has now.
        if (typed.isEmpty())
            kept = g.Text(row, col);
        // Keys go to the cell's editor while one is open, else to the grid.
        auto target = [&view]() -> QWidget * {
            QWidget *e = view.indexWidget(view.currentIndex());
            return e ? e : &view;
        };
        auto type = [&](const QString &keys) {
            for (QChar ch : keys)
                QTest::keyClick(target(), ch.toLatin1());
        };
        type(typed);
        // The key goes to the editor if one opened while typing, else to the grid.
        QTest::keyClick(target(), Qt::Key(key), Qt::KeyboardModifiers(mods));
        QCOMPARE(g.Text(row, col), kept);
        QCOMPARE(g.Rows(), rowsAfter);
        QCOMPARE(g.Row(), rowAfter);
        QCOMPARE(g.Col(), colAfter);
        QCOMPARE(view.currentIndex(), g.index(rowAfter, colAfter));
        QCOMPARE(App().GridEditKey, 0);
        // After the move the focus is back on the grid, so the next keys open an editor on the new
        // cell.
        QVERIFY(view.hasFocus());
        type(next);
        QTest::keyClick(target(), Qt::Key_Return);
        QCOMPARE(g.Text(rowAfter, colAfter), landed);
        // The second edit must not change the first cell.
        if (rowAfter != row || colAfter != col)
            QCOMPARE(g.Text(row, col), kept);
    }

    // A value refused on Tab or Shift+Tab keeps the editor open on its cell
    // with the text typed, as on Enter (a position beeps, a speed of one
    // cell does not); corrected, it goes on.
    void tabWithARefusedValueKeepsTheEditor_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("colAfter");
        QTest::addColumn<int>("beeps");
        // Shift+Tab from column 4 goes back to 3; Tab from 1 goes to 2 and from 4 to 5.
        const int tab = Qt::Key_Tab, backtab = Qt::Key_Backtab, shift = int(Qt::ShiftModifier);
        QTest::newRow("speed, Tab") << 1 << "999" << "45" << tab << 0 << 2 << 0;
        QTest::newRow("position, Tab") << 4 << "300000" << "1234" << tab << 0 << 5 << 1;
        QTest::newRow("position, Shift+Tab") << 4 << "300000" << "1234" << backtab << shift << 3 << 1;
    }
    void tabWithARefusedValueKeepsTheEditor()
    {
        QFETCH(int, col); QFETCH(QString, refused); QFETCH(QString, accepted); QFETCH(int, key);
        QFETCH(int, mods); QFETCH(int, colAfter); QFETCH(int, beeps);
        makeGrid(1, 3);
        PosiGridModel &g = PosiGrid::Grid();
        PosiGridView view(&g);
        view.resize(900, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QString before = g.Text(2, col);
        g.SetCurrent(2, col);
        view.setFocus();
        QSignalSpy beep(&g, &PosiGridModel::beep);
        // The first key goes to the grid, which opens an editor on the current cell and passes
        // that key on; the rest is typed into the editor.
        QTest::keyClick(&view, refused.at(0).toLatin1());
        QPointer<QLineEdit> ed = qobject_cast<QLineEdit *>(view.indexWidget(g.index(2, col)));
        QVERIFY(ed);
        QTest::keyClicks(ed, refused.mid(1));
        QCOMPARE(ed->text(), refused);
        // The refused value keeps the same editor on the same cell, with the cursor not moved.
        QTest::keyClick(ed, Qt::Key(key), Qt::KeyboardModifiers(mods));
        QVERIFY(ed);
        QCOMPARE(view.indexWidget(g.index(2, col)), ed.data());
        QCOMPARE(ed->text(), refused);
        QCOMPARE(g.Text(2, col), before);
        QCOMPARE(view.currentIndex(), g.index(2, col));
        QCOMPARE(beep.count(), beeps);

        ed->setText(accepted);
        // The corrected value commits and the same key then moves the cursor.
        QTest::keyClick(ed, Qt::Key(key), Qt::KeyboardModifiers(mods));
        QVERIFY(!view.indexWidget(g.index(2, col)));
        QCOMPARE(g.Text(2, col), accepted);
        QCOMPARE(g.Col(), colAfter);
    }

    void insertLineKeepsWithin999()
    {
        App().DispMmUnit = true;
        // Five positions 995 to 999 give rows 2 to 6, seven rows in all.
        makeGrid(995, 999);
        int f = 3, l = 4;
        // Inserting here must not push any position past 999, so the row count stays 7 and the
        // last row still shows 999.
        PosiRows::PosiGridInsertLine(f, l);
        PosiGridModel &g = PosiGrid::Grid();
        QCOMPARE(g.Rows(), 7);
        QCOMPARE(g.Text(6, 0), QStringLiteral("999"));
        // The inserted row gets a zero position in mm and an empty comment.
        QCOMPARE(g.Text(3, 4), QStringLiteral("   0.000"));
        QCOMPARE(g.Text(3, 28), QString());
        QCOMPARE(g.CellBackColor(3, 7).value(), 0xC0FFFFu);
        QCOMPARE(App().DispNoEnd, 999);
    }

    void hintsNeverWithoutLimits_data()
    {
        QTest::addColumn<int>("language");   // LangOffset
        QTest::addColumn<bool>("prg");
        QTest::addColumn<bool>("mm");
        QTest::addColumn<QString>("axes");   // "", "2 axes", "no actuator data"
        // 2 languages × 2 modes × 2 units × 3 axis setups make 24 rows, named like "en, program,
        // mm, 2 axes"; an empty setup adds no separator.
        for (int language : {0, 10000})
            for (bool prg : {false, true})
                for (bool mm : {false, true})
                    for (const char *axes : {"", "2 axes", "no actuator data"})
                        QTest::addRow("%s, %s, %s%s%s", language ? "en" : "ja", prg ? "program" : "positioner",
                                      mm ? "mm" : "pls", *axes ? ", " : "", axes)
                            << language << prg << mm << axes;
    }
    // Every column's input-range hint gives both limits or is no hint at
    // all (the comment column says its length): never "Input Range :  to "
    // (入力範囲 :  ～ ), nor a limit it cannot know.
    void hintsNeverWithoutLimits()
    {
        QFETCH(int, language);
        QFETCH(bool, prg);
        QFETCH(bool, mm);
        QFETCH(QString, axes);
        App().LangOffset = language;
        App().PrgModeFlag = prg;
        App().DispMmUnit = mm;
        if (axes == QLatin1String("2 axes"))
            App().AxisNotUsed[2] = App().AxisNotUsed[3] = true;
        if (axes == QLatin1String("no actuator data"))
            for (int a = 0; a < 4; ++a)
                axis(a, 0, 0, 0, 0, 0);
        // Both patterns demand a non-space right after the colon and after the range word, so a
        // hint with an empty limit fails.
        const QRegularExpression whole(language ? QStringLiteral("^Input Range : \\S.* to \\S")
                                                : QStringLiteral("^入力範囲 : \\S.* ～ \\S"));
        const QString commentHint = Platform::ResText(58);
        QStringList wrong;
        for (int col = 0; col < PosiGridModel::kCols; ++col) {
            const QString hint = PosiEdit::InputRangeText(col);
            // Empty hints pass, as does the comment column's length text.
            if (hint.isEmpty() || (col == Comment && hint == commentHint))
                continue;
            // In mm with no actuator data a position column (4, 10, 16, 22, where (col - 1) % 6 ==
            // 3) must show no hint at all; without lead or pulses per revolution no mm limit can
            // be derived.
            if (!whole.match(hint).hasMatch() || (mm && axes == QLatin1String("no actuator data") && col >= 1 && col <= 24 && (col - 1) % 6 == 3))
                wrong << QStringLiteral("column %1: \"%2\"").arg(col).arg(hint);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        QCOMPARE(PosiEdit::InputRangeText(0), QString());
        QCOMPARE(PosiEdit::InputRangeText(Comment), commentHint);
    }

    void hints()
    {
        Paradata().MaxSpeed[0] = 250;
        // The speed hint takes its upper limit from MaxSpeed of the first axis, and the position
        // hint from MaxPulse.
        QCOMPARE(PosiEdit::InputRangeText(1), QStringLiteral("Input Range : 1 to 250(mm/sec)"));
        QCOMPARE(PosiEdit::InputRangeText(4), QStringLiteral("Input Range : 0 to 6667(pls)"));
        QCOMPARE(PosiEdit::InputRangeText(28), QStringLiteral("It is possible to input it up to 20 characters."));
        // A column without limits shows no hint, not one without its limits.
        QCOMPARE(PosiEdit::InputRangeText(0), QString());
        App().PrgModeFlag = true;
        QCOMPARE(PosiEdit::InputRangeText(0), QString());
        // In program mode neither the position number nor the acceleration column has a hint, and
        // the position hint adds text after its pulse range.
        QCOMPARE(PosiEdit::InputRangeText(2), QString());
        QVERIFY(PosiEdit::InputRangeText(4).startsWith(QStringLiteral("Input Range : 0 to 6667(PLS) / ")));
    }
};

QTEST_MAIN(TestPosiEdit)
#include "tst_posiedit.moc"
