#ifndef KELVARAPORTFOLIOTAB_H
#define KELVARAPORTFOLIOTAB_H

// The producer portfolio tab: financial data, CO2 rules, contractual share, the control-path run and the
// power plants, one "Power plant" box each, beside the control-path result panel.

#include <QFrame>
#include <QString>
#include <QStringList>

class kelvaraComposerTab;
class kelvaraReferencePeriodMirror;
class kelvaraSpotTab;
class kelvaraPortfolioTabPrivate;
class kelvaraPortfolioView;

class kelvaraPortfolioTab : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraPortfolioTab(QWidget *parent = nullptr);
    ~kelvaraPortfolioTab() override;

    void setComposerTab(kelvaraComposerTab *tab);
    kelvaraComposerTab *composerTab() const;
    // The electricity-market tab whose reference period the first section mirrors.
    void setSpotTab(kelvaraSpotTab *tab);
    kelvaraSpotTab *spotTab() const;
    kelvaraReferencePeriodMirror *referencePeriod() const;
    // The graphs data of the panel written as plain text; a failure shows its box.
    bool exportGraphsData(const QString &path);
    kelvaraPortfolioView *portfolioView() const;
    // Clears the result panel and removes every plant, before a project is opened.
    void clean();
    // The checks of a control-path run, in order; the first that fails shows its box.
    bool checkData();
    // The plants of a run: one at least, then checkPowerPlantNames.
    bool checkPowerPlants(int compositionType = 6);
    // Names not empty, without blank, '"', '<', '>' or '&', all different and none a title the
    // generator's composition of that type holds already (a save checks these alone).
    bool checkPowerPlantNames(int compositionType = 0);

    // The setter calls since construction (or clearSetterCalls), each as "setName(argument)".
    QStringList setterCalls() const;
    void clearSetterCalls();

    double wealth() const;
    double utility() const;
    double emission() const;
    double taxRate() const;
    double allocation() const;
    double otcElectricityProduction() const;
    double otcPrice() const;
    int taxState() const;
    int taxType() const;
    int controlPathType() const;
    int resetGraphsBeforeSimulation() const;
    QString valueFunctionHJBFileName() const;
    QString spotFileName() const;
    int numberOfPowerPlants() const;
    // The plant of that 0-based index; empty text and 0 outside the plants.
    QString powerPlantName(int index) const;
    double powerPlantCapacity(int index) const;
    double powerPlantCost(int index) const;
    double powerPlantEmission(int index) const;

    void setWealth(const double &value);
    void setUtility(const double &value);
    void setEmission(const double &value);
    void setTaxRate(const double &value);
    void setAllocation(const double &value);
    void setOtcElectricityProduction(const double &value);
    void setOtcPrice(const double &value);
    void setTaxState(const int &value);
    void setTaxType(const int &value);
    void setControlPathType(const int &value);
    void setResetGraphsBeforeSimulation(const int &value);
    void setValueFunctionHJBFileName(const QString &value);
    // An index outside the plant sections changes nothing.
    void setPowerPlantName(int index, const QString &name);
    void setPowerPlantCapacity(int index, const double &value);
    void setPowerPlantCost(int index, const double &value);
    void setPowerPlantEmission(int index, const double &value);

signals:
    void controlPathClicked();

public slots:
    // Appends a "Power plant" box with empty fields.
    void powerAdded();

protected slots:
    void onTaxStateClicked(int id);
    void onTaxTypeChanged(int index = 0);
    void onControlPathTypeChanged(int index = 0);
    void onValueFunctionHJBFile();
    void powerRemoved(QWidget *box);
    void onControlPathRunClicked();
    void onShowAreaData(bool hide);
    void addGraphsData();
    void addGraphsData(const QString &path);
    void exportGraphsData();

private:
    Q_DISABLE_COPY(kelvaraPortfolioTab)
    kelvaraPortfolioTabPrivate *d;
};

#endif
