/*
 * Declares a process node whose solver is an exchangeable implementation. The two abstract-process
 * methods announce that and name the solver type, and run() feeds the current implementation.
 * Ports and the solver pointer stay in the private class, outside this header.
 */
#ifndef KELVARACOMPOSERNODESPARSESYSTEMSOLVER_H
#define KELVARACOMPOSERNODESPARSESYSTEMSOLVER_H

// Solves a sparse linear system through the solver process chosen by implementation name.

#include <moxComposer/moxComposerNodeLeafProcess>

class kelvaraComposerNodeSparseSystemSolverPrivate;

class kelvaraComposerNodeSparseSystemSolver : public moxComposerNodeLeafProcess
{
public:
    kelvaraComposerNodeSparseSystemSolver();
    ~kelvaraComposerNodeSparseSystemSolver() override;

    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeSparseSystemSolver)
    kelvaraComposerNodeSparseSystemSolverPrivate *d;
};

#endif
