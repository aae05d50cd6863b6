/*
 * Produces the text of a composition for one parameter record. hjbCompositionText() checks the
 * plant count, collects a map from node titles to texts, parses the fixture and lets setValues()
 * write the texts into the parsed document. The number of nodes written is compared with the size
 * of the map, so a renamed node is reported instead of silently keeping its old value. The edits
 * stay in memory; the fixture on disk is opened for reading only.
 */
#ifndef HJBCOMPOSITIONFIXTURE_H
#define HJBCOMPOSITIONFIXTURE_H

// The hand-written HJB composition data/hjb2d.xml with its value nodes set from a parameter record
// (reals with six significant digits, as the generator writes them), the record's linear solver and
// the value-function file. Its producer has two plants.

#include <KelvaraParams.h>

#include <QDomDocument>
#include <QFile>
#include <QMap>

namespace hjbCompositionFixture {

// Sets the value of every value node of doc titled as a key of values.
inline int setValues(QDomDocument &doc, const QMap<QString, QString> &values)
{
    // Counts nodes written, not keys used, so two nodes with the same title add 2.
    int set = 0;
    const QDomNodeList nodes = doc.elementsByTagName(QStringLiteral("node"));
    for (int i = 0; i < nodes.count(); ++i) {
        QDomElement node = nodes.at(i).toElement();
        const auto it = values.find(node.attribute(QStringLiteral("title")));
        if (it == values.end())
            continue;
        QDomElement value = node.firstChildElement(QStringLiteral("value"));
        // A node with the right title but no value element stays uncounted, which the caller sees
        // as a mismatch.
        if (value.isNull())
            continue;
        // The old text has to go first, or the new text would be appended to it.
        while (value.hasChildNodes())
            value.removeChild(value.firstChild());
        value.appendChild(doc.createTextNode(it.value()));
        ++set;
    }
    return set;
}

// Gives the first match in document order, or a null element when no title matches. The element
// shares its data with doc, so changing it changes the document.
inline QDomElement nodeTitled(const QDomDocument &doc, const QString &title)
{
    const QDomNodeList nodes = doc.elementsByTagName(QStringLiteral("node"));
    for (int i = 0; i < nodes.count(); ++i)
        if (nodes.at(i).toElement().attribute(QStringLiteral("title")) == title)
            return nodes.at(i).toElement();
    return QDomElement();
}

inline QString real(double value)
{
    // Format 'g' counts digits from the first nonzero one and may switch to an exponent: 1234567
    // becomes 1.23457e+06, while 0.5 stays 0.5.
    return QString::number(value, 'g', 6);
}

} // namespace hjbCompositionFixture

// The composition's text, or an empty text with the reason in error.
inline QString hjbCompositionText(const KelvaraParams &params, const QString &valueFunctionPath, QString *error)
{
    using namespace hjbCompositionFixture;
    if (params.capacity.size() != 2) {
        *error = QStringLiteral("the composition has two plants, the record %1").arg(params.capacity.size());
        return QString();
    }
    QMap<QString, QString> values = {
        {"startDate", params.startDate},
        {"startHour", params.startHour},
        {"endDate", params.endDate},
        {"endHour", params.endHour},
        {"unitOfTime", params.unitOfTime},
        {"simulationTimeStep", real(params.timeStep)},
        {"elasticityOfTheUtilityFunction", real(params.elasticityOfTheUtilityFunction)},
        {"initialEmission", real(params.initialEmission)},
        {"taxRate", real(params.taxRate)},
        {"initialAllocation", real(params.initialAllocation)},
        {"initialWealth", real(params.initialWealth)},
        {"otcElectricityProduction", real(params.q_otc)},
        {"otcPrice", real(params.p_otc)},
        {"spotModel", QString::number(params.spotModel)},
        {"spotScale", real(params.spotScale)},
        {"volatility", real(params.volatility)},
        {"meanParameter", real(params.meanParameter)},
        {"meanReversion", real(params.meanReversion)},
        {"vgAdditionalDriftM", real(params.vgAdditionalDriftM)},
        {"vgGammaShapeKappa", real(params.vgGammaShapeKappa)},
        {"vgBrownianDriftCoefTheta", real(params.vgBrownianDriftCoefTheta)},
        {"CFL", real(params.CFL)},
        {"maximumNumberOfTimeSteps", QString::number(params.maximumNumberOfTimeSteps)},
        {"theta", real(params.theta)},
        {"tolerance", real(params.tolerance)},
        {"hjbStopCriteriumPolicy", real(params.tolerance)},
        {"numberOfPolicyIterations", QString::number(params.numberOfPolicyIterations)},
        {"emissionMinValue", real(params.emissionMin)},
        {"emissionMaxValue", real(params.emissionMax)},
        {"emissionNumberOfValues", QString::number(params.Nx)},
        {"spotMinValue", real(params.spotMin)},
        {"spotMaxValue", real(params.spotMax)},
        {"spotNumberOfValues", QString::number(params.Ny)},
        {"hjbValueFunctionFileInit", valueFunctionPath},
        {"hjbValueFunctionFile", valueFunctionPath},
    };
    for (int i = 0; i < 2; ++i) {
        // Titles number the plants from 1, so index 0 fills "powerPlantCapacity 1". The cost and
        // emissionRate lists need two entries as well.
        const QString n = QString::number(i + 1);
        values.insert("powerPlantCapacity " + n, real(params.capacity[i]));
        values.insert("powerPlantCost " + n, real(params.cost[i]));
        values.insert("powerPlantEmission " + n, real(params.emissionRate[i]));
    }
    QFile fixture(QStringLiteral(KELVARA_SOURCE_DIR "/src/kelvaraComposer/tests/data/hjb2d.xml"));
    QDomDocument doc;
    if (!fixture.open(QIODevice::ReadOnly) || !doc.setContent(&fixture)) {
        *error = QStringLiteral("cannot read ") + fixture.fileName();
        return QString();
    }
    QDomElement solver = nodeTitled(doc, QStringLiteral("sparseSystemSolver"));
    // The initialiser holds 35 titles and the loop adds 6, so 41 nodes must be written; a count of
    // 40 means that a title or its value element is missing.
    if (setValues(doc, values) != values.size() || solver.isNull()) {
        *error = QStringLiteral("a value node or the solver is missing from ") + fixture.fileName();
        return QString();
    }
    // This overwrites the existing text node of the implementation element and creates none, so
    // the fixture must already have text there.
    solver.firstChildElement(QStringLiteral("implementation")).firstChild().setNodeValue(
        linearSolverType(params.linearSolver));
    return doc.toString();
}

#endif
