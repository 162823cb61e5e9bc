// The program window as the user edits it: the keys each column takes,
// the commit of a cell, the cursor after an edit and the lines appended
// within the step limit, the keys outside the editor, the clicks that
// switch the line commands, the Edit menu and the popup, the close
// question, the error pane and the check button.
#include "core/AppState.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "prog/CommandList.h"
#include "prog/ProgEdit.h"
#include "prog/ProgFile.h"
#include "prog/ProgLines.h"
#include "prog/OperandCode.h"
#include "support/MainScope.h"
#include "support/TestEnv.h"
#include "ui/common/Forms.h"
#include "ui/prog/ProgGridView.h"
#include "ui/prog/ProgramWindow.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

using ProgData::ProgTexts;
namespace Dlg = Platform::Dialogs;
using Platform::MsgAnswer;
using Answers = QList<int>;   // MsgAnswer values

namespace {

// Fills only the Command and the two Operation columns; Condition, Result and Comment stay empty,
// so line("END") is a line with no operands at all.
ProgTexts line(const QString &cmd, const QString &o1 = {}, const QString &o2 = {})
{
    return {cmd, o1, o2, {}, {}, {}};
}

// Gives n equal copies of one line, "MVP 1" by default. Tests with a local int called lines reach
// it as ::lines.
std::vector<ProgTexts> lines(int n, const ProgTexts &l = line("MVP", "1"))
{
    return std::vector<ProgTexts>(static_cast<size_t>(n), l);
}

// Sends each character through FilterText on its own and joins what comes back, as if the keys
// were typed one at a time. Splitting by toUcs4 gives a character outside the 16-bit range to the
// filter as one piece rather than as two surrogate halves.
QString typed(int col, const QString &keys)
{
    QString out;
    for (char32_t u : keys.toUcs4())
        out += ProgEdit::FilterText(col, QString::fromUcs4(&u, 1));
    return out;
}

// A name that matches no action gives false, the same as a hidden action.
bool actionVisible(MainWindow &m, const char *name)
{
    auto *a = m.findChild<QAction *>(QString::fromLatin1(name));
    return a && a->isVisible();
}

// As with actionVisible, a name with no matching action counts as disabled.
bool actionEnabled(MainWindow &m, const char *name)
{
    auto *a = m.findChild<QAction *>(QString::fromLatin1(name));
    return a && a->isEnabled();
}

// Keys go to the cell's editor while one is open, else to the grid.
QWidget *keyTarget(QAbstractItemView *v)
{
    // Only the current cell's editor is looked at. A cell's editor shows up as that index's widget
    // while it is open.
    QWidget *e = v->indexWidget(v->currentIndex());
    return e ? e : v;
}

// The target is looked up again for every key: the first key may open the cell's editor, and the
// keys after it must go there. Each character is sent as its Latin-1 key, so only Latin-1 text can
// be typed this way.
void typeInto(QAbstractItemView *v, const QString &keys)
{
    for (QChar ch : keys)
        QTest::keyClick(keyTarget(v), ch.toLatin1());
}

// Uses the same target rule as typeInto, for a named key with modifiers.
void press(QAbstractItemView *v, Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QTest::keyClick(keyTarget(v), key, mod);
}

// Dlg::ShownTexts is compared against this exact text, \r\n included, so it has to match the
// window's close question character for character.
QString closeQuestion() { return QStringLiteral("The program has been changed.\r\nSave the program data?"); }

} // namespace

// Each slot with a _data twin runs once per row of its table. init and cleanup wrap every row, so
// no state carries over from one row to the next.
class TstProgEdit : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Every test row gets a fresh environment, and m_env->path places its files inside it.
        // cleanup resets it before the next row.
        m_env = std::make_unique<TestEnv::Scope>();
        App().LangOffset = 10000;
        // The command list is read once per row. A non-zero return stops the row here, before any
        // test uses CommandList::State.
        QVERIFY(CommandList::ReadCommandList() == 0);
    }
    void cleanup() { m_env.reset(); }

    void keyFilter_data();
    void keyFilter();
    void commit_data();
    void commit();
    void everyShownOperandCanBeTyped();
    void typingIntoTheGrid();
    void cursorAfterEditAndAppending_data();
    void cursorAfterEditAndAppending();
    void tabMovesBetweenCells_data();
    void tabMovesBetweenCells();
    void deleteKeyEmptiesCellAndMarksChange();
    void editorLeftUntypedChangesNothing_data();
    void editorLeftUntypedChangesNothing();

    void clicks_data();
    void clicks();
    void rightClickOnOneCellShowsNoPopup();
    void busyWindowIgnoresClicks();

    void closing_data();
    void closing();
    void refusedCloseStopsShutDown();

    void errorPaneGrowsOnce();
    void checkButton();
    void saveWithErrors_data();
    void saveWithErrors();

private:
    std::unique_ptr<TestEnv::Scope> m_env;
};

