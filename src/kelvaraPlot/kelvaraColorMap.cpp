/*
 * Turns a list of colours into the evenly spaced stops of a Qwt linear colour map. The palette
 * setters only replace the stored list; update() passes it on to Qwt, so a setter called on its
 * own shows in the map only after update(). init(), chooseColor() and setColorMap() make that call
 * themselves. The static functions at the end need no map and read the fixed panel table.
 */
#include "kelvaraColorMap.h"
#include "kelvaraColorMap_p.h"

#include <moxLog/moxLog>

#include <QtGlobal>
#include <algorithm>
#include <cstdlib>

namespace {

// Dividing by 256 keeps the result below 1: a byte of 255 becomes 0.99609375, just short of full
// intensity.
QColor fromBytes(int r, int g, int b)
{
    return QColor::fromRgbF(r / 256.0, g / 256.0, b / 256.0);
}

double clamp01(double v)
{
    return std::min(1.0, std::max(0.0, v));
}

const char* const panel[15] = {"#0000ff", "#ff0000", "#00ff00", "#ffff00", "#00ffff",
                               "#ff00ff", "#80c0a0", "#ffc000", "#ff80c0", "#80ffc0",
                               "#c000ff", "#ffc0ff", "#0f5a02", "#f0f00f", "#000000"};

} // namespace

kelvaraColorMap::kelvaraColorMap()
    : QwtLinearColorMap(QwtColorMap::RGB), d(new kelvaraColorMapPrivate)
{
    init();
}

kelvaraColorMap::kelvaraColorMap(const QString& name)
    : QwtLinearColorMap(QwtColorMap::RGB), d(new kelvaraColorMapPrivate)
{
    d->name = name;
    init();
}

kelvaraColorMap::~kelvaraColorMap()
{
    delete d;
}

void kelvaraColorMap::setName(const QString& name)
{
    d->name = name;
    init();
}

QString kelvaraColorMap::name() const
{
    return d->name;
}

// The comparison is case sensitive, and a name that matches nothing, such as "gray" or the unset
// name of a default-constructed map, selects Jet while name() still returns it unchanged.
void kelvaraColorMap::init()
{
    const QString& n = d->name;
    if (n == "Spectral")
        setColorSpectral();
    else if (n == "Tango")
        setColorTango();
    else if (n == "ColdHot")
        setColorColdHot();
    else if (n == "CandleLight")
        setColorCandleLight();
    else if (n == "SandyShades")
        setColorSandyShades();
    else if (n == "Lines")
        setColorLines();
    else if (n == "Gray")
        setColorGray();
    else
        setColorJet();
    update();
}

void kelvaraColorMap::setColorSpectral()
{
    d->colours = {QColor(Qt::red), QColor(Qt::yellow), QColor(Qt::green), QColor(Qt::blue)};
}

void kelvaraColorMap::setColorColdHot()
{
    d->colours = {QColor(Qt::blue), QColor(Qt::yellow), QColor(Qt::red)};
}

void kelvaraColorMap::setColorTango()
{
    d->colours = {QColor::fromRgbF(0.7656, 0.625, 0),      QColor::fromRgbF(0.6172, 0.6016, 0.0234),
                  QColor::fromRgbF(0.125, 0.2891, 0.5273), QColor::fromRgbF(0.3594, 0.207, 0.3984),
                  QColor::fromRgbF(0.6406, 0, 0),          QColor::fromRgbF(0.5586, 0.3477, 0.0078)};
}

void kelvaraColorMap::setColorCandleLight()
{
    d->colours = {fromBytes(168, 212, 79),  fromBytes(67, 134, 216),  fromBytes(255, 154, 46),
                  fromBytes(133, 96, 179),  fromBytes(60, 191, 227),  fromBytes(175, 216, 248),
                  fromBytes(0, 142, 142),   fromBytes(250, 189, 15),  fromBytes(250, 110, 70),
                  fromBytes(161, 134, 190), fromBytes(204, 102, 0),   fromBytes(255, 126, 0),
                  fromBytes(45, 210, 119)};
}

void kelvaraColorMap::setColorSandyShades()
{
    d->colours = {fromBytes(176, 174, 175), fromBytes(255, 198, 140), fromBytes(128, 128, 0),
                  fromBytes(213, 147, 94),  fromBytes(99, 128, 144),  fromBytes(64, 91, 69),
                  fromBytes(91, 88, 83),    fromBytes(143, 75, 50),   fromBytes(134, 57, 1),
                  fromBytes(109, 103, 67),  fromBytes(113, 104, 32),  fromBytes(126, 96, 70)};
}

