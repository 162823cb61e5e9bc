#include "posi/PosiFile.h"

#include "core/AppState.h"
#include "core/Num.h"
#include "core/ItemFile.h"
#include "platform/Wait.h"
#include "paradata/UnitTexts.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiDevice.h"
#include "posi/PosiEdit.h"
#include "posi/PosiTables.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

using Platform::ResLines;
using Platform::ResText;

namespace PosiFile {

QString FormatPosiFile(const std::array<QString, 4> &deviceNames)
{
    const AppState &app = App();
    const PosiState &p = Posi();
    ItemFile::Writer w;
    w.text(QStringLiteral("RE-Z4")).endRecord();
    w.text(app.PrgModeFlag ? QStringLiteral("PRG MODE") : QStringLiteral("POS MODE")).endRecord();
    for (const QString &n : deviceNames)
        w.text(n);
    w.endRecord();
    for (int a = 0; a < 4; ++a) {
        const bool unusedOrNone = deviceNames[static_cast<size_t>(a)].isEmpty() || app.AxisNotUsed[static_cast<size_t>(a)];
        w.text(unusedOrNone || PosiDevice::DevNewType(a) ? QStringLiteral("NEW") : QStringLiteral("OLD"));
    }
    w.endRecord();
    const int s = std::max(app.PosiNoStart, 0);
    const int e = std::min(app.PosiNoEnd, kPosiMax);
    for (int n = s; n <= e; ++n) {
        if (n >= 1 && p.PosiErrRow[static_cast<size_t>(n - 1)])
            continue;
        const PosiRecord &r = p.PosiData[static_cast<size_t>(n)];
        w.number(static_cast<qint64>(n));
        // Fields 1..27 as signed numbers: " 100", " 0", "-5", and exactly
        // the number held, every digit, never an exponent (" 1.5",
        // " 1000000000000000"), so that the reader reads it back as held.
        for (int f = 1; f < PosiField::Comment; ++f) {
            const auto exact = r[f].exact();
            w.text(exact ? Num::Str(*exact) : Num::Str(r[f].val()));
        }
        w.text(r[PosiField::Comment].toString());
        w.endRecord();
    }
    return w.result();
}

QString TitleOf(const QString &path)
{
    const QFileInfo fi(path);
    const QString suffix = fi.suffix();
    if (suffix.isEmpty())
        return path;
    return path.left(path.size() - suffix.size() - 1);
}

void SetCurrentFile(const QString &path)
{
    App().DataFileName = TitleOf(path);
    Posi().DataFilePath = path;
}

bool WritePosiFile(const QString &path, const std::array<QString, 4> &deviceNames)
{
    return ItemFile::SaveText(path, FormatPosiFile(deviceNames));
}

std::array<QString, 4> DeviceNamesOfSetting()
{
    std::array<QString, 4> names;
    for (size_t a = 0; a < 4; ++a)
        if (!App().AxisNotUsed[a])
            names[a] = UnitTexts::DeviceModelTextOfAxis(int(a));
    return names;
}

bool CheckWritable()
{
    const AppState &app = App();
    const PosiState &p = Posi();
    // Fields 1..27 are written as numbers: only a comment can hold text the
    // code page lacks.
    for (int n = std::max(app.PosiNoStart, 0); n <= std::min(app.PosiNoEnd, kPosiMax); ++n) {
        if (n >= 1 && p.PosiErrRow[static_cast<size_t>(n - 1)])
            continue;
        if (const auto ch = PosiEdit::FirstUnkeptChar(p.PosiData[static_cast<size_t>(n)][PosiField::Comment].toString())) {
            Platform::Dialogs::MsgBox(ResText(9432).arg(n).arg(ResText(234), *ch), Platform::MsgButtons::Ok,
                                      Platform::MsgIcon::Critical);
            return false;
        }
    }
    return true;
}

int SaveFileAs(const QString &path, const std::array<QString, 4> &deviceNames, int tries)
{
    if (!CheckWritable())
        return 1;
    for (int i = 0;; ++i) {
        if (WritePosiFile(path, deviceNames))
            break;
        if (i + 1 >= tries) {
            Platform::Dialogs::MsgBox(ResText(422), Platform::MsgButtons::Ok, Platform::MsgIcon::Critical);
            return 1;
        }
        Platform::WaitMs(100);
    }
    SetCurrentFile(path);
    return 0;
}

namespace {

constexpr int kGivenTwiceText = 9461;
constexpr int kNoPositionText = 9492;
constexpr int kTypesForNamesText = 9493;

constexpr int kHeadFields = 1;    // "RE-Z4", and the mode
constexpr int kAxisFields = 4;    // actuator names, actuator types
constexpr int kLineFields = 1 + kPosiFields;

struct Parsed {
    bool prgMode = false;
    std::array<QString, 4> names{};
    std::array<QString, 4> newOld{};
    std::vector<std::pair<int, PosiRecord>> rows;   // in file order
    std::array<bool, kPosiRows> given{};
    int first = 0;
    int last = 0;
};

bool isTypeText(const QString &t) { return t == QLatin1String("OLD") || t == QLatin1String("NEW"); }
// The kind the model's other files name after it ("RE-Z4","GRP" on their
// first line; "Program" on the second): such a file is not a position
// file, and is not read as a damaged one.
bool isOtherKindText(const QString &t)
{
    return t == QLatin1String("Program") || t == QLatin1String("GRP") || t == QLatin1String("SM")
           || t == QLatin1String("PRM");
}
// True when one of the first four fields is a type text.
bool holdsTypeText(const QList<ItemFile::Item> &rec)
{
    const auto end = rec.begin() + std::min<qsizetype>(rec.size(), kAxisFields);
    return std::any_of(rec.begin(), end, [](const ItemFile::Item &it) { return isTypeText(it.text); });
}

bool isMethod(int field) { return field <= 24 && (field - 1) % 6 == 2; }

// Why field 1..27 of a position line cannot stand as the number it holds;
// empty when it can. Every field is a number as the files write them
// (plain decimal digits, no exponent). A value the position cannot take (a
// speed of 12.5, an acceleration of 1.5 tens of ms, a position past the
// stroke) opens as it stands: the window shows it, marks it and its check
// refuses it until it is mended. But a program-mode grid shows the method
// only as the sign of the position, so a method other than 0..3 could not
// be shown at all: it would become another move there.
class FieldCheck {
public:
    explicit FieldCheck(bool prgMode) : m_prgMode(prgMode) {}
    QString fault(int line, int field, const ItemFile::Item &it)
    {
        const bool method = m_prgMode && isMethod(field);
        // A file repeats a few texts (" 0", " 30") in most of its fields.
        QSet<QString> &known = method ? m_methods : m_numbers;
        if (known.contains(it.text))
            return {};
        const int column = field + 1;   // the position number is the line's first field
        if (method) {
            if (!it.wholeNumber(0, 3)) {
                if (!it.plainDecimal())
                    return ItemFile::NotNumberFault(line, column, it.text);
                return ItemFile::NotWholeFault(line, column, it.text, 0, 3);
            }
        } else if (!it.plainDecimal()) {
            return ItemFile::NotNumberFault(line, column, it.text);
        }
        known.insert(it.text);
        return {};
    }

private:
    bool m_prgMode;
    QSet<QString> m_numbers, m_methods;
};

// Reads the whole file, or says why it cannot be read: every record holds
// all its fields, every number is one of its field's kind, no position is
// given twice, nothing but blank lines follows the last position, and the
// last record ends with a whole line end (ItemFile::EndsWithWholeLineEnd):
// the file has no count of its positions, and one cut right after a line
// end reads as the positions before.
ItemFile::ReadResult parse(const QString &text, Parsed &out)
{
    ItemFile::Reader rd(text);
    auto refuse = [](const QString &fault) { return ItemFile::ReadResult::Damaged(fault); };
    // A head record: damage, or the file ends before it.
    auto headMissing = [&] { return refuse(rd.faultOr(ItemFile::HeadCutFault(rd.line()))); };

    const auto header = rd.readRecord();
    if (!header)
        return refuse(rd.faultOr(ItemFile::EmptyFileFault()));
    const auto notPosiFile = ItemFile::ReadResult::NotOfKind(ResLines({21, 20}));
    if (header->first().text != QLatin1String("RE-Z4") || (header->size() > 1 && isOtherKindText((*header)[1].text)))
        return notPosiFile;
    if (header->size() != kHeadFields)
        return refuse(ItemFile::FieldCountFault(rd.line(), int(header->size()), kHeadFields));
    const auto mode = rd.readRecordOf(kHeadFields);
    if (!mode)
        return headMissing();
    if (isOtherKindText(mode->first().text))
        return notPosiFile;
    out.prgMode = mode->first().text == QLatin1String("PRG MODE");
    const auto names = rd.readRecordOf(kAxisFields);
    if (!names)
        return headMissing();
    // The types in the names' place: the names record is missing.
    if (holdsTypeText(*names))
        return refuse(ResText(kTypesForNamesText).arg(rd.line()));
    for (size_t a = 0; a < 4; ++a)
        out.names[a] = (*names)[qsizetype(a)].text;

    // The fourth record holds the types when one of its first four texts is
    // a type; files written before there were types go on with the
    // positions, and every axis counts as "OLD".
    out.newOld.fill(QStringLiteral("OLD"));
    {
        ItemFile::Reader peek = rd;
        const auto next = peek.readRecord();
        if (next && holdsTypeText(*next)) {
            const auto types = rd.readRecordOf(kAxisFields);
            if (!types)
                return refuse(rd.fault());
            for (size_t a = 0; a < 4; ++a)
                out.newOld[a] = (*types)[qsizetype(a)].text;
        }
    }

    bool any = false;
    FieldCheck check(out.prgMode);
    while (const auto rec = rd.readRecordOf(kLineFields)) {
        const int line = rd.line();
        const auto n = rec->first().wholeNumber(1, kPosiMax);
        if (!n)
            return refuse(ItemFile::NotWholeFault(line, 1, rec->first().text, 1, kPosiMax));
        PosiRecord r;
        for (int f = 1; f <= kPosiFields; ++f) {
            const ItemFile::Item &it = (*rec)[f];
            if (f != PosiField::Comment) {
                const QString fault = check.fault(line, f, it);
                if (!fault.isEmpty())
                    return refuse(fault);
            }
            r[f] = ValueCell::FromItem(it);
        }
        // A later line would replace the earlier one, and the position it
        // was meant for would be lost without a word.
        const int no = int(*n);
        if (out.given[size_t(no)])
            return refuse(ResText(kGivenTwiceText).arg(no));
        out.given[size_t(no)] = true;
        out.rows.emplace_back(no, std::move(r));
        out.first = any ? std::min(out.first, no) : no;
        out.last = any ? std::max(out.last, no) : no;
        any = true;
    }
    if (rd.damaged())
        return refuse(rd.fault());
    if (!ItemFile::EndsWithWholeLineEnd(text))
        return refuse(ItemFile::EndsInsideLineFault(rd.line()));
    if (!any)
        return refuse(ResText(kNoPositionText));
    return ItemFile::ReadResult::Read();
}

} // namespace

ItemFile::ReadResult ReadPosiFile(const QString &path)
{
    PosiState &p = Posi();
    ItemFile::ReadResult loaded;
    const auto text = ItemFile::LoadText(path, &loaded);
    if (!text)
        return loaded;
    Parsed parsed;
    const ItemFile::ReadResult read = parse(*text, parsed);
    if (!read.ok())
        return read;

    p.FilePrgMode = parsed.prgMode;
    p.FileAxisName = parsed.names;
    p.FileAxisNewOld = parsed.newOld;
    for (int a = 0; a < 4; ++a)
        p.DevNewOldText[static_cast<size_t>(a)] = ResText(parsed.newOld[static_cast<size_t>(a)] == QLatin1String("NEW") ? 126 : 127);
    p.FileFirstPosiNo = parsed.first;
    p.FileLastPosiNo = parsed.last;

    // Positions the file skips inside its range get their defaults, so that
    // an open shows nothing left over from another file or the controller;
    // they are not the file's, and a verification leaves them out.
    const PosiRecord def = PosiTables::DefaultPosiRecord();
    for (int n = parsed.first; n <= parsed.last; ++n)
        if (!parsed.given[static_cast<size_t>(n)])
            p.PosiDataRead[static_cast<size_t>(n)] = def;
    for (auto &[n, r] : parsed.rows)
        p.PosiDataRead[static_cast<size_t>(n)] = std::move(r);
    p.PosiReadHeld = parsed.given;
    return ItemFile::ReadResult::Read();
}

} // namespace PosiFile
