// Group and macro tables: their files, checks, compares and copies.
#include "core/AppState.h"
#include "core/ItemFile.h"
#include "grpsm/GrpSmFiles.h"
#include "grpsm/GrpSmTables.h"
#include "platform/Dialogs.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <numeric>
#include <random>

using namespace GrpSm;
namespace Dlg = Platform::Dialogs;

namespace {

// Reads the whole file, or gives an empty array when it cannot be opened, so a file the writer
// failed to create compares as empty rather than stopping the test.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A group file laid out by hand: header, counts, then the given records
// (one a line), as many as the count says.
QByteArray grpFile(const QByteArray &model, const QByteArray &kind, const QByteArray &records)
{
    // The count line takes the number of CRLF pairs in `records`, so records must end in CRLF: two
    // records give "2,3", and records ended by LF alone would be counted as 0. The second count is
    // always 3, the fields of a group record.
    return "\"" + model + "\",\"" + kind + "\"\r\n" + QByteArray::number(records.count("\r\n")) + ",3\r\n" + records;
}

// A macro file with the given macros, every step (code m % 7, data 1), as
// many as the count says.
QByteArray smFile(const QList<int> &macros, const QByteArray &kind = "SM")
{
    // The count is the size of the list, whatever numbers it holds, so a list such as {1, 0} gives
    // a file whose count agrees and whose refusal comes from the macro number itself. Macro 20
    // gets 16 steps of "6,1", since 20 % 7 = 6.
    QByteArray out = "\"RE-Z4\",\"" + kind + "\"\r\n16,2," + QByteArray::number(macros.size()) + "\r\n";
    for (int m : macros) {
        out += "\"" + QByteArray::number(m) + "\"\r\n";
        for (int s = 0; s < 16; ++s)
            out += QByteArray::number(m % 7) + ",1\r\n";
    }
    return out;
}

// Each macro owns two adjacent columns in every step row: the command code at MacroCodeCol(macro)
// and its data in the next one. The table is indexed [step][column], and both values are cut to
// int16_t.
void setStep(MacroTable &t, int macro, int step, int code, int data)
{
    t[step][MacroCodeCol(macro)] = int16_t(code);
    t[step][MacroCodeCol(macro) + 1] = int16_t(data);
}

// Every step of every macro a valid TIMER 1.
void validMacros(MacroTable &t)
{
    // Code 5 with data 1 passes SmData_Check (see the "TIMER 1" row of macroCheck_data), so this
    // gives a table that checks clean. A test then breaks one step to see that step alone judged.
    for (int m = 1; m <= kMacroCount; ++m)
        for (int s = 0; s < kMacroSteps; ++s)
            setStep(t, m, s, 5, 1);
}

// ---- files read whole or refused

// The groups a user keeps, over the whole range of a position number:
// group 1 is 1 / 1, group 99 990 / 999.
GroupTable writtenGroups()
{
    // Row 0 stays 0 / 0. Start = 1 + (g * 37) % 900 lies in 1..900, and the end adds (g * 13) %
    // 120 and is capped at 999, so start <= end always holds. For example, g = 2 gives start 75
    // and end 75 + 26 = 101. Groups 1 and 99 are then set to the two edges of the range.
    GroupTable t{};
    for (int g = 1; g <= kGroupCount; ++g) {
        const int start = 1 + (g * 37) % 900;
        t[size_t(g)] = {int16_t(start), int16_t(std::min(999, start + (g * 13) % 120))};
    }
    t[1] = {1, 1};
    t[99] = {990, 999};
    return t;
}

// Macros of 4 to 16 steps of every command before their END steps, data
// over each command's range.
MacroTable writtenMacros()
{
    MacroTable t{};
    for (int m = 1; m <= kMacroCount; ++m) {
        // The number of non-END steps, 4 + (m * 5) % 13, lies in 4..16: m = 1 gives 9, and m = 13
        // gives 4. Codes run over 1..6. Codes up to 4 take data 1..4, and codes 5 and 6 take data
        // 1..9. The rest of the steps are 0 / 0. For m = 1 and s = 0, the code is 1 + 1 % 6 = 2
        // and the data is 1 + 0 % 4 = 1.
        const int used = 4 + (m * 5) % 13;
        for (int s = 0; s < kMacroSteps; ++s) {
            int code = 0, data = 0;
            if (s < used) {
                code = 1 + (m + s * 3) % 6;
                data = code <= 4 ? 1 + (m * s) % 4 : 1 + (m + s) % 9;
            }
            setStep(t, m, s, code, data);
        }
    }
    return t;
}

// Passed as int through the QTest data columns, which is why the helpers below take `int kind`.
enum Kind { Groups, Macros };

// The file as the program writes it.
QByteArray writtenFile(int kind)
{
    // Formats the table and encodes the text to bytes. This is the reference file that the cut,
    // twice-or-left-out and line-end tests alter and read back.
    return ItemFile::Encode(kind == Groups ? FormatGrpFile(writtenGroups()) : FormatSqMcrFile(writtenMacros()));
}

using Status = ItemFile::ReadResult::Status;

// The parts of one read that the sweeps judge. `fault` is the reader's reason, which is empty on
// success.
struct ReadOutcome {
    Status result = Status::Ok;
    QString fault;
    bool equalsWritten = false; // the table read is the one written
};

// Each read goes into a fresh zeroed table, so `equalsWritten` is true only when the parse filled
// every row the written table holds. It is computed even after a refusal, which is why
// wholeOrRefusedWithReason looks at it only for Ok.
ReadOutcome readText(int kind, const QByteArray &bytes)
{
    const QString text = *ItemFile::Decode(bytes);
    ReadOutcome o;
    if (kind == Groups) {
        GroupTable t{};
        const ItemFile::ReadResult read = ParseGrpFile(text, t);
        o.result = read.status;
        o.fault = read.reason;
        o.equalsWritten = t == writtenGroups();
    } else {
        MacroTable t{};
        const ItemFile::ReadResult read = ParseSqMcrFile(text, t);
        o.result = read.status;
        o.fault = read.reason;
        o.equalsWritten = t == writtenMacros();
    }
    return o;
}

// Read equal to the written file, or refused with the line that says why.
bool wholeOrRefusedWithReason(const ReadOutcome &o)
{
    // A success counts only when the table is the written one and no reason was given. Any other
    // outcome must be Damaged with a non-empty reason, so NotOfKind or Unreadable counts as wrong
    // here.
    if (o.result == Status::Ok)
        return o.equalsWritten && o.fault.isEmpty();
    return o.result == Status::Damaged && !o.fault.isEmpty();
}

QList<QByteArray> linesOf(const QByteArray &file)
{
    // The element after the final LF is dropped and LF is put back on each line, so every line
    // keeps its own CRLF and join() rebuilds the file. This needs a file ending in LF: otherwise
    // its real last line would be the one dropped.
    QList<QByteArray> lines = file.split('\n');
    lines.removeLast(); // after the last line end
    for (QByteArray &l : lines)
        l += '\n';
    return lines;
}

// The file with field `field` (from 1) of line `line` (from 1) written as
// `value`, quoted when the field was.
QByteArray withField(const QByteArray &file, int line, int field, const QByteArray &value)
{
    // Line and field count from 1. chopped(2) strips the CRLF, so the line must end in CRLF. For
    // example, withField(grp, 2, 1, "3") turns the count line "2,3\r\n" into "3,3\r\n", and a
    // field such as "\"1\"" keeps its quotes around the new value.
    QList<QByteArray> lines = linesOf(file);
    QByteArray &l = lines[line - 1];
    QList<QByteArray> fields = l.chopped(2).split(',');
    QByteArray &f = fields[field - 1];
    f = f.startsWith('"') ? '"' + value + '"' : value;
    l = fields.join(',') + "\r\n";
    return lines.join();
}

// These are the reasons the reader must give word for word. %1 is the file line, %2 is the field,
// %3 is the text as found without its quotes, and %4 and %5 are the range. kNotExpected serves
// fields whose layout allows one value only, and kNotCode serves command codes.
const QString kNotWhole = QStringLiteral("Line %1, field %2: \"%3\" is not a whole number from %4 to %5.");
const QString kNotExpected = QStringLiteral("Line %1, field %2: \"%3\" where %4 is expected.");
const QString kNotCode = QStringLiteral("Line %1, field %2: \"%3\" is not a command code: a whole number from %4 to %5, or 15.");

// ---- files other programs may write

using Records = QList<QByteArrayList>;

// A number as another program or a hand may write it.
QByteArray numberForm(int v, std::mt19937 &rng)
{
    // Picks one of eight forms: padded with a blank before or after, signed with '+', led by
    // zeros, quoted, or quoted with a blank. Cases 6 and 7 both fall to the plain number. The
    // sweep skips any file the reader refuses, so no form has to be taken for the test to run.
    const QByteArray n = QByteArray::number(v);
    switch (rng() % 8) {
    case 0: return " " + n;
    case 1: return n + " ";
    case 2: return "+" + n;
    case 3: return "00" + n;
    case 4: return "\"" + n + "\"";
    case 5: return "\" " + n + "\"";
    default: return n;
    }
}

// Anything that may stand in a field: numbers in and out of every field's
// range, texts, nothing.
const QByteArrayList kTokens{"", " ", "0", "-0", "00", "1", "+1", "4", "5", "9", "10", "15", "16", "20", "21",
                             "99", "100", "999", "1000", "-1", "1.0", "1e2", "x", "\"\"", "\"5\"", "\" 7\"",
                             "007", "32768", "\"GRP\"", "\"SM\""};

// Groups a file may hold: of one of the models read, a count of 99 or
// fewer, its groups in any order, some left 0 / 0.
Records someGroupFile(std::mt19937 &rng)
{
    // The records are built as field lists and joined only in written(), so tokens can replace
    // single fields. This builds the header, the count line, then `count` group records.
    const QByteArrayList models{"\"RE-Z4\"", "\"VA-V4\"", "\"VA-Z2\""};
    Records r{{models[rng() % 3], "\"GRP\""}};
    // One file in three holds a random count in 1..99, and the rest hold all 99.
    const int count = rng() % 3 == 0 ? 1 + int(rng() % kGroupCount) : kGroupCount;
    r << QByteArrayList{numberForm(count, rng), "3"};
    std::vector<int> numbers(kGroupCount);
    std::iota(numbers.begin(), numbers.end(), 1);
    // Numbers are drawn from a shuffled 1..99 without repeats, so no group is given twice unless
    // written() later puts a token over a number.
    std::shuffle(numbers.begin(), numbers.end(), rng);
    for (int i = 0; i < count; ++i) {
        // One start in eight is 0, and then the end is 0 too, as an unused group. Otherwise start
        // and end are drawn on their own in 1..999, so the end may fall below the start.
        const int start = rng() % 8 == 0 ? 0 : 1 + int(rng() % 999);
        const int end = start == 0 ? 0 : 1 + int(rng() % 999);
        // Any quotes numberForm added are stripped and the whole is quoted once, so a group number
        // is always quoted but may carry a blank, '+' or leading zeros inside.
        r << QByteArrayList{"\"" + numberForm(numbers[size_t(i)], rng).replace('"', "") + "\"",
                            numberForm(start, rng), numberForm(end, rng)};
    }
    return r;
}

// Macros a file may hold: a count of 20 or fewer in any order, each step a
// code the reader takes with data of its range.
Records someMacroFile(std::mt19937 &rng)
{
    // The steps and fields counts are always the plain "16" and "2"; only the macro count goes
    // through numberForm. Macros not drawn are absent from the file.
    Records r{{"\"RE-Z4\"", "\"SM\""}};
    const int count = 1 + int(rng() % kMacroCount);
    r << QByteArrayList{"16", "2", numberForm(count, rng)};
    std::vector<int> numbers(kMacroCount);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    for (int i = 0; i < count; ++i) {
        r << QByteArrayList{"\"" + QByteArray::number(numbers[size_t(i)]) + "\""};
        for (int s = 0; s < kMacroSteps; ++s) {
            // One step in eight uses kSmEndAlias. The rest draw a code from 0 to kSmTimer10.
            const int code = rng() % 8 == 7 ? kSmEndAlias : int(rng() % (kSmTimer10 + 1));
            const int max = SmDataMax(code);
            // For a code with a data range, the data lies in 1..SmDataMax(code). For a code whose
            // maximum is 0 or less, any data from 0 to 9 is written.
            const int data = max > 0 ? 1 + int(rng() % uint(max)) : int(rng() % 10);
            r << QByteArrayList{numberForm(code, rng), numberForm(data, rng)};
        }
    }
    return r;
}

// The records with a few fields replaced by any token, and lines ended as
// an editor may end them.
QByteArray written(Records r, std::mt19937 &rng)
{
    // Zero to three fields are overwritten with tokens. Each may land in the header or a count
    // line, so a file may become refused, of another kind, or still readable.
    for (int k = int(rng() % 4); k > 0; --k) {
        QByteArrayList &rec = r[qsizetype(rng() % uint(r.size()))];
        rec[qsizetype(rng() % uint(rec.size()))] = kTokens[qsizetype(rng() % uint(kTokens.size()))];
    }
    const QByteArrayList ends{"\r\n", "\n", "\r"};
    // One line end is chosen for the whole file, and the last line ends with it as well.
    const QByteArray &end = ends[qsizetype(rng() % 3)];
    QByteArray out;
    for (const QByteArrayList &rec : r)
        out += rec.join(',') + end;
    return out;
}

} // namespace

