// The parameter file reader and the checks before a run, the solver table, and the grid and matrix
// that the driver builds from the record.

#include "hjb2dTestTools.h"

#include <KelvaraParams.h>
#include <kelvaraHJB/kelvaraHJBSystemBuilders>
#include <kelvaraHJB/kelvaraSparseMatrix>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB2DSolver.h>

#include <QtTest>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

namespace {

// n elements <a> nested in one another.
QByteArray nested(int n)
{
    // The outermost <a> counts as a level, so nested(33) is exactly 33 levels deep; nested(0)
    // would be empty text.
    return QByteArray("<a>").repeated(n) + QByteArray("</a>").repeated(n);
}

} // namespace

// Qt Test runs the private slots in their declared order and calls a slot ending in _data first,
// to fill the table that its namesake then runs through once per row. Most tests start from the
// text of small.xml, change it with literal edits and put it through readText, so a change to that
// file's wording can leave an edit with nothing to match.
class tst_params : public QObject
{
    Q_OBJECT

private slots:
    void readsTheSmallFile();
    void readsEdits_data();
    void readsEdits();
    void refusesFiles_data();
    void refusesFiles();
    void failureLeavesTheRecord();
    void nestingWithinTheLimit();
    void valueFunctionFileTargets();
    void checks_data();
    void checks();
    void solverTable_data();
    void solverTable();
    void gridBoundsAtSixDigits();
    void sparseMatrixOfThreeByTwo();
    void stencilPatternOfGrids_data();
    void stencilPatternOfGrids();

private:
    // Every call overwrites the same params.xml, which writeFile has closed before readFile opens
    // it. A failed write returns false without touching error, so the tests that compare the
    // message still tell it from a refusal by the reader.
    bool readText(const QByteArray &text, KelvaraParams &params, QString *error)
    {
        const QString path = dir.filePath(QStringLiteral("params.xml"));
        return writeFile(path, text) && readFile(path, params, error);
    }
    // One directory serves all tests of the object and goes away with it. Files made by different
    // tests must therefore keep different names, or be rewritten before use as params.xml is.
    QTemporaryDir dir;
};

// These values are the baseline for the edit tables below: a row there changes some text of this
// file and expects the rest to read as it does here.
void tst_params::readsTheSmallFile()
{
    // The file starts with an XML declaration and a comment.
    KelvaraParams params;
    QString error;
    QVERIFY2(readText(smallParameters(), params, &error), qPrintable(error));
    QCOMPARE(params.startDate, QStringLiteral("Mon Jan 2 2012"));
    QCOMPARE(params.endHour, QStringLiteral("00:00:00"));
    QCOMPARE(params.unitOfTime, QStringLiteral("Hour"));
    // The text EXP_OU is stored as the number 4; readsEdits_data shows 6 for EXP_CIR and 7 for
    // EXP_OUVG.
    QCOMPARE(params.spotModel, 4);
    QCOMPARE(params.spotScale, 40.0);
    QCOMPARE(params.elasticityOfTheUtilityFunction, 0.001);
    QCOMPARE(params.taxRate, 10.0);
    QCOMPARE(params.p_otc, 45.0);
    // The plants are held as three parallel lists: index 0 is the plant with capacity 1, cost 30
    // and emission rate 0.9, index 1 the one with 0.8, 50 and 0.4. The lists must keep equal
    // lengths, which checkParams verifies.
    QCOMPARE(params.capacity, QVector<double>({1.0, 0.8}));
    QCOMPARE(params.cost, QVector<double>({30.0, 50.0}));
    QCOMPARE(params.emissionRate, QVector<double>({0.9, 0.4}));
    QCOMPARE(params.linearSolver, QStringLiteral("GMRES"));
    QCOMPARE(params.tolerance, 1e-6);
    QCOMPARE(params.timeStep, 3);
    QCOMPARE(params.Nx, 5);
    QCOMPARE(params.Ny, 4);
    QCOMPARE(params.spotMax, 100.0);
    QVERIFY(params.writeValueFunction);
    QCOMPARE(params.valueFunctionFileName, QStringLiteral("small.vf"));
    // The unedited file has to pass the checks as well; otherwise a refusal in checks() could come
    // from something other than the row's edit.
    QVERIFY2(checkParams(params, &error), qPrintable(error));
}

