#include "core/ItemFile.h"
#include "core/Num.h"
#include "platform/StringTable.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace ItemFile {

static constexpr const char *kCodec = "windows-31j";

// The lines the read messages add to say what is wrong with a file.
constexpr int kEndsInsideText = 9460;
constexpr int kTextNotClosedText = 9467;
constexpr int kAfterClosingQuoteText = 9468;
constexpr int kQuoteInFieldText = 9469;
constexpr int kControlCharText = 9470;
constexpr int kEndsInsideLineText = 9471;
constexpr int kFieldCountText = 9472;
constexpr int kNotWholeText = 9473;
constexpr int kNotNumberText = 9474;
constexpr int kGoesOnText = 9475;
constexpr int kByteOrderMarkText = 9476;
constexpr int kNotShiftJisText = 9477;
constexpr int kCannotReadText = 9478;
constexpr int kEmptyFileText = 9479;
constexpr int kHeadCutText = 9480;
constexpr int kEmptyCountLineText = 9540;

// Reads asked of LoadText, by file.
struct ItemFileState {
    QHash<QString, int> loads;
};
ItemFileState &state()
{
    static ItemFileState s;
    return s;
}

bool Item::isNumber() const
{
    return !quoted && !text.isEmpty() && Num::IsNumeric(text);
}

double Item::number() const { return Num::Val(text); }

std::optional<Num::Decimal> Item::plainDecimal() const { return Num::ExactOf(text, false); }

std::optional<qint64> Item::wholeNumber(qint64 lo, qint64 hi) const
{
    const auto d = plainDecimal();
    // "2.0" is a whole number too, but a point is no part of one written.
    if (!d || text.contains(QLatin1Char('.')))
        return std::nullopt;
    const auto v = d->toWhole();
    if (!v || *v < lo || *v > hi)
        return std::nullopt;
    return v;
}

QString FieldCountFault(int line, int fields, int expected)
{
    return Platform::ResText(kFieldCountText).arg(line).arg(fields).arg(expected);
}

QString NotWholeFault(int line, int field, const QString &text, qint64 lo, qint64 hi)
{
    // One pass, so that a "%4" in the file's text stays as it is.
    return Platform::ResText(kNotWholeText)
        .arg(QString::number(line), QString::number(field), text, QString::number(lo), QString::number(hi));
}

QString NotNumberFault(int line, int field, const QString &text)
{
    return Platform::ResText(kNotNumberText).arg(line).arg(field).arg(text);
}

QString EmptyFileFault() { return Platform::ResText(kEmptyFileText); }

QString HeadCutFault(int line) { return Platform::ResText(kHeadCutText).arg(line); }

QString EmptyCountLineFault(int line) { return Platform::ResText(kEmptyCountLineText).arg(line); }
QString EndsInsideLineFault(int line) { return Platform::ResText(kEndsInsideLineText).arg(line); }

Reader::Reader(QString text) : m_text(std::move(text)) {}

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
constexpr QChar kEndMark(0x1A);   // the end-of-file mark of old editors

// No field of any data file holds one: a NUL or the like in a field is
// damage, never data (" 1<NUL>0" must not read as 1).
// (The control characters are exactly these two ranges; asked of every
// character of a file, a category look-up would cost more than the read.)
bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// Nothing but blanks, line ends and end marks from p on.
bool onlyTrailerFrom(const QString &t, qsizetype p)
{
    for (; p < t.size(); ++p)
        if (!isBlank(t[p]) && !isLineEnd(t[p]) && t[p] != kEndMark)
            return false;
    return true;
}

// True when t[from, to) holds a control character, blanks at either end
// aside (they part fields, and an end mark may close the text).
bool holdsControl(const QString &t, qsizetype from, qsizetype to)
{
    while (from < to && isBlank(t[from]))
        ++from;
    while (to > from && isBlank(t[to - 1]))
        --to;
    for (qsizetype p = from; p < to; ++p)
        if (isControl(t[p]) && !(t[p] == kEndMark && onlyTrailerFrom(t, p)))
            return true;
    return false;
}

} // namespace

bool EndsWithWholeLineEnd(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && (isBlank(text[end - 1]) || text[end - 1] == kEndMark))
        --end;
    if (end == 0)
        return false;
    if (text[end - 1] == QLatin1Char('\n'))
        return true;
    return text[end - 1] == QLatin1Char('\r') && !text.contains(QLatin1String("\r\n"));
}

void Reader::skipBlanks()
{
    while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
        ++m_pos;
}

// One line end: CR LF, CR or LF.
void Reader::passLineEnd()
{
    const qsizetype n = m_text.size();
    if (m_pos < n && m_text[m_pos] == QLatin1Char('\r'))
        ++m_pos;
    if (m_pos < n && m_text[m_pos] == QLatin1Char('\n'))
        ++m_pos;
    ++m_line;
}

