// JSON strings and numbers: what must be escaped is, text that is not valid
// UTF-8 still makes a valid document, and numbers are JSON numbers or null.
#include "json/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <limits>

using namespace plotwerk;

// Table-driven checks of JsonString, ValidUtf8 and JsonNumber: each _data slot fills rows, and the
// slot of the same name runs once per row. The output is compared with the exact expected text,
// then handed to Qt's JSON parser as an independent reader. The declaration lets Extended values
// travel through the test table's QVariant-like columns.
Q_DECLARE_METATYPE(plotwerk::Extended)

class TstJsonText : public QObject {
    Q_OBJECT

private slots:
    void strings_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("json");
        // Whether text is valid UTF-8 and so must read back unchanged.
        QTest::addColumn<bool>("valid");
        // Text is a QByteArray so that a row can hold NUL bytes; json may be a plain C string
        // because a NUL is expected there only in escaped form.
        const auto row = [](const char* name, QByteArray text, const char* json, bool valid) {
            QTest::newRow(name) << text << QByteArray(json) << valid;
        };
        row("plain", "x^2-2", "\"x^2-2\"", true);
        row("empty", "", "\"\"", true);
        row("quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\"", true);
        row("short escapes", "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\"", true);
        // The explicit length is needed: the literal starts with a NUL, so without it the text
        // would be empty.
        row("other controls", QByteArray("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\"", true);
        row("delete and slash stay", "\x7f/", "\"\x7f/\"", true);
        row("two-byte and three-byte", "\xC3\xA4\xE2\x88\x9Ax\xC2\xB7\xCF\x80",
            "\"\xC3\xA4\xE2\x88\x9Ax\xC2\xB7\xCF\x80\"", true);
        row("four-byte", "\xF0\x9D\x91\xA5", "\"\xF0\x9D\x91\xA5\"", true);
        row("line separator stays", "\xE2\x80\xA8", "\"\xE2\x80\xA8\"", true);
        row("stray byte", "x\xFFy", "\"x\\ufffdy\"", false);
        row("lone continuation", "\x80", "\"\\ufffd\"", false);
        // E2 82 begins a three-byte sequence. Each byte of a broken sequence gets its own U+FFFD,
        // so two are expected here, not one.
        row("cut short at the end", "x\xE2\x82", "\"x\\ufffd\\ufffd\"", false);
        row("cut short by ASCII", "\xE2\x82x", "\"\\ufffd\\ufffdx\"", false);
        // C0 AF would decode to 2F, the slash, which has to be written as one byte.
        row("overlong slash", "\xC0\xAF", "\"\\ufffd\\ufffd\"", false);
        row("overlong three-byte", "\xE0\x80\xAF", "\"\\ufffd\\ufffd\\ufffd\"", false);
        // These bytes would decode to U+D800, half of a surrogate pair and not a character.
        row("surrogate", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\"", false);
        // Would decode to U+110000, one past the highest code point tested in the next row.
        row("beyond U+10FFFF", "\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\"", false);
        row("highest code point", "\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\"", true);
    }

    void strings()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        // The size is passed along so that the view doesn't end at an embedded NUL.
        const std::string out = JsonString(std::string_view(text.constData(), text.size()));
        QCOMPARE(QByteArray::fromStdString(out), json);
        QCOMPARE(ValidUtf8(std::string_view(text.constData(), text.size())), valid);
        // Whatever the bytes, the result is a JSON string; valid text reads
        // back as itself.
        QJsonParseError error{};
        // The brackets make the value an array element, since QJsonDocument takes only an array or
        // object at the top level.
        const QJsonDocument document =
            QJsonDocument::fromJson("[" + QByteArray::fromStdString(out) + "]", &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(document.array().at(0).isString());
        if (valid)
            QCOMPARE(document.array().at(0).toString(), QString::fromUtf8(text));
    }

    void numbers_data()
    {
        QTest::addColumn<Extended>("value");
        QTest::addColumn<QString>("json");
        // Dividing in Extended avoids widening a double 0.1, whose rounding error could show in
        // the digits.
        QTest::newRow("a tenth") << Extended(1) / 10 << "0.1";
        QTest::newRow("negative") << Extended(-327) / 100 << "-3.27";
        // The zero must be floating-point before it is negated; an integer has no negative zero.
        QTest::newRow("negative zero") << -Extended(0) << "-0";
        QTest::newRow("large") << Extended(1e25L) << "1e+25";
        QTest::newRow("tiny") << Extended(-1.5e-30L) << "-1.5e-30";
        // JSON has no notation for NaN or the infinities.
        QTest::newRow("not a number") << std::numeric_limits<Extended>::quiet_NaN() << "null";
        QTest::newRow("infinity") << std::numeric_limits<Extended>::infinity() << "null";
        QTest::newRow("minus infinity") << -std::numeric_limits<Extended>::infinity() << "null";
    }

    // Each a JSON number (or null) as a JSON reader takes it.
    void numbers()
    {
        QFETCH(Extended, value);
        QFETCH(QString, json);
        const std::string out = JsonNumber(value);
        // Compared as text, because 0 and -0 are equal as numbers.
        QCOMPARE(QString::fromStdString(out), json);
        QJsonParseError error{};
        const QJsonDocument document =
            QJsonDocument::fromJson("[" + QByteArray::fromStdString(out) + "]", &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(document.array().at(0).isDouble() || document.array().at(0).isNull());
    }
};

QTEST_GUILESS_MAIN(TstJsonText)
#include "tst_json_text.moc"
