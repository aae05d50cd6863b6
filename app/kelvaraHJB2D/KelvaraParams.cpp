/*
 * Reads the XML input of one solver run into a KelvaraParams record and refuses values the run
 * could not use. readFile walks the sections of the document and lets a table of fields decide
 * where each value goes, working on a local record that replaces the caller's at the end.
 * checkParams then tests ranges and combinations that reading does not look at, on the same
 * rounded grid bounds that buildGrid uses. checkValueFunctionFile looks at the output path on
 * disk. Functions that can fail put a message in error and return false, and the first failure
 * ends the work.
 */
#include "KelvaraParams.h"

#include <kelvaraModelSpot/SpotFactory>

#include <QDate>
#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QSet>
#include <QTime>
#include <QXmlStreamReader>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

// The format needs 4 levels (root, section, powerPlant, value); unknown elements may nest a little.
const int maximumXmlDepth = 32;

// Selects the conversion in storeField and tells which member pointer of Field is in use: Text
// goes through text, Double through real, Int and SpotModel both through whole.
enum class Kind
{
    Text,
    Double,
    Int,
    SpotModel
};

// One row of the table: where a value stands in the document and which KelvaraParams member
// receives it. Exactly one of the three member pointers is non-null, the one that fits kind.
// storeField follows it without a test, so a row whose kind and pointer disagree would go through
// a null member pointer.
struct Field
{
    const char *section;
    const char *tag;
    Kind kind;
    QString KelvaraParams::*text;
    double KelvaraParams::*real;
    int KelvaraParams::*whole;
    // False lets the element be absent unless the spot model read is 7; the member then keeps its
    // initial 0.0.
    bool required;
};

Field textField(const char *section, const char *tag, QString KelvaraParams::*member)
{
    return {section, tag, Kind::Text, member, nullptr, nullptr, true};
}
// Values are mandatory by default; the three vg rows pass false.
Field realField(const char *section, const char *tag, double KelvaraParams::*member, bool required = true)
{
    return {section, tag, Kind::Double, nullptr, member, nullptr, required};
}
Field intField(const char *section, const char *tag, int KelvaraParams::*member)
{
    return {section, tag, Kind::Int, nullptr, nullptr, member, true};
}

// The value elements of the sections, in reading order. The variance-gamma numbers are needed only
// by that model; valueFunctionFileName (section simulation) is optional and read on its own.
const QVector<Field> &fields()
{
    // Built on the first call and shared afterwards. Row order shows in messages: readFile reports
    // the first missing row, so with startDate and taxRate both absent it names
    // referencePeriod/startDate. A new value needs a row here and a member in KelvaraParams; a new
    // section also needs a place in sectionOrder, or its elements are not looked at.
    static const QVector<Field> table{
        textField("referencePeriod", "startDate", &KelvaraParams::startDate),
        textField("referencePeriod", "startHour", &KelvaraParams::startHour),
        textField("referencePeriod", "endDate", &KelvaraParams::endDate),
        textField("referencePeriod", "endHour", &KelvaraParams::endHour),
        textField("referencePeriod", "unitOfTime", &KelvaraParams::unitOfTime),
        {"spot", "spotModel", Kind::SpotModel, nullptr, nullptr, &KelvaraParams::spotModel, true},
        realField("spot", "spotScale", &KelvaraParams::spotScale),
        realField("spot", "volatility", &KelvaraParams::volatility),
        realField("spot", "meanParameter", &KelvaraParams::meanParameter),
        realField("spot", "meanReversion", &KelvaraParams::meanReversion),
        realField("spot", "vgAdditionalDriftM", &KelvaraParams::vgAdditionalDriftM, false),
        realField("spot", "vgGammaShapeKappa", &KelvaraParams::vgGammaShapeKappa, false),
        realField("spot", "vgBrownianDriftCoefTheta", &KelvaraParams::vgBrownianDriftCoefTheta, false),
        realField("utility", "elasticityOfTheUtilityFunction",
                  &KelvaraParams::elasticityOfTheUtilityFunction),
        realField("emission", "initialEmission", &KelvaraParams::initialEmission),
        realField("tax", "initialAllocation", &KelvaraParams::initialAllocation),
        realField("tax", "taxRate", &KelvaraParams::taxRate),
        realField("wealth", "q_otc", &KelvaraParams::q_otc),
        realField("wealth", "p_otc", &KelvaraParams::p_otc),
        realField("wealth", "initialWealth", &KelvaraParams::initialWealth),
        textField("solver", "linearSolver", &KelvaraParams::linearSolver),
        realField("solver", "CFL", &KelvaraParams::CFL),
        realField("solver", "theta", &KelvaraParams::theta),
        realField("solver", "tolerance", &KelvaraParams::tolerance),
        intField("solver", "numberOfPolicyIterations", &KelvaraParams::numberOfPolicyIterations),
        intField("solver", "maximumNumberOfTimeSteps", &KelvaraParams::maximumNumberOfTimeSteps),
        intField("solver", "timeStep", &KelvaraParams::timeStep),
        realField("grid", "emissionMin", &KelvaraParams::emissionMin),
        realField("grid", "emissionMax", &KelvaraParams::emissionMax),
        intField("grid", "Nx", &KelvaraParams::Nx),
        realField("grid", "spotMin", &KelvaraParams::spotMin),
        realField("grid", "spotMax", &KelvaraParams::spotMax),
        intField("grid", "Ny", &KelvaraParams::Ny),
    };
    return table;
}

