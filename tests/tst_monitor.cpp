// The input/output monitor: the row maps, the watch lists (notation, entry
// rules, values, files) without a window, and the window's cycle against the
// simulated controller (what reaches the line, stops, closing).
#include <QtTest>

#include "core/AppState.h"
#include "core/ItemFile.h"
#include "link/CommandFrames.h"
#include "link/CommandProcs.h"
#include "link/CommandState.h"
#include "link/Engine.h"
#include "link/Indicators.h"
#include "link/Queues.h"
#include "live/IoMap.h"
#include "live/WatchList.h"
#include "paradata/ParadataState.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "sim/SimCommands.h"
#include "sim/SimController.h"
#include "support/TestEnv.h"
#include "ui/live/MonitorWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <memory>
#include <random>

using namespace Comm;
using Watch::Kind;
using Watch::Item;
namespace Dlg = Platform::Dialogs;

// Checks the monitor at three levels: the IoMap row names and bit states, the Frames encoding and
// decoding of outputs and watch items, and the Watch entry checks with WatchList editing and file
// round trips, all without a window; then MonitorWindow driven against a SimController. For a
// window test, Rig owns the test environment, the simulator, its command model and the window.
// Each such test builds its own Rig, opens the window with its timer stopped, calls cycle() to run
// one poll, and reads rig.frames() to see what reached the line. List files a test needs are
// written with writeList before open(), because the window reads them as it opens. Messages the
// window shows are checked through Dlg::ShownTexts.
Q_DECLARE_METATYPE(Watch::Kind)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The controller on the line, the link running, the application online; the
// window opens on demand with its own timer stopped, so a test drives the
// cycles (the first would come 2 s after the opening). The window's display
// init, 10 ms after the opening, clears the lists' values; it is done at
// once here, as it always is before a first cycle, so it never lands in the
// middle of a test's cycles.
struct Rig {
    TestEnv::Scope env;
    SimController sim;
    SimCmdModel model;
    // Empty until open(). The destructor resets it before StopLink. Each open() replaces any
    // earlier window, which listsSurviveReopen relies on to see a fresh window read the saved
    // lists.
    std::unique_ptr<MonitorWindow> w;

    Rig()
    {
        App().LangOffset = 10000;
        ResetParadataState();
        Paradata().ParaSet.ParaSpAxis = 0xF;
        // The simulator is installed and attached to port 1, the same port then given to the
        // application, all before StartLink runs.
        InstallCommandSim(sim, model);
        sim.attach(1);
        App().PortNo = 1;
        Indicators::SetOnlineMode();
        StartLink();
    }
    ~Rig()
    {
        // The window is destroyed first, while the link is still running.
        w.reset();
        StopLink();
    }
    MonitorWindow &open()
    {
        w = std::make_unique<MonitorWindow>();
        // Stopping the timer keeps its interval, so cyclesAndModeCommand can still read the 2000
        // ms set for the first tick.
        w->timerInputOutput1->stop();
        w->show();
        w->TimerDispInit_Timer();
        return *w;
    }
    // Calls the timer slot directly, so a whole cycle runs before cycle() returns and frames() can
    // be read just after. The slot may restart the timer at 500 ms, so tests that drive further
    // cycles by hand stop it first.
    void cycle() { w->timerInputOutput1_Timer(); }
    // Returns the frames the simulator recorded since its last clearFrames, as Latin-1 text so
    // they compare with literals such as "0RI".
    QStringList frames() const
    {
        QStringList seen;
        for (const QByteArray &f : sim.frames())
            seen << QString::fromLatin1(f);
        return seen;
    }
};

// Reads column 1 of the first rows of a grid model and writes '.' for an empty cell, so every row
// keeps one character; an untouched output grid of 19 rows reads as 19 dots.
QString stateColumn(const MonitorWindow &w, const QStandardItemModel *m, int rows)
{
    QString s;
    for (int r = 0; r < rows; ++r)
        s += w.cell(m, r, 1).isEmpty() ? QStringLiteral(".") : w.cell(m, r, 1);
    return s;
}

// Starts at row 1 because row 0 of a WatchList is its header. Rows() counts that header, so an
// empty list gives no texts.
QStringList column(const Watch::WatchList &l, int c)
{
    QStringList t;
    for (int r = 1; r < l.Rows(); ++r)
        t << l.Text(r, c);
    return t;
}

void writeList(Kind kind, const QString &text)
{
    // QVERIFY in a void helper returns only from the helper, so a failed save is reported but the
    // calling test goes on.
    QVERIFY(ItemFile::SaveText(MonitorWindow::ListFile(kind), text));
}

} // namespace

// The slots come in three groups: row maps, watch lists without a window, and the window's cycle.
// Each _data function feeds QTest rows to the slot of the same name, and every window test builds
// its own Rig.
class TstMonitor : public QObject {
    Q_OBJECT
private slots:
    // Row maps and bits.
    void inputStates_data();
    void inputStates();
    void names_data();
    void names();
    void outputToggleKeepsHiddenBit();
    // Watch lists.
    void notation_data();
    void notation();
    void values_data();
    void values();
    void entryCheck_data();
    void entryCheck();
    void addAndDelete();
    void listFiles();
    void damagedListIsRefusedAndKept_data();
    void damagedListIsRefusedAndKept();
    void damagedListFileSurvivesTheWindow();
    void whatTheListFileTakesIsWrittenBack_data();
    void whatTheListFileTakesIsWrittenBack();
    // The window and its cycle.
    void cyclesAndModeCommand();
    void axesOneAndThree();
    void inputReadErrorStopsCycle();
    void cycleInsideAnotherExchangeWaits();
    void closeBoxWhileOutputsAwaited();
    void flagReadErrorSkipsOnlyThatList();
    void outputDoubleClicks();
    void entryMessagesAndFullList();
    void listsSurviveReopen();
    void focusThroughEveryBoxChangesNothing();
};

// ---- row maps -----------------------------------------------------------------

