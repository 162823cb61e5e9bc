// Position and program files are read whole or refused with the line and the
// cause: swept over every byte cut, every record given twice and every record
// left out of files the program wrote, and the damage users meet through the
// windows' Open.
#include "core/AppState.h"
#include "core/ItemFile.h"
#include "paradata/ParadataState.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiCheck.h"
#include "posi/PosiCodec.h"
#include "posi/PosiFile.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "prog/ProgFile.h"
#include "prog/ProgGridModel.h"
#include "support/TestEnv.h"
#include "ui/posi/PosiFileFlows.h"
#include "ui/posi/PosiTransfer.h"
#include "ui/posi/PosiWindow.h"
#include "ui/posi/PositionRangeDialogs.h"
#include "ui/posi/VerifyResultWindow.h"
#include "ui/prog/ProgramWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <map>
#include <set>

namespace Dlg = Platform::Dialogs;
using namespace PosiField;
using Status = ItemFile::ReadResult::Status;

namespace {

QByteArray sjis(const QString &text) { return ItemFile::Encode(text); }

// The lines of a file, each with its line end.
QList<QByteArray> linesOf(const QByteArray &f)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < f.size()) {
        const qsizetype end = f.indexOf("\r\n", from);
        const qsizetype to = end < 0 ? f.size() : end + 2;
        lines << f.mid(from, to - from);
        from = to;
    }
    return lines;
}

// The number of whole lines a cut file holds when it ends right after a
// line end of the whole file; -1 when the cut lies inside a line or inside
// its line end.
int wholeLinesOfCut(const QList<QByteArray> &lines, qsizetype cut)
{
    qsizetype at = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (cut == at)
            return i;
        at += lines[i].size();
    }
    return cut == at ? int(lines.size()) : -1;
}

// The lines with each CR LF made `lineEnd`; two line ends separated by a
// bar take turns, line by line (an editor's mix).
QList<QByteArray> withLineEnds(QList<QByteArray> lines, const QByteArray &lineEnd)
{
    const QList<QByteArray> ends = lineEnd.split('|');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        lines[i].chop(2);
        lines[i] += ends[i % ends.size()];
    }
    return lines;
}

QByteArray joined(const QList<QByteArray> &lines)
{
    QByteArray f;
    for (const QByteArray &l : lines)
        f += l;
    return f;
}

// The bytes written as a new file: a file cut to nothing and written again
// makes the file system write it out at once, which the sweeps would wait
// for thousands of times.
QString freshFile(const TestEnv::Scope &env, const QString &name, const QByteArray &bytes)
{
    QFile::remove(env.path(name));
    return env.writeFile(name, bytes);
}

// ---- position files

// What a position read leaves behind: the file values and the rows held.
struct PosiRead {
    bool prgMode = false;
    std::array<QString, 4> names{};
    std::array<QString, 4> types{};
    int first = 0;
    int last = 0;
    std::map<int, PosiRecord> held;
    bool operator==(const PosiRead &) const = default;
};

PosiRead takePosiRead()
{
    const PosiState &p = Posi();
    PosiRead r{p.FilePrgMode, p.FileAxisName, p.FileAxisNewOld, p.FileFirstPosiNo, p.FileLastPosiNo, {}};
    for (int n = std::max(r.first, 0); n <= std::min(r.last, kPosiMax); ++n)
        if (p.PosiReadHeld[size_t(n)])
            r.held[n] = p.PosiDataRead[size_t(n)];
    return r;
}

// The read of a file that holds only some of the whole file's positions.
PosiRead withPositions(const PosiRead &whole, const QList<int> &numbers)
{
    PosiRead r = whole;
    r.held.clear();
    for (int n : numbers)
        r.held[n] = whole.held.at(n);
    r.first = r.held.begin()->first;
    r.last = r.held.rbegin()->first;
    return r;
}

const std::array<QString, 4> kNames{QStringLiteral("QZ42-D"), QStringLiteral("QZ30"), QStringLiteral("QZ28"), QString()};

QString commentOf(int n)
{
    switch (n % 5) {
    case 0: return {};
    case 1: return QStringLiteral("位置%1 ワーク取出し").arg(n);
    case 2: return QStringLiteral("to P%1, then back").arg(n);
    case 3: return QStringLiteral("ｶﾅ 半角 %1").arg(n);
    default: return QStringLiteral("押付け 搬送 %1 終了").arg(n);
    }
}

// Positions 3..last but 7, 8 and 20 (marked bad, so left out), as the
// check takes them over: whole numbers in every field, program mode with
// the fixed values of the fields it does not show. Axis 4 is not in use.
QByteArray ownPositionFile(bool prgMode, int last = 30)
{
    AppState &app = App();
    app.PrgModeFlag = prgMode;
    app.AxisNotUsed = {false, false, false, true};
    Paradata().DevSetting.DevNewType = {true, false, true, false};
    PosiTables::InitPosiData();
    PosiState &p = Posi();
    for (int n = 3; n <= last; ++n) {
        PosiRecord &r = p.PosiData[size_t(n)];
        for (int a = 0; a < 3; ++a) {
            r[Speed(a)] = prgMode ? 30 : 1 + (n * 37 + a) % 300;
            r[Acc(a)] = prgMode ? 1 : 1 + (n * 13 + a) % 200;
            r[Method(a)] = (n + a) % 4;
            r[Position(a)] = (n * 9973 + a * 101) % 262144;
            r[PushForce(a)] = prgMode || n % 3 ? 0 : 20 + (n + a) % 51;
            r[PushPos(a)] = prgMode ? 0 : (n * 7 + a) % 100;
        }
        r[Itpl] = prgMode ? 0 : n % 2;
        r[Out] = prgMode ? 0 : n % 16;
        r[Macro] = prgMode ? 0 : n % 21;
        r[Comment] = commentOf(n);
    }
    p.PosiErrRow.fill(false);
    for (int n : {7, 8, 20})
        p.PosiErrRow[size_t(n - 1)] = true;
    app.PosiNoStart = 3;
    app.PosiNoEnd = last;
    return sjis(PosiFile::FormatPosiFile(kNames));
}

// The position number a line of a position file begins with, or 0.
int positionOfLine(const QByteArray &line)
{
    bool ok = false;
    const int n = line.left(line.indexOf(',')).toInt(&ok);
    return ok ? n : 0;
}

