/*
 * Checks the JSON reader and writer through their public functions only. Table-driven tests
 * compare valid texts with expected variants, refuse malformed texts, and compare variants with
 * their exact bytes; the remaining tests cover number conversion, key order, nesting depth,
 * truncation and a full round trip. No state is shared between the tests, so they can run in any
 * order.
 */
#include <moxJson/moxJson>

#include <QtTest>

// Qt Test calls the slot named like a test plus "_data" first and then runs the test once for each
// row it added, so the column names must match the QFETCH names.
class tst_moxJson : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void numbersConvertLikeDigitStrings();
    void objectKeysInTextOrder();
    void invalidGivesEmptyMap_data();
    void invalidGivesEmptyMap();
    void nestingLimit();
    void everyTruncationIsInvalid();
    void serialize_data();
    void serialize();
    void roundTrip();
};

void tst_moxJson::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("integer is text") << "2" << QVariant(QStringLiteral("2"));
    // The plus sign and the trailing zero would be lost if the number went through a double.
    QTest::newRow("negative exponent kept") << "-1.50e+3" << QVariant(QStringLiteral("-1.50e+3"));
    // This is 2 to the power of 53 plus 1, the first positive integer a double cannot hold.
    QTest::newRow("big integer exact") << "9007199254740993" << QVariant(QStringLiteral("9007199254740993"));
    QTest::newRow("string") << "\"a b\"" << QVariant(QStringLiteral("a b"));
    QTest::newRow("escapes") << R"("q\" s\\ \/ \b\f\n\r\t")"
                             << QVariant(QStringLiteral("q\" s\\ / \b\f\n\r\t"));
    QTest::newRow("unicode escape") << R"("\u00e9\u20AC")" << QVariant(QString::fromUtf8("é€"));
    // Two escapes, one per UTF-16 code unit, must come out as a single character that takes four
    // bytes in UTF-8.
    QTest::newRow("surrogate pair") << R"("\ud83d\ude00")" << QVariant(QString::fromUtf8("\xF0\x9F\x98\x80"));
    QTest::newRow("raw utf-16") << QString::fromUtf8("\"ü\"") << QVariant(QString::fromUtf8("ü"));
    QTest::newRow("true") << "true" << QVariant(true);
    // The blanks on both sides are part of the case: they are skipped before and after the value.
    QTest::newRow("false") << " false " << QVariant(false);
    // Expects an invalid variant, the same value a failure returns, so the check of ok in parse()
    // is what tells them apart.
    QTest::newRow("null") << "null" << QVariant();
    QTest::newRow("array") << "[1, \"x\", [], {}]"
                           << QVariant(QVariantList{QStringLiteral("1"), QStringLiteral("x"), QVariantList(),
                                                    QVariantMap()});
    QTest::newRow("object") << "{\"a\": {\"b\": [true]}}"
                            << QVariant(QVariantMap{{"a", QVariantMap{{"b", QVariantList{true}}}}});
    QTest::newRow("last duplicate key wins") << R"({"a":1,"a":2})" << QVariant(QVariantMap{{"a", "2"}});
}

void tst_moxJson::parse()
{
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    // Starts as the opposite of what is expected, so the test fails if parse() leaves it
    // untouched.
    bool ok = false;
    const QVariant value = moxJson::parse(text, ok);
    QVERIFY(ok);
    QCOMPARE(value, expected);
    QCOMPARE(moxJson::parse(text), expected);
}

// An unquoted and a quoted 2 must be interchangeable for callers: both are held as strings, and
// toInt() works on either.
void tst_moxJson::numbersConvertLikeDigitStrings()
{
    const QVariantMap map = moxJson::parse(R"({"n": 2, "s": "2"})").toMap();
    QCOMPARE(map.value("n").type(), QVariant::String);
    QCOMPARE(map.value("n").toInt(), 2);
    QCOMPARE(map.value("s").toInt(), 2);
    QCOMPARE(map.value("n").toString(), map.value("s").toString());
}

