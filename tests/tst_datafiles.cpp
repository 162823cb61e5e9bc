// What every kind of data file shares: a damaged file (a field with a
// control character, a file cut short, a number given twice) is refused
// whole, with the kind's read message, so nothing of it is taken in; it is
// read once and said once, and only a file that could not be read at all
// is tried again.
#include "app/MainWindow.h"
#include "core/AppState.h"
#include "core/ItemFile.h"
#include "grpsm/GrpSmFiles.h"
#include "grpsm/GrpSmTables.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiFile.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "prog/ProgFile.h"
#include "prog/ProgGridModel.h"
#include "paradata/ParaFile.h"
#include "paradata/ParadataState.h"
#include "support/Choices.h"
#include "support/MemoryParaFace.h"
#include "support/TestEnv.h"
#include "ui/grpsm/GroupWindow.h"
#include "ui/grpsm/SequenceMacroWindow.h"
#include "ui/paraedit/ParameterWindow.h"
#include "ui/posi/PosiFileFlows.h"
#include "ui/posi/PosiVerifyFlows.h"
#include "ui/posi/PosiWindow.h"
#include "ui/posi/PositionRangeDialogs.h"
#include "ui/prog/ProgramWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace Dlg = Platform::Dialogs;

namespace {

// One position (1) whose axis-1 speed and comment are given as written.
QByteArray posiFile(const QByteArray &speed, const QByteArray &comment)
{
    // Tests the readers of position, program, group, sequence-macro and parameter files, using
    // files that the program's own formatters write and damaged copies of those files. Helpers
    // either assemble raw bytes (posiFile, progFile) or format tables and then damage the result
    // by cutting it or replacing one substring. Each data row carries the fault line that the
    // reader's reason must equal. The tests check a reader's status and reason, and check that
    // sentinel values in the target tables survive a refused read. Window commands must show
    // exactly one message and keep what they displayed, and ItemFile::TimesLoaded must match how
    // often a path was read. Rows run in their own TestEnv::Scope with LangOffset 10000, so texts
    // compare in English.
    QByteArray f = "\"RE-Z4\"\r\n\"POS MODE\"\r\n\"A\",\"B\",\"C\",\"D\"\r\n\"NEW\",\"NEW\",\"NEW\",\"NEW\"\r\n1,";
    // The speed is the first data field after position number 1.
    f += speed;
    // Fields 2 to 27 add 26 quoted " 0" values before the comment ends the record.
    for (int field = 2; field <= 27; ++field)
        f += ",\" 0\"";
    f += "," + comment + "\r\n";
    return f;
}

// One program line (MVP) whose first operand and comment are given as written.
QByteArray progFile(const QByteArray &operand, const QByteArray &comment)
{
    // A three-line header (the last holding the count 1), then the MVP line with the operand,
    // three empty quoted operands and the comment.
    return "\"RE-Z4\"\r\n\"Program\"\r\n1\r\n\"MVP\"," + operand + ",\"\",\"\",\"\"," + comment + "\r\n";
}

// ---- files as the program writes them

enum Kind { Positions, Program, Groups, Macros };

// Turns text into the bytes the readers decode, using ItemFile::Encode.
QByteArray sjis(const QString &text) { return ItemFile::Encode(text); }

// Positions 1..6, each with a comment of its own.
QByteArray ownPositions()
{
    // The range and the reset come first, so the formatter writes positions 1 to 6 with only the
    // comments set below. ownFilesRead then expects FileLastPosiNo to be 6.
    App().PosiNoStart = 1;
    App().PosiNoEnd = 6;
    PosiTables::InitPosiData();
    for (int n = 1; n <= 6; ++n)
        Posi().PosiData[size_t(n)][PosiField::Comment] = QStringLiteral("comment of position %1").arg(n);
    // Four axis names, two of them empty.
    return sjis(PosiFile::FormatPosiFile({QStringLiteral("QZ28"), QStringLiteral("QZ28"), QString(), QString()}));
}

std::vector<ProgData::ProgTexts> ownProgramLines()
{
    std::vector<ProgData::ProgTexts> lines;
    for (int k = 1; k <= 10; ++k)
        lines.push_back({QStringLiteral("TIM"), QString::number(k), {}, {}, {}, QStringLiteral("comment of line %1, the wait before the next move").arg(k)});
    return lines;
}

GrpSm::GroupTable ownGroups()
{
    GrpSm::GroupTable t{};
    for (int g = 1; g <= GrpSm::kGroupCount; ++g)
        t[size_t(g)] = {int16_t(g), int16_t(g + 1)};
    return t;
}

GrpSm::MacroTable ownMacros()
{
    GrpSm::MacroTable t{};
    for (int m = 1; m <= GrpSm::kMacroCount; ++m)
        for (int s = 0; s < GrpSm::kMacroSteps; ++s) {
            // Each step of macro m gets code 5 and, in the next column, 1 + (m + s) % 9, which is
            // always in 1..9. For example, m = 1 and s = 0 give 2.
            t[size_t(s)][size_t(GrpSm::MacroCodeCol(m))] = 5;
            t[size_t(s)][size_t(GrpSm::MacroCodeCol(m) + 1)] = int16_t(1 + (m + s) % 9);
        }
    return t;
}

QByteArray ownFile(Kind kind)
{
    switch (kind) {
    case Positions: return ownPositions();
    case Program: return sjis(ProgFile::FormatProgFile(ownProgramLines()));
    case Groups: return sjis(GrpSm::FormatGrpFile(ownGroups()));
    case Macros: return sjis(GrpSm::FormatSqMcrFile(ownMacros()));
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

// ---- the damage

// Cut in the middle of the first `inside`.
QByteArray cutInside(const QByteArray &f, const QByteArray &inside)
{
    const qsizetype at = f.indexOf(inside);
    Q_ASSERT(at >= 0);
    // Keeps the bytes up to half of the match. For "QZ28" at offset `at`, the result ends after
    // "QZ" with the quote still open.
    return f.left(at + inside.size() / 2);
}

// Cut right after the first `after`.
QByteArray cutAfter(const QByteArray &f, const QByteArray &after)
{
    const qsizetype at = f.indexOf(after);
    Q_ASSERT(at >= 0);
    // Keeps the match itself, so the file ends exactly on its last byte.
    return f.left(at + after.size());
}

QByteArray replacedOnce(QByteArray f, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = f.indexOf(from);
    Q_ASSERT(at >= 0);
    // Only the first occurrence changes, so duplicating one number leaves the rest of the file
    // intact.
    return f.replace(at, from.size(), to);
}

// Rows of damaged files: the kind, the file, and the line the read message
// adds to say what is wrong.
void addDamagedFileRows()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("fault");
    // The files are built inside a scope of their own, because ownFile changes App() and table
    // state.
    TestEnv::Scope env;
    const QByteArray posi = ownFile(Positions);
    const QByteArray prog = ownFile(Program);
    const QByteArray grp = ownFile(Groups);
    const QByteArray sm = ownFile(Macros);
    const QString inside = QStringLiteral("The file ends inside a text on its line %1.");

    // Positions 1..6 are on lines 5..10.
    QTest::newRow("positions: cut inside the last comment")
        << int(Positions) << cutInside(posi, "comment of position 6") << inside.arg(10);
    QTest::newRow("positions: cut inside an actuator name") << int(Positions) << cutInside(posi, "QZ28") << inside.arg(3);
    // Renumbering position 4 as 3 puts 3 in the file twice while the line count is unchanged.
    QTest::newRow("positions: a number given twice")
        << int(Positions) << replacedOnce(posi, "\r\n4,", "\r\n3,") << QStringLiteral("Position No. 3 is given twice in the file.");
    // " 02" must be read as 2, so a leading blank and a leading zero do not hide a duplicate.
    QTest::newRow("positions: a number given twice in another form")
        << int(Positions) << replacedOnce(posi, "\r\n6,", "\r\n 02,") << QStringLiteral("Position No. 2 is given twice in the file.");

    // Program lines 1..10 are on lines 4..13.
    QTest::newRow("program: cut at half its bytes") << int(Program) << prog.left(prog.size() / 2) << inside.arg(8);
    QTest::newRow("program: cut after a whole line")
        << int(Program) << cutAfter(prog, "line 5, the wait before the next move\"\r\n")
        << QStringLiteral("The file ends after 5 of its 10 program lines.");
    QTest::newRow("program: cut after a line's last quote")
        << int(Program) << cutAfter(prog, "line 5, the wait before the next move\"")
        << QStringLiteral("The file ends after 5 of its 10 program lines.");
    // Cut right after the count line, so none of the 10 announced lines follow.
    QTest::newRow("program: cut right after the count")
        << int(Program) << cutAfter(prog, "\r\n10\r\n") << QStringLiteral("The file ends after 0 of its 10 program lines.");
    QTest::newRow("program: cut inside the kind") << int(Program) << cutInside(prog, "Program") << inside.arg(2);

    // Group g is on line g + 2.
    QTest::newRow("groups: cut after a whole group")
        << int(Groups) << cutAfter(grp, "\"50\",50,51\r\n") << QStringLiteral("The file ends after 50 of its 99 groups.");
    QTest::newRow("groups: cut inside a group number") << int(Groups) << cutInside(grp, "\"61\"") << inside.arg(63);
    QTest::newRow("groups: a number given twice")
        << int(Groups) << replacedOnce(grp, "\"8\",", "\"7\",") << QStringLiteral("Group No. 7 is given twice in the file.");
    // " 9" duplicates group 9 in the same way " 02" duplicates position 2.
    QTest::newRow("groups: a number given twice in another form")
        << int(Groups) << replacedOnce(grp, "\"10\",", "\" 9\",") << QStringLiteral("Group No. 9 is given twice in the file.");

    // Macro m begins on line 3 + 17 (m - 1).
    QTest::newRow("macros: cut after a whole macro")
        << int(Macros) << sm.left(sm.indexOf("\"6\"\r\n")) << QStringLiteral("The file ends after 5 of its 20 sequence macros.");
    QTest::newRow("macros: cut inside a macro number") << int(Macros) << cutInside(sm, "\"12\"") << inside.arg(190);
    QTest::newRow("macros: a number given twice")
        << int(Macros) << replacedOnce(sm, "\"4\"\r\n", "\"3\"\r\n") << QStringLiteral("SM No. 3 is given twice in the file.");
}

// The read message of a kind, with the fault on a line of its own.
QString readMessage(int kind, const QString &fault)
{
    // Resource text 931 heads the message for macros and 484 for the other kinds; the fault
    // follows after a CRLF.
    return Platform::ResText(kind == Macros ? 931 : 484) + QStringLiteral("\r\n") + fault;
}

// A damaged-file row: its file written into a fresh test scope, texts in
// English.
struct DamagedFileRow {
    // Members are initialised in declaration order, so the scope exists before writeFile puts the
    // row's bytes into it. qData fetches the current row's columns by name and type.
    TestEnv::Scope env;
    int kind = *static_cast<int *>(QTest::qData("kind", QMetaType::Int));
    QString fault = *static_cast<QString *>(QTest::qData("fault", QMetaType::QString));
    QString path = env.writeFile(QStringLiteral("damaged"), *static_cast<QByteArray *>(QTest::qData("file", QMetaType::QByteArray)));
    DamagedFileRow() { App().LangOffset = 10000; }
};

// New data of positions 5..9, which the window's check passes for the
// actuators of the PC's setting (28L-100 on every axis).
void newPositions()
{
    // All four axes get the same actuator values, so the range check in CreateNewPositions passes
    // for positions 5 to 9.
    auto &para = Paradata();
    for (size_t a = 0; a < 4; ++a) {
        para.DevSetting.DevSize[a] = QStringLiteral(" 28");
        para.DevSetting.DevSpeed[a] = QStringLiteral("L");
        para.DevSetting.DevStroke[a] = 100;
        para.DevSetting.DevLead[a] = 6;
        para.DevSetting.DevPPR[a] = 400;
        para.MaxPulse[a] = 6666;
        para.MaxMm[a] = 99.99;
        para.MaxSpeed[a] = 300;
    }
    // Answers the range dialog with 5 to 9 and OK, and returns the dialog's own result.
    Dlg::PushModalHandler([](QDialog &d) {
        auto &dlg = static_cast<PositionRangeDialogBase &>(d);
        dlg.txtStartPosiNo->setText(QStringLiteral("5"));
        dlg.txtEndPosiNo->setText(QStringLiteral("9"));
        dlg.cmdSelectPosiOk->click();
        return dlg.result();
    });
    QCOMPARE(PosiFileFlows::CreateNewPositions(), 0);
    // Drops any handlers left over, so later dialogs in the test are not answered by this script.
    Dlg::ClearScript();
}

// A data row of every position, distinct from anything a file above holds.
PosiRecord keptRecord()
{
    // Starts from the default record, so only the "kept" comment tells it apart from a freshly
    // read one.
    PosiRecord r = PosiTables::DefaultPosiRecord();
    r[PosiField::Comment] = QStringLiteral("kept");
    return r;
}

} // namespace

class TstDataFiles : public QObject {
    Q_OBJECT
private slots:
    void controlCharacterInAFieldRefusesTheFile_data();
    void controlCharacterInAFieldRefusesTheFile();
    void ownFilesRead_data();
    void ownFilesRead();
    void damagedFileRefusedByItsReader_data() { addDamagedFileRows(); }
    void damagedFileRefusedByItsReader();
    void damagedFileOpenKeepsTheWindow_data() { addDamagedFileRows(); }
    void damagedFileOpenKeepsTheWindow();
    void refusedFileReadOnceSaidOnce_data();
    void refusedFileReadOnceSaidOnce();
    void emptyCountLineIsNamed_data();
    void emptyCountLineIsNamed();
};

void TstDataFiles::controlCharacterInAFieldRefusesTheFile_data()
{
    // The file as written, and the same file with one field damaged; the
    // sound one reads `value` into the field.
    QTest::addColumn<bool>("posi");
    QTest::addColumn<QByteArray>("sound");
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<QString>("value");
    // Each row pairs a sound file with a copy whose field has one control character. The value
    // column is what the sound file puts in the field.
    QTest::newRow("position: NUL inside a quoted number")
        << true << posiFile("\" 100\"", "\"c\"") << posiFile(QByteArray("\" 1\0000\"", 6), "\"c\"") << " 100";
    QTest::newRow("position: NUL after the closing quote")
        << true << posiFile("\" 100\"", "\"c\"") << posiFile(QByteArray("\" 100\"\0", 7), "\"c\"") << " 100";
    QTest::newRow("position: control character in the comment")
        << true << posiFile("\" 100\"", "\"ab\"") << posiFile("\" 100\"", "\"a\x01" "b\"") << " 100";
    QTest::newRow("program: NUL inside an operand")
        << false << progFile("\"10\"", "\"c\"") << progFile(QByteArray("\"1\0000\"", 5), "\"c\"") << "10";
    QTest::newRow("program: tab inside the comment")
        << false << progFile("\"10\"", "\"a b\"") << progFile("\"10\"", "\"a\tb\"") << "10";
    QTest::newRow("program: escape in a bare operand")
        << false << progFile("10", "\"c\"") << progFile("1\x1b" "0", "\"c\"") << "10";
}

void TstDataFiles::controlCharacterInAFieldRefusesTheFile()
{
    QFETCH(bool, posi);
    QFETCH(QByteArray, sound);
    QFETCH(QByteArray, damaged);
    QFETCH(QString, value);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    const QString good = env.writeFile(QStringLiteral("good"), sound);
    const QString bad = env.writeFile(QStringLiteral("bad"), damaged);

    if (posi) {
        PosiState &p = Posi();
        QVERIFY(PosiFile::ReadPosiFile(good).ok());
        QCOMPARE(p.PosiDataRead[1][1].toString(), value);
        // Sentinels go into the cell and into the axis names after the sound read, so a refused
        // read that took anything in would overwrite them.
        p.PosiDataRead[1][1] = ValueCell(QStringLiteral("kept"));
        p.FileAxisName.fill(QStringLiteral("kept"));
        const ItemFile::ReadResult read = PosiFile::ReadPosiFile(bad);
        QCOMPARE(read.status, ItemFile::ReadResult::Status::Damaged);
        QVERIFY(!read.reason.isEmpty());
        QCOMPARE(p.PosiDataRead[1][1].toString(), QStringLiteral("kept"));
        QCOMPARE(p.FileAxisName[0], QStringLiteral("kept"));
        // The open and verify flows say it, with the read message.
        QVERIFY(Dlg::Shown().empty());
    } else {
        std::vector<ProgData::ProgTexts> lines;
        QVERIFY(ProgFile::OpenProgFile(good, lines).ok());
        QCOMPARE(lines.at(1)[1], value);
        const std::vector<ProgData::ProgTexts> kept{{}, {QStringLiteral("kept")}};
        lines = kept;
        const ItemFile::ReadResult read = ProgFile::OpenProgFile(bad, lines);
        QCOMPARE(read.status, ItemFile::ReadResult::Status::Damaged);
        // The fault text is resource 9470 with 4, which is the file line of the only program line
        // after the three header lines.
        QCOMPARE(read.message(484), ItemFile::ReadMessage(484, Platform::ResText(9470).arg(4)));
        QCOMPARE(lines, kept);
        QVERIFY(Dlg::Shown().empty());
    }
}

// Every kind of file the program writes reads back whole, as written.
void TstDataFiles::ownFilesRead_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("positions") << int(Positions);
    QTest::newRow("program") << int(Program);
    QTest::newRow("groups") << int(Groups);
    QTest::newRow("macros") << int(Macros);
}