QList<int> positionsOfLines(const QList<QByteArray> &lines)
{
    QList<int> numbers;
    for (const QByteArray &l : lines)
        if (const int n = positionOfLine(l))
            numbers << n;
    return numbers;
}

// How a position read ended.
struct PosiOutcome {
    Status rc = Status::Unreadable;
    PosiRead read;       // ReadOk only
    QString reason;      // otherwise: what the user is told besides the read message
    bool keptTables = true;
};

PosiOutcome readPosiBytes(const TestEnv::Scope &env, const QByteArray &bytes)
{
    PosiState &p = Posi();
    p.FileFirstPosiNo = -7;
    p.FileAxisName.fill(QStringLiteral("kept"));
    p.PosiDataRead[5][Comment] = QStringLiteral("kept");
    Dlg::ClearScript();
    PosiOutcome o;
    const ItemFile::ReadResult read = PosiFile::ReadPosiFile(freshFile(env, QStringLiteral("cut.qzd"), bytes));
    o.rc = read.status;
    if (read.ok()) {
        o.read = takePosiRead();
        return o;
    }
    o.keptTables = p.FileFirstPosiNo == -7 && p.FileAxisName[0] == QLatin1String("kept")
                   && p.PosiDataRead[5][Comment].toString() == QLatin1String("kept") && Dlg::Shown().empty();
    o.reason = read.reason;   // for a file of another kind, its own message
    return o;
}

// ---- program files

// Forty program lines of every column, comments in both scripts and with
// commas, then END.
std::vector<ProgData::ProgTexts> ownProgramLines()
{
    auto n = [](int v) { return QString::number(v); };
    std::vector<ProgData::ProgTexts> lines;
    for (int k = 1; k <= 40; ++k) {
        switch (k % 6) {
        case 0:
            lines.push_back({"MVP", n(k), "R" + n(k % 50), "I" + n(k % 8), {}, QStringLiteral("ワーク%1へ移動").arg(k)});
            break;
        case 1: lines.push_back({"TIM", "1.5", {}, {}, {}, "wait, then go"}); break;
        case 2: lines.push_back({"=", "R" + n(k), "-" + n(k * 10), {}, {}, {}}); break;
        case 3: lines.push_back({"IN", "I3", {}, {}, "F" + n(k % 16), QStringLiteral("ｾﾝｻ 確認")}); break;
        case 4: lines.push_back({"LB", n(k), {}, {}, {}, QStringLiteral("ラベル %1, 戻り先").arg(k)}); break;
        default: lines.push_back({"JMP", n(k - 1), {}, "/I" + n(k % 8), {}, {}}); break;
        }
    }
    lines.push_back({"END", {}, {}, {}, {}, QStringLiteral("終わり")});
    return lines;
}

// How a program read ended: the lines read, or what the message says.
struct ProgOutcome {
    Status rc = Status::Unreadable;
    std::vector<ProgData::ProgTexts> lines;
    QString reason;      // the message's line besides the read message, or the kind's message
    bool kept = false;
};

ProgOutcome readProgBytes(const TestEnv::Scope &env, const QByteArray &bytes)
{
    Dlg::ClearScript();
    const std::vector<ProgData::ProgTexts> kept{{}, {QStringLiteral("kept")}};
    ProgOutcome o;
    o.lines = kept;
    const ItemFile::ReadResult read = ProgFile::OpenProgFile(freshFile(env, QStringLiteral("cut.prg"), bytes), o.lines);
    o.rc = read.status;
    if (read.ok())
        return o;
    o.kept = o.lines == kept && Dlg::Shown().empty();
    o.reason = read.reason;   // for a file of another kind, its own message
    return o;
}

// What a sweep found: how many variants of how many failed, how many of
// them read as another file, and the first few.
QString failed(const QStringList &failures, int variants)
{
    const QString other = QStringLiteral("read as another file");
    const auto silent = std::count_if(failures.begin(), failures.end(), [&](const QString &f) { return f.endsWith(other); });
    QStringList first = failures.filter(other).mid(0, 4) + failures.mid(0, 4);
    first.removeDuplicates();
    return QStringLiteral("%1 of %2 variants, %3 of them %4: ").arg(failures.size()).arg(variants).arg(silent).arg(other)
           + first.join(QStringLiteral("; "));
}

void addDamagedPositionRows(bool samplesOnly);

} // namespace

class TstPosiProgFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv::Scope> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv::Scope>();
        App().LangOffset = 10000;
    }
    void cleanup() { env.reset(); }

    void positionFileReadWholeOrRefused_data();
    void positionFileReadWholeOrRefused();
    void programFileReadWholeOrRefused();
    void lineEndVariantsReadAlike_data();
    void lineEndVariantsReadAlike();
    void positionValuesTheWindowMarksStillOpen_data();
    void positionValuesTheWindowMarksStillOpen();
    void positionFileWrittenAsReadReadsBackEqual();
    void heldValuesThePositionCannotTakeOpenMarked_data();
    void heldValuesThePositionCannotTakeOpenMarked();
    void damagedPositionFileRefusedWithItsReason_data() { addDamagedPositionRows(false); }
    void damagedPositionFileRefusedWithItsReason();
    void damagedPositionFileOpenKeepsTheWindow_data() { addDamagedPositionRows(true); }
    void damagedPositionFileOpenKeepsTheWindow();
    void damagedProgramFileOpenKeepsTheWindow_data();
    void damagedProgramFileOpenKeepsTheWindow();
};

void TstPosiProgFiles::positionFileReadWholeOrRefused_data()
{
    QTest::addColumn<bool>("prgMode");
    QTest::addColumn<bool>("withTypes");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("positioner mode") << false << true << QByteArray("\r\n");
    QTest::newRow("program mode") << true << true << QByteArray("\r\n");
    QTest::newRow("positioner mode, no type record") << false << false << QByteArray("\r\n");
    QTest::newRow("program mode, no type record") << true << false << QByteArray("\r\n");
    QTest::newRow("positioner mode, LF line ends") << false << true << QByteArray("\n");
    QTest::newRow("positioner mode, CR line ends") << false << true << QByteArray("\r");
    QTest::newRow("positioner mode, CR LF and LF line ends") << false << true << QByteArray("\r\n|\n");
    QTest::newRow("program mode, LF and CR line ends") << true << true << QByteArray("\n|\r");
}