// Each slot whose name ends in _data feeds rows to the slot of the same name without it. The three
// sweeps over whole files reuse fileKinds_data, so each runs once on groups and once on macros.
class TestGrpSmData : public QObject {
    Q_OBJECT
private slots:
    void groupFileBytesAndRoundTrip();
    void macroFileBytesAndRoundTrip();
    void groupFileRead_data();
    void groupFileRead();
    void groupFileNeverMixesWithEarlierRead();
    void groupFileDamagedLeavesBuffer();
    void macroFileRead_data();
    void macroFileRead();
    void macroFileMissingMacrosAreEnd();
    void groupCheck_data();
    void groupCheck();
    void groupCompare();
    void macroCheck_data();
    void macroCheck();
    void macroCheckListsBadMacrosAndNormalisesEnd();
    void macroCompare();
    void copiesLeaveUnusedRowsAlone();
    void fileKinds_data();
    void fileCutAtEveryByteReadsWholeOrSaysWhy_data() { fileKinds_data(); }
    void fileCutAtEveryByteReadsWholeOrSaysWhy();
    void recordTwiceOrLeftOutRefusedWithReason_data() { fileKinds_data(); }
    void recordTwiceOrLeftOutRefusedWithReason();
    void badValueRefusedWithLineAndCause_data();
    void badValueRefusedWithLineAndCause();
    void lineEndVariantsRead_data();
    void lineEndVariantsRead();
    void whatTheReaderTakesIsWrittenBack_data() { fileKinds_data(); }
    void whatTheReaderTakesIsWrittenBack();
};

