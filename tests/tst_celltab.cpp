// Tab and Shift+Tab in every in-cell editor of the program, and in the
// windows whose boxes stand in a grid: the text typed is committed where it
// was typed, and the next text typed lands in the cell reached (the next
// one, as Enter goes on; Shift+Tab the previous one, as Left goes back), as
// the user types them, keys going to whatever has the focus.
#include "core/AppState.h"
#include "grpsm/GrpSmTables.h"
#include "paradata/ParadataState.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "prog/CommandList.h"
#include "prog/ProgLines.h"
#include "support/TestEnv.h"
#include "ui/grpsm/GroupWindow.h"
#include "ui/paraedit/ParameterWindow.h"
#include "ui/paraedit/SystemParameterWindow.h"
#include "ui/posi/PosiGridView.h"
#include "ui/posi/PositionWindow.h"
#include "ui/prog/ProgGridView.h"
#include "ui/prog/ProgramWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One editing surface: its window, how a cell is made the current one and
// what a cell holds. Cells are numbered as the surface counts them.
struct Surface {
    std::unique_ptr<QWidget> window;
    std::function<void(int)> start;
    std::function<QString(int)> cell;
};

void showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Cells: the move list's columns 1 to 15.
Surface moveList()
{
    App().OfflineFlag = false;
    auto *w = new PositionWindow;
    Surface s{std::unique_ptr<QWidget>(w), {}, {}};
    w->SSTabCommand->setTabEnabled(1, true);
    w->SSTabCommand->setCurrentIndex(1);
    w->flgdProgram->setEnabled(true);
    showActive(w);
    s.start = [w](int col) {
        w->flgdProgram->setCurrentCell(1, col);
        w->flgdProgram->setFocus();
    };
    s.cell = [w](int col) { return w->flgdProgram->item(1, col)->text(); };
    return s;
}

// Cells: the columns of the first position row.
Surface positionGrid()
{
    auto &p = Paradata();
    for (int a = 0; a < 4; ++a) {
        p.DevSetting.DevLead[a] = 6;
        p.DevSetting.DevPPR[a] = 400;
        p.MaxPulse[a] = 6667;
        p.MaxMm[a] = 100.0;
        p.MaxSpeed[a] = 300;
    }
    auto *w = new PositionWindow;
    Surface s{std::unique_ptr<QWidget>(w), {}, {}};
    App().PrgModeFlag = false;
    App().DispMmUnit = false;
    PosiTables::InitPosiData();
    App().DispNoStart = App().PosiNoStart = 1;
    App().DispNoEnd = App().PosiNoEnd = 3;
    PosiGrid::Set_PosFormStrAtPosMode();
    PosiGrid::SizeInit_PositionGridAtPosMode();
    PosiGrid::FillGridByMode();
    showActive(w);
    s.start = [w](int col) {
        PosiGrid::Grid().SetCurrent(2, col);
        w->flgdData->setFocus();
    };
    s.cell = [](int col) { return PosiGrid::Grid().Text(2, col); };
    return s;
}

// Cells: the columns of the first program line.
Surface programGrid()
{
    CommandList::ReadCommandList();
    auto *w = new ProgramWindow;
    Surface s{std::unique_ptr<QWidget>(w), {}, {}};
    w->LetCopyProgNo(1);
    ProgData::FillGrid(*w->flgdProg, {{QStringLiteral("MVP")}, {QStringLiteral("END")}});
    showActive(w);
    s.start = [w](int col) {
        w->flgdProg->SetCurrent(1, col);
        w->flgdProgView->setFocus();
    };
    s.cell = [w](int col) { return w->flgdProg->Text(1, col); };
    return s;
}

// Cells: 2g is the start box of group g + 1, 2g + 1 its end box, emptied.
Surface groupBoxes()
{
    auto *w = new GroupWindow;
    Surface s{std::unique_ptr<QWidget>(w), {}, {}};
    auto box = [w](int n) { return (n % 2 ? w->txtGrpEndNo : w->txtGrpStartNo)[size_t(n / 2)]; };
    for (int n = 0; n < 6; ++n)
        box(n)->clear();
    showActive(w);
    s.start = [box](int n) { box(n)->setFocus(Qt::OtherFocusReason); };
    s.cell = [box](int n) { return box(n)->text(); };
    return s;
}

// Cells: the system parameter boxes in their order, emptied.
Surface systemParameterBoxes()
{
    auto *w = new SystemParameterWindow;
    Surface s{std::unique_ptr<QWidget>(w), {}, {}};
    for (QLineEdit *box : w->txtSystemPara)
        box->clear();
    showActive(w);
    s.start = [w](int n) { w->txtSystemPara[size_t(n)]->setFocus(Qt::OtherFocusReason); };
    s.cell = [w](int n) { return w->txtSystemPara[size_t(n)]->text(); };
    return s;
}

// Cells: the PUSH boxes of the home parameters, axes 0 to 3.
Surface parameterBoxes()
{
    auto *w = ParameterWindow::Instance();
    Surface s{std::unique_ptr<QWidget>(w), {}, {}};
    showActive(w);
    auto box = [w](int axis) { return qobject_cast<QLineEdit *>(w->Widget(ParaForm::Ctl::txtHomePush, axis)); };
    for (int a = 0; a < 4; ++a)
        box(a)->clear();
    s.start = [box](int axis) { box(axis)->setFocus(Qt::OtherFocusReason); };
    s.cell = [box](int axis) { return box(axis)->text(); };
    return s;
}