// The order in which readFile visits the sections, whatever their order in the document, so it
// also settles which of several malformed values is reported first. powerArray and simulation have
// no rows in fields() and get branches of their own.
const char *const sectionOrder[] = {"referencePeriod", "spot",       "utility", "emission", "tax",
                                    "wealth",          "powerArray", "solver",  "grid",     "simulation"};

// Maps the text of spotModel to the number that checkSpotModel and setUp cast to Spot::Model.
struct SpotModelName
{
    const char *text;
    int model;
};
// Two of these numbers are tested elsewhere: readFile requires the vg values for 7, and
// checkParams refuses 5. A change here must reach those tests and the list of names in
// storeField's message.
const SpotModelName spotModelNames[] = {{"EXP_OU", 4}, {"EXP_OU2", 5}, {"EXP_CIR", 6}, {"EXP_OUVG", 7}};

// Returns false in all cases, so that a failing caller can report and leave in one statement. A
// null error is allowed, since readFile defaults it to nullptr; the message is then dropped.
bool setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Gives the name used in messages, such as spot/volatility, and also the key of the seen set in
// readFile. Insertion and lookup both go through here, so the two spellings cannot drift apart.
QString elementName(const QString &section, const QString &tag)
{
    return section + QLatin1Char('/') + tag;
}

// On failure value keeps what it held before, because the result is assigned only after both
// tests.
bool readDouble(const QString &text, double &value)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool readInt(const QString &text, int &value)
{
    bool ok = false;
    // Base 10 is fixed, so 010 reads as 10 and 0x10 fails. An empty text, 12.0 and a number beyond
    // the int range fail as well.
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return false;
    value = v;
    return true;
}

// Values of the file in messages: whole when short, else their first characters, "…" and their length,
// so that a huge element gives a message line of normal length.
const int shownCharacters = 40;

// Cuts after 40 UTF-16 units and marks the cut with an ellipsis; a text of exactly 40 comes back
// whole.
QString excerpt(const QString &text)
{
    if (text.size() <= shownCharacters)
        return text;
    // When the 40th unit opens a surrogate pair, a cut after it would leave half a character, so
    // only 39 units are kept.
    const int shown = text.at(shownCharacters - 1).isHighSurrogate() ? shownCharacters - 1 : shownCharacters;
    return text.left(shown) + QChar(0x2026);
}

