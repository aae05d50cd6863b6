// A process, a data and a view written as plugin code writes them: a private part built with its owner
// and checked by MOX_IMPLEMENT_PRIVATE, reached through MOX_D, and update() results MOX_SUCCEED/FAILURE.

#include <moxCore/moxAbstractData.h>
#include <moxCore/moxAbstractData_p.h>
#include <moxCore/moxAbstractProcess.h>
#include <moxCore/moxAbstractProcess_p.h>
#include <moxCore/moxAbstractView.h>
#include <moxCore/moxAbstractView_p.h>

#include <QtTest>

class countingProcessPrivate;

// Keeps its counter in the private part, so each constructor allocates one block that holds this
// class's state together with that of the base class.
class countingProcess : public moxAbstractProcess
{
    Q_OBJECT

public:
    countingProcess();
    countingProcess(const countingProcess &other);

    int calls() const;
    moxAbstractObject *owner() const;

public slots:
    int update() override;

private:
    MOX_DECLARE_PRIVATE(countingProcess)
};

class countingProcessPrivate : public moxAbstractProcessPrivate
{
public:
    countingProcessPrivate(countingProcess *owner = nullptr) : moxAbstractProcessPrivate(owner) {}
    countingProcessPrivate(const countingProcessPrivate &other) = default;

    int calls = 0;
};

MOX_IMPLEMENT_PRIVATE(countingProcess, moxAbstractProcess);

// The base class is not constructed yet at this point, so the private part may store the pointer
// but must not use the object.
countingProcess::countingProcess() : moxAbstractProcess(*new countingProcessPrivate(this), nullptr) {}

// Copying the private part brings the call count along. The owner must not stay the source object:
// processInGeneratorStyle() checks that it is the copy.
countingProcess::countingProcess(const countingProcess &other)
    : moxAbstractProcess(*new countingProcessPrivate(*other.d_func()), other)
{
}

int countingProcess::calls() const
{
    MOX_D(const countingProcess);
    return d->calls;
}

moxAbstractObject *countingProcess::owner() const
{
    return d_func()->owner;
}

// The counter is raised before the comparison: the first call tests 1 > 1 and succeeds, the second
// tests 2 > 1 and fails, as do later ones.
int countingProcess::update()
{
    MOX_D(countingProcess);
    return ++d->calls > 1 ? MOX_FAILURE : MOX_SUCCEED;
}

class tst_privateParts : public QObject
{
    Q_OBJECT

private slots:
    void ownerConstructors();
    void processInGeneratorStyle();
};

// These private parts stand beside the objects and only point to them; none is handed to an
// object, so they can live on the stack.
void tst_privateParts::ownerConstructors()
{
    moxAbstractProcess process;
    moxAbstractData data;
    moxAbstractView view;
    const moxAbstractProcessPrivate processPart(&process);
    const moxAbstractDataPrivate dataPart(&data);
    const moxAbstractViewPrivate viewPart(&view);
    QCOMPARE(processPart.owner, static_cast<moxAbstractObject *>(&process));
    QCOMPARE(dataPart.owner, static_cast<moxAbstractObject *>(&data));
    QCOMPARE(viewPart.owner, static_cast<moxAbstractObject *>(&view));
    QCOMPARE(processPart.count.loadAcquire(), 0);
    QVERIFY(processPart.deferredDeletion);
}

// run() calls update() once and returns its result, so the direct update() after it is the second
// call and fails.
void tst_privateParts::processInGeneratorStyle()
{
    countingProcess process;
    QCOMPARE(process.owner(), static_cast<moxAbstractObject *>(&process));
    QCOMPARE(process.run(), MOX_SUCCEED);
    QCOMPARE(process.update(), MOX_FAILURE);
    QCOMPARE(process.calls(), 2);

    countingProcess copy(process);
    // The copy starts from the count of its source, not from zero.
    QCOMPARE(copy.calls(), 2);
    QCOMPARE(copy.owner(), static_cast<moxAbstractObject *>(&copy));
    QCOMPARE(MOX_SUCCEED, 0);
    QCOMPARE(MOX_FAILURE, 1);
}

QTEST_GUILESS_MAIN(tst_privateParts)
#include "tst_privateParts.moc"