Surface open(const QString &name)
{
    if (name == QLatin1String("move list"))
        return moveList();
    if (name == QLatin1String("position grid"))
        return positionGrid();
    if (name == QLatin1String("program grid"))
        return programGrid();
    if (name == QLatin1String("group boxes"))
        return groupBoxes();
    if (name == QLatin1String("parameter boxes"))
        return parameterBoxes();
    return systemParameterBoxes();
}

void type(const QString &keys)
{
    for (QChar c : keys)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

} // namespace

class TstCellTab : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<TestEnv::Scope>();
        App().LangOffset = 10000;
    }
    void cleanup() { env.reset(); }

    void tabGoesOnAndShiftTabBack_data();
    void tabGoesOnAndShiftTabBack();

private:
    std::unique_ptr<TestEnv::Scope> env;
};

void TstCellTab::tabGoesOnAndShiftTabBack_data()
{
    QTest::addColumn<QString>("surface");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("typed");    // before the key; empty: the key outside an editor
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("kept");     // cell `from` afterwards (when left)
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("next");     // typed in the cell reached, then Enter
    QTest::addColumn<QString>("landed");   // cell `to` afterwards
    const int tab = Qt::Key_Tab, backtab = Qt::Key_Backtab, shift = int(Qt::ShiftModifier);

    QTest::newRow("move list: 1, Tab, 2") << "move list" << 1 << "1" << tab << 0 << "1" << 2 << "2" << "2";
    QTest::newRow("move list: Shift+Tab") << "move list" << 3 << "12" << backtab << shift << "12" << 2 << "7" << "7";
    QTest::newRow("move list: Tab with Shift") << "move list" << 3 << "5" << tab << shift << "5" << 2 << "6" << "6";
    QTest::newRow("move list: Tab in column 15 wraps, as Enter")
        << "move list" << 15 << "15" << tab << 0 << "15" << 1 << "1" << "1";
    QTest::newRow("move list: Shift+Tab in column 1 stays, as Left")
        << "move list" << 1 << "9" << backtab << shift << "" << 1 << "4" << "4";
    QTest::newRow("move list: a number out of range is emptied, as on Enter")
        << "move list" << 4 << "0" << tab << 0 << "" << 5 << "8" << "8";
    QTest::newRow("move list: Tab outside the editor") << "move list" << 3 << "" << tab << 0 << "" << 4 << "9" << "9";
    QTest::newRow("move list: Shift+Tab outside the editor")
        << "move list" << 3 << "" << backtab << shift << "" << 2 << "9" << "9";

    QTest::newRow("position grid: Tab") << "position grid" << 1 << "45" << tab << 0 << "45" << 2 << "100" << "100";
    QTest::newRow("position grid: Shift+Tab")
        << "position grid" << 2 << "100" << backtab << shift << "100" << 1 << "45" << "45";

    QTest::newRow("program grid: Tab") << "program grid" << 1 << "tim" << tab << 0 << "TIM" << 2 << "15" << "15";
    QTest::newRow("program grid: Shift+Tab")
        << "program grid" << 3 << "7" << backtab << shift << "7" << 2 << "5" << "5";

    QTest::newRow("group boxes: Tab") << "group boxes" << 0 << "1" << tab << 0 << "1" << 1 << "2" << "2";
    QTest::newRow("group boxes: Shift+Tab") << "group boxes" << 1 << "3" << backtab << shift << "3" << 0 << "4" << "4";

    QTest::newRow("parameter boxes: Tab") << "parameter boxes" << 0 << "1" << tab << 0 << "1" << 1 << "2" << "2";
    QTest::newRow("parameter boxes: Tab from a full box")
        << "parameter boxes" << 0 << "100" << tab << 0 << "100" << 1 << "20" << "20";
    QTest::newRow("parameter boxes: Shift+Tab from a full box")
        << "parameter boxes" << 2 << "255" << backtab << shift << "255" << 1 << "7" << "7";

    QTest::newRow("system parameter boxes: Tab")
        << "system parameter boxes" << 0 << "1" << tab << 0 << "1" << 1 << "2" << "2";
    QTest::newRow("system parameter boxes: Shift+Tab")
        << "system parameter boxes" << 1 << "3" << backtab << shift << "3" << 0 << "4" << "4";
}

void TstCellTab::tabGoesOnAndShiftTabBack()
{
    QFETCH(QString, surface);
    QFETCH(int, from);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, kept);
    QFETCH(int, to);
    QFETCH(QString, next);
    QFETCH(QString, landed);
    Surface s = open(surface);
    QVERIFY(s.window);
    s.start(from);
    if (typed.isEmpty())
        kept = s.cell(from);
    type(typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(mods));
    type(next);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(s.cell(to), landed);
    if (to != from)
        QCOMPARE(s.cell(from), kept);
}

QTEST_MAIN(TstCellTab)
#include "tst_celltab.moc"