void tst_moxJson::objectKeysInTextOrder()
{
    const QVariantMap map = moxJson::parse(R"({"9": 0, "10": 1, "2": 2})").toMap();
    // Keys compare as text, character by character, so "10" comes before "2".
    QCOMPARE(map.keys(), (QStringList{"10", "2", "9"}));
}

void tst_moxJson::invalidGivesEmptyMap_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "  \n";
    QTest::newRow("garbage") << "not json";
    // The object itself is valid; only the check for the end of the text refuses this row.
    QTest::newRow("trailing text") << "{} x";
    QTest::newRow("truncated object") << "{\"a\": 1";
    QTest::newRow("truncated key") << "{\"a";
    QTest::newRow("truncated escape") << "\"\\";
    // Two characters remain after the "u" where four are needed, while the next row has enough
    // characters but a "g" among them.
    QTest::newRow("truncated unicode") << "\"\\u12";
    QTest::newRow("bad unicode") << "\"\\u12g4\"";
    QTest::newRow("bad escape") << "\"\\x\"";
    QTest::newRow("control character") << "\"a\nb\"";
    QTest::newRow("trailing comma") << "[1,]";
    QTest::newRow("missing colon") << "{\"a\" 1}";
    QTest::newRow("bare key") << "{a: 1}";
    // The zero is read as a complete number, and the "1" left over makes the text invalid.
    QTest::newRow("leading zero") << "01";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("dot without digits") << "1.";
    QTest::newRow("exponent without digits") << "1e+";
    QTest::newRow("truncated literal") << "tru";
    QTest::newRow("open array") << "[";
    // Written back as UTF-8, an unpaired surrogate would become another character.
    QTest::newRow("lone high surrogate key") << R"({"\ud800":1,"a":2})";
    QTest::newRow("lone low surrogate") << R"("\udc00")";
    QTest::newRow("high surrogate then letter") << R"("\ud83dx")";
    // The high surrogate is the last character of the string, so there is no next one to look at;
    // the array around it must fail as well.
    QTest::newRow("high surrogate at the end") << R"(["x\ud83d"])";
    QTest::newRow("pair in reverse order") << R"("\ude00\ud83d")";
    // The last two escapes form a proper pair, but the first is followed by another high surrogate
    // and stays alone.
    QTest::newRow("two high surrogates") << R"("\ud83d\ud83d\ude00")";
    // The surrogate stands in the text itself, not as an escape; both ways end in the same check
    // of the decoded string.
    QTest::newRow("raw lone surrogate") << QString("\"") + QChar(0xD800) + QString("\"");
}

void tst_moxJson::invalidGivesEmptyMap()
{
    QFETCH(QString, text);
    bool ok = true;
    const QVariant value = moxJson::parse(text, ok);
    QVERIFY(!ok);
    QVERIFY(!value.isValid());
    QVERIFY(value.toMap().isEmpty());
    QVERIFY(moxJson::parse(text).toMap().isEmpty());
}

// Probes both sides of the limit: 256 nested arrays pass and 257 fail.
void tst_moxJson::nestingLimit()
{
    const int limit = moxJson::maximumDepth;
    bool ok = false;
    moxJson::parse(QString(limit, '[') + QString(limit, ']'), ok);
    QVERIFY(ok);
    moxJson::parse(QString(limit + 1, '[') + QString(limit + 1, ']'), ok);
    QVERIFY(!ok);
    // Never closed, so it is invalid anyway; the point is that the reader gives up at the limit
    // instead of recursing 100000 levels deep.
    moxJson::parse(QString(100000, '['), ok);
    QVERIFY(!ok);
    QString objects;
    // The <= gives one level more than the limit, 257 objects, to show that objects count like
    // arrays.
    for (int i = 0; i <= limit; ++i)
        objects += "{\"a\":";
    objects += "1" + QString(limit + 1, '}');
    moxJson::parse(objects, ok);
    QVERIFY(!ok);
}

