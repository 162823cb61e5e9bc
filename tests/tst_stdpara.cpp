// The standard parameter lists, the parameter set filled from them, and the
// range check before standard values are written to the controller.
#include "core/AppState.h"
#include "core/ItemFile.h"
#include "paradata/ParaFile.h"
#include "paradata/ParadataState.h"
#include "paradata/StdPara.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QtTest>
#include <memory>

using namespace StdPara;

namespace {

// Two actuators; the old-type list differs from the new-type one in HOME
// OFFSET (1000 + 1 per generation) so the file read shows.
QString axisList(const char *key, int offset)
{
    // Builds a per-axis list of a header and two records, each CR LF terminated. The header's
    // count of 2 matches the two records; listFaults shows that a header claiming 3 with no
    // records is refused. A record is size and speed, then HOME OFFSET, PUSH, home velocity and so
    // on, up to AXIS STROKE, lead, PULSE and the model text in field 13. With offset 1000 the
    // records get HOME OFFSET 1000 and 2000.
    return QStringLiteral("\"RE-Z4\",\"%1\",2,0\r\n"
                          "\" 28L-100\",%2,50,30,20,10,1,20000,2,400,50,0,\"QZ- 28L-100\"\r\n"
                          "\" 35H-200\",%3,60,150,30,20,3,13334,6,400,150,1,\"QZ- 35H-200\"\r\n")
        .arg(QLatin1String(key))
        .arg(offset)
        .arg(offset + 1000);
}

const char *kCommon =
    "\"RE-Z4\",\"QZ-CMNPRM\",3\r\n"
    "\"PG\",2,3\r\n"
    "\"FUNCTION\",0,1\r\n"
    "\"ALM\",100,200\r\n"
    "\"ETC\",9,3\r\n"
    "\"HOME OUT\",1,0\r\n\"GRP ENABLE\",1,0\r\n\"SM TIMEOUT\",0,0\r\n\"SM TIMER\",10,0\r\n"
    "\"ZONE ENABLE\",0,0\r\n\"ZONE1\",0,0\r\n\"ZONE2\",0,0\r\n\"IN-P WID\",5,0\r\n\"HOLD TIME\",7,0\r\n"
    "\"SPECIAL\",10,3\r\n"
    "\"Auto start\",2,0\r\n\"AXIS\",15,0\r\n\"AUTO HOME\",1,0\r\n\"PG TIMER\",3,0\r\n\"LS TIMER\",4,0\r\n"
    "\"SOFT LIMIT\",1,0\r\n\"EMG LOGIC\",0,0\r\n\"ALM1 CLEAR\",1,0\r\n\"POS/PRG\",0,0\r\n\"PPUT Write\",1,0\r\n";

} // namespace

// Every test runs against lists written into a fresh TestEnv scope. It reads and fills the shared
// Paradata, App and StdPara state, which init resets before each test.
class TstStdPara : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv::Scope> env;

    // Writes three lists. One is the new-type per-axis list at offset 1000, one the old-type list
    // at 1001, and one the common list. listByNewTypeFlag tells the first two apart by HOME
    // OFFSET.
    void writeLists()
    {
        env->writeSjis(QStringLiteral("tq7nqzstpr.lst"), axisList("QZ-STDPRM", 1000));
        env->writeSjis(QStringLiteral("tq7qzstpr.lst"), axisList("QZ-STDPRM", 1001));
        env->writeSjis(QStringLiteral("tq7cmstpr.lst"), QString::fromLatin1(kCommon));
    }
    // Sets the selection that SetStandardParameters matches against records. Size, speed and
    // stroke " 28", "L", 100 find the record " 28L-100". NewTypeFlag is set true, so the new-type
    // list is used unless a test clears it.
    static void choose(int a, const char *size, const char *speed, int stroke, bool withPG = false)
    {
        auto &c = Paradata().ActuatorSetting;
        c.ActuatorSize[a] = QString::fromLatin1(size);
        c.ActuatorSpeed[a] = QString::fromLatin1(speed);
        c.ActuatorStroke[a] = stroke;
        c.ActuatorWithPG[a] = withPG;
        c.NewTypeFlag[a] = true;
    }