void TstDataFiles::ownFilesRead()
{
    QFETCH(int, kind);
    TestEnv::Scope env;
    const QString path = env.writeFile(QStringLiteral("own"), ownFile(Kind(kind)));
    switch (kind) {
    case Positions: {
        // Copied while PosiData still holds the formatted comments, because InitPosiData resets
        // the table before the read.
        const PosiRecord sixth = Posi().PosiData[6];
        PosiTables::InitPosiData();
        QVERIFY(PosiFile::ReadPosiFile(path).ok());
        QCOMPARE(Posi().FileFirstPosiNo, 1);
        QCOMPARE(Posi().FileLastPosiNo, 6);
        QCOMPARE(Posi().PosiDataRead[6][PosiField::Comment].toString(), sixth[PosiField::Comment].toString());
        break;
    }
    case Program: {
        std::vector<ProgData::ProgTexts> read;
        QVERIFY(ProgFile::OpenProgFile(path, read).ok());
        // Index 0 of the reader's vector is skipped; line k is at index k, as in the "kept"
        // vectors elsewhere.
        QCOMPARE(std::vector<ProgData::ProgTexts>(read.begin() + 1, read.end()), ownProgramLines());
        break;
    }
    case Groups:
        QVERIFY(GrpSm::ReadGrpFile(path, QStringLiteral("own")).ok());
        QCOMPARE(GrpSm::Tables().GrpDataBuf, ownGroups());
        break;
    case Macros:
        QVERIFY(GrpSm::OpenSMFile(path).ok());
        QCOMPARE(GrpSm::Tables().SmDataBuf, ownMacros());
        break;
    }
    QVERIFY(Dlg::Shown().empty());
}