// Empty for a text that excerpt shows whole, so a length appears only next to a cut one: 1000
// units add the note (1000 characters).
QString lengthNote(const QString &text)
{
    return text.size() <= shownCharacters ? QString() : QStringLiteral(" (%1 characters)").arg(text.size());
}

// The length note stays outside the quotation marks, so it cannot be taken for part of the value.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + excerpt(text) + QLatin1Char('"') + lengthNote(text);
}

// The form without quotation marks, used by checkParams where it puts dates and hours in
// parentheses.
QString shortened(const QString &text)
{
    return excerpt(text) + lengthNote(text);
}

// The three arguments go to a single arg() call, which replaces the markers in one pass: a %1 or
// %3 inside the file's text is shown as it is instead of being filled in.
QString malformed(const QString &element, const QString &text, const char *what)
{
    return QStringLiteral("Element %1: %2 is not %3.").arg(element, quoted(text), QLatin1String(what));
}

// Converts one element according to the kind of its row and writes it through the row's member
// pointer. When a conversion fails, the member keeps its earlier value and the message names
// section and tag. A Text value is stored without a test, even when empty; dates and hours are
// examined later in checkDate.
bool storeField(const Field &field, const QDomElement &element, KelvaraParams &params, QString *error)
{
    const QString text = element.text();
    const QString name = elementName(QLatin1String(field.section), QLatin1String(field.tag));
    switch (field.kind) {
    case Kind::Text:
        params.*field.text = text;
        return true;
    case Kind::Double:
        if (!readDouble(text, params.*field.real))
            return setError(error, malformed(name, text, "a finite number"));
        return true;
    case Kind::Int:
        if (!readInt(text, params.*field.whole))
            return setError(error, malformed(name, text, "a whole number"));
        return true;
    case Kind::SpotModel:
        // The comparison is exact in case and in surrounding spaces: EXP_CIR stores 6, while
        // exp_cir matches no entry and ends in the message below.
        for (const SpotModelName &entry : spotModelNames) {
            if (text == QLatin1String(entry.text)) {
                params.*field.whole = entry.model;
                return true;
            }
        }
        return setError(error, malformed(name, text, "one of EXP_OU, EXP_OU2, EXP_CIR, EXP_OUVG"));
    }
    // All four kinds return inside the switch; this line only gives the function a value on the
    // path after it.
    return true;
}

// Appends each capacity, cost and emissionRate to its own list, in document order. setUp later
// builds plant i from entry i of the three lists, and checkParams compares their lengths. Without
// a powerPlant the lists stay empty and the result is still true.
bool readPowerArray(const QDomElement &section, KelvaraParams &params, QString *error)
{
    for (QDomElement plant = section.firstChildElement(QStringLiteral("powerPlant")); !plant.isNull();
         plant = plant.nextSiblingElement(QStringLiteral("powerPlant"))) {
        for (QDomElement value = plant.firstChildElement(); !value.isNull();
             value = value.nextSiblingElement()) {
            // Null stands for a tag that belongs to none of the three lists; such an element is
            // skipped without reading its text.
            QVector<double> *list = nullptr;
            const QString tag = value.tagName();
            if (tag == QLatin1String("capacity"))
                list = &params.capacity;
            else if (tag == QLatin1String("cost"))
                list = &params.cost;
            else if (tag == QLatin1String("emissionRate"))
                list = &params.emissionRate;
            if (!list)
                continue;
            double number = 0.0;
            if (!readDouble(value.text(), number))
                return setError(error, malformed(QStringLiteral("powerArray/powerPlant/") + tag, value.text(),
                                                 "a finite number"));
            list->append(number);
        }
    }
    return true;
}

