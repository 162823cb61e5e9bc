// The syntax check of a program, without a window: the passes over the
// coded lines, their numbered errors and lines, the limit of ten listed
// errors, and a command list that lacks a keyword.
#include "core/AppState.h"
#include "core/Num.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "prog/CommandList.h"
#include "prog/OperandCode.h"
#include "prog/ProgCheck.h"
#include "prog/ProgLines.h"
#include "prog/ProgWire.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QSet>
#include <QtTest>

Q_DECLARE_METATYPE(ProgData::ProgTexts)

using ProgData::ProgTexts;
using Lines = std::vector<ProgTexts>;
Q_DECLARE_METATYPE(Lines)

namespace {

ProgTexts line(const QString &cmd, const QString &o1 = {}, const QString &o2 = {}, const QString &res = {})
{
    return {cmd, o1, o2, {}, res, {}};
}

ProgTexts withCondition(const QString &cmd, const QString &o1, const QString &cond)
{
    return {cmd, o1, {}, cond, {}, {}};
}

// The errors of a check as "line:number".
QStringList errorsOf(const ProgCheck::CheckTables &t)
{
    QStringList out;
    for (int s = 0; s < std::min(t.ErrCount, ProgCheck::kErrSlots); ++s) {
        const QString &text = t.ErrSlot[static_cast<size_t>(s)].text;
        const int at = text.indexOf(QStringLiteral("No.")) + 3;
        out << t.ErrSlot[static_cast<size_t>(s)].line + QLatin1Char(':')
                   + text.mid(at, text.indexOf(QLatin1Char(' '), at) - at);
    }
    return out;
}

// The errors of checking a program taken in from a grid of these lines.
QStringList checked(const Lines &program)
{
    ProgGridModel grid;
    ProgData::ProgDoc doc;
    doc.flgdProg = &grid;
    ProgData::FillGrid(grid, program);
    if (ProgData::TakeInProgramGrid(doc) != 0)
        return {QStringLiteral("not taken in")};
    const int rc = ProgCheck::programCheckProc(doc);
    const QStringList errors = errorsOf(doc.Check);
    if (rc != (errors.isEmpty() ? 0 : 1))
        return {QStringLiteral("result %1 with errors").arg(rc)};
    return errors;
}

// ---- operand probes: texts and what the one who typed them means ---------

// A typed operand's meaning: its prefix and its number in plain ASCII
// decimals. A text that cannot be sent as typed (a blank between digits, a
// number no code holds) means nothing here, and must never pass.
struct Meant {
    QString prefix;
    QString number;
};
struct Probe {
    QString text;
    std::optional<Meant> meant;
};
using Probes = QList<Probe>;

// A number given in millionths, as plain decimal text (1500000 -> "1.5").
QString millionths(qint64 v)
{
    QString s = QString::number(v / 1000000);
    if (const qint64 f = v % 1000000) {
        QString d = QString::number(f).rightJustified(6, QLatin1Char('0'));
        while (d.endsWith(QLatin1Char('0')))
            d.chop(1);
        s += QLatin1Char('.') + d;
    }
    return s;
}

void meaning(Probes &out, const QString &text, const QString &prefix, const QString &number)
{
    out.append({text, Meant{prefix, number}});
}
void noMeaning(Probes &out, const QString &text) { out.append({text, std::nullopt}); }

// Numbers near each edge: one to six decimals either side, the halves of the
// fifth decimal that four decimals round onto the edge, and 1 either side;
// plain, and after a "-" for the edges in `negative`.
Probes numbersNear(const QList<double> &edges, const QList<double> &negative)
{
    QList<qint64> offsets{0, 50, -50, 1000000, -1000000};
    for (qint64 d = 1; d <= 100000; d *= 10)
        offsets << d << -d;
    Probes out;
    for (bool minus : {false, true}) {
        for (double e : minus ? negative : edges) {
            for (qint64 o : offsets) {
                const qint64 v = qRound64(e * 1e6) + o;
                if (v < 0)
                    continue;
                const QString n = millionths(v);
                if (minus)
                    meaning(out, QLatin1Char('-') + n, QStringLiteral("-"), n);
                else
                    meaning(out, n, QString(), n);
            }
        }
    }
    return out;
}

// Every prefix the coder knows or reads as one, with the highest number of
// its kind (1 for those of none).
const QList<std::pair<const char *, int>> kPrefixes{{"I", 18},  {"O", 16},  {"F", 100}, {"f", 50}, {"R", 100},
                                                    {"r", 50},  {"PR", 4},  {"/I", 18}, {"/O", 16}, {"/F", 100},
                                                    {"/f", 50}, {"P", 1},   {"p", 1}};

// References of every prefix at and beyond the ends of their kinds, and
// with fractions: a fifth or sixth decimal, a half that four decimals round
// onto the highest number, a half, and no whole part.
Probes referencesNear()
{
    Probes out;
    for (auto [prefix, most] : kPrefixes) {
        const QString p = QString::fromLatin1(prefix);
        for (int n : {0, 1, most, most + 1})
            meaning(out, p + QString::number(n), p, QString::number(n));
        for (qint64 v : {1000010LL, 1000001LL, 1500000LL, most * 1000000LL - 50, most * 1000000LL + 10}) {
            const QString n = millionths(v);
            meaning(out, p + n, p, n);
        }
        meaning(out, p + QStringLiteral(".99995"), p, QStringLiteral("0.99995"));
        meaning(out, p + QString::number(most) + QStringLiteral(".0"), p, QString::number(most));
    }
    return out;
}

// The few of each family the whole check sees in every column: numbers
// just off the limits of the columns and of the check's rules, references
// of every prefix with fractions, exponents, the U+2212 minus, blanks of
// other kinds, texts that are no number, and texts many columns send as
// typed.
Probes checkProbes()
{
    Probes out;
    for (const char *n : {"0.00001", "0.99995", "1.00001", "15.00001", "20.00001", "50.00001", "99.99995", "100.00001",
                          "200.00001", "399.99995", "999.99995", "2000.00001", "2097.152", "4190.208", "5", "0"})
        meaning(out, QString::fromLatin1(n), QString(), QString::fromLatin1(n));
    for (const char *n : {"0.00001", "5"})
        meaning(out, QStringLiteral("-") + QLatin1String(n), QStringLiteral("-"), QString::fromLatin1(n));
    bool half = false;
    for (auto [prefix, most] : kPrefixes) {
        const QString p = QString::fromLatin1(prefix);
        const QString n = (half = !half) ? QStringLiteral("0.99995") : QString::number(most) + QStringLiteral(".00001");
        meaning(out, p + n, p, n);
    }
    for (auto [text, prefix, number] :
         {std::tuple{"R5", "R", "5"}, {"r50", "r", "50"}, {"PR1", "PR", "1"}, {"I1", "I", "1"}, {"O16", "O", "16"},
          {"F1", "F", "1"}, {"f50", "f", "50"}, {"/I1", "/I", "1"}, {"1e-9", "", "0.000000001"}, {"1e3", "", "1000"},
          {"R1e1", "R", "10"}, {"", "", "0"}})
        meaning(out, QString::fromLatin1(text), QString::fromLatin1(prefix), QString::fromLatin1(number));
    meaning(out, QChar(0x2212) + QStringLiteral("3000"), QStringLiteral("-"), QStringLiteral("3000"));
    meaning(out, QStringLiteral("-") + QChar(0x00A0) + QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("1"));
    meaning(out, QChar(0x3000) + QStringLiteral("5") + QChar(0x2002), QString(), QStringLiteral("5"));
    meaning(out, QStringLiteral("R") + QChar(0x2002) + QStringLiteral("5"), QStringLiteral("R"), QStringLiteral("5"));
    noMeaning(out, QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("5"));
    noMeaning(out, QStringLiteral("abc"));
    return out;
}

// The families the coder's judgement sees in every column: exponents, the
// U+2212 minus, blanks of every kind before and after a text (trimmed as the
// take-in trims a cell), after a sign or a prefix and between digits, other
// writings of a number and no numbers.
Probes writingProbes()
{
    Probes out;
    for (auto [text, prefix, number] :
         {std::tuple{"1e3", "", "1000"}, {"1E3", "", "1000"}, {"1e-9", "", "0.000000001"}, {"1e+2", "", "100"},
          {"5e0", "", "5"}, {"2.5e1", "", "25"}, {".5E1", "", "5"}, {"1d3", "", "1000"}, {"15e-1", "", "1.5"},
          {"1e-5", "", "0.00001"}, {"9.99995e1", "", "99.9995"}, {"R1e1", "R", "10"}, {"F1e2", "F", "100"},
          {"/I1e1", "/I", "10"}, {"f5e-1", "f", "0.5"}, {"PR1e0", "PR", "1"}, {"-1e3", "-", "1000"},
          {"-2e-5", "-", "0.00002"}, {"", "", "0"}, {"+5", "", "5"}, {"05", "", "5"}, {"5.", "", "5"},
          {".5", "", "0.5"}, {"5.000000", "", "5"}, {"-0", "-", "0"}, {"R+5", "R", "5"}, {"R05", "R", "5"},
          {"0.0", "", "0"}})
        meaning(out, QString::fromLatin1(text), QString::fromLatin1(prefix), QString::fromLatin1(number));
    for (const char *text : {"1e", "1e-", "e5", "1e400", "-1e400", "R1e", "1e5e1", "abc", "1,5", "1.2.3", "R", "/I",
                             "++5", "5-", "&H10", "inf", "nan", "R-1"})
        noMeaning(out, QString::fromLatin1(text));
    for (const QString &t : {QString(QChar(0xFF15)), QStringLiteral("R") + QChar(0xFF15), QString(QChar(0x0663))})
        noMeaning(out, t);

    const QString minus(QChar(0x2212));
    for (const char *n : {"3000", "5", "0", "1.5", "2000", "0.00001"})
        meaning(out, minus + QLatin1String(n), QStringLiteral("-"), QString::fromLatin1(n));
    meaning(out, QStringLiteral("5e") + minus + QStringLiteral("3"), QString(), QStringLiteral("0.005"));
    for (const QString &t : {QStringLiteral("R") + minus + QStringLiteral("1"), minus + QStringLiteral("R1"),
                             QStringLiteral("1") + minus})
        noMeaning(out, t);

    const QList<QChar> blanks{QChar(' '),    QChar('\t'),   QChar(0x00A0), QChar(0x3000), QChar(0x2002),
                              QChar(0x2003), QChar(0x2009), QChar(0x202F), QChar(0x205F), QChar(0x1680),
                              QChar(0x200B), QChar(0xFEFF)};
    for (QChar b : blanks) {
        meaning(out, b + QStringLiteral("5"), QString(), QStringLiteral("5"));
        meaning(out, QStringLiteral("R5") + b, QStringLiteral("R"), QStringLiteral("5"));
        meaning(out, QStringLiteral("-") + b + QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("1"));
        meaning(out, QStringLiteral("+") + b + QStringLiteral("5"), QString(), QStringLiteral("5"));
        meaning(out, QStringLiteral("R") + b + QStringLiteral("5"), QStringLiteral("R"), QStringLiteral("5"));
        meaning(out, QStringLiteral("/I") + b + QStringLiteral("5"), QStringLiteral("/I"), QStringLiteral("5"));
        meaning(out, QStringLiteral("PR") + b + QStringLiteral("2"), QStringLiteral("PR"), QStringLiteral("2"));
        noMeaning(out, QStringLiteral("1") + b + QStringLiteral("5"));
        noMeaning(out, QStringLiteral("2") + b + QStringLiteral(".5"));
        noMeaning(out, QStringLiteral("1") + b + QStringLiteral("e3"));
    }
    return out;
}

// The edges of one column: 0 and 1, its range and the range its codes are
// shown in, and for the register commands' Operation2 where the negative
// values and the references start.
QList<double> edgesOf(int code, int col)
{
    QList<double> edges{0, 1};
    if (col == ProgCode::kColOp1 || col == ProgCode::kColOp2) {
        const ProgCode::OperandRule r = ProgCode::OperandRuleOf(code, col);
        for (double e : {r.lo, r.hi, double(r.showLo) / r.scale, double(r.showHi) / r.scale})
            if (e > 1 && e < 1e7 && !edges.contains(e))
                edges << e;
        if (r.signedFixed)
            edges << ProgCode::kNegBase / 1000.0 << ProgCode::kRefBase / 1000.0;
    }
    return edges;
}

// A text read back from the controller as a prefix and a number; an empty
// cell is the number 0.
Meant readMeaning(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && !text[i].isDigit() && text[i] != QLatin1Char('.'))
        ++i;
    return {text.left(i), text.isEmpty() ? QStringLiteral("0") : text.mid(i)};
}