// The reader refuses the file, says why and takes nothing of it in.
void TstDataFiles::damagedFileRefusedByItsReader()
{
    const DamagedFileRow row;
    const int kind = row.kind;
    const QString &fault = row.fault;
    const QString &path = row.path;
    auto &t = GrpSm::Tables();
    switch (kind) {
    case Positions: {
        PosiState &p = Posi();
        // Every read slot and the last number get sentinels, so any partial take-in of the damaged
        // file would show.
        std::fill(p.PosiDataRead.begin(), p.PosiDataRead.end(), keptRecord());
        p.FileLastPosiNo = 99;
        const ItemFile::ReadResult read = PosiFile::ReadPosiFile(path);
        QCOMPARE(read.status, ItemFile::ReadResult::Status::Damaged);
        QCOMPARE(read.reason, fault);
        QCOMPARE(p.PosiDataRead[3], keptRecord());
        QCOMPARE(p.FileLastPosiNo, 99);
        QVERIFY(Dlg::Shown().empty());   // the open and verify flows say it
        break;
    }
    case Program: {
        const std::vector<ProgData::ProgTexts> kept{{}, {QStringLiteral("kept")}};
        std::vector<ProgData::ProgTexts> lines = kept;
        const ItemFile::ReadResult read = ProgFile::OpenProgFile(path, lines);
        QCOMPARE(read.status, ItemFile::ReadResult::Status::Damaged);
        QCOMPARE(read.message(484), readMessage(kind, fault));
        QCOMPARE(lines, kept);
        QVERIFY(Dlg::Shown().empty());
        break;
    }
    case Groups:
        // Each group gets {4, 4}, a pair that no row's file holds for group 1.
        t.GrpDataBuf.fill({4, 4});
        QCOMPARE(GrpSm::ReadGrpFile(path, QStringLiteral("damaged")).reason, fault);
        QCOMPARE(t.GrpDataBuf[1], (std::array<int16_t, 2>{4, 4}));
        // The name for printing must also stay unset when the file is refused.
        QVERIFY(t.GrpPrintDataName.isEmpty());
        QVERIFY(Dlg::Shown().empty());
        break;
    case Macros:
        for (auto &step : t.SmDataBuf)
            step.fill(4);
        QCOMPARE(GrpSm::OpenSMFile(path).reason, fault);
        QCOMPARE(t.SmDataBuf[0][0], int16_t(4));
        QVERIFY(Dlg::Shown().empty());
        break;
    }
}