// A flat pass without recursion: false when the document is nested deeper than maximumXmlDepth
// or is not well-formed.
bool nestingWithinLimit(QIODevice &device)
{
    QXmlStreamReader reader(&device);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The root counts as level 1, so 32 nested elements pass and the start tag of a 33rd ends
        // the scan at once.
        if (token == QXmlStreamReader::StartElement && ++depth > maximumXmlDepth)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    // atEnd() is also true after a parse error, so leaving the loop does not by itself tell a
    // complete document from a broken one.
    return !reader.hasError();
}

} // namespace

// Works in stages: measure the nesting, parse the DOM, then convert values section by section
// while noting in seen which elements were stored. Required elements are compared with seen only
// afterwards, because the need for the vg values depends on the spotModel read by then. Elements
// without a row are ignored, the name of the root is not tested, and an absent section with
// required values is reported through its first missing element.
bool readFile(const QString &fileName, KelvaraParams &params, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return setError(error, QStringLiteral("XML document can't be opened."));
    // The DOM parser recurses once per level: a deeply nested document would overflow the stack.
    if (!nestingWithinLimit(file)) {
        file.close();
        return setError(error, QStringLiteral("XML content can't be read."));
    }
    // The nesting scan has consumed the device; without going back to the start, setContent would
    // find nothing to parse.
    file.seek(0);
    QDomDocument document;
    // The false turns namespace processing off, so tags are compared as they are written, prefix
    // included.
    if (!document.setContent(&file, false)) {
        file.close();
        return setError(error, QStringLiteral("XML content can't be read."));
    }
    file.close();

    // The root element, whatever precedes it (an XML declaration, comments).
    const QDomElement root = document.documentElement();
    KelvaraParams read;
    QSet<QString> seen;

    for (const char *sectionName : sectionOrder) {
        const QString section = QLatin1String(sectionName);
        // Only the first section of each name is used; a repeated section is not read.
        const QDomElement element = root.firstChildElement(section);
        if (element.isNull())
            continue;
        if (section == QLatin1String("powerArray")) {
            // Noted before any plant is read: the element itself is what is required, not its
            // content.
            seen.insert(section);
            if (!readPowerArray(element, read, error))
                return false;
            continue;
        }
        if (section == QLatin1String("simulation")) {
            for (QDomElement value = element.firstChildElement(QStringLiteral("valueFunctionFileName"));
                 !value.isNull(); value = value.nextSiblingElement(QStringLiteral("valueFunctionFileName")))
                read.valueFunctionFileName = value.text();
            continue;
        }
        // Every element in document order; the last of a tag wins.
        for (QDomElement value = element.firstChildElement(); !value.isNull();
             value = value.nextSiblingElement()) {
            for (const Field &field : fields()) {
                if (section != QLatin1String(field.section) || value.tagName() != QLatin1String(field.tag))
                    continue;
                // Earlier duplicates are converted as well, so a malformed first value fails the
                // file even when a valid one of the same tag follows.
                if (!storeField(field, value, read, error))
                    return false;
                seen.insert(elementName(section, value.tagName()));
            }
        }
    }

    for (const Field &field : fields()) {
        const QString name = elementName(QLatin1String(field.section), QLatin1String(field.tag));
        // 7 is the number of EXP_OUVG in spotModelNames. With EXP_OU the three vg elements may be
        // absent; with EXP_OUVG the first absent one is reported.
        const bool required = field.required || read.spotModel == 7;
        if (required && !seen.contains(name))
            return setError(error, QStringLiteral("Missing element %1.").arg(name));
    }
    if (!seen.contains(QStringLiteral("powerArray")))
        return setError(error, QStringLiteral("Missing element powerArray."));

    // No file unless the last name given is not empty.
    read.writeValueFunction = !read.valueFunctionFileName.isEmpty();
    params = read;
    return true;
}

