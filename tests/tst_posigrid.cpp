// Position grid layout and display, read through the grid model.
#include "core/AppState.h"
#include "paradata/ParadataState.h"
#include "posi/PosiGrid.h"
#include "ui/posi/PosiGridView.h"
#include "posi/PosiTables.h"
#include "support/TestEnv.h"

#include <QSignalSpy>
#include <QScrollBar>
#include <QStyle>
#include <QFontMetrics>
#include <QWheelEvent>
#include <QtTest>

using namespace PosiGrid;
using namespace PosiField;

// Each test function, and each data row, gets a new TestEnv::Scope from init(). make_unique builds
// the new scope before the old one is released. Tests that show a PosiGridView construct it on the
// stack, so it is destroyed before the next init.
class TestPosiGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv::Scope> env;

    // Applies one mode's title strings, then its column sizes, then the current cell. The calls
    // sit between BeginBulk and EndBulk, so the model's changes are grouped. App().PrgModeFlag is
    // set first, before any of the mode's functions run.
    static void layout(bool prg)
    {
        App().PrgModeFlag = prg;
        BeginBulk();
        if (prg) {
            Set_PosFormStrAtPrgMode();
            SizeInit_PositionGridAtPrgMode();
        } else {
            Set_PosFormStrAtPosMode();
            SizeInit_PositionGridAtPosMode();
        }
        InitCurrentCell();
        EndBulk();
    }
    // Lists the zero-width columns in ascending order, separated by spaces. For example, hidden
    // columns 7, 8 and 9 give "7 8 9". When no column is hidden the result is empty, which is what
    // the "pos all" row expects.
    static QString hidden()
    {
        QStringList h;
        for (int c = 0; c < PosiGridModel::kCols; ++c)
            if (Grid().ColWidth(c) == 0)
                h << QString::number(c);
        return h.join(QLatin1Char(' '));
    }