void TstMonitor::inputStates_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("states"); // rows 0..24
    // The seven digits after 0RI give the states of the 25 rows. All F digits light every row. The
    // model inputs {9,0,0,0,0,5,0} in cyclesAndModeCommand produce the pattern of this first row.
    QTest::newRow("9000050") << "0RI9000050\r\n" << "O--OO-O------------------";
    QTest::newRow("pause, home LS4, IN13") << "0RI0120008\r\n" << "----------------O---O---O";
    QTest::newRow("all") << "0RIFFFFFFF\r\n" << QString(25, QLatin1Char('O'));
}

void TstMonitor::inputStates()
{
    QFETCH(QString, reply);
    QFETCH(QString, states);
    IoMap::Bits in{};
    QVERIFY(Frames::DecodeBits(reply, Frames::kInDigits, in));
    QString shown;
    for (const IoMap::Row &r : IoMap::InputRows())
        shown += IoMap::StateText(r, in);
    QCOMPARE(shown, states);
}

void TstMonitor::names_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<bool>("prgMode");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("inputs, program mode")
        << false << true
        << QStringList{"STB",  "IN17", "IN18", "RES",  "IN1",   "IN2",      "IN3",      "IN4",      "IN5",
                       "IN6",  "IN7",  "IN8",  "IN9",  "IN10",  "IN11",     "IN12",     "IN13",     "IN14",
                       "IN15", "IN16", "PAUSE", "HOME LS1", "HOME LS2", "HOME LS3", "HOME LS4"};
    // Positioner mode renames the general inputs as P weights and expansion inputs. Rows 0, 3 and
    // 20 to 24 keep the same name in both modes.
    QTest::newRow("inputs, positioner mode")
        << false << false
        << QStringList{"STB",  "STOP", "GRP",  "RES",  "P1",      "P2",      "P4",      "P8",      "P10",
                       "P20",  "P40",  "P80",  "P100", "P200",    "P400",    "P800",    "EXP-IN1", "EXP-IN2",
                       "EXP-IN3", "EXP-IN4", "PAUSE", "HOME LS1", "HOME LS2", "HOME LS3", "HOME LS4"};
    // Only program mode is listed for outputs; outputToggleKeepsHiddenBit checks one positioner
    // name.
    QTest::newRow("outputs, program mode")
        << true << true
        << QStringList{"ALM",  "RDY",  "IN-P",  "OUT1",  "OUT2",  "OUT3",  "OUT4",  "OUT5",  "OUT6", "OUT7",
                       "OUT8", "OUT9", "OUT10", "OUT11", "OUT12", "OUT13", "OUT14", "OUT15", "OUT16"};
}

void TstMonitor::names()
{
    QFETCH(bool, output);
    QFETCH(bool, prgMode);
    QFETCH(QStringList, names);
    QStringList shown;
    if (output) {
        for (const IoMap::Row &r : IoMap::OutputRows())
            shown << IoMap::Name(r, prgMode);
    } else {
        for (const IoMap::Row &r : IoMap::InputRows())
            shown << IoMap::Name(r, prgMode);
    }
    QCOMPARE(shown, names);
}

void TstMonitor::outputToggleKeepsHiddenBit()
{
    // Row 7 is "OUT5" in program mode and "HOLD1" in positioner mode: data
    // digit 3, weight 1.
    const IoMap::Row &r7 = IoMap::OutputRows()[7];
    QCOMPARE(IoMap::Name(r7, true), QStringLiteral("OUT5"));
    QCOMPARE(IoMap::Name(r7, false), QStringLiteral("HOLD1"));
    QCOMPARE(r7.digit, 3);
    QCOMPARE(r7.weight, 1);

    IoMap::Bits out{}, req{};
    // The read holds 8 in its first digit. Neither of the toggled rows touches that digit, and the
    // written frame must still carry it.
    QVERIFY(Frames::DecodeBits("0RO80000\r\n", Frames::kOutDigits, out));
    QVERIFY(IoMap::RequestToggle(3, req)); // OUT1
    QVERIFY(IoMap::RequestToggle(7, req)); // HOLD1 / OUT5
    QVERIFY(IoMap::RequestToggle(7, req)); // twice before a write: once
    // Row 19 lies past the 19 output rows, 0 to 18, so this request is refused.
    QVERIFY(!IoMap::RequestToggle(19, req));
    Frames::ApplyOutputRequests(out, req);
    // ApplyOutputRequests folds req into the read bits. The frame keeps the read 8, and OUT1 and
    // OUT5 each add a 1 in the two digits after it.
    QCOMPARE(Frames::WriteOutputs(out), QStringLiteral("0WO81100"));
}

// ---- watch lists --------------------------------------------------------------

void TstMonitor::notation_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("prg");
    QTest::addColumn<int>("no");
    QTest::addColumn<QString>("prgText");
    QTest::addColumn<QString>("itemText");
    QTest::addColumn<std::optional<QString>>("frame");
    // Frames give the program and the number as two hex digits each, with 00 for a global item:
    // program 12 is 0C and variable 100 is 64. Position variables carry the axis as a single digit
    // after the program, as in 0HP644.
    QTest::newRow("global flag 3") << Kind::Flag << 0 << 3 << "(Global)" << "F3" << std::optional<QString>("0FR0003");
    QTest::newRow("flag 7 of program 12") << Kind::Flag << 12 << 7 << "12" << "f7"
                                          << std::optional<QString>("0FR0C07");
    QTest::newRow("global variable 100") << Kind::Variable << 0 << 100 << "(Global)" << "R100"
                                         << std::optional<QString>("0HR0064");
    QTest::newRow("variable 1 of program 5") << Kind::Variable << 5 << 1 << "5" << "r1"
                                             << std::optional<QString>("0HR0501");
    QTest::newRow("program 100, axis 4") << Kind::PosVariable << 100 << 4 << "100" << "Axis4"
                                         << std::optional<QString>("0HP644");
    // Axis 16 lies past the four axes, so no frame is expected.
    QTest::newRow("axis does not fit") << Kind::PosVariable << 1 << 16 << "1" << "Axis16" << std::optional<QString>();
}