// Without an edit the expected values would be 5, 4, 2, true and small.vf, in the order of the
// columns. A row departs from them only where its edit should have an effect, so the others show
// that nothing else moved.
void tst_params::readsEdits_data()
{
    QTest::addColumn<QVector<Edit>>("edits");
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("spotModel");
    QTest::addColumn<int>("plants");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("fileName");

    // The whole element serves as the search text in two rows, one swapping it for an empty
    // element and one adding a second element after it.
    const QString simulation = "<valueFunctionFileName>small.vf</valueFunctionFileName>";
    // Within one section a repeated element overrides the earlier one: 5 is read, then 7, and 7
    // stays.
    QTest::newRow("last tag wins") << QVector<Edit>{{"<Nx>5</Nx>", "<Nx>5</Nx><Nx>7</Nx>"}} << 7 << 4 << 2
                                   << true << "small.vf";
    // Repeated sections follow the opposite rule to repeated elements: the first <grid> counts, so
    // Nx stays 5 and not 9.
    QTest::newRow("second section ignored")
        << QVector<Edit>{{"</grid>", "</grid><grid><Nx>9</Nx></grid>"}} << 5 << 4 << 2 << true << "small.vf";
    // The blanks around 6 must not spoil the number, and neither the comment nor the unknown
    // elements may stop the reading.
    QTest::newRow("unknown tags and comments")
        << QVector<Edit>{{"<Nx>5</Nx>", "<!-- c --><foo>1</foo><Nx> 6 </Nx><bar/>"}} << 6 << 4 << 2 << true
        << "small.vf";
    QTest::newRow("no declaration") << QVector<Edit>{{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", ""}} << 5
                                    << 4 << 2 << true << "small.vf";
    QTest::newRow("EXP_CIR") << QVector<Edit>{{">EXP_OU<", ">EXP_CIR<"}} << 5 << 6 << 2 << true << "small.vf";
    // This model needs three more numbers, put in just before <spotScale>. The same change of
    // model without them is refused in refusesFiles_data.
    QTest::newRow("EXP_OUVG with its numbers")
        << QVector<Edit>{{">EXP_OU<", ">EXP_OUVG<"},
                         {"<spotScale>", "<vgAdditionalDriftM>0.1</vgAdditionalDriftM><vgGammaShapeKappa>2"
                                         "</vgGammaShapeKappa><vgBrownianDriftCoefTheta>0.3"
                                         "</vgBrownianDriftCoefTheta><spotScale>"}}
        << 5 << 7 << 2 << true << "small.vf";
    QTest::newRow("three plants")
        << QVector<Edit>{{"</powerArray>", "<powerPlant><capacity>2</capacity><cost>9</cost><emissionRate>0"
                                           "</emissionRate></powerPlant></powerArray>"}}
        << 5 << 4 << 3 << true << "small.vf";
    // Edits apply in order, each to the first match left by the ones before. The first opening tag
    // becomes a comment start, the first closing tag and the second opening tag vanish, and the
    // remaining closing tag ends the comment. Both plants are then commented out inside a
    // <powerArray> that still exists, which reads as 0 plants, whereas a file without <powerArray>
    // is refused.
    QTest::newRow("no plants") << QVector<Edit>{{"<powerPlant>", "<!--"},
                                                {"</powerPlant>", ""},
                                                {"<powerPlant>", ""},
                                                {"</powerPlant>", "-->"}}
                               << 5 << 4 << 0 << true << "small.vf";
    // An empty name is the way to ask for no output: the write flag becomes false and reading
    // still succeeds.
    QTest::newRow("empty file name") << QVector<Edit>{{simulation, "<valueFunctionFileName/>"}} << 5 << 4 << 2
                                     << false << "";
    // The simulation section is optional, unlike grid or utility: without it the flag stays false
    // and the name empty.
    QTest::newRow("no simulation section")
        << QVector<Edit>{{"<simulation>", "<!--"}, {"</simulation>", "-->"}} << 5 << 4 << 2 << false << "";
    // The last element wins here too, so the flag set by small.vf has to be taken back when the
    // empty name follows.
    QTest::newRow("a later empty name clears the flag")
        << QVector<Edit>{{simulation, simulation + "<valueFunctionFileName></valueFunctionFileName>"}} << 5
        << 4 << 2 << false << "";
}

void tst_params::readsEdits()
{
    QFETCH(QVector<Edit>, edits);
    KelvaraParams params;
    QString error;
    // An edit whose text is not found turns the content into a plain message that is not XML, so
    // it stops the row here and is not passed over.
    QVERIFY2(readText(smallParameters(edits), params, &error), qPrintable(error));
    QTEST(params.Nx, "nx");
    QTEST(params.spotModel, "spotModel");
    // QTEST fetches the column as the type of its first argument, so the cast keeps that type
    // equal to the int declared for "plants".
    QTEST(int(params.capacity.size()), "plants");
    QCOMPARE(params.cost.size(), params.capacity.size());
    QTEST(params.writeValueFunction, "write");
    QTEST(params.valueFunctionFileName, "fileName");
}

// A row holds the complete file content, as some cases are not derived from small.xml, and the
// exact message expected. Messages name the element by its path, such as grid/Nx, so renaming a
// section or element changes them.
void tst_params::refusesFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("not XML") << QByteArray("<a><b></a>") << "XML content can't be read.";
    QTest::newRow("empty") << QByteArray() << "XML content can't be read.";
    QTest::newRow("missing tag") << smallParameters({{"<Nx>5</Nx>", ""}}) << "Missing element grid/Nx.";
    // Element names are case-sensitive: <cfl> is just an unknown element, and CFL counts as
    // missing.
    QTest::newRow("misspelt tag") << smallParameters({{"<CFL>0.5</CFL>", "<cfl>0.5</cfl>"}})
                                  << "Missing element solver/CFL.";
    // Both tags are renamed to keep the XML well formed. A missing section is reported through the
    // element wanted from it, not by the section's own name.
    QTest::newRow("missing section") << smallParameters(
                                            {{"<utility>", "<utilities>"}, {"</utility>", "</utilities>"}})
                                     << "Missing element utility/elasticityOfTheUtilityFunction.";
    QTest::newRow("no power array") << smallParameters({{"<powerArray>", "<!--"}, {"</powerArray>", "-->"}})
                                    << "Missing element powerArray.";
    QTest::newRow("fraction for a whole number") << smallParameters({{"<Nx>5</Nx>", "<Nx>0.5</Nx>"}})
                                                 << "Element grid/Nx: \"0.5\" is not a whole number.";
    QTest::newRow("text for a number") << smallParameters({{"<theta>0</theta>", "<theta>half</theta>"}})
                                       << "Element solver/theta: \"half\" is not a finite number.";
    // An element that is present but empty is a bad number, with "" quoted, and not a missing
    // element.
    QTest::newRow("empty number") << smallParameters({{"<taxRate>10</taxRate>", "<taxRate/>"}})
                                  << "Element tax/taxRate: \"\" is not a finite number.";
    QTest::newRow("infinite number") << smallParameters(
                                            {{"<spotMax>100</spotMax>", "<spotMax>inf</spotMax>"}})
                                     << "Element grid/spotMax: \"inf\" is not a finite number.";
    // The whole text has to be a number; a leading 30 does not excuse the unit after it.
    QTest::newRow("bad plant value")
        << smallParameters({{"<cost>30</cost>", "<cost>30 EUR</cost>"}})
        << "Element powerArray/powerPlant/cost: \"30 EUR\" is not a finite number.";
    // Model names are matched with their case. EXP_OU2 is in the list because the reader knows it;
    // it is checkParams that refuses it later.
    QTest::newRow("unknown spot model")
        << smallParameters({{">EXP_OU<", ">exp_ou<"}})
        << "Element spot/spotModel: \"exp_ou\" is not one of EXP_OU, EXP_OU2, "
           "EXP_CIR, EXP_OUVG.";
    // A long value is quoted by its first 40 characters and its length.
    QTest::newRow("long whole number")
        << smallParameters({{"<Nx>5</Nx>", "<Nx>" + QString(100000, '7') + "</Nx>"}})
        << "Element grid/Nx: \"" + QString(40, '7') + QChar(0x2026) +
               "\" (100000 characters) is not a whole number.";
    // 41 characters is the shortest text that gets cut: 40 are quoted, then the ellipsis character
    // (0x2026) and the full length. The next row, at 40, is quoted whole and without a length.
    QTest::newRow("long plant value")
        << smallParameters({{"<cost>30</cost>", "<cost>" + QString(41, 'x') + "</cost>"}})
        << "Element powerArray/powerPlant/cost: \"" + QString(40, 'x') + QChar(0x2026) +
               "\" (41 characters) is not a finite number.";
    QTest::newRow("40 characters quoted whole")
        << smallParameters({{"<theta>0</theta>", "<theta>" + QString(40, 'x') + "</theta>"}})
        << "Element solver/theta: \"" + QString(40, 'x') + "\" is not a finite number.";
    QTest::newRow("EXP_OUVG without its numbers")
        << smallParameters({{">EXP_OU<", ">EXP_OUVG<"}}) << "Missing element spot/vgAdditionalDriftM.";
    // The DOM parser recurses per level: 25,000 levels overflow its stack, 33 are refused before it.
    QTest::newRow("nested 25000 deep") << nested(25000) << "XML content can't be read.";
    // 33 is the first depth refused, one more than nestingWithinTheLimit reads. The message is the
    // one for malformed XML.
    QTest::newRow("nested 33 deep") << nested(33) << "XML content can't be read.";
}

void tst_params::refusesFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    // An edit that did not apply would also be refused, as text that is not XML. Ruling it out
    // first shows the cause plainly and keeps such a row from passing by accident.
    QVERIFY(!text.startsWith("edit not applicable"));
    KelvaraParams params;
    QString error;
    QVERIFY(!readText(text, params, &error));
    QCOMPARE(error, message);
}

