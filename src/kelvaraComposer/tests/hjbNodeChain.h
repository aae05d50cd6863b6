#ifndef HJBNODECHAIN_H
#define HJBNODECHAIN_H

// The HJB time loop of the composition built from the application nodes and run node by node in the
// composition's order (the two while loops stand as C++ loops, the loop ports as containers the
// chain carries), over the models, grid and time step of a console solver that was set up. Shared by
// the composed-run test and bench/composerhjb.

#include "nodeTestFixtures.h"

#include <kelvaraHJB2DSolver.h>

#include <kelvaraComposer/kelvaraComposerMetaTypes.h>
#include <kelvaraComposer/kelvaraComposerNodeHJBBoundaryConditions>
#include <kelvaraComposer/kelvaraComposerNodeHJBDiscreteScheme>
#include <kelvaraComposer/kelvaraComposerNodeHJBInitialConditions>
#include <kelvaraComposer/kelvaraComposerNodeHJBPolicyIterationStopCriterium>
#include <kelvaraComposer/kelvaraComposerNodeHJBSparseMatrixBuilderSolver>
#include <kelvaraComposer/kelvaraComposerNodeHJBVectorBuilder>
#include <kelvaraComposer/kelvaraComposerNodeHJBVectorBuilderRHS>
#include <kelvaraComposer/kelvaraComposerNodeHJBWriteValueFunction>
#include <kelvaraComposer/kelvaraComposerNodeSparseMatrixBuilder>
#include <kelvaraComposer/kelvaraComposerNodeSparseSystemSolver>
#include <kelvaraComposer/kelvaraComposerNodeStructuredGridIndexes>

#include <QElapsedTimer>

#include <algorithm>
#include <cstring>
#include <functional>

class hjbNodeChain
{
public:
    struct Split
    {
        long long processes = 0; // run() of the process nodes (schemes, solver): their update() and setters
        long long computing = 0; // run() of the computing nodes
        long long rest = 0;      // the loop ports' copies and the stopping rule
        long long passes = 0;
    };

    // solverType: the implementation of the solver node; fileName, when given, gets the value function
    // through two writer nodes (time 0 before the loop, each step after it).
    hjbNodeChain(const kelvaraHJB2DSolver &driver, double theta, double tolerance, int passes,
                 const QString &solverType, const QString &fileName = QString())
        : m_grid(const_cast<kelvaraStructuredGrid *>(&driver.grid())),
          m_data(const_cast<kelvaraData *>(&driver.data())), m_theta(theta), m_tolerance(tolerance),
          m_passes(passes), m_dt(driver.timeStep()), m_steps(driver.numberOfTimeSteps()), m_fileName(fileName)
    {
        m_explicit = theta * m_dt;
        m_implicit = m_dt - theta * m_dt; // as the composition forms it
        build(solverType);
    }

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    const moxContainerVector<double> &valueFunction() const { return m_u; }
    const moxContainerVector<double> &initialValueFunction() const { return m_initial; }
    int numberOfTimeSteps() const { return m_steps; }
    const Split &split() const { return m_split; }

    // Initial conditions, boundary conditions and the first assembly.
    void start()
    {
        m_timed = false;
        run(m_vectorU);
        run(m_initialConditions);
        m_u = *outputVector<double>(&m_initialConditions, 0);
        m_initial = m_u;
        run(m_boundaryConditions);
        run(m_matrixBuilder);
        assemble();
        if (!m_fileName.isEmpty()) {
            *m_time = 0;
            run(m_writer);
        }
    }

    // One time step: the explicit part, then the policy passes.
    void step(int n)
    {
        m_timed = true;
        run(m_rhsExplicit, false);
        QElapsedTimer timer;
        timer.start();
        m_e = *outputVector<double>(&m_rhsExplicit, 0); // the time loop's port
        m_split.rest += timer.nsecsElapsed();
        double error = 0.0;
        for (int k = 0; k < m_passes && (k == 0 || error >= m_tolerance); ++k) {
            assemble();
            run(m_rhsImplicit, false);
            run(m_matrixBuilderSolver, false);
            run(m_solver, true);
            run(m_stop, false);
            timer.start();
            error = *output<double>(&m_stop, 0);
            // The policy loop's output port carries a copy of the solution.
            const moxContainerVector<double> *x = outputVector<double>(&m_solver, 0);
            std::memcpy(m_u.data(), &x->at(0), size_t(m_u.count()) * sizeof(double));
            m_split.rest += timer.nsecsElapsed();
            ++m_split.passes;
        }
        if (!m_fileName.isEmpty()) {
            *m_time = n + 1;
            run(m_writer, false);
        }
    }

private:
    void run(moxComposerNodeLeaf &node, bool process = false)
    {
        QElapsedTimer timer;
        timer.start();
        node.run();
        if (!m_timed)
            return;
        (process ? m_split.processes : m_split.computing) += timer.nsecsElapsed();
    }

    // A zero contribution vector, then the interior and boundary rows from the current U.
    void assemble()
    {
        run(m_vectorF, false);
        run(m_schemeInside, true);
        run(m_schemeBoundary, true);
    }

    void fail(const QString &message)
    {
        if (m_ok)
            m_error = message;
        m_ok = false;
    }

    void link(moxComposerNode &from, int output, moxComposerNode &to, int input)
    {
        if (!connectPorts(from.emitters().value(output), to.receivers().value(input)))
            fail(QStringLiteral("cannot connect %1 to %2").arg(from.type(), to.type()));
    }

    template <class Node> void implementation(Node &node, const QString &name)
    {
        if (!node.createProcess(name))
            fail(QStringLiteral("no process %1").arg(name));
    }

