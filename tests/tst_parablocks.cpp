// The parameter blocks on the wire: layouts, encoder and decoder.
#include "core/AppState.h"
#include "link/ParaBlocks.h"
#include "paradata/ParaFile.h"
#include "paradata/ParaForm.h"
#include "paradata/ParadataState.h"
#include "support/TestEnv.h"

#include <QtTest>

using namespace Comm;

namespace {
// Byte k of a block text (block digit first).
QString byteOf(const QString &blockText, int k) { return blockText.mid(1 + 2 * k, 2); }

// Builds the encoder's source from the shared paradata state and App().AxisNotUsed and encodes one
// block index. When the caller passes a codes array, the per-axis codes the encoder fills go
// there; otherwise they go into a local array that is thrown away. typeAsHeld asks the encoder to
// send TYPE as the set holds it.
EncodedBlock encode(int index, PerAxis<int16_t> *codes = nullptr, bool typeAsHeld = false)
{
    auto &s = Paradata();
    PerAxis<int16_t> dummy{};
    const ParaEncodeSource src{s.ParaSet, s.Ct, s.CtBlock1Value, s.ParaBlockSpare, App().AxisNotUsed, typeAsHeld};
    return EncodeParaBlock(index, src, codes ? *codes : dummy);
}

// A consistent image of all 14 blocks as the controller could hold them:
// decoding and encoding it again must give the same digits.
ParaBlockData controllerImage()
{
    // Each entry is the block's digits without the leading block digit, which is the form
    // DecodeParaBlocks takes and the form EncodeParaBlock appends after its block digit.
    ParaBlockData d;
    d[0] = QStringLiteral("030F0101010A010001010064A1B2C3D4");
    d[1] = QStringLiteral("00010203000105069192939495969798");
    const char *sizes[] = {"1C", "23", "2A", "32"};      // 28, 35, 42, 50
    // Axis a owns three consecutive indices, 2 + 3a to 4 + 3a; for a = 1 that is 5, 6 and 7. Odd
    // axes carry TYPE 03 and even axes carry 00, so the decode-encode round trip covers both
    // cases.
    for (int a = 0; a < 4; ++a) {
        d[2 + 3 * a] = QStringLiteral("FFFF321E0A0A0064011003FFFF000400");
        // TYPE (0 or 3), LEAD, PULSE, STROKE, JOG VEL, size, speed letter,
        // actuator stroke, spare.
        d[3 + 3 * a] = (a % 2 ? QStringLiteral("03") : QStringLiteral("00")) + QStringLiteral("069C4003FFFF14")
                       + QLatin1String(sizes[a]) + (a == 2 ? QStringLiteral("44") : QStringLiteral("4C"))
                       + QStringLiteral("0032E1E2E3E4");
        d[4 + 3 * a] = QStringLiteral("0A0B01020304F0F1F2F3F4F5F6F7F8F9");
    }
    return d;
}
} // namespace