// Cuts the text after every length from 0 to one short of the whole. This works because the text
// is an object, closed only by its last character; a bare number such as 12 would still be valid
// when cut to 1.
void tst_moxJson::everyTruncationIsInvalid()
{
    const QString text =
        QString::fromUtf8(R"({"a": [1, -2.5e+3, "x\"\u00e9\ud83d\ude00", true, false, null], "b": {}})");
    bool ok = false;
    moxJson::parse(text, ok);
    QVERIFY(ok);
    for (int length = 0; length < text.size(); ++length) {
        moxJson::parse(text.left(length), ok);
        QVERIFY2(!ok, qPrintable(text.left(length)));
    }
}

void tst_moxJson::serialize_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("keys ascending") << QVariant(QVariantMap{{"b", 1}, {"a", 2}, {"10", 3}})
                                    << QByteArray(R"({"10":3,"a":2,"b":1})");
    QTest::newRow("hash keys ascending")
        << QVariant(QVariantHash{{"z", 1}, {"m", 2}, {"a", 3}}) << QByteArray(R"({"a":3,"m":2,"z":1})");
    // The shifted value, 1099511627776, needs more than 32 bits, so it shows that 64-bit integers
    // are written in full.
    QTest::newRow("integers") << QVariant(QVariantList{int(-3), qint64(1) << 40, quint64(7), uint(4)})
                              << QByteArray("[-3,1099511627776,7,4]");
    QTest::newRow("double six digits") << QVariant(1.0 / 3.0) << QByteArray("0.333333");
    QTest::newRow("double large") << QVariant(1e20) << QByteArray("1e+20");
    QTest::newRow("double whole") << QVariant(2.0) << QByteArray("2");
    QTest::newRow("double nan") << QVariant(qQNaN()) << QByteArray("null");
    // Only the variant's type decides about quotes, not whether the content looks like a number.
    QTest::newRow("digit string stays string") << QVariant(QStringLiteral("2")) << QByteArray("\"2\"");
    QTest::newRow("escapes") << QVariant(QString::fromUtf8("a\"\\\n\t\x01/é"))
                             << QByteArray("\"a\\\"\\\\\\n\\t\\u0001/\xC3\xA9\"");
    // The literal is split before the "b" because b is a hex digit and would be read as part of
    // the \xA9 escape.
    QTest::newRow("outside the basic plane") << QVariant(QString::fromUtf8("a\xF0\x9F\x98\x80\xC3\xA9"
                                                                           "b"))
                                             << QByteArray("\"a\xF0\x9F\x98\x80\xC3\xA9"
                                                           "b\"");
    QTest::newRow("bool and null") << QVariant(QVariantList{true, false, QVariant()})
                                   << QByteArray("[true,false,null]");
    QTest::newRow("string list") << QVariant(QStringList{"x", "y"}) << QByteArray(R"(["x","y"])");
    QTest::newRow("empty containers") << QVariant(QVariantMap{{"l", QVariantList()}, {"m", QVariantMap()}})
                                      << QByteArray(R"({"l":[],"m":{}})");
}

void tst_moxJson::serialize()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, text);
    QCOMPARE(moxJson::serialize(value), text);
}

// The document holds no numbers, only strings, a bool and containers, because these come back
// equal to what was written.
void tst_moxJson::roundTrip()
{
    const QVariantMap document{
        {"version", "1.0"},
        {"nodes", QVariantList{QVariantMap{{"name", QString::fromUtf8("nœud \"1\"")},
                                           {"cores", QVariantList{QVariantMap{{"id", "0"}, {"job", "812"}}}},
                                           {"properties", QVariantMap()}}}},
        {"jobs", QVariantList()},
        {"flag", true},
    };
    bool ok = false;
    const QVariant back = moxJson::parse(QString::fromUtf8(moxJson::serialize(document)), ok);
    QVERIFY(ok);
    QCOMPARE(back, QVariant(document));
    // Numbers come back as their text.
    QCOMPARE(moxJson::parse(QString::fromUtf8(moxJson::serialize(QVariantList{42, 0.5}))),
             QVariant(QVariantList{"42", "0.5"}));
}

// Provides a main() without an application object, which these value-only tests do not need. The
// moc output is included below because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_APPLESS_MAIN(tst_moxJson)
#include "tst_moxJson.moc"