void tst_params::nestingWithinTheLimit()
{
    // 32 levels (the small file's own are 4) are read; the unknown nesting is passed over.
    KelvaraParams params;
    QString error;
    // <grid> lies at level 2, below the root, so 30 levels inside it reach 2 + 30 = 32, the
    // deepest nesting still read.
    const QByteArray deep = nested(30).replace("<a>", "<x>").replace("</a>", "</x>");
    QVERIFY2(readText(smallParameters({{"<grid>", "<grid>" + QString::fromUtf8(deep)}}), params, &error),
             qPrintable(error));
    QCOMPARE(params.Nx, 5);
}

// A target may be new or an existing regular file, which the run replaces. Anything that is not a
// regular file, or that is the parameter file under whatever name, is refused before the run
// starts.
void tst_params::valueFunctionFileTargets()
{
    KelvaraParams params;
    QString error;
    QVERIFY(readText(smallParameters(), params, &error));
    const QString parameterFile = dir.filePath("targets.xml");
    // The parameter file has to exist on disk under its own path, since the cases below compare
    // the target with it, once through a link.
    QVERIFY(writeFile(parameterFile, smallParameters()));

    params.valueFunctionFileName = dir.filePath("new.vf");
    QVERIFY2(checkValueFunctionFile(parameterFile, params, &error), qPrintable(error));
    QVERIFY(writeFile(params.valueFunctionFileName, "an older file"));
    QVERIFY2(checkValueFunctionFile(parameterFile, params, &error), qPrintable(error));

    // Opening a FIFO for writing normally blocks until a reader appears, so a check that opened
    // its target could hang on this case.
    const QString fifo = dir.filePath("fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList refused{"/dev/null", fifo, parameterFile, dir.filePath("link.xml")};
    // On Unix this makes a symbolic link. Its path differs from the parameter file's, so comparing
    // the names would not be enough to find that both are one file.
    QVERIFY(QFile::link(parameterFile, dir.filePath("link.xml")));
    // Matched to refused by index, so the two lists have to keep the same order and length. The
    // messages quote the name as it was given, link.xml and not the file it points to.
    const QStringList messages{
        "Element simulation/valueFunctionFileName: \"/dev/null\" is not a regular file (a device, a FIFO or "
        "a "
        "socket); name a regular file.",
        "Element simulation/valueFunctionFileName: \"" + fifo +
            "\" is not a regular file (a device, a FIFO or a socket); name a regular file.",
        "Element simulation/valueFunctionFileName: \"" + parameterFile + "\" is the parameter file itself.",
        "Element simulation/valueFunctionFileName: \"" + dir.filePath("link.xml") +
            "\" is the parameter file itself."};
    for (int i = 0; i < refused.size(); ++i) {
        params.valueFunctionFileName = refused.at(i);
        QVERIFY2(!checkValueFunctionFile(parameterFile, params, &error), qPrintable(refused.at(i)));
        QCOMPARE(error, messages.at(i));
    }
    // Not written at all: nothing to refuse.
    params.writeValueFunction = false;
    // The name is still link.xml from the last pass of the loop, refused a moment ago, so the
    // write flag alone makes the difference.
    QVERIFY(checkValueFunctionFile(parameterFile, params, &error));
}

// readFile must fill the caller's record only when the whole file is good. The values set here
// differ from those of small.xml (Nx 5, two plants), so a partial overwrite would show.
void tst_params::failureLeavesTheRecord()
{
    KelvaraParams params;
    params.Nx = 42;
    params.capacity << 1.0;
    QString error;
    QVERIFY(!readFile(dir.filePath("missing.xml"), params, &error));
    QCOMPARE(error, QStringLiteral("XML document can't be opened."));
    // Only Ny is bad: Nx and the plants of this file are readable, and still none of them may
    // reach the record.
    QVERIFY(!readText(smallParameters({{"<Ny>4</Ny>", "<Ny>x</Ny>"}}), params, &error));
    QCOMPARE(params.Nx, 42);
    QCOMPARE(params.capacity.size(), 1);
}

// The rows here are files that readFile accepts and checkParams refuses: each value is well
// formed, but out of range or in conflict with another. The messages quote the values, so the
// numbers of small.xml appear in several of them.
void tst_params::checks_data()
{
    QTest::addColumn<QVector<Edit>>("edits");
    QTest::addColumn<QString>("message");

    // The spacing of an axis is its range over the number of points minus one, as
    // gridBoundsAtSixDigits shows, so a single point would divide by zero.
    QTest::newRow("one emission point") << QVector<Edit>{{"<Nx>5</Nx>", "<Nx>1</Nx>"}}
                                        << "Element grid/Nx: 1 points; each grid dimension needs at least 2.";
    QTest::newRow("no spot points") << QVector<Edit>{{"<Ny>4</Ny>", "<Ny>0</Ny>"}}
                                    << "Element grid/Ny: 0 points; each grid dimension needs at least 2.";
    // The minimum in small.xml is 0, so this makes both bounds equal: the minimum must be strictly
    // below the maximum.
    QTest::newRow("empty emission range")
        << QVector<Edit>{{"<emissionMax>40</emissionMax>", "<emissionMax>0</emissionMax>"}}
        << "Element grid/emissionMin (0) must be below grid/emissionMax (0) at 6 significant digits.";
    // The bounds differ as doubles, but the grid uses them at 6 significant digits, where both
    // become 1. The comparison has to be made on the rounded values.
    QTest::newRow("range lost at six digits")
        << QVector<Edit>{{"<spotMin>10</spotMin>", "<spotMin>1.0000001</spotMin>"},
                         {"<spotMax>100</spotMax>", "<spotMax>1.0000002</spotMax>"}}
        << "Element grid/spotMin (1) must be below grid/spotMax (1) at 6 significant digits.";
    // A point has one coefficient for itself and one per neighbour, which gives 5 Nx Ny - 2 Nx - 2
    // Ny: 2500000000 - 200000 - 10000 = 2499790000. That is beyond a 32-bit int, so the count
    // needs wider arithmetic. The next row gives 270000000 - 20000 - 10800 = 269969200, only
    // slightly above the limit.
    QTest::newRow("too many points")
        << QVector<Edit>{{"<Nx>5</Nx>", "<Nx>100000</Nx>"}, {"<Ny>4</Ny>", "<Ny>5000</Ny>"}}
        << "The grid of 100000 x 5000 points is too large: its sparse matrix would hold 2499790000 "
           "coefficients, at most 268435452 fit (about 53.6 million points).";
    // 54 million points: the coefficients would need more than the 2^31 bytes a QVector holds.
    QTest::newRow("above the array limit")
        << QVector<Edit>{{"<Nx>5</Nx>", "<Nx>10000</Nx>"}, {"<Ny>4</Ny>", "<Ny>5400</Ny>"}}
        << "The grid of 10000 x 5400 points is too large: its sparse matrix would hold 269969200 "
           "coefficients, at most 268435452 fit (about 53.6 million points).";
    // Reading succeeds although the first plant lost its cost; the lists now have 2, 1 and 2
    // entries, and the remaining cost could no longer be matched to its plant.
    QTest::newRow("a plant without cost")
        << QVector<Edit>{{"<cost>30</cost>", ""}}
        << "Element powerArray: the power plants give 2 capacity, 1 cost and 2 "
           "emissionRate values; each powerPlant needs one of each.";
    QTest::newRow("negative spot scale")
        << QVector<Edit>{{"<spotScale>40</spotScale>", "<spotScale>-1</spotScale>"}}
        << "Element spot/spotScale: -1 is not positive; the spot scale must be.";
    QTest::newRow("spot scale 0") << QVector<Edit>{{"<spotScale>40</spotScale>", "<spotScale>0</spotScale>"}}
                                  << "Element spot/spotScale: 0 is not positive; the spot scale must be.";
    QTest::newRow("negative spot minimum")
        << QVector<Edit>{{"<spotMin>10</spotMin>", "<spotMin>-1</spotMin>"}}
        << "Element grid/spotMin: -1 is negative; spot prices are not.";
    // 0 is not negative, so it passes the sign test of the row above and is caught by evaluating
    // the model's drift at the lowest spot price of the grid.
    QTest::newRow("spot minimum 0")
        << QVector<Edit>{{"<spotMin>10</spotMin>", "<spotMin>0</spotMin>"}}
        << "Element grid/spotMin: the spot model (spotScale 40, volatility 0.05, meanParameter 0.2, "
           "meanReversion 0.05) has a non-finite drift at the spot price 0 of the grid.";
    // 1e200 is a finite number and reads well; the overflow appears only once the drift is
    // computed. The message blames the volatility here, and spotMin in the row above, though both
    // come from a non-finite drift.
    QTest::newRow("overflowing volatility")
        << QVector<Edit>{{"<volatility>0.05</volatility>", "<volatility>1e200</volatility>"}}
        << "Element spot/volatility: the spot model (spotScale 40, volatility 1e+200, meanParameter 0.2, "
           "meanReversion 0.05) has a non-finite drift at the spot price 10 of the grid.";
    // The reader stores this model without complaint, so this check is what keeps it from the
    // solver.
    QTest::newRow("EXP_OU2") << QVector<Edit>{{">EXP_OU<", ">EXP_OU2<"}}
                             << "Element spot/spotModel: EXP_OU2 is not supported by kelvaraHJB2D (its model "
                                "needs the state {S, X}, the schemes give it S only); use EXP_OU, EXP_CIR or "
                                "EXP_OUVG.";
    QTest::newRow("elasticity 0")
        << QVector<Edit>{{"<elasticityOfTheUtilityFunction>0.001<", "<elasticityOfTheUtilityFunction>0<"}}
        << "Element utility/elasticityOfTheUtilityFunction: 0; the indifference price needs an elasticity "
           "that is not 0.";
    QTest::newRow("theta above 1") << QVector<Edit>{{"<theta>0</theta>", "<theta>10</theta>"}}
                                   << "Element solver/theta: 10 is outside [0, 1] (0 fully implicit, 1 fully "
                                      "explicit).";
    QTest::newRow("negative theta") << QVector<Edit>{{"<theta>0</theta>", "<theta>-0.5</theta>"}}
                                    << "Element solver/theta: -0.5 is outside [0, 1] (0 fully implicit, 1 "
                                       "fully explicit).";
    QTest::newRow("negative elasticity")
        << QVector<Edit>{{"<elasticityOfTheUtilityFunction>0.001<", "<elasticityOfTheUtilityFunction>-0.001<"}}
        << "Element utility/elasticityOfTheUtilityFunction: -0.001 is negative; the elasticity (the risk "
           "aversion of the exponential utility) must be above 0.";
    // small.xml has theta 0, for which the CFL number is not held to this rule. Theta must be
    // raised as well for the refusal to appear.
    QTest::newRow("CFL 0 with theta above 0")
        << QVector<Edit>{{"<theta>0</theta>", "<theta>0.5</theta>"}, {"<CFL>0.5</CFL>", "<CFL>0</CFL>"}}
        << "Element solver/CFL: 0 is not positive; with theta above 0 the time step is the CFL number over "
           "the grid's stability rate, so the CFL number must be above 0.";
    QTest::newRow("negative CFL")
        << QVector<Edit>{{"<theta>0</theta>", "<theta>1</theta>"}, {"<CFL>0.5</CFL>", "<CFL>-2</CFL>"}}
        << "Element solver/CFL: -2 is not positive; with theta above 0 the time step is the CFL number over "
           "the grid's stability rate, so the CFL number must be above 0.";
    QTest::newRow("time step 0") << QVector<Edit>{{"<timeStep>3<", "<timeStep>0<"}}
                                 << "Element solver/timeStep: 0 is not positive; the time step must be at "
                                    "least 1 hour.";
    // With theta above 0 the step comes from the CFL number, yet timeStep must be positive all the
    // same.
    QTest::newRow("negative time step")
        << QVector<Edit>{{"<theta>0</theta>", "<theta>0.5</theta>"}, {"<timeStep>3<", "<timeStep>-3<"}}
        << "Element solver/timeStep: -3 is not positive; the time step must be at least 1 hour.";
    // exp(1 x 20 x 40) = exp(800) overflows at the largest emission.
    QTest::newRow("initial condition not finite")
        << QVector<Edit>{{"<elasticityOfTheUtilityFunction>0.001<", "<elasticityOfTheUtilityFunction>1<"},
                         {"<taxRate>10<", "<taxRate>20<"}}
        << "Elements utility/elasticityOfTheUtilityFunction (1), tax/taxRate (20) and grid/emissionMax (40): "
           "the initial condition exp(elasticity x taxRate x emission) is not finite at the emission 40 of "
           "the grid; the product of the three must stay below 709.78.";
    // 0 is the value in small.xml and means no limit, so the refusal begins at -1.
    QTest::newRow("negative step limit")
        << QVector<Edit>{{"<maximumNumberOfTimeSteps>0<", "<maximumNumberOfTimeSteps>-1<"}}
        << "Element solver/maximumNumberOfTimeSteps: -1 is negative (0 means no limit).";
    // Local midnight of this day lies before 1970-01-01 00:00:00 UTC in every time zone, so the
    // row does not depend on the zone of the machine.
    QTest::newRow("start before 1970")
        << QVector<Edit>{{"Mon Jan 2 2012", "Wed Dec 31 1969"}}
        << "Element referencePeriod/startDate: \"Wed Dec 31 1969\" at \"00:00:00\" is outside the dates "
           "the reference period can count (1970-01-01 00:00:00 to 2106-02-07 06:28:14 UTC, read in local "
           "time).";
    // The last second accepted is 2^32 - 2 seconds after the start of 1970. Even 14 hours ahead of
    // UTC, local midnight of February 8 is 10:00 UTC on February 7, past that limit, so this row
    // holds in every zone too.
    QTest::newRow("end after 2106-02-07")
        << QVector<Edit>{{"Tue Jan 3 2012", "Mon Feb 8 2106"}}
        << "Element referencePeriod/endDate: \"Mon Feb 8 2106\" at \"00:00:00\" is outside the dates the "
           "reference period can count (1970-01-01 00:00:00 to 2106-02-07 06:28:14 UTC, read in local "
           "time).";
    QTest::newRow("bad date")
        << QVector<Edit>{{"Tue Jan 3 2012", "2012-01-03"}}
        << "Element referencePeriod/endDate: \"2012-01-03\" is not a date such as \"Mon Jan 2 "
           "2012\".";
    QTest::newRow("long bad date") << QVector<Edit>{{"Tue Jan 3 2012", QString(5000, 'x')}}
                                   << "Element referencePeriod/endDate: \"" + QString(40, 'x') +
                                          QChar(0x2026) +
                                          "\" (5000 characters) is not a date such as \"Mon Jan 2 2012\".";
    QTest::newRow("bad hour") << QVector<Edit>{{"<startHour>00:00:00", "<startHour>25:00:00"}}
                              << "Element referencePeriod/startHour: \"25:00:00\" is not an hour such as "
                                 "\"14:00:00\".";
    // Only the end date moves, to the day before the start on January 2; both dates are valid by
    // themselves.
    QTest::newRow("ends before it starts")
        << QVector<Edit>{{"Tue Jan 3 2012", "Sun Jan 1 2012"}}
        << "The reference period ends (Sun Jan 1 2012 00:00:00) before it starts "
           "(Mon Jan 2 2012 00:00:00).";
}

void tst_params::checks()
{
    QFETCH(QVector<Edit>, edits);
    QFETCH(QString, message);
    KelvaraParams params;
    QString error;
    // The file must read without error first, so that the refusal below is the work of checkParams
    // alone.
    QVERIFY2(readText(smallParameters(edits), params, &error), qPrintable(error));
    QVERIFY(!checkParams(params, &error));
    QCOMPARE(error, message);
}

void tst_params::solverTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::newRow("CG") << "CG"
                        << "kelvaraSparseSystemSolverSparskitCG";
    QTest::newRow("BGSTAB") << "BGSTAB"
                            << "kelvaraSparseSystemSolverSparskitBGSTAB";
    QTest::newRow("Jacobi") << "Jacobi"
                            << "kelvaraSparseSystemSolverJacobi";
    QTest::newRow("GaussSeidel") << "GaussSeidel"
                                 << "kelvaraSparseSystemSolverGaussSeidel";
    QTest::newRow("GMRES") << "GMRES"
                           << "kelvaraSparseSystemSolverSparskitGMRES";
    QTest::newRow("gmres") << "gmres"
                           << "kelvaraSparseSystemSolverSparskitGMRES";
    // This row shows that the lookup heeds case: "cg" does not find CG but falls back to GMRES.
    // The "gmres" row above gets its expected type by the same fallback, not by a match, and an
    // empty name does so as well. No error is raised for an unknown name.
    QTest::newRow("cg") << "cg"
                        << "kelvaraSparseSystemSolverSparskitGMRES";
    QTest::newRow("empty") << ""
                           << "kelvaraSparseSystemSolverSparskitGMRES";
}

