/*
 * Checks the palettes, colour stops and fixed colour lists of kelvaraColorMap through its public
 * results. A slot whose name ends in _data fills a table, and Qt Test runs the slot of the same
 * name once per row, where QFETCH reads the columns. The tests build their own maps, so no state
 * passes between them and their order does not matter. Sizes are compared before entries, because
 * a failed QCOMPARE leaves the function and so keeps first(), last() and at() off a list that is
 * too short.
 */
#include <kelvaraPlot/kelvaraColorMap>

#include "logCapture.h"

#include <QtTest>

namespace {

// Turns colours into lower-case "#rrggbb" text, which rounds channels to eight bits and leaves
// alpha out. Lists can then be compared in one step, and a failure prints readable values.
QStringList names(const QVector<QColor>& colours)
{
    QStringList out;
    for (const QColor& c : colours)
        out << c.name();
    return out;
}

// Compares with an absolute tolerance. QColor keeps RGB channels in steps of 1/65535, about
// 0.000015, so a value that went through a QColor still lies well within 0.0001 of the exact
// fraction.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-4;
}

} // namespace

class tst_colormap : public QObject
{
    Q_OBJECT

private slots:
    void jetIsTheDefault_data();
    void jetIsTheDefault();
    void namedPalettes_data();
    void namedPalettes();
    void grayRunsFromWhiteToBlack();
    void colourStops_data();
    void colourStops();
    void chooseColor_data();
    void chooseColor();
    void emptyColourListIsRefused();
    void panel();
    void randomColors_data();
    void randomColors();
};

void tst_colormap::jetIsTheDefault_data()
{
    QTest::addColumn<QString>("name");
    // A null name is the mark for "do not call setName", so this row sees the palette the
    // constructor chose by itself.
    QTest::newRow("default constructor") << QString();
    QTest::newRow("unknown name") << QString("Rainbow");
    // The palette is called "Gray"; in lower case it counts as unknown and falls back to Jet like
    // "Rainbow".
    QTest::newRow("case matters") << QString("gray");
}

void tst_colormap::jetIsTheDefault()
{
    QFETCH(QString, name);
    kelvaraColorMap map;
    // isNull() rather than isEmpty() is the test, so an empty but non-null name in a new row would
    // be handed to setName.
    if (!name.isNull())
        map.setName(name);
    const QVector<QColor> c = map.colorMap();
    QCOMPARE(c.size(), 64);
    // The two ends tell Jet from other palettes of 64 entries, such as Gray and Lines: it starts
    // in a dark blue and ends in a half-bright red.
    QVERIFY(near(c.first().redF(), 0) && near(c.first().greenF(), 0) && near(c.first().blueF(), 0.5625));
    QVERIFY(near(c.last().redF(), 0.5) && near(c.last().greenF(), 0) && near(c.last().blueF(), 0));
    // Jet passes through cyan and yellow.
    QVERIFY(names(c).contains("#00ffff"));
    QVERIFY(names(c).contains("#ffff00"));
}

void tst_colormap::namedPalettes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("Spectral") << "Spectral" << 4 << "#ff0000" << "#0000ff";
    QTest::newRow("ColdHot") << "ColdHot" << 3 << "#0000ff" << "#ff0000";
    // Expected values go through fromRgbF and name() like the results, so both sides are rounded
    // to eight bits in the same way.
    QTest::newRow("Tango") << "Tango" << 6 << QColor::fromRgbF(0.7656, 0.625, 0).name()
                           << QColor::fromRgbF(0.5586, 0.3477, 0.0078).name();
    // The divisor is written 256.0 to keep the division in floating point; 168 / 256 in integers
    // would be 0.
    QTest::newRow("CandleLight") << "CandleLight" << 13 << QColor::fromRgbF(168 / 256.0, 212 / 256.0, 79 / 256.0).name()
                                 << QColor::fromRgbF(45 / 256.0, 210 / 256.0, 119 / 256.0).name();
    QTest::newRow("SandyShades") << "SandyShades" << 12 << QColor::fromRgbF(176 / 256.0, 174 / 256.0, 175 / 256.0).name()
                                 << QColor::fromRgbF(126 / 256.0, 96 / 256.0, 70 / 256.0).name();
    // Entry 63 of the seven-colour cycle is entry 0.
    QTest::newRow("Lines") << "Lines" << 64 << "#0000ff" << "#0000ff";
}