// A file the program wrote, cut at every byte, reads as the whole file or is
// refused with a reason; so does every record given twice or left out. A
// position file holds no count of its positions: a file cut right after a
// line end reads as the positions it holds, but one cut after a record's
// closing quote or between its CR and LF is refused; one without a position
// line reads without that position. A file without its type record is of
// the layout before there were types. Files whose line ends an editor made
// LF or CR alone, or mixed, are swept alike.
void TstPosiProgFiles::positionFileReadWholeOrRefused()
{
    QFETCH(bool, prgMode);
    QFETCH(bool, withTypes);
    QFETCH(QByteArray, lineEnd);
    QByteArray file = ownPositionFile(prgMode);
    constexpr int kTypeLine = 3;   // 0-based
    if (!withTypes)
        file = joined(linesOf(file).mid(0, kTypeLine) + linesOf(file).mid(kTypeLine + 1));
    const QList<QByteArray> lines = withLineEnds(linesOf(file), lineEnd);
    file = joined(lines);
    const int head = withTypes ? 4 : 3;

    const PosiOutcome whole = readPosiBytes(*env, file);
    QCOMPARE(whole.rc, Status::Ok);
    QCOMPARE(whole.read.prgMode, prgMode);
    QCOMPARE(whole.read.names, kNames);
    QCOMPARE(whole.read.types, withTypes ? (std::array<QString, 4>{"NEW", "OLD", "NEW", "NEW"}) : (std::array<QString, 4>{"OLD", "OLD", "OLD", "OLD"}));
    QCOMPARE(whole.read.held.size(), size_t(25));
    for (const auto &[n, r] : whole.read.held) {
        const PosiRecord &written = Posi().PosiData[size_t(n)];
        for (int f = 1; f < Comment; ++f)
            QCOMPARE(r[f].val(), written[f].val());
        QCOMPARE(r[Comment].toString(), written[Comment].toString());
    }

    int exempt = 0;
    int variants = 0;
    QStringList failures;
    auto check = [&](const QString &what, const QByteArray &bytes, const std::optional<PosiRead> &readsAs) {
        ++variants;
        const PosiOutcome o = readPosiBytes(*env, bytes);
        if (o.rc == Status::Ok) {
            if (!readsAs || o.read != *readsAs)
                failures << what + QStringLiteral(": read as another file");
        } else if (o.reason.trimmed().isEmpty()) {
            failures << what + QStringLiteral(": refused without a reason");
        } else if (!o.keptTables) {
            failures << what + QStringLiteral(": refused, but the tables changed");
        }
    };

    for (qsizetype cut = 0; cut <= file.size(); ++cut) {
        const int held = wholeLinesOfCut(lines, cut);
        std::optional<PosiRead> readsAs;
        if (held > head) {
            readsAs = withPositions(whole.read, positionsOfLines(lines.mid(0, held)));
            if (held < lines.size())
                ++exempt;
        }
        check(QStringLiteral("cut at byte %1").arg(cut), file.left(cut), readsAs);
    }
    QVERIFY(exempt > 0);
    for (int i = 0; i < lines.size(); ++i) {
        QList<QByteArray> twice = lines;
        twice.insert(i, lines[i]);
        check(QStringLiteral("line %1 given twice").arg(i + 1), joined(twice), std::nullopt);
        QList<QByteArray> without = lines;
        without.removeAt(i);
        std::optional<PosiRead> readsAs;
        if (i >= head) {
            QList<int> numbers = positionsOfLines(lines);
            numbers.removeOne(positionOfLine(lines[i]));
            readsAs = withPositions(whole.read, numbers);
        } else if (withTypes && i == kTypeLine) {
            readsAs = whole.read;
            readsAs->types.fill(QStringLiteral("OLD"));
        }
        check(QStringLiteral("line %1 left out").arg(i + 1), joined(without), readsAs);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failed(failures, variants)));
}

// The same for a program file: its count says how many lines it holds, so
// only a cut of its last line end reads, and reads whole.
void TstPosiProgFiles::programFileReadWholeOrRefused()
{
    const std::vector<ProgData::ProgTexts> own = ownProgramLines();
    const QByteArray file = sjis(ProgFile::FormatProgFile(own));
    const QList<QByteArray> lines = linesOf(file);
    const ProgOutcome whole = readProgBytes(*env, file);
    QCOMPARE(whole.rc, Status::Ok);
    QCOMPARE(std::vector<ProgData::ProgTexts>(whole.lines.begin() + 1, whole.lines.end()), own);

    int variants = 0;
    QStringList failures;
    auto check = [&](const QString &what, const QByteArray &bytes, bool mayRead) {
        ++variants;
        const ProgOutcome o = readProgBytes(*env, bytes);
        if (o.rc == Status::Ok) {
            if (!mayRead || o.lines != whole.lines)
                failures << what + QStringLiteral(": read as another file");
        } else if (o.reason.trimmed().isEmpty()) {
            failures << what + QStringLiteral(": refused without a reason");
        } else if (!o.kept) {
            failures << what + QStringLiteral(": refused, but the lines changed or more than one message");
        }
    };
    for (qsizetype cut = 0; cut <= file.size(); ++cut)
        check(QStringLiteral("cut at byte %1").arg(cut), file.left(cut), cut >= file.size() - 2);
    for (int i = 0; i < lines.size(); ++i) {
        QList<QByteArray> twice = lines;
        twice.insert(i, lines[i]);
        check(QStringLiteral("line %1 given twice").arg(i + 1), joined(twice), false);
        QList<QByteArray> without = lines;
        without.removeAt(i);
        check(QStringLiteral("line %1 left out").arg(i + 1), joined(without), false);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failed(failures, variants)));
}

void TstPosiProgFiles::lineEndVariantsReadAlike_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<int>("chop");             // bytes cut off the end then
    QTest::addColumn<QByteArray>("append");    // and what is added
    QTest::addColumn<bool>("positionsRead");   // else refused as cut on its last line
    QTest::newRow("LF") << QByteArray("\r\n") << QByteArray("\n") << 0 << QByteArray() << true;
    QTest::newRow("CR") << QByteArray("\r\n") << QByteArray("\r") << 0 << QByteArray() << true;
    // Lines with an empty comment (the last one too) end in LF, the others in CR LF.
    QTest::newRow("mixed") << QByteArray("\"\"\r\n") << QByteArray("\"\"\n") << 0 << QByteArray() << true;
    QTest::newRow("trailing blank line") << QByteArray() << QByteArray() << 0 << QByteArray("\r\n") << true;
    QTest::newRow("trailing blank lines") << QByteArray() << QByteArray() << 0 << QByteArray("\r\n \r\n\r\n") << true;
    QTest::newRow("end mark after the last line end") << QByteArray() << QByteArray() << 0 << QByteArray("\x1a") << true;
    QTest::newRow("blanks after the last line end") << QByteArray() << QByteArray() << 0 << QByteArray("  ") << true;
    QTest::newRow("no last line end") << QByteArray() << QByteArray() << 2 << QByteArray() << false;
    QTest::newRow("last line end cut to its CR") << QByteArray() << QByteArray() << 1 << QByteArray() << false;
    QTest::newRow("end mark right after the last quote") << QByteArray() << QByteArray() << 2 << QByteArray("\x1a") << false;
    QTest::newRow("LF, no last line end") << QByteArray("\r\n") << QByteArray("\n") << 1 << QByteArray() << false;
    QTest::newRow("CR, no last line end") << QByteArray("\r\n") << QByteArray("\r") << 1 << QByteArray() << false;
}