void tst_params::solverTable()
{
    QFETCH(QString, text);
    QTEST(linearSolverType(text), "type");
}

// buildGrid is called on a hand-filled record, without checkParams, which would refuse the
// negative spotMin used here.
void tst_params::gridBoundsAtSixDigits()
{
    KelvaraParams params;
    // Seven digits, so rounding to six shows: 0.1234567 becomes 0.123457 and 1.234567e6 becomes
    // 1.23457e6.
    params.emissionMin = 0.1234567;
    params.emissionMax = 1.234567e6;
    params.Nx = 3;
    params.spotMin = -2.0;
    params.spotMax = 2.0;
    params.Ny = 5;
    kelvaraStructuredGrid grid;
    buildGrid(params, grid);
    QCOMPARE(grid.numberOfDimensions(), 2);
    QCOMPARE(grid.dimensionName(0), QStringLiteral("Emission"));
    QCOMPARE(grid.dimensionName(1), QStringLiteral("Spot"));
    QCOMPARE(grid.numberOfPoints(0), 3LL);
    QCOMPARE(grid.numberOfPoints(1), 5LL);
    // QCOMPARE allows doubles a relative difference of about 1e-12, far less than the 2e-6 or so
    // between the rounded and the unrounded bound.
    QCOMPARE(grid.coordinate(0, 0), 0.123457);
    QCOMPARE(grid.coordinate(0, 2), 0.123457 + 2.0 * ((1.23457e6 - 0.123457) / 2.0));
    // The spacing is (2 - (-2)) / 4 = 1, so the point of index 3 is at -2 + 3 = 1.
    QCOMPARE(grid.coordinate(1, 3), 1.0);
}

