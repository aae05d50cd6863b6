#ifndef TAX_H
#define TAX_H

// The emission penalty: tax rate times the emission above the initial allocation.
class Tax
{
public:
    Tax();
    explicit Tax(double taxRate);
    Tax(double initialAllocation, double taxRate);

    double getTaxRate() const { return taxRate; }
    double getInitialAllocation() const { return initialAllocation; }
    double getTax(double E) const { return E >= initialAllocation ? taxRate * (E - initialAllocation) : 0.0; }
    void setTaxRate(const double &value) { taxRate = value; }
    void setInitialAllocation(const double &value) { initialAllocation = value; }

private:
    double initialAllocation;
    double taxRate;
};

#endif // TAX_H