private slots:
    // The scope must exist before the app folder points at it, and the states are reset before the
    // lists are written. Every axis is then given the first record, so each test starts from a
    // selection that SetStandardParameters accepts.
    void init()
    {
        env = std::make_unique<TestEnv::Scope>();
        Platform::SetAppFolder(env->dir());
        ResetParadataState();
        StdPara::ResetStdParaState();
        writeLists();
        for (int a = 0; a < 4; ++a)
            choose(a, " 28", "L", 100);
    }
    // Dropping the scope ends this test's environment, and the next init builds a new one.
    void cleanup() { env.reset(); }

    // The lists shipped with the program: every actuator's standard values
    // pass the range check that guards their write to the controller.
    void shippedListsInRange_data()
    {
        QTest::addColumn<bool>("newType");
        QTest::newRow("new type") << true;
        QTest::newRow("old type") << false;
    }
    // Runs against the real lists in the data folder beside the executable, not the test lists. It
    // walks the records of table 0 from index 1 to the count, puts each actuator on all four axes,
    // and requires both the fill and the range check to pass.
    void shippedListsInRange()
    {
        QFETCH(bool, newType);
        Platform::SetAppFolder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")));
        for (int a = 0; a < 4; ++a)
            Paradata().ActuatorSetting.NewTypeFlag[a] = newType;
        QCOMPARE(ReadStdParaLists(), 0);
        const int n = StdPara::State().StdParaCount[0];
        QVERIFY(n > 0);
        for (int r = 1; r <= n; ++r) {
            const auto &rec = StdPara::State().StdParaTable[0][r];
            for (int a = 0; a < 4; ++a) {
                // Odd indexes, that is axes 2 and 4, are marked with PG, so both PG columns of the
                // common list are checked with every record.
                choose(a, "", "", 0, a % 2 == 1);
                auto &c = Paradata().ActuatorSetting;
                c.ActuatorSize[a] = rec[StdField::Size].toString();
                c.ActuatorSpeed[a] = rec[StdField::Speed].toString();
                c.ActuatorStroke[a] = *rec[StdField::Stroke].toInt32();
                c.NewTypeFlag[a] = newType;
            }
            const QString key = rec[StdField::Key].toString();
            // The record key names the actuator that failed in the test output.
            QVERIFY2(SetStandardParameters() == 0, qPrintable(key));
            QVERIFY2(CheckParaRange() == 0, qPrintable(key));
        }
    }

    void listByNewTypeFlag_data()
    {
        QTest::addColumn<bool>("newType");
        QTest::addColumn<double>("offset");
        QTest::newRow("new type") << true << 1000.0;
        QTest::newRow("old type") << false << 1001.0;
    }
    // Only axis index 1 changes list. Axis 0 stays on the new-type list with 1000, so the row
    // shows that the choice is made per axis.
    void listByNewTypeFlag()
    {
        QFETCH(bool, newType);
        Paradata().ActuatorSetting.NewTypeFlag[1] = newType;
        QCOMPARE(SetStandardParameters(), 0);
        QTEST(*Paradata().ParaSet.ParaHomeOffset[1].toDouble(), "offset");
        QCOMPARE(*Paradata().ParaSet.ParaHomeOffset[0].toDouble(), 1000.0);
    }

    // Axes 2 and 4 are unused. Axis 3 takes " 35H-200" with PG, while axis 1 keeps " 28L-100"
    // without PG.
    void wholeSetFromRecord()
    {
        App().AxisNotUsed = {false, true, false, true};
        choose(2, " 35", "H", 200, true);
        QCOMPARE(SetStandardParameters(), 0);
        const auto &s = Paradata();
        const auto &p = s.ParaSet;
        // Home velocity 150 comes from field 4 of the 35H record, lead 6 from field 9 and PULSE
        // 400 from field 10.
        QCOMPARE(p.ParaHomeVel[2], int16_t(150));
        QCOMPARE(p.ParaAxisLead[2], int16_t(6));
        QCOMPARE(p.ParaAxisPulse[2], 400);
        QCOMPARE(p.ParaActuator[2].toString(), QStringLiteral("QZ- 35H-200"));
        QCOMPARE(p.ParaType[2], int16_t(0));
        // The size keeps its leading space as the list gives it.
        QCOMPARE(s.Ct.CtDevSize[2], QStringLiteral(" 35"));
        QCOMPARE(s.Ct.CtDevStroke[2], 200);
        // Each axis takes HOME SEQ from its own record; axes not in use are
        // left alone.
        QCOMPARE(p.ParaHomeSeq[0], int16_t(1));
        // HOME SEQ comes from field 7 of each record: 3 for the 35H record and 1 for the 28L
        // record.
        QCOMPARE(p.ParaHomeSeq[2], int16_t(3));
        QCOMPARE(p.ParaHomeSeq[1], int16_t(0));
        QCOMPARE(p.ParaHomeVel[1], int16_t(0));
        // PG values by the with-PG choice: column 2 for axis 3, 1 for axis 1.
        QCOMPARE(p.ParaPgFunction[2], int16_t(1));
        QCOMPARE(*p.ParaPgAlm[2].toDouble(), 200.0);
        QCOMPARE(p.ParaPgFunction[0], int16_t(0));
        QCOMPARE(*p.ParaPgAlm[0].toDouble(), 100.0);
        QCOMPARE(p.ParaInpWid[2], int16_t(5));
        QCOMPARE(p.ParaLsTimer[2], int16_t(4));
        QCOMPARE(p.ParaSmTimer, int16_t(10));
        QCOMPARE(p.ParaPputWrite, int16_t(1));
        // Axes 1 and 3 in use.
        QCOMPARE(p.ParaSpAxis, int16_t(5));
        QCOMPARE(App().AxisBitMask, 5);
    }

    // With KeepAxisMask set, ParaSpAxis takes the current App().AxisBitMask of 3 instead of the
    // mask built from the axes in use.
    void keptAxisMask()
    {
        Paradata().KeepAxisMask = true;
        App().AxisBitMask = 3;
        QCOMPARE(SetStandardParameters(), 0);
        QCOMPARE(Paradata().ParaSet.ParaSpAxis, int16_t(3));
    }

    // SetStandardActuatorParameters writes home velocity and SOFT LIMIT. HOME SEQ, auto drive,
    // IN-P WID and SM TIMER are seeded with 9 and 99 beforehand, and these seeds must survive the
    // call.
    void actuatorValuesOnly()
    {
        auto &p = Paradata().ParaSet;
        p.ParaHomeSeq[0] = 9;
        p.ParaAutoDrive[0] = 9;
        p.ParaInpWid[0] = 9;
        p.ParaSmTimer = 99;
        QCOMPARE(SetStandardActuatorParameters(), 0);
        QCOMPARE(p.ParaHomeVel[0], int16_t(30));
        QCOMPARE(p.ParaSoftLimit[0], int16_t(1));
        QCOMPARE(p.ParaHomeSeq[0], int16_t(9));
        QCOMPARE(p.ParaAutoDrive[0], int16_t(9));
        QCOMPARE(p.ParaInpWid[0], int16_t(9));
        QCOMPARE(p.ParaSmTimer, int16_t(99));
    }

    void listFaults_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("series2");
        QTest::addColumn<QString>("message");
        // Strings 28 and 29 joined by CR LF; the axis is named by string 26 only.
        const QString noList = Platform::ResText(28) + QStringLiteral("\r\n") + Platform::ResText(29);
        // A per-axis key with a VK prefix is accepted in the QZ list file, and no message is
        // shown.
        QTest::newRow("VK key accepted") << "tq7nqzstpr.lst" << axisList("VK-STDPRM", 1000) << "QZ" << "";
        // A model of RE-Z3 instead of RE-Z4 gives string 26 followed by "(1AXIS)".
        QTest::newRow("wrong model") << "tq7nqzstpr.lst"
                                     << axisList("QZ-STDPRM", 1000).replace(QLatin1String("RE-Z4"), QLatin1String("RE-Z3"))
                                     << "QZ" << Platform::ResText(26) + QStringLiteral("(1AXIS)");
        // The file name is empty, so no file is rewritten. Only the second series changes, to VK,
        // for which no list was written.
        QTest::newRow("series without a list") << "" << "" << "VK" << noList;
        QTest::newRow("missing records") << "tq7nqzstpr.lst" << QStringLiteral("\"RE-Z4\",\"QZ-STDPRM\",3,0\r\n")
                                         << "QZ" << noList;
        QTest::newRow("common key") << "tq7cmstpr.lst" << QStringLiteral("\"RE-Z4\",\"QZ-XXXPRM\",3\r\n") << "QZ"
                                    << Platform::ResText(27);
        QTest::newRow("common section") << "tq7cmstpr.lst"
                                        << QString::fromLatin1(kCommon).replace(QLatin1String("\"ETC\""), QLatin1String("\"ETX\""))
                                        << "QZ" << noList;
    }
    // A first read of the good lists sets the baseline. Then one file is replaced, or the second
    // series changed, and the lists are read again.
    void listFaults()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QString, series2);
        QFETCH(QString, message);
        QCOMPARE(ReadStdParaLists(), 0);
        if (!file.isEmpty())
            env->writeSjis(file, text);
        Paradata().StdPrmSeries[1] = series2;
        // The second read returns 1 exactly when a message is expected. The dialog must show only
        // that message, or nothing at all.
        QCOMPARE(ReadStdParaLists(), message.isEmpty() ? 0 : 1);
        QCOMPARE(Platform::Dialogs::ShownTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // A failed read keeps the lists read before.
        QCOMPARE(StdPara::State().StdParaCount[1], int16_t(2));
        if (message.isEmpty())
            return;
        // The script is cleared so that the next check sees only what SetStandardParameters shows.
        // After a failed read, the fill refuses with string 36.
        Platform::Dialogs::ClearScript();
        QCOMPARE(SetStandardParameters(), 1);
        QCOMPARE(Platform::Dialogs::ShownTexts().last(), Platform::ResText(36));
    }

    // Axis 2 asks for stroke 150, and the lists only hold strokes 100 and 200. Axes 3 and 4 are
    // unused, so only axis 2 fails. The result is 1 with string 36 as the only message.
    void actuatorNotListed()
    {
        App().AxisNotUsed = {false, false, true, true};
        choose(1, " 28", "L", 150);
        QCOMPARE(SetStandardParameters(), 1);
        QCOMPARE(Platform::Dialogs::ShownTexts(), QStringList{Platform::ResText(36)});
        // The axis found keeps its values.
        QCOMPARE(Paradata().ParaSet.ParaHomeVel[0], int16_t(30));
    }

    // The replaced text "1000,50," occurs only in the first record, whose PUSH becomes 40000,
    // above the 32767 that int16 holds. The seeded home velocity of 7 must stay, so no field of
    // that record is written.
    void valueNotFitting()
    {
        // PUSH 40000 does not fit its 16-bit parameter: the record is not
        // half taken.
        env->writeSjis(QStringLiteral("tq7nqzstpr.lst"),
                       axisList("QZ-STDPRM", 1000).replace(QLatin1String("1000,50,"), QLatin1String("1000,40000,")));
        Paradata().ParaSet.ParaHomeVel[0] = 7;
        QCOMPARE(SetStandardParameters(), 1);
        QCOMPARE(Paradata().ParaSet.ParaHomeVel[0], int16_t(7));
    }

    // The rows show the limits checked. Lead 6 allows home and jog velocities up to 150, lead 8 up
    // to 200, and lead 2 up to 50. Lead 7 rejects home 51, lead 3 allows jog 150, and lead 10 lets
    // jog 1000 pass. A home velocity of 0 fails.
    void range_data()
    {
        QTest::addColumn<int>("lead");
        QTest::addColumn<int>("homeVel");
        QTest::addColumn<int>("jogVel");
        QTest::addColumn<int>("result");
        QTest::newRow("lead 6, 150") << 6 << 150 << 150 << 0;
        QTest::newRow("lead 6, home 151") << 6 << 151 << 150 << 1;
        QTest::newRow("lead 6, jog 151") << 6 << 150 << 151 << 1;
        QTest::newRow("lead 8, 200") << 8 << 200 << 200 << 0;
        QTest::newRow("lead 8, 201") << 8 << 201 << 200 << 1;
        QTest::newRow("lead 7, home 51") << 7 << 51 << 200 << 1;
        QTest::newRow("lead 2, 50") << 2 << 50 << 50 << 0;
        QTest::newRow("lead 2, jog 51") << 2 << 50 << 51 << 1;
        QTest::newRow("lead 3, jog 150") << 3 << 50 << 150 << 0;
        QTest::newRow("lead 10, jog untested") << 10 << 50 << 1000 << 0;
        QTest::newRow("zero") << 6 << 0 << 150 << 1;
    }
    // The untouched standard set must pass first. Then only axis 4 is changed, and marking it
    // unused must make the same values pass.
    void range()
    {
        QFETCH(int, lead);
        QFETCH(int, homeVel);
        QFETCH(int, jogVel);
        QCOMPARE(SetStandardParameters(), 0);
        QCOMPARE(CheckParaRange(), 0);
        auto &p = Paradata().ParaSet;
        p.ParaAxisLead[3] = int16_t(lead);
        p.ParaHomeVel[3] = int16_t(homeVel);
        p.ParaJogVel[3] = int16_t(jogVel);
        QTEST(CheckParaRange(), "result");
        // An axis not in use is not tested.
        App().AxisNotUsed[3] = true;
        QCOMPARE(CheckParaRange(), 0);
    }

    // Whatever a list gives a value field (every value field of the per-axis
    // list and of the common list, and whole-number fields of both, each
    // given many texts), the set takes it as the list holds it, never
    // another value (a fraction is not taken rounded), and the set filled
    // from it is one the parameter file writes so that its reader reads the
    // same set back. A value the set cannot hold refuses its record, with
    // the message.
    void listValueWrittenBackOrRefused()
    {
        // The texts cover empty and quoted-empty text, whole numbers, fractions, quoted numbers,
        // quoted text with a leading space, bare text, a value too large for 32 bits, a tiny
        // fraction, a negative number and the quoted model text.
        const QStringList texts{"", "\"\"", "0", "7", "1.5", "2.5", "-0.5", "\"1000\"", "\" 12\"", "\"abc\"",
                                "abc", "1000000000000000", "0.0000001", "-1", "\"QZ- 28L-100\""};
        struct Place {
            bool common;   // the common list, else the per-axis list's first record
            int line;      // line of the file, from 1
            int field;     // field of the line, from 1
            int row;       // the parameter it fills (0: none, the PG column of an axis without PG)
        };
        // HOME OFFSET, AXIS STROKE and the model text of the per-axis list;
        // PG ALM (both columns), ZONE1 and ZONE2 of the common list; whole
        // numbers of 16 and 32 bits: PUSH and PULSE of the per-axis list,
        // HOME OUT, IN-P WID and Auto start program No. of the common list.
        const Place places[] = {{false, 2, 2, 1},  {false, 2, 8, 7},  {false, 2, 13, 13}, {true, 4, 2, 15},
                                {true, 4, 3, 0},   {true, 11, 2, 21}, {true, 12, 2, 22},  {false, 2, 3, 2},
                                {false, 2, 10, 9}, {true, 6, 2, 16},  {true, 13, 2, 23},  {true, 16, 2, 25}};
        // 12 places times 15 texts gives 180 cases. At least 21 must be accepted, so a fill that
        // refused everything cannot pass.
        int taken = 0;
        for (const Place &at : places) {
            for (const QString &t : texts) {
                // Both lists are rewritten every round, so each case differs from the good lists
                // in the one field only.
                writeLists();   // the other list as it stands
                QStringList lines = (at.common ? QString::fromLatin1(kCommon) : axisList("QZ-STDPRM", 1000))
                                        .split(QStringLiteral("\r\n"));
                // Line and field are counted from 1. Splitting at CR LF leaves a trailing empty
                // element, which the join puts back, so the file still ends with CR LF.
                QStringList fields = lines[at.line - 1].split(QLatin1Char(','));
                fields[at.field - 1] = t;
                lines[at.line - 1] = fields.join(QLatin1Char(','));
                env->writeSjis(at.common ? QStringLiteral("tq7cmstpr.lst") : QStringLiteral("tq7nqzstpr.lst"),
                               lines.join(QStringLiteral("\r\n")));
                // The state is reset so that a value taken in the previous case cannot remain in
                // the set being checked.
                ResetParadataState();
                for (int a = 0; a < 4; ++a)
                    choose(a, " 28", "L", 100);
                const QString where = QStringLiteral("line %1 field %2 of the %3 list given %4")
                                          .arg(at.line).arg(at.field)
                                          .arg(at.common ? QStringLiteral("common") : QStringLiteral("axis"), t);
                Platform::Dialogs::ClearScript();
                if (SetStandardParameters() == 0) {
                    ++taken;
                    // The expected cell is read from the same text by the item-file reader. The
                    // comma and CR LF end the field, so "1.5" is expected as 1.5, not rounded.
                    ItemFile::Reader r(t + QStringLiteral(",\r\n"));
                    ValueCell given;
                    QVERIFY(ValueCell::Read(r, given));
                    // Scalar rows are checked once and other rows for all four axes. Row 0 skips
                    // the check. Row 13, the model text, is compared as text, and every other row
                    // numerically.
                    for (int a = 0; at.row && a < (ParaFile::IsScalarParaRow(at.row) ? 1 : 4); ++a) {
                        const ValueCell held = ParaFile::ParaSetCell(Paradata().ParaSet, at.row, a);
                        QVERIFY2(at.row == 13 ? held.toString() == given.toString() : held.toDouble() == given.toDouble(),
                                 qPrintable(where + QStringLiteral(": taken as \"%1\"").arg(held.toString())));
                    }
                } else {
                    // A refused record must show exactly string 36 and no other message.
                    QVERIFY2(Platform::Dialogs::ShownTexts() == QStringList{Platform::ResText(36)}, qPrintable(where));
                }
                // The set is copied, written as parameter-file text, parsed back and loaded again.
                // Every row from 1 to 34 must then equal the copy.
                const ParaSetData set = Paradata().ParaSet;
                ItemFile::ReadResult why;
                const auto table = ParaFile::ParseParaFileText(ParaFile::ParaFileText(set), &why);
                QVERIFY2(table, qPrintable(where + QStringLiteral(": written, then refused: ") + why.reason));
                Paradata().ParaFileTable = *table;
                QVERIFY2(ParaFile::LetParaRecToValue() == 0, qPrintable(where));
                for (int row = 1; row <= 34; ++row)
                    for (int a = 0; a < (ParaFile::IsScalarParaRow(row) ? 1 : 4); ++a)
                        QVERIFY2(ParaFile::ParaSetCell(Paradata().ParaSet, row, a) == ParaFile::ParaSetCell(set, row, a),
                                 qPrintable(where + QStringLiteral(": row %1 axis %2 read back as \"%3\"")
                                                        .arg(row).arg(a + 1)
                                                        .arg(ParaFile::ParaSetCell(Paradata().ParaSet, row, a).toString())));
            }
        }
        QVERIFY(taken > 20);
    }

    // Each row breaks one value of axis 2, or the scalar SM TIMER, that the standard fill had left
    // in range.
    void rangeOfOtherValues_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("PG ALM 4") << 0;
        QTest::newRow("STROKE 262144") << 1;
        QTest::newRow("size code of 2") << 2;
        QTest::newRow("stroke 601") << 3;
        QTest::newRow("SM TIMER 0") << 4;
        QTest::newRow("Actuator empty") << 5;
        QTest::newRow("HOME OFFSET 1000.5 (sent rounded)") << 6;
        QTest::newRow("ZONE1 0.5 (sent rounded)") << 7;
    }
    // The standard set passes the range check before the change, so the failing check is caused by
    // the single value changed.
    void rangeOfOtherValues()
    {
        QFETCH(int, which);
        QCOMPARE(SetStandardParameters(), 0);
        auto &s = Paradata();
        switch (which) {
        case 0: s.ParaSet.ParaPgAlm[1] = ValueCell(4.0); break;
        case 1: s.ParaSet.ParaAxisStroke[1] = ValueCell(262144.0); break;
        // "28" has no leading space, unlike the " 28" that the list supplies.
        case 2: s.Ct.CtDevSize[1] = QStringLiteral("28"); break;
        case 3: s.Ct.CtDevStroke[1] = 601; break;
        case 4: s.ParaSet.ParaSmTimer = 0; break;
        case 5: s.ParaSet.ParaActuator[1] = ValueCell(QString()); break;
        case 6: s.ParaSet.ParaHomeOffset[1] = ValueCell(1000.5); break;
        case 7: s.ParaSet.ParaZone1[1] = ValueCell(0.5); break;
        }
        QCOMPARE(CheckParaRange(), 1);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstStdPara)
#include "tst_stdpara.moc"
