// Shared helpers: fixed-width fills, the numeric conventions, the item file
// format, the settings readers' fallbacks and the nested wait.
#include <QtTest>

#include "core/ClipText.h"
#include "core/FixedText.h"
#include "core/Num.h"
#include "core/ItemFile.h"
#include "core/AppSettings.h"
#include "core/AppState.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "platform/Wait.h"
#include "support/TestEnv.h"

// Each slot with a _data twin is table-driven: QtTest runs it once per row added in the twin and
// fetches that row's columns by name with QFETCH, so a row's types must match its addColumn
// exactly.
class TestFoundation : public QObject {
    Q_OBJECT
private slots:
    void hexZeroPad_data();
    void hexZeroPad();
    void decPads_data();
    void decPads();
    void padSpace_data();
    void padSpace();
    void val_data();
    void val();
    void roundHalfEven_data();
    void roundHalfEven();
    void fixed_data();
    void fixed();
    void itemRoundTrip();
    void writtenTextReadsBack_data();
    void writtenTextReadsBack();
    void itemReaderOddInput_data();
    void itemReaderOddInput();
    void textTheFileEndsInsideIsDamage_data();
    void textTheFileEndsInsideIsDamage();
    void recordsAndCodesRefusedWithTheirCause_data();
    void recordsAndCodesRefusedWithTheirCause();
    void loadTellsUnreadableFromDamaged_data();
    void loadTellsUnreadableFromDamaged();
    void readMessageOfEachStatus();
    void wholeNumberOfAField_data();
    void wholeNumberOfAField();
    void exactNumber_data();
    void exactNumber();
    void sjisRefusesUnencodable();
    void saveTextKeepsOldFileOnFailure();
    void settingIntFallsBack_data();
    void settingIntFallsBack();
    void nestedWaitEndsOnTime();
    void clipSplit_data();
    void clipSplit();
    void clipJoinSplitsBack();
};

// The rows expect upper-case hex filled with zeros on the left to exactly digits characters, and
// "X" when the value needs more digits than allowed: 256 is 100 in hex, three digits against two.
void TestFoundation::hexZeroPad_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits exactly") << 255 << 2 << "FF";
    QTest::newRow("zero fill") << 255 << 3 << "0FF";
    QTest::newRow("too long") << 256 << 2 << "X";
    // Zero digits can hold nothing, so even the value 0 gives "X" rather than an empty text.
    QTest::newRow("zero digits") << 0 << 0 << "X";
    QTest::newRow("upper case") << 0xabc << 4 << "0ABC";
}

void TestFoundation::hexZeroPad()
{
    QFETCH(int, value);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    QCOMPARE(FixedText::HexZeroPad(value, digits), expected);
}

void TestFoundation::decPads_data()
{
    QTest::addColumn<bool>("zero");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero 007") << true << 7 << 3 << "007";
    QTest::newRow("zero too long") << true << 1000 << 3 << "X";
    // The sign is counted inside the width and the zero fill goes before it: -5 takes two
    // characters and one zero makes three, so the expected text is 0-5, not -05.
    QTest::newRow("zero negative") << true << -5 << 3 << "0-5";
    QTest::newRow("space 42") << false << 42 << 4 << "  42";
    QTest::newRow("space too long") << false << 12345 << 4 << "X";
}

void TestFoundation::decPads()
{
    QFETCH(bool, zero);
    QFETCH(int, value);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    // One slot covers both pads; the zero column picks DecZeroPad or DecSpacePad, which take the
    // same value and digit count.
    QCOMPARE(zero ? FixedText::DecZeroPad(value, digits) : FixedText::DecSpacePad(value, digits), expected);
}

// PadSpace gives an empty optional when the text is longer than the width, otherwise the text
// right-aligned: "ab" in 5 gets three blanks before it.
void TestFoundation::padSpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("expected");
    QTest::newRow("equal") << "ab" << 2 << true << "ab";
    QTest::newRow("too long") << "ab" << 1 << false << "";
    QTest::newRow("right aligned") << "ab" << 5 << true << "   ab";
}

void TestFoundation::padSpace()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, fits);
    QFETCH(QString, expected);
    const auto r = FixedText::PadSpace(text, width);
    QCOMPARE(r.has_value(), fits);
    // The text is compared only when a value is expected, since dereferencing an empty optional is
    // undefined.
    if (fits)
        QCOMPARE(*r, expected);
}