// Columns are numbered 1 Command, 2 Operation1, 3 Operation2, 4 Condition, 5 Result, 6 Comment.
// The last field is what is left after each key has passed the filter. For example, "0591" in
// Command keeps only the 1, so 0, 5 and 9 are all dropped.
void TstProgEdit::keyFilter_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    auto row = [](const char *name, int col, const char *keys, const char *shown) {
        QTest::newRow(name) << col << QString::fromUtf8(keys) << QString::fromUtf8(shown);
    };
    row("m v p in Command", 1, "mvp", "MVP");
    row("0 and 5 refused in Command", 1, "0591", "1");
    row("JOG+ in Command", 1, "JOG+", "JOG+");
    row("== in Command", 1, "==", "==");
    row(". refused in Command", 1, "M.V", "MV");
    // Letters are not simply upper-cased in Operation1: i, o and p come out upper case, while f
    // and r stay lower case.
    row("i upper, f lower in Operation1", 2, "if", "If");
    row("o p r in Operation1", 2, "opr", "OPr");
    row("- refused in Operation1", 2, "-1.5", "1.5");
    row("- accepted in Operation2", 3, "-1.5", "-1.5");
    row("- and / accepted in Condition", 4, "-/i3", "-/I3");
    row(". refused in Condition", 4, "1.5", "15");
    row(". refused in Result", 5, "1.5", "15");
    row("- and / refused in Result", 5, "-/f2", "f2");
    row("Comment takes any text", 6, "ab -./=", "ab -./=");
    // The bytes between a and b form one character, which the Comment filter drops while keeping
    // the letters around it.
    row("Comment refuses what the file cannot hold", 6, "a\xF0\x9F\x98\x80" "b", "ab");
}

void TstProgEdit::keyFilter()
{
    QFETCH(int, col);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QCOMPARE(typed(col, keys), shown);
    // FilterKey must return 8 and 9 unchanged in every column, whatever the column's character
    // rules.
    QCOMPARE(ProgEdit::FilterKey(col, 8), 8);
    QCOMPARE(ProgEdit::FilterKey(col, 9), 9);
}

// result 1 means the edit was refused: the cell keeps its old text and nothing is marked. Command
// text is trimmed and looked up in the list, so " VEL " is stored as "VEL". An empty command is
// refused, but an empty operand is taken and marked.
void TstProgEdit::commit_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("marked");   // ProgChangeFlag set
    QTest::newRow("a listed command") << 1 << QStringLiteral(" VEL ") << QStringLiteral("VEL") << 0 << true;
    QTest::newRow("a name not in the list") << 1 << QStringLiteral("MOVE") << QStringLiteral("MVP") << 1 << false;
    QTest::newRow("an empty command") << 1 << QString() << QStringLiteral("MVP") << 1 << false;
    QTest::newRow("an operand trimmed") << 2 << QStringLiteral(" 5 ") << QStringLiteral("5") << 0 << true;
    QTest::newRow("an empty operand") << 5 << QString() << QString() << 0 << true;
    QTest::newRow("a comment trimmed") << 6 << QStringLiteral("  go  ") << QStringLiteral("go") << 0 << true;
    // The cell's own text is no edit.
    QTest::newRow("the command as it stands") << 1 << QStringLiteral("MVP") << QStringLiteral("MVP") << 0 << false;
    QTest::newRow("the comment as it stands") << 6 << QStringLiteral("x") << QStringLiteral("x") << 0 << false;
}

// Works on the model alone, with no window. The one line has "MVP" in column 1 and "x" in column
// 6. The cell's current text is passed as the old text, so the rows whose edit equals it commit
// without marking a change.
void TstProgEdit::commit()
{
    QFETCH(int, col);
    QFETCH(QString, edit);
    QFETCH(QString, cell);
    QFETCH(int, result);
    QFETCH(bool, marked);
    ProgGridModel grid;
    ProgData::ProgDoc doc;
    // SetDataForProgramGrid writes through doc.flgdProg, so it points at the local grid. The grid
    // is declared first and therefore outlives doc.
    doc.flgdProg = &grid;
    ProgData::FillGrid(grid, {{"MVP", "1", "", "", "F1", "x"}});
    const ProgEdit::Commit c = ProgEdit::SetDataForProgramGrid(doc, 1, col, edit, grid.Text(1, col));
    QCOMPARE(c.result, result);
    // A beep goes with every refusal and with nothing else.
    QCOMPARE(c.beep, result == 1);
    QCOMPARE(grid.Text(1, col), cell);
    QCOMPARE(doc.ProgChangeFlag, marked);
}