// Line ends other than CR LF, and what editors leave after the last line,
// read as the file written. A position file holds no count of its
// positions, so one whose last line end is missing or cut to its CR was
// cut and is refused; a program file has its count and reads.
void TstPosiProgFiles::lineEndVariantsReadAlike()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(int, chop);
    QFETCH(QByteArray, append);
    QFETCH(bool, positionsRead);
    auto variant = [&](QByteArray f) {
        if (!from.isEmpty())
            f.replace(from, to);
        f.chop(chop);
        return f + append;
    };
    const QByteArray posi = ownPositionFile(false);
    const PosiOutcome whole = readPosiBytes(*env, posi);
    const PosiOutcome changed = readPosiBytes(*env, variant(posi));
    if (positionsRead) {
        QCOMPARE(changed.reason, QString());
        QCOMPARE(changed.rc, Status::Ok);
        QVERIFY(changed.read == whole.read);
    } else {
        QCOMPARE(changed.reason, QStringLiteral("The file ends inside its line %1.").arg(linesOf(posi).size()));
        QCOMPARE(changed.rc, Status::Damaged);
        QVERIFY(changed.keptTables);
    }

    const QByteArray prog = sjis(ProgFile::FormatProgFile(ownProgramLines()));
    const ProgOutcome wholeProg = readProgBytes(*env, prog);
    const ProgOutcome changedProg = readProgBytes(*env, variant(prog));
    QCOMPARE(changedProg.reason, QString());
    QCOMPARE(changedProg.rc, Status::Ok);
    QCOMPARE(changedProg.lines, wholeProg.lines);
}

void TstPosiProgFiles::positionValuesTheWindowMarksStillOpen_data()
{
    QTest::addColumn<bool>("prgMode");
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("read");
    QTest::newRow("speed beyond every actuator") << false << int(Speed(0)) << QByteArray("\" 9999\"") << 9999.0;
    QTest::newRow("speed 0") << false << int(Speed(1)) << QByteArray("\" 0\"") << 0.0;
    QTest::newRow("acceleration in tenths") << false << int(Acc(0)) << QByteArray("\" 1.5\"") << 1.5;
    QTest::newRow("acceleration 0") << false << int(Acc(2)) << QByteArray("\" 0\"") << 0.0;
    QTest::newRow("method 7, positioner mode") << false << int(Method(0)) << QByteArray("\" 7\"") << 7.0;
    QTest::newRow("negative position") << false << int(Position(0)) << QByteArray("\"-5\"") << -5.0;
    QTest::newRow("position beyond 18 bits") << true << int(Position(1)) << QByteArray("\" 262144\"") << 262144.0;
    QTest::newRow("push force 15") << false << int(PushForce(0)) << QByteArray("\" 15\"") << 15.0;
    QTest::newRow("output 16, bare") << false << int(Out) << QByteArray("16") << 16.0;
    QTest::newRow("macro 21 with a plus") << false << int(Macro) << QByteArray("\"+21\"") << 21.0;
    QTest::newRow("interpolation -1") << false << int(Itpl) << QByteArray("\"-1\"") << -1.0;
    QTest::newRow("method 3, program mode") << true << int(Method(2)) << QByteArray("\" 3\"") << 3.0;
    QTest::newRow("speed in tenths") << false << int(Speed(0)) << QByteArray("\" 12.5\"") << 12.5;
    QTest::newRow("method 2.5") << false << int(Method(1)) << QByteArray("\" 2.5\"") << 2.5;
    QTest::newRow("push force -.4") << false << int(PushForce(2)) << QByteArray("\"-.4\"") << -0.4;
    QTest::newRow("position in tenths") << false << int(Position(2)) << QByteArray("\" 100.5\"") << 100.5;
    QTest::newRow("position in tenths, program mode") << true << int(Position(0)) << QByteArray("\" 100.5\"") << 100.5;
    QTest::newRow("output beyond 32 bits") << false << int(Out) << QByteArray("\" 4294967296\"") << 4294967296.0;
    QTest::newRow("acceleration of 16 digits") << false << int(Acc(1)) << QByteArray("\" 1000000000000000\"") << 1e15;
    QTest::newRow("acceleration 0.00001") << false << int(Acc(1)) << QByteArray("\" 0.00001\"") << 0.00001;
    QTest::newRow("macro with a fraction past a double's digits") << false << int(Macro) << QByteArray("\" 3.00000000000000000001\"") << 3.0;
    QTest::newRow("speed in tenths, program mode (not shown)") << true << int(Speed(1)) << QByteArray("\" 12.5\"") << 12.5;
}

// A number of its field's kind opens as it stands, in or out of the
// editor's range, whole or not: the window's check marks what the position
// cannot take.
void TstPosiProgFiles::positionValuesTheWindowMarksStillOpen()
{
    QFETCH(bool, prgMode);
    QFETCH(int, field);
    QFETCH(QByteArray, value);
    QFETCH(double, read);
    QList<QByteArray> lines = linesOf(ownPositionFile(prgMode));
    QList<QByteArray> fields = lines[5].split(',');   // position 4, no comma in its comment
    QCOMPARE(fields.size(), 29);
    fields[field] = value;
    lines[5] = fields.join(',');
    const PosiOutcome o = readPosiBytes(*env, joined(lines));
    QCOMPARE(o.reason, QString());
    QCOMPARE(o.rc, Status::Ok);
    QCOMPARE(o.read.held.at(4)[field].val(), read);
}

// ---- what the writer writes, the reader reads