int32_t &field(ProgData::ProgStep &s, int col)
{
    int32_t *fields[] = {&s.op1, &s.op2, &s.cond, &s.res};
    return *fields[col - ProgCode::kColOp1];
}

// Empty when the step, sent to the controller and read back, shows in
// column `col` what the probe means; otherwise what went wrong.
QString readBackFault(const ProgData::ProgStep &step, int col, const Probe &probe)
{
    const QString where =
        QStringLiteral("%1, column %2: \"%3\"").arg(CommandList::CommandNameOf(step.code)).arg(col).arg(probe.text);
    if (!probe.meant)
        return where + QStringLiteral(" passes, but cannot be sent as typed");
    const auto digits = ProgWire::EncodeStep(step);
    const auto steps = digits ? ProgWire::DecodeSteps(QStringLiteral("0RM01") + *digits, 1, 1) : std::nullopt;
    if (!steps)
        return where + QStringLiteral(" passes, but the step cannot be sent");
    const QString back = ProgData::DecodedTexts(*steps)[0][static_cast<size_t>(col - 1)];
    const Meant got = readMeaning(back);
    const auto want = Num::ExactOf(probe.meant->number), have = Num::ExactOf(got.number);
    if (got.prefix != probe.meant->prefix || !want || !have || !(*want == *have))
        return where + QStringLiteral(" passes, but is read back as \"%1\"").arg(back);
    return {};
}