int Reader::blankLineAhead() const
{
    if (m_damaged || m_midRecord)
        return 0;
    qsizetype p = m_pos;
    while (p < m_text.size() && isBlank(m_text[p]))
        ++p;
    if (p >= m_text.size() || !isLineEnd(m_text[p]) || onlyTrailerFrom(m_text, p))
        return 0;
    return m_line;
}

bool Reader::fail(int messageId)
{
    m_damaged = true;
    m_fieldLine = m_line;
    m_fault = Platform::ResText(messageId).arg(m_line);
    return false;
}

bool Reader::atEnd() const
{
    return !m_damaged && onlyTrailerFrom(m_text, m_pos);
}

bool Reader::expectEnd()
{
    if (m_damaged)
        return false;
    if (onlyTrailerFrom(m_text, m_pos))
        return true;
    m_midRecord = false;
    while (m_pos < m_text.size() && (isBlank(m_text[m_pos]) || isLineEnd(m_text[m_pos]))) {
        if (isLineEnd(m_text[m_pos]))
            passLineEnd();
        else
            ++m_pos;
    }
    return fail(kGoesOnText);
}

bool Reader::readField(Item &out)
{
    out = Item{};
    if (m_damaged)
        return false;
    const qsizetype n = m_text.size();
    if (!m_midRecord) {
        // Between records: blank lines are passed over.
        while (m_pos < n && (isBlank(m_text[m_pos]) || isLineEnd(m_text[m_pos]))) {
            if (isLineEnd(m_text[m_pos]))
                passLineEnd();
            else
                ++m_pos;
        }
        if (m_pos >= n)
            return false;
        if (m_text[m_pos] == kEndMark) {
            if (onlyTrailerFrom(m_text, m_pos))
                return false;
            return fail(kControlCharText);
        }
    }
    m_fieldLine = m_line;
    skipBlanks();
    auto toSeparator = [&] {
        while (m_pos < n && m_text[m_pos] != QLatin1Char(',') && !isLineEnd(m_text[m_pos]))
            ++m_pos;
    };
    if (m_pos < n && m_text[m_pos] == QLatin1Char('"')) {
        out.quoted = true;
        const qsizetype start = ++m_pos;
        while (m_pos < n && m_text[m_pos] != QLatin1Char('"') && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        if (m_pos >= n || m_text[m_pos] != QLatin1Char('"')) {
            // No file is written with a text left open: the file was cut
            // short inside it, or a quote was lost, and the text read is
            // not the one written.
            if (onlyTrailerFrom(m_text, m_pos)) {
                m_endsInsideLine = m_line;
                out = Item{};
                return fail(kEndsInsideText);
            }
            out = Item{};
            return fail(kTextNotClosedText);
        }
        const QStringView text = QStringView(m_text).sliced(start, m_pos - start);
        if (std::any_of(text.cbegin(), text.cend(), isControl)) {
            out = Item{};
            return fail(kControlCharText);
        }
        if (!m_scanOnly)
            out.text = text.toString();
        ++m_pos;
        // A separator or the line's end follows the text: anything else
        // would be dropped or read as another field.
        skipBlanks();
        if (m_pos < n && m_text[m_pos] != QLatin1Char(',') && !isLineEnd(m_text[m_pos])
            && !(m_text[m_pos] == kEndMark && onlyTrailerFrom(m_text, m_pos))) {
            out = Item{};
            return fail(kAfterClosingQuoteText);
        }
        toSeparator();
    } else {
        const qsizetype start = m_pos;
        toSeparator();
        if (holdsControl(m_text, start, m_pos)) {
            out = Item{};
            return fail(kControlCharText);
        }
        QStringView text = QStringView(m_text).sliced(start, m_pos - start).trimmed();
        // An end mark right after the last field closes the text.
        const qsizetype mark = text.indexOf(kEndMark);
        if (mark >= 0)
            text = text.left(mark).trimmed();
        if (text.contains(QLatin1Char('"'))) {
            out = Item{};
            return fail(kQuoteInFieldText);
        }
        // A field the text ends right after, with no line end, may be a
        // part of the one written ("99" of "999", "" of "5").
        if (m_pos >= n && mark < 0) {
            out = Item{};
            return fail(kEndsInsideLineText);
        }
        if (!m_scanOnly)
            out.text = text.toString();
    }
    m_endedWithoutLineEnd = m_pos >= n;
    if (m_pos < n && m_text[m_pos] == QLatin1Char(',')) {
        ++m_pos;
        m_midRecord = true;
    } else {
        // End of the record.
        if (m_pos < n)
            passLineEnd();
        m_midRecord = false;
    }
    return true;
}

bool Reader::scanToEnd()
{
    m_scanOnly = true;
    Item it;
    while (readField(it)) {
    }
    m_scanOnly = false;
    return !m_damaged;
}

std::optional<QList<Item>> Reader::collectRecord(qsizetype expected)
{
    QList<Item> rec;
    rec.reserve(expected);
    Item it;
    if (!readField(it))
        return std::nullopt;
    rec << std::move(it);
    while (m_midRecord && readField(it))
        rec << std::move(it);
    if (m_damaged)
        return std::nullopt;
    return rec;
}

std::optional<QList<Item>> Reader::readRecord() { return collectRecord(8); }

std::optional<QList<Item>> Reader::readRecordOf(int fields)
{
    auto rec = collectRecord(fields);
    if (!rec)
        return std::nullopt;
    if (rec->size() != fields) {
        m_damaged = true;
        // A record the file ends in without its line end was cut short.
        if (rec->size() < fields && m_endedWithoutLineEnd)
            m_fault = EndsInsideLineFault(m_fieldLine);
        else
            m_fault = FieldCountFault(m_fieldLine, int(rec->size()), fields);
        return std::nullopt;
    }
    return rec;
}

void Writer::sep()
{
    if (!m_first)
        m_out += QLatin1Char(',');
    m_first = false;
}

Writer &Writer::text(const QString &t)
{
    sep();
    QString clean = t;
    // A quote inside a text would end the field early when read back.
    clean.replace(QLatin1Char('"'), QLatin1Char('\''));
    // A line break inside a text would end the record early, and any other
    // control character (a pasted tab) would make the reader refuse the file.
    for (QChar &c : clean)
        if (isControl(c))
            c = QLatin1Char(' ');
    m_out += QLatin1Char('"') + clean + QLatin1Char('"');
    return *this;
}

Writer &Writer::number(qint64 v)
{
    sep();
    m_out += QString::number(v);
    return *this;
}

Writer &Writer::number(double v)
{
    sep();
    // 15 digits or an exponent would change or hide large hand-typed values.
    m_out += Num::Plain(v);
    return *this;
}

Writer &Writer::empty()
{
    sep();
    return *this;
}

void Writer::endRecord()
{
    m_out += QLatin1String("\r\n");
    m_first = true;
}

QByteArray Encode(const QString &text, bool *ok)
{
    QStringEncoder enc(kCodec);
    QByteArray b = enc.encode(text);
    if (ok)
        *ok = enc.isValid() && !enc.hasError();
    return b;
}

std::optional<QString> Decode(const QByteArray &bytes)
{
    QStringDecoder dec(kCodec);
    QString s = dec.decode(bytes);
    if (!dec.isValid() || dec.hasError())
        return std::nullopt;
    return s;
}

bool CanEncode(const QString &text)
{
    bool ok = false;
    Encode(text, &ok);
    return ok;
}

QString ReadMessage(int messageId, const QString &fault)
{
    const QString message = Platform::ResText(messageId);
    return fault.isEmpty() ? message : message + QStringLiteral("\r\n") + fault;
}

QString ReadResult::message(int messageId) const
{
    return status == Status::NotOfKind ? reason : ReadMessage(messageId, reason);
}

int TimesLoaded(const QString &path) { return state().loads.value(QFileInfo(path).absoluteFilePath()); }

void ResetItemFileState() { state() = ItemFileState{}; }

std::optional<QString> LoadText(const QString &path, ReadResult *result)
{
    ++state().loads[QFileInfo(path).absoluteFilePath()];
    if (result)
        *result = ReadResult::Read();
    auto refuse = [result](ReadResult why) -> std::optional<QString> {
        if (result)
            *result = std::move(why);
        return std::nullopt;
    };
    QFile f(path);
    // Nothing was read: the file is gone, locked or no file at all, and a
    // later try may find it.
    auto unreadable = [&] {
        return refuse(ReadResult::Unreadable(Platform::ResText(kCannotReadText).arg(f.errorString())));
    };
    if (!f.open(QIODevice::ReadOnly))
        return unreadable();
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return unreadable();
    // The end mark of old editors (byte 1A) closes the file; the code page's
    // decoder gives it as another control character, so it goes here, where
    // no byte of a two-byte character can be taken for it.
    qsizetype end = bytes.size();
    while (end > 0 && QByteArrayView(" \t\r\n\x1a").contains(bytes[end - 1]))
        --end;
    const qsizetype mark = bytes.indexOf('\x1a', end);
    if (mark >= 0)
        bytes.truncate(mark);
    // A byte-order mark is written by editors saving in a Unicode code.
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return refuse(ReadResult::Damaged(Platform::ResText(kByteOrderMarkText)));
    std::optional<QString> text = Decode(bytes);
    if (!text)
        return refuse(ReadResult::Damaged(Platform::ResText(kNotShiftJisText)));
    if (mark >= 0)
        *text += kEndMark;
    // A damaged field makes the whole file unreadable, whatever its kind, so
    // no reader takes in part of it.
    Reader scan(*text);
    if (!scan.scanToEnd())
        return refuse(ReadResult::Damaged(scan.fault()));
    return text;
}

bool SaveText(const QString &path, const QString &text)
{
    bool ok = false;
    const QByteArray bytes = Encode(text, &ok);
    if (!ok)
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace ItemFile