// Group g gets start g * 10, ending at 990 for group 99, and end 999, except group 50, whose end
// -3 no group may take. The expected bytes are built the same way the writer lays them out, which
// is 101 CRLF pairs: the header, the count line and 99 records.
void TestGrpSmData::groupFileBytesAndRoundTrip()
{
    TestEnv::Scope env;
    auto &t = Tables();
    QByteArray expected = "\"RE-Z4\",\"GRP\"\r\n99,3\r\n";
    for (int g = 1; g <= 99; ++g) {
        // Storing the invalid -3 shows that the writer writes the value as it stands.
        t.GrpData[g] = {int16_t(g * 10), int16_t(g == 50 ? -3 : 999)};
        expected += "\"" + QByteArray::number(g) + "\"," + QByteArray::number(g * 10) + ","
                    + (g == 50 ? "-3" : "999") + "\r\n";
    }
    const QString path = env.path(QStringLiteral("a.grp"));
    QCOMPARE(GrpSm::WriteGrpFile(path), 0);
    const QByteArray bytes = fileBytes(path);
    QCOMPARE(bytes, expected);
    QCOMPARE(bytes.count("\r\n"), 101);

    // The writer checks nothing: the save command checks first. A start or
    // end no group takes is refused when read.
    App().LangOffset = 10000;
    QCOMPARE(GrpSm::ReadGrpFile(path, QStringLiteral("a.grp")).reason,
             QStringLiteral("Line 52, field 3: \"-3\" is not a whole number from 1 to 999."));
    // With the end made valid, a second write must read back into GrpDataBuf equal row for row and
    // set the printed name to the name passed.
    t.GrpData[50][1] = 999;
    QCOMPARE(GrpSm::WriteGrpFile(path), 0);
    QVERIFY(GrpSm::ReadGrpFile(path, QStringLiteral("a.grp")).ok());
    for (int g = 1; g <= 99; ++g)
        QCOMPARE(t.GrpDataBuf[g], t.GrpData[g]);
    QCOMPARE(t.GrpPrintDataName, QStringLiteral("a.grp"));

    // A failed save leaves the old file whole.
    QCOMPARE(GrpSm::WriteGrpFile(env.path(QStringLiteral("missing/dir/a.grp"))), 1);
}

// Code (m + s) % 7 covers 0..6. The data is 0 for END and otherwise 1 + (m * s) % SmDataMax(code),
// so it stays inside each code's range. For m = 1 and s = 0, that gives code 1 with data 1. The
// 342 CRLF pairs are 2 header lines plus 20 macros times 17 lines.
void TestGrpSmData::macroFileBytesAndRoundTrip()
{
    TestEnv::Scope env;
    auto &t = Tables();
    QByteArray expected = "\"RE-Z4\",\"SM\"\r\n16,2,20\r\n";
    for (int m = 1; m <= 20; ++m) {
        expected += "\"" + QByteArray::number(m) + "\"\r\n";
        for (int s = 0; s < 16; ++s) {
            const int code = (m + s) % 7;
            const int data = code == 0 ? 0 : 1 + (m * s) % SmDataMax(code);
            setStep(t.SmData, m, s, code, data);
            expected += QByteArray::number(code) + "," + QByteArray::number(data) + "\r\n";
        }
    }
    const QString path = env.path(QStringLiteral("m.smd"));
    QCOMPARE(GrpSm::WriteSqMcrFile(path), 0);
    const QByteArray bytes = fileBytes(path);
    QCOMPARE(bytes, expected);
    QCOMPARE(bytes.count("\r\n"), 342);

    // OpenSMFile reads into SmDataBuf. The compare covers the 16 step rows and 40 columns, which
    // are 20 macros of two columns each.
    QVERIFY(OpenSMFile(path).ok());
    for (int s = 0; s < 16; ++s)
        for (int c = 0; c < 40; ++c)
            QCOMPARE(t.SmDataBuf[s][c], t.SmData[s][c]);
}