namespace {

// A number as a file may hold it: any sign, leading zeros, up to 22 digits
// before and after the point, blanks around it.
QByteArray randomNumberText(QRandomGenerator &rnd)
{
    auto digits = [&](int n) {
        QByteArray d;
        for (int i = 0; i < n; ++i)
            d += char('0' + rnd.bounded(10));
        return d;
    };
    const int whole = rnd.bounded(4) == 0 ? rnd.bounded(23) : rnd.bounded(7);
    const int fraction = rnd.bounded(3) == 0 ? rnd.bounded(23) : rnd.bounded(4);
    QByteArray t = QByteArrayList{"", " ", "  "}[rnd.bounded(3)] + QByteArrayList{"", "+", "-", "-"}[rnd.bounded(4)];
    t += digits(whole);
    if (fraction > 0 || whole == 0)
        t += "." + digits(std::max(fraction, whole == 0 ? 1 : 0));
    return t + QByteArrayList{"", " "}[rnd.bounded(2)];
}

// The exact numbers of a read, field by field, with the comments.
std::map<int, QStringList> exactValues(const std::map<int, PosiRecord> &held)
{
    std::map<int, QStringList> values;
    for (const auto &[n, r] : held) {
        QStringList v;
        for (int f = 1; f < Comment; ++f) {
            const auto d = r[f].exact();
            v << (d ? Num::Plain(*d) : QStringLiteral("no number ") + r[f].toString());
        }
        v << r[Comment].toString();
        values[n] = v;
    }
    return values;
}

} // namespace

// Whatever the position reader takes, the writer writes so that the reader
// reads it back equal: every number exactly (no rounding to 15 digits, no
// exponent, which the reader would refuse), quoted or bare, and every
// comment. Swept over files of random numbers of every form a file may
// hold, the ends of the range among them.
void TstPosiProgFiles::positionFileWrittenAsReadReadsBackEqual()
{
    QRandomGenerator rnd(47);
    const QList<QByteArray> edges{"\" 1000000000000000\"", "\" 0.00001\"", "\" 1.2345678901234567\"", "\"-.4\"", "\"-0\"",
                                  "\" 99999999999999999999.99999\"", "1.5", "-0.000", "\"+007.250\"", "1e2"};
    for (int round = 0; round < 40; ++round) {
        const bool prgMode = round % 4 == 3;
        QList<QByteArray> lines = linesOf(ownPositionFile(prgMode, 12)).mid(0, 4);
        for (int n = 1; n <= 40; ++n) {
            QByteArrayList fields{QByteArray::number(n)};
            for (int f = 1; f < Comment; ++f) {
                QByteArray t = rnd.bounded(8) == 0 ? edges[rnd.bounded(edges.size())] : "\"" + randomNumberText(rnd) + "\"";
                // A program-mode file holds only moves the grid can show.
                if (prgMode && f <= 24 && (f - 1) % 6 == 2)
                    t = "\" " + QByteArray::number(rnd.bounded(4)) + "\"";
                if (t == "1e2")   // no number as the files write them: the read would refuse the file
                    t = "\" 100\"";
                fields << (rnd.bounded(10) == 0 ? t.replace("\"", "").trimmed() : t);
            }
            fields << sjis("\"" + commentOf(n) + "\"");
            lines << fields.join(',') + "\r\n";
        }
        const QByteArray file = joined(lines);
        const PosiOutcome first = readPosiBytes(*env, file);
        QVERIFY2(first.rc == Status::Ok, qPrintable(first.reason));

        // The data as held, written again.
        PosiState &p = Posi();
        for (const auto &[n, r] : first.read.held)
            p.PosiData[size_t(n)] = r;
        p.PosiErrRow.fill(false);
        App().PrgModeFlag = first.read.prgMode;
        App().PosiNoStart = first.read.first;
        App().PosiNoEnd = first.read.last;
        const PosiOutcome again = readPosiBytes(*env, sjis(PosiFile::FormatPosiFile(first.read.names)));
        QVERIFY2(again.rc == Status::Ok, qPrintable(again.reason));
        QCOMPARE(again.read.prgMode, first.read.prgMode);
        QCOMPARE(again.read.names, first.read.names);
        QCOMPARE(again.read.first, first.read.first);
        QCOMPARE(again.read.last, first.read.last);
        QCOMPARE(exactValues(again.read.held), exactValues(first.read.held));
    }
}

// ---- values the position cannot take, through the windows

namespace {

// The PC's actuators on every axis: 28L-100, lead 6, 400 pulses a turn
// (0.015 mm a pulse).
void setPcActuators()
{
    App().AxisNotUsed = {false, false, false, false};
    auto &p = Paradata();
    for (size_t a = 0; a < 4; ++a) {
        p.DevSetting.DevSize[a] = QStringLiteral(" 28");
        p.DevSetting.DevSpeed[a] = QStringLiteral("L");
        p.DevSetting.DevStroke[a] = 100;
        p.DevSetting.DevLead[a] = 6;
        p.DevSetting.DevPPR[a] = 400;
        p.DevSetting.DevNewType[a] = true;
        p.MaxPulse[a] = 6666;
        p.MaxMm[a] = 99.99;
        p.MaxSpeed[a] = 300;
    }
}

// One field of a position line, as a file may hold it.
struct Probe {
    int field;
    QByteArray text;
};

// A position file of the PC's actuators whose position k + 1 holds probe k
// and in every other field a value the check passes (an absolute move in
// program mode).
QByteArray probeFile(bool prgMode, const QList<Probe> &probes)
{
    App().PrgModeFlag = prgMode;
    App().PosiNoStart = 1;
    App().PosiNoEnd = 0;   // the head records alone
    QByteArray f = sjis(PosiFile::FormatPosiFile(PosiFile::DeviceNamesOfSetting()));
    for (qsizetype k = 0; k < probes.size(); ++k) {
        QByteArrayList fields{QByteArray::number(k + 1)};
        for (int a = 0; a < 4; ++a)
            fields << "\" 30\"" << "\" 10\"" << (prgMode ? "\" 1\"" : "\" 0\"") << "\" 0\"" << "\" 0\"" << "\" 0\"";
        fields << "\" 0\"" << "\" 0\"" << "\" 0\"" << "\"\"";
        fields[probes[k].field] = probes[k].text;
        f += fields.join(',') + "\r\n";
    }
    return f;
}

// The fields each position's check window marks, by position number.
using Marked = std::map<int, std::set<int>>;
void watchCheckWindow(Marked &marked)
{
    Dlg::PushModalHandler([&marked](QDialog &d) {
        const QStandardItemModel &m = static_cast<VerifyResultWindow &>(d).model;
        marked.clear();
        for (int r = 2; r < m.rowCount(); ++r)
            for (int c = 1; c <= 27; ++c)
                if (m.item(r, c)->text() == QLatin1String("X"))
                    marked[m.item(r, 0)->text().toInt()].insert(c);
        return int(QDialog::Accepted);
    });
}

} // namespace