void tst_params::sparseMatrixOfThreeByTwo()
{
    KelvaraParams params;
    params.emissionMax = 1.0;
    params.Nx = 3;
    params.spotMax = 1.0;
    params.Ny = 2;
    kelvaraStructuredGrid grid;
    buildGrid(params, grid);
    // The create functions return objects that the caller owns, hence the unique_ptr here and
    // below.
    std::unique_ptr<kelvaraSparseMatrix> matrix(createSparseMatrix(&grid));
    QCOMPARE(matrix->lineNumber(), 6);
    // 6 points, each with itself, plus two coefficients per pair of neighbours: 4 pairs along
    // emission and 3 along spot give 6 + 2 x 7 = 20.
    QCOMPARE(matrix->nonZeroCoefficientsNumber(), 20);
    // Ids run along emission first, so points 1 and 4 are the middle ones with two emission
    // neighbours; the other four are corners. The counts add up to the 20 above.
    const QVector<int> expectedCounts{3, 4, 3, 3, 4, 3};
    for (int line = 0; line < 6; ++line)
        QCOMPARE(matrix->lineId(line + 1) - matrix->lineId(line), expectedCounts[line]);
    // Row 1 (point (1, 0)): itself, its two emission neighbours and the spot neighbour 4.
    QVector<int> row1;
    // The coefficients of a line occupy the slots from lineId(line) up to, but not including,
    // lineId(line + 1). For the last line this reads an entry past it, so there is one lineId more
    // than there are lines.
    for (int slot = matrix->lineId(1); slot < matrix->lineId(2); ++slot)
        row1 << matrix->columnId(slot);
    QCOMPARE(row1, QVector<int>({0, 1, 2, 4}));

    std::unique_ptr<moxContainerVector<double>> vector(createHJBVector(&grid));
    QCOMPARE(vector->count(), 6LL);
    QCOMPARE(vector->at(5), 0.0);
    // With only 2 spot points, every point lies on a spot boundary: none is inside and all 6 are
    // on the boundary.
    std::unique_ptr<moxContainerVector<QVector<long long>>> inside(
        createGridIndexes(&grid, QStringLiteral("Inside"), 0, 0));
    QCOMPARE(inside->count(), 0LL);
    std::unique_ptr<moxContainerVector<QVector<long long>>> boundary(
        createGridIndexes(&grid, QStringLiteral("All boundaries"), 0, 0));
    QCOMPARE(boundary->count(), 6LL);
    // A name that is no known region is not an error: it yields points as well, here all 6.
    std::unique_ptr<moxContainerVector<QVector<long long>>> all(
        createGridIndexes(&grid, QStringLiteral("x"), 0, 0));
    QCOMPARE(all->count(), 6LL);
}