// Before each read the buffer is filled with 7 / 7, so a 7 in start and end means the row was left
// untouched. The group looked at is a row the file names, or row 0 for the record numbered 0.
void TestGrpSmData::groupFileRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("result");   // a status
    QTest::addColumn<int>("group");    // a group to look at after the read
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("shown");   // by the window: the message of another kind

    const QStringList none;
    const QStringList header{QStringLiteral("Not GRP Data file for QZ-TQ7.\r\nOpening file is canceled.")};
    QTest::newRow("earlier model accepted") << grpFile("VA-Z2", "GRP", "\"5\",10,20\r\n") << int(Status::Ok) << 5 << 10 << 20 << none;
    QTest::newRow("other model accepted") << grpFile("VA-V4", "GRP", "\"5\",10,20\r\n") << int(Status::Ok) << 5 << 10 << 20 << none;
    QTest::newRow("macro kind refused") << grpFile("RE-Z4", "SM", "\"5\",10,20\r\n") << int(Status::NotOfKind) << 5 << 7 << 7 << header;
    QTest::newRow("unknown model refused") << grpFile("RE-Z9", "GRP", "") << int(Status::NotOfKind) << 5 << 7 << 7 << header;
    QTest::newRow("record 0 fails") << grpFile("RE-Z4", "GRP", "\"0\",4,6\r\n") << int(Status::Damaged) << 0 << 7 << 7 << none;
    QTest::newRow("record 100 fails") << grpFile("RE-Z4", "GRP", "\"100\",4,6\r\n") << int(Status::Damaged) << 5 << 7 << 7 << none;
    QTest::newRow("blank before the number") << grpFile("RE-Z4", "GRP", "\" 7\",3,9\r\n") << int(Status::Ok) << 7 << 3 << 9 << none;
    QTest::newRow("fewer groups than 99, as counted") << QByteArray("\"RE-Z4\",\"GRP\"\r\n1,3\r\n\"2\",1,2\r\n") << int(Status::Ok) << 2 << 1 << 2 << none;
    QTest::newRow("fields other than 3 fail") << QByteArray("\"RE-Z4\",\"GRP\"\r\n1,7\r\n\"2\",1,2\r\n") << int(Status::Damaged) << 2 << 7 << 7 << none;
    // 40000 does not fit in int16_t, so the read must refuse it rather than store a wrapped value.
    QTest::newRow("beyond 16 bits fails, never wraps") << grpFile("RE-Z4", "GRP", "\"5\",40000,1\r\n") << int(Status::Damaged) << 5 << 7 << 7 << none;
    QTest::newRow("text value fails") << grpFile("RE-Z4", "GRP", "\"5\",abc,1\r\n") << int(Status::Damaged) << 5 << 7 << 7 << none;
    QTest::newRow("record cut short fails") << grpFile("RE-Z4", "GRP", "\"5\",10\r\n") << int(Status::Damaged) << 5 << 7 << 7 << none;
    // "Quietly" means Damaged with no NotOfKind message and nothing shown.
    QTest::newRow("empty file fails quietly") << QByteArray() << int(Status::Damaged) << 5 << 7 << 7 << none;
}

// The reader only returns its result. The NotOfKind text comes from read.message for the caller to
// show, and Dlg::Shown() staying empty proves the reader opened no dialog itself.
void TestGrpSmData::groupFileRead()
{
    QFETCH(QByteArray, file);
    QFETCH(int, group);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    auto &buf = Tables().GrpDataBuf;
    for (auto &row : buf)
        row = {7, 7};
    const QString path = env.writeFile(QStringLiteral("g.grp"), file);
    const ItemFile::ReadResult read = GrpSm::ReadGrpFile(path, QStringLiteral("g.grp"));
    QTEST(int(read.status), "result");
    QTEST(int(buf[group][0]), "start");
    QTEST(int(buf[group][1]), "end");
    QTEST(read.status == Status::NotOfKind ? QStringList{read.message(484)} : QStringList{}, "shown");
    QVERIFY(Dlg::Shown().empty());
}

// The buffer starts at 5 / 6 in every row and the file holds only groups 1..10. After the read,
// groups 11..99 must be 0 / 0, so nothing of the earlier contents survives in rows the file leaves
// out.
void TestGrpSmData::groupFileNeverMixesWithEarlierRead()
{
    TestEnv::Scope env;
    auto &t = Tables();
    for (auto &row : t.GrpDataBuf)
        row = {5, 6};
    QByteArray records;
    for (int g = 1; g <= 10; ++g)
        records += "\"" + QByteArray::number(g) + "\",1,2\r\n";
    QVERIFY(GrpSm::ReadGrpFile(env.writeFile(QStringLiteral("ten.grp"), grpFile("RE-Z4", "GRP", records)),
                               QStringLiteral("ten.grp"))
                .ok());
    QCOMPARE(t.GrpDataBuf[10], (std::array<int16_t, 2>{1, 2}));
    for (int g = 11; g <= 99; ++g)
        QCOMPARE(t.GrpDataBuf[g], (std::array<int16_t, 2>{0, 0}));

    // Such a file verifies as different from any valid table.
    ResetGrpData();
    for (int g = 1; g <= 10; ++g)
        t.GrpData[g] = {1, 2};
    // The ten groups at 1 / 2 pass the check. The compare that follows still finds groups 11
    // onward different, because the buffer holds 0 / 0 there, and lists them as " 11, 12," and so
    // on.
    QCOMPARE(GrpData_Check(), 0);
    GrpSm::MakeGrpDataStr();
    QVERIFY(t.GrpVerifyNG);
    QVERIFY(t.GrpVerifyNgList.startsWith(QStringLiteral(" 11, 12,")));
}

// Record 1 is valid and record 2 is not, yet row 1 keeps 5 / 6 and the name stays "before". The
// reader therefore checks the whole file before it writes anything into the buffer.
void TestGrpSmData::groupFileDamagedLeavesBuffer()
{
    TestEnv::Scope env;
    auto &t = Tables();
    for (auto &row : t.GrpDataBuf)
        row = {5, 6};
    t.GrpPrintDataName = QStringLiteral("before");
    const QString path =
        env.writeFile(QStringLiteral("bad.grp"), grpFile("RE-Z4", "GRP", "\"1\",9,9\r\n\"2\",x,1\r\n"));
    QCOMPARE(GrpSm::ReadGrpFile(path, QStringLiteral("bad.grp")).status, Status::Damaged);
    QCOMPARE(t.GrpDataBuf[1], (std::array<int16_t, 2>{5, 6}));
    QCOMPARE(t.GrpPrintDataName, QStringLiteral("before"));
    // A file that does not exist is Unreadable, which is kept apart from the Damaged result of a
    // file that opened but did not parse.
    QCOMPARE(GrpSm::ReadGrpFile(env.path(QStringLiteral("none.grp")), QString()).status, Status::Unreadable);
}