// The rows expect Val to read the longest leading number and ignore the rest, giving 0 when there
// is none; blanks inside that number are skipped, so " 1 2.5x" reads as 12.5.
void TestFoundation::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("digits then letters") << "12ab" << 12.0;
    QTest::newRow("blanks inside") << " 1 2.5x" << 12.5;
    QTest::newRow("sign and decimals") << "-0.0225" << -0.0225;
    QTest::newRow("exponent") << "1.5E2" << 150.0;
    // An exponent mark with no digits is dropped: "3e" reads as 3. "&H1F" is read as hex, 1*16+15
    // = 31.
    QTest::newRow("dangling exponent") << "3e" << 3.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("hex") << "&H1F" << 31.0;
    QTest::newRow("lone sign") << "-" << 0.0;
}

void TestFoundation::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // QCOMPARE compares doubles with Qt's fuzzy comparison, so values such as -0.0225 need not
    // match bit for bit.
    QCOMPARE(Num::Val(text), expected);
}

// CInt rounds exact halves to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2) and other values
// to the nearest. 32767.5 rounds to the even 32768, one past the highest value the rows accept, so
// it gives no value.
void TestFoundation::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("inRange");
    QTest::newRow("2.5 down") << 2.5 << 2 << true;
    QTest::newRow("3.5 up") << 3.5 << 4 << true;
    QTest::newRow("-2.5") << -2.5 << -2 << true;
    QTest::newRow("2.51") << 2.51 << 3 << true;
    QTest::newRow("edge 32767.4") << 32767.4 << 32767 << true;
    QTest::newRow("overflow 32767.5") << 32767.5 << 0 << false;
    QTest::newRow("underflow") << -32769.0 << 0 << false;
}

void TestFoundation::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QFETCH(bool, inRange);
    const auto r = Num::CInt(value);
    QCOMPARE(r.has_value(), inRange);
    if (inRange)
        QCOMPARE(int(*r), expected);
}

// Fixed(value, 3) rounds halves away from zero: 0.0005 becomes 0.001 and -1.0005 becomes -1.001.
void TestFoundation::fixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("half away up") << 0.0005 << "0.001";
    QTest::newRow("half away down") << -1.0005 << "-1.001";
    // As the row name says, this double lies a hair below 100.005, yet the expected text is still
    // 100.005.
    QTest::newRow("stored a hair below") << 100.005 << "100.005";
    // -0.0004 rounds to zero, and the rows expect it printed with no minus sign.
    QTest::newRow("no minus zero") << -0.0004 << "0.000";
    QTest::newRow("digit before the point") << 0.25 << "0.250";
}

void TestFoundation::fixed()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Num::Fixed(value, 3), expected);
}

// A Writer chains fields and closes each record with endRecord; a Reader over result() gives the
// records back one at a time. Texts come back marked as quoted, numbers unquoted, and empty()
// gives a field that reads as isEmpty.
void TestFoundation::itemRoundTrip()
{
    ItemFile::Writer w;
    w.text(QStringLiteral("RE-Z4")).text(QStringLiteral("POS")).endRecord();
    // Japanese text with a blank inside is one quoted field and keeps both.
    w.number(qint64(-12)).empty().text(QStringLiteral("位置 1")).number(2.5).endRecord();
    ItemFile::Reader r(w.result());
    auto a = r.readRecord();
    QVERIFY(a.has_value());
    QCOMPARE(a->size(), 2);
    QVERIFY(a->at(0).quoted);
    QCOMPARE(a->at(1).text, QStringLiteral("POS"));
    auto b = r.readRecord();
    QVERIFY(b.has_value());
    QCOMPARE(b->size(), 4);
    QCOMPARE(b->at(0).number(), -12.0);
    QVERIFY(b->at(1).isEmpty());
    QCOMPARE(b->at(2).text, QStringLiteral("位置 1"));
    QVERIFY(b->at(2).quoted);
    QCOMPARE(b->at(3).number(), 2.5);
    // After the last record atEnd is true, and a further readRecord gives no value rather than an
    // empty record.
    QVERIFY(r.atEnd());
    QVERIFY(!r.readRecord().has_value());
}