namespace {

// The grid bound as the driver carries it: the general number format with 6 significant digits.
double gridBound(double value)
{
    // Mirrors buildGrid, which sends the bounds through text in QString::number's default format:
    // 1234567 becomes 1.23457e+06 and comes back as 1234570. The checks need the same rounding, or
    // they would judge coordinates that the grid does not have.
    return QString::number(value, 'g', 6).toDouble();
}

// Ensures what the step (max - min) / (count - 1) needs: a divisor of at least 1, and bounds that
// still differ and are in order after rounding.
bool checkAxis(const char *minName, double min, const char *maxName, double max, const char *countName,
               int count, QString *error)
{
    if (count < 2)
        return setError(error,
                        QStringLiteral("Element grid/%1: %2 points; each grid dimension needs at least 2.")
                            .arg(QLatin1String(countName))
                            .arg(count));
    // 100.0001 and 100.0002 both round to 100 and are refused, although the raw values are in
    // order.
    if (!(gridBound(min) < gridBound(max)))
        return setError(error,
                        QStringLiteral("Element grid/%1 (%2) must be below grid/%3 (%4) at 6 significant "
                                       "digits.")
                            .arg(QLatin1String(minName))
                            .arg(min)
                            .arg(QLatin1String(maxName))
                            .arg(max));
    return true;
}

// Tests the four texts one by one first, so that the message can name the element at fault, then
// joins each date with its hour and tests the range. start and end are assigned before the range
// test, so they mean something to the caller only when the result is true.
bool checkDate(const KelvaraParams &params, QDateTime &start, QDateTime &end, QString *error)
{
    // The references point into params, which outlives the array; date selects between parsing as
    // QDate and as QTime.
    const struct
    {
        const char *name;
        const QString &text;
        bool date;
    } entries[] = {{"startDate", params.startDate, true},
                   {"startHour", params.startHour, false},
                   {"endDate", params.endDate, true},
                   {"endHour", params.endHour, false}};
    for (const auto &entry : entries) {
        const bool valid = entry.date ? QDate::fromString(entry.text, Qt::TextDate).isValid()
                                      : QTime::fromString(entry.text, Qt::TextDate).isValid();
        if (!valid)
            return setError(error, QStringLiteral("Element referencePeriod/%1: %2 is not %3.")
                                       .arg(QLatin1String(entry.name), quoted(entry.text),
                                            entry.date ? QLatin1String("a date such as \"Mon Jan 2 2012\"")
                                                       : QLatin1String("an hour such as \"14:00:00\"")));
    }
    start = QDateTime(QDate::fromString(params.startDate, Qt::TextDate),
                      QTime::fromString(params.startHour, Qt::TextDate));
    end = QDateTime(QDate::fromString(params.endDate, Qt::TextDate),
                    QTime::fromString(params.endHour, Qt::TextDate));
    // The reference period counts unsigned 32-bit seconds; 2^32 - 1 stands for an invalid instant.
    const struct
    {
        const char *name;
        const QString &date;
        const QString &hour;
        const QDateTime &instant;
    } bounds[] = {{"startDate", params.startDate, params.startHour, start},
                  {"endDate", params.endDate, params.endHour, end}};
    for (const auto &bound : bounds) {
        // An invalid instant becomes -1 and so fails the same test as a time before 1970. The
        // largest accepted count is 4294967294, which is 06:28:14 UTC on 2106-02-07.
        const qint64 seconds = bound.instant.isValid() ? bound.instant.toSecsSinceEpoch() : -1;
        if (seconds < 0 || seconds >= 0xFFFFFFFFLL)
            return setError(error,
                            QStringLiteral("Element referencePeriod/%1: %2 at %3 is outside the "
                                           "dates the reference period can count (1970-01-01 00:00:00 to "
                                           "2106-02-07 06:28:14 UTC, read in local time).")
                                .arg(QLatin1String(bound.name), quoted(bound.date), quoted(bound.hour)));
    }
    return true;
}

// The spot model's drift and diffusion at every spot price of the grid, as the schemes read them.
bool checkSpotModel(const KelvaraParams &params, QString *error)
{
    // Takes the same arguments in the same order as setUp, so the model tested here matches the
    // one the run builds. The two calls have to be changed together.
    const std::unique_ptr<Spot> spot(SpotFactory::spotCreate(
        static_cast<Spot::Model>(params.spotModel), params.volatility, params.meanParameter,
        params.meanReversion, params.spotScale, params.vgAdditionalDriftM, params.vgBrownianDriftCoefTheta,
        params.vgGammaShapeKappa));
    const double min = gridBound(params.spotMin);
    const double max = gridBound(params.spotMax);
    // Ny is at least 2 by now, because checkParams calls checkAxis first. Prices from 0 to 100
    // with 5 points give a step of 25 and the values 0, 25, 50, 75 and 100.
    const double step = (max - min) / double(params.Ny - 1);
    for (int i = 0; i < params.Ny; ++i) {
        const double s = min + double(i) * step;
        spot->setState(std::vector<double>(1, s));
        const double drift = spot->drift()[0];
        const double diffusion = spot->diffusion()[0][0];
        if (std::isfinite(drift) && std::isfinite(diffusion))
            continue;
        // The value most likely at fault: a price at or below 0, an overflowing volatility, or the scale.
        const char *element = "spot/spotScale";
        // The first test that matches names the element, from the price to the parameters;
        // spotScale remains when none of them explains the result.
        if (s <= 0.0)
            element = "grid/spotMin";
        else if (!std::isfinite(params.volatility * params.volatility))
            element = "spot/volatility";
        else if (!std::isfinite(params.meanReversion * params.meanParameter))
            element = "spot/meanReversion";
        return setError(error, QStringLiteral("Element %1: the spot model (spotScale %2, volatility %3, "
                                              "meanParameter %4, meanReversion %5) has a non-finite %6 at "
                                              "the spot price %7 of the grid.")
                                   .arg(QLatin1String(element))
                                   .arg(params.spotScale)
                                   .arg(params.volatility)
                                   .arg(params.meanParameter)
                                   .arg(params.meanReversion)
                                   .arg(QLatin1String(std::isfinite(drift) ? "diffusion" : "drift"))
                                   .arg(s));
    }
    return true;
}

// The initial condition exp(elasticity x taxRate x e) for e > 0, 1 elsewhere, at the emission coordinates
// of the grid (built as buildGrid builds them): it is monotone in e, so its two ends decide.
bool checkInitialCondition(const KelvaraParams &params, QString *error)
{
    const double a = params.elasticityOfTheUtilityFunction * params.taxRate;
    const double min = gridBound(params.emissionMin);
    const double step = (gridBound(params.emissionMax) - min) / double(params.Nx - 1);
    // The upper end is computed from min and step instead of taken from emissionMax, so it carries
    // the same rounding as the last coordinate of the grid.
    for (const double e : {min, min + double(params.Nx - 1) * step}) {
        // With a = 0.5 an emission of 1000 gives exp(500), which is finite; 2000 gives exp(1000),
        // which overflows to infinity and is refused.
        const double value = e > 0 ? std::exp(a * e) : 1.0;
        if (std::isfinite(value))
            continue;
        return setError(error, QStringLiteral("Elements utility/elasticityOfTheUtilityFunction (%1), "
                                              "tax/taxRate (%2) and grid/emissionMax (%3): the initial "
                                              "condition exp(elasticity x taxRate x emission) is not finite "
                                              "at the emission %4 of the grid; the product of the three "
                                              "must stay below 709.78.")
                                   .arg(params.elasticityOfTheUtilityFunction)
                                   .arg(params.taxRate)
                                   .arg(params.emissionMax)
                                   .arg(e));
    }
    return true;
}

// The sparse matrix's coefficients (8 bytes each) sit in one QVector, which holds at most 2^31 - 1
// bytes with its 24-byte header.
const long long maximumNonZeros = (INT_MAX - 24LL) / 8;

// A row per point: the point and its neighbours, 5 inside, 4 on an edge, 3 at a corner.
long long nonZerosOfGrid(long long Nx, long long Ny)
{
    // Starts from 5 per point and takes off one missing neighbour for each point of each of the
    // four edges. For 3 x 3 points: 45 - 12 = 33, which is 5 in the centre, 4 x 4 on the edges and
    // 4 x 3 at the corners. The arguments are long long because the product of two int counts can
    // exceed an int.
    return 5 * Nx * Ny - 2 * Nx - 2 * Ny;
}

} // namespace