// Before each read, macro 3's first step is set to code 4. A good read of a file without macro 3
// leaves 0 there, and a refused read leaves the 4.
void TestGrpSmData::macroFileRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("result");       // a status
    QTest::addColumn<int>("shownCount");   // by the window: the message of another kind
    QTest::addColumn<int>("macro3After"); // command of macro 3's first step
    QTest::newRow("macros 1 and 20") << smFile({1, 20}) << int(Status::Ok) << 0 << 0;
    QTest::newRow("record 0 fails") << smFile({1, 0}) << int(Status::Damaged) << 0 << 4;
    QTest::newRow("record 21 fails") << smFile({21}) << int(Status::Damaged) << 0 << 4;
    QTest::newRow("group file refused") << smFile({1}, "GRP") << int(Status::NotOfKind) << 1 << 4;
    // Cutting 6 bytes removes the last step line and the LF of the one before it, so the file ends
    // inside its last steps.
    QTest::newRow("macro cut short fails") << smFile({1}).chopped(6) << int(Status::Damaged) << 0 << 4;
    // Every step of macro 1 is "1,1", so the replace puts 70000 into all 16 data fields.
    QTest::newRow("beyond 16 bits fails") << smFile({1}).replace("1,1\r\n", "1,70000\r\n") << int(Status::Damaged) << 0 << 4;
}

void TestGrpSmData::macroFileRead()
{
    QFETCH(QByteArray, file);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    auto &buf = Tables().SmDataBuf;
    setStep(buf, 3, 0, 4, 4);
    const ItemFile::ReadResult read = OpenSMFile(env.writeFile(QStringLiteral("m.smd"), file));
    QTEST(int(read.status), "result");
    // A NotOfKind result is the only case with a message for the caller, so 1 is expected just
    // then.
    QTEST(read.status == Status::NotOfKind ? 1 : 0, "shownCount");
    if (read.status == Status::NotOfKind)
        QCOMPARE(read.message(931), QStringLiteral("Not SM Data file for QZ-TQ7.\r\nOpening file is canceled."));
    QVERIFY(Dlg::Shown().empty());
    // A failed read leaves the buffer as it was; a good one clears macro 3.
    QTEST(int(buf[0][MacroCodeCol(3)]), "macro3After");
}

// The buffer starts fully valid with TIMER 1 in every step. After reading a file of macros 1..5,
// macro 5 holds code 5 % 7 = 5, and every step of macros 6..20 must be 0 / 0, which is the END
// step.
void TestGrpSmData::macroFileMissingMacrosAreEnd()
{
    TestEnv::Scope env;
    auto &buf = Tables().SmDataBuf;
    validMacros(buf);
    QVERIFY(OpenSMFile(env.writeFile(QStringLiteral("five.smd"), smFile({1, 2, 3, 4, 5}))).ok());
    QCOMPARE(int(buf[0][MacroCodeCol(5)]), 5);
    for (int m = 6; m <= 20; ++m)
        for (int s = 0; s < 16; ++s) {
            QCOMPARE(int(buf[s][MacroCodeCol(m)]), 0);
            QCOMPARE(int(buf[s][MacroCodeCol(m) + 1]), 0);
        }
}

// Both ends must lie in 1..999 and the start may not exceed the end. A result of 1 means the table
// is refused.
void TestGrpSmData::groupCheck_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("result");
    QTest::newRow("1, 1") << 1 << 1 << 0;
    QTest::newRow("1, 999") << 1 << 999 << 0;
    QTest::newRow("start 0") << 0 << 5 << 1;
    QTest::newRow("end 0") << 1 << 0 << 1;
    QTest::newRow("start 1000") << 1000 << 1000 << 1;
    QTest::newRow("end 1000") << 1 << 1000 << 1;
    QTest::newRow("500 > 499") << 500 << 499 << 1;
    QTest::newRow("negative") << -1 << 5 << 1;
}

void TestGrpSmData::groupCheck()
{
    QFETCH(int, start);
    QFETCH(int, end);
    TestEnv::Scope env;
    // Only group 99 is set to the row's values, so the outcome of the check depends on that group
    // alone.
    ResetGrpData();
    auto &t = Tables();
    t.GrpData[99] = {int16_t(start), int16_t(end)};
    QTEST(GrpData_Check(), "result");
    QFETCH(int, result);
    QCOMPARE(InvalidGroups(t.GrpData, 1, 99), result ? std::vector<int>{99} : std::vector<int>{});
    // The check must not alter the group it refuses.
    QCOMPARE(t.GrpData[99], (std::array<int16_t, 2>{int16_t(start), int16_t(end)}));
    // Outside the range asked for, nothing is looked at.
    t.GrpNoEnd = 98;
    QCOMPARE(GrpData_Check(), 0);
    QVERIFY(InvalidGroups(t.GrpData, 1, 98).empty());
}

// MakeGrpDataStr compares GrpData with GrpDataBuf for groups 1 to 99. It lists each differing
// group as a space, the number and a comma, and sets GrpVerifyNG when any differ.
void TestGrpSmData::groupCompare()
{
    TestEnv::Scope env;
    auto &t = Tables();
    ResetGrpData();
    GrpSm::LetGrpDataToBuf();
    GrpSm::MakeGrpDataStr();
    QVERIFY(!t.GrpVerifyNG);
    QCOMPARE(t.GrpVerifyNgList, QString());
    // One change on each side shows that a difference counts whichever table holds it.
    t.GrpData[3][0] = 2;
    t.GrpDataBuf[17][1] = 4;
    t.GrpDataBuf[0][0] = 9; // row 0 is never compared
    GrpSm::MakeGrpDataStr();
    QVERIFY(t.GrpVerifyNG);
    QCOMPARE(t.GrpVerifyNgList, QStringLiteral(" 3, 17,"));
}