// A line of each command that the check passes, around the column under
// test; a command that needs a result has one.
ProgTexts passingLine(const QString &name)
{
    static const QHash<QString, ProgTexts> lines = [] {
        QHash<QString, ProgTexts> h;
        auto add = [&h](std::initializer_list<const char *> names, const char *o1, const char *o2, const char *res) {
            for (const char *n : names)
                h.insert(QString::fromLatin1(n), line(QString::fromLatin1(n), QString::fromLatin1(o1),
                                                      QString::fromLatin1(o2), QString::fromLatin1(res)));
        };
        add({"HOME", "PGR", "MVD", "MVP", "MVA", "MVI", "TIM", "LB", "JUMP", "CALL", "SR", "STPG", "EDPG", "CPRD"},
            "1", "", "");
        add({"PMOV"}, "1", "", "F1");
        add({"VEL"}, "100", "", "");
        add({"ACC"}, "10", "", "");
        add({"WTON", "WTOF"}, "I1", "5", "");
        add({"ON", "OFF"}, "O1", "", "");
        add({"IN", "INB"}, "R1", "I1", "");
        add({"OUT", "OUTB"}, "1", "O1", "");
        add({"=", "+", "-", "*", "/", "%"}, "R1", "1", "");
        add({"==", "!=", ">", ">=", "<", "<="}, "R1", "1", "F1");
        add({"PPUT", "PGET"}, "1", "1", "");
        add({"PTST", "ZOUT"}, "1", "1", "F1");
        add({"JOG+", "JOG-"}, "1", "I1", "");
        add({"ZONE1", "ZONE2", "ZONE3", "ZONE4", "PUST1", "PUST2", "PUST3", "PUST4"}, "0", "0", "");
        add({"CLR"}, "R1", "R2", "");
        return h;
    }();
    return lines.value(name, line(name));
}

// The whole check (take-in and passes) of texts in one column of one
// command, many texts a run. A program is a first line that is no
// subroutine, a line of the command for each text (an SR followed by its
// SRET, an SRET after an SR), and what such lines need: every subroutine a
// CALL and every label a JUMP can name. A run with more errors than the
// check lists is split, so that each text's verdict is known; LB lines go
// one a run, since a label given twice is an error of its own.
class Bench {
public:
    Bench(int code, int col)
        : m_code(code), m_col(col), m_name(CommandList::CommandNameOf(code)), m_line(passingLine(m_name))
    {
        m_doc.flgdProg = &m_grid;
        if (m_name == QLatin1String("SR"))
            m_unit = {m_line, line(QStringLiteral("SRET"))};
        else if (m_name == QLatin1String("SRET"))
            m_unit = {line(QStringLiteral("SR"), QStringLiteral("1")), m_line};
        else
            m_unit = {m_line};
        m_at = m_name == QLatin1String("SRET") ? 1 : 0;
        for (int k = 1; m_name == QLatin1String("CALL") && k <= 20; ++k)
            m_after.insert(m_after.end(),
                           {line(QStringLiteral("SR"), QString::number(k)), line(QStringLiteral("SRET"))});
        for (int k = 1; m_name == QLatin1String("JUMP") && k <= 50; ++k)
            m_after.push_back(line(QStringLiteral("LB"), QString::number(k)));
    }
    QString passingText() const { return m_line[static_cast<size_t>(m_col - 1)]; }
    // False once a program of texts each coded alone was not taken in: the
    // bench itself is wrong then, and its verdicts tell nothing.
    bool takenIn() const { return m_takenIn; }

    // For each text, the step the check passed it as; nothing when the
    // take-in or the check refused it.
    std::vector<std::optional<ProgData::ProgStep>> judge(const QStringList &texts)
    {
        std::vector<std::optional<ProgData::ProgStep>> out(static_cast<size_t>(texts.size()));
        // A text the take-in cannot code never reaches the check. Of the
        // others, those the coder judges sent otherwise go a few a run (each
        // has an error), the rest many a run; a run tells every text's
        // verdict either way.
        QList<int> likely, unlikely;
        for (int i = 0; i < texts.size(); ++i) {
            const QString t = texts[i].trimmed();
            if (ProgCode::seekInputData(m_code, m_col, t.isEmpty() ? QStringLiteral("0") : t))
                (ProgCode::SentAsShown(m_code, m_col, t) ? likely : unlikely) << i;
        }
        const bool labels = m_name == QLatin1String("LB");
        for (auto [which, chunk] : {std::pair{likely, labels ? 1 : 30}, {unlikely, labels ? 1 : 10}})
            for (int i = 0; i < which.size(); i += chunk)
                split(texts, which.mid(i, chunk), out);
        return out;
    }

private:
    void split(const QStringList &texts, const QList<int> &which, std::vector<std::optional<ProgData::ProgStep>> &out)
    {
        if (!run(texts, which, out) && which.size() > 1) {
            split(texts, which.mid(0, which.size() / 2), out);
            split(texts, which.mid(which.size() / 2), out);
        }
    }