void TstPosiProgFiles::heldValuesThePositionCannotTakeOpenMarked_data()
{
    QTest::addColumn<bool>("prgMode");
    QTest::addColumn<bool>("mm");
    QTest::newRow("positioner mode, pulses") << false << false;
    QTest::newRow("positioner mode, millimetres") << false << true;
    QTest::newRow("program mode, pulses") << true << false;
    QTest::newRow("program mode, millimetres") << true << true;
}

// Over every field the check reads, a number the position cannot take as
// it stands (a fraction; in the acceleration, kept in tens of ms, a
// fraction of its tens; one finer than a double tells too) opens: the grid
// shows it as held and the check names exactly that cell, so the save and
// the write refuse it. A whole number, in any form a file may hold it,
// opens and passes as before and is what the write sends.
void TstPosiProgFiles::heldValuesThePositionCannotTakeOpenMarked()
{
    QFETCH(bool, prgMode);
    QFETCH(bool, mm);
    setPcActuators();
    App().DispMmUnit = mm;
    QList<int> fields;
    for (int f = 1; f < Comment; ++f)
        if (!prgMode || (f <= 24 && (f - 1) % 6 == 3))
            fields << f;
    const QList<QByteArray> fractions{"\" 12.5\"", "\" 2.5\"", "\"-.4\"", "\" 0.5\"", "\" 100.5\"", "\" 0.00001\"",
                                      "\" 1.2345678901234567\"", "\" 20.000000000000000001\"", "\"+3.75\"", "20.5"};
    QList<Probe> probes;
    for (int f : fields)
        for (const QByteArray &t : fractions)
            probes.push_back({f, t});

    const QString path = env->writeFile(QStringLiteral("held.qzd"), probeFile(prgMode, probes));
    const QByteArray written = probeFile(prgMode, probes);
    Dlg::ClearScript();
    Dlg::QueueFileName(path);
    QCOMPARE(PosiFileFlows::PosidataFileOpenProc(), 0);
    QCOMPARE(Dlg::ShownTexts(), QStringList());
    const PosiGridModel &g = PosiGrid::Grid();
    QCOMPARE(g.Rows(), int(probes.size()) + 2);
    Marked expected;
    for (qsizetype k = 0; k < probes.size(); ++k) {
        const int f = probes[k].field;
        expected[int(k) + 1] = {f};
        // Shown as held: every digit, the acceleration in ms.
        if ((f - 1) % 6 != 3 || f > 24) {
            const auto held = Num::ExactOf(QString::fromLatin1(probes[k].text).remove(QLatin1Char('"')));
            QCOMPARE(g.Text(int(k) + 2, f), Num::Plain(held->scaled((f - 1) % 6 == 1 && f <= 24 ? 1 : 0)));
        }
    }

    // The save: the check names each cell, nothing is written.
    Marked marked;
    watchCheckWindow(marked);
    QCOMPARE(PosiFileFlows::PosidataSaveToFile(), 1);
    QCOMPARE(marked, expected);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), written);
    file.close();

    // The write: refused at the check, before anything is asked or sent.
    marked.clear();
    Dlg::ClearScript();
    Dlg::PushModalHandler([&](QDialog &d) {
        auto &dlg = static_cast<PositionRangeDialogBase &>(d);
        dlg.txtStartPosiNo->setText(QStringLiteral("1"));
        dlg.txtEndPosiNo->setText(QString::number(probes.size()));
        dlg.cmdSelectPosiOk->click();
        return dlg.result();
    });
    watchCheckWindow(marked);
    PosiTransfer::PosidataLoadtoCtProc();
    QCOMPARE(marked, expected);
    QCOMPARE(Dlg::ShownTexts(), QStringList());

    // Whole numbers within range, in the forms a file may hold them, pass
    // and are kept and sent as they stand.
    auto valid = [](int f) {
        static const int kAxis[6] = {25, 15, 2, 120, 35, 50};   // the acceleration in tens of ms
        return f == Itpl ? 1 : f == Out ? 7 : f == Macro ? 12 : kAxis[(f - 1) % 6];
    };
    const QList<QByteArray> forms{"\" %1\"", "\" %1.000\"", "\"+%1\"", "\" 0%1\"", "%1", "\"%1.\""};
    probes.clear();
    for (int f : fields)
        for (const QByteArray &form : forms)
            probes.push_back({f, QString::fromLatin1(form).arg(valid(f)).toLatin1()});
    const QString wholePath = env->writeFile(QStringLiteral("whole.qzd"), probeFile(prgMode, probes));
    Dlg::ClearScript();
    Dlg::QueueFileName(wholePath);
    QCOMPARE(PosiFileFlows::PosidataFileOpenProc(), 0);
    App().PosiNoStart = 1;
    App().PosiNoEnd = int(probes.size());
    QCOMPARE(PosiCheck::CheckGridPositions(), 0);
    for (qsizetype k = 0; k < probes.size(); ++k) {
        const int f = probes[k].field;
        const PosiRecord &r = Posi().PosiData[size_t(k + 1)];
        QCOMPARE(r[f].val(), double(valid(f)));
        const auto sent = PosiCodec::DecodeBlock(PosiCodec::EncodeBlock(r));
        QVERIFY(sent);
        QCOMPARE((*sent)[f].val(), double(valid(f)));
    }
}

// ---- through the windows' Open