// Codes 1..4 take data 1..4 and codes 5 and 6 take 1..9. Other codes are refused, except 0 and 15.
// Both of those pass as END, and the check rewrites the step to 0 / 0, which is what codeAfter and
// dataAfter expect: "code 15" with data 3 becomes 0 / 0.
void TestGrpSmData::macroCheck_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("data");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("codeAfter");
    QTest::addColumn<int>("dataAfter");
    QTest::newRow("TIMER 1") << 5 << 1 << 0 << 5 << 1;
    QTest::newRow("TIMER 0") << 5 << 0 << 1 << 5 << 0;
    QTest::newRow("TIMER 10") << 5 << 10 << 1 << 5 << 10;
    QTest::newRow("TIMER10 9") << 6 << 9 << 0 << 6 << 9;
    QTest::newRow("IN-ON 4") << 1 << 4 << 0 << 1 << 4;
    QTest::newRow("IN-ON 5") << 1 << 5 << 1 << 1 << 5;
    QTest::newRow("OUT-OFF 0") << 4 << 0 << 1 << 4 << 0;
    QTest::newRow("code 7") << 7 << 1 << 1 << 7 << 1;
    QTest::newRow("code -1") << -1 << 1 << 1 << -1 << 1;
    QTest::newRow("END with data 7") << 0 << 7 << 0 << 0 << 0;
    QTest::newRow("code 15") << 15 << 3 << 0 << 0 << 0;
}

void TestGrpSmData::macroCheck()
{
    QFETCH(int, code);
    QFETCH(int, data);
    TestEnv::Scope env;
    auto &t = Tables();
    validMacros(t.SmData);
    // The step changed is the last step of a middle macro, and every other step is valid TIMER 1,
    // so the result reflects this step alone.
    setStep(t.SmData, 9, 15, code, data);
    QTEST(SmData_Check(), "result");
    QTEST(int(t.SmData[15][MacroCodeCol(9)]), "codeAfter");
    QTEST(int(t.SmData[15][MacroCodeCol(9) + 1]), "dataAfter");
}

void TestGrpSmData::macroCheckListsBadMacrosAndNormalisesEnd()
{
    TestEnv::Scope env;
    auto &t = Tables();
    validMacros(t.SmData);
    // Macro 3 breaks once and macro 7 three times: IN-ON 5, code 7, and code 15 with data 8. The
    // list must still name each macro once, in order.
    setStep(t.SmData, 3, 2, 5, 0);
    setStep(t.SmData, 7, 0, 1, 5);
    setStep(t.SmData, 7, 1, 7, 1);
    setStep(t.SmData, 7, 5, 15, 8);
    QCOMPARE(SmData_Check(), 1);
    QCOMPARE(t.SmErrNoList, QStringLiteral("<3>,<7>,"));
    // Normalised even though the table was refused.
    QCOMPARE(int(t.SmData[5][MacroCodeCol(7)]), 0);
    QCOMPARE(int(t.SmData[5][MacroCodeCol(7) + 1]), 0);

    // With the table valid again, a second check must clear the list left by the first.
    validMacros(t.SmData);
    QCOMPARE(SmData_Check(), 0);
    QCOMPARE(t.SmErrNoList, QString());
}

// MakeSqMcrDataStr returns 1 when any macro differs between SmData and SmDataBuf. It lists
// differing macros in the " n," form and sets SmVerifyNG.
void TestGrpSmData::macroCompare()
{
    TestEnv::Scope env;
    auto &t = Tables();
    validMacros(t.SmData);
    setStep(t.SmData, 4, 3, 0, 0);
    GrpSm::LetSqMcrDataToBuf();
    QCOMPARE(GrpSm::MakeSqMcrDataStr(), 0);
    QVERIFY(!t.SmVerifyNG);
    QCOMPARE(t.SmVerifyNgList, QString());

    // Only an END step's data differ: equal.
    setStep(t.SmData, 4, 3, 0, 6);
    QCOMPARE(GrpSm::MakeSqMcrDataStr(), 0);

    // One change on each table, and in different fields, shows that both a data and a command
    // difference count.
    setStep(t.SmData, 2, 0, 5, 2);   // data differ
    setStep(t.SmDataBuf, 11, 15, 6, 1); // command differs
    QCOMPARE(GrpSm::MakeSqMcrDataStr(), 1);
    QVERIFY(t.SmVerifyNG);
    QCOMPARE(t.SmVerifyNgList, QStringLiteral(" 2, 11,"));
}

// The copies run over group rows 1..99 and step rows 0..15 only. The sentinel values in group row
// 0 and step row 16 must not reach the other table, while row 99 and step 15, column 39 must.
void TestGrpSmData::copiesLeaveUnusedRowsAlone()
{
    TestEnv::Scope env;
    auto &t = Tables();
    t.GrpDataBuf[0] = {8, 8};
    t.GrpDataBuf[99] = {3, 4};
    GrpSm::LetGrpBufToData();
    QCOMPARE(t.GrpData[99], (std::array<int16_t, 2>{3, 4}));
    QCOMPARE(t.GrpData[0], (std::array<int16_t, 2>{0, 0}));

    t.SmDataBuf[16][0] = 5;
    t.SmDataBuf[15][39] = 9;
    GrpSm::LetSqMcrBufToData();
    QCOMPARE(int(t.SmData[15][39]), 9);
    QCOMPARE(int(t.SmData[16][0]), 0);

    // ClearSqMcrData zeroes row 16 as far as column 39 but leaves column 40, so the clear reaches
    // column 39 of step row 16 and stops before column 40.
    t.SmData[16][39] = 4;
    t.SmData[16][40] = 4;
    GrpSm::ClearSqMcrData();
    QCOMPARE(int(t.SmData[16][39]), 0);
    QCOMPARE(int(t.SmData[16][40]), 4);
    QCOMPARE(int(t.SmData[15][39]), 0);
}

void TestGrpSmData::fileKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("groups") << int(Groups);
    QTest::newRow("macros") << int(Macros);
}