// Whatever a text holds, the file written reads back: a reader refuses a
// field with a control character, so a tab pasted into a comment must not
// make the saved file unreadable.
void TestFoundation::writtenTextReadsBack_data()
{
    // The rows expect the writer to replace a double quote with an apostrophe and each control
    // character with one blank, so CR LF becomes two blanks and "a\r\nb" keeps its four characters
    // as "a  b".
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("quote") << QStringLiteral("a\"b") << QStringLiteral("a'b");
    QTest::newRow("line break") << QStringLiteral("a\r\nb") << QStringLiteral("a  b");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("a b");
    QTest::newRow("other control") << QStringLiteral("a") + QChar(1) + QChar(0x1A) + QStringLiteral("b")
                                   << QStringLiteral("a  b");
}

void TestFoundation::writtenTextReadsBack()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    ItemFile::Writer w;
    // The number after the text shows that the replaced text did not shift the record's fields.
    w.text(text).number(qint64(7)).endRecord();
    ItemFile::Reader r(w.result());
    const auto rec = r.readRecord();
    QVERIFY(rec.has_value());
    QCOMPARE(rec->size(), 2);
    QCOMPARE(rec->at(0).text, readBack);
    QCOMPARE(rec->at(1).number(), 7.0);
}

// The rows expect an LF or a CR alone to end a line, blank lines to give no field, a trailing
// comma to give one empty last field and blanks around a quoted text to be dropped.
void TestFoundation::itemReaderOddInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("lf only, blank line") << "1,2\n\n3\n" << QStringList{"1", "2", "3"};
    QTest::newRow("cr only, trailing blank line") << "1\r2\r\r" << QStringList{"1", "2"};
    QTest::newRow("trailing comma") << "1,\r\n" << QStringList{"1", ""};
    QTest::newRow("blanks around a quoted text") << " \"a\" ,2\r\n" << QStringList{"a", "2"};
    QTest::newRow("text closed at the end of the file") << "1,\"a\"" << QStringList{"1", "a"};
    // The 0x1A end mark ends reading, also when it comes right after a field with no line end
    // before it.
    QTest::newRow("eof marker") << "1\r\n\x1a" << QStringList{"1"};
    QTest::newRow("eof marker right after the last field") << "1,2\x1a" << QStringList{"1", "2"};
}

// The texts of the fields the reader gives until it stops.
static QStringList fieldsRead(ItemFile::Reader &r)
{
    QStringList got;
    ItemFile::Item it;
    while (r.readField(it))
        got << it.text;
    return got;
}

void TestFoundation::itemReaderOddInput()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    ItemFile::Reader r(text);
    QCOMPARE(fieldsRead(r), fields);
}