namespace {

// The line of `lines` with `from` replaced once, the file joined again.
QByteArray replacedInLine(QList<QByteArray> lines, int i, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = lines[i].indexOf(from);
    if (at < 0)
        qFatal("no %s on line %d", from.constData(), i + 1);
    lines[i].replace(at, from.size(), to);
    return joined(lines);
}

// The file with field `field` (0 = the position number) of line i given as
// `value`; no field of that line may hold a comma.
QByteArray withField(QList<QByteArray> lines, int i, int field, const QByteArray &value)
{
    QList<QByteArray> fields = lines[i].split(',');
    if (fields.size() != 29)
        qFatal("line %d holds a comma in a text", i + 1);
    fields[field] = value;
    lines[i] = fields.join(',');
    return joined(lines);
}

// Damaged position files: the mode of the window, the file, and the line
// the read message adds; with `samplesOnly` the damage of the issue's
// samples alone.
void addDamagedPositionRows(bool samplesOnly)
{
    QTest::addColumn<bool>("prgMode");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("fault");
    auto row = [samplesOnly](const char *name, bool prgMode, const QByteArray &file, const QString &fault, bool sample) {
        if (sample || !samplesOnly)
            QTest::newRow(name) << prgMode << file << fault;
    };
    TestEnv::Scope scope;
    // Twelve positions, 3..16 but 7 and 8, on lines 5..16 (indexes 4..15);
    // the comments of 3 and 4 hold no comma.
    const QByteArray own = ownPositionFile(false, 16);
    const QByteArray ownPrg = ownPositionFile(true, 16);
    const QList<QByteArray> lines = linesOf(own);
    const qsizetype line5 = own.indexOf("\r\n3,") + 2;
    row("12 positions cut after the comma before position 3's comment", false, own.left(line5 + lines[4].lastIndexOf(",\"") + 1),
        "The file ends inside its line 5.", true);
    row("cut after the closing quote of position 3's speed", false, own.left(line5 + lines[4].indexOf("\",") + 1),
        "The file ends inside its line 5.", true);
    row("a text cut inside its quotes while the file goes on", false, replacedInLine(lines, 5, sjis(QStringLiteral("搬送 4 終了\"")), sjis(QStringLiteral("搬"))),
        "The text on line 6 is not closed.", true);
    row("a closing quote lost", false, replacedInLine(lines, 5, "\",\"", ",\""),
        "Something follows the closing quote of a text on line 6.", true);
    row("position number 0", false, withField(lines, 5, 0, "0"),
        "Line 6, field 1: \"0\" is not a whole number from 1 to 999.", true);
    row("position number 1000", false, withField(lines, 5, 0, "1000"),
        "Line 6, field 1: \"1000\" is not a whole number from 1 to 999.", false);
    row("position number 4.0", false, withField(lines, 5, 0, "4.0"),
        "Line 6, field 1: \"4.0\" is not a whole number from 1 to 999.", false);
    row("position number x", false, withField(lines, 5, 0, "\"x\""),
        "Line 6, field 1: \"x\" is not a whole number from 1 to 999.", false);
    row("speed not a number", false, withField(lines, 5, Speed(0), "\"abc\""),
        "Line 6, field 2: \"abc\" is not a number.", true);
    row("empty speed", false, withField(lines, 5, Speed(0), "\"\""),
        "Line 6, field 2: \"\" is not a number.", false);
    row("no speed at all", false, withField(lines, 5, Speed(1), ""),
        "Line 6, field 8: \"\" is not a number.", false);
    row("speed with an exponent", false, withField(lines, 5, Speed(2), "\" 1e2\""),
        "Line 6, field 14: \" 1e2\" is not a number.", false);
    row("acceleration not a number", false, withField(lines, 5, Acc(1), "\"1O\""),
        "Line 6, field 9: \"1O\" is not a number.", false);
    row("position with a full-width minus", false, withField(lines, 5, Position(0), sjis(QStringLiteral("\"－5\""))),
        QStringLiteral("Line 6, field 5: \"－5\" is not a number."), false);
    row("program mode: method 5", true, withField(linesOf(ownPrg), 5, Method(1), "\" 5\""),
        "Line 6, field 10: \" 5\" is not a whole number from 0 to 3.", false);
    row("program mode: method 2.5", true, withField(linesOf(ownPrg), 5, Method(1), "\" 2.5\""),
        "Line 6, field 10: \" 2.5\" is not a whole number from 0 to 3.", false);
    row("12 positions cut after the closing quote of the last comment", false, own.chopped(2),
        "The file ends inside its line 16.", true);
    row("12 positions cut between the CR and the LF of position 3", false, own.left(line5 + lines[4].size() - 1),
        "The file ends inside its line 5.", true);
    row("header of two fields", false, replacedInLine(lines, 0, "\"RE-Z4\"", "\"RE-Z4\",\"POS MODE\""),
        "Line 1 holds the wrong number of fields: 2 instead of 1.", false);
    row("mode of two fields", false, replacedInLine(lines, 1, "\"POS MODE\"", "\"POS\",\"MODE\""),
        "Line 2 holds the wrong number of fields: 2 instead of 1.", false);
    row("a position line with a field over", false, replacedInLine(lines, 6, ",\"", ",\" 1\",\""),
        "Line 7 holds the wrong number of fields: 30 instead of 29.", false);
    row("a position line with a field missing", false, replacedInLine(lines, 6, ",\" 0\",", ","),
        "Line 7 holds the wrong number of fields: 28 instead of 29.", false);
    row("a line after the last position", false, own + "end\r\n",
        "Line 17 holds the wrong number of fields: 1 instead of 29.", true);
    row("no position", false, joined(lines.mid(0, 4)),
        "The file holds no position.", true);
    row("names left out", false, joined(lines.mid(0, 2) + lines.mid(3)),
        "Line 3 holds the actuator types where the actuator names are expected.", false);
    row("types cut to two", false, replacedInLine(lines, 3, ",\"NEW\",\"NEW\"\r\n", "\r\n"),
        "Line 4 holds the wrong number of fields: 2 instead of 4.", false);
    row("empty file", false, QByteArray(),
        "The file is empty.", false);
    row("head cut after the mode", false, joined(lines.mid(0, 2)),
        "The file ends after its line 2, before its head records are complete.", false);
    row("position given twice", false, own + lines[4],
        "Position No. 3 is given twice in the file.", false);
}

} // namespace

// The reader refuses each, says why and where, and takes nothing in.
void TstPosiProgFiles::damagedPositionFileRefusedWithItsReason()
{
    QFETCH(bool, prgMode);
    QFETCH(QByteArray, file);
    QFETCH(QString, fault);
    App().PrgModeFlag = prgMode;
    const PosiOutcome o = readPosiBytes(*env, file);
    QCOMPARE(o.rc, Status::Damaged);
    QCOMPARE(o.reason, fault);
    QVERIFY(o.keptTables);
}