    void build(const QString &solverType)
    {
        // Grid, index lists, the value function's vector and the initial and boundary conditions.
        m_feedVectorU.feedPointer(0, m_grid);
        m_feedInside.feedPointer(0, m_grid);
        m_feedInside.feed(1, QStringLiteral("Inside"));
        m_feedBoundaries.feedPointer(0, m_grid);
        m_feedBoundaries.feed(1, QStringLiteral("All boundaries"));
        run(m_inside);
        run(m_boundaries);
        implementation(m_initialConditions, QStringLiteral("kelvaraHJB2DInitialConditionsExpUtility"));
        m_feedInitial.feedPointer(0, m_grid);
        link(m_vectorU, 0, m_initialConditions, 1);
        m_feedInitial.feedPointer(2, m_data);
        implementation(m_boundaryConditions, QStringLiteral("kelvaraHJB2DNeumannBoundaryConditions"));
        m_feedBoundary.feedPointer(1, m_grid);
        m_feedBoundary.feedPointer(2, m_data);
        m_feedMatrix.feedPointer(0, m_grid);
        m_feedVectorF.feedPointer(0, m_grid);
        // The two schemes on the matrix pattern and the zeroed contribution vector.
        implementation(m_schemeInside, QStringLiteral("kelvaraHJB2DDiscreteSchemePosCenter"));
        implementation(m_schemeBoundary, QStringLiteral("kelvaraHJB2DDiscreteSchemePosBoundaryNeumann"));
        for (kelvaraComposerNodeHJBDiscreteScheme *scheme : {&m_schemeInside, &m_schemeBoundary}) {
            tstFeeder &feed = scheme == &m_schemeInside ? m_feedSchemeInside : m_feedSchemeBoundary;
            link(m_matrixBuilder, 0, *scheme, 0);
            link(m_vectorF, 0, *scheme, 1);
            feed.feedPointer(2, m_grid);
            link(scheme == &m_schemeInside ? m_inside : m_boundaries, 0, *scheme, 3);
            feed.feedPointer(4, m_data);
            feed.feedVectorPointer(5, &m_u);
        }
        link(m_boundaryConditions, 0, m_schemeBoundary, 6);
        // U + theta dt (A U + F), then E + (dt - theta dt) F.
        link(m_matrixBuilder, 0, m_rhsExplicit, 0);
        m_feedRhsExplicit.feedVectorPointer(1, &m_u);
        m_feedRhsExplicit.feed(2, m_explicit);
        link(m_vectorF, 0, m_rhsExplicit, 3);
        m_feedRhsImplicit.feedVectorPointer(1, &m_e);
        m_feedRhsImplicit.feed(2, m_implicit);
        link(m_vectorF, 0, m_rhsImplicit, 3);
        // I - (dt - theta dt) A, the solve from U, the relative change.
        link(m_matrixBuilder, 0, m_matrixBuilderSolver, 0);
        m_feedMatrixBuilderSolver.feed(1, m_implicit);
        implementation(m_solver, solverType);
        link(m_matrixBuilderSolver, 0, m_solver, 0);
        m_feedSolver.feedVectorPointer(1, &m_u);
        link(m_rhsImplicit, 0, m_solver, 2);
        m_feedStop.feedVectorPointer(1, &m_u);
        link(m_solver, 0, m_stop, 2);
        if (!m_fileName.isEmpty()) {
            m_feedWriter.feed(0, m_fileName);
            m_feedWriter.feedPointer(1, m_grid);
            m_feedWriter.feedVectorPointer(2, &m_u);
            m_time = m_feedWriter.feed(3, 0LL);
            m_feedWriter.feed(4, (long long)m_steps);
        }
    }

    kelvaraStructuredGrid *m_grid;
    kelvaraData *m_data;
    double m_theta, m_tolerance;
    int m_passes;
    double m_dt;
    int m_steps;
    QString m_fileName;
    double m_explicit = 0.0, m_implicit = 0.0;
    bool m_ok = true;
    bool m_timed = false;
    QString m_error;
    Split m_split;
    long long *m_time = nullptr;
    moxContainerVector<double> m_u, m_e, m_initial;

    kelvaraComposerNodeStructuredGridIndexes m_inside, m_boundaries;
    kelvaraComposerNodeHJBVectorBuilder m_vectorU, m_vectorF;
    kelvaraComposerNodeHJBInitialConditions m_initialConditions;
    kelvaraComposerNodeHJBBoundaryConditions m_boundaryConditions;
    kelvaraComposerNodeSparseMatrixBuilder m_matrixBuilder;
    kelvaraComposerNodeHJBDiscreteScheme m_schemeInside, m_schemeBoundary;
    kelvaraComposerNodeHJBVectorBuilderRHS m_rhsExplicit, m_rhsImplicit;
    kelvaraComposerNodeHJBSparseMatrixBuilderSolver m_matrixBuilderSolver;
    kelvaraComposerNodeSparseSystemSolver m_solver;
    kelvaraComposerNodeHJBPolicyIterationStopCriterium m_stop;
    kelvaraComposerNodeHJBWriteValueFunction m_writer;

    tstFeeder m_feedVectorU{&m_vectorU}, m_feedVectorF{&m_vectorF}, m_feedInside{&m_inside},
        m_feedBoundaries{&m_boundaries}, m_feedInitial{&m_initialConditions},
        m_feedBoundary{&m_boundaryConditions}, m_feedMatrix{&m_matrixBuilder},
        m_feedSchemeInside{&m_schemeInside}, m_feedSchemeBoundary{&m_schemeBoundary},
        m_feedRhsExplicit{&m_rhsExplicit}, m_feedRhsImplicit{&m_rhsImplicit},
        m_feedMatrixBuilderSolver{&m_matrixBuilderSolver}, m_feedSolver{&m_solver}, m_feedStop{&m_stop},
        m_feedWriter{&m_writer};
};

#endif