// A file cut short inside a quoted text holds only a part of it: the reader
// stops there and names the line, and LoadText refuses the file.
// A file cut short or hand-damaged holds fields other than the ones
// written: the reader stops at the first such field, and LoadText refuses
// the file with the line and the cause.
void TestFoundation::textTheFileEndsInsideIsDamage_data()
{
    // Each row gives the text, the fields read before the reader stops, the line it blames and the
    // fault as a template. "Ends inside a text" is expected when the data ends within an open
    // quoted text, and "ends inside its line" when a bare field or blanks end with no line end.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");   // read before the damage
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("fault");        // with %1 for the line
    const QString endsInText = QStringLiteral("The file ends inside a text on its line %1.");
    const QString endsInLine = QStringLiteral("The file ends inside its line %1.");
    QTest::newRow("inside the last field") << "\"RE-Z4\"\r\n\"Prog" << QStringList{"RE-Z4"} << 2 << endsInText;
    QTest::newRow("right after the opening quote") << "1,\"" << QStringList{"1"} << 1 << endsInText;
    QTest::newRow("line end after the open text") << "1\r\n2,\"ab\r\n" << QStringList{"1", "2"} << 2 << endsInText;
    QTest::newRow("lines ended by LF alone, end mark") << "1\n\n\"ab  \x1a" << QStringList{"1"} << 3 << endsInText;
    QTest::newRow("a line ended by CR alone") << "1\r\"ab" << QStringList{"1"} << 2 << endsInText;
    // Only a line end and blanks follow the open text, and the row still expects "ends inside a
    // text".
    QTest::newRow("blanks after the open text") << "\"a\",\"b\"\r\n\"c\r\n  \r\n" << QStringList{"a", "b"} << 2
                                                << endsInText;
    // Here a line that is not blank follows the open text, so the expected cause changes to a text
    // not closed, and not even abc is read.
    QTest::newRow("text open while the file goes on") << "\"abc\r\n1\r\n" << QStringList{} << 1
                                                      << QStringLiteral("The text on line %1 is not closed.");
    QTest::newRow("something after the closing quote")
        << "1\r\n\"a\"x,2\r\n" << QStringList{"1"} << 2
        << QStringLiteral("Something follows the closing quote of a text on line %1.");
    // The first field is an empty text; the second is the quoted comma "," and "to P12" follows
    // its closing quote, so only the empty text is read.
    QTest::newRow("a text right after a text") << "\"\",\",\"to P12\"\r\n" << QStringList{""} << 1
                                          << QStringLiteral("Something follows the closing quote of a text on line %1.");
    QTest::newRow("a quote inside a bare field") << "1,then P(R5)\"\r\n" << QStringList{"1"} << 1
                                                 << QStringLiteral("A quote stands inside an unquoted field on line %1.");
    QTest::newRow("cut inside the last number") << "1,2\r\n3,99" << QStringList{"1", "2", "3"} << 2 << endsInLine;
    QTest::newRow("cut after the last comma") << "1,2\r\n3," << QStringList{"1", "2", "3"} << 2 << endsInLine;
    // The 2 is followed by blanks and no line end, so only the 1 is read.
    QTest::newRow("cut after blanks") << "1,2  " << QStringList{"1"} << 1 << endsInLine;
    QTest::newRow("control character") << "1\r\n\r\n2\x01,3\r\n" << QStringList{"1"} << 3
                                       << QStringLiteral("Line %1 holds a control character.");
    // An end mark with more text after it counts as a control character, not as the end of the
    // file.
    QTest::newRow("end mark before the end") << "1\r\n\x1a" "2\r\n" << QStringList{"1"} << 2
                                             << QStringLiteral("Line %1 holds a control character.");
}

// The reader must stop damaged and not at its end, name the line, and fill the template with it.
// endsInsideLine gives that line only for the "inside a text" faults and 0 for every other cause.
void TestFoundation::textTheFileEndsInsideIsDamage()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QFETCH(int, line);
    QFETCH(QString, fault);
    TestEnv::Scope env;
    // Each fault below is formed after this setting, and the rows' English templates are what the
    // test expects then.
    App().LangOffset = 10000;
    ItemFile::Reader r(text);
    QCOMPARE(fieldsRead(r), fields);
    QVERIFY(r.damaged());
    QVERIFY(!r.atEnd());
    QCOMPARE(r.line(), line);
    QCOMPARE(r.fault(), fault.arg(line));
    QCOMPARE(r.endsInsideLine(), fault.contains(QLatin1String("inside a text")) ? line : 0);

    ItemFile::ReadResult loaded;
    // Every row holds only ASCII and control characters, so toLatin1 writes each character as the
    // same byte. LoadText must then refuse the file with the reader's very fault.
    QVERIFY(!ItemFile::LoadText(env.writeFile(QStringLiteral("cut"), text.toLatin1()), &loaded).has_value());
    QCOMPARE(loaded.status, ItemFile::ReadResult::Status::Damaged);
    QCOMPARE(loaded.reason, fault.arg(line));
}

