#ifndef KELVARAPARAMS_H
#define KELVARAPARAMS_H

// Every input of one run of the console HJB solver, as read from its XML parameter file.
// Each field starts at zero or empty; readFile() fills them and says what was wrong with the file.

#include <QString>
#include <QVector>

struct KelvaraParams
{
    QString startDate;
    QString startHour;
    QString endDate;
    QString endHour;
    QString unitOfTime;

    int spotModel = 0;
    double spotScale = 0.0;
    double volatility = 0.0;
    double meanParameter = 0.0;
    double meanReversion = 0.0;
    double vgAdditionalDriftM = 0.0;
    double vgGammaShapeKappa = 0.0;
    double vgBrownianDriftCoefTheta = 0.0;

    double elasticityOfTheUtilityFunction = 0.0;
    double initialEmission = 0.0;
    double initialAllocation = 0.0;
    double taxRate = 0.0;
    double q_otc = 0.0;
    double p_otc = 0.0;
    double initialWealth = 0.0;

    QVector<double> capacity;
    QVector<double> cost;
    QVector<double> emissionRate;

    QString linearSolver;
    double CFL = 0.0;
    double theta = 0.0;
    double tolerance = 0.0;
    int numberOfPolicyIterations = 0;

    double emissionMin = 0.0;
    double emissionMax = 0.0;
    int Nx = 0;
    double spotMin = 0.0;
    double spotMax = 0.0;
    int Ny = 0;

    int maximumNumberOfTimeSteps = 0;
    int timeStep = 0;

    bool writeValueFunction = false;
    QString valueFunctionFileName;
};

// Reads the parameter file into params. False with a message in error (the file cannot be opened or
// parsed or is nested deeper than 32 elements, a required element is missing, a number is malformed,
// the spot model is unknown); the record is then left as it was.
bool readFile(const QString &fileName, KelvaraParams &params, QString *error = nullptr);

// Checks every value that the models, the grid, the processes and the indifference price would refuse
// before anything is built; false with a message naming the element.
bool checkParams(const KelvaraParams &params, QString *error);

// Refuses a value-function file that names an existing device, FIFO or socket, or the parameter file.
bool checkValueFunctionFile(const QString &parameterFile, const KelvaraParams &params, QString *error);

// The sparse solver process type that the linearSolver text selects (GMRES for any other text).
QString linearSolverType(const QString &linearSolver);

#endif
