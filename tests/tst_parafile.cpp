// The parameter set and table, their copies, and the parameter file.
#include "core/AppState.h"
#include "core/ItemFile.h"
#include "paradata/DevSetting.h"
#include "paradata/ParaFile.h"
#include "paradata/ParadataState.h"
#include "platform/Dialogs.h"
#include "support/TestEnv.h"
#include "ui/device/ActuatorWindows.h"

#include <QtTest>

using namespace ParaFile;
namespace Dlg = Platform::Dialogs;

// Registers ValueCell with the meta-type system, so QTest data columns can carry it.
Q_DECLARE_METATYPE(ValueCell)

namespace {
// A set whose every member holds its own value.
ParaSetData sampleSet()
{
    // Each member holds a value that differs between members and between axes, so a value that
    // lands in the wrong row or column shows up in the comparisons.
    ParaSetData s;
    for (int a = 0; a < 4; ++a) {
        s.ParaHomeOffset[a] = ValueCell(65535 - a);
        s.ParaHomePush[a] = int16_t(10 + a);
        s.ParaHomeVel[a] = int16_t(20 + a);
        s.ParaHomeOfsVel[a] = int16_t(30 + a);
        s.ParaHomePushVel[a] = int16_t(40 + a);
        s.ParaHomeSeq[a] = int16_t(a);
        s.ParaAxisStroke[a] = ValueCell(262143 - a);
        s.ParaAxisLead[a] = int16_t(6 + a);
        s.ParaAxisPulse[a] = 40000 + a; // beyond 16 bits
        s.ParaJogVel[a] = int16_t(50 + a);
        s.ParaAutoDrive[a] = int16_t(a % 2);
        s.ParaType[a] = int16_t(a % 2);
        // The actuator texts run from " 28A050" to " 28A053", one for each axis.
        s.ParaActuator[a] = ValueCell(QStringLiteral(" 28A05") + QString::number(a));
        s.ParaPgFunction[a] = int16_t(a % 3);
        s.ParaPgAlm[a] = ValueCell(100 + a);
        s.ParaZoneEnable[a] = int16_t(a % 3);
        s.ParaZone1[a] = ValueCell(1000 + a);
        s.ParaZone2[a] = ValueCell(2000 + a);
        s.ParaInpWid[a] = int16_t(60 + a);
        s.ParaHoldTime[a] = int16_t(70 + a);
        s.ParaPgTimer[a] = int16_t(80 + a);
        s.ParaLsTimer[a] = int16_t(90 + a);
        s.ParaSoftLimit[a] = int16_t(a % 2);
    }
    // These scalars hold one value each, which a file carries only in its first column.
    s.ParaHomeOut = 3;
    s.ParaGrpEnable = 1;
    s.ParaSmTimeout = 1;
    s.ParaSmTimer = 200;
    s.ParaAutoPrgNo = 100;
    s.ParaSpAxis = 15;
    s.ParaAutoHome = 1;
    s.ParaEmgLogic = 1;
    s.ParaAlm1Clear = 1;
    s.ParaPosPrg = 1;
    s.ParaPputWrite = 1;
    return s;
}

// A table marked so that any change shows.
void markTable()
{
    // Fills every cell of every row with "mark", so any cell a read writes or clears can be seen.
    for (auto &row : Paradata().ParaFileTable)
        for (auto &c : row)
            c = ValueCell(QStringLiteral("mark"));
}
// Returns true only while every cell still holds "mark".
bool tableMarked()
{
    for (const auto &row : Paradata().ParaFileTable)
        for (const auto &c : row)
            if (!(c == ValueCell(QStringLiteral("mark"))))
                return false;
    return true;
}

// A set of values within their ranges for three axes, with the model
// texts and decimals in the value cells (a file may hold them; they open,
// and the parameter window's check refuses them).
ParaSetData windowSet()
{
    ParaSetData s;
    // The offsets mix whole numbers and decimals, including 65535, the largest value the two-byte
    // offset field carries.
    const double offsets[] = {100, 12.5, 0.001, 65535};
    for (int a = 0; a < 4; ++a) {
        s.ParaHomeOffset[a] = ValueCell(offsets[a]);
        s.ParaHomePush[a] = int16_t(20 + a);
        s.ParaHomeVel[a] = int16_t(10 + a);
        s.ParaHomeOfsVel[a] = 10;
        s.ParaHomePushVel[a] = 5;
        s.ParaHomeSeq[a] = int16_t(a + 1);
        s.ParaAxisStroke[a] = ValueCell(20000 + 1000 * a);
        s.ParaAxisLead[a] = int16_t(a == 3 ? 6 : 2);
        s.ParaAxisPulse[a] = a == 3 ? 800 : 400;
        s.ParaJogVel[a] = 20;
        s.ParaAutoDrive[a] = int16_t(a % 2);
        s.ParaType[a] = 0;
        // Axis 3 uses the E35 model text, so a three-character size that starts with a letter
        // takes part.
        s.ParaActuator[a] = ValueCell(a == 3 ? QStringLiteral("E35H100") : QStringLiteral(" 28L100"));
        s.ParaPgFunction[a] = int16_t(a % 3);
        s.ParaPgAlm[a] = ValueCell(a == 2 ? 100.75 : 100.0);
        s.ParaZoneEnable[a] = 1;
        s.ParaZone1[a] = ValueCell(1000.5);
        s.ParaZone2[a] = ValueCell(19999);
        s.ParaInpWid[a] = 10;
        s.ParaHoldTime[a] = 10;
        s.ParaPgTimer[a] = 10;
        s.ParaLsTimer[a] = 10;
        s.ParaSoftLimit[a] = 1;
    }
    s.ParaHomeOut = 15;
    s.ParaGrpEnable = 1;
    s.ParaSmTimeout = 0;
    s.ParaSmTimer = 10;
    s.ParaAutoPrgNo = 100;
    s.ParaSpAxis = 7;
    s.ParaAutoHome = 1;
    s.ParaEmgLogic = 1;
    s.ParaAlm1Clear = 0;
    s.ParaPosPrg = 1;
    s.ParaPputWrite = 1;
    return s;
}

// The window set's file as bytes on disk: the written text, encoded as a file.
QByteArray windowFile() { return ItemFile::Encode(ParaFileText(windowSet())); }

// The records of the window set's file, line 1 first (the file has 41).
QStringList windowLines()
{
    // Splitting on CR LF leaves an empty element after the final line end.
    QStringList lines = ParaFileText(windowSet()).split(QStringLiteral("\r\n"));
    lines.removeLast();   // after the last line end
    return lines;
}
// Puts the final line end back, so unchanged lines give the same bytes as windowFile().
QByteArray joined(const QStringList &lines) { return ItemFile::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

// The window set's file with field `field` (from 1) of line `line` given as
// `value`; field 0 adds the value as a field more, field -1 takes the last
// field away.
QByteArray windowFileWith(int line, int field, const QString &value)
{
    QStringList lines = windowLines();
    QStringList fields = lines[line - 1].split(QLatin1Char(','));
    if (field == 0)
        fields << value;
    else if (field < 0)
        fields.removeLast();
    else
        fields[field - 1] = value;
    lines[line - 1] = fields.join(QLatin1Char(','));
    return joined(lines);
}

// The file read as a whole, or refused with a reason and nothing taken in.
// Returns the check's complaint, empty when the read was either.
QString readWholeOrRefused(const TestEnv::Scope &env, const QByteArray &bytes, const ParaTable &whole)
{
    // Marks the table first, so a refused read can be shown to have left it alone.
    markTable();
    auto &s = Paradata();
    const ItemFile::ReadResult read = ReadParaFile(env.writeFile(QStringLiteral("part.pmt"), bytes));
    // A read that succeeds must carry no reason and must fill rows 1 to 39 exactly as the whole
    // file does.
    if (read.ok()) {
        if (!read.reason.isEmpty())
            return QStringLiteral("read, yet with a reason");
        for (int row = 1; row <= 39; ++row)
            for (int c = 0; c < kParaCols; ++c)
                if (!(s.ParaFileTable[row][c] == whole[row][c]))
                    return QStringLiteral("read another table: row %1 column %2 holds \"%3\"")
                        .arg(row).arg(c).arg(s.ParaFileTable[row][c].toString());
        return {};
    }
    // A file without its head is of no kind of this program's.
    if (read.status == ItemFile::ReadResult::Status::Unreadable)
        return QStringLiteral("refused as not read at all");
    // A refusal must give its reason and leave every cell marked.
    if (read.reason.isEmpty())
        return QStringLiteral("refused without a reason");
    if (!tableMarked())
        return QStringLiteral("refused, yet the table changed");
    return {};
}
} // namespace

class TstParaFile : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so each test starts from a reset shared state.
    void init() { ResetParadataState(); }