// Records of the wrong length, text after the last record and files in
// another code are refused with their cause.
void TestFoundation::recordsAndCodesRefusedWithTheirCause_data()
{
    // Encoding faults such as a byte-order mark or bytes that are not Shift-JIS stop LoadText
    // itself. Files that load are judged by two readRecordOf(2) reads and expectEnd.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");   // of LoadText, or of the record reads when it passes
    QTest::newRow("utf-8 byte-order mark") << QByteArray("\xEF\xBB\xBF\"RE-Z4\"\r\n")
                                           << "The file begins with a byte-order mark: it is not Shift-JIS text.";
    // The length 6 is given because the UTF-16 bytes hold zeros, which would end a plain C string
    // early.
    QTest::newRow("utf-16 byte-order mark") << QByteArray("\xFF\xFE\"\0R\0", 6)
                                            << "The file begins with a byte-order mark: it is not Shift-JIS text.";
    QTest::newRow("not shift-jis") << QByteArray("\"\x82\"\r\n") << "The file is not Shift-JIS text.";
    QTest::newRow("a field short") << QByteArray("1,2\r\n3\r\n") << "Line 2 holds the wrong number of fields: 1 instead of 2.";
    QTest::newRow("a field more") << QByteArray("1,2\r\n\r\n3,4,5\r\n") << "Line 3 holds the wrong number of fields: 3 instead of 2.";
    QTest::newRow("cut after a closing quote") << QByteArray("1,2\r\n\"3\"") << "The file ends inside its line 2.";
    QTest::newRow("more than the records") << QByteArray("1,2\r\n3,4\r\n\r\n5\r\n")
                                           << "The file goes on after its last record, on line 4.";
    QTest::newRow("whole") << QByteArray("1,2\n3,4\n\n") << "";
    QTest::newRow("end mark after the last line") << QByteArray("1,2\r\n3,4\r\n\x1a") << "";
    QTest::newRow("end mark right after the last field") << QByteArray("1,2\r\n3,4\x1a\r\n") << "";
    QTest::newRow("end mark inside") << QByteArray("1,2\r\n\x1a" "3,4\r\n") << "Line 2 holds a control character.";
}

void TestFoundation::recordsAndCodesRefusedWithTheirCause()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    ItemFile::ReadResult loaded;
    const auto text = ItemFile::LoadText(env.writeFile(QStringLiteral("f"), bytes), &loaded);
    if (!text) {
        QCOMPARE(loaded.status, ItemFile::ReadResult::Status::Damaged);
        QCOMPARE(loaded.reason, fault);
        return;
    }
    QVERIFY(loaded.ok());
    ItemFile::Reader r(*text);
    // The && stops at the first failing step, so fault() holds that step's cause; when all three
    // pass it must be empty.
    const bool whole = r.readRecordOf(2) && r.readRecordOf(2) && r.expectEnd();
    QCOMPARE(whole, fault.isEmpty());
    QCOMPARE(r.fault(), fault);
}

// A file that could not be read at all is worth another try; one that was
// read and found damaged is not: the two are told apart, and each load is
// counted.
void TestFoundation::loadTellsUnreadableFromDamaged_data()
{
    // Only "f" is written; "missing" is never created, and an empty name points LoadText at the
    // scope's folder itself.
    QTest::addColumn<QString>("name");       // in the scope's folder; "" the folder itself
    QTest::addColumn<QByteArray>("bytes");   // written unless the file is missing
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    using enum ItemFile::ReadResult::Status;
    QTest::newRow("missing") << "missing" << QByteArray() << int(Unreadable)
                             << "The file cannot be read: No such file or directory";
    // A folder gives Unreadable; its reason is checked only by its prefix, since this row leaves
    // the reason empty.
    QTest::newRow("a folder") << "" << QByteArray() << int(Unreadable) << "";
    QTest::newRow("byte-order mark") << "f" << QByteArray("\xEF\xBB\xBF\"RE-Z4\"\r\n") << int(Damaged)
                                     << "The file begins with a byte-order mark: it is not Shift-JIS text.";
    QTest::newRow("not shift-jis") << "f" << QByteArray("\"\x82\"\r\n") << int(Damaged) << "The file is not Shift-JIS text.";
    QTest::newRow("cut inside a text") << "f" << QByteArray("\"RE-Z4\"\r\n\"PO") << int(Damaged)
                                       << "The file ends inside a text on its line 2.";
    // An empty file loads as Ok with an empty text; the records read from it judge whether that is
    // enough.
    QTest::newRow("empty: read, for its reader to judge") << "f" << QByteArray("") << int(Ok) << "";
}

void TestFoundation::loadTellsUnreadableFromDamaged()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, reason);
    TestEnv::Scope env;
    App().LangOffset = 10000;
    QString path = name.isEmpty() ? env.dir() : env.path(name);
    if (name == QLatin1String("f"))
        path = env.writeFile(name, bytes);
    // loaded starts out Damaged with a reason so the test shows LoadText replaces both fields on
    // each outcome, including Ok, where the reason must come back empty.
    ItemFile::ReadResult loaded = ItemFile::ReadResult::Damaged(QStringLiteral("left over"));
    const auto text = ItemFile::LoadText(path, &loaded);
    QCOMPARE(text.has_value(), status == int(ItemFile::ReadResult::Status::Ok));
    QCOMPARE(int(loaded.status), status);
    if (name.isEmpty())
        QVERIFY(loaded.reason.startsWith(QStringLiteral("The file cannot be read: ")));
    else
        QCOMPARE(loaded.reason, reason);
    // Each call is counted once per path, failed ones too: the missing file and the folder also
    // count 1.
    QCOMPARE(ItemFile::TimesLoaded(path), 1);
}