// Opened from the window: the read message with the line and the cause,
// once, and the window keeps what it showed.
void TstPosiProgFiles::damagedPositionFileOpenKeepsTheWindow()
{
    QFETCH(bool, prgMode);
    QFETCH(QByteArray, file);
    QFETCH(QString, fault);
    const QString message = QStringLiteral("An error occurred in Reading file.\r\n") + fault;
    App().PrgModeFlag = prgMode;
    App().AxisNotUsed = {false, false, false, true};
    const QString path = env->writeFile(QStringLiteral("damaged.qzd"), file);
    // New data 5..9, one comment typed.
    Dlg::PushModalHandler([](QDialog &d) {
        auto &dlg = static_cast<PositionRangeDialogBase &>(d);
        dlg.txtStartPosiNo->setText(QStringLiteral("5"));
        dlg.txtEndPosiNo->setText(QStringLiteral("9"));
        dlg.cmdSelectPosiOk->click();
        return dlg.result();
    });
    QCOMPARE(PosiFileFlows::CreateNewPositions(), 0);
    PosiGrid::Grid().SetText(2, Comment, QStringLiteral("mine"));
    PosiGrid::Grid().SetText(3, Speed(0), QStringLiteral("77"));
    const PosiRecord data = Posi().PosiData[5];
    Dlg::ClearScript();
    Dlg::QueueFileName(path);
    QCOMPARE(PosiFileFlows::PosidataFileOpenProc(), 1);
    QCOMPARE(Dlg::ShownTexts(), QStringList{message});
    QCOMPARE(PosiGrid::Grid().Rows(), 7);
    QCOMPARE(PosiGrid::Grid().Text(2, Comment), QStringLiteral("mine"));
    QCOMPARE(PosiGrid::Grid().Text(3, Speed(0)), QStringLiteral("77"));
    QCOMPARE(Posi().PosiData[5], data);
    QCOMPARE(App().DispNoStart, 5);
    QCOMPARE(App().DispNoEnd, 9);
    QCOMPARE(PosiWindow::Caption(), QStringLiteral("Position Data-[New Data]"));
}

// Damaged program files, the issue's samples first, opened from the
// window: the read message with the line and the cause, once, and the
// window keeps its lines and caption.
void TstPosiProgFiles::damagedProgramFileOpenKeepsTheWindow_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    const QByteArray head = "\"RE-Z4\"\r\n\"Program\"\r\n";
    const QByteArray mvp = "\"MVP\",\"12\",\"\",\"\",\"\",\"to P12\"\r\n";
    const QByteArray spd = "\"VEL\",\"100\",\"\",\"\",\"\",\"speed\"\r\n";
    const QString read = QStringLiteral("An error occurred in Reading file.\r\n");
    QTest::newRow("cut just before the last field") << head + "2\r\n" + mvp + "\"VEL\",\"100\",\"\",\"\",\"\","
                                                    << read + "The file ends inside its line 5.";
    QTest::newRow("cut before the last field's comma") << head + "2\r\n" + mvp + "\"VEL\",\"100\",\"\",\"\",\"\""
                                                       << read + "The file ends inside its line 5.";
    QTest::newRow("an unclosed quote at a line's end") << head + "2\r\n\"VEL\",\"100\",\"\",\"\",\"\",\"spee\r\n" + mvp
                                                       << read + "The text on line 4 is not closed.";
    QTest::newRow("text after a closing quote") << head + "1\r\n\"MVP\",\"12\",\"\",\"\",\",\"to P12, then P(R5)\"\r\n"
                                                << read + "Something follows the closing quote of a text on line 4.";
    QTest::newRow("count x") << head + "x\r\n" + mvp << read + "Line 3, field 1: \"x\" is not a whole number from 0 to 32767.";
    QTest::newRow("count empty") << head + "\"\"\r\n" + mvp << read + "Line 3, field 1: \"\" is not a whole number from 0 to 32767.";
    QTest::newRow("count 1.5") << head + "1.5\r\n" + mvp << read + "Line 3, field 1: \"1.5\" is not a whole number from 0 to 32767.";
    QTest::newRow("count of two fields") << head + "1,1\r\n" + mvp << read + "Line 3 holds the wrong number of fields: 2 instead of 1.";
    QTest::newRow("count line left out") << head + mvp << read + "Line 3 holds the wrong number of fields: 6 instead of 1.";
    QTest::newRow("more lines than the count") << head + "1\r\n" + mvp + spd << read + "The file goes on after its last record, on line 5.";
    QTest::newRow("fewer lines than the count") << head + "3\r\n" + mvp + spd << read + "The file ends after 2 of its 3 program lines.";
    QTest::newRow("a line with a field over") << head + "2\r\n" + mvp + "\"VEL\",\"100\",\"\",\"\",\"\",\"\",\"speed\"\r\n"
                                              << read + "Line 5 holds the wrong number of fields: 7 instead of 6.";
    QTest::newRow("a line with a field missing") << head + "2\r\n" + mvp + "\"VEL\",\"100\",\"\",\"\",\"speed\"\r\n"
                                                 << read + "Line 5 holds the wrong number of fields: 5 instead of 6.";
    QTest::newRow("model and kind on one line") << "\"RE-Z4\",\"Program\"\r\n1\r\n" + mvp << read + "Line 1 holds the wrong number of fields: 2 instead of 1.";
    QTest::newRow("empty file") << QByteArray() << read + "The file is empty.";
    QTest::newRow("only the model") << QByteArray("\"RE-Z4\"\r\n") << read + "The file ends after its line 1, before its head records are complete.";
    QTest::newRow("no count") << head << read + "The file ends after its line 2, before its head records are complete.";
}

void TstPosiProgFiles::damagedProgramFileOpenKeepsTheWindow()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    App().PrgModeFlag = true;
    const QString path = env->writeFile(QStringLiteral("damaged.prg"), file);
    ProgramWindow w;
    const std::vector<ProgData::ProgTexts> mine{{QStringLiteral("TIM"), QStringLiteral("3"), {}, {}, {}, QStringLiteral("mine")}};
    ProgData::FillGrid(*w.flgdProg, mine);
    w.setWindowTitle(QStringLiteral("Program 4"));
    Dlg::QueueFileName(path);
    w.ProgDataFileOpen();
    QCOMPARE(Dlg::ShownTexts(), QStringList{message});
    QCOMPARE(ProgData::GridTexts(*w.flgdProg), mine);
    QCOMPARE(w.windowTitle(), QStringLiteral("Program 4"));
}

QTEST_MAIN(TstPosiProgFiles)
#include "tst_posiprogfiles.moc"