// Every operand the check can pass is one the decoder writes for its code.
// Each text the decoder writes fits its column's editor and passes its key
// filter, so no value the check takes is refused where it is typed.
void TstProgEdit::everyShownOperandCanBeTyped()
{
    // Samples operand codes: fixed edge values, every 997th and every 1000th value up to 2100000,
    // the 997 step again from kNegBase, and all 601 values from kRefBase upward. The 997 step
    // reaches values with non-zero low digits, which the 1000 step skips.
    const int32_t B = ProgCode::kRefBase, Neg = ProgCode::kNegBase;
    std::vector<int32_t> codes{999000, 999999, 1000000, 1999999, 2000000, 255000, 99000, 100000, 400000, 15000};
    for (int32_t v = 0; v <= 2100000; v += 997)
        codes.push_back(v);
    for (int32_t v = 0; v <= 2100000; v += 1000)
        codes.push_back(v);
    for (int32_t v = Neg; v <= Neg + 2100000; v += 997)
        codes.push_back(v);
    for (int32_t v : {Neg + 1999999, Neg + 2000000, Neg + 1000})
        codes.push_back(v);
    for (int32_t v = B; v <= B + 600; ++v)
        codes.push_back(v);
    QStringList refused;
    int shown = 0;
    // An empty text is neither counted nor judged. A text is refused if it is longer than its
    // column's MaxLength, or if typing it key by key through the filter changes it.
    auto judge = [&](int cmd, int col, const QString &t) {
        if (t.isEmpty())
            return;
        ++shown;
        if (t.size() > ProgEdit::MaxLength(col) || typed(col, t) != t)
            refused << QStringLiteral("code %1 column %2: %3").arg(cmd).arg(col).arg(t);
    };
    // Covers command codes 0 to 58, each in both operand columns.
    for (int cmd = 0; cmd <= 58; ++cmd)
        for (int col : {2, 3})
            for (int32_t v : codes)
                judge(cmd, col, ProgCode::DecodeOperand(cmd, col, v).text());
    // Conditions go to column 4 and results to column 5; no command takes part, hence -1 in the
    // report.
    for (int32_t v = 0; v <= 1300; ++v) {
        judge(-1, 4, ProgCode::DecodeCondition(v).text());
        judge(-1, 5, ProgCode::DecodeResult(v).text());
    }
    // Each listed command name has to be typable in the Command column as it stands.
    for (int c = 0; c < CommandList::State().CommandCount; ++c)
        judge(c, 1, CommandList::State().CommandName.value(c));
    // The floor of 100000 makes sure the sweep really judged texts, rather than passing because
    // nearly every decode came back empty.
    QVERIFY(shown > 100000);
    // Only the first ten refusals go into the failure message.
    QVERIFY2(refused.isEmpty(), qPrintable(refused.mid(0, 10).join(QStringLiteral("; "))));
}

// With focus on the grid, the first typed letter opens the editor in Command. Enter commits "MVP"
// through the filter, marks the program changed, moves the cursor to column 2 and sets GridEditKey
// back to 0.
void TstProgEdit::typingIntoTheGrid()
{
    ProgramWindow w;
    w.show();
    ProgData::FillGrid(*w.flgdProg, {line("TIM", "1"), line("END")});
    w.flgdProg->SetCurrent(1, 1);
    w.flgdProgView->setFocus();
    typeInto(w.flgdProgView, QStringLiteral("mvp"));
    press(w.flgdProgView, Qt::Key_Return);
    QCOMPARE(w.flgdProg->Text(1, 1), QStringLiteral("MVP"));
    QVERIFY(w.ProgChangeFlag());
    QCOMPARE(w.flgdProg->Col(), 2);
    QCOMPARE(App().GridEditKey, 0);

    // A name the list lacks: the old text, and the cursor still moves on.
    w.Doc.ProgChangeFlag = false;
    w.flgdProg->SetCurrent(2, 1);
    typeInto(w.flgdProgView, QStringLiteral("mov"));
    press(w.flgdProgView, Qt::Key_Return);
    QCOMPARE(w.flgdProg->Text(2, 1), QStringLiteral("END"));
    QVERIFY(!w.ProgChangeFlag());
    QCOMPARE(w.flgdProg->Col(), 2);

    // Esc puts the old text back; Ctrl+Space shows the command list.
    w.flgdProg->SetCurrent(1, 1);
    typeInto(w.flgdProgView, QStringLiteral("j"));
    // While the editor is open, its base color must be this fixed color.
    QCOMPARE(keyTarget(w.flgdProgView)->palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xFF));
    press(w.flgdProgView, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(w.List1->isVisible());
    // The list holds exactly one entry per command in CommandList::State.
    QCOMPARE(w.List1->count(), CommandList::State().CommandCount);
    press(w.flgdProgView, Qt::Key_Escape);
    QVERIFY(!w.List1->isVisible());
    QCOMPARE(w.flgdProg->Text(1, 1), QStringLiteral("MVP"));
}

// The rows also give the line limit for each program number: 100 lines for program 1, 50 for
// program 8 and 20 for program 21. Enter or Down on a last line below the limit appends an empty
// line. At the limit, the cursor goes to column 1 of the same line, except for Down outside the
// editor, which leaves it where it is.
void TstProgEdit::cursorAfterEditAndAppending_data()
{
    QTest::addColumn<int>("progNo");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("key");   // 13 Enter, 40 Down in the editor; -40 Down outside it
    QTest::addColumn<int>("linesAfter");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<int>("colAfter");
    // Enter in Operation2 stays on the same line and moves on to Condition, column 4.
    QTest::newRow("Enter in Operation2") << 1 << 3 << 2 << 3 << 13 << 3 << 2 << 4;
    QTest::newRow("Enter in the comment, not the last line") << 21 << 20 << 19 << 6 << 13 << 20 << 20 << 1;
    QTest::newRow("Enter in the comment of line 20 of program 21") << 21 << 20 << 20 << 6 << 13 << 20 << 20 << 1;
    QTest::newRow("Enter in the comment of the last line 5") << 21 << 5 << 5 << 6 << 13 << 6 << 6 << 1;
    QTest::newRow("Down on line 99 of program 1") << 1 << 99 << 99 << 3 << 40 << 100 << 100 << 1;
    QTest::newRow("Down on line 100 of program 1") << 1 << 100 << 100 << 3 << 40 << 100 << 100 << 1;
    QTest::newRow("Down on line 2 of 3") << 8 << 3 << 2 << 4 << 40 << 3 << 3 << 1;
    QTest::newRow("Down outside, line 49 of program 8") << 8 << 49 << 49 << 2 << -40 << 50 << 50 << 1;
    QTest::newRow("Down outside, line 50 of program 8") << 8 << 50 << 50 << 2 << -40 << 50 << 50 << 2;
}