// The one message of a refusal: the kind's read message with the reason
// under it, or a file of another kind's own message.
void TestFoundation::readMessageOfEachStatus()
{
    // message(484) gives resource text 484, then CR LF, then the reason for Damaged and
    // Unreadable. An empty reason gives the resource text alone with no line break, and NotOfKind
    // gives its own reason unchanged.
    TestEnv::Scope env;
    App().LangOffset = 10000;
    using ItemFile::ReadResult;
    const QString read = Platform::ResText(484);
    QCOMPARE(ReadResult::Damaged(QStringLiteral("Line 3 is wrong.")).message(484), read + QStringLiteral("\r\nLine 3 is wrong."));
    QCOMPARE(ReadResult::Unreadable(QStringLiteral("Gone.")).message(484), read + QStringLiteral("\r\nGone."));
    QCOMPARE(ReadResult::Damaged(QString()).message(484), read);
    QCOMPARE(ReadResult::NotOfKind(QStringLiteral("Not ours.\r\nCanceled.")).message(484), QStringLiteral("Not ours.\r\nCanceled."));
}

// Whole numbers of the files are plain digits within their range.
void TestFoundation::wholeNumberOfAField_data()
{
    // wholeNumber(1, 99) expects plain ASCII digits with an optional plus sign, blanks allowed
    // around a quoted field, and limits that include both ends: 0 is below 1 and 100 above 99.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("quoted");
    QTest::addColumn<qint64>("value");   // -1: none
    QTest::newRow("plain") << "12" << false << qint64(12);
    QTest::newRow("quoted, blanks") << " 12 " << true << qint64(12);
    QTest::newRow("sign") << "+7" << false << qint64(7);
    QTest::newRow("fraction") << "1.5" << false << qint64(-1);
    // "2.0" is refused although its value is whole: a point is not allowed.
    QTest::newRow("whole with a point") << "2.0" << false << qint64(-1);
    QTest::newRow("exponent") << "1e2" << false << qint64(-1);
    QTest::newRow("letter") << "x" << false << qint64(-1);
    QTest::newRow("empty") << "" << false << qint64(-1);
    QTest::newRow("below") << "0" << false << qint64(-1);
    QTest::newRow("above") << "100" << false << qint64(-1);
    QTest::newRow("minus sign U+2212") << QString(QChar(0x2212)) + "5" << false << qint64(-1);
    QTest::newRow("full-width digit") << QString(QChar(0xFF11)) << false << qint64(-1);
    // Besides being refused, this text checks that a field holding %4 or %5 comes out in the fault
    // as written, not filled by the other arguments.
    QTest::newRow("placeholders") << "%4%5" << false << qint64(-1);
}

void TestFoundation::wholeNumberOfAField()
{
    QFETCH(QString, text);
    QFETCH(bool, quoted);
    QFETCH(qint64, value);
    TestEnv::Scope env;
    ItemFile::Item it{text, quoted};
    const auto v = it.wholeNumber(1, 99);
    // value_or(-1) turns no value into the column's -1, which lies outside 1 to 99 and cannot be a
    // real result.
    QCOMPARE(v.value_or(-1), value);
    // The refusal names the text as the file holds it.
    App().LangOffset = 10000;
    // The arguments are the line, the field, the text as held and the two limits.
    QCOMPARE(ItemFile::NotWholeFault(3, 2, text, 1, 99),
             QStringLiteral("Line 3, field 2: \"%1\" is not a whole number from 1 to 99.").arg(text));
}