// Opened from the window's command: the kind's read message with the line
// saying what is wrong, once, and the window keeps what it showed.
void TstDataFiles::damagedFileOpenKeepsTheWindow()
{
    // The same damaged rows are opened here through each kind's window command instead of the bare
    // reader.
    const DamagedFileRow row;
    const int kind = row.kind;
    const QString &fault = row.fault;
    const QString &path = row.path;
    switch (kind) {
    case Positions: {
        // New data 5..9, one comment typed.
        newPositions();
        PosiGrid::Grid().SetText(2, 28, QStringLiteral("mine"));
        Dlg::QueueFileName(path);
        QCOMPARE(PosiFileFlows::PosidataFileOpenProc(), 1);
        QCOMPARE(Dlg::ShownTexts(), QStringList{readMessage(kind, fault)});
        QCOMPARE(PosiGrid::Grid().Rows(), 7);
        QCOMPARE(PosiGrid::Grid().Text(2, 28), QStringLiteral("mine"));
        QCOMPARE(App().DispNoStart, 5);
        QCOMPARE(App().DispNoEnd, 9);
        QCOMPARE(App().DataFileName, QStringLiteral("New Data"));
        QCOMPARE(PosiWindow::Caption(), QStringLiteral("Position Data-[New Data]"));
        break;
    }
    case Program: {
        ProgramWindow w;
        const std::vector<ProgData::ProgTexts> mine{{QStringLiteral("TIM"), QStringLiteral("3"), {}, {}, {}, QStringLiteral("mine")}};
        // The grid gets one TIM line and the title is set, and both must be unchanged after the
        // refused open.
        ProgData::FillGrid(*w.flgdProg, mine);
        w.setWindowTitle(QStringLiteral("Program 4"));
        Dlg::QueueFileName(path);
        w.ProgDataFileOpen();
        QCOMPARE(Dlg::ShownTexts(), QStringList{readMessage(kind, fault)});
        QCOMPARE(ProgData::GridTexts(*w.flgdProg), mine);
        QCOMPARE(w.windowTitle(), QStringLiteral("Program 4"));
        break;
    }
    case Groups: {
        GroupWindow w;
        auto &t = GrpSm::Tables();
        // Group 1 and the start field are set by hand. Group 50 must keep its {1, 1}, so none of
        // the file's rows were taken in.
        t.GrpData[1] = {3, 4};
        w.txtGrpStartNo[0]->setText(QStringLiteral("3"));
        Dlg::QueueFileName(path);
        w.cmdGrpFileOpen->click();
        QCOMPARE(Dlg::ShownTexts(), QStringList{readMessage(kind, fault)});
        QCOMPARE(t.GrpData[1], (std::array<int16_t, 2>{3, 4}));
        QCOMPARE(t.GrpData[50], (std::array<int16_t, 2>{1, 1}));
        QCOMPARE(w.txtGrpStartNo[0]->text(), QStringLiteral("3"));
        break;
    }
    case Macros: {
        SequenceMacroWindow w;
        auto &t = GrpSm::Tables();
        // Captured before the open, so the combo's text can be compared afterwards.
        const QString shown = w.comboSmCommand[0]->currentText();
        t.SmData[0][0] = 4;
        Dlg::QueueFileName(path);
        w.cmdSmFileOpen->click();
        QCOMPARE(Dlg::ShownTexts(), QStringList{readMessage(kind, fault)});
        QCOMPARE(t.SmData[0][0], int16_t(4));
        QCOMPARE(t.SmData[0][2], int16_t(0));
        QCOMPARE(w.comboSmCommand[0]->currentText(), shown);
        break;
    }
    }
    // Each damaged file is loaded exactly once, whichever kind it is.
    QCOMPARE(ItemFile::TimesLoaded(path), 1);
}