// Repeats seven colours over 64 entries, so entry 7 equals entry 0. Since 63 % 7 is 0, the map
// begins and ends in the same blue.
void kelvaraColorMap::setColorLines()
{
    const QColor cycle[7] = {QColor::fromRgbF(0, 0, 1),       QColor::fromRgbF(0.25, 0.25, 0.25),
                             QColor::fromRgbF(0.75, 0.75, 0), QColor::fromRgbF(0.75, 0, 0.75),
                             QColor::fromRgbF(0, 0.75, 0.75), QColor::fromRgbF(1, 0, 0),
                             QColor::fromRgbF(0, 0.5, 0)};
    d->colours.clear();
    for (int k = 0; k < 64; ++k)
        d->colours.append(cycle[k % 7]);
}

// Each channel is a clamped trapezoid over t4, which runs from 0.0625 to 4. The first entry is (0,
// 0, 0.5625), a dark blue; k = 31 gives t4 = 2 and (0.5, 1, 0.5); the last is (0.5, 0, 0), a dark
// red.
void kelvaraColorMap::setColorJet()
{
    d->colours.clear();
    for (int k = 0; k < 64; ++k) {
        const double t4 = 4.0 * (k + 1) / 64.0;
        d->colours.append(QColor::fromRgbF(clamp01(std::min(t4 - 1.5, 4.5 - t4)),
                                           clamp01(std::min(t4 - 0.5, 3.5 - t4)),
                                           clamp01(std::min(t4 + 0.5, 2.5 - t4))));
    }
}

// Runs from white at k = 0 to black at k = 63, with levels rounded to four decimals: k = 1 gives
// 62 / 63, stored as 0.9841.
void kelvaraColorMap::setColorGray()
{
    d->colours.clear();
    for (int k = 0; k < 64; ++k) {
        const double level = qRound((63 - k) / 63.0 * 10000.0) / 10000.0;
        d->colours.append(QColor::fromRgbF(level, level, level));
    }
}

// Picks a palette long enough for n colours and cuts it to n. White takes one place, so it moves
// every threshold up by one: n = 6 with white selects the six Tango colours, prepends white and
// keeps white plus the first five. From k + 9 upwards the Jet list stays uncut. The stored name is
// not changed, so a later init() brings the named palette back.
void kelvaraColorMap::chooseColor(const int& n, const bool& white)
{
    const int k = white ? 1 : 0;
    if (n < k + 4)
        setColorColdHot();
    else if (n < k + 5)
        setColorSpectral();
    else if (n < k + 7)
        setColorTango();
    else if (n < k + 9)
        setColorLines();
    else
        setColorJet();
    if (white)
        d->colours.prepend(QColor(Qt::white));
    // At least one colour stays, so that the map is never empty.
    if (n < k + 9)
        d->colours.resize(std::max(1, std::min(n, d->colours.size())));
    update();
}

void kelvaraColorMap::setColorMap(const QVector<QColor>& colours)
{
    if (colours.isEmpty()) {
        moxWarn() << "kelvaraColorMap: an empty colour list is refused; the map keeps its colours";
        return;
    }
    d->colours = colours;
    update();
}

QVector<QColor> kelvaraColorMap::colorMap() const
{
    return d->colours;
}

void kelvaraColorMap::update()
{
    const int n = d->colours.size();
    if (n < 1)
        return;
    // This has to come before the inner stops are added, because setting the interval discards the
    // stops of the previous palette. A single colour serves as both ends and gives a constant map.
    setColorInterval(d->colours.first(), d->colours.last());
    if (n < 3)
        return;
    // Four colours give a step of 1/3: the ends sit at 0 and 1, and the loop places the two inner
    // colours at 1/3 and 2/3.
    const double step = 1.0 / (n - 1);
    double position = 0.0;
    for (int i = 1; i <= n - 2; ++i) {
        position += step;
        addColorStop(position, d->colours.at(i));
    }
}

QStringList kelvaraColorMap::colorsPanel()
{
    QStringList names;
    for (const char* name : panel)
        names << QString::fromLatin1(name);
    return names;
}

// The result is deterministic: it walks the panel in order and starts over after 15 names. With
// reverse, i = 0 gives |0 - 14| = 14, the last name, and i = 14 gives 0; the absolute value turns
// the negative difference into an index. An n of zero or less returns an empty list.
QStringList kelvaraColorMap::randomColors(int n, bool reverse)
{
    const int offset = reverse ? 14 : 0;
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QString::fromLatin1(panel[std::abs(i % 15 - offset)]);
    return names;
}