// Whatever byte the file is cut at, it reads as written or is refused with
// its reason: only its last line end may go.
void TestGrpSmData::fileCutAtEveryByteReadsWholeOrSaysWhy()
{
    // The cut runs from 0 bytes, the empty file, to the whole file, so every prefix is read once.
    QFETCH(int, kind);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    const QByteArray whole = writtenFile(kind);
    QVERIFY(readText(kind, whole).equalsWritten);
    int read = 0;
    QStringList wrong;
    // Each prefix must read as the written table or be Damaged with a reason. The first five
    // failures are reported with their cut and result.
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        const ReadOutcome o = readText(kind, whole.left(cut));
        if (!wholeOrRefusedWithReason(o))
            wrong << QStringLiteral("cut at %1: result %2, \"%3\"").arg(cut).arg(int(o.result)).arg(o.fault);
        read += o.result == Status::Ok ? 1 : 0;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 cuts: ").arg(wrong.size()).arg(whole.size() + 1)
                                         + wrong.mid(0, 5).join(QStringLiteral("; "))));
    // Cutting the final LF leaves a trailing CR, which the reader takes as a line end. Cutting one
    // byte more leaves the last record without any line end, and that must be refused.
    QCOMPARE(read, 2); // whole, and without its last LF
}

// A record given twice or left out, whichever it is: refused with its
// reason. Without its header the file is not one of this kind.
void TestGrpSmData::recordTwiceOrLeftOutRefusedWithReason()
{
    QFETCH(int, kind);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    const QList<QByteArray> lines = linesOf(writtenFile(kind));
    QStringList wrong;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QList<QByteArray> twice = lines;
        twice.insert(i, lines[i]);
        const ReadOutcome t = readText(kind, twice.join());
        if (t.result != Status::Damaged || t.fault.isEmpty())
            wrong << QStringLiteral("line %1 twice: result %2, \"%3\"").arg(i + 1).arg(int(t.result)).arg(t.fault);
        QList<QByteArray> without = lines;
        without.removeAt(i);
        const ReadOutcome w = readText(kind, without.join());
        if (!(w.result == Status::Damaged && !w.fault.isEmpty()) && !(i == 0 && w.result == Status::NotOfKind))
            wrong << QStringLiteral("line %1 left out: result %2, \"%3\"").arg(i + 1).arg(int(w.result)).arg(w.fault);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 files: ").arg(wrong.size()).arg(2 * lines.size())
                                         + wrong.mid(0, 5).join(QStringLiteral("; "))));
}

void TestGrpSmData::badValueRefusedWithLineAndCause_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("fault");

    // Two groups; one macro of an IN-ON 3, a TIMER 7, then END steps.
    const QByteArray grp = "\"RE-Z4\",\"GRP\"\r\n2,3\r\n\"1\",10,20\r\n\"2\",30,40\r\n";
    QByteArray sm = "\"RE-Z4\",\"SM\"\r\n16,2,1\r\n\"1\"\r\n1,3\r\n5,7\r\n";
    for (int s = 2; s < 16; ++s)
        sm += "0,0\r\n";

    struct Field {
        const char *name;
        int kind, line, field, lo, hi;
        bool fixed; // the layout allows lo alone
        bool code = false; // a command code: lo..hi, or 15 (END)
    };
    // lo and hi give the range the reader must accept for each field. Where `fixed` is set, lo ==
    // hi and the reason names that single value. END data takes 0..9.
    const Field fields[] = {
        {"group count", Groups, 2, 1, 1, 99, false},
        {"group fields", Groups, 2, 2, 3, 3, true},
        {"group number", Groups, 4, 1, 1, 99, false},
        {"start", Groups, 3, 2, 1, 999, false},
        {"end", Groups, 3, 3, 1, 999, false},
        {"steps", Macros, 2, 1, 16, 16, true},
        {"step fields", Macros, 2, 2, 2, 2, true},
        {"macro count", Macros, 2, 3, 1, 20, false},
        {"macro number", Macros, 3, 1, 1, 20, false},
        {"command", Macros, 4, 1, 0, 6, false, true},
        {"IN-ON data", Macros, 4, 2, 1, 4, false},
        {"TIMER data", Macros, 5, 2, 1, 9, false},
        {"END data", Macros, 6, 2, 0, 9, false},
    };
    // Each value fails at least one field: empty, text, a fraction, an exponent, a sign alone,
    // hex, two numbers, out-of-range numbers, and a non-ASCII byte run.
    const QList<QByteArray> values{"", "0", "x", "1.5", "1e2", "-1", "1000", "99", "2.0", "+", "0x1", "7 7", "\xef\xbc\x91"};
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    for (const Field &f : fields) {
        for (const QByteArray &v : values) {
            const QString text = QString::fromUtf8(v);
            // A value of the field's range is no bad value.
            if (whole.match(text).hasMatch() && text.toInt() >= f.lo && text.toInt() <= f.hi)
                continue;
            const QString fault = f.fixed ? kNotExpected.arg(f.line).arg(f.field).arg(text).arg(f.lo)
                                  : f.code ? kNotCode.arg(f.line).arg(f.field).arg(text).arg(f.lo).arg(f.hi)
                                           : kNotWhole.arg(f.line).arg(f.field).arg(text).arg(f.lo).arg(f.hi);
            // The value goes through ItemFile::Encode, the same encoding writtenFile uses, so
            // non-ASCII text reaches the reader in the form it decodes.
            QByteArray file = withField(f.kind == Groups ? grp : sm, f.line, f.field, ItemFile::Encode(text));
            QTest::addRow("%s %s", f.name, v.constData()) << f.kind << file << fault;
        }
    }

    // Counts that do not agree with the records, numbers given twice, lines
    // cut short, what follows the last record.
    QTest::newRow("count 3 over 2 groups") << int(Groups) << withField(grp, 2, 1, "3")
                                           << QStringLiteral("The file ends after 2 of its 3 groups.");
    QTest::newRow("count 1 over 2 groups") << int(Groups) << withField(grp, 2, 1, "1")
                                           << QStringLiteral("The file goes on after its last record, on line 4.");
    QTest::newRow("count 2 over 1 macro") << int(Macros) << withField(sm, 2, 3, "2")
                                          << QStringLiteral("The file ends after 1 of its 2 sequence macros.");
    QTest::newRow("group given twice") << int(Groups) << withField(grp, 4, 1, "1")
                                       << QStringLiteral("Group No. 1 is given twice in the file.");
    QTest::newRow("group of two fields") << int(Groups) << QByteArray(grp).replace(",40\r\n", "\r\n")
                                         << QStringLiteral("Line 4 holds the wrong number of fields: 2 instead of 3.");
    QTest::newRow("group of four fields") << int(Groups) << QByteArray(grp).replace(",40\r\n", ",40,\r\n")
                                          << QStringLiteral("Line 4 holds the wrong number of fields: 4 instead of 3.");
    QTest::newRow("step of three fields") << int(Macros) << QByteArray(sm).replace("5,7\r\n", "5,7,1\r\n")
                                          << QStringLiteral("Line 5 holds the wrong number of fields: 3 instead of 2.");
    QTest::newRow("macro number with a step's field") << int(Macros) << QByteArray(sm).replace("\"1\"\r\n", "\"1\",0\r\n")
                                                      << QStringLiteral("Line 3 holds the wrong number of fields: 2 instead of 1.");
    QTest::newRow("count line of one field") << int(Groups) << QByteArray(grp).replace("2,3\r\n", "2\r\n")
                                             << QStringLiteral("Line 2 holds the wrong number of fields: 1 instead of 2.");
    QTest::newRow("header of three fields") << int(Groups) << QByteArray(grp).replace("\"GRP\"", "\"GRP\",\"\"")
                                            << QStringLiteral("Line 1 holds the wrong number of fields: 3 instead of 2.");
    QTest::newRow("header only") << int(Macros) << QByteArray("\"RE-Z4\",\"SM\"\r\n")
                                 << QStringLiteral("The file ends after its line 1.");
    QTest::newRow("header cut after the model") << int(Groups) << QByteArray("\"RE-Z4\"")
                                                << QStringLiteral("The file ends inside its line 1.");
    QTest::newRow("blank lines only") << int(Groups) << QByteArray("\r\n \r\n") << QStringLiteral("The file is empty.");
    QTest::newRow("a line after the last group") << int(Groups) << grp + "x\r\n"
                                                 << QStringLiteral("The file goes on after its last record, on line 5.");
    QTest::newRow("a line after the last macro") << int(Macros) << sm + "\r\n0,0\r\n"
                                                 << QStringLiteral("The file goes on after its last record, on line 21.");
}