class TstParaBlocks : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so values one test leaves in the shared state cannot reach
    // the next.
    void init() { ResetParadataState(); }

    // Index 2 maps to block 3, so block 2 is never among the indices. Later indices follow, so
    // index 13 is block 14. Indices 2 to 4 belong to axis 0 and 5 to 7 to axis 1.
    void numbering()
    {
        QCOMPARE(ParaBlockOfIndex(0), 0);
        QCOMPARE(ParaBlockOfIndex(1), 1);
        QCOMPARE(ParaBlockOfIndex(2), 3);
        QCOMPARE(ParaBlockOfIndex(13), 14);
        QCOMPARE(ParaAxisOfIndex(4), 0);
        QCOMPARE(ParaAxisOfIndex(5), 1);
        // Given 10, the read frame ends in the hex digit A.
        QCOMPARE(ParaBlockReadFrame(10), QStringLiteral("0RDA"));
    }

    // Decodes the controller image into the table, copies the table into the set (0 means the copy
    // succeeded) and encodes each index again. Every encoded text must equal the image's digits
    // for that block. This holds only if decoding and encoding are exact inverses over every
    // field.
    void readThenWriteGivesTheSameBlocks()
    {
        TestEnv::Scope env;
        auto &s = Paradata();
        const ParaBlockData image = controllerImage();
        DecodeParaBlocks(image, s.ParaFileTable, s.ParaBlockSpare);
        QCOMPARE(ParaFile::LetParaFileToPara(), 0);
        PerAxis<int16_t> codes{};
        for (int i = 0; i < kParaBlockIndices; ++i) {
            const EncodedBlock b = encode(i, &codes);
            QVERIFY2(b.ok(), qPrintable(b.badField));
            // The encoded text starts with the block number as one upper-case hex digit; for index
            // 2 that is "3" followed by the image's digits.
            QCOMPARE(b.text, QString::number(ParaBlockOfIndex(i), 16).toUpper() + *image[i]);
        }
        // These are the device codes the encoders wrote for the four axes while encoding all the
        // indices.
        QCOMPARE(codes, (PerAxis<int16_t>{0, 1, 5, 6}));
        // The set holds TYPE 1 for the controller's 3.
        QCOMPARE(s.ParaSet.ParaType[1], int16_t(1));
        // Axis 0's TYPE of 0 on the wire reads back as 0.
        QCOMPARE(s.ParaSet.ParaType[0], int16_t(0));
    }

    // Each row gives the size, speed and stroke of axis 0, the hex expected in bytes 8 to 11 of
    // index 3's block, and what decoding gives back. For example " 28", "A", 50 gives 1C, 41,
    // 0032: the size 28 in one byte, the letter's code and the stroke in two bytes. The combined
    // actuator text " 28A050" pads the stroke to three digits, as "100H010" does for 10.
    void actuatorBytes_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("stroke");
        QTest::addColumn<QString>("bytes8to11");
        QTest::addColumn<QString>("sizeBack");
        QTest::addColumn<QString>("speedBack");
        QTest::addColumn<QString>("actuatorBack");
        QTest::newRow("28 A 50") << " 28" << "A" << 50 << "1C410032" << " 28" << "A" << " 28A050";
        QTest::newRow("E35 L") << "E35" << "L" << 100 << "23450064" << "E35" << "L" << "E35L100";
        QTest::newRow("size 5") << "  5" << "H" << 600 << "05480258" << "  5" << "H" << "  5H600";
        QTest::newRow("size 100") << "100" << "H" << 10 << "6448000A" << "100" << "H" << "100H010";
    }
    // Encodes only index 3, axis 0's actuator block, and decodes it alone. Only the table rows
    // that block fills are checked.
    void actuatorBytes()
    {
        QFETCH(QString, size);
        QFETCH(QString, speed);
        QFETCH(int, stroke);
        QFETCH(QString, bytes8to11);
        QFETCH(QString, sizeBack);
        QFETCH(QString, speedBack);
        QFETCH(QString, actuatorBack);
        auto &s = Paradata();
        s.Ct.CtDevSize[0] = size;
        s.Ct.CtDevSpeed[0] = speed;
        s.Ct.CtDevStroke[0] = stroke;
        s.ParaSet.ParaAxisStroke[0] = ValueCell(0);
        const EncodedBlock b = encode(3);
        QVERIFY(b.ok());
        // Byte k starts at character 1 + 2k, after the block digit. Byte 8 is at character 17, and
        // four bytes take 8 characters.
        QCOMPARE(b.text.mid(1 + 16, 8), bytes8to11);
        ParaBlockData d;
        // Drops the block digit, because the decoder takes the digits only.
        d[3] = b.text.mid(1);
        DecodeParaBlocks(d, s.ParaFileTable, s.ParaBlockSpare);
        const auto &t = s.ParaFileTable;
        // Table rows 36, 37 and 38 hold size, speed and stroke in the axis's column. Row 13 holds
        // the actuator text joined from all three.
        QCOMPARE(t[36][0], ValueCell(sizeBack));
        QCOMPARE(t[37][0], ValueCell(speedBack));
        QCOMPARE(t[38][0], ValueCell(stroke));
        QCOMPARE(t[13][0], ValueCell(actuatorBack));
    }

    // What the parameter check passes as an actuator's size and speed is
    // what the block carries and the controller gives back: over sizes of
    // up to four characters and speeds of up to two, every pair the check
    // passes goes out and reads back as itself, and of the speeds of one
    // printable character it passes every pair that does.
    void actuatorCheckPassesWhatGoesOutAsShown()
    {
        // Stroke and ParaAxisStroke are fixed, so only size and speed vary between encodes.
        auto &s = Paradata();
        s.Ct.CtDevStroke[0] = 100;
        s.ParaSet.ParaAxisStroke[0] = ValueCell(0);
        // Every two- and three-character string over these ten characters is a size, which gives
        // 100 + 1000 sizes besides the ones listed by hand.
        const QString sizeChars = QStringLiteral(" 0125E9x+-");
        QStringList sizes{QString(), QStringLiteral("E35"), QStringLiteral("255"), QStringLiteral("256")};
        for (QChar a : sizeChars)
            for (QChar b : sizeChars) {
                sizes << QString(a) + b;
                for (QChar c : sizeChars)
                    sizes << QString(a) + b + c;
            }
        // Adds a trailing space, a leading zero and full-width digits: sizes that a block might
        // not carry as written.
        sizes << QStringLiteral(" 28 ") << QStringLiteral("0028") << QStringLiteral("２８");
        // Speeds include empty text, two characters, padded letters, a full-width letter and an
        // accented letter. The loop below adds every character from code 0 to 0x7F.
        QStringList speeds{QString(), QStringLiteral("LL"), QStringLiteral("L "), QStringLiteral(" L"), QStringLiteral("Ｌ"),
                           QStringLiteral("é")};
        for (char16_t c = 0; c < 0x80; ++c)
            speeds << QString(QChar(c));
        int passed = 0;
        QStringList wrong;
        for (const QString &size : sizes) {
            for (const QString &speed : speeds) {
                // The check passes a pair only when the size check and the size-and-speed check
                // both pass.
                const bool checkPasses = ParaForm::ActuatorSizeSentAsShown(size) && ParaForm::ActuatorSpeedSentAsShown(size, speed);
                s.Ct.CtDevSize[0] = size;
                s.Ct.CtDevSpeed[0] = speed;
                const EncodedBlock b = encode(3);
                bool backAsShown = false;
                // If the encoder refuses the block, the pair counts as not read back as shown.
                if (b.ok()) {
                    ParaBlockData d;
                    d[3] = b.text.mid(1);
                    DecodeParaBlocks(d, s.ParaFileTable, s.ParaBlockSpare);
                    backAsShown = s.ParaFileTable[36][0] == ValueCell(size) && s.ParaFileTable[37][0] == ValueCell(speed);
                }
                // A printable single character here runs from 0x21 to 0x7E, so space and control
                // characters are left out.
                const bool printableSpeed = speed.size() == 1 && speed[0] > QChar(0x20) && speed[0] < QChar(0x7F);
                // A pair is wrong when the check passes it but it does not come back as itself. It
                // is also wrong when the check refuses a single printable speed that does come
                // back as itself. A refused pair of any other shape may come back unchanged
                // without failing.
                if (checkPasses ? !backAsShown : backAsShown && printableSpeed)
                    wrong << QStringLiteral("\"%1\" \"%2\": check %3, back as shown %4")
                                 .arg(size, speed, checkPasses ? QStringLiteral("passes") : QStringLiteral("refuses"),
                                      backAsShown ? QStringLiteral("yes") : QStringLiteral("no"));
                // Counted so that the test also fails when the check refuses nearly everything.
                passed += checkPasses ? 1 : 0;
            }
        }
        // Only the first 20 wrong pairs are printed, so the failure message stays readable.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 20).join(QLatin1Char('\n'))));
        QVERIFY(passed > 1000);
    }

    // Index 5 is axis 1's first block. The home offset takes two bytes, 65535 = FFFF. ZONE1 takes
    // three bytes, 262143 = 03FFFF, at bytes 10 to 12. These are the largest values that fit.
    void wideFields()
    {
        auto &s = Paradata();
        s.ParaSet.ParaHomeOffset[1] = ValueCell(65535);
        s.ParaSet.ParaZone1[1] = ValueCell(262143);
        s.ParaSet.ParaPgAlm[1] = ValueCell(5);
        EncodedBlock b = encode(5);
        QVERIFY(b.ok());
        QCOMPARE(byteOf(b.text, 0) + byteOf(b.text, 1), QStringLiteral("FFFF"));
        QCOMPARE(byteOf(b.text, 10) + byteOf(b.text, 11) + byteOf(b.text, 12), QStringLiteral("03FFFF"));
        ParaBlockData d;
        d[5] = b.text.mid(1);
        DecodeParaBlocks(d, s.ParaFileTable, s.ParaBlockSpare);
        QCOMPARE(s.ParaFileTable[1][1], ValueCell(65535));
        // Table row 21 is ZONE1, and row 1 is the home offset.
        QCOMPARE(s.ParaFileTable[21][1], ValueCell(262143));
        // A block not read leaves its rows empty.
        QCOMPARE(s.ParaFileTable[1][0], ValueCell(QString()));
    }

    // Indices 3, 6 and 9 start with the TYPE byte of axes 0, 1 and 2. By default a TYPE of 1 goes
    // out as 03, while 0 and 2 go out unchanged.
    void typeOnTheWire()
    {
        auto &s = Paradata();
        s.ParaSet.ParaType = {1, 0, 2, 1};
        // Gives every axis a size and speed for its actuator block.
        s.Ct.CtDevSize.fill(QStringLiteral(" 28"));
        s.Ct.CtDevSpeed.fill(QStringLiteral("L"));
        QCOMPARE(byteOf(encode(3).text, 0), QStringLiteral("03"));
        QCOMPARE(byteOf(encode(6).text, 0), QStringLiteral("00"));
        QCOMPARE(byteOf(encode(9).text, 0), QStringLiteral("02"));
        // Encoding changes only what is sent, not the set's TYPE.
        QCOMPARE(s.ParaSet.ParaType[0], int16_t(1)); // the set keeps 1
        // As held: 1 stays 1; what does not fit a byte is refused, not sent.
        QCOMPARE(byteOf(encode(3, nullptr, true).text, 0), QStringLiteral("01"));
        s.ParaSet.ParaType[0] = 256;
        QCOMPARE(encode(3, nullptr, true).badField, QStringLiteral("TYPE"));
    }

    // Each row names a set row, a value one step beyond its field, the block index that carries
    // the field on axis 0, and the field name the encoder must report. For example, 65536 is one
    // beyond two bytes, 16777216 is one beyond three bytes, and 256 is one beyond one byte.
    void valuesThatDoNotFit_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("field");
        QTest::newRow("OFFSET 65536") << 1 << QVariant(65536) << 2 << "OFFSET";
        QTest::newRow("OFFSET text") << 1 << QVariant(QStringLiteral("ab")) << 2 << "OFFSET";
        QTest::newRow("ZONE1 16777216") << 21 << QVariant(16777216) << 2 << "ZONE1";
        QTest::newRow("PUSH 256") << 2 << QVariant(256) << 2 << "PUSH";
        QTest::newRow("PULSE 65536") << 9 << QVariant(65536) << 3 << "PULSE";
        QTest::newRow("STROKE negative") << 7 << QVariant(-1) << 3 << "STROKE";
        QTest::newRow("SM TIMER 300") << 19 << QVariant(300) << 0 << "SM TIMER";
        QTest::newRow("AutoPrg 65536") << 25 << QVariant(65536) << 0 << "AutoPrg No.";
    }
    // The first encode proves the block is accepted before the change, so the reported field comes
    // from the value under test.
    void valuesThatDoNotFit()
    {
        QFETCH(int, row);
        QFETCH(QVariant, value);
        QFETCH(int, index);
        QFETCH(QString, field);
        auto &s = Paradata();
        for (int a = 0; a < 4; ++a) {
            s.Ct.CtDevSize[a] = QStringLiteral(" 28");
            s.Ct.CtDevSpeed[a] = QStringLiteral("L");
        }
        QVERIFY(encode(index).ok());
        if (value.typeId() == QMetaType::QString)
            // The set's copies take no such text into a number's cell; the
            // coder names one all the same.
            s.ParaSet.ParaHomeOffset[0] = ValueCell(value.toString());
        else
            QVERIFY(ParaFile::SetParaSetCell(s.ParaSet, row, 0, ValueCell(value.toInt())));
        QCOMPARE(encode(index).badField, field);
    }

    // Each row is a size and speed letter and the device code they give. An unknown size or an
    // unknown letter gives 0. With size " 99", A and B share 13.
    void deviceCodes_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("code");
        QTest::newRow("28") << " 28" << "H" << 0;
        QTest::newRow("35") << " 35" << "L" << 1;
        QTest::newRow("E35") << "E35" << "L" << 4;
        QTest::newRow("42 D") << " 42" << "D" << 5;
        QTest::newRow("42 L") << " 42" << "L" << 2;
        QTest::newRow("20") << " 20" << "L" << 3;
        QTest::newRow("50") << " 50" << "H" << 6;
        QTest::newRow("99 A") << " 99" << "A" << 13;
        QTest::newRow("99 B") << " 99" << "B" << 13;
        QTest::newRow("99 C") << " 99" << "C" << 14;
        QTest::newRow("99 D") << " 99" << "D" << 15;
        QTest::newRow("99 unknown letter") << " 99" << "Z" << 0;
        QTest::newRow("unknown size") << " 77" << "L" << 0;
    }
    void deviceCodes()
    {
        QFETCH(QString, size);
        QFETCH(QString, speed);
        QFETCH(int, code);
        QCOMPARE(int(ParaDevCode(size, speed)), code);
    }

    // Axes 1 and 3 are marked as not in use. Axis 2 is in use but has a speed letter that gives no
    // known code.
    void blockOneForAxesNotInUse()
    {
        TestEnv::Scope env;
        auto &s = Paradata();
        App().AxisNotUsed = {false, true, false, true};
        s.ParaSet.ParaHomeSeq = {1, 2, 3, 4};
        s.CtBlock1Value = {9, 8, 7, 6};
        s.Ct.CtDevSize = {QStringLiteral(" 99"), QStringLiteral(" 50"), QStringLiteral(" 99"), QString()};
        s.Ct.CtDevSpeed = {QStringLiteral("C"), QStringLiteral("L"), QStringLiteral("Q"), QString()};
        PerAxis<int16_t> codes{5, 5, 5, 5};
        const EncodedBlock b = encode(1, &codes);
        // After the block digit, the first four bytes match HomeSeq 1 to 4. The next four are 0E,
        // 08, 00 and 06. Axis 0 is in use and gets the code 14 of " 99" with "C". Axis 1 is not in
        // use and gets its CtBlock1Value 8. Axis 2 gets 0 for the unknown letter. Axis 3 gets its
        // value 6.
        QCOMPARE(b.text.left(17), QStringLiteral("1010203040E080006"));
        // Only axes in use have their code written back. Axes 1 and 3 keep the caller's 5.
        QCOMPARE(codes, (PerAxis<int16_t>{14, 5, 0, 5}));
    }

    // A good reply is the echo "0RD" with the block's digit, then 32 hex digits, then CR LF.
    void garbledReplyData()
    {
        QVERIFY(ParaBlockDataOfReply(0, QStringLiteral("0RD0") + QString(32, QLatin1Char('A')) + QStringLiteral("\r\n")));
        // One character that is not a hex digit spoils the whole reply.
        QVERIFY(!ParaBlockDataOfReply(0, QStringLiteral("0RD0") + QString(31, QLatin1Char('A')) + QStringLiteral("G\r\n")));
        // A reply that is too short is refused.
        QVERIFY(!ParaBlockDataOfReply(0, QStringLiteral("0RD0ABC\r\n")));
        // The echo names the block asked for; the digits are upper case, as
        // they are written back as read.
        QVERIFY(!ParaBlockDataOfReply(1, QStringLiteral("0RD0") + QString(32, QLatin1Char('A')) + QStringLiteral("\r\n")));
        QVERIFY(!ParaBlockDataOfReply(0, QStringLiteral("0RD0") + QString(32, QLatin1Char('a')) + QStringLiteral("\r\n")));
    }
};

QTEST_MAIN(TstParaBlocks)
#include "tst_parablocks.moc"