void TstMonitor::notation()
{
    QFETCH(Kind, kind);
    QFETCH(int, prg);
    QFETCH(int, no);
    QFETCH(QString, prgText);
    QFETCH(QString, itemText);
    QFETCH(std::optional<QString>, frame);
    const Item item{prg, no};
    QCOMPARE(Watch::ProgText(item), prgText);
    QCOMPARE(Watch::ItemText(kind, item), itemText);
    QCOMPARE(Frames::ReadWatchItem(kind, item), frame);
    // ParseRow is checked only for items IsValid accepts. It is fed the exact texts produced
    // above, so what the list shows and what it parses must agree.
    if (Watch::IsValid(kind, item))
        QCOMPARE(Watch::ParseRow(kind, prgText, itemText), std::optional<Item>(item));
}

void TstMonitor::values_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("shown"); // empty: the reply is refused
    const Item item{1, 2};
    QTest::newRow("flag on") << Kind::Flag << "0FR01021\r\n" << "1";
    // Variables are shown as thousandths: 0x3039 = 12345 reads 12.345, and 0x9C4 = 2500 drops its
    // trailing zeros to 2.5. Negatives are 32-bit two's complement: FFFFFFF6 is -10, shown as
    // -0.01, and 80000000 is shown as -2147483.648.
    QTest::newRow("variable 12345") << Kind::Variable << "0HR010200003039\r\n" << "12.345";
    QTest::newRow("variable 2500") << Kind::Variable << "0HR0102000009C4\r\n" << "2.5";
    QTest::newRow("variable -10") << Kind::Variable << "0HR0102FFFFFFF6\r\n" << "-0.01";
    QTest::newRow("variable -500") << Kind::Variable << "0HR0102FFFFFE0C\r\n" << "-0.5";
    QTest::newRow("variable lowest") << Kind::Variable << "0HR010280000000\r\n" << "-2147483.648";
    QTest::newRow("position variable 0") << Kind::PosVariable << "0HP01200000000\r\n" << "0";
    // values() asks for program 1, item 2, which the replies name as 0102. This row answers for
    // 0103 and must be refused.
    QTest::newRow("reply for another item") << Kind::Variable << "0HR010300003039\r\n" << "";
    // G is no hex digit, so the value is refused.
    QTest::newRow("garbled value") << Kind::Variable << "0HR01020000303G\r\n" << "";
    Q_UNUSED(item);
}

void TstMonitor::values()
{
    QFETCH(Kind, kind);
    QFETCH(QString, reply);
    QFETCH(QString, shown);
    const auto v = Frames::DecodeWatchItem(kind, Item{1, 2}, reply);
    // An empty expected text stands for a refused reply, which DecodeWatchItem signals by
    // returning no value.
    QCOMPARE(v ? Watch::ValueText(kind, *v) : QString(), shown);
}

void TstMonitor::entryCheck_data()
{
    QTest::addColumn<Kind>("kind");
    // kindIndex is the chosen option: 0 global, 1 program, -1 none. For flags and variables the
    // rows bound global numbers to 1..100, program items to 1..50 and programs to 1..100. Position
    // variables take axes 1..4 on programs from 1 up.
    QTest::addColumn<int>("kindIndex");
    QTest::addColumn<QString>("prg");
    QTest::addColumn<QString>("no");
    QTest::addColumn<bool>("valid");
    QTest::newRow("global flag 100") << Kind::Flag << 0 << "" << "100" << true;
    QTest::newRow("global flag 101") << Kind::Flag << 0 << "" << "101" << false;
    QTest::newRow("global flag 0") << Kind::Flag << 0 << "" << "0" << false;
    QTest::newRow("flag 50 of program 100") << Kind::Flag << 1 << "100" << "50" << true;
    QTest::newRow("flag 51 of a program") << Kind::Flag << 1 << "3" << "51" << false;
    QTest::newRow("flag of program 0") << Kind::Flag << 1 << "0" << "5" << false;
    QTest::newRow("flag of program 101") << Kind::Flag << 1 << "101" << "5" << false;
    QTest::newRow("flag, empty number") << Kind::Flag << 0 << "" << "" << false;
    QTest::newRow("flag, no kind chosen") << Kind::Flag << -1 << "1" << "5" << false;
    QTest::newRow("variable 51 of a program") << Kind::Variable << 1 << "1" << "51" << false;
    QTest::newRow("variable, program not a number") << Kind::Variable << 1 << "1x" << "5" << false;
    QTest::newRow("position variable axis 4") << Kind::PosVariable << 0 << "7" << "4" << true;
    QTest::newRow("position variable axis 5") << Kind::PosVariable << 0 << "7" << "5" << false;
    QTest::newRow("position variable program 0") << Kind::PosVariable << 0 << "0" << "1" << false;
}

void TstMonitor::entryCheck()
{
    QFETCH(Kind, kind);
    QFETCH(int, kindIndex);
    QFETCH(QString, prg);
    QFETCH(QString, no);
    QFETCH(bool, valid);
    const auto item = Watch::CheckEntry(kind, {kindIndex, prg, no});
    QCOMPARE(item.has_value(), valid);
    // Flags carry message 1038, and variables and position variables 1037.
    // entryMessagesAndFullList expects 1037 for an empty variable number.
    QCOMPARE(Watch::Info(kind).invalidMessage, kind == Kind::Flag ? 1038 : 1037);
}