// The buffers are filled with 4 so that any write by a refused read would show. Group row 1 and
// the first cell of the step table are the samples checked.
void TestGrpSmData::badValueRefusedWithLineAndCause()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, file);
    QFETCH(QString, fault);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    auto &t = Tables();
    t.GrpDataBuf.fill({4, 4});
    for (auto &step : t.SmDataBuf)
        step.fill(4);
    // Through the reader the window calls: it refuses, says why, keeps the
    // buffer and shows nothing itself.
    ItemFile::ReadResult read;
    if (kind == Groups) {
        read = GrpSm::ReadGrpFile(env.writeFile(QStringLiteral("v.grp"), file), QStringLiteral("v.grp"));
        QCOMPARE(t.GrpDataBuf[1], (std::array<int16_t, 2>{4, 4}));
        // A refused group read must not set the printed file name.
        QVERIFY(t.GrpPrintDataName.isEmpty());
    } else {
        read = OpenSMFile(env.writeFile(QStringLiteral("v.smd"), file));
        QCOMPARE(t.SmDataBuf[0][0], int16_t(4));
    }
    QCOMPARE(read.status, Status::Damaged);
    QCOMPARE(read.reason, fault);
    QVERIFY(Dlg::Shown().empty());
}

void TestGrpSmData::lineEndVariantsRead_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("file");
    for (int kind : {int(Groups), int(Macros)}) {
        // Every variant is the written file with only its line ends changed, so each must read
        // back equal to the written table.
        const QByteArray crlf = writtenFile(kind);
        const char *name = kind == Groups ? "groups" : "macros";
        QTest::addRow("%s, LF", name) << kind << QByteArray(crlf).replace("\r\n", "\n");
        QTest::addRow("%s, CR", name) << kind << QByteArray(crlf).replace("\r\n", "\r");
        QByteArray mixed;
        const QList<QByteArray> lines = linesOf(crlf);
        for (qsizetype i = 0; i < lines.size(); ++i)
            mixed += lines[i].chopped(2) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        QTest::addRow("%s, mixed", name) << kind << mixed;
        QTest::addRow("%s, a blank line at the end", name) << kind << crlf + "\r\n";
    }
}

void TestGrpSmData::lineEndVariantsRead()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, file);
    TestEnv::Scope env;
    // readText compares against the written table, so a pass means both a clean read and the same
    // values.
    const ReadOutcome o = readText(kind, file);
    QCOMPARE(o.fault, QString());
    QCOMPARE(o.result, Status::Ok);
    QVERIFY(o.equalsWritten);
}

// Whatever file the reader takes, what it read is written so that the
// reader reads it back equal, and written again the same.
void TestGrpSmData::whatTheReaderTakesIsWrittenBack()
{
    QFETCH(int, kind);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    // The fixed seeds make the thousand files the same on every run, so a failure can be
    // reproduced by its file index.
    std::mt19937 rng(kind == Groups ? 4701 : 4702);
    int taken = 0;
    constexpr int kFiles = 1000;
    QStringList wrong;
    // The loop stops early once five files have failed, to keep the report short.
    for (int i = 0; i < kFiles && wrong.size() < 5; ++i) {
        const QByteArray file = written(kind == Groups ? someGroupFile(rng) : someMacroFile(rng), rng);
        // The bytes are taken as Latin-1 text here rather than through ItemFile::Decode, so every
        // byte maps to one character.
        const QString text = QString::fromLatin1(file);
        QString first, again;
        ItemFile::ReadResult back;
        if (kind == Groups) {
            GroupTable t{}, t2{};
            // A file the reader refuses is skipped. Only files it takes are written back and
            // counted.
            if (!ParseGrpFile(text, t).ok())
                continue;
            first = FormatGrpFile(t);
            back = ParseGrpFile(first, t2);
            // `again` stays empty when the second read fails or differs from the first table. That
            // empty string cannot equal the written text, so the file is reported along with the
            // second read's reason.
            again = back.ok() && t2 == t ? FormatGrpFile(t2) : QString();
        } else {
            MacroTable t{}, t2{};
            if (!ParseSqMcrFile(text, t).ok())
                continue;
            first = FormatSqMcrFile(t);
            back = ParseSqMcrFile(first, t2);
            again = back.ok() && t2 == t ? FormatSqMcrFile(t2) : QString();
        }
        ++taken;
        if (again != first)
            wrong << QStringLiteral("file %1 (%2), read back: \"%3\"").arg(i).arg(QString::fromLatin1(file.left(80)), back.reason);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    // The sweep reads files, not only refusals.
    QVERIFY2(taken > kFiles / 10, qPrintable(QString::number(taken)));
}

// QTEST_MAIN builds main() for the test object. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestGrpSmData)
#include "tst_grpsm_data.moc"