// Stops at the first failure, and the order matters: the comparison of the period needs the
// instants from checkDate, and checkInitialCondition and checkSpotModel divide by Nx - 1 and Ny -
// 1, which checkAxis must have found to be at least 1. The test that builds a model and visits the
// spot prices one by one comes last.
bool checkParams(const KelvaraParams &params, QString *error)
{
    QDateTime start;
    QDateTime end;
    if (!checkDate(params, start, end, error))
        return false;
    // Equal instants pass; only an end before the start is refused.
    if (end < start)
        return setError(error, QStringLiteral("The reference period ends (%1 %2) before it starts (%3 %4).")
                                   .arg(shortened(params.endDate), shortened(params.endHour),
                                        shortened(params.startDate), shortened(params.startHour)));
    // The schemes give the spot model the spot price alone; this model needs X as well, whose sign
    // the price does not tell.
    if (params.spotModel == 5)
        return setError(error, QStringLiteral("Element spot/spotModel: EXP_OU2 is not supported by "
                                              "kelvaraHJB2D (its model needs the state {S, X}, the schemes "
                                              "give it S only); use EXP_OU, EXP_CIR or EXP_OUVG."));
    // The negated comparison also refuses a NaN, which could stand in a record that readFile did
    // not fill.
    if (!(params.spotScale > 0.0))
        return setError(error,
                        QStringLiteral("Element spot/spotScale: %1 is not positive; the spot scale must be.")
                            .arg(params.spotScale));
    if (params.elasticityOfTheUtilityFunction == 0.0)
        return setError(error, QStringLiteral("Element utility/elasticityOfTheUtilityFunction: 0; the "
                                              "indifference price needs an elasticity that is not 0."));
    if (params.elasticityOfTheUtilityFunction < 0.0)
        return setError(error, QStringLiteral("Element utility/elasticityOfTheUtilityFunction: %1 is negative; "
                                              "the elasticity (the risk aversion of the exponential "
                                              "utility) must be above 0.")
                                   .arg(params.elasticityOfTheUtilityFunction));
    // setUp weights the explicit part with theta x dt and the implicit part with (1 - theta) x dt.
    // Outside [0, 1] the two weights would have opposite signs: 1.5 gives 1.5 dt and -0.5 dt.
    if (!(params.theta >= 0.0 && params.theta <= 1.0))
        return setError(
            error, QStringLiteral("Element solver/theta: %1 is outside [0, 1] (0 fully implicit, 1 fully "
                                  "explicit).")
                       .arg(params.theta));
    // With theta 0 this test is skipped, so a fully implicit run may leave the CFL number at 0.
    if (params.theta > 0.0 && !(params.CFL > 0.0))
        return setError(error, QStringLiteral("Element solver/CFL: %1 is not positive; with theta above 0 the "
                                              "time step is the CFL number over the grid's stability rate, "
                                              "so the CFL number must be above 0.")
                                   .arg(params.CFL));
    if (params.timeStep <= 0)
        return setError(error, QStringLiteral("Element solver/timeStep: %1 is not positive; the time step "
                                              "must be at least 1 hour.")
                                   .arg(params.timeStep));
    if (params.maximumNumberOfTimeSteps < 0)
        return setError(error, QStringLiteral("Element solver/maximumNumberOfTimeSteps: %1 is negative (0 "
                                              "means no limit).")
                                   .arg(params.maximumNumberOfTimeSteps));
    if (!checkAxis("emissionMin", params.emissionMin, "emissionMax", params.emissionMax, "Nx", params.Nx,
                   error) ||
        !checkAxis("spotMin", params.spotMin, "spotMax", params.spotMax, "Ny", params.Ny, error))
        return false;
    if (!checkInitialCondition(params, error))
        return false;
    if (params.spotMin < 0.0)
        return setError(
            error,
            QStringLiteral("Element grid/spotMin: %1 is negative; spot prices are not.").arg(params.spotMin));
    // 1000 x 1000 points give 5000000 - 4000 = 4996000 coefficients, against a limit of 268435452.
    const long long nonZeros = nonZerosOfGrid(params.Nx, params.Ny);
    if (nonZeros > maximumNonZeros)
        return setError(error,
                        QStringLiteral("The grid of %1 x %2 points is too large: its sparse matrix would "
                                       "hold %3 coefficients, at most %4 fit (about 53.6 million "
                                       "points).")
                            .arg(params.Nx)
                            .arg(params.Ny)
                            .arg(nonZeros)
                            .arg(maximumNonZeros));
    // setUp runs through the three lists with one counter taken from capacity, so a shorter cost
    // or emissionRate list would be read past its end. Three empty lists pass.
    if (params.cost.size() != params.capacity.size() || params.emissionRate.size() != params.capacity.size())
        return setError(
            error, QStringLiteral("Element powerArray: the power plants give %1 capacity, %2 cost and %3 "
                                  "emissionRate values; each powerPlant needs one of each.")
                       .arg(params.capacity.size())
                       .arg(params.cost.size())
                       .arg(params.emissionRate.size()));
    return checkSpotModel(params, error);
}