// A number is a number only when Val reads all of it, and then it is held
// exactly: two texts compare equal when they are the same number.
void TestFoundation::exactNumber_data()
{
    // ExactOf must accept a text only when all of it is one number, and IsNumeric must agree.
    // Texts that Val reads in part, such as "1 0", "3e" or "&H10", are refused here, while blanks
    // and a tab around the number are allowed.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("sameAs");   // a text of the same number, or one of another
    QTest::addColumn<bool>("same");
    QTest::newRow("trailing zeros") << "12.50" << true << "12.5" << true;
    QTest::newRow("leading zeros and point") << "007." << true << "7" << true;
    QTest::newRow("exponent") << "1.5E2" << true << "150" << true;
    QTest::newRow("minus zero") << "-0.000" << true << "0" << true;
    // Values are kept exactly, not rounded: 0.99995 is not 1 and 1e-9 is not 0.
    QTest::newRow("fifth decimal") << "0.99995" << true << "1" << false;
    QTest::newRow("tiny") << "1e-9" << true << "0" << false;
    QTest::newRow("far decimal") << "100.00001" << true << "100" << false;
    // Twenty digits are more than a double holds exactly, yet the trailing zero is the only
    // difference and the two still compare equal.
    QTest::newRow("long digits") << "12345678901234567890.5" << true << "12345678901234567890.50" << true;
    QTest::newRow("U+2212 minus") << QString(QChar(0x2212)) + "3000" << false << "" << false;
    QTest::newRow("no-break space after the sign") << QString("-") + QChar(0xA0) + "1" << false << "" << false;
    QTest::newRow("no-break space around") << QString(QChar(0xA0)) + "1" << false << "" << false;
    QTest::newRow("blank inside") << "1 0" << false << "" << false;
    QTest::newRow("dangling exponent") << "3e" << false << "" << false;
    QTest::newRow("infinity") << "inf" << false << "" << false;
    QTest::newRow("beyond a double") << "1e999" << false << "" << false;
    QTest::newRow("hex") << "&H10" << false << "" << false;
    QTest::newRow("blanks and tab around") << " \t-2.5 " << true << "-2.50" << true;
}

void TestFoundation::exactNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(QString, sameAs);
    QFETCH(bool, same);
    const auto d = Num::ExactOf(text);
    QCOMPARE(d.has_value(), number);
    QCOMPARE(Num::IsNumeric(text), number);
    if (!number)
        return;
    // Val reads the number the text is, to the nearest double.
    QCOMPARE(d->toDouble(), Num::Val(text));
    // sameAs is dereferenced unchecked; every row with number true gives a numeric sameAs.
    QCOMPARE(*d == *Num::ExactOf(sameAs), same);
}

// Kana and kanji encode in Shift-JIS and the emoji does not; a save that cannot encode must fail
// before any file exists.
void TestFoundation::sjisRefusesUnencodable()
{
    QVERIFY(ItemFile::CanEncode(QStringLiteral("ワーク搬送 A-1")));
    QVERIFY(!ItemFile::CanEncode(QStringLiteral("emoji 😀")));
    TestEnv::Scope env;
    QVERIFY(!ItemFile::SaveText(env.path("x.qzd"), QStringLiteral("😀")));
    QVERIFY(!QFile::exists(env.path("x.qzd")));
}

void TestFoundation::saveTextKeepsOldFileOnFailure()
{
    TestEnv::Scope env;
    const QString p = env.path("keep.pmt");
    QVERIFY(ItemFile::SaveText(p, QStringLiteral("\"old\"\r\n")));
    // The failed save of unencodable text must leave the earlier content in place, read back
    // whole.
    QVERIFY(!ItemFile::SaveText(p, QStringLiteral("\"new 😀\"\r\n")));
    QCOMPARE(*ItemFile::LoadText(p), QStringLiteral("\"old\"\r\n"));
    // LoadText is called here without a result, and a missing file gives no text.
    QVERIFY(!ItemFile::LoadText(env.path("missing")).has_value());
}

// GetSettingInt expects the default 1 when the setting is absent, blank, not a number or outside
// the 16-bit range (70000 is above 32767); negative numbers are kept.
void TestFoundation::settingIntFallsBack_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("absent") << QString() << 1;
    QTest::newRow("number") << "2" << 2;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("text") << "abc" << 1;
    QTest::newRow("out of 16-bit range") << "70000" << 1;
    QTest::newRow("blank") << "" << 1;
}

void TestFoundation::settingIntFallsBack()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    TestEnv::Scope env;
    // A null text means the setting is never stored, unlike "" in the blank row, which stores an
    // empty value.
    if (!stored.isNull())
        Platform::SaveSetting(QStringLiteral("PortNo"), stored);
    QCOMPARE(AppSettings::GetSettingInt(QStringLiteral("PortNo"), 1), expected);
}