// Calls ProgEdit directly on a model. AfterEdit takes the key code; a negative key means
// DownOnLastLine, as if pressed outside the editor. ProgEdit appends any line itself, and the test
// applies the returned cursor only when moves is set.
void TstProgEdit::cursorAfterEditAndAppending()
{
    QFETCH(int, progNo);
    QFETCH(int, lines);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, key);
    QFETCH(int, linesAfter);
    QFETCH(int, rowAfter);
    QFETCH(int, colAfter);
    ProgGridModel grid;
    ProgData::ProgDoc doc;
    doc.flgdProg = &grid;
    doc.ProgNo = progNo;
    // Written ::lines because the local int lines hides the helper.
    ProgData::FillGrid(grid, ::lines(lines));
    grid.SetCurrent(row, col);
    const ProgEdit::Move m = key > 0 ? ProgEdit::AfterEdit(doc, key) : ProgEdit::DownOnLastLine(doc);
    if (m.moves)
        grid.SetCurrent(m.row, m.col);
    QCOMPARE(grid.Lines(), linesAfter);
    QCOMPARE(grid.Row(), rowAfter);
    QCOMPARE(grid.Col(), colAfter);
    QCOMPARE(grid.Text(linesAfter, 0), QString::number(linesAfter));
    if (linesAfter > lines)
        QCOMPARE(ProgData::GridTexts(grid).back(), ProgTexts{});
    // Neither moving nor appending counts as a change to the program.
    QVERIFY(!doc.ProgChangeFlag);
}

// Tab and Shift+Tab commit the edit by the rule of Enter and go to the next
// or previous cell, so what is typed next lands there. Tab in the Comment
// column does what Enter does there; Shift+Tab in Command goes to the
// previous line's Comment and stays on line 1.
void TstProgEdit::tabMovesBetweenCells_data()
{
    QTest::addColumn<int>("progNo");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");   // before the Tab; nothing: Tab outside the editor
    QTest::addColumn<int>("key");         // Qt::Key_Tab or Qt::Key_Backtab
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("kept");    // the first cell's text afterwards (nothing typed: as it was)
    QTest::addColumn<int>("linesAfter");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<int>("colAfter");
    QTest::addColumn<QString>("next");    // typed in the cell reached, then Enter
    QTest::addColumn<QString>("landed");  // that cell's text afterwards
    // Key and modifier are kept as ints, because the data columns are declared int.
    const int tab = Qt::Key_Tab, backtab = Qt::Key_Backtab, shift = int(Qt::ShiftModifier);
    QTest::newRow("TIM, Tab, 15") << 1 << 2 << 1 << 1 << "tim" << tab << 0 << "TIM" << 2 << 1 << 2 << "15" << "15";
    QTest::newRow("Shift+Tab from Operation2")
        << 1 << 2 << 1 << 3 << "7" << backtab << shift << "7" << 2 << 1 << 2 << "5" << "5";
    // Tab pressed with Shift held acts as Shift+Tab and moves back from Condition to Operation2.
    QTest::newRow("Shift with Tab from Condition")
        << 1 << 2 << 1 << 4 << "i1" << tab << shift << "I1" << 2 << 1 << 3 << "-2" << "-2";
    QTest::newRow("a refused command: its old text, and on")
        << 1 << 2 << 1 << 1 << "mov" << tab << 0 << "MVP" << 2 << 1 << 2 << "9" << "9";
    QTest::newRow("Comment to the next line")
        << 1 << 2 << 1 << 6 << "go" << tab << 0 << "go" << 2 << 2 << 1 << "end" << "END";
    QTest::newRow("Comment of the last line appends one")
        << 21 << 5 << 5 << 6 << "x" << tab << 0 << "x" << 6 << 6 << 1 << "end" << "END";
    QTest::newRow("Comment of line 20 of program 21: the line's Command")
        << 21 << 20 << 20 << 6 << "x" << tab << 0 << "x" << 20 << 20 << 1 << "end" << "END";
    QTest::newRow("Command to the previous line's Comment")
        << 1 << 2 << 2 << 1 << "end" << backtab << shift << "END" << 2 << 1 << 6 << "c" << "c";
    QTest::newRow("first cell stays")
        << 1 << 2 << 1 << 1 << "end" << backtab << shift << "END" << 2 << 1 << 1 << "tim" << "TIM";
    // An empty typed field means the key is pressed with no editor open. The test then fills kept
    // from the cell itself.
    QTest::newRow("Tab outside the editor") << 1 << 2 << 1 << 5 << "" << tab << 0 << "" << 2 << 1 << 6 << "a" << "a";
    QTest::newRow("Shift+Tab outside the editor")
        << 1 << 2 << 2 << 1 << "" << backtab << shift << "" << 2 << 1 << 6 << "a" << "a";
    QTest::newRow("no current cell: Tab to the first")
        << 1 << 2 << 0 << 0 << "" << tab << 0 << "" << 2 << 1 << 1 << "end" << "END";
}