    // Writes the sample set, checks the file's text, reads the file back into the table and then
    // copies the table into a cleared set.
    void writeThenReadGivesTheSet()
    {
        TestEnv::Scope env;
        Paradata().ParaSet = sampleSet();
        const QString path = env.path(QStringLiteral("p.pmt"));
        WriteParaFile(path);
        QVERIFY(!Paradata().PmtWriteError);
        const QString text = *ItemFile::LoadText(path);
        // The file opens with its model and kind line, then the section count 5, then the HOME
        // section header with its 6 rows and 4 columns.
        QVERIFY(text.startsWith(QStringLiteral("\"RE-Z4\",\"PRM\"\r\n5\r\n\"HOME\",6,4\r\n")));
        // HOME OUT is a scalar: its value comes first and the filler columns are written as 0.
        QVERIFY(text.contains(QStringLiteral("\r\n3,0,0,0\r\n"))); // HOME OUT
        // The file has 41 line ends, so 41 lines, each ending in CR LF.
        QCOMPARE(text.count(QStringLiteral("\r\n")), 41);

        QVERIFY(ReadParaFile(path).ok());
        const auto &t = Paradata().ParaFileTable;
        // Row 0 holds the file's name without its folder.
        QCOMPARE(t[0][0], ValueCell(QStringLiteral("p.pmt")));
        for (int row = 1; row <= 34; ++row) {
            for (int a = 0; a < 4; ++a) {
                // For a scalar row, only column 0 comes from the set; the other columns read back
                // as 0.
                const ValueCell want = IsScalarParaRow(row) && a > 0 ? ValueCell(0) : ParaSetCell(Paradata().ParaSet, row, a);
                QVERIFY2(t[row][a] == want, qPrintable(QStringLiteral("row %1 axis %2: %3").arg(row).arg(a).arg(t[row][a].toString())));
            }
        }
        // And the table goes back into an empty set unchanged.
        ClearParaData();
        QCOMPARE(LetParaRecToValue(), 0);
        for (int row = 1; row <= 34; ++row)
            for (int a = 0; a < 4; ++a)
                QVERIFY(ParaSetCell(Paradata().ParaSet, row, a) == ParaSetCell(sampleSet(), row, a));
    }

    // A hand-edited value cell is saved back as the same number, in plain
    // decimal digits (the home offset of axis 1, written 65535).
    void handEditedNumberSavedUnchanged_data()
    {
        // Each typed value is one a short number format could turn into an exponent or cut short:
        // 1e15, 21 digits, 16 significant digits and a small fraction. Each must be saved in plain
        // decimal digits.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("1e15") << "1000000000000000" << "1000000000000000";
        QTest::newRow("21 digits") << "-100000000000000000000" << "-100000000000000000000";
        QTest::newRow("16 significant digits") << "1234567.890123456" << "1234567.890123456";
        QTest::newRow("small fraction") << "0.0000001" << "0.0000001";
    }
    void handEditedNumberSavedUnchanged()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        TestEnv::Scope env;
        Paradata().ParaSet = sampleSet();
        const QString path = env.path(QStringLiteral("p.pmt"));
        // The text "65535," right after a line end is the first field of the offset line: axis 1's
        // home offset, counting axes from 1.
        QVERIFY(ItemFile::SaveText(path, ParaFileText(Paradata().ParaSet)
                                             .replace(QStringLiteral("\r\n65535,"), QStringLiteral("\r\n") + typed + QLatin1Char(','))));
        QVERIFY(ReadParaFile(path).ok());
        QCOMPARE(LetParaRecToValue(), 0);
        const double value = Paradata().ParaSet.ParaHomeOffset[0].number();
        // The number read back equals the typed text parsed as a double.
        QCOMPARE(value, typed.toDouble());