void TstMonitor::addAndDelete()
{
    TestEnv::Scope env;
    Watch::WatchList l(Kind::Flag);
    // Empty list: row 1; the last row becomes current.
    QCOMPARE(l.Add({0, 1}), Watch::WatchList::AddResult::Added);
    QCOMPARE(l.Add({0, 2}), Watch::WatchList::AddResult::Added);
    QCOMPARE(column(l, 1), (QStringList{"F1", "F2"}));
    // Header current: above the first item.
    l.SetCurrent(0);
    l.Add({0, 3});
    QCOMPARE(column(l, 1), (QStringList{"F3", "F1", "F2"}));
    // Below the current row.
    l.SetCurrent(1);
    // With row 1 current, the new item goes to row 2, between F3 and F1.
    l.Add({4, 4});
    QCOMPARE(column(l, 1), (QStringList{"F3", "f4", "F1", "F2"}));
    QCOMPARE(l.Row(), 4);

    // Full: refused whatever row is current, nothing lost.
    for (int n = 5; l.ItemCount() < Watch::kMaxItems; ++n)
        l.Add({0, n});
    const QStringList full = column(l, 1);
    for (int r : {5, 20}) {
        l.SetCurrent(r);
        QCOMPARE(l.Add({0, 99}), Watch::WatchList::AddResult::Full);
    }
    QCOMPARE(column(l, 1), full);

    // Delete: the header current removes nothing; a selection removes its
    // rows and the row above becomes current.
    l.SetCurrent(0);
    QCOMPARE(l.Delete(), Watch::WatchList::DeleteResult::HeaderCurrent);
    QCOMPARE(l.ItemCount(), 20);
    // Selecting rows 2 to 4 removes f4, F1 and F2. That leaves 17 items, with F3 and F5 on top and
    // row 1 current.
    l.SyncSelection(2, 4);
    QCOMPARE(l.Delete(), Watch::WatchList::DeleteResult::Deleted);
    QCOMPARE(column(l, 1).mid(0, 2), (QStringList{"F3", "F5"}));
    QCOMPARE(l.Row(), 1);
    while (l.ItemCount() > 0)
        QCOMPARE(l.Delete(), Watch::WatchList::DeleteResult::Deleted);
    // With no item left there is no row to delete. Present() stays true on the emptied list,
    // unlike the list whose file was missing in listFiles.
    QCOMPARE(l.Delete(), Watch::WatchList::DeleteResult::NoRow);
    QVERIFY(l.Present());
    QVERIFY(l.Items().empty());
}

void TstMonitor::listFiles()
{
    TestEnv::Scope env;
    const QString path = env.path(QStringLiteral("Vari"));
    Watch::WatchList l(Kind::Variable);
    // A missing file leaves the list as designed.
    QCOMPARE(l.Load(path).status, ItemFile::ReadResult::Status::Unreadable);
    QCOMPARE(l.Rows(), 1);
    QVERIFY(!l.Present());

    // 18 items with the values shown when the list was saved.
    QString text = QStringLiteral("\"Program No.\",\"Variable No.\",\"Value\"\r\n");
    for (int n = 1; n <= 18; ++n)
        text += QStringLiteral("\"(Global)\",\"R%1\",\"9.5\"\r\n").arg(n);
    QVERIFY(ItemFile::SaveText(path, text));
    QVERIFY(l.Load(path).ok());
    QCOMPARE(l.ItemCount(), 18);
    QVERIFY(l.Present());
    QCOMPARE(l.Text(1, 1), QStringLiteral("R1"));
    QCOMPARE(l.Text(1, 2), QString()); // stored values are never shown as current

    // What Save writes, Load reads back.
    l.SetCurrent(18);
    l.Add({7, 50});
    l.Add({0, 100});
    QVERIFY(l.Save(path));
    Watch::WatchList back(Kind::Variable);
    QVERIFY(back.Load(path).ok());
    // Only the program and item columns are compared; the value column is left out.
    QCOMPARE(column(back, 0), column(l, 0));
    QCOMPARE(column(back, 1), column(l, 1));
    QCOMPARE(back.ItemCount(), 20);
}

// A list file that is not a list whole is refused with its cause: the list
// keeps what it held, and the file is not written over until the list
// changes, so nothing the user kept in it is lost.
void TstMonitor::damagedListIsRefusedAndKept_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault");
    const QString head = QStringLiteral("\"Program No.\",\"Flag No.\",\"State\"\r\n");
    const QString row = QStringLiteral("\"(Global)\",\"F3\",\"\"\r\n");
    QTest::newRow("cut inside a text") << head + row + "\"(Global)\",\"F1"
                                       << "The file ends inside a text on its line 3.";
    QTest::newRow("cut after a closing quote") << head + row + "\"(Global)\",\"F1\""
                                               << "The file ends inside its line 3.";
    QTest::newRow("no item") << head + row + "\"(Global)\",\"F101\",\"\"\r\n"
                             << "Line 3: \"(Global)\", \"F101\" is no item of this list.";
    QTest::newRow("program 0") << head + "\"0\",\"f1\",\"\"\r\n" << "Line 2: \"0\", \"f1\" is no item of this list.";
    QTest::newRow("a field short") << head + "\"(Global)\",\"F3\"\r\n" << "Line 2 holds the wrong number of fields: 2 instead of 3.";
    QTest::newRow("header short") << QStringLiteral("\"Program No.\"\r\n") + row
                                  << "Line 1 holds the wrong number of fields: 1 instead of 3.";
    QTest::newRow("21 items") << head + row.repeated(21) << "Line 22 is beyond the list's 20 items.";
    QTest::newRow("empty file") << QString() << "The file is empty.";
    // Lines holding only whitespace count as empty.
    QTest::newRow("blank lines only") << QStringLiteral("\r\n \r\n") << "The file is empty.";
    QTest::newRow("something after a text") << head + "\"(Global)\"x,\"F3\",\"\"\r\n"
                                            << "Something follows the closing quote of a text on line 2.";
}