namespace {

// The window commands that read a file of their kind.
enum Command {
    // The order must match names[] in refusedFileReadOnceSaidOnce_data, which is indexed by these
    // values.
    OpenPositions, VerifyPositions, OpenProgram, OpenGroups, VerifyGroups, PrintGroupFile, OpenMacros, VerifyMacros,
    PrintMacroFile, OpenParameters, VerifyParameters, PrintParameterFile, ActuatorsFromParameterFile,
};

// A parameter file of the set as it stands.
QByteArray ownParameters() { return sjis(ParaFile::ParaFileText(Paradata().ParaSet)); }

} // namespace

// Whatever window reads it, a file that was read and found damaged, or that
// is of another kind, is read once and refused with one message that says
// why; a file that cannot be read at all (here: not there) is tried four
// times, then said once.
void TstDataFiles::refusedFileReadOnceSaidOnce_data()
{
    QTest::addColumn<int>("command");
    // The expected load count differs between a missing file (4 loads) and one that exists (1
    // load).
    QTest::addColumn<QByteArray>("file");   // empty: no file at the path
    QTest::addColumn<int>("reads");
    QTest::addColumn<QString>("message");
    TestEnv::Scope env;
    App().LangOffset = 10000;
    using Platform::ResLines;
    using Platform::ResText;
    const QString inside = QStringLiteral("The file ends inside a text on its line %1.");
    // The missing-file fault is resource 9478 with the system's text for a file that is not there.
    const QString gone = ResText(9478).arg(QStringLiteral("No such file or directory"));
    const QByteArray posi = ownFile(Positions), prog = ownFile(Program), grp = ownFile(Groups), sm = ownFile(Macros);
    const QByteArray pmt = ownParameters();
    // From here to the end of this function, Kind names this struct, not the file-level enum.
    struct Kind {
        const char *name;
        QList<int> commands;
        QByteArray damaged;
        QString fault;
        QByteArray other;
        QString otherMessage;
        int readMessage;
    };
    // Each kind lists the commands that read it, a damaged copy with its fault, a file of another
    // kind with the message shown for it, and the resource number of its read message.
    const Kind kinds[] = {
        {"positions", {OpenPositions, VerifyPositions}, cutInside(posi, "comment of position 6"), inside.arg(10), prog,
         ResLines({21, 20}), 484},
        {"program", {OpenProgram}, replacedOnce(prog, "\r\n10\r\n", "\r\n11\r\n"),
         QStringLiteral("The file ends after 10 of its 11 program lines."), posi, ResLines({132, 20}), 484},
        {"groups", {OpenGroups, VerifyGroups, PrintGroupFile}, replacedOnce(grp, "\"8\",", "\"7\","),
         QStringLiteral("Group No. 7 is given twice in the file."), sm, ResLines({19, 20}), 484},
        {"macros", {OpenMacros, VerifyMacros, PrintMacroFile}, replacedOnce(sm, "\"4\"\r\n", "\"3\"\r\n"),
         QStringLiteral("SM No. 3 is given twice in the file."), grp, ResLines({939, 20}), 931},
        {"parameters", {OpenParameters, VerifyParameters, PrintParameterFile, ActuatorsFromParameterFile}, pmt + "x\r\n",
         ResText(9475).arg(42), grp, ResLines({22, 20}), 681},
    };
    const char *names[] = {"position open", "position verify", "program open", "group open", "group verify",
                           "group file print", "macro open", "macro verify", "macro file print",
                           "parameter window open", "parameter verify", "parameter file print",
                           "actuators from a parameter file"};
    // Three rows per command: damaged and another kind are each read once, and the missing file is
    // read four times; each ends with its single message.
    for (const Kind &k : kinds)
        for (int c : k.commands) {
            QTest::addRow("%s, damaged", names[c]) << c << k.damaged << 1 << ItemFile::ReadMessage(k.readMessage, k.fault);
            QTest::addRow("%s, another kind", names[c]) << c << k.other << 1 << k.otherMessage;
            QTest::addRow("%s, not there", names[c]) << c << QByteArray() << 4 << ItemFile::ReadMessage(k.readMessage, gone);
        }
}

