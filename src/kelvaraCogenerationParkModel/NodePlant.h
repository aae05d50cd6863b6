#ifndef NODEPLANT_H
#define NODEPLANT_H

class Boiler;
class CHPPlant;

// One node of the park: a CHP plant, a boiler (neither owned), a heat and a power demand.
class NodePlant
{
public:
    NodePlant();

    void setCHP(CHPPlant *chp) { this->chp = chp; }
    void setBoiler(Boiler *boiler) { this->boiler = boiler; }
    void setHde(double &hde) { Hde = hde; }
    void setPde(double &pde) { Pde = pde; }
    void setNumber(unsigned number) { this->number = number; }

    CHPPlant *getCHP() const { return chp; }
    Boiler *getBoiler() const { return boiler; }
    double getHde() const { return Hde; }
    double getPde() const { return Pde; }
    double getNumber() const { return number; }

private:
    unsigned number = 0;
    CHPPlant *chp = nullptr;
    Boiler *boiler = nullptr;
    double Hde = 0.0;
    double Pde = 0.0;
};

#endif
