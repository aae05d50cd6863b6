#ifndef KELVARAHJB2DSOLVER_P_H
#define KELVARAHJB2DSOLVER_P_H

#include "kelvaraHJB2DSolver.h"

#include <kelvaraCore/kelvaraData>
#include <kelvaraCore/kelvaraReferencePeriod>
#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>
#include <kelvaraHJB/kelvaraHJBAbstractBoundaryConditions>
#include <kelvaraHJB/kelvaraHJBAbstractDiscreteScheme>
#include <kelvaraHJB/kelvaraHJBAbstractInitialConditions>
#include <kelvaraHJB/kelvaraHJBAbstractTimeStepCalculation>
#include <kelvaraHJB/kelvaraSparseMatrix>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraModelProductElec/Control>
#include <kelvaraModelProductElec/Emission>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <kelvaraModelProductElec/Wealth>
#include <kelvaraModelSpot/Spot>
#include <kelvaraPlants/PowerArray>
#include <kelvaraPlants/PowerPlant>

#include <memory>
#include <vector>

class kelvaraHJB2DSolverPrivate
{
public:
    // Creates a process of the type and checks its interface; null with the error set.
    template <class Interface>
    std::unique_ptr<Interface> create(const QString &type, const char *interfaceName);
    bool updated(moxAbstractProcess *process, const QString &type);
    bool assemble(bool boundary);
    void listPoints();
    void implicitSystem();

    QString error;
    bool fileFailed = false;
    bool stepLines = true;

    // Models, in the order they are built; the bundle and the processes point at them.
    std::unique_ptr<Spot> spot;
    std::unique_ptr<Utility> utility;
    std::vector<PowerPlant> plants;
    std::unique_ptr<PowerArray> power;
    std::unique_ptr<Emission> emission;
    std::unique_ptr<Wealth> wealth;
    std::unique_ptr<Tax> tax;
    std::unique_ptr<Control> control;
    kelvaraData data;

    kelvaraStructuredGrid grid;
    kelvaraReferencePeriod period;

    std::unique_ptr<moxContainerVector<double>> valueFunction;
    std::unique_ptr<moxContainerVector<double>> contributionRhsVector;
    std::unique_ptr<moxContainerVector<double>> explicitPart;
    std::unique_ptr<moxContainerVector<double>> rightHandSide;
    std::unique_ptr<moxContainerVector<double>> leftHandSide;
    moxContainerVector<double> initialValueFunction;
    std::unique_ptr<kelvaraSparseMatrix> systemMatrix;
    std::unique_ptr<kelvaraSparseMatrix> implicitMatrix;
    std::unique_ptr<moxContainerVector<QVector<long long>>> insideIndexes;
    std::unique_ptr<moxContainerVector<QVector<long long>>> boundaryIndexes;

    std::unique_ptr<kelvaraHJBAbstractTimeStepCalculation> timeStepCalculation;
    std::unique_ptr<kelvaraHJBAbstractInitialConditions> initialConditions;
    std::unique_ptr<kelvaraHJBAbstractBoundaryConditions> boundaryConditions;
    std::unique_ptr<kelvaraHJBAbstractDiscreteScheme> insideScheme;
    std::unique_ptr<kelvaraHJBAbstractDiscreteScheme> boundaryScheme;
    std::unique_ptr<kelvaraAbstractSparseSystemSolver> solver;
    QString solverType;
    const QString insideSchemeType = QStringLiteral("kelvaraHJB2DDiscreteSchemePosCenter");
    const QString boundarySchemeType = QStringLiteral("kelvaraHJB2DDiscreteSchemePosBoundaryNeumann");

    double dt = 0.0;
    int nT = 0;
    double theta = 0.0;
    double tolerance = 0.0;
    int numberOfPolicyIterations = 0;
    double explicitWeight = 0.0;
    double implicitWeight = 0.0;
    long long N = 0;

    kelvaraHJB2DSolver::Timings timings;

    // The boundary list's point ids, sorted and once each, and whether the two lists cover the grid:
    // then the interior scheme, which writes the implicit step's rows of its points, leaves only these
    // to the pass over the rows. leftIsU: L holds U's values (the last solve's result).
    std::vector<int> boundaryPoints;
    bool listsCoverGrid = false;
    bool leftIsU = false;

    // Slot of each diagonal entry of the implicit matrix, for the structure with this stamp.
    std::vector<int> diagonalSlots;
    quint64 diagonalStamp = 0;
    bool diagonalComplete = false;
};

#endif