void TstDataFiles::refusedFileReadOnceSaidOnce()
{
    QFETCH(int, command);
    QFETCH(QByteArray, file);
    QFETCH(int, reads);
    QFETCH(QString, message);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    // An empty file column means the path is left without a file.
    const QString path = file.isEmpty() ? env.path(QStringLiteral("gone")) : env.writeFile(QStringLiteral("refused"), file);
    // Verifying compares against positions in memory, so new ones are created first.
    if (command == VerifyPositions)
        newPositions();   // positions to compare the file's with
    QStringList asked;   // what the command asks before its file dialog
    Dlg::QueueFileName(path);
    switch (Command(command)) {
    case OpenPositions:
        QCOMPARE(PosiFileFlows::PosidataFileOpenProc(), 1);
        break;
    case VerifyPositions:
        QCOMPARE(PosiVerifyFlows::VerifyPositionsWithFile(), 1);
        break;
    case OpenProgram: {
        ProgramWindow w;
        QVERIFY(!w.ProgDataFileOpen());
        break;
    }
    case OpenGroups: {
        GroupWindow w;
        w.cmdGrpFileOpen->click();
        break;
    }
    case VerifyGroups: {
        GroupWindow w;
        w.cmdGrpFileVerify->click();
        break;
    }
    case PrintGroupFile: {
        GroupWindow w;
        // Printing a group file asks a question first. It is answered OK, and the question text is
        // expected ahead of the read message.
        Dlg::QueueAnswer(Platform::MsgAnswer::Ok);
        w.cmdGrpFilePrint->click();
        asked << Platform::ResText(829);
        break;
    }
    case OpenMacros: {
        SequenceMacroWindow w;
        w.cmdSmFileOpen->click();
        break;
    }
    case VerifyMacros: {
        SequenceMacroWindow w;
        w.cmdSmFileVerify->click();
        break;
    }
    case PrintMacroFile: {
        SequenceMacroWindow w;
        w.cmdSMFilePrint->click();
        break;
    }
    case OpenParameters: {
        // Instance's window is held by a unique_ptr, so it is deleted at the end of the case.
        std::unique_ptr<ParameterWindow> w(ParameterWindow::Instance());
        w->cmdReadParaFile_Click();
        break;
    }
    case VerifyParameters: {
        std::unique_ptr<ParameterWindow> w(ParameterWindow::Instance());
        w->MarkValidAxes();
        FillValidParaFields(*w);   // values to compare the file's with
        // Like the group print, the parameter verify asks first; its answer is queued and its text
        // is expected ahead of the read message.
        Dlg::QueueAnswer(Platform::MsgAnswer::Ok);
        w->cmdCompareFile_Click();
        asked << Platform::ResText(679);
        break;
    }
    case PrintParameterFile: {
        std::unique_ptr<ParameterWindow> w(ParameterWindow::Instance());
        Dlg::QueueAnswer(Platform::MsgAnswer::Ok);
        w->cmdParaFilePrint_Click();
        asked << Platform::ResText(682);
        break;
    }
    case ActuatorsFromParameterFile:
        // The parameter file, then the question again, abandoned.
        Choices::Queue({1, -1});
        MainWindow::Change_Device();
        break;
    }
    // Load count, then exactly one file dialog, then the shown texts, which must be the questions
    // asked followed by one message.
    QCOMPARE(ItemFile::TimesLoaded(path), reads);
    QCOMPARE(Dlg::FileDialogTitles().size(), 1);
    QCOMPARE(Dlg::ShownTexts(), asked + QStringList{message});
}