void tst_params::stencilPatternOfGrids_data()
{
    QTest::addColumn<QVector<long long>>("sizes");
    // The smallest case: no neighbours at all, so a single line with one coefficient.
    QTest::newRow("one point") << QVector<long long>{1};
    QTest::newRow("line") << QVector<long long>{4};
    QTest::newRow("3 x 2") << QVector<long long>{3, 2};
    QTest::newRow("1 x 5") << QVector<long long>{1, 5};
    QTest::newRow("5 x 1") << QVector<long long>{5, 1};
    // An axis of one point adds no neighbours. Here 12 points, 9 pairs along the first axis and 8
    // along the third give 12 + 2 x 17 = 46 coefficients.
    QTest::newRow("4 x 1 x 3") << QVector<long long>{4, 1, 3};
    QTest::newRow("2 x 3 x 2") << QVector<long long>{2, 3, 2};
    // Rows enough for the matrix to be filled in parts by several threads.
    QTest::newRow("200 x 170") << QVector<long long>{200, 170};
    // 42000 rows, with a third axis, so that a point inside has 7 coefficients where the grid
    // above has 5.
    QTest::newRow("40 x 30 x 35") << QVector<long long>{40, 30, 35};
}

// Each point in the order of the grid's list of all points, with its neighbours along every axis, by
// id: the pattern as the list of points and pointId give it, and the lines of the matrix built from it.
void tst_params::stencilPatternOfGrids()
{
    QFETCH(QVector<long long>, sizes);
    kelvaraStructuredGrid grid;
    // Only the numbers of points are set, not the bounds: the pattern follows from the sizes
    // alone.
    grid.setNumberOfDimensions(sizes.size());
    for (int j = 0; j < sizes.size(); ++j)
        grid.setNumberOfPoints(j, sizes[j]);
    QVector<long long> expectedCounts;
    QVector<long long> expectedColumns;
    const moxContainerVector<QVector<long long>> points = grid.indexes(kelvaraStructuredGrid::AllPoints);
    for (long long r = 0; r < points.count(); ++r) {
        QVector<long long> row{grid.pointId(points.at(r))};
        for (int j = 0; j < sizes.size(); ++j) {
            for (long long step : {-1LL, 1LL}) {
                QVector<long long> neighbour = points.at(r);
                neighbour[j] += step;
                // A neighbour beyond either end of the axis is left out, not wrapped round to the
                // other side.
                if (neighbour[j] >= 0 && neighbour[j] < sizes[j])
                    row << grid.pointId(neighbour);
            }
        }
        // Columns are expected in ascending order within a row, while the loop collects the point
        // first and then its neighbours axis by axis. For point 1 of the 3 x 2 grid, 1, 0, 2, 4
        // becomes 0, 1, 2, 4.
        std::sort(row.begin(), row.end());
        expectedCounts << row.size();
        // Appending a QVector adds its elements, so the columns of all rows form one flat list,
        // divided by expectedCounts.
        expectedColumns << row;
    }
    QVector<long long> counts;
    QVector<long long> columns;
    QVERIFY(kelvaraStencilPattern(grid, counts, columns));
    QCOMPARE(counts, expectedCounts);
    QCOMPARE(columns, expectedColumns);

    std::unique_ptr<kelvaraSparseMatrix> matrix(createSparseMatrix(&grid));
    QVERIFY(matrix);
    QCOMPARE(matrix->lineNumber(), int(points.count()));
    // This has to hold before the loop below, which takes expectedColumns by a running slot and
    // relies on both having the same total.
    QCOMPARE(matrix->nonZeroCoefficientsNumber(), int(expectedColumns.size()));
    long long slot = 0;
    // The flag ends both loops at the first difference, so slot does not run on once a line length
    // or column disagrees.
    bool same = matrix->lineId(0) == 0;
    for (int line = 0; same && line < matrix->lineNumber(); ++line) {
        same = matrix->lineId(line + 1) - matrix->lineId(line) == expectedCounts[line];
        for (int k = matrix->lineId(line); same && k < matrix->lineId(line + 1); ++k)
            same = matrix->columnId(k) == expectedColumns[int(slot++)];
    }
    QVERIFY(same);
    // A new matrix has its pattern complete and every coefficient at 0; the values are filled in
    // later.
    QCOMPARE(matrix->coefficients(), moxContainerVector<double>(expectedColumns.size(), 0.0));
}

// The guiless main creates a QCoreApplication, so these tests need no display. They do need
// small.xml in the working directory, since smallParameters opens it by that relative name.
QTEST_GUILESS_MAIN(tst_params)
#include "tst_params.moc"