// The window has to be active, or the key clicks would not reach the focused view. LetCopyProgNo
// sets the program number, which decides the line limit. After the key, the grid view must hold
// the focus again with GridEditKey at 0, so typing `next` and pressing Enter opens and commits the
// cell that was reached.
void TstProgEdit::tabMovesBetweenCells()
{
    QFETCH(int, progNo);
    QFETCH(int, lines);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, kept);
    QFETCH(int, linesAfter);
    QFETCH(int, rowAfter);
    QFETCH(int, colAfter);
    QFETCH(QString, next);
    QFETCH(QString, landed);
    ProgramWindow w;
    w.LetCopyProgNo(progNo);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    ProgData::FillGrid(*w.flgdProg, ::lines(lines, line("MVP")));
    w.flgdProg->SetCurrent(row, col);
    w.flgdProgView->setFocus();
    if (typed.isEmpty())
        kept = w.flgdProg->Text(row, col);
    typeInto(w.flgdProgView, typed);
    press(w.flgdProgView, Qt::Key(key), Qt::KeyboardModifiers(mods));
    QCOMPARE(w.flgdProg->Text(row, col), kept);
    QCOMPARE(w.flgdProg->Lines(), linesAfter);
    QCOMPARE(w.flgdProg->Row(), rowAfter);
    QCOMPARE(w.flgdProg->Col(), colAfter);
    QCOMPARE(App().GridEditKey, 0);
    QVERIFY(w.flgdProgView->hasFocus());
    typeInto(w.flgdProgView, next);
    press(w.flgdProgView, Qt::Key_Return);
    QCOMPARE(w.flgdProg->Text(rowAfter, colAfter), landed);
    // The first cell is checked again after the second commit, to show that this commit did not
    // write over it.
    if (rowAfter != row || colAfter != col)
        QCOMPARE(w.flgdProg->Text(row, col), kept);
}

// Every cell of a program from a file opened in its editor and left with
// nothing typed (a click on another cell, the focus to a button, Tab):
// the editor shows the whole text, no cell changes, nothing is marked
// changed, and the save writes the file as it was read. Texts longer than
// a column is typed in (a register's value of nine characters, a comment
// of 45) are kept whole.
void TstProgEdit::editorLeftUntypedChangesNothing_data()
{
    QTest::addColumn<int>("leave");   // 0 a click on another cell, 1 the focus to a button, 2 Tab
    QTest::newRow("a click on another cell") << 0;
    QTest::newRow("the focus to a button") << 1;
    QTest::newRow("Tab") << 2;
}

// The file is written with SaveFileProgAs so that its bytes can serve as the expected result, then
// opened in the window through a queued file name. Each of the six cells of every line is opened
// in its editor and left as the data row says.
void TstProgEdit::editorLeftUntypedChangesNothing()
{
    QFETCH(int, leave);
    const std::vector<ProgTexts> program{
        {"VEL", "100", "", "", "", "speed"},
        {"MVP", "12", "", "I3", "O2", QString(45, QLatin1Char('c'))},
        {"=", "R1", "-1999.999", "", "", ""},
        {"+", "r2", "1999.999", "/F12", "F100", QString(40, QChar(0x3042))},
        {"TIM", "1.25", "", "", "", ""},
        {"END", "", "", "", "", ""},
    };
    const QString path = m_env->path(QStringLiteral("read.prg"));
    QCOMPARE(ProgFile::SaveFileProgAs(path, program), 0);
    const QByteArray file = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ProgramWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Dlg::QueueFileName(path);
    QVERIFY(w.ProgDataFileOpen());
    std::vector<ProgTexts> shown = ProgData::GridTexts(*w.flgdProg);
    // Only the program's own lines are compared here. After the loop, the line count itself is
    // checked, to show that nothing was appended.
    shown.resize(program.size());
    QCOMPARE(shown, program);
    QVERIFY(!w.ProgChangeFlag());

    QAbstractItemView *view = w.flgdProgView;
    const int lines = int(program.size());
    for (int r = 1; r <= lines; ++r) {
        for (int c = 1; c <= 6; ++c) {
            // Model indexes count from 0, while SetCurrent and Text take line and column from 1.
            const QModelIndex cell = view->model()->index(r - 1, c - 1);
            w.flgdProg->SetCurrent(r, c);
            view->edit(cell);
            auto *ed = qobject_cast<QLineEdit *>(view->indexWidget(cell));
            QVERIFY(ed);
            ed->setFocus();
            QCOMPARE(ed->text(), w.flgdProg->Text(r, c));
            const bool lastCell = r == lines && c == 6;
            // On the very last cell, Tab would append a line, as the Comment row of
            // tabMovesBetweenCells shows. So that cell is left by a click instead.
            if (leave == 2 && !lastCell) {
                QTest::keyClick(ed, Qt::Key_Tab);
            } else if (leave == 1) {
                w.cmdProgCheck->setFocus(Qt::MouseFocusReason);
            } else {
                const QModelIndex other = view->model()->index(r == 1 ? 1 : 0, c - 1);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(other).center());
            }
            QCoreApplication::processEvents();
            // The editor has to be closed, whichever way it was left.
            QVERIFY(!view->indexWidget(cell));
        }
    }
    shown = ProgData::GridTexts(*w.flgdProg);
    QCOMPARE(int(shown.size()), lines);
    QCOMPARE(shown, program);
    QVERIFY(!w.ProgChangeFlag());
    // No message box may be shown along the way.
    QCOMPARE(Dlg::ShownTexts(), QStringList{});
    const QString saved = m_env->path(QStringLiteral("saved.prg"));
    QCOMPARE(w.SaveFileProgAs(saved), 0);
    QFile back(saved);
    QVERIFY(back.open(QIODevice::ReadOnly));
    // The saved file must match the file that was read, byte for byte.
    QCOMPARE(back.readAll(), file);
}

