/*
 * Defines the contract for boundary values: an implementation takes a grid and model data by
 * pointer, may take a time, and returns its result through boundaryConditions().
 */
#ifndef KELVARAHJBABSTRACTBOUNDARYCONDITIONS_H
#define KELVARAHJBABSTRACTBOUNDARYCONDITIONS_H

// Produces the boundary values of the grid.
// Implementations live in plugins and are created by type name through the process factory.

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractProcess>

class kelvaraStructuredGrid;
class kelvaraStructuredGridBoundary;
class kelvaraData;
class kelvaraHJBAbstractBoundaryConditionsPrivate;

class kelvaraHJBAbstractBoundaryConditions : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraHJBAbstractBoundaryConditions();
    kelvaraHJBAbstractBoundaryConditions(const kelvaraHJBAbstractBoundaryConditions &other);
    ~kelvaraHJBAbstractBoundaryConditions() override;

    kelvaraHJBAbstractBoundaryConditions &operator=(const kelvaraHJBAbstractBoundaryConditions &other);
    QString identifier() const override;

    // Not pure, unlike the other setters: an implementation whose values do not depend on time can
    // leave it out.
    virtual void setTime(const double &time);
    virtual void setStructuredGrid(const kelvaraStructuredGrid *grid) = 0;
    virtual void setData(const kelvaraData *data) = 0;
    // Callable on a const object, yet the returned boundary is itself modifiable.
    virtual kelvaraStructuredGridBoundary *boundaryConditions() const = 0;

protected:
    // For derived classes that extend the private data: they pass their own object, so only one is
    // created per instance.
    kelvaraHJBAbstractBoundaryConditions(kelvaraHJBAbstractBoundaryConditionsPrivate &d, QObject *parent);
    kelvaraHJBAbstractBoundaryConditions(kelvaraHJBAbstractBoundaryConditionsPrivate &d,
                                         const kelvaraHJBAbstractBoundaryConditions &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraHJBAbstractBoundaryConditions)
};

#endif