    // Checks the program of the texts `which`; false when the check stopped
    // before the end. Otherwise `out` has the steps of the texts whose
    // lines passed.
    bool run(const QStringList &texts, const QList<int> &which, std::vector<std::optional<ProgData::ProgStep>> &out)
    {
        Lines program{line(QStringLiteral("NOP"))};
        for (int i : which) {
            Lines unit = m_unit;
            unit[static_cast<size_t>(m_at)][static_cast<size_t>(m_col - 1)] = texts[i];
            program.insert(program.end(), unit.begin(), unit.end());
        }
        program.insert(program.end(), m_after.begin(), m_after.end());
        ProgData::FillGrid(m_grid, program);
        if (ProgData::TakeInProgramGrid(m_doc) != 0) {
            m_takenIn = false;
            return true;
        }
        ProgCheck::programCheckProc(m_doc);
        const ProgCheck::CheckTables &t = m_doc.Check;
        if (t.ErrCount > ProgCheck::kErrListed)
            return false;
        const int size = int(m_unit.size());
        QSet<int> refused;
        for (int s = 0; s < t.ErrCount; ++s) {
            const int at = t.ErrSlot[static_cast<size_t>(s)].line.toInt() - 2;
            const int unit = at < 0 ? -1 : at / size;
            // An error outside the lines under test refuses them all.
            for (int k = 0; k < which.size(); ++k)
                if (unit == k || unit < 0 || unit >= which.size())
                    refused.insert(k);
        }
        for (int k = 0; k < which.size(); ++k)
            if (!refused.contains(k))
                out[static_cast<size_t>(which[k])] = m_doc.ProgDA[static_cast<size_t>(2 + k * size + m_at)];
        return true;
    }

    int m_code, m_col;
    QString m_name;
    ProgTexts m_line;
    Lines m_unit, m_after;
    int m_at = 0;
    bool m_takenIn = true;
    ProgGridModel m_grid;
    ProgData::ProgDoc m_doc;
};

QStringList textsOf(const Probes &probes)
{
    QStringList texts;
    for (const Probe &p : probes)
        texts << p.text;
    return texts;
}

} // namespace

class TstProgCheck : public QObject {
    Q_OBJECT
private slots:
    void init() { m_env = std::make_unique<TestEnv::Scope>(); App().LangOffset = 10000; }
    void cleanup() { m_env.reset(); }

    void passes_data();
    void passes();
    void typedValueOutsideItsColumn_data();
    void typedValueOutsideItsColumn();
    void resultsAndReferenceFractions_data();
    void resultsAndReferenceFractions();
    void errorTextInTheRunningLanguage();
    void programWithoutLinesReadsNothing();
    void roundedTextsAreRefused_data();
    void roundedTextsAreRefused();
    void textInColumnsNotTakenIsRefused_data();
    void textInColumnsNotTakenIsRefused();
    void columnFaultIsNamed_data();
    void columnFaultIsNamed();
    void everyTextThatPassesReadsBackAsItself();
    void everyTextSentAsShownReadsBackAsItself();
    void readCodesWriteBackOrAreNamed();

private:
    // The errors of the row's program are the row's errors.
    void expectErrors()
    {
        QFETCH(Lines, program);
        QFETCH(QStringList, errors);
        QCOMPARE(CommandList::ReadCommandList(), 0);
        QCOMPARE(checked(program), errors);
    }

    std::unique_ptr<TestEnv::Scope> m_env;
};

void TstProgCheck::passes_data()
{
    QTest::addColumn<Lines>("program");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<bool>("withoutVel");   // VEL renamed in the command list

    auto row = [](const char *name, Lines program, QStringList errors, bool withoutVel = false) {
        QTest::newRow(name) << program << errors << withoutVel;
    };
    row("SR on line 1, alternation still checked", {line("SR", "1")}, {"1:1", "1:22"});
    row("MVP without Operation2", {line("MVP", "5")}, {});
    row("MVP with a register", {line("MVP", "R3", "r1")}, {});
    row("MVP position 1000", {line("MVP", "1000")}, {"1:2"});
    row("PMOV without Result", {line("PMOV", "5")}, {"1:23"});
    row("PMOV with Result", {line("PMOV", "5", {}, "F1")}, {});
    row("VEL 400", {line("VEL", "400")}, {});
    row("VEL 401", {line("VEL", "401")}, {"1:4"});
    row("ACC 0", {line("ACC", "0")}, {"1:3"});
    row("TIM 0", {line("TIM", "0")}, {});
    row("OUT 200", {line("OUT", "200", "O1")}, {});
    row("OUTB 200", {line("OUTB", "200", "O1")}, {"1:14"});
    row("CALL 5 without SR 5", {line("MVP", "1"), line("CALL", "5"), line("CALL", "5")}, {"2:20"});
    row("CALL 5 before SR 5", {line("CALL", "5"), line("SR", "5"), line("SRET")}, {});
    row("CALL 21", {line("CALL", "21")}, {"1:10", "1:10"});
    row("JUMP 3 before LB 3", {line("JUMP", "3"), line("LB", "3")}, {});
    row("JUMP 3 without LB 3", {line("JUMP", "3")}, {"1:21"});
    row("LB 60", {line("LB", "60")}, {"1:7", "1:7", "1:7"});
    row("LB 3 twice", {line("LB", "3"), line("MVP", "1"), line("LB", "3")}, {"3:19"});
    row("SR SRET SR SRET", {line("MVP", "1"), line("SR", "1"), line("SRET"), line("SR", "2"), line("SRET")}, {});
    row("SR SR", {line("MVP", "1"), line("SR", "1"), line("SR", "2")}, {"3:22", "3:22"});
    row("SRET first", {line("MVP", "1"), line("SRET")}, {"2:22", "2:22"});
    row("final SR alone",
        {line("MVP", "1"), line("SR", "1"), line("SRET"), line("SR", "2"), line("MVP", "3")}, {"5:22"});
    row("second SR of the same number", {line("MVP", "1"), line("SR", "1"), line("SRET"), line("SR", "1"),
                                          line("SRET")}, {});
    row("= R1, -5 (as read from the controller)", {line("=", "R1", "-5")}, {});
    row("<= PR2, -2000 with Result", {line("<=", "PR2", "-2000", "F1")}, {});
    row("= R1, -2001", {line("=", "R1", "-2001")}, {"1:14"});
    row("= 5, 1", {line("=", "5", "1")}, {"1:14"});
    row("== without Result", {line("==", "R1", "R2")}, {"1:23"});
    row("ZOUT 2, 3", {line("ZOUT", "2", "3", "F1")}, {"1:14"});
    row("HOME 16", {line("HOME", "16")}, {"1:16"});
    row("MVP 5, Result R300", {line("MVP", "5", {}, "R300")}, {"1:14"});
    row("MVP 5, Result I2", {line("MVP", "5", {}, "I2")}, {"1:14"});
    row("== R1, R2, Result r5", {line("MVP", "1"), line("==", "R1", "R2", "r5")}, {"2:14"});
    row("MVP 5, Result O16", {line("MVP", "5", {}, "O16")}, {});
    row("VEL 100 takes no Result (sent as none)", {line("VEL", "100", {}, "R300")}, {"1:14"});
    Lines eleven(11, line("ACC", "0"));
    eleven.push_back(line("VEL", "401"));
    QStringList elevenErrors;
    for (int i = 1; i <= 11; ++i)
        elevenErrors << QStringLiteral("%1:3").arg(i);
    row("eleven ACC 0 end the check", eleven, elevenErrors);
    row("a list without VEL", {line("VELX", "401")}, {}, true);
}