// Delete, with no editor open, empties only the current cell: Operation2 is cleared, Operation1
// keeps its "5", and the change is marked.
void TstProgEdit::deleteKeyEmptiesCellAndMarksChange()
{
    ProgramWindow w;
    w.show();
    ProgData::FillGrid(*w.flgdProg, {line("MVP", "5", "R3")});
    w.flgdProg->SetCurrent(1, 3);
    w.flgdProgView->setFocus();
    QTest::keyClick(w.flgdProgView, Qt::Key_Delete);
    QCOMPARE(w.flgdProg->Text(1, 3), QString());
    QCOMPARE(w.flgdProg->Text(1, 2), QStringLiteral("5"));
    QVERIFY(w.ProgChangeFlag());
    // Down on the last line, outside the editor, appends one.
    QTest::keyClick(w.flgdProgView, Qt::Key_Down);
    QCOMPARE(w.flgdProg->Lines(), 2);
    QCOMPARE(w.flgdProg->Row(), 2);
    QCOMPARE(w.flgdProg->Col(), 1);
}

void TstProgEdit::clicks_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("col");   // the selection's first column when not whole
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("clipText");
    QTest::addColumn<bool>("copied");   // ClipCopyFlag
    QTest::addColumn<bool>("popup");
    QTest::addColumn<bool>("pasteOffered");
    QTest::newRow("right, lines, empty clipboard") << true << 1 << true << false << true << true << false;
    QTest::newRow("right, lines, text not copied here") << true << 1 << true << true << false << true << false;
    QTest::newRow("right, lines, lines copied") << true << 1 << true << true << true << true << true;
    QTest::newRow("right, one cell") << false << 1 << true << true << true << false << false;
    QTest::newRow("left, lines") << true << 1 << false << true << true << false << false;
    QTest::newRow("left, cell of column 1, lines copied") << false << 1 << false << true << true << false << true;
    QTest::newRow("left, cell of column 1, not copied") << false << 1 << false << true << false << false << false;
    QTest::newRow("left, cell of column 3, lines copied") << false << 3 << false << true << true << false << false;
}

void TstProgEdit::clicks()
{
    QFETCH(bool, whole);
    QFETCH(int, col);
    QFETCH(bool, right);
    QFETCH(bool, clipText);
    QFETCH(bool, copied);
    QFETCH(bool, popup);
    QFETCH(bool, pasteOffered);
    MainScope m;
    auto *w = qobject_cast<ProgramWindow *>(m.main.OpenProgWindow());
    ProgData::FillGrid(*w->flgdProg, lines(3));
    // The clipboard text is one tab-separated program line, or an empty string for the
    // empty-clipboard row.
    Platform::SetClipboardText(clipText ? QStringLiteral("MVP\t1\t\t\t\t") : QString());
    App().ClipCopyFlag = copied;
    if (whole)
        w->flgdProg->SetSelection(2, 1, 3, 6);
    else
        w->flgdProg->SetCurrent(2, col);
    // Every row uses the same point, so the outcome follows from the selection set just before.
    w->GridClick(right ? Qt::RightButton : Qt::LeftButton, QPoint(10, 10));
    QMenu *menu = Forms::MainPopup();
    QVERIFY(menu);
    QCOMPARE(menu->isVisible(), popup);
    if (right) {
        if (popup) {
            for (const char *item : {"mnuPopupCopy", "mnuPopupLineInsert", "mnuPopupLineDelete"})
                QVERIFY2(actionVisible(m.main, item), item);
            QCOMPARE(actionVisible(m.main, "mnuPopupPaste"), pasteOffered);
        } else {
            // A right-click on a single cell shows no popup and leaves Edit Copy disabled.
            QVERIFY(!actionEnabled(m.main, "mnuEditCopy"));
        }
    } else {
        for (QPushButton *b : {w->cmdInsLineProg, w->cmdDelLineProg, w->cmdProgLineCopy})
            QCOMPARE(b->isEnabled(), whole);
        for (const char *item : {"mnuEdit", "mnuEditCopy", "mnuEditInsert", "mnuEditLineDelete"})
            QCOMPARE(actionEnabled(m.main, item), whole);
        if (!whole) {
            QCOMPARE(w->cmdProgLinePaste->isEnabled(), pasteOffered);
            QCOMPARE(actionEnabled(m.main, "mnuEditPaste"), pasteOffered);
        }
    }
    // The popup comes from Forms::MainPopup and is hidden here, so a later row does not find it
    // still open.
    menu->hide();
}

void TstProgEdit::rightClickOnOneCellShowsNoPopup()
{
    MainScope m;
    m.main.show();
    auto *w = qobject_cast<ProgramWindow *>(m.main.OpenProgWindow());
    ProgData::FillGrid(*w->flgdProg, lines(3));
    QVERIFY(QTest::qWaitForWindowExposed(&m.main));
    // Whole lines by a click on their number; a right-click then offers the popup.
    QHeaderView *numbers = w->flgdProgView->verticalHeader();
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {},
                      QPoint(5, numbers->sectionViewportPosition(1) + numbers->sectionSize(1) / 2));
    QVERIFY(ProgEdit::WholeLines(w->Doc));
    QCOMPARE(w->flgdProg->Row(), 2);
    QVERIFY(w->cmdDelLineProg->isEnabled());
    const QRect cell = w->flgdProgView->visualRect(w->flgdProgView->model()->index(1, 2));
    QTest::mouseClick(w->flgdProgView->viewport(), Qt::RightButton, {}, cell.center());
    QVERIFY(Forms::MainPopup()->isVisible());
    Forms::MainPopup()->hide();
    QTest::mouseClick(w->flgdProgView->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(!ProgEdit::WholeLines(w->Doc));
    QTest::mouseClick(w->flgdProgView->viewport(), Qt::RightButton, {}, cell.center());
    QVERIFY(!Forms::MainPopup()->isVisible());
}