        // The set is written again. Each saved file must hold the digits exactly as typed and must
        // read back to the same number.
        WriteParaFile(path);
        QVERIFY(!Paradata().PmtWriteError);
        QVERIFY2(ItemFile::LoadText(path)->contains(QStringLiteral("\r\n") + saved + QLatin1Char(',')),
                 qPrintable(*ItemFile::LoadText(path)));
        QVERIFY(ReadParaFile(path).ok());
        QCOMPARE(LetParaRecToValue(), 0);
        QCOMPARE(Paradata().ParaSet.ParaHomeOffset[0].number(), value);
    }

    // A cleared set holds the number 0 in its value cells too, and a file
    // written from it holds that 0.
    void clearedSetWritesZeros()
    {
        // Clears the set after filling it, so any value that survives the clear would show in the
        // file.
        TestEnv::Scope env;
        Paradata().ParaSet = sampleSet();
        ClearParaData();
        const QString path = env.path(QStringLiteral("zero.pmt"));
        WriteParaFile(path);
        QVERIFY(!Paradata().PmtWriteError);
        QVERIFY(ReadParaFile(path).ok());
        for (int row = 1; row <= 34; ++row) {
            for (int a = 0; a < 4; ++a) {
                QVERIFY2(ParaSetCell(Paradata().ParaSet, row, a) == ValueCell(0), qPrintable(QString::number(row)));
                // Scalar rows leave their filler columns out of the table check.
                if (IsScalarParaRow(row) && a > 0)
                    continue;
                QVERIFY2(Paradata().ParaFileTable[row][a] == ValueCell(0),
                         qPrintable(QStringLiteral("row %1 axis %2").arg(row).arg(a)));
            }
        }
    }

    // The GRP header and another model's header are not parameter files, so each gets the header
    // message. The other rows are parameter files that are cut short or broken, and each counts as
    // damaged.
    void refusedOrDamagedFileLeavesTheTable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("headerMessage");   // not a parameter file: its own message
        const QByteArray head = "\"RE-Z4\",\"PRM\"\r\n5\r\n";
        QTest::newRow("group file") << QByteArray("\"RE-Z4\",\"GRP\"\r\n5\r\n") << true;
        QTest::newRow("other model") << QByteArray("\"RE-Z8\",\"PRM\"\r\n5\r\n") << true;
        QTest::newRow("empty file") << QByteArray() << false;
        // The file ends in the middle of a HOME record.
        QTest::newRow("truncated") << head + "\"HOME\",6,4\r\n1,2,3,4\r\n5,6," << false;
        QTest::newRow("AXIS before HOME") << head + "\"AXIS\",1,4\r\n1,2,3,4\r\n" << false;
        // The header asks for 6 columns, one more than a section can have.
        QTest::newRow("six columns") << head + "\"HOME\",1,6\r\n1,2,3,4,5,6\r\n" << false;
        // The section claims 41 rows and supplies them, more than HOME has.
        QTest::newRow("41 rows") << head + "\"HOME\",41,1\r\n" + QByteArray("1\r\n").repeated(41) << false;
        // Byte 0x81 opens a two-byte Shift-JIS character, and the quote after it cannot end one.
        QTest::newRow("not Shift-JIS") << head + "\"HOME\",1,1\r\n\"\x81\"\r\n" << false;
    }
    void refusedOrDamagedFileLeavesTheTable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, headerMessage);
        TestEnv::Scope env;
        App().LangOffset = 10000;
        markTable();
        const ItemFile::ReadResult read = ReadParaFile(env.writeFile(QStringLiteral("bad.pmt"), bytes));
        QVERIFY(!read.reason.isEmpty());
        // Whatever the cause, a refused read leaves every table cell as it was.
        QVERIFY(tableMarked());
        if (headerMessage) {
            QCOMPARE(read.status, ItemFile::ReadResult::Status::NotOfKind);
            QCOMPARE(read.reason, QStringLiteral("Not parameter file for QZ-TQ7.\r\nOpening file is canceled."));
        } else {
            QCOMPARE(read.status, ItemFile::ReadResult::Status::Damaged);
        }
        // The read itself shows no dialog; the reason is carried in the result for the caller to
        // show.
        QVERIFY(Dlg::ShownTexts().isEmpty());
    }

    void missingFileFails()
    {
        TestEnv::Scope env;
        markTable();
        // A file that does not exist is Unreadable, which is neither NotOfKind nor Damaged.
        QCOMPARE(ReadParaFile(env.path(QStringLiteral("none.pmt"))).status, ItemFile::ReadResult::Status::Unreadable);
        QVERIFY(tableMarked());
    }

    // A file of fewer sections than five, each whole, is read; the window's
    // copy of it into the set names the first section it lacks.
    void fewerSectionsAccepted()
    {
        // Keeps the first 17 lines: the model line, the count, HOME with its header and 6 rows,
        // and AXIS with its header and 7 rows.
        TestEnv::Scope env;
        App().LangOffset = 10000;
        markTable();
        QStringList lines = windowLines().mid(0, 17);   // HOME and AXIS
        // The count line now says 2 sections, matching what is left.
        lines[1] = QStringLiteral("2");
        // The AXIS header asks for 5 columns, so each AXIS record below gets a fifth field, 9.
        lines[9] = QStringLiteral("\"AXIS\",7,5");
        for (int line = 11; line <= 17; ++line)
            lines[line - 1] += QStringLiteral(",9");
        const QString p = env.writeFile(QStringLiteral("two.pmt"), joined(lines));
        QVERIFY(ReadParaFile(p).ok());
        const auto &t = Paradata().ParaFileTable;
        QCOMPARE(t[1][3], ValueCell(65535));
        QCOMPARE(t[13][3], ValueCell(QStringLiteral("E35H100")));
        QCOMPARE(t[8][4], ValueCell(9)); // a fifth column is accepted
        // Row 14, the first row of the missing PG section, is cleared rather than left marked.
        QCOMPARE(t[14][0], ValueCell(QString()));
        QCOMPARE(t[40][0], ValueCell(QStringLiteral("mark"))); // row 40 is not cleared
        QString why;
        // The copy into the set fails with 1, and its reason names PG, the first section the file
        // lacks.
        QCOMPARE(LetParaRecToValue(&why), 1);
        QCOMPARE(why, QStringLiteral("The file holds no PG section, so its parameters have no values."));
    }

    // A file the program wrote, cut short at every byte: read whole (a cut
    // that only loses the last line end) or refused with why, the table
    // untouched.
    void ownFileCutAtEveryByte()
    {
        // Reads the whole file once to get the reference table. Its decimals and the E35 model
        // text must open as written.
        TestEnv::Scope env;
        const QByteArray whole = windowFile();
        QVERIFY(ReadParaFile(env.writeFile(QStringLiteral("whole.pmt"), whole)).ok());
        const ParaTable table = Paradata().ParaFileTable;
        QCOMPARE(table[1][1], ValueCell(12.5));
        QCOMPARE(table[15][2], ValueCell(100.75));
        QCOMPARE(table[13][3], ValueCell(QStringLiteral("E35H100")));
        // Tries every prefix length from 0 bytes up to the whole file, so every cut point is
        // covered.
        for (qsizetype n = 0; n <= whole.size(); ++n) {
            const QString wrong = readWholeOrRefused(env, whole.left(n), table);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("cut at byte %1: %2").arg(n).arg(wrong)));
        }
    }

    // Each record of such a file given twice, and each left out.
    void ownFileRecordTwiceOrLeftOut()
    {
        // For each of the 41 lines, makes one file with that line doubled and one with it removed.
        // Each file must be refused with a reason or read as the whole file.
        TestEnv::Scope env;
        QVERIFY(ReadParaFile(env.writeFile(QStringLiteral("whole.pmt"), windowFile())).ok());
        const ParaTable table = Paradata().ParaFileTable;
        const QStringList lines = windowLines();
        QCOMPARE(lines.size(), 41);
        for (int i = 0; i < lines.size(); ++i) {
            QStringList twice = lines;
            twice.insert(i, lines[i]);
            QString wrong = readWholeOrRefused(env, joined(twice), table);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("line %1 twice: %2").arg(i + 1).arg(wrong)));
            QStringList without = lines;
            without.removeAt(i);
            wrong = readWholeOrRefused(env, joined(without), table);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("line %1 left out: %2").arg(i + 1).arg(wrong)));
        }
    }

    // What the open refuses, by the kind of field, with the line and cause.
    void badValueRefusedWithLineAndCause_data()
    {
        // Each row builds a file from the window set with one field changed, and gives the exact
        // reason the read must report.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        auto row = [](const char *name, int line, int field, const QString &value, const QString &why) {
            QTest::newRow(name) << windowFileWith(line, field, value) << why;
        };
        const QString short16 = QStringLiteral("is not a whole number from -32768 to 32767.");
        const QString long32 = QStringLiteral("is not a whole number from -2147483648 to 2147483647.");
        // 16-bit rows (PUSH line 5, VEL 6, SEQ 9, LEAD 12, JOG VEL 14, Auto Drive 15, TYPE 16)
        row("fraction, 16-bit row", 5, 1, "1.5", QStringLiteral("Line 5, field 1: \"1.5\" ") + short16);
        row("whole number with a point", 12, 2, "8.0", QStringLiteral("Line 12, field 2: \"8.0\" ") + short16);
        row("beyond 16 bits", 6, 3, "99999999", QStringLiteral("Line 6, field 3: \"99999999\" ") + short16);
        // A value beyond 32 bits in a 16-bit row still gets the 16-bit message.
        row("2147483648, 16-bit row", 5, 4, "2147483648", QStringLiteral("Line 5, field 4: \"2147483648\" ") + short16);
        row("just beyond 16 bits", 16, 2, "32768", QStringLiteral("Line 16, field 2: \"32768\" ") + short16);
        // An empty field is refused in a 16-bit row, though an empty value cell opens as an empty
        // cell.
        row("nothing, 16-bit row", 14, 3, "", QStringLiteral("Line 14, field 3: \"\" ") + short16);
        row("exponent, 16-bit row", 9, 2, "1e2", QStringLiteral("Line 9, field 2: \"1e2\" ") + short16);
        // Quoting a value does not make it a number in a 16-bit row, and the message shows it
        // without its quotes.
        row("text, 16-bit row", 15, 1, "\"on\"", QStringLiteral("Line 15, field 1: \"on\" ") + short16);
        row("full-width digit", 16, 1, QStringLiteral("\uff11"), QStringLiteral("Line 16, field 1: \"\uff11\" ") + short16);
        // single values (HOME OUT line 22, POS/PRG 40) and their filler columns
        row("fraction, single value", 40, 1, "0.5", QStringLiteral("Line 40, field 1: \"0.5\" ") + short16);
        // The filler columns of a single-value line must hold 16-bit numbers too.
        row("filler column", 22, 2, "x", QStringLiteral("Line 22, field 2: \"x\" ") + short16);
        // 32-bit rows (PULSE line 13, AutoPrg No. 32)
        row("beyond 32 bits, PULSE", 13, 1, "2147483648", QStringLiteral("Line 13, field 1: \"2147483648\" ") + long32);
        row("fraction, PULSE", 13, 2, "400.5", QStringLiteral("Line 13, field 2: \"400.5\" ") + long32);
        row("below 32 bits, AutoPrg No.", 32, 1, "-2147483649",
            QStringLiteral("Line 32, field 1: \"-2147483649\" ") + long32);
        // value cells (OFFSET line 4, STROKE 11, ALM 20, ZONE1 27) and the model text (17)
        row("text, value cell", 4, 1, "\"abc\"", QStringLiteral("Line 4, field 1: \"abc\" is not a number."));
        row("word, value cell", 11, 2, "abc", QStringLiteral("Line 11, field 2: \"abc\" is not a number."));
        row("exponent, value cell", 20, 3, "1e3", QStringLiteral("Line 20, field 3: \"1e3\" is not a number."));
        // 17 significant digits are refused as not kept as written, while 16 open.
        row("17 digits, value cell", 27, 4, "12345678901234567",
            QStringLiteral("Line 27, field 4: \"12345678901234567\" is a number the parameter cannot keep as written."));
        row("word, model text", 17, 1, "abc", QStringLiteral("Line 17, field 1: \"abc\" is not a number."));
        // counts and section headers
        row("no sections", 2, 1, "0", QStringLiteral("Line 2, field 1: \"0\" is not a whole number from 1 to 5."));
        row("six sections", 2, 1, "6", QStringLiteral("Line 2, field 1: \"6\" is not a whole number from 1 to 5."));
        row("no section count", 2, 1, "\"\"", QStringLiteral("Line 2, field 1: \"\" is not a whole number from 1 to 5."));
        // An empty count line gets its own message, not the "is not a whole number" one.
        row("blank count line", 2, 1, "", QStringLiteral("Line 2, which holds the file's counts, is empty."));
        row("HOME of 7 rows", 3, 2, "7", QStringLiteral("Line 3: the HOME section is given \"7\" rows where it has 6."));
        row("AXIS of 6 rows", 10, 2, "6", QStringLiteral("Line 10: the AXIS section is given \"6\" rows where it has 7."));
        // The third field of a section header is the column count, which must be 4 or 5.
        row("three columns", 18, 3, "3", QStringLiteral("Line 18, field 3: \"3\" is not a whole number from 4 to 5."));
        row("six columns", 21, 3, "6", QStringLiteral("Line 21, field 3: \"6\" is not a whole number from 4 to 5."));
        row("sections swapped", 18, 1, "\"ETC\"",
            QStringLiteral("Line 18: the section \"ETC\" stands where the PG section is expected."));
        // records of another length
        row("a field less", 7, -1, QString(), QStringLiteral("Line 7 holds the wrong number of fields: 3 instead of 4."));
        row("a field more", 30, 0, "0", QStringLiteral("Line 30 holds the wrong number of fields: 5 instead of 4."));
        row("a section header of four fields", 31, 0, "4", QStringLiteral("Line 31 holds the wrong number of fields: 4 instead of 3."));
        row("header of three fields", 1, 0, "1", QStringLiteral("Line 1 holds the wrong number of fields: 3 instead of 2."));
        // records more or less
        const QStringList lines = windowLines();
        QTest::newRow("garbage after the last section")
            << joined(QStringList(lines) << QStringLiteral("x"))
            << QStringLiteral("The file goes on after its last record, on line 42.");
        QTest::newRow("last row given twice")
            << joined(QStringList(lines) << lines.last())
            << QStringLiteral("The file goes on after its last record, on line 42.");
        QStringList twice = lines;
        twice.insert(4, lines[4]);
        QTest::newRow("a HOME row given twice")
            << joined(twice) << QStringLiteral("Line 10 holds the wrong number of fields: 4 instead of 3.");
        QStringList without = lines;
        without.removeAt(34);
        QTest::newRow("a SPECIAL row left out")
            << joined(without)
            << QStringLiteral("The file ends after its line 40, after 9 of the 10 rows of its SPECIAL section.");
        QTest::newRow("cut after the SPECIAL header")
            << joined(lines.mid(0, 31))
            << QStringLiteral("The file ends after its line 31, after 0 of the 10 rows of its SPECIAL section.");
        QTest::newRow("cut after the ETC section")
            << joined(lines.mid(0, 30))
            << QStringLiteral("The file ends after its line 30, where its SPECIAL section is expected.");
        QTest::newRow("cut after the first line")
            << joined(lines.mid(0, 1))
            << QStringLiteral("The file ends after its line 1, where the number of its sections is expected.");
        // Dropping three bytes removes the final CR LF and the last digit, so the file ends inside
        // its last line.
        QTest::newRow("cut inside the last number")
            << windowFile().chopped(3) << QStringLiteral("The file ends inside its line 41.");
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("The file is empty.");
        // A file of nothing but blank lines counts as empty.
        QTest::newRow("blank lines only") << QByteArray("\r\n\r\n") << QStringLiteral("The file is empty.");
    }
    void badValueRefusedWithLineAndCause()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        TestEnv::Scope env;
        App().LangOffset = 10000;
        markTable();
        const ItemFile::ReadResult read = ReadParaFile(env.writeFile(QStringLiteral("bad.pmt"), bytes));
        QCOMPARE(read.status, ItemFile::ReadResult::Status::Damaged);
        QVERIFY(tableMarked());
        QCOMPARE(read.reason, why);
        // message() puts the open-failed text in front of the reason.
        QCOMPARE(read.message(kOpenFailedText), QStringLiteral("Fail to open parameter file.\r\n") + why);
        QVERIFY(Dlg::ShownTexts().isEmpty());
    }

    // What the open keeps as the file gives it: a whole number the member
    // holds, though outside the parameter's range (the window's check names
    // it then), and a value cell's decimals.
    void valueOpensAsWritten_data()
    {
        // Each row gives a changed field and the table row, column and cell it must open as. The
        // column is the field minus one.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<ValueCell>("cell");
        auto row = [](const char *name, int line, int field, const QString &value, int tableRow,
                      const ValueCell &cell) {
            QTest::newRow(name) << windowFileWith(line, field, value) << tableRow << field - 1 << cell;
        };
        row("-1, 16-bit row", 5, 1, "-1", 2, ValueCell(-1));
        row("16-bit limit", 6, 2, "32767", 3, ValueCell(32767));
        // A quoted whole number stays text in the table.
        row("quoted whole number", 7, 2, "\"5\"", 4, ValueCell(QStringLiteral("5")));
        row("plus sign", 8, 3, "+7", 5, ValueCell(7));
        row("PULSE beyond 16 bits", 13, 1, "65536", 9, ValueCell(65536));
        row("decimal, value cell", 4, 1, "12.25", 1, ValueCell(12.25));
        row("99999999, value cell", 11, 1, "99999999", 7, ValueCell(99999999));
        // A value beyond 32 bits in a value cell is kept as a double.
        row("2147483648, value cell", 4, 2, "2147483648", 1, ValueCell(2147483648.0));
        row("-1, value cell", 11, 2, "-1", 7, ValueCell(-1));
        row("nothing, value cell", 20, 1, "", 15, ValueCell());
        row("quoted number, value cell", 27, 1, "\"1000\"", 21, ValueCell(QStringLiteral("1000")));
        row("16 digits, value cell", 4, 3, "1234567.890123456", 1, ValueCell(1234567.890123456));
        // Leading zeros open as the plain number.
        row("leading zeros, value cell", 4, 4, "007", 1, ValueCell(7));
        row("number, model text", 17, 2, "0", 13, ValueCell(0));
        row("nothing, model text", 17, 3, "", 13, ValueCell());
    }
    void valueOpensAsWritten()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(ValueCell, cell);
        TestEnv::Scope env;
        QVERIFY(ReadParaFile(env.writeFile(QStringLiteral("ok.pmt"), bytes)).ok());
        QVERIFY2(Paradata().ParaFileTable[row][column] == cell,
                 qPrintable(Paradata().ParaFileTable[row][column].toString()));
        // The opened table must also copy into the set without a fault.
        QCOMPARE(LetParaRecToValue(), 0);
        const ValueCell taken = ParaSetCell(Paradata().ParaSet, row, column);
        // The check compares numbers, so quoted text like "5" must be taken as 5.
        QCOMPARE(taken.toDouble(), cell.toDouble());
    }

    // Whatever the reader takes, and the set takes from its table, the
    // writer writes so that the reader reads the same set back: every field
    // of every row of a whole file given each of many texts, and files of
    // fewer sections. A file the set cannot take whole (a section left out)
    // leaves in the set nothing the writer could not write back either.
    void whateverIsReadIsWrittenBackEqual()
    {
        // These texts mix empty, quoted, signed, fractional, exponent and over-long values, model
        // texts and a katakana character. Each one is put into every field of every record in
        // turn.
        const QStringList texts{"", "\"\"", "0", "-0", "7", "+7", "007", "1.5", "0.4", "1200.7", "-1",
                                "\"1000\"", "\" 12\"", "\"abc\"", "abc", "1e3", "1000000000000000", "0.0000001",
                                "1234567.890123456", "12345678901234567", "32768", "2147483648", "\"E35H100\"",
                                "\"\u30a2\""};
        const QStringList lines = windowLines();
        QStringList files;
        for (int line = 4; line <= 41; ++line) {
            if (lines[line - 1].startsWith(QLatin1Char('"')))
                continue; // a section's head
            const int fields = int(lines[line - 1].split(QLatin1Char(',')).size());
            for (int field = 1; field <= fields; ++field) {
                for (const QString &t : texts) {
                    QStringList changed = lines;
                    QStringList f = changed[line - 1].split(QLatin1Char(','));
                    f[field - 1] = t;
                    changed[line - 1] = f.join(QLatin1Char(','));
                    files << changed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
                }
            }
        }
        // Also makes files of 1 to 4 sections, each cut where a section ends, with the count line
        // changed to match.
        const int sectionEnds[] = {9, 17, 20, 30};
        for (int n = 1; n <= 4; ++n) {
            QStringList fewer = lines.mid(0, sectionEnds[n - 1]);
            fewer[1] = QString::number(n);
            files << fewer.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        }
        // The table into a cleared set, as a file open takes it.
        auto take = [](const ParaTable &t) {
            auto &s = Paradata();
            s.ParaFileTable = t;
            ClearParaData();
            return LetParaRecToValue() == 0;
        };
        int read = 0, taken = 0;
        for (const QString &text : files) {
            // Files the parser refuses are skipped. The test is about what gets read.
            const auto table = ParseParaFileText(text);
            if (!table)
                continue;
            ++read;
            taken += take(*table) ? 1 : 0;
            const ParaSetData set = Paradata().ParaSet;
            ItemFile::ReadResult why;
            // Whatever the set ended up holding, even after a partial take, must write a file the
            // parser accepts.
            const auto again = ParseParaFileText(ParaFileText(set), &why);
            QVERIFY2(again, qPrintable(QStringLiteral("written, then refused: %1\n%2").arg(why.reason, text)));
            QVERIFY(take(*again));
            // Scalar rows are compared in column 0 only.
            for (int row = 1; row <= 34; ++row)
                for (int a = 0; a < (IsScalarParaRow(row) ? 1 : 4); ++a)
                    QVERIFY2(ParaSetCell(Paradata().ParaSet, row, a) == ParaSetCell(set, row, a),
                             qPrintable(QStringLiteral("row %1 axis %2 read back as \"%3\", not \"%4\"\n%5")
                                            .arg(row).arg(a + 1)
                                            .arg(ParaSetCell(Paradata().ParaSet, row, a).toString(),
                                                 ParaSetCell(set, row, a).toString(), text)));
        }
        // Needs many files read, many taken, and some read but not taken, such as files with fewer
        // sections, so that every path ran.
        QVERIFY(read > 1000 && taken > 1000 && read > taken);
    }

    // Line ends of other editors read as the program's own.
    void lineEndVariantsRead_data()
    {
        // Each row pairs the file as written with bytes that differ only in line ends. Both must
        // read to the same table.
        QTest::addColumn<QByteArray>("own");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray own = windowFile();
        QTest::newRow("LF") << own << QByteArray(own).replace("\r\n", "\n");
        QTest::newRow("CR") << own << QByteArray(own).replace("\r\n", "\r");
        QByteArray mixed = own;
        // Mixes LF before AXIS with a lone CR before ETC in one file.
        mixed.replace("\r\n\"AXIS\"", "\n\"AXIS\"").replace("\r\n\"ETC\"", "\r\"ETC\"");
        QTest::newRow("mixed") << own << mixed;
        QTest::newRow("trailing blank line") << own << own + "\r\n";
        QTest::newRow("blank line between records")
            << own << QByteArray(own).replace("\r\n\"PG\"", "\r\n\r\n\"PG\"");
        // A quoted last field closes the file without a line end.
        const QByteArray quotedLast = windowFileWith(41, 4, QStringLiteral("\"0\""));
        // The program's own file with a quoted last field, with its final CR LF removed.
        QTest::newRow("no last line end after a text") << quotedLast << quotedLast.chopped(2);
    }
    void lineEndVariantsRead()
    {
        QFETCH(QByteArray, own);
        QFETCH(QByteArray, bytes);
        TestEnv::Scope env;
        QVERIFY(ReadParaFile(env.writeFile(QStringLiteral("own.pmt"), own)).ok());
        const ParaTable table = Paradata().ParaFileTable;
        const QString wrong = readWholeOrRefused(env, bytes, table);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The actuator setting's read of a damaged file: the reason under its
    // message, and the set as it was.
    void readForDeviceRefusesADamagedFile()
    {
        TestEnv::Scope env;
        App().LangOffset = 10000;
        Paradata().ParaSet = sampleSet();
        const QString p = env.writeFile(QStringLiteral("d.pmt"), windowFileWith(12, 1, QStringLiteral("2.5")));
        // Queues the name the file dialog will return.
        Dlg::QueueFileName(p);
        QCOMPARE(ActuatorWindows::ReadParaFileForDevice(), 1);
        QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral(
                                        "Fail to open parameter file.\r\n"
                                        "Line 12, field 1: \"2.5\" is not a whole number from -32768 to 32767.")});
        // The set is compared through its written text, so every member is compared at once.
        QCOMPARE(ParaFileText(Paradata().ParaSet), ParaFileText(sampleSet()));
        // A file of fewer sections is read, but cannot be taken whole.
        QStringList lines = windowLines().mid(0, 30);
        lines[1] = QStringLiteral("4");
        Dlg::ClearScript();
        Dlg::QueueFileName(env.writeFile(QStringLiteral("four.pmt"), joined(lines)));
        QCOMPARE(ActuatorWindows::ReadParaFileForDevice(), 1);
        QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral(
                                        "Fail to open parameter file.\r\n"
                                        "The file holds no SPECIAL section, so its parameters have no values.")});
        QCOMPARE(ParaFileText(Paradata().ParaSet), ParaFileText(sampleSet()));
    }

    // A file the actuator setting would take otherwise than it holds it (a
    // mask beyond the four axes or of none, a STROKE it would round, a
    // model text its split would read as another actuator, a PG FUNCTION it
    // would take as with PG) is refused at its one read with one message
    // naming its line; the set, the controller's actuator data and the PC's
    // setting stay as they were. What the setting takes as it stands opens.
    void readForDeviceRefusesWhatTheSettingCannotTake_data()
    {
        // Each row changes one field of the window file. An empty reason means the device read
        // must take the file.
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("why");   // empty: the file is taken
        // A STROKE with a fraction, or below one pulse, is refused rather than rounded.
        QTest::newRow("STROKE a fraction") << 11 << 2 << "20000.5"
                                           << "Line 11, field 2: the STROKE \"20000.5\" is not a whole number of pulses.";
        QTest::newRow("STROKE below a pulse") << 11 << 1 << "0.4"
                                              << "Line 11, field 1: the STROKE \"0.4\" is not a whole number of pulses.";
        const QString act = QStringLiteral("Line 17, field %1: the actuator \"%2\" is not a size code, a speed "
                                           "letter and three digits of stroke.");
        QTest::newRow("stroke X") << 17 << 1 << "\" 28LX\"" << act.arg(1).arg(QStringLiteral(" 28LX"));
        QTest::newRow("stroke not digits") << 17 << 3 << "\" 28L1x0\"" << act.arg(3).arg(QStringLiteral(" 28L1x0"));
        QTest::newRow("no speed letter") << 17 << 2 << "\" 28 100\"" << act.arg(2).arg(QStringLiteral(" 28 100"));
        QTest::newRow("eight characters") << 17 << 1 << "\" 28L0100\"" << act.arg(1).arg(QStringLiteral(" 28L0100"));
        QTest::newRow("PG FUNCTION 3") << 19 << 1 << "3" << "Line 19, field 1: the PG FUNCTION 3 is none of 0, 1 and 2.";
        QTest::newRow("PG FUNCTION -1") << 19 << 3 << "-1" << "Line 19, field 3: the PG FUNCTION -1 is none of 0, 1 and 2.";
        const QString mask = QStringLiteral("Line 33, field 1: the axis mask %1 names no axis, or an axis beyond the fourth.");
        // The mask must name at least one axis and no axis past the fourth: 0, 16 and -1 are
        // refused, and 5 and 15 are taken.
        QTest::newRow("mask 0") << 33 << 1 << "0" << mask.arg(0);
        QTest::newRow("mask 16") << 33 << 1 << "16" << mask.arg(16);
        QTest::newRow("mask -1") << 33 << 1 << "-1" << mask.arg(-1);
        QTest::newRow("mask 5") << 33 << 1 << "5" << "";
        QTest::newRow("mask 15") << 33 << 1 << "15" << "";
        QTest::newRow("PG FUNCTION 2") << 19 << 1 << "2" << "";
        // A six-character model text without its leading space is taken.
        QTest::newRow("six characters") << 17 << 1 << "\"28L050\"" << "";
        // In the fourth column, the same bad model text and a fractional STROKE are taken.
        QTest::newRow("axis not in use") << 17 << 4 << "\" 28LX\"" << "";
        QTest::newRow("its STROKE") << 11 << 4 << "1.5" << "";
    }
    void readForDeviceRefusesWhatTheSettingCannotTake()
    {
        QFETCH(int, line);
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, why);
        TestEnv::Scope env;
        App().LangOffset = 10000;
        auto &s = Paradata();
        s.ParaSet = sampleSet();
        s.Ct.CtDevSize[1] = QStringLiteral("E35");
        s.DevSetting.DevLead[1] = 12;
        // Snapshots the whole state and the axis flags, so a refusal can be shown to change
        // nothing.
        const ParadataState before = s;
        const auto axesBefore = App().AxisNotUsed;
        const QString path = env.writeFile(QStringLiteral("d.pmt"), windowFileWith(line, field, value));
        Dlg::QueueFileName(path);
        const int r = ActuatorWindows::ReadParaFileForDevice();
        // Exactly one file dialog and one load of the file.
        QCOMPARE(Dlg::FileDialogTitles().size(), 1);
        QCOMPARE(ItemFile::TimesLoaded(path), 1);
        if (why.isEmpty()) {
            QCOMPARE(r, 0);
            QVERIFY(Dlg::ShownTexts().isEmpty());
            // When the file is taken, the setting reports no fault.
            QVERIFY(DevSetting::ParaFileSettingFault().isEmpty());
            return;
        }
        QCOMPARE(r, 1);
        QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("Fail to open parameter file.\r\n") + why});
        // The set, controller sizes and strokes, PC lead and size, MaxPulse and axis flags all
        // stay as they were.
        QCOMPARE(ParaFileText(s.ParaSet), ParaFileText(before.ParaSet));
        QCOMPARE(s.Ct.CtDevSize, before.Ct.CtDevSize);
        QCOMPARE(s.Ct.CtDevStroke, before.Ct.CtDevStroke);
        QCOMPARE(s.DevSetting.DevLead, before.DevSetting.DevLead);
        QCOMPARE(s.DevSetting.DevSize, before.DevSetting.DevSize);
        QCOMPARE(s.MaxPulse, before.MaxPulse);
        QCOMPARE(App().AxisNotUsed, axesBefore);
    }

    // A file of another kind is read once and said once; only a file that
    // cannot be read at all is tried again.
    void readForDeviceSaysARefusalOnce()
    {
        // A GRP file is of another kind. It is loaded once and its message is shown once.
        TestEnv::Scope env;
        App().LangOffset = 10000;
        const QString p = env.writeSjis(QStringLiteral("g.pmt"), QStringLiteral("\"RE-Z4\",\"GRP\"\r\n"));
        Dlg::QueueFileName(p);
        QCOMPARE(ActuatorWindows::ReadParaFileForDevice(), 1);
        QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("Not parameter file for QZ-TQ7.\r\nOpening file is canceled.")});
        QCOMPARE(ItemFile::TimesLoaded(p), 1);
        Dlg::ClearScript();
        const QString gone = env.path(QStringLiteral("gone.pmt"));
        Dlg::QueueFileName(gone);
        QCOMPARE(ActuatorWindows::ReadParaFileForDevice(), 1);
        QCOMPARE(Dlg::ShownTexts(), QStringList{QStringLiteral("Fail to open parameter file.\r\n"
                                                               "The file cannot be read: No such file or directory")});
        // A file that cannot be read is loaded four times in all, yet its reason is shown only
        // once.
        QCOMPARE(ItemFile::TimesLoaded(gone), 4);
        // Cancelled: nothing read, nothing said.
        Dlg::ClearScript();
        // With no name queued, the dialog counts as cancelled, and the read returns -1 without a
        // message.
        QCOMPARE(ActuatorWindows::ReadParaFileForDevice(), -1);
        QVERIFY(Dlg::ShownTexts().isEmpty());
    }

    void readForDeviceSplitsTheActuator_data()
    {
        // The actuator text is split into size, speed letter and three-digit stroke. A
        // six-character text gets its size padded to " 28".
        QTest::addColumn<QString>("actuator");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("stroke");
        QTest::newRow("seven characters") << " 28L100" << " 28" << "L" << 100;
        QTest::newRow("six characters") << "28L050" << " 28" << "L" << 50;
        QTest::newRow("E35") << "E35L100" << "E35" << "L" << 100;
    }
    void readForDeviceSplitsTheActuator()
    {
        QFETCH(QString, actuator);
        QFETCH(QString, size);
        QFETCH(QString, speed);
        QFETCH(int, stroke);
        TestEnv::Scope env;
        ParaSetData s = sampleSet();
        s.ParaActuator[1] = ValueCell(actuator);
        // TYPE 3 on axis 1 checks that the device read keeps the value as it is.
        s.ParaType[1] = 3;
        Paradata().ParaSet = s;
        const QString p = env.path(QStringLiteral("d.pmt"));
        WriteParaFile(p);
        // Clears the set, so only the file can supply the Ct values checked below.
        ClearParaData();
        Dlg::QueueFileName(p);
        QCOMPARE(ActuatorWindows::ReadParaFileForDevice(), 0);
        const auto &ct = Paradata().Ct;
        QCOMPARE(ct.CtDevSize[1], size);
        QCOMPARE(ct.CtDevSpeed[1], speed);
        QCOMPARE(ct.CtDevStroke[1], stroke);
        QCOMPARE(Paradata().ParaSet.ParaType[1], int16_t(3)); // taken as it is
        // PULSE 40001, beyond 16 bits, is taken whole.
        QCOMPARE(Paradata().ParaSet.ParaAxisPulse[1], 40001);
    }

    void tableIntoSetForAxesInUse()
    {
        // Fills rows 1 to 34 from the sample set, then overrides TYPE and the actuator rows.
        TestEnv::Scope env;
        auto &s = Paradata();
        auto &t = s.ParaFileTable;
        ClearParaFileTable();
        for (int row = 1; row <= 34; ++row)
            for (int a = 0; a < 4; ++a)
                t[row][a] = ParaSetCell(sampleSet(), row, a);
        for (int a = 0; a < 4; ++a) {
            // Table row 12 is TYPE. Axis 0 gets 3 and the other axes get 2.
            t[12][a] = ValueCell(a == 0 ? 3 : 2);
            t[36][a] = ValueCell(QStringLiteral(" 28"));
            t[37][a] = ValueCell(QStringLiteral("A"));
            t[38][a] = ValueCell(50);
        }
        // Axes 2 and 3 are not in use. Axis 2's home velocity of 77 shows whether their columns
        // are skipped.
        App().AxisNotUsed = {false, false, true, true};
        s.ParaSet.ParaHomeVel[2] = 77;
        QCOMPARE(LetParaFileToPara(), 0);
        // TYPE 3 in the table becomes 1 in the set and sets axis 0's QZ and vertical flags. TYPE 2
        // sets neither.
        QCOMPARE(s.ParaSet.ParaType[0], int16_t(1)); // 3 read back is 1
        QVERIFY(s.DevSetting.DevQzFlag[0] && s.ActuatorSetting.ActuatorVertical[0]);
        QCOMPARE(s.ParaSet.ParaType[1], int16_t(2));
        QVERIFY(!s.DevSetting.DevQzFlag[1] && !s.ActuatorSetting.ActuatorVertical[1]);
        // The sample's PG FUNCTION is a % 3: 1 on axis 1, which turns PG on, and 0 on axis 0,
        // which leaves it off.
        QVERIFY(s.ActuatorSetting.ActuatorWithPG[1] && s.Ct.CtPgFlag[1] != 0); // FUNCTION 1
        QVERIFY(!s.ActuatorSetting.ActuatorWithPG[0] && s.Ct.CtPgFlag[0] == 0);
        QCOMPARE(s.Ct.CtDevSize[0], QStringLiteral(" 28"));
        QCOMPARE(s.Ct.CtDevStroke[0], 50);
        QCOMPARE(s.ParaSet.ParaHomeVel[2], int16_t(77)); // axis not in use kept
        QCOMPARE(s.ParaSet.ParaSmTimer, int16_t(200));
        // A cell that is no number stops the copy.
        t[3][1] = ValueCell(QStringLiteral("fast"));
        QCOMPARE(LetParaFileToPara(), 1);
        // A value too large for a 16-bit member makes the copy return 1.
        t[3][1] = ValueCell(40000); // beyond a 16-bit member
        QCOMPARE(LetParaRecToValue(), 1);
    }

    void saveDialogue()
    {
        // The recorder stands in for the parameter window: paraFilled and paraOutOfRange are its
        // check results, and paraTake copies its fields into the set.
        TestEnv::Scope env;
        App().LangOffset = 10000;
        RecordingShell &window = TestEnv::Recorder();
        int &filled = window.paraFilled;
        int &outOfRange = window.paraOutOfRange;
        bool taken = false;
        int takeInFails = 0;
        window.paraTake = [&] { taken = true; Paradata().ParaSet = sampleSet(); return takeInFails; };
        // The first save is refused for missing data, before anything is taken.
        QCOMPARE(SaveParaFileDlg(), 1);
        QCOMPARE(Dlg::ShownTexts().last(), QStringLiteral("No data in some of parameters.\r\n Please fill the data in and try it again."));
        filled = 0;
        outOfRange = 1;
        // With the data filled but out of range, the take runs and the save is refused.
        QCOMPARE(SaveParaFileDlg(), 1);
        QVERIFY(taken);
        QCOMPARE(Dlg::ShownTexts().last(), QStringLiteral("Invalid value in some parameters.\r\nConfirm the value and try it again."));
        outOfRange = 0;
        // A field too large for its table stops the save the same way.
        takeInFails = 1;
        QCOMPARE(SaveParaFileDlg(), 1);
        QCOMPARE(Dlg::ShownTexts().last(), QStringLiteral("Invalid value in some parameters.\r\nConfirm the value and try it again."));
        // None of the refusals opened a file dialog.
        QVERIFY(Dlg::FileDialogTitles().isEmpty());
        takeInFails = 0;
        // With the checks passing and no name queued, the save is cancelled and returns -1.
        QCOMPARE(SaveParaFileDlg(), -1); // no file name: cancelled
        Dlg::QueueFileName(env.path(QStringLiteral("saved")));
        // The saved name gets ".pmt" added. SaveAsFileName keeps the name without its folder.
        QCOMPARE(SaveParaFileDlg(), 0);
        QCOMPARE(Dlg::ShownTexts().last(), QStringLiteral("Completed save parameters into the file."));
        QCOMPARE(Paradata().SaveAsFileName, QStringLiteral("saved.pmt"));
        QVERIFY(QFile::exists(env.path(QStringLiteral("saved.pmt"))));
        Dlg::QueueFileName(env.path(QStringLiteral("no/such/folder/x.pmt")));
        // A folder that does not exist still returns 0, but shows the fail message and sets
        // PmtWriteError.
        QCOMPARE(SaveParaFileDlg(), 0);
        QCOMPARE(Dlg::ShownTexts().last(), QStringLiteral("Fail to  Save parameters into the file."));
        QVERIFY(Paradata().PmtWriteError);
    }
};

QTEST_MAIN(TstParaFile)
#include "tst_parafile.moc"