void TstProgCheck::passes()
{
    QFETCH(Lines, program);
    QFETCH(QStringList, errors);
    QFETCH(bool, withoutVel);
    if (withoutVel) {
        // The same list with VEL renamed: code 8 has no keyword of the check.
        QFile in(Platform::AppFolder() + QStringLiteral("/Command.lst"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray list = in.readAll();
        list.replace("\"VEL\"", "\"VELX\"");
        m_env->writeFile(QStringLiteral("Command.lst"), list);
        Platform::SetAppFolder(m_env->dir());
    }
    QCOMPARE(CommandList::ReadCommandList(), 0);
    QCOMPARE(checked(program), errors);
}

// A number is judged as typed, not only by its code: one outside its
// column's range, or with more decimals than the column holds, would be
// sent as another value (a plain number coded into the negative or the
// reference range, 0, or its bare number), and gets the column's error.
void TstProgCheck::typedValueOutsideItsColumn_data()
{
    QTest::addColumn<Lines>("program");
    QTest::addColumn<QStringList>("errors");
    auto row = [](const char *name, Lines program, QStringList errors) {
        QTest::newRow(name) << program << errors;
    };
    // The register commands' Operation2 (sent as, read back as).
    row("+ R1, 2000", {line("+", "R1", "2000")}, {});
    row("+ R1, 2097.152 (sent as -0)", {line("+", "R1", "2097.152")}, {"1:14"});
    row("= R1, 3000 (sent as -902.848)", {line("=", "R1", "3000")}, {"1:14"});
    row("+ R1, 4097.152 (sent as -2000)", {line("+", "R1", "4097.152")}, {"1:14"});
    row("= R1, 4190.508 (sent as R1)", {line("=", "R1", "4190.508")}, {"1:14"});
    row("<= PR1, 2097.153 with Result", {line("<=", "PR1", "2097.153", "F1")}, {"1:14"});
    row("% r1, 1.0005 (sent as 1)", {line("%", "r1", "1.0005")}, {"1:14"});
    row("= R1, 2000.001 (refused by its code too)", {line("=", "R1", "2000.001")}, {"1:14"});
    // Plain numbers outside the range sent as 0, or as their bare number.
    row("MVP 5, 1000 (sent as no position)", {line("MVP", "5", "1000")}, {"1:2"});
    row("MVI R1, 1000", {line("MVI", "R1", "1000")}, {"1:2"});
    row("MVP 5, 0", {line("MVP", "5", "0")}, {});
    row("TIM 1500 (sent as 1.5)", {line("TIM", "1500")}, {"1:9"});
    row("TIM 4190508 (sent as R1)", {line("TIM", "4190508")}, {"1:9"});
    row("TIM 999.999", {line("TIM", "999.999")}, {});
    row("VEL 1.0005 (sent as 1)", {line("VEL", "1.0005")}, {"1:4"});
    row("ACC 12.345 (sent as 12.34)", {line("ACC", "12.345")}, {"1:3"});
    // Plain columns without an upper bound: a code in the reference range.
    row("JUMP 4190.508 (sent as R1)", {line("JUMP", "4190.508")}, {"1:7"});
    row("CALL 4190.508 (sent as R1)", {line("CALL", "4190.508")}, {"1:10"});
    row("STPG 4190.508 (sent as R1)", {line("STPG", "4190.508")}, {"1:5"});
    row("OUT 4190.508, O1 (sent as R1)", {line("OUT", "4190.508", "O1")}, {"1:14"});
    // Columns that code the number part of any text: a sign or a prefix is
    // not sent.
    row("HOME R5 (sent as 5)", {line("HOME", "R5")}, {"1:16"});
    row("PGR -3", {line("PGR", "-3")}, {"1:16"});
    row("MVD I2", {line("MVD", "I2")}, {"1:16"});
    row("ACC R50", {line("ACC", "R50")}, {"1:3"});
    row("LB -3", {line("LB", "-3")}, {"1:7"});
    row("SR -2", {line("MVP", "1"), line("SR", "-2"), line("SRET")}, {"2:10"});
    row("WTON I1, -5 (sent as 5)", {line("WTON", "I1", "-5")}, {"1:14"});
    row("PPUT I2, 5", {line("PPUT", "I2", "5")}, {"1:14"});
    row("PTST -3, 5", {line("PTST", "-3", "5", "F1")}, {"1:14"});
    row("CPRD -2", {line("CPRD", "-2")}, {"1:14"});
    row("ZOUT 1, R2", {line("ZOUT", "1", "R2", "F1")}, {"1:14"});
    row("JOG+ R5, I1", {line("JOG+", "R5", "I1")}, {"1:14"});
    row("ZONE1 -5, 5", {line("ZONE1", "-5", "5")}, {"1:14"});
    row("ZONE2 0, I1", {line("ZONE2", "0", "I1")}, {"1:14"});
    row("PUST1 R20, 5", {line("PUST1", "R20", "5")}, {"1:14"});
    row("ZONE4 0, 1000", {line("ZONE4", "0", "1000")}, {});
    row("PUST3 0, 100", {line("PUST3", "0", "100")}, {});
    row("HOME 15", {line("HOME", "15")}, {});
}

void TstProgCheck::typedValueOutsideItsColumn() { expectErrors(); }

// A Condition or Result passes only when the write sends it as the line
// shows it: a plain number or a reference the column does not code would
// be sent as none or as another. A fraction in a reference number would be
// sent rounded to another reference, and is refused in every column. An
// empty cell and the references the write codes pass.
void TstProgCheck::resultsAndReferenceFractions_data()
{
    QTest::addColumn<Lines>("program");
    QTest::addColumn<QStringList>("errors");
    auto row = [](const char *name, Lines program, QStringList errors) {
        QTest::newRow(name) << program << errors;
    };
    row("MVP 5, Result 300 (sent as none)", {line("MVP", "5", {}, "300")}, {"1:14"});
    row("MVP 5, Result 1 (sent as none)", {line("MVP", "5", {}, "1")}, {"1:14"});
    row("PMOV 5, Result 300", {line("PMOV", "5", {}, "300")}, {"1:23", "1:14"});
    row("MVP 5, Result O1.5 (sent as O2)", {line("MVP", "5", {}, "O1.5")}, {"1:14"});
    row("TIM 1, Result F1.4 (sent as F1)", {line("TIM", "1", {}, "F1.4")}, {"1:14"});
    row("== R1, R2, Result f1.6 (sent as f2)", {line("==", "R1", "R2", "f1.6")}, {"1:14"});
    row("MVP 5, Result 0", {line("MVP", "5", {}, "0")}, {});
    row("MVP 5, Result F100", {line("MVP", "5", {}, "F100")}, {});
    row("CLR R1, R2, Result f50", {line("CLR", "R1", "R2", "f50")}, {});
    row("MVP 5, Condition /I1.5", {withCondition("MVP", "5", "/I1.5")}, {"1:14"});
    row("MVP 5, Condition O1.5", {withCondition("MVP", "5", "O1.5")}, {"1:14"});
    row("MVP 5, Condition 5 (sent as none)", {withCondition("MVP", "5", "5")}, {"1:14"});
    row("MVP 5, Condition R5 (sent as none)", {withCondition("MVP", "5", "R5")}, {"1:14"});
    row("MVP 5, Condition /f50", {withCondition("MVP", "5", "/f50")}, {});
    row("Condition and Result, one error", {{"MVP", "5", {}, "5", "300", {}}}, {"1:14"});
    // Fractions in the Operation columns.
    row("MVP R1.5", {line("MVP", "R1.5")}, {"1:2"});
    row("MVA 5, r1.5", {line("MVA", "5", "r1.5")}, {"1:2"});
    row("VEL r1.5", {line("VEL", "r1.5")}, {"1:4"});
    row("STPG R1.5", {line("STPG", "R1.5")}, {"1:5"});
    row("JUMP R1.5", {line("JUMP", "R1.5")}, {"1:7"});
    row("TIM R1.5", {line("TIM", "R1.5")}, {"1:9"});
    row("CALL r2.5", {line("CALL", "r2.5")}, {"1:10"});
    row("= R1.5, 2", {line("=", "R1.5", "2")}, {"1:14"});
    row("= R1, PR1.5", {line("=", "R1", "PR1.5")}, {"1:14"});
    row("CLR R1, r1.6", {line("CLR", "R1", "r1.6")}, {"1:14"});
    row("ON O1.5", {line("ON", "O1.5")}, {"1:14"});
    row("OFF F1, f1.6", {line("OFF", "F1", "f1.6")}, {"1:14"});
    row("IN R1, I1.4", {line("IN", "R1", "I1.4")}, {"1:14"});
    row("WTON F1.4, 5", {line("WTON", "F1.4", "5")}, {"1:14"});
    row("OUTB R1, O1.5", {line("OUTB", "R1", "O1.5")}, {"1:14"});
    row("PGET 1, R1.5", {line("PGET", "1", "R1.5")}, {"1:14"});
    row("JOG- 5, F1.6", {line("JOG-", "5", "F1.6")}, {"1:14"});
    row("JOG+ 5, I1", {line("JOG+", "5", "I1")}, {});
}

void TstProgCheck::resultsAndReferenceFractions() { expectErrors(); }

void TstProgCheck::errorTextInTheRunningLanguage()
{
    QCOMPARE(ProgCheck::ErrorText(7, 3107), QStringLiteral("SyntaxErr No.7 [The setting range of LB No. is not correct.]"));
    QCOMPARE(ProgCheck::ErrorText(19, 3119), QStringLiteral("SyntaxErr No.19 [LB No. is overlapping.]"));
    App().LangOffset = 0;
    QCOMPARE(ProgCheck::ErrorText(3, 3104), QStringLiteral("SyntaxErr No.3 [ACCの設定範囲が正しくありません。]"));
}

void TstProgCheck::programWithoutLinesReadsNothing()
{
    QCOMPARE(CommandList::ReadCommandList(), 0);
    ProgGridModel grid;
    ProgData::ProgDoc doc;
    doc.flgdProg = &grid;
    QCOMPARE(ProgCheck::programCheckProc(doc), 0);
    doc.ProgDA.resize(1);
    QCOMPARE(ProgCheck::programCheckProc(doc), 0);
    QCOMPARE(doc.Check.ErrCount, 0);
}

// Texts that passed and were sent as another value, since the check
// compared numbers rounded to four decimals (a fifth decimal rounded away, a
// number just below the column's range sent as none): each line is named.
// Numbers written otherwise that are sent as typed still pass. A U+2212
// minus or a no-break space after a sign is no number to the coder: the
// line is not taken in.
void TstProgCheck::roundedTextsAreRefused_data()
{
    QTest::addColumn<Lines>("program");
    QTest::addColumn<QStringList>("errors");
    auto row = [](const char *name, Lines program, QStringList errors) {
        QTest::newRow(name) << program << errors;
    };
    row("MVP 0.99995 (sent as 1)", {line("MVP", "0.99995")}, {"1:2"});
    row("ACC 9.99995 (sent as 10)", {line("ACC", "9.99995")}, {"1:3"});
    row("= R.99995, 1 (sent as R1)", {line("=", "R.99995", "1")}, {"1:14"});
    row("IN R1, F.99995 (sent as F1)", {line("IN", "R1", "F.99995")}, {"1:14"});
    row("MVP 5, 0.00001 (sent as none)", {line("MVP", "5", "0.00001")}, {"1:2"});
    row("- R1, R100.00001 (sent as R100)", {line("-", "R1", "R100.00001")}, {"1:14"});
    row("PGR 1 if f16.00001 (sent as f16)", {withCondition("PGR", "1", "f16.00001")}, {"1:14"});
    row("HOME 1 if 1e-9 (sent as none)", {withCondition("HOME", "1", "1e-9")}, {"1:14"});
    row("= R1, -0.00001 (sent as -0.000)", {line("=", "R1", "-0.00001")}, {"1:14"});
    row("TIM 0.0000001 (sent as 0)", {line("TIM", "0.0000001")}, {"1:9"});
    row("VEL R1.00001 (sent as R1)", {line("VEL", "R1.00001")}, {"1:4"});
    row("+ R1, U+2212 3000", {line("+", "R1", QChar(0x2212) + QStringLiteral("3000"))}, {"not taken in"});
    row("= R1, - no-break space 1", {line("=", "R1", QStringLiteral("-") + QChar(0x00A0) + QStringLiteral("1"))},
        {"not taken in"});
    row("MVP 5, 0.0000 (sent as shown)", {line("MVP", "5", "0.0000")}, {});
    row("+ R1, 2.5e1 (sent as 25)", {line("+", "R1", "2.5e1")}, {});
}

void TstProgCheck::roundedTextsAreRefused() { expectErrors(); }

// Text in a column the command does not take is sent as 0 whatever it
// shows, and read back as an empty cell: the line is named (error 14, as
// for a Condition or Result sent otherwise). 0 and an empty cell pass.
void TstProgCheck::textInColumnsNotTakenIsRefused_data()
{
    QTest::addColumn<Lines>("program");
    QTest::addColumn<QStringList>("errors");
    auto row = [](const char *name, Lines program, QStringList errors) {
        QTest::newRow(name) << program << errors;
    };
    row("VEL 100, Result F5", {line("VEL", "100", {}, "F5")}, {"1:14"});
    row("LB 1 if I1", {withCondition("LB", "1", "I1")}, {"1:14"});
    row("HOME 1, 100", {line("HOME", "1", "100")}, {"1:14"});
    row("ACC 10, Result F1", {line("ACC", "10", {}, "F1")}, {"1:14"});
    row("PMOV 5, F3", {line("PMOV", "5", "F3", "F1")}, {"1:14"});
    row("NOP 5", {line("NOP", "5")}, {"1:14"});
    row("SRET, Operation 2 R1", {line("MVP", "1"), line("SR", "1"), line("SRET", {}, "R1")}, {"3:14"});
    row("VEL 0.5, Result F5: one error each", {line("VEL", "0.5", {}, "F5")}, {"1:4", "1:14"});
    row("END, Operation 1 0.0", {line("END", "0.0")}, {});
    row("VEL 100, Result 0", {line("VEL", "100", {}, "0")}, {});
}

void TstProgCheck::textInColumnsNotTakenIsRefused() { expectErrors(); }

// A value in a column the line's command takes none in is named as such,
// with its column; a value a taken Condition or Result cannot send as shown
// keeps the range message. One error a line, for its first such column.
void TstProgCheck::columnFaultIsNamed_data()
{
    QTest::addColumn<Lines>("program");
    QTest::addColumn<QStringList>("texts");   // line: error text
    auto row = [](const char *name, Lines program, QStringList texts) {
        QTest::newRow(name) << program << texts;
    };
    const QString none = QStringLiteral("%1: SyntaxErr No.14 [This command takes no value in %2.]");
    const QString range = QStringLiteral("%1: SyntaxErr No.14 [The range of the set value is not correct.]");
    row("NOP 5", {line("NOP", "5")}, {none.arg(1).arg("Operation1")});
    row("HOME 1, 100", {line("HOME", "1", "100")}, {none.arg(1).arg("Operation2")});
    row("LB 1 if I1", {withCondition("LB", "1", "I1")}, {none.arg(1).arg("Condition")});
    row("VEL 100, Result F5", {line("VEL", "100", {}, "F5")}, {none.arg(1).arg("Result")});
    row("SRET, Operation 2 R1 and Result F1",
        {line("MVP", "1"), line("SR", "1"), line("SRET", {}, "R1", "F1")}, {none.arg(3).arg("Operation2")});
    row("MVP 5, Result R300 (taken, not coded)", {line("MVP", "5", {}, "R300")}, {range.arg(1)});
    row("PMOV 5, F3, F1", {line("PMOV", "5", "F3", "F1")}, {none.arg(1).arg("Operation2")});
}

void TstProgCheck::columnFaultIsNamed()
{
    QFETCH(Lines, program);
    QFETCH(QStringList, texts);
    QCOMPARE(CommandList::ReadCommandList(), 0);
    ProgGridModel grid;
    ProgData::ProgDoc doc;
    doc.flgdProg = &grid;
    ProgData::FillGrid(grid, program);
    QCOMPARE(ProgData::TakeInProgramGrid(doc), 0);
    ProgCheck::programCheckProc(doc);
    QStringList shown;
    for (int e = 0; e < std::min(doc.Check.ErrCount, ProgCheck::kErrSlots); ++e)
        shown << doc.Check.ErrSlot[size_t(e)].line + QStringLiteral(": ") + doc.Check.ErrSlot[size_t(e)].text;
    QCOMPARE(shown, texts);
}

// In every column of every command, each text the whole check passes is
// sent, read back, and means what was typed: the same prefix and exactly
// the same number. A few texts of each family, through the take-in and the
// check.
void TstProgCheck::everyTextThatPassesReadsBackAsItself()
{
    QCOMPARE(CommandList::ReadCommandList(), 0);
    const Probes taken = checkProbes();
    // A column the command does not take sends 0: a few of them tell.
    const QStringList few{"", "0", "5", "-5", "0.00001", "-0.00001", "1e-9", "R5", "r50", "PR1", "I1", "O16", "F1",
                          "f50", "/I1"};
    Probes untaken;
    for (const Probe &p : taken)
        if (few.contains(p.text))
            untaken << p;
    QCOMPARE(untaken.size(), few.size());
    QStringList faults;
    int passed = 0;
    for (int code = 0; !CommandList::CommandNameOf(code).isEmpty(); ++code) {
        for (int col = ProgCode::kColOp1; col <= ProgCode::kColResult; ++col) {
            const Probes &probes = ProgCode::TakesOperand(code, col) ? taken : untaken;
            Bench bench(code, col);
            // The line as it stands passes: the column decides alone.
            QVERIFY2(bench.judge({bench.passingText()})[0], qPrintable(CommandList::CommandNameOf(code)));
            const auto steps = bench.judge(textsOf(probes));
            QVERIFY2(bench.takenIn(), qPrintable(CommandList::CommandNameOf(code)));
            for (int i = 0; i < probes.size(); ++i) {
                if (!steps[static_cast<size_t>(i)])
                    continue;
                ++passed;
                const QString f = readBackFault(*steps[static_cast<size_t>(i)], col, probes[i]);
                if (!f.isEmpty())
                    faults << f;
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 of %2 texts passed:\n").arg(faults.size()).arg(passed)
                                          + faults.mid(0, 40).join(QLatin1Char('\n'))));
    QVERIFY(passed > 1000);
}

// The same at the coder's judgement that the check applies to each column,
// with many values: numbers near every limit of the column with one to six
// decimals, references of every prefix near the ends of their kinds, and
// the other writings of a number.
void TstProgCheck::everyTextSentAsShownReadsBackAsItself()
{
    QCOMPARE(CommandList::ReadCommandList(), 0);
    const Probes common = referencesNear() + writingProbes();
    QStringList faults;
    int passed = 0;
    for (int code = 0; !CommandList::CommandNameOf(code).isEmpty(); ++code) {
        for (int col = ProgCode::kColOp1; col <= ProgCode::kColResult; ++col) {
            // Negative numbers near 0, 1 and the column's first limit.
            const QList<double> edges = edgesOf(code, col);
            for (const Probe &p : numbersNear(edges, edges.mid(0, 3)) + common) {
                const QString t = p.text.trimmed();
                if (!ProgCode::SentAsShown(code, col, t))
                    continue;
                ++passed;
                ProgData::ProgStep s{code, 0, 0, 0, 0, {}};
                field(s, col) = *ProgCode::seekInputData(code, col, t.isEmpty() ? QStringLiteral("0") : t);
                const QString f = readBackFault(s, col, p);
                if (!f.isEmpty())
                    faults << f;
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 of %2 texts judged:\n").arg(faults.size()).arg(passed)
                                          + faults.mid(0, 40).join(QLatin1Char('\n'))));
    QVERIFY(passed > 5000);
}

// A program read from the controller and written back unchanged: in every
// column of every command, the text of each code read (codes on both sides
// of every edge of the ranges) passes the whole check and is sent as that
// code again, or its line is named. Named are exactly the codes the write
// cannot send again or the command's range refuses: a Condition or Result
// read back as a bare number (sent as none), anything in a Condition or
// Result the command does not take (sent as 0), and Operation values
// outside the command's range.
void TstProgCheck::readCodesWriteBackOrAreNamed()
{
    QCOMPARE(CommandList::ReadCommandList(), 0);
    using Codes = QList<int32_t>;
    auto around = [](Codes &c, int32_t v) {
        for (int32_t k = std::max(v - 1, 0); k <= v + 1; ++k)
            if (!c.contains(k))
                c << k;
    };
    Codes opCodes, conditions, results;
    for (int32_t edge : {0, 1000, 4000, 10000, 15000, 20000, 20500, 50000, 70000, 99000, 100000, 200000, 255000,
                         400000, 999000, 999999, 1000000, 2000000, ProgCode::kNegBase, ProgCode::kNegBase + 2000000,
                         ProgCode::kRefBase, 0xFFFFFE})
        around(opCodes, edge);
    for (const ProgCode::RefDef &d : ProgCode::kRefs) {
        around(opCodes, ProgCode::kRefBase + d.offset);
        around(opCodes, ProgCode::kRefBase + d.offset + d.count);
    }
    for (int32_t edge : {0, 18, 20, 36, 99, 199, 249, 1000, 1018, 1020, 1036, 1099, 1199, 1249, 0xFFE})
        around(conditions, edge);
    for (int32_t edge : {0, 20, 36, 99, 199, 249, 0xFE})
        around(results, edge);

    // The codes named, as spans by command and column.
    using Spans = QList<std::pair<int32_t, int32_t>>;
    const int32_t belowRefs = ProgCode::kRefBase - 1;
    const Spans bareConditions{{19, 20}, {37, 99}, {250, 1000}, {1019, 1020}, {1037, 1099}, {1250, 0xFFF}};
    const Spans bareResults{{1, 20}, {37, 99}, {250, 0xFF}};
    const QStringList noCondition{"END", "LB", "SR", "NOP", "CMDB", "CMDC"};
    const QStringList noResult{"END",  "VEL",  "ACC",  "LB",    "JUMP",  "CALL",  "SR",    "NOP",   "IN",
                               "INB",  "OUT",  "OUTB", "SRET",  "MVD",   "PPUT",  "PGET",  "CPRD",  "CMDB",
                               "CMDC", "ZONE1", "ZONE2", "ZONE3", "ZONE4", "PUST1", "PUST2", "PUST3", "PUST4"};
    const QStringList registers{"=", "+", "-", "*", "/", "%", "==", "!=", ">", ">=", "<", "<="};
    auto named = [&](const QString &name, int col) -> Spans {
        if (col == ProgCode::kColCondition)
            return noCondition.contains(name) ? Spans{{1, 0xFFF}} : bareConditions;
        if (col == ProgCode::kColResult)
            return noResult.contains(name) ? Spans{{1, 0xFF}} : bareResults;
        if (col == ProgCode::kColOp2)
            return registers.contains(name) ? Spans{{2000001, ProgCode::kNegBase - 1},
                                                    {ProgCode::kNegBase + 2000001, ProgCode::kRefBase}}
                                            : Spans{};
        if (name == QLatin1String("ACC"))
            return {{200001, 255000}};
        if (name == QLatin1String("CALL"))
            return {{0, 999}, {20001, belowRefs}};
        if (name == QLatin1String("JUMP") || name == QLatin1String("LB"))
            return {{0, 999}, {50001, belowRefs}};
        if (name == QLatin1String("SR"))   // the number rounded: 0.501 is SR 1
            return {{0, 500}, {20501, belowRefs}};
        if (name.startsWith(QLatin1String("PUST")))
            return {{1, 19999}, {70001, belowRefs}};
        return {};
    };

    QStringList faults;
    int sentAgain = 0;
    for (int code = 0; !CommandList::CommandNameOf(code).isEmpty(); ++code) {
        const QString name = CommandList::CommandNameOf(code);
        for (int col = ProgCode::kColOp1; col <= ProgCode::kColResult; ++col) {
            const Codes &codes = col == ProgCode::kColCondition ? conditions
                                 : col == ProgCode::kColResult  ? results
                                                                : opCodes;
            Codes shown;
            QStringList texts;
            for (int32_t v : codes) {
                const QString t = ProgCode::DecodeOperand(code, col, v).text();
                if (!t.isEmpty()) {
                    shown << v;
                    texts << t;
                }
            }
            const Spans spans = named(name, col);
            Bench bench(code, col);
            const auto steps = bench.judge(texts);
            QVERIFY2(bench.takenIn(), qPrintable(name));
            for (int i = 0; i < shown.size(); ++i) {
                const QString what = QStringLiteral("%1, column %2: code %3 read as \"%4\"")
                                         .arg(name)
                                         .arg(col)
                                         .arg(shown[i])
                                         .arg(texts[i]);
                const bool expectNamed = std::any_of(spans.begin(), spans.end(), [&](const auto &s) {
                    return shown[i] >= s.first && shown[i] <= s.second;
                });
                auto step = steps[static_cast<size_t>(i)];
                if (!step) {
                    if (!expectNamed)
                        faults << what + QStringLiteral(" is named");
                } else if (expectNamed) {
                    faults << what + QStringLiteral(" passes");
                } else if (field(*step, col) != shown[i]) {
                    faults << what + QStringLiteral(" is sent as %1").arg(field(*step, col));
                } else {
                    ++sentAgain;
                }
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults:\n").arg(faults.size())
                                          + faults.mid(0, 40).join(QLatin1Char('\n'))));
    QVERIFY(sentAgain > 3000);
}

QTEST_MAIN(TstProgCheck)
#include "tst_progcheck.moc"