void TstProgEdit::busyWindowIgnoresClicks()
{
    MainScope m;
    m.main.show();
    auto *w = qobject_cast<ProgramWindow *>(m.main.OpenProgWindow());
    ProgData::FillGrid(*w->flgdProg, lines(3));
    QVERIFY(QTest::qWaitForWindowExposed(&m.main));
    w->flgdProg->SetCurrent(1, 1);
    w->ProgBusyFlag = true;
    const QRect cell = w->flgdProgView->visualRect(w->flgdProgView->model()->index(2, 3));
    QTest::mouseClick(w->flgdProgView->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseClick(w->flgdProgView->viewport(), Qt::RightButton, {}, cell.center());
    QCOMPARE(w->flgdProg->Row(), 1);
    QCOMPARE(w->flgdProg->Col(), 1);
    QVERIFY(!Forms::MainPopup()->isVisible());
}

// Answers are taken in order: the first one answers the close question, the second the question
// after it. With Yes and Ok but no file name queued, the file dialog is cancelled and the window
// stays open.
void TstProgEdit::closing_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<bool>("fileChosen");
    QTest::addColumn<bool>("closes");
    const int yes = int(MsgAnswer::Yes), no = int(MsgAnswer::No), cancel = int(MsgAnswer::Cancel),
              ok = int(MsgAnswer::Ok);
    QTest::newRow("unchanged") << false << Answers{} << false << true;
    QTest::newRow("No") << true << Answers{no} << false << true;
    QTest::newRow("Cancel") << true << Answers{cancel} << false << false;
    QTest::newRow("Yes, save question cancelled") << true << Answers{yes, cancel} << false << false;
    QTest::newRow("Yes, file dialog cancelled") << true << Answers{yes, ok} << false << false;
    QTest::newRow("Yes, saved") << true << Answers{yes, ok} << true << true;
}