void tst_colormap::namedPalettes()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    kelvaraColorMap map(name);
    QCOMPARE(map.name(), name);
    const QStringList c = names(map.colorMap());
    QCOMPARE(c.size(), count);
    QCOMPARE(c.first(), first);
    QCOMPARE(c.last(), last);
    // The lower end of the interval has to give the first colour and the upper end the last,
    // whatever the palette's size.
    QCOMPARE(map.color(QwtInterval(0, 1), 0.0).name(), first);
    QCOMPARE(map.color(QwtInterval(0, 1), 1.0).name(), last);
}

void tst_colormap::grayRunsFromWhiteToBlack()
{
    kelvaraColorMap map("Gray");
    // The 64 entries fall from 1 to 0 in steps of 1/63: entry 1 is 62/63 = 0.9841, entry 2 is
    // 61/63 = 0.9683 and entry 62 is 1/63 = 0.0159. The checks read different channels, so a tint
    // in one of those entries would show.
    const QVector<QColor> c = map.colorMap();
    QCOMPARE(c.size(), 64);
    QVERIFY(near(c.at(0).redF(), 1.0));
    QVERIFY(near(c.at(1).redF(), 0.9841));
    QVERIFY(near(c.at(2).greenF(), 0.9683));
    QVERIFY(near(c.at(62).blueF(), 0.0159));
    QVERIFY(near(c.at(63).redF(), 0.0));
}

void tst_colormap::colourStops_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QVector<double>>("stops");
    // Even a single colour yields two stops, 0 and 1, so the list of stops can be longer than the
    // list of colours.
    QTest::newRow("one colour") << 1 << QVector<double>{0, 1};
    QTest::newRow("two colours, no inner stop") << 2 << QVector<double>{0, 1};
    // For two or more colours, stop i lies at i / (n - 1); with four colours the inner stops are
    // 1/3 and 2/3.
    QTest::newRow("four colours") << 4 << QVector<double>{0, 1.0 / 3, 2.0 / 3, 1};
}

void tst_colormap::colourStops()
{
    QFETCH(int, n);
    QFETCH(QVector<double>, stops);
    const QVector<QColor> all = {Qt::red, Qt::green, Qt::blue, Qt::black};
    kelvaraColorMap map;
    map.setColorMap(all.mid(0, n));
    const QVector<double> got = map.colorStops();
    QCOMPARE(got.size(), stops.size());
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(near(got.at(i), stops.at(i)), qPrintable(QString::number(got.at(i))));
    // The upper end gives the last colour that was set. With n = 1 that is all.at(0), red, so one
    // colour covers the interval up to its end.
    QCOMPARE(map.color(QwtInterval(0, 1), 1.0), all.at(n - 1));
}

void tst_colormap::chooseColor_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("white");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("3") << 3 << false << QStringList{"#0000ff", "#ffff00", "#ff0000"};
    QTest::newRow("4 is Spectral") << 4 << false << QStringList{"#ff0000", "#ffff00", "#00ff00", "#0000ff"};
    // White counts towards n: four with white is white plus the three colours of the row "3", and
    // five with white is white plus the four of Spectral.
    QTest::newRow("4 with white") << 4 << true << QStringList{"#ffffff", "#0000ff", "#ffff00", "#ff0000"};
    QTest::newRow("5 with white") << 5 << true
                                  << QStringList{"#ffffff", "#ff0000", "#ffff00", "#00ff00", "#0000ff"};
    // Fewer than three colours are cut from the front of the three-colour list, so red is the one
    // that goes.
    QTest::newRow("2 is cut ColdHot") << 2 << false << QStringList{"#0000ff", "#ffff00"};
}