private slots:
    // LangOffset is set to 10000 before the state resets; valuesFitTheirColumns later overrides it
    // per row. The data rows there name 10000 English and 0 Japanese.
    void init()
    {
        env = std::make_unique<TestEnv::Scope>();
        App().LangOffset = 10000;
        ResetPosiState();
        ResetParadataState();
        ResetGrid();
    }

    // An axis index of 0 to 3 marks that entry of AxisNotUsed before layout. In positioner mode,
    // each unused axis hides six columns, and axis 2 also hides column 25. In program mode most
    // columns are already hidden, and turning axis 4 off adds only column 22.
    void hiddenColumns_data()
    {
        QTest::addColumn<bool>("prg");
        QTest::addColumn<int>("unused");   // axis index, -1 none
        QTest::addColumn<QString>("hidden");
        QTest::newRow("pos all") << false << -1 << "";
        QTest::newRow("pos axis2 off") << false << 1 << "7 8 9 10 11 12 25";
        QTest::newRow("pos axis3 off") << false << 2 << "13 14 15 16 17 18";
        QTest::newRow("pos axis1 off") << false << 0 << "1 2 3 4 5 6";
        QTest::newRow("prg all") << true << -1 << "1 2 3 5 6 7 8 9 11 12 13 14 15 17 18 19 20 21 23 24 25 26 27";
        QTest::newRow("prg axis4 off")
            << true << 3 << "1 2 3 5 6 7 8 9 11 12 13 14 15 17 18 19 20 21 22 23 24 25 26 27";
    }
    // Column 0 stays at 400 in every row. Column 4 drops to 0 only when axis index 0 is unused;
    // otherwise it is 2000 in program mode and 1000 in positioner mode.
    void hiddenColumns()
    {
        QFETCH(bool, prg); QFETCH(int, unused); QFETCH(QString, hidden);
        if (unused >= 0)
            App().AxisNotUsed[static_cast<size_t>(unused)] = true;
        layout(prg);
        QCOMPARE(::TestPosiGrid::hidden(), hidden);
        QCOMPARE(Grid().ColWidth(0), 400);
        QCOMPARE(Grid().Rows(), 2);
        QCOMPARE(Grid().ColWidth(4), unused == 0 ? 0 : (prg ? 2000 : 1000));
        QCOMPARE(Grid().ColAlignment(27), 4);
        QCOMPARE(Grid().ColAlignment(28), 1);
    }

    // The wide rows expect the grid width less 17600 (positioner) or 8500 (program). For example,
    // 22000 - 17600 = 4400. The narrow rows, where that difference would be negative, expect 3500.
    void commentWidth_data()
    {
        QTest::addColumn<bool>("prg");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("comment");
        // positioner: S = 400 + 4 * 3800 + 1500 = 17100; program: S = 400 + 4 * 2000 = 8400
        QTest::newRow("pos narrow") << false << 17000 << 3500;
        QTest::newRow("pos wide") << false << 22000 << 22000 - 17600;
        QTest::newRow("prg narrow") << true << 8000 << 3500;
        QTest::newRow("prg wide") << true << 12000 << 12000 - 8500;
        // Wider than the other columns by less than a usable comment: the
        // column keeps its 3500 rather than shrinking to a sliver.
        QTest::newRow("pos barely wider") << false << 17100 + 600 << 3500;
        // 8600 - 8500 also leaves 100, and this row too expects 3500.
        QTest::newRow("prg barely wider") << true << 8400 + 200 << 3500;
    }
    void commentWidth()
    {
        QFETCH(bool, prg); QFETCH(int, width); QFETCH(int, comment);
        // The grid width is set before layout, so the sizing done inside layout sees it.
        Grid().SetGridWidth(width);
        layout(prg);
        QCOMPARE(Grid().ColWidth(28), comment);
    }

    void titles()
    {
        layout(false);
        // Positioner mode with LangOffset 10000 from init: row 0 carries the group titles and row
        // 1 the column titles.
        QCOMPARE(Grid().Text(0, 7), QStringLiteral("AXIS2"));
        QCOMPARE(Grid().Text(0, 28), QStringLiteral("Common"));
        QCOMPARE(Grid().Text(1, 0), QStringLiteral("No."));
        QCOMPARE(Grid().Text(1, 10), QStringLiteral("Posi(mm)"));
        QCOMPARE(App().DataFileName, QStringLiteral("New Data"));
        QCOMPARE(Grid().TitleFontSize(1), 7);
        // Each span pair matches a start column and a count. (7, 6) covers columns 7 to 12, the
        // same block hiddenColumns hides for axis 2, and (25, 4) covers columns 25 to 28.
        const auto spans = Grid().Row0Spans();
        QCOMPARE(spans.size(), size_t(5));
        QCOMPARE(spans[1], std::make_pair(7, 6));
        QCOMPARE(spans[4], std::make_pair(25, 4));
        // Switching DispMmUnit off and calling Change_DispUnit relabels the position titles from
        // mm to pls.
        App().DispMmUnit = false;
        Change_DispUnit();
        QCOMPARE(Grid().Text(1, 4), QStringLiteral("Posi1(pls)"));
        QCOMPARE(Grid().Text(1, 22), QStringLiteral("Posi4(pls)"));
    }

    void fillPositioner_data()
    {
        // pos1 is the expected text of column 4: a pulse count as is, or millimetres padded to a
        // fixed width.
        QTest::addColumn<bool>("mm");
        QTest::addColumn<QString>("pos1");
        QTest::newRow("pulses") << false << "1200";
        QTest::newRow("millimetres") << true << "   2.500";
    }
    void fillPositioner()
    {
        QFETCH(bool, mm); QFETCH(QString, pos1);
        App().DispMmUnit = mm;
        App().AxisNotUsed[2] = true;
        PosiTables::InitPosiData();
        PosiState &p = Posi();
        // Data number 6 lands on grid row 3. Numbers 5 to 7 fill rows 2 to 4 after the two title
        // rows, so the row is 6 - 5 + 2 = 3, and Rows() is 2 + 3 = 5.
        p.PosiData[6][Acc(0)] = 25;
        p.PosiData[6][Speed(0)] = 123;
        // Axis index 2 is unused, so columns 13 to 18 show the fixed text "30,10,0,..." instead of
        // this 99.
        p.PosiData[6][Speed(2)] = 99;     // unused axis: shown as its preset
        p.PosiData[6][Out] = QStringLiteral(" 7");
        p.PosiData[6][Comment] = QStringLiteral(" hello ");
        // PosiDataDisp holds an axis's pulse value at index a and its mm value at index a + 4.
        // Which of the two appears in column 4 depends on DispMmUnit.
        p.PosiDataDisp[6][0] = 1200;
        p.PosiDataDisp[6][4] = 2.5;
        App().DispNoStart = 5;
        App().DispNoEnd = 7;
        layout(false);
        FillGridPositionMode();
        PosiGridModel &g = Grid();
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.Text(2, 0), QStringLiteral("5"));
        QCOMPARE(g.Text(4, 0), QStringLiteral("7"));
        QCOMPARE(g.Text(3, 1), QStringLiteral("123"));
        // An acceleration stored as 25 is shown as "250".
        QCOMPARE(g.Text(3, 2), QStringLiteral("250"));
        QCOMPARE(g.Text(3, 4), pos1);
        QStringList axis3;
        for (int c = 13; c <= 18; ++c)
            axis3 << g.Text(3, c);
        QCOMPARE(axis3.join(QLatin1Char(',')), mm ? QStringLiteral("30,10,0,   0.000,0,0") : QStringLiteral("30,10,0,0,0,0"));
        // The output " 7" is shown trimmed to "7", while the comment keeps its spaces.
        QCOMPARE(g.Text(3, 26), QStringLiteral("7"));
        QCOMPARE(g.Text(3, 28), QStringLiteral(" hello "));
        // Columns differ in background: column 1 uses the window colour, axis 2's column 7 uses
        // 0xC0FFFF, unused axis 3 uses 0xE0E0E0, and the comment column has no colour of its own.
        QCOMPARE(g.CellBackColor(3, 1), std::optional<quint32>(PosiGridModel::kWindowColor));
        QCOMPARE(g.CellBackColor(3, 7), std::optional<quint32>(0xC0FFFFu));
        QCOMPARE(g.CellBackColor(3, 13), std::optional<quint32>(0xE0E0E0u));
        QCOMPARE(g.CellBackColor(3, 28), std::nullopt);
        QCOMPARE(g.Row(), 0);
        QVERIFY(g.Visible());
    }

    void fillProgram_data()
    {
        QTest::addColumn<bool>("mm");
        // Method 0 shows "N", 1 shows the bare value, 2 prefixes "+" and 3 prefixes "-". In mm the
        // sign comes before the padded value.
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << false << 0 << "N";
        QTest::newRow("absolute") << false << 1 << "1200";
        QTest::newRow("plus") << false << 2 << "+1200";
        QTest::newRow("minus") << false << 3 << "-1200";
        QTest::newRow("plus mm") << true << 2 << "+   2.500";
    }
    void fillProgram()
    {
        QFETCH(bool, mm); QFETCH(int, method); QFETCH(QString, text);
        App().DispMmUnit = mm;
        App().AxisNotUsed[1] = true;
        PosiTables::InitPosiData();
        Posi().PosiData[1][Method(0)] = method;
        // Axis index 1 is unused, so its column 10 shows "N" even though its method is 1.
        Posi().PosiData[1][Method(1)] = 1;
        Posi().PosiDataDisp[1][0] = 1200;
        Posi().PosiDataDisp[1][4] = 2.5;
        App().DispNoStart = 1;
        App().DispNoEnd = 1;
        layout(true);
        FillGridProgramMode();
        QCOMPARE(Grid().Text(2, 4), text);
        QCOMPARE(Grid().Text(2, 10), QStringLiteral("N"));   // unused axis
    }

    void emptyGridAndNoRange()
    {
        // With DispNoStart and DispNoEnd both 0 there is nothing to fill. Colouring and filling
        // then leave the model unreset with only its two title rows, and Check_flgdLineNo returns
        // 1 here, against 0 after the full fill below.
        App().DispNoStart = App().DispNoEnd = 0;
        layout(false);
        QSignalSpy reset(&Grid(), &QAbstractItemModel::modelReset);
        ColourAxisColumns();
        FillGridPositionMode();
        QCOMPARE(reset.count(), 0);
        QCOMPARE(Grid().Rows(), 2);
        QCOMPARE(Check_flgdLineNo(), 1);
    }

    // A full fill is announced to a view as whole resets, never cell by cell.
    void fullFillIsOneBulkUpdate()
    {
        PosiTables::InitPosiData();
        App().DispNoStart = 1;
        App().DispNoEnd = 999;
        layout(false);
        // The view is attached before the spies and the fill, so it receives the same resets the
        // spies count.
        PosiGridView view(&Grid());
        QSignalSpy cells(&Grid(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&Grid(), &QAbstractItemModel::modelReset);
        FillGridPositionMode();
        QCOMPARE(cells.count(), 0);
        QVERIFY(reset.count() >= 1 && reset.count() <= 3);
        // 999 data rows plus two title rows make 1001 rows, and the last one, row 1000, shows
        // "999".
        QCOMPARE(view.model()->rowCount(), 1001);
        QCOMPARE(Grid().Text(1000, 0), QStringLiteral("999"));
        QVERIFY(view.isColumnHidden(25) == false);
        QCOMPARE(view.columnSpan(0, 1), 6);
        QCOMPARE(Check_flgdLineNo(), 0);
    }

    // The two title rows stay at the top however far the data scroll.
    void titlesStayWhenScrolled()
    {
        PosiTables::InitPosiData();
        App().DispNoStart = 1;
        App().DispNoEnd = 999;
        layout(false);
        FillGridPositionMode();
        // The view is built after the fill. The title rows live in the separate table returned by
        // titleView().
        PosiGridView view(&Grid());
        view.resize(700, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTableView *titles = view.titleView();
        const int top = titles->geometry().top();
        view.scrollToBottom();
        // processEvents lets the scroll and any relayout finish before geometry is read.
        QCoreApplication::processEvents();
        QVERIFY(titles->isVisible());
        QCOMPARE(titles->geometry().top(), top);
        QCOMPARE(titles->rowViewportPosition(0), 0);
        // The title table shows model row 0 at its top: the cell just inside column 1 reads the
        // same text as Grid().Text(0, 1).
        QCOMPARE(titles->model()->data(titles->indexAt(QPoint(titles->columnViewportPosition(1) + 2, 2))).toString(),
                 Grid().Text(0, 1));
        // The title rows lie above the scrolling rows, never among them.
        QVERIFY(titles->geometry().bottom() < view.viewport()->geometry().top());
        const QModelIndex topData = view.indexAt(QPoint(2, 2));
        // After scrollToBottom, the first visible data row is past 900 and the last visible row is
        // 1000.
        QVERIFY(topData.row() > 900);
        QCOMPARE(view.indexAt(QPoint(2, view.viewport()->height() - 3)).row(), 1000);
        // A wheel over the titles scrolls the data, never the titles.
        view.scrollToTop();
        QCoreApplication::processEvents();
        const QPointF at(5, 5);
        // The vertical angle delta of -360 is sent straight to the title table's viewport. The
        // title table stays at row 0 and the main view's vertical bar moves.
        QWheelEvent wheel(at, titles->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(titles->viewport(), &wheel);
        QCOMPARE(titles->rowViewportPosition(0), 0);
        QVERIFY(view.verticalScrollBar()->value() > 0);
        // Horizontal scrolling moves the titles with their columns.
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        // At the main view's maximum horizontal offset, the title table's horizontal bar holds the
        // same value.
        QCOMPARE(titles->horizontalScrollBar()->value(), view.horizontalScrollBar()->value());
    }

    // A press in the number column selects the whole row; elsewhere one cell.
    void numberColumnSelectsRows()
    {
        PosiTables::InitPosiData();
        App().DispNoStart = 1;
        App().DispNoEnd = 20;
        layout(false);
        FillGridPositionMode();
        PosiGridView view(&Grid());
        view.resize(700, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Clicks the centre of a model cell's visual rectangle, with optional modifiers.
        auto click = [&](int r, int c, Qt::KeyboardModifiers m = {}) {
            QTest::mouseClick(view.viewport(), Qt::LeftButton, m, view.visualRect(Grid().index(r, c)).center());
        };
        click(4, 0);
        QVERIFY(view.selectionModel()->isRowSelected(4, QModelIndex()));
        // Shift-clicking row 6 extends the selection from row 4, so rows 4, 5 and 6 are all
        // selected.
        click(6, 0, Qt::ShiftModifier);
        for (int r : {4, 5, 6})
            QVERIFY(view.selectionModel()->isRowSelected(r, QModelIndex()));
        // The rows' data columns are the selection the row commands take.
        QCOMPARE(Grid().Col(), 1);
        QCOMPARE(Grid().ColSel(), 28);
        // Row and RowSel may come in either order, so only their minimum and maximum are checked.
        QCOMPARE(std::min(Grid().Row(), Grid().RowSel()), 4);
        QCOMPARE(std::max(Grid().Row(), Grid().RowSel()), 6);
        // A click outside column 0 selects exactly one cell and no whole row.
        click(8, 3);
        QVERIFY(!view.selectionModel()->isRowSelected(8, QModelIndex()));
        QCOMPARE(view.selectionModel()->selectedIndexes().size(), 1);
    }

    void valuesFitTheirColumns_data()
    {
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<bool>("prg");
        QTest::addColumn<bool>("mm");
        QTest::addColumn<bool>("held");   // values a file holds that no editor takes
        // Two languages, two modes, two units and held or not give 16 rows.
        for (int lang : {0, 10000})
            for (bool prg : {false, true})
                for (bool mm : {false, true})
                    for (bool held : {false, true})
                        QTest::addRow("%s, %s, %s%s", lang ? "English" : "Japanese", prg ? "program" : "positioner",
                                      mm ? "mm" : "pls", held ? ", held from a file" : "")
                            << lang << prg << mm << held;
    }
    // Every value the grid shows is drawn whole inside its cell's margins in
    // both languages: the English acceleration column once cut a four-digit
    // value ("100(" for 1000), its title being narrower than the Japanese.
    void valuesFitTheirColumns()
    {
        QFETCH(int, langOffset);
        QFETCH(bool, prg);
        QFETCH(bool, mm);
        QFETCH(bool, held);
        App().LangOffset = langOffset;
        App().DispMmUnit = mm;
        PosiTables::InitPosiData();
        PosiState &p = Posi();
        // The widest values of each field: four-digit accelerations (shown
        // ten times the stored value), the largest pulse count, two-digit
        // push values, output and macro.
        const double acc[4] = {100, 200, 150, 188};
        for (int n = 1; n <= 2; ++n) {
            for (int a = 0; a < 4; ++a) {
                p.PosiData[n][Speed(a)] = 999;
                p.PosiData[n][Acc(a)] = acc[a];
                p.PosiData[n][Method(a)] = n == 1 ? 3 : 2;
                p.PosiData[n][PushForce(a)] = 99;
                p.PosiData[n][PushPos(a)] = 99;
                p.PosiDataDisp[n][size_t(a)] = kPosiPulseMax;
                p.PosiDataDisp[n][size_t(a) + 4] = 9999.999;
            }
            p.PosiData[n][Itpl] = 1;
            p.PosiData[n][Out] = 99;
            p.PosiData[n][Macro] = 99;
            if (!held)
                continue;
            // A file's fractions, shown as held and marked for the check,
            // and numbers past what an editor takes.
            for (int a = 0; a < 4; ++a) {
                p.PosiData[n][Speed(a)] = n == 1 ? 999.25 : 12345;
                p.PosiData[n][Acc(a)] = n == 1 ? 199.95 : 12345;
                if (!prg)
                    p.PosiData[n][Method(a)] = 1.5;
                p.PosiData[n][PushForce(a)] = n == 1 ? 20.5 : 12345;
                p.PosiData[n][PushPos(a)] = 99.75;
                p.PosiDataDisp[n][size_t(a)] = kPosiPulseMax - 0.5;
            }
            p.PosiData[n][Itpl] = 0.5;
            p.PosiData[n][Out] = 15.5;
            p.PosiData[n][Macro] = n == 1 ? 20.5 : 12345;
        }
        App().DispNoStart = 1;
        App().DispNoEnd = 2;
        layout(prg);
        // The view shown first, as the window's is when a file opens.
        PosiGridView view(&Grid());
        view.resize(1000, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        if (prg)
            FillGridProgramMode();
        else
            FillGridPositionMode();
        QCoreApplication::processEvents();
        // The text must fit inside the column width less the focus-frame margin plus one pixel on
        // each side.
        const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
        const QFontMetrics fm(view.font());
        QStringList cut;
        // Field indices such as Comment and Acc(0) double as column numbers. Columns 1 up to the
        // one before Comment are checked on both data rows, and hidden columns are skipped.
        for (int r = 2; r <= 3; ++r)
            for (int c = 1; c < Comment; ++c) {
                if (view.isColumnHidden(c))
                    continue;
                const QString text = Grid().Text(r, c);
                if (fm.horizontalAdvance(text) > view.columnWidth(c) - 2 * margin)
                    cut << QStringLiteral("column %1 \"%2\" in %3 px").arg(c).arg(text).arg(view.columnWidth(c));
            }
        // Every cut value is collected first, so one failure message reports all of them with
        // their column widths.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        if (!prg)
            QCOMPARE(Grid().Text(2, Acc(0)), held ? QStringLiteral("1999.5") : QStringLiteral("1000"));
        // The titles keep their row with the data below.
        for (int c = 0; c < Comment; ++c)
            QCOMPARE(view.titleView()->columnWidth(c), view.columnWidth(c));
    }

    // Program mode: the titles fit their columns at their font (the number
    // title, the actuator names over the position columns).
    void programModeTitlesFit()
    {
        PosiTables::InitPosiData();
        App().DispNoStart = 1;
        App().DispNoEnd = 5;
        layout(true);
        // A long actuator name is written over title columns 1 to 6 before the fill, so the column
        // sizing has to make room for it.
        for (int c = 1; c <= 6; ++c)
            Grid().SetText(0, c, QStringLiteral("AXIS1:QZ- 28L-100E"));
        FillGridProgramMode();
        PosiGridView view(&Grid());
        view.resize(900, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Measures a cell's text in the font the model returns for FontRole.
        auto width = [&](int row, int col) {
            const QModelIndex i = Grid().index(row, col);
            return QFontMetrics(Grid().data(i, Qt::FontRole).value<QFont>()).horizontalAdvance(Grid().Text(row, col));
        };
        QVERIFY(view.titleView()->columnWidth(0) > width(1, 0));
        QVERIFY(view.titleView()->columnWidth(4) > width(0, 4));
        QCOMPARE(view.columnWidth(4), view.titleView()->columnWidth(4));
        // The comment column stays visible in program mode, unlike many of the other columns.
        QVERIFY(!view.isColumnHidden(28));
    }
};

// QTEST_MAIN supplies main() and the application object. The moc include is needed because this
// Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(TestPosiGrid)
#include "tst_posigrid.moc"
