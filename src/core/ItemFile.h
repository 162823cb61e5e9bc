#pragma once
// The comma-separated quoted item format every data and list file of the
// program uses: one record a line ended by CR LF, fields separated by
// commas, texts in double quotes, numbers as plain decimals, an empty field
// for nothing. Files are Shift-JIS (windows-31j) text.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "core/Num.h"

namespace ItemFile {

struct Item {
    QString text;        // the field as written, quotes removed
    bool quoted = false; // a text field
    bool isEmpty() const { return !quoted && text.isEmpty(); }
    bool isNumber() const;       // a bare field that reads as a number
    double number() const;       // leading number of the field (0 when none)
    // The field as a whole number within lo..hi, written as the files write
    // numbers: plain decimal digits with an optional sign, no exponent, a
    // quoted or a bare field alike. Nothing for "1.5", "1e2", "x" or "".
    std::optional<qint64> wholeNumber(qint64 lo, qint64 hi) const;
    // The field as an exact plain decimal (no exponent), quoted or bare.
    std::optional<Num::Decimal> plainDecimal() const;
};

// Reads fields one after another across records (a field never spans a
// line), or whole records. The reader stops at damage and says why and on
// which line (fault()): a field holding a control character (a NUL, a tab
// inside quotes, ...), a quoted text not closed on its line, anything but
// a separator or the line's end after a closing quote, a quote inside an
// unquoted field, and a file that ends inside a field: a quoted text left
// open, or an unquoted field with no line end after it (a cut inside
// "999" would read as "99"). A quoted text closed right at the end of the
// file is whole. An end mark of old editors closes the text.
class Reader {
public:
    explicit Reader(QString text);
    // Next field; false at the end of the text or at a damaged field.
    bool readField(Item &out);
    // Rest of the current record; nothing at the end of the text.
    std::optional<QList<Item>> readRecord();
    // The next whole record, which must hold exactly `fields` fields;
    // otherwise nothing, and a record of another length is damage.
    std::optional<QList<Item>> readRecordOf(int fields);
    bool atEnd() const;
    // Reads every field left without keeping them; false at damage.
    bool scanToEnd();
    // True at the end of the text; otherwise the text goes on after what
    // the file holds, which is damage (line and cause in fault()).
    bool expectEnd();
    // True once a damaged field was met.
    bool damaged() const { return m_damaged; }
    // Why no record came where one was expected: the damage met, or
    // `ended` when the text simply ended there.
    QString faultOr(const QString &ended) const { return m_damaged ? m_fault : ended; }
    // Why the reader stopped at damage, with the line, in the program's
    // language; empty while it has met none.
    const QString &fault() const { return m_fault; }
    // The line (from 1) of the last field read, or of the damage met.
    int line() const { return m_fieldLine; }
    // Between records: the line (from 1) right after the last record when
    // it is blank and more follows, so that the next record would be taken
    // from a later line; 0 otherwise.
    int blankLineAhead() const;
    // The line (from 1) of the quoted text the text ends inside; 0 when the
    // reader met none.
    int endsInsideLine() const { return m_endsInsideLine; }

private:
    void skipBlanks();
    void passLineEnd();
    std::optional<QList<Item>> collectRecord(qsizetype expected);
    bool fail(int messageId);
    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;        // line of m_pos
    int m_fieldLine = 1;
    bool m_midRecord = false;
    bool m_damaged = false;
    bool m_endedWithoutLineEnd = false;
    bool m_scanOnly = false;   // fields are judged, their texts not kept
    int m_endsInsideLine = 0;
    QString m_fault;
};

// True when the text's last record ends with a whole line end, for a file
// that holds no count of its records. The writer ends every record with
// CR LF; a reader also takes files whose line ends an editor made LF or CR
// alone. So the text (blanks and an end mark after it aside) must end in
// LF, or in a CR where the text holds no CR LF (a file of CR line ends). A
// last record that ends in its text (the file cut right after its closing
// quote) or in a CR of a file of CR LF line ends (cut between the two) was
// cut, and may have been followed by more records; a cut right after a
// whole line end cannot be told from a file that ends there.
bool EndsWithWholeLineEnd(const QString &text);

// What a kind's reader adds to its read message, line and cause.
QString FieldCountFault(int line, int fields, int expected);
QString NotWholeFault(int line, int field, const QString &text, qint64 lo, qint64 hi);
QString NotNumberFault(int line, int field, const QString &text);
// A file with no record at all, and one that ends after `line` before the
// records that head it are all there.
QString EmptyFileFault();
QString HeadCutFault(int line);
// A line that should hold the file's counts holds nothing.
QString EmptyCountLineFault(int line);
// A file that ends inside its line `line`, its line end missing or cut.
QString EndsInsideLineFault(int line);

// Builds records in the file's form.
class Writer {
public:
    Writer &text(const QString &t);   // quoted
    Writer &number(qint64 v);
    Writer &number(double v);         // shortest round-trip plain decimal, no exponent
    Writer &empty();
    void endRecord();                 // CR LF
    const QString &result() const { return m_out; }

private:
    void sep();
    QString m_out;
    bool m_first = true;
};

// What a read of a file came to; every kind's reader gives one, and the
// reason goes with it.
struct ReadResult {
    enum class Status {
        Ok,
        Unreadable,   // not read at all (gone, locked, no access): worth another try
        Damaged,      // read and found broken; `reason` names the line and cause
        NotOfKind,    // another kind of file or another model; `reason` is its message whole
    };
    Status status = Status::Ok;
    QString reason;

    bool ok() const { return status == Status::Ok; }
    static ReadResult Read() { return {}; }
    static ReadResult Unreadable(const QString &why) { return {Status::Unreadable, why}; }
    static ReadResult Damaged(const QString &why) { return {Status::Damaged, why}; }
    static ReadResult NotOfKind(const QString &message) { return {Status::NotOfKind, message}; }
    // The one message that says why the file was refused: the kind's read
    // message (a string identifier) with the reason on a line of its own, or
    // for a file of another kind its own message.
    QString message(int messageId) const;
};

// Text of the file decoded from Shift-JIS; nothing when it cannot be read
// (Unreadable: missing, a folder, no access), is not Shift-JIS text (a
// byte-order mark says it is another code) or is damaged as the reader
// tells (Damaged). `result` then receives the status and the line the read
// messages add to say why ("The file ends inside a text on its line 5.").
std::optional<QString> LoadText(const QString &path, ReadResult *result = nullptr);
// How often LoadText has been asked for the file since the module's state
// was reset (the test scope's reset does it).
int TimesLoaded(const QString &path);
void ResetItemFileState();
// A kind's read message (a string identifier) with what is wrong with the
// file, when that is known, on a line of its own.
QString ReadMessage(int messageId, const QString &fault);
// Writes the text encoded as Shift-JIS through a save file, so a failed
// save leaves the old file as it was. False on any failure, including a
// character Shift-JIS cannot hold.
bool SaveText(const QString &path, const QString &text);

QByteArray Encode(const QString &text, bool *ok = nullptr);
std::optional<QString> Decode(const QByteArray &bytes);
// True when every character of the text can be stored in a data file.
bool CanEncode(const QString &text);

} // namespace ItemFile