void TestFoundation::nestedWaitEndsOnTime()
{
    // An inner wait started from a timer inside an outer wait must not keep
    // the outer one past its own deadline: the outer is resumed only when the
    // inner returns (same stack), its deadline gone by then, and it must
    // return without another event to wake it. Only an event far later
    // (the guard) would end a wait that missed its deadline.
    QElapsedTimer outerClock;
    // It starts at -1 so a timer that never fired fails the check below.
    qint64 innerElapsed = -1;
    // Outer wait starts at 0 ms and is due at 100; this fires at 20 and waits to about 170, so the
    // outer deadline has passed when the inner one returns.
    QTimer::singleShot(20, [&] {
        QElapsedTimer c;
        c.start();
        Platform::WaitMs(150);
        innerElapsed = c.elapsed();
    });
    bool guardFired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { guardFired = true; });
    // A 30 s guard: if the outer wait needed another event to notice its deadline, this would be
    // that event and guardFired would be true.
    guard.start(30000);
    outerClock.start();
    Platform::WaitMs(100);
    const qint64 outer = outerClock.elapsed();
    QVERIFY2(innerElapsed >= 150, qPrintable(QString::number(innerElapsed)));
    // Only the lower bound is checked; the outer wait cannot return before the inner one, which
    // ends near 170 ms.
    QVERIFY(outer >= 100);
    QVERIFY2(!guardFired, qPrintable(QString::number(outer)));

    // A plain wait: not shorter than asked.
    QElapsedTimer c;
    c.start();
    Platform::WaitMs(50);
    QVERIFY(c.elapsed() >= 50);
}

// Rows joined by "|", cells by ",", "FAIL" when the split fails.
static QString shapeOf(const std::optional<ClipText::Table> &t)
{
    if (!t)
        return QStringLiteral("FAIL");
    QStringList rows;
    for (const QStringList &r : t->rows)
        rows << r.join(QLatin1Char(','));
    return QString::number(t->cols) + QLatin1Char(':') + rows.join(QLatin1Char('|'));
}

// Tabs split cells; CR, CR LF or LF end rows. The first row sets the column count: shorter later
// rows are padded with empty cells and a longer one makes the split fail.
void TestFoundation::clipSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shape");
    QTest::newRow("no line end") << "a\tb\tc" << "3:a,b,c";
    QTest::newRow("one cell") << "7" << "1:7";
    QTest::newRow("CR") << "a\tb\rc\td" << "2:a,b|c,d";
    QTest::newRow("CR LF") << "a\tb\r\nc\td" << "2:a,b|c,d";
    QTest::newRow("final CR LF") << "a\tb\r\nc\td\r\n" << "2:a,b|c,d";
    QTest::newRow("final LF") << "a\nb\n" << "1:a|b";
    // A lone CR at the end is one more, empty row.
    QTest::newRow("final lone CR") << "a\tb\rc\td\r" << "2:a,b|c,d|,";
    // The first row has three cells, the second "\t" two cells padded to three, and the lone CR at
    // the end adds a third, empty row.
    QTest::newRow("empty cells") << "\t\tx\r\t\r" << "3:,,x|,,|,,";
    QTest::newRow("shorter later row padded") << "a\tb\tc\rd" << "3:a,b,c|d,,";
    QTest::newRow("longer later row") << "a\tb\rc\td\te" << "FAIL";
    QTest::newRow("empty text") << "" << "0:";
}

void TestFoundation::clipSplit()
{
    QFETCH(QString, text);
    QFETCH(QString, shape);
    QCOMPARE(shapeOf(ClipText::Split(text)), shape);
}

// Join puts tabs between cells and CR between rows, with no line end after the last row, so Split
// gives back exactly these two rows. Empty cells at either end survive the round trip.
void TestFoundation::clipJoinSplitsBack()
{
    const std::vector<QStringList> rows{{"30", "", " 0.500"}, {"", "x y", ""}};
    const QString text = ClipText::Join(rows);
    QCOMPARE(text, QStringLiteral("30\t\t 0.500\r\tx y\t"));
    // The first row has three cells and so two tabs.
    QCOMPARE(ClipText::FirstRowTabs(text), 2);
    const auto back = ClipText::Split(text);
    QVERIFY(back);
    QCOMPARE(back->rows, rows);
}

// QTEST_MAIN supplies main, which runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