// Accepts a target that does not exist, a regular file or a directory. stat follows symbolic
// links, so a link is judged by what it points to.
bool checkValueFunctionFile(const QString &parameterFile, const KelvaraParams &params, QString *error)
{
    // False when the name is empty, so there is no path to examine.
    if (!params.writeValueFunction)
        return true;
    const QString &name = params.valueFunctionFileName;
    struct stat target;
    if (::stat(QFile::encodeName(name).constData(), &target) != 0)
        return true; // a new file; a missing directory is reported when the file is created
    // The file is written to a temporary file renamed over the target when complete: that would
    // replace a device or a FIFO by a regular file.
    if (!S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode))
        return setError(error, QStringLiteral("Element simulation/valueFunctionFileName: \"%1\" is not a "
                                              "regular file (a device, a FIFO or a socket); name a regular "
                                              "file.")
                                   .arg(name));
    struct stat parameters;
    // Device and inode together identify a file, so another spelling of the path, a symbolic link
    // or a hard link to the parameter file is recognised too. When the parameter file itself
    // cannot be examined, the comparison is skipped and the name accepted.
    if (::stat(QFile::encodeName(parameterFile).constData(), &parameters) == 0 &&
        parameters.st_dev == target.st_dev && parameters.st_ino == target.st_ino)
        return setError(error, QStringLiteral("Element simulation/valueFunctionFileName: \"%1\" is the "
                                              "parameter file itself.")
                                   .arg(name));
    return true;
}

// The comparison is exact: cg selects GMRES, just as an empty text does. The result does not show
// whether GMRES was asked for, so setUp looks at the text again to report an unknown name.
QString linearSolverType(const QString &linearSolver)
{
    if (linearSolver == QLatin1String("CG"))
        return QStringLiteral("kelvaraSparseSystemSolverSparskitCG");
    if (linearSolver == QLatin1String("BGSTAB"))
        return QStringLiteral("kelvaraSparseSystemSolverSparskitBGSTAB");
    if (linearSolver == QLatin1String("Jacobi"))
        return QStringLiteral("kelvaraSparseSystemSolverJacobi");
    if (linearSolver == QLatin1String("GaussSeidel"))
        return QStringLiteral("kelvaraSparseSystemSolverGaussSeidel");
    return QStringLiteral("kelvaraSparseSystemSolverSparskitGMRES");
}