// The window lives on the heap with WA_DeleteOnClose, and the QPointer shows whether it was
// deleted. DeleteCell stands in for a user edit that marks the program changed. The close question
// must be asked exactly once when the program changed, and not at all otherwise.
void TstProgEdit::closing()
{
    QFETCH(bool, changed);
    QFETCH(Answers, answers);
    QFETCH(bool, fileChosen);
    QFETCH(bool, closes);
    auto *w = new ProgramWindow;
    QPointer<ProgramWindow> alive(w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    ProgData::FillGrid(*w->flgdProg, {line("MVP", "5", "R3")});
    if (changed) {
        w->flgdProg->SetCurrent(1, 3);
        ProgEdit::DeleteCell(w->Doc);
    }
    for (int a : answers)
        Dlg::QueueAnswer(MsgAnswer(a));
    if (fileChosen)
        Dlg::QueueFileName(m_env->path(QStringLiteral("kept.prg")));
    QCOMPARE(w->close(), closes);
    // Deletion after close is posted, not immediate. It runs only once deferred-delete events are
    // sent, so the QPointer can be checked right after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(alive.isNull(), closes);
    QCOMPARE(Dlg::ShownTexts().count(closeQuestion()), changed ? 1 : 0);
    QCOMPARE(QFile::exists(m_env->path(QStringLiteral("kept.prg"))), fileChosen);
    // When the window closed, alive is already null and the delete does nothing. Otherwise it
    // removes the window that stayed open.
    delete alive.data();
}

// Cancel on the program window's close question stops the main window from closing. The question
// is asked once, both child windows are still there, and the main window stays visible.
void TstProgEdit::refusedCloseStopsShutDown()
{
    MainScope m;
    m.main.ShowChild(m.main.PosiForm());
    auto *w = qobject_cast<ProgramWindow *>(m.main.OpenProgWindow());
    ProgData::FillGrid(*w->flgdProg, {line("MVP", "5")});
    w->Doc.ProgChangeFlag = true;
    Dlg::QueueAnswer(MsgAnswer::Cancel);
    QVERIFY(!m.main.close());
    QCOMPARE(Dlg::ShownTexts(), QStringList{closeQuestion()});
    QCOMPARE(Forms::Named(QStringLiteral("ProgramWindow")).size(), 1);
    QVERIFY(Forms::Find(QStringLiteral("PositionWindow")));
    QVERIFY(m.main.isVisible());
}

// A check that finds errors shows the error pane and makes the frame exactly 200 taller (3000 /
// 15). A second check does not grow it again. Closing the pane brings the frame back to its first
// height.
void TstProgEdit::errorPaneGrowsOnce()
{
    MainScope m;
    m.main.resize(1000, 900);
    m.main.show();
    auto *w = qobject_cast<ProgramWindow *>(m.main.OpenProgWindow());
    QWidget *frame = w->frameWidget();
    QVERIFY(qobject_cast<QMdiSubWindow *>(frame));
    ProgData::FillGrid(*w->flgdProg, {line("ACC", "0")});
    const int h0 = frame->height();
    const int grow = 3000 / 15;
    w->programCheck();
    QVERIFY(w->ErrPaneFlag);
    QVERIFY(w->flgdPrgErrView->isVisible());
    QCOMPARE(frame->height(), h0 + grow);
    w->programCheck();
    QCOMPARE(frame->height(), h0 + grow);
    // The pane has to fit inside the window, and the grid has to end above the Save button.
    QVERIFY(w->flgdPrgErrView->geometry().bottom() < w->height());
    QVERIFY(w->flgdProgView->geometry().bottom() < w->cmdFileSaveProg->geometry().top());
    w->cmdCloseSyntaxErr_Click();
    QVERIFY(!w->ErrPaneFlag);
    QVERIFY(!w->flgdPrgErrView->isVisible());
    QCOMPARE(frame->height(), h0);

    // A maximized frame keeps its height both when the pane opens and when it closes, and
    // ErrPaneGrowFlag is left cleared.
    frame->showMaximized();
    const int hMax = frame->height();
    w->programCheck();
    QVERIFY(w->flgdPrgErrView->isVisible());
    QCOMPARE(frame->height(), hMax);
    w->cmdCloseSyntaxErr_Click();
    QCOMPARE(frame->height(), hMax);
    QVERIFY(!w->ErrPaneGrowFlag);
}

// Eleven "ACC 0" lines and one "VEL 401" are checked. Error row r holds line number r in its first
// two columns, which is checked for rows 1 to 10. Afterwards the button is enabled again, the busy
// flag is cleared and the grid can be edited.
void TstProgEdit::checkButton()
{
    ProgramWindow w;
    w.show();
    std::vector<ProgTexts> program(11, line("ACC", "0"));
    program.push_back(line("VEL", "401"));
    ProgData::FillGrid(*w.flgdProg, program);
    w.cmdProgCheck->click();
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("The error was found in the program.\r\n"
                                                           "Please try it again after correcting a program.")});
    QVERIFY(w.flgdPrgErrView->isVisible());
    for (int r = 1; r <= 10; ++r) {
        QCOMPARE(w.flgdPrgErr->index(r, 0).data().toString(), QString::number(r));
        QCOMPARE(w.flgdPrgErr->index(r, 1).data().toString(), QString::number(r));
        QCOMPARE(w.flgdPrgErr->index(r, 2).data().toString(),
                 QStringLiteral("SyntaxErr No.3 [The setting range of ACC is not correct.]"));
    }
    QCOMPARE(w.flgdPrgErr->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Program Line No."));
    QCOMPARE(w.flgdPrgErr->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Error contents"));
    QVERIFY(w.cmdProgCheck->isEnabled());
    QVERIFY(!w.ProgBusyFlag);
    QVERIFY(w.flgdProg->Editable());

    // Clears the script, so ShownTexts below holds only the messages of this check.
    Dlg::ClearScript();
    ProgData::FillGrid(*w.flgdProg, {line("LB", "60")});
    w.programCheck();
    QCOMPARE(w.flgdPrgErr->index(1, 2).data().toString(),
             QStringLiteral("SyntaxErr No.7 [The setting range of LB No. is not correct.]"));
    // Row 4 held an ACC error from the previous check and is now empty, so the old rows do not
    // survive a new check.
    QCOMPARE(w.flgdPrgErr->index(4, 2).data().toString(), QString());

    Dlg::ClearScript();
    ProgData::FillGrid(*w.flgdProg, {line("MVP", "5"), line("END")});
    // The pane is closed first, to show that a passing check does not open it again.
    w.cmdCloseSyntaxErr_Click();
    w.programCheck();
    QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("Program check - OK")});
    QVERIFY(!w.ErrPaneFlag);
    QVERIFY(!w.flgdPrgErrView->isVisible());
}

void TstProgEdit::saveWithErrors_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::newRow("stopped at the question") << false;
    QTest::newRow("saved with its errors") << true;
}

// Save As checks the program first. The first Ok dismisses the error message, and the second
// answer goes to the continue question. With Ok, the file is written and the change flag cleared;
// with Cancel, there is no file and the flag stays set. The error pane is shown in both cases.
void TstProgEdit::saveWithErrors()
{
    QFETCH(bool, goOn);
    ProgramWindow w;
    w.show();
    ProgData::FillGrid(*w.flgdProg, {line("ACC", "0")});
    w.Doc.ProgChangeFlag = true;
    Dlg::QueueAnswer(MsgAnswer::Ok);   // the errors said
    Dlg::QueueAnswer(goOn ? MsgAnswer::Ok : MsgAnswer::Cancel);
    const QString path = m_env->path(QStringLiteral("errors.prg"));
    Dlg::QueueFileName(path);
    w.ProgDataSaveAs();
    QCOMPARE(Dlg::ShownTexts(),
             (QStringList{QStringLiteral("The error was found in the program."),
                          QStringLiteral("Do you continue the processing though there is error in program?")}));
    QVERIFY(w.ErrPaneFlag);
    QVERIFY(w.flgdPrgErrView->isVisible());
    QCOMPARE(QFile::exists(path), goOn);
    QCOMPARE(w.ProgChangeFlag(), !goOn);
}

QTEST_MAIN(TstProgEdit)
#include "tst_progedit.moc"