void TstMonitor::damagedListIsRefusedAndKept()
{
    QFETCH(QString, text);
    QFETCH(QString, fault);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    // A good file holding flag 7 of program 12 is loaded first, so the test can see that the
    // damaged load leaves that item in place.
    const QString good = env.path(QStringLiteral("good"));
    QVERIFY(ItemFile::SaveText(good, QStringLiteral("\"h\",\"h\",\"h\"\r\n\"12\",\"f7\",\"\"\r\n")));
    const QString path = env.path(QStringLiteral("Flag"));
    QVERIFY(ItemFile::SaveText(path, text));
    Watch::WatchList l(Kind::Flag);
    QVERIFY(l.Load(good).ok());
    const ItemFile::ReadResult read = l.Load(path);
    QCOMPARE(read.status, ItemFile::ReadResult::Status::Damaged);
    QCOMPARE(read.reason, fault);
    QCOMPARE(l.Items(), (std::vector<Watch::Item>{{12, 7}}));
    // A Save on the unchanged list after a refused load leaves the file alone: it decodes back to
    // the damaged text.
    QVERIFY(l.Save(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(ItemFile::Decode(f.readAll()), std::optional<QString>(text));
    f.close();
    // A list the user changes is the user's new list: it is written.
    l.Add({0, 5});
    QVERIFY(l.Save(path));
    QVERIFY(l.Load(path).ok());
    QCOMPARE(l.ItemCount(), 2);
}

// The monitor says which list file it could not read and leaves it as it
// was when it closes.
void TstMonitor::whatTheListFileTakesIsWrittenBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("flags") << int(Kind::Flag);
    QTest::newRow("variables") << int(Kind::Variable);
    QTest::newRow("position variables") << int(Kind::PosVariable);
}

// Whatever list file the list takes (items in the notations another hand
// may write, values left from a run, a few fields replaced by anything),
// its items are written so that the list reads them back equal, and
// written again the same.
void TstMonitor::whatTheListFileTakesIsWrittenBack()
{
    QFETCH(int, kind);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    const Kind k = Kind(kind);
    // The seed is fixed per kind, so every run builds the same 150 files and any failure repeats.
    std::mt19937 rng(4704 + uint(kind));
    const QStringList tokens{"(Global)", " (Global) ", "0", "7", " 12 ", "007", "101", "F0", "F3", "F101", "f51",
                             "f 7", "R7", "r3", "Axis4", "Axis5", "", "x"};
    const QString path = env.path(QStringLiteral("list")), back = env.path(QStringLiteral("back"));
    int taken = 0;
    constexpr int kFiles = 150;
    QStringList wrong;
    // The loop stops early after five failures to keep the failure message short.
    for (int i = 0; i < kFiles && wrong.size() < 5; ++i) {
        QList<QStringList> records{{"Program No.", "No.", "Value"}};
        // Each file gets 0 to 21 rows. 21 rows is past the 20-item limit, so some files are
        // refused by size alone.
        const int rows = int(rng() % 22);
        for (int r = 0; r < rows; ++r) {
            Item item;
            // Position variables always get a program from 1 to kProgMax. The others are global
            // half the time, and the number range follows the kind and the scope.
            item.prgNo = k == Kind::PosVariable || rng() % 2 ? 1 + int(rng() % Watch::kProgMax) : 0;
            item.number = 1 + int(rng() % uint(k == Kind::PosVariable ? Watch::kAxisMax
                                               : item.global() ? Watch::kGlobalMax : Watch::kLocalMax));
            QString prg = Watch::ProgText(item), text = Watch::ItemText(k, item);
            // In 1 of 4 rows, each on its own chance, the program text gets a leading space or the
            // item text gets a zero before its first digit, as in F03 or Axis04.
            if (rng() % 4 == 0)
                prg = QLatin1Char(' ') + prg;
            if (rng() % 4 == 0)
                text.insert(text.indexOf(QRegularExpression(QStringLiteral("[0-9]"))), QStringLiteral("0"));
            // The third field holds a leftover value from 0 to 999.
            records << QStringList{prg, text, QString::number(rng() % 1000)};
        }
        // Up to two fields anywhere, the header included, are then replaced by a token. Many
        // tokens are out of range or malformed, so the files exercise refusals as well as reads.
        for (int m = int(rng() % 3); m > 0; --m) {
            QStringList &rec = records[qsizetype(rng() % uint(records.size()))];
            rec[qsizetype(rng() % 3)] = tokens[qsizetype(rng() % uint(tokens.size()))];
        }
        QString text;
        for (const QStringList &rec : records)
            text += QLatin1Char('"') + rec.join(QStringLiteral("\",\"")) + QStringLiteral("\"\r\n");
        QVERIFY(ItemFile::SaveText(path, text));
        Watch::WatchList list(k);
        // Refused files are skipped; only files that Load accepts must round-trip.
        if (!list.Load(path).ok())
            continue;
        ++taken;
        // Saves what was taken, loads it into a fresh list, and saves that over the first path.
        // The second load must succeed with equal items, and the two saved texts must match.
        QVERIFY(list.Save(back));
        Watch::WatchList again(k);
        const ItemFile::ReadResult read = again.Load(back);
        QVERIFY(again.Save(path));
        if (!read.ok() || again.Items() != list.Items() || ItemFile::LoadText(path) != ItemFile::LoadText(back))
            wrong << QStringLiteral("list %1: \"%2\"").arg(i).arg(read.reason);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    // The sweep reads lists, not only refusals.
    QVERIFY2(taken > kFiles / 10, qPrintable(QString::number(taken)));
}

void TstMonitor::damagedListFileSurvivesTheWindow()
{
    Rig rig;
    const QString damaged = QStringLiteral("\"h\",\"h\",\"h\"\r\n\"(Global)\",\"R3\",\"\"\r\n");
    writeList(Kind::Flag, damaged);
    MonitorWindow &w = rig.open();
    QCOMPARE(Dlg::ShownTexts(),
             QStringList{QStringLiteral("The watch list file (%1) could not be read. It is kept as it is until you change the list.\r\n"
                                        "Line 2: \"(Global)\", \"R3\" is no item of this list.")
                             .arg(QDir::toNativeSeparators(MonitorWindow::ListFile(Kind::Flag)))});
    QCOMPARE(w.flagList->ItemCount(), 0);
    QCOMPARE(ItemFile::TimesLoaded(MonitorWindow::ListFile(Kind::Flag)), 1);   // read once, said once
    // Closing must not write the empty flag list over the unreadable file, which is still checked
    // to hold the damaged text.
    w.close();
    QFile f(MonitorWindow::ListFile(Kind::Flag));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(ItemFile::Decode(f.readAll()), std::optional<QString>(damaged));
}

// ---- the window and its cycle -------------------------------------------------

void TstMonitor::cyclesAndModeCommand()
{
    Rig rig;
    writeList(Kind::Flag, "\"h\",\"h\",\"h\"\r\n\"(Global)\",\"F3\",\"\"\r\n");
    // The simulated controller answers with these seven input digits, four axis positions and flag
    // F3 set.
    rig.model.inputs = {9, 0, 0, 0, 0, 5, 0};
    rig.model.presentPos = {100, 200, 300, 983041};
    rig.model.flags[{0, 3}] = 1;
    App().DispMmUnit = false;
    MonitorWindow &w = rig.open();
    QCOMPARE(w.timerInputOutput1->interval(), 2000);
    QVERIFY(!w.chkIgnore->isChecked());

    rig.cycle();
    // The first cycle sends the mode command, then inputs, outputs, the positions of all four
    // axes, and each watched item in list order.
    QCOMPARE(rig.frames(), (QStringList{"0CM00000", "0RI", "0RO", "0RCF", "0FR0003"}));
    QCOMPARE(stateColumn(w, w.inModel, 25), QStringLiteral("O--OO-O------------------"));
    // With DispMmUnit off, axis 1 shows its position count of 200 as it is.
    QCOMPARE(w.lblCurrentPos[1]->text(), QStringLiteral("200"));
    QCOMPARE(w.lblCurrentPos[3]->text(), QStringLiteral("0"));
    QCOMPARE(w.flagList->Text(1, 2), QStringLiteral("1"));

    // The next cycle comes 500 ms after this one, without the mode command.
    QCOMPARE(w.timerInputOutput1->interval(), 500);
    QVERIFY(w.timerInputOutput1->isActive());
    rig.sim.clearFrames();
    // The real timer drives this cycle. Waiting for four frames and then for the timer to be
    // active again waits until that cycle has ended and rescheduled.
    QTRY_VERIFY_WITH_TIMEOUT(rig.frames().size() >= 4, 3000);
    QTRY_VERIFY(w.timerInputOutput1->isActive());
    w.timerInputOutput1->stop();
    QCOMPARE(rig.frames().mid(0, 4), (QStringList{"0RI", "0RO", "0RCF", "0FR0003"}));

    // Ticking the box: the next cycle sends the mode with inputs ignored.
    w.chkIgnore->click();
    rig.sim.clearFrames();
    rig.cycle();
    // The mode frame differs from the first cycle's 0CM00000 only in its first digit, which
    // follows the box.
    QCOMPARE(rig.frames().first(), QStringLiteral("0CM10000"));
    w.close();

    // Reopened: the box shows the mode last sent, which is not sent again.
    rig.sim.clearFrames();
    MonitorWindow &again = rig.open();
    QVERIFY(again.chkIgnore->isChecked());
    rig.cycle();
    QCOMPARE(rig.frames().first(), QStringLiteral("0RI"));
}

void TstMonitor::axesOneAndThree()
{
    Rig rig;
    App().AxisNotUsed = {false, true, false, true};
    App().DispMmUnit = true;
    auto &d = Paradata().DevSetting;
    d.DevLead[0] = 6;
    d.DevPPR[0] = 400;
    d.DevLead[2] = 12;
    d.DevPPR[2] = 400;
    // Axis 0: 6667 pulses at 6 mm per 400 pulses is 100.005 mm. Axis 2: 400 pulses at 12 mm per
    // 400 pulses is 12.000 mm. Both are shown eight characters wide with three decimals.
    rig.model.presentPos = {6667, 1, 400, 1};
    MonitorWindow &w = rig.open();
    rig.cycle();
    // The position read names only the used axes: 0RC5 here, against 0RCF in cyclesAndModeCommand,
    // where all four are used.
    QCOMPARE(rig.sim.framesOf("0RC"), QStringList{"0RC5"});
    QCOMPARE(w.lblCurrentPos[0]->text(), QStringLiteral(" 100.005"));
    QCOMPARE(w.lblCurrentPos[2]->text(), QStringLiteral("  12.000"));
    // The pulse count is kept in PresentPosMoni whatever unit is displayed.
    QCOMPARE(w.PresentPosMoni[2], 400);
    // The unused axes 1 and 3 are greyed: disabled, with an E0E0E0 background and no text.
    for (int a : {1, 3}) {
        QVERIFY(!w.lblCurrentPos[a]->isEnabled());
        QCOMPARE(w.lblCurrentPos[a]->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(w.lblCurrentPos[a]->text(), QString());
    }
    QVERIFY(w.lblCurrentPos[0]->isEnabled());
}

void TstMonitor::inputReadErrorStopsCycle()
{
    Rig rig;
    MonitorWindow &w = rig.open();
    rig.cycle();
    // The first cycle ran normally. From the second cycle on, the input read gets an error reply.
    rig.model.replyFor["0RI"] = "0%%104";
    rig.sim.clearFrames();
    rig.cycle();
    // Nothing goes out after 0RI: the cycle stops at the failed read.
    QCOMPARE(rig.frames(), QStringList{"0RI"});
    QVERIFY(w.CycleStopped());
    QVERIFY(!w.timerInputOutput1->isActive());
    QVERIFY(!w.flgdInput->isEnabled());
    QVERIFY(!w.flgdOutput->isEnabled());
    QVERIFY(!w.lblCurrentPos[0]->isEnabled());
    // Output double-clicks are not recorded any more.
    w.flgdOutput_DblClick(3, 1);
    QVERIFY(!Commands().OutputWriteReq);

    // Close closes at once and saves the lists.
    w.cmdIoWinClose_Click();
    QVERIFY(!w.isVisible());
    // Both list files exist after the close, though no list holds items.
    QVERIFY(QFile::exists(MonitorWindow::ListFile(Kind::Flag)));
    QVERIFY(QFile::exists(MonitorWindow::ListFile(Kind::PosVariable)));
}

// A cycle that comes while another window's request is on the line waits
// for the next one; it neither hangs the link nor stops the monitor.
void TstMonitor::cycleInsideAnotherExchangeWaits()
{
    Rig rig;
    MonitorWindow &w = rig.open();
    rig.cycle();
    // The tick comes as the request reaches the controller, which answers
    // later still.
    rig.sim.addCommand("0AR", [&](SimController &, const QByteArray &) {
        QTimer::singleShot(0, &w, [&] { rig.cycle(); });
        return std::optional<QByteArray>("0AR");
    });
    rig.sim.addFault("0AR", {SimFault::Late, 150, {}});
    rig.sim.clearFrames();
    QVERIFY(Comm::Exchange(QStringLiteral("0AR"), 5, 1000).has_value());
    // Only 0AR reached the line: the tick sent nothing, yet the monitor is neither stopped nor
    // left without its timer.
    QCOMPARE(rig.frames(), QStringList{"0AR"});
    QVERIFY(!w.CycleStopped());
    QVERIFY(w.timerInputOutput1->isActive());
}

void TstMonitor::closeBoxWhileOutputsAwaited()
{
    Rig rig;
    MonitorWindow &w = rig.open();
    rig.model.outputs = {4, 0, 0, 0, 0};
    // Closing from inside the output read puts the close request in the middle of a cycle.
    rig.model.onFrame = [&](const QByteArray &f) {
        if (f == "0RO")
            w.close();
    };
    rig.cycle();
    QVERIFY(!w.isVisible());
    QVERIFY(w.IoWinCloseReq);
    QVERIFY(!w.timerInputOutput1->isActive());
    // The reply came, but the grids, labels and the position read stay
    // untouched.
    QCOMPARE(stateColumn(w, w.outModel, 19), QString(19, QLatin1Char('.')));
    // The cycle ends before the position read.
    QCOMPARE(rig.sim.framesOf("0RC"), QStringList());
    // The close still saved the lists.
    QVERIFY(QFile::exists(MonitorWindow::ListFile(Kind::Variable)));
}

void TstMonitor::flagReadErrorSkipsOnlyThatList()
{
    Rig rig;
    writeList(Kind::Flag, "\"h\",\"h\",\"h\"\r\n\"(Global)\",\"F1\",\"\"\r\n\"2\",\"f9\",\"\"\r\n");
    writeList(Kind::Variable, "\"h\",\"h\",\"h\"\r\n\"(Global)\",\"R1\",\"\"\r\n");
    rig.model.flags[{0, 1}] = 1;
    rig.model.flags[{2, 9}] = 1;
    rig.model.variables[{0, 1}] = 2500;
    MonitorWindow &w = rig.open();
    rig.cycle();
    QCOMPARE(column(*w.flagList, 2), (QStringList{"1", "1"}));

    rig.model.flags[{0, 1}] = 0;
    // The second flag's read now fails with an error reply, while the first flag and the variable
    // take new values.
    rig.model.replyFor["0FR0209"] = "0%%104";
    rig.model.variables[{0, 1}] = -10;
    rig.sim.clearFrames();
    rig.cycle();
    QCOMPARE(rig.frames(), (QStringList{"0RI", "0RO", "0RCF", "0FR0001", "0FR0209", "0HR0001"}));
    // The flag list keeps both old values, including F1, which the controller now reports as 0.
    // One failed item leaves the values of its whole list as they were.
    QCOMPARE(column(*w.flagList, 2), (QStringList{"1", "1"}));
    // The variable list is still read in the same cycle.
    QCOMPARE(column(*w.variableList, 2), QStringList{"-0.01"});
    // No message is shown for the failed item.
    QVERIFY(Dlg::ShownTexts().isEmpty());
    QVERIFY(w.timerInputOutput1->isActive());
    w.timerInputOutput1->stop();

    // The refused item put the application offline; the next cycle goes on.
    rig.sim.clearFrames();
    rig.cycle();
    QCOMPARE(rig.frames().mid(0, 3), (QStringList{"0RI", "0RO", "0RCF"}));
    QVERIFY(!w.CycleStopped());

    // Every item deleted: the polls send nothing.
    w.chkEditItem->click();
    for (auto *l : {w.flagList, w.variableList}) {
        while (l->ItemCount() > 0) {
            l->SetCurrent(1);
            l->Delete();
        }
    }
    w.chkEditItem->click();
    rig.model.replyFor.clear();
    rig.sim.clearFrames();
    rig.cycle();
    QCOMPARE(rig.frames(), (QStringList{"0RI", "0RO", "0RCF"}));
}

void TstMonitor::outputDoubleClicks()
{
    Rig rig;
    // Program mode gives the program-mode names checked just below.
    App().PrgModeFlag = true;
    MonitorWindow &w = rig.open();
    QCOMPARE(w.cell(w.outModel, 7, 0), QStringLiteral("OUT5"));
    QCOMPARE(w.cell(w.inModel, 1, 0), QStringLiteral("IN17"));
    rig.model.outputs = {8, 0, 0, 0, 0};
    rig.cycle();
    // OUT1, OUT5 twice, ALM, and a name cell that does nothing.
    w.flgdOutput_DblClick(3, 1);
    w.flgdOutput_DblClick(7, 1);
    w.flgdOutput_DblClick(7, 1);
    w.flgdOutput_DblClick(0, 1);
    w.flgdOutput_DblClick(5, 0);
    rig.sim.clearFrames();
    rig.cycle();
    // The write goes out first in the next cycle. The read 8 plus ALM's toggle gives C, and OUT1
    // and OUT5 give the two 1s. OUT5's second click and the name cell add nothing.
    QCOMPARE(rig.frames().mid(0, 3), (QStringList{"0WOC1100", "0RI", "0RO"}));
    // The controller's outputs now read 12 (8 + 4), then 1 in each of the next two digits.
    QCOMPARE(rig.model.outputs, (std::array<int, 5>{12, 1, 1, 0, 0}));
    // The read that follows the write shows ALM and OUT1 on, and RDY and IN-P off.
    QCOMPARE(stateColumn(w, w.outModel, 4), QStringLiteral("O--O"));
    // The request is cleared once it has been written.
    QVERIFY(!Commands().OutputWriteReq);
}

void TstMonitor::entryMessagesAndFullList()
{
    Rig rig;
    MonitorWindow &w = rig.open();
    w.chkEditItem->click();
    // Edit mode shows the entry panel and enables adding.
    QVERIFY(w.PictureFlag->isVisible());
    QVERIFY(w.cmdAddFlag->isEnabled());

    // A program item's number stops at 50.
    w.optFlag[1]->click();
    QVERIFY(w.txtPrgNo->isEnabled());
    QCOMPARE(w.txtFlagNo->maximum(), 50);
    w.txtPrgNo->setValue(12);
    w.txtFlagNo->setValue(7);
    w.cmdAddFlag->click();
    QCOMPARE(w.flagList->Text(1, 0), QStringLiteral("12"));
    QCOMPARE(w.flagList->Text(1, 1), QStringLiteral("f7"));

    // An empty number: the list's message.
    w.txtVariableNo->clear();
    w.cmdAddVariable->click();
    QCOMPARE(Dlg::ShownTexts(), QStringList{Platform::ResText(1037)});
    QCOMPARE(w.variableList->ItemCount(), 0);

    // Delete with the header current.
    w.flgdFlag->setCurrentIndex(w.flagList->index(0, 0));
    w.cmdDeleteFlag->click();
    // Messages 386 and 387 are shown together as one text.
    QCOMPARE(Dlg::ShownTexts().last(), Platform::ResLines({386, 387}));
    QCOMPARE(w.flagList->ItemCount(), 1);

    // A full list beeps and keeps its items.
    w.optFlag[0]->click();
    // The one item already there plus 19 more fills the list to 20.
    for (int n = 1; n <= 19; ++n) {
        w.txtFlagNo->setValue(n);
        w.cmdAddFlag->click();
    }
    QCOMPARE(w.flagList->ItemCount(), 20);
    // With row 5 current, the refusal does not depend on the position, and the last row still
    // holds F19.
    w.flgdFlag->setCurrentIndex(w.flagList->index(5, 1));
    w.txtFlagNo->setValue(77);
    w.cmdAddFlag->click();
    QCOMPARE(w.flagList->ItemCount(), 20);
    // The refusal beeps once.
    QCOMPARE(w.BeepCount(), 1);
    QCOMPARE(w.flagList->Text(20, 1), QStringLiteral("F19"));
}

void TstMonitor::listsSurviveReopen()
{
    Rig rig;
    // Program 100, axis 4 holds 12345, shown as 12.345.
    rig.model.posVariables[{100, 4}] = 12345;
    MonitorWindow &w = rig.open();
    // Editing: the lists are not read.
    w.chkEditItem->click();
    w.txtPHPrgNo->setValue(100);
    w.txtPVariableNo->setValue(4);
    w.cmdAddPosVariable->click();
    rig.cycle();
    QCOMPARE(rig.sim.framesOf("0HP"), QStringList());
    w.chkEditItem->click();
    rig.cycle();
    // Once editing ends, the next cycle reads the item as 0HP644.
    QCOMPARE(rig.sim.framesOf("0HP"), QStringList{"0HP644"});
    QCOMPARE(w.posVariableList->Text(1, 2), QStringLiteral("12.345"));
    w.close();

    // open() replaces the window. The new window reloads the saved list with no value until it
    // cycles, and the flag list stays empty.
    MonitorWindow &again = rig.open();
    QCOMPARE(again.posVariableList->ItemCount(), 1);
    QCOMPARE(again.posVariableList->Text(1, 1), QStringLiteral("Axis4"));
    QCOMPARE(again.posVariableList->Text(1, 2), QString());
    QVERIFY(again.posVariableList->Present());
    QCOMPARE(again.flagList->ItemCount(), 0);
}

// The focus passing through every box, list and choice of the window with
// the entry panels open changes no list nor any entry value, and the list
// files are written back as they were read.
void TstMonitor::focusThroughEveryBoxChangesNothing()
{
    Rig rig;
    // Kind(k) for k from 0 to 2 indexes both the items here and the list files.
    const std::array<QList<Item>, 3> items{QList<Item>{{0, 1}, {2, 9}, {100, 50}, {0, 100}},
                                           QList<Item>{{0, 1}, {7, 50}}, QList<Item>{{100, 4}, {1, 1}}};
    QStringList files;
    for (int k = 0; k < 3; ++k) {
        Watch::WatchList l{Kind(k)};
        for (const Item &i : items[size_t(k)])
            QVERIFY(l.Add(i) == Watch::WatchList::AddResult::Added);
        QVERIFY(l.Save(MonitorWindow::ListFile(Kind(k))));
        // The saved texts are the reference that the files must equal after the window closes.
        files << *ItemFile::LoadText(MonitorWindow::ListFile(Kind(k)));
    }
    MonitorWindow &w = rig.open();
    w.activateWindow();
    // Waits until the window is active, so keyboard focus moves through it.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.chkEditItem->click();
    w.optFlag[1]->click();
    w.txtPrgNo->setValue(37);
    w.txtFlagNo->setValue(50);
    w.txtVariableNo->setValue(100);
    w.txtPHPrgNo->setValue(100);
    w.txtPVariableNo->setValue(4);
    const std::array<QSpinBox *, 6> spins{w.txtPrgNo, w.txtFlagNo, w.txtHPrgNo,
                                          w.txtVariableNo, w.txtPHPrgNo, w.txtPVariableNo};
    // Collects every list cell with the header, the text of each spin box, and the four option and
    // check states, so any change made as focus leaves a box shows up in the comparison.
    auto shown = [&] {
        QStringList out;
        for (const Watch::WatchList *l : {w.flagList, w.variableList, w.posVariableList})
            for (int r = 0; r < l->Rows(); ++r)
                out << l->Text(r, 0) + QLatin1Char('|') + l->Text(r, 1) + QLatin1Char('|') + l->Text(r, 2);
        for (QSpinBox *s : spins)
            out << s->text();
        out << QString::number(w.optFlag[1]->isChecked()) << QString::number(w.optVariable[1]->isChecked())
            << QString::number(w.chkIgnore->isChecked()) << QString::number(w.chkEditItem->isChecked());
        return out;
    };
    const QStringList before = shown();

    w.txtPrgNo->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QList<QWidget *> targets{w.flgdFlag, w.flgdVariable, w.flgdPVariable, w.chkIgnore, w.chkEditItem};
    // Only enabled spin boxes are targets.
    for (QSpinBox *s : spins)
        if (s->isEnabled())
            targets << s;
    for (QWidget *t : targets) {
        t->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        // Focus may land on a child of the target instead of the target itself.
        QVERIFY2(QApplication::focusWidget() == t || t->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(t->objectName()));
    }
    // Moving focus away lets the last target lose focus before the comparison.
    w.cmdIoWinClose->setFocus(Qt::MouseFocusReason);
    QCOMPARE(shown(), before);
    QCOMPARE(Dlg::ShownTexts(), QStringList{});

    // Closing with the button saves the lists, and each file must equal the text it held before
    // the window opened.
    w.cmdIoWinClose->click();
    for (int k = 0; k < 3; ++k)
        QCOMPARE(*ItemFile::LoadText(MonitorWindow::ListFile(Kind(k))), files[k]);
}

QTEST_MAIN(TstMonitor)
#include "tst_monitor.moc"