namespace {

enum CountedKind { CountedProgram, CountedGroups, CountedMacros, CountedParameters };

// What the kind's reader makes of the file.
ItemFile::ReadResult readOfKind(const TestEnv::Scope &env, int kind, const QByteArray &bytes)
{
    // The group, macro and parameter parsers take decoded text. The program reader takes a path,
    // so its bytes are written to a file instead.
    const QString text = *ItemFile::Decode(bytes);
    switch (kind) {
    case CountedProgram: {
        std::vector<ProgData::ProgTexts> lines;
        return ProgFile::OpenProgFile(env.writeFile(QStringLiteral("counted"), bytes), lines);
    }
    case CountedGroups: {
        GrpSm::GroupTable t{};
        return GrpSm::ParseGrpFile(text, t);
    }
    case CountedMacros: {
        GrpSm::MacroTable t{};
        return GrpSm::ParseSqMcrFile(text, t);
    }
    default: {
        ItemFile::ReadResult read;
        // The parameter parser reports through the ReadResult it is given a pointer to.
        ParaFile::ParseParaFileText(text, &read);
        return read;
    }
    }
}

} // namespace

// A count line left empty is named as such, on its own line, in every kind
// that has one, not blamed on the record after it; so is the line that heads
// a section of a parameter file with its counts of rows and columns. A
// blank line before a whole count line is no damage.
void TstDataFiles::emptyCountLineIsNamed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("fault");   // empty: read as written
    TestEnv::Scope env;
    App().LangOffset = 10000;
    struct CountLine {
        QByteArray name;
        int kind;
        QByteArray file;
        int line;
        QString emptyFault;
    };
    const QString empty = QStringLiteral("Line %1, which holds the file's counts, is empty.");
    QList<CountLine> countLines = {
        {"program", CountedProgram, ownFile(Program), 3, empty.arg(3)},
        {"groups", CountedGroups, ownFile(Groups), 2, empty.arg(2)},
        {"macros", CountedMacros, ownFile(Macros), 2, empty.arg(2)},
        {"parameters", CountedParameters, ownParameters(), 2, empty.arg(2)},
    };
    // Each section head of a parameter file: its name, rows and columns.
    const QList<QByteArray> pmtLines = ownParameters().split('\n');
    for (int i = 2; i < pmtLines.size(); ++i)
        if (pmtLines[i].startsWith('"')) {
            const QByteArray section = pmtLines[i].mid(1, pmtLines[i].indexOf('"', 1) - 1);
            countLines.append({"parameters, " + section + " section head", CountedParameters, ownParameters(), i + 1,
                               QStringLiteral("Line %1, which heads the %2 section with its rows and columns, is empty.")
                                   .arg(i + 1)
                                   .arg(QString::fromLatin1(section))});
        }
    // The four kinds' count lines plus five parameter section heads.
    QCOMPARE(countLines.size(), 4 + 5);
    for (const CountLine &k : countLines) {
        QList<QByteArray> lines = k.file.split('\n');
        QList<QByteArray> emptied = lines;
        // "\r" turns the count line into an empty CRLF line; "  \r" below fills it with blanks
        // instead.
        emptied[k.line - 1] = "\r";
        QTest::addRow("%s: count line empty", k.name.constData()) << k.kind << emptied.join('\n') << k.emptyFault;
        emptied[k.line - 1] = "  \r";
        QTest::addRow("%s: count line of blanks", k.name.constData()) << k.kind << emptied.join('\n') << k.emptyFault;
        QList<QByteArray> blankBefore = lines;
        // Inserting a blank line pushes the count line down one line, and this row expects an Ok
        // read with no fault.
        blankBefore.insert(k.line - 1, "\r");
        QTest::addRow("%s: a blank line before the counts", k.name.constData()) << k.kind << blankBefore.join('\n') << QString();
    }
}

void TstDataFiles::emptyCountLineIsNamed()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, file);
    QFETCH(QString, fault);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    const ItemFile::ReadResult read = readOfKind(env, kind, file);
    QCOMPARE(read.reason, fault);
    // An empty fault column means the file must read Ok; otherwise it must read as Damaged.
    QCOMPARE(read.status, fault.isEmpty() ? ItemFile::ReadResult::Status::Ok : ItemFile::ReadResult::Status::Damaged);
}

QTEST_MAIN(TstDataFiles)
#include "tst_datafiles.moc"