void tst_colormap::chooseColor()
{
    QFETCH(int, n);
    QFETCH(bool, white);
    QFETCH(QStringList, expected);
    // The map starts as Jet with 64 entries, so a short expected list also proves that chooseColor
    // replaces the old colours instead of adding to them.
    kelvaraColorMap map;
    map.chooseColor(n, white);
    QCOMPARE(names(map.colorMap()), expected);
}

void tst_colormap::emptyColourListIsRefused()
{
    // The capture has to exist before the refused call, or its warning would not be counted.
    logCapture log;
    kelvaraColorMap map("ColdHot");
    map.setColorMap(QVector<QColor>());
    // The refused list leaves the three ColdHot colours in place and logs one warning.
    QCOMPARE(map.colorMap().size(), 3);
    QCOMPARE(log.warnings(), 1);

    // A request for no colour keeps one, so that the map stays usable.
    map.chooseColor(0, false);
    QCOMPARE(names(map.colorMap()), QStringList{"#0000ff"});

    kelvaraColorMap lines;
    lines.chooseColor(8, false);
    // Eight is still met exactly, while nine gives the full 64 entries. Ten with white asks for
    // nine besides the white, so it gives 64 + 1 = 65 with white in front.
    QCOMPARE(lines.colorMap().size(), 8);
    kelvaraColorMap jet;
    jet.chooseColor(9, false);
    QCOMPARE(jet.colorMap().size(), 64);
    jet.chooseColor(10, true);
    QCOMPARE(jet.colorMap().size(), 65);
    QCOMPARE(jet.colorMap().first().name(), QString("#ffffff"));
}

void tst_colormap::panel()
{
    const QStringList p = kelvaraColorMap::colorsPanel();
    // The order matters as much as the colours, since the expected tails in randomColors_data are
    // positions in this list of 15. The extra parentheses stop the preprocessor from splitting the
    // macro argument at the commas.
    QCOMPARE(p, (QStringList{"#0000ff", "#ff0000", "#00ff00", "#ffff00", "#00ffff", "#ff00ff", "#80c0a0",
                             "#ffc000", "#ff80c0", "#80ffc0", "#c000ff", "#ffc0ff", "#0f5a02", "#f0f00f",
                             "#000000"}));
}

void tst_colormap::randomColors_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QStringList>("expectedTail");

    QTest::newRow("none") << 0 << false << QStringList();
    QTest::newRow("negative") << -3 << true << QStringList();
    // The panel has 15 colours, so the 15th result is its last, black, and the 16th and 17th are
    // its first two again.
    QTest::newRow("17 start again") << 17 << false << QStringList{"#000000", "#0000ff", "#ff0000"};
    QTest::newRow("2 reversed") << 2 << true << QStringList{"#000000", "#f0f00f"};
    // Reversed, the 15th result is the panel's first colour, blue, and the 16th starts again from
    // its last, black.
    QTest::newRow("16 reversed start again") << 16 << true << QStringList{"#ff0000", "#0000ff", "#000000"};
}

void tst_colormap::randomColors()
{
    QFETCH(int, n);
    QFETCH(bool, reverse);
    QFETCH(QStringList, expectedTail);
    const QStringList got = kelvaraColorMap::randomColors(n, reverse);
    // A negative n gives an empty list, the same as zero.
    QCOMPARE(got.size(), qMax(0, n));
    // Only the tail is compared, as that is where the list starts over; the size check before it
    // covers the rest of the length.
    QCOMPARE(got.mid(got.size() - expectedTail.size()), expectedTail);
}

// The class is declared in this source file, so the moc output has to be included after it;
// without that its meta-object would be missing at link time.
QTEST_MAIN(tst_colormap)
#include "tst_colormap.moc"
