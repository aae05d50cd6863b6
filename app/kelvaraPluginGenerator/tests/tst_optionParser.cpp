// The option parser on argument vectors: values after the option or after "=", flags, what is ignored.

#include "kelvaraOptionParser.h"

#include <QtTest>

#include <vector>

// Feeds kelvaraOptionParser argument vectors and compares a one-line text of what it then reports.
// Each row of parse_data pairs arguments with the expected text; parse declares the options, sends
// the row through the helper of the same name and compares. The two remaining tests cover a parser
// used twice and null pointers in place of arguments. The helpers declare and summary name the
// same options separately, so a new option has to be added to both before a row can show it.
class tst_optionParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void laterParseStartsAfresh();
    void nullArguments();
};

namespace {
// The declarations of the generator's command line.
void declare(kelvaraOptionParser &options)
{
    options.setFlag("help");
    options.setFlag("console");
    options.setOption("output");
    options.setOption("name");
    options.setFlag("quiet");
    options.setOption("type");
}

void parse(kelvaraOptionParser &options, const QStringList &arguments)
{
    // Builds what main would receive: a program name, the UTF-8 arguments, then a null pointer
    // that the count leaves out. One argument gives a count of 2 and three pointers.
    std::vector<QByteArray> bytes;
    bytes.push_back("program");
    for (const QString &argument : arguments)
        bytes.push_back(argument.toUtf8());
    // Pointers are taken in a second pass, once bytes has stopped growing and its elements stay
    // put. Both vectors end with this function, while summary reads the values later.
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    options.processCommandArgs(int(bytes.size()), argv.data());
}

// "name=value" for each value option given, "name" for each flag set, in declaration order.
QString summary(const kelvaraOptionParser &options)
{
    QStringList parts;
    // Flags come before value options whatever their order in the arguments, so the row
    // "everything" expects "console quiet" first although --quiet came last.
    for (const char *flag : {"help", "console", "quiet"})
        if (options.getFlag(flag))
            parts << flag;
    // Only a null pointer means not given; an empty value still prints, as "type=".
    for (const char *option : {"output", "name", "type"})
        if (const char *value = options.getValue(option))
            parts << QString("%1=%2").arg(option, value);
    return parts.join(' ');
}
} // namespace

void tst_optionParser::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing") << QStringList() << "";
    QTest::newRow("value after the option") << QStringList{"--output", "/tmp"} << "output=/tmp";
    QTest::newRow("value after =") << QStringList{"--type=Data"} << "type=Data";
    QTest::newRow("empty value after =") << QStringList{"--type="} << "type=";
    QTest::newRow("= inside the value") << QStringList{"--name=a=b"} << "name=a=b";
    // The next argument is taken even when it names a flag, so console stays unset and the
    // leftover /tmp is ignored.
    QTest::newRow("option as the value")
        << QStringList{"--output", "--console", "/tmp"} << "output=--console";
    QTest::newRow("last argument gets no value") << QStringList{"--console", "--output"} << "console";
    QTest::newRow("flags") << QStringList{"--help", "--quiet"} << "help quiet";
    QTest::newRow("flag with = is no flag") << QStringList{"--help=true"} << "";
    QTest::newRow("undeclared long option") << QStringList{"--colour", "--console"} << "console";
    QTest::newRow("single dash") << QStringList{"-help", "-output", "x"} << "";
    QTest::newRow("plain arguments") << QStringList{"/tmp", "--", "---", "x"} << "";
    QTest::newRow("value option twice, last wins") << QStringList{"--name", "a", "--name", "b"} << "name=b";
    QTest::newRow("value is any text") << QStringList{"--name", "-", "--type", ""} << "name=- type=";
    // Names match only in full: neither the shorter "out" nor the longer "outputs" sets output.
    QTest::newRow("prefix of a name") << QStringList{"--out", "x", "--outputs", "y"} << "";
    QTest::newRow("everything") << QStringList{"--console", "--output", "/tmp",    "--name",
                                               "x",         "--type",   "Process", "--quiet"}
                                << "console quiet output=/tmp name=x type=Process";
}

void tst_optionParser::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    kelvaraOptionParser options;
    declare(options);
    ::parse(options, arguments);
    QCOMPARE(summary(options), expected);
    // These hold for each row: a value option never reads as a flag, even when it was given, and
    // unknown or null names have no value.
    QVERIFY(!options.getFlag("output"));
    QVERIFY(!options.getValue("undeclared"));
    QVERIFY(!options.getValue(nullptr));
}

void tst_optionParser::laterParseStartsAfresh()
{
    kelvaraOptionParser options;
    declare(options);
    ::parse(options, {"--help", "--name", "x"});
    ::parse(options, {"--type", "View"});
    // The values of the first call are gone but the declarations remain, or type would not be
    // recognised.
    QCOMPARE(summary(options), QString("type=View"));
}

void tst_optionParser::nullArguments()
{
    kelvaraOptionParser options;
    declare(options);
    options.processCommandArgs(5, nullptr);
    char name[] = "--name";
    char *argv[] = {nullptr, name, nullptr, nullptr};
    // The count of 3 covers null, "--name" and null, so the option is followed by a null pointer
    // instead of a value and must stay unset.
    options.processCommandArgs(3, argv);
    QCOMPARE(summary(options), QString());
}

QTEST_APPLESS_MAIN(tst_optionParser)
#include "tst_optionParser.moc"
