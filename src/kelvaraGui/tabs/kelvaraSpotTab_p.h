/*
 * Holds the widgets, paths and lookup tables through which the tab's methods work together. Line
 * edits are reached by getter name through one hash, models by a code from 1 to 7, and dates by a
 * fixed English text form. The state class creates no widgets itself: its pointers start as null
 * and must be filled before the getters and setters run.
 */
#ifndef KELVARASPOTTAB_P_H
#define KELVARASPOTTAB_P_H

// The spot tab's state and the tables its parts share (kelvaraSpotTab*.cpp).

#include "kelvaraSpotTab.h"


#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraDateEdit>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include "kelvaraMarketPrices.h"
#include <kelvaraGui/kelvaraPushButton>
#include <kelvaraGui/kelvaraScrollArea>
#include <kelvaraGui/kelvaraSpinBox>
#include <kelvaraGui/kelvaraSpotView>

#include "kelvaraTabFields_p.h"
#include "kelvaraTabFrame.h"

#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraCore/kelvaraAbstractCalibration.h>
#include <kelvaraModelSpot/Spot.h>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerSceneNodeLeaf>

#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTimeEdit>

#include <cmath>
#include <memory>

namespace kelvaraSpotTabTables {

// The position plus one is the model code, so reordering changes what a stored code means. Entries
// are compared with the combo box text exactly, case included.
const char *const modelNames[7] = {
    "Black Scholes",           "Ornstein-Uhlebeck", "Modified O-U",        "Exponential O-U",
    "Exponential O-U\u00B2/2", "Exponential CIR",   "Exponential O-U V-G",
};

// The code must be 1 to 7, as there is no check here; setSpotModel() replaces others before
// calling. fromUtf8() is needed for the superscript two in the fifth name.
inline QString modelName(int code)
{
    return QString::fromUtf8(modelNames[code - 1]);
}

// The parameter rows of "Spot parameters", with the getter names of their fields.
const char *const parameterRows[8][2] = {
    {"Initial spot price", "initialSpotPrice"},
    {"Spot scale", "spotScale"},
    {"Volatility", "volatility"},
    {"Mean parameter", "meanParameter"},
    {"Mean reversion", "meanReversion"},
    {"Additional drift", "vgAdditionalDriftM"},
    {"Gamma shape", "vgGammaShapeKappa"},
    {"Brownian drift coefficient", "vgBrownianDriftCoefTheta"},
};

// Rows of "Calibration (spot parameters)": label stem, getter stem, start values.
const char *const boundRows[6][5] = {
    {"volatility", "Volatility", "1", "1e-16", "800"},
    {"mean parameter", "MeanParameter", "0", "-1000", "1000"},
    {"mean reversion", "MeanReversion", "1", "1e-16", "1e6"},
    {"additional drift", "VgAdditionalDriftM", "0", "-500", "500"},
    {"gamma shape", "VgGammaShapeKappa", "1", "1e-8", "3000"},
    {"brownian drift coeff", "VgBrownianDriftCoefTheta", "0", "-500", "500"},
};

// The console parameter file's form, with English names whatever the system locale.
const char *const dateFormat = "ddd MMM d yyyy";

inline QString dateText(const QDate &date)
{
    return QLocale::c().toString(date, QString::fromLatin1(dateFormat));
}

// Tries the fixed English form first, then Qt's own text form. Text that fits neither returns an
// invalid date, which the caller has to expect.
inline QDate parseDate(const QString &text)
{
    const QDate date = QLocale::c().toDate(text, QString::fromLatin1(dateFormat));
    return date.isValid() ? date : QDate::fromString(text, Qt::TextDate);
}

// Returned without a parent, so the caller must place it in a layout or otherwise take ownership.
inline QTimeEdit *timeEditor(const QTime &time)
{
    QTimeEdit *editor = new QTimeEdit(time);
    editor->setDisplayFormat(QStringLiteral("HH:mm"));
    return editor;
}

} // namespace kelvaraSpotTabTables

using namespace kelvaraSpotTabTables;

// Raw pointers are not deleted here; only the two group boxes in unique_ptr are owned.
class kelvaraSpotTabPrivate
{
public:
    // May be null: the methods using it test it first.
    kelvaraComposerTab *composerTab = nullptr;
    // Used without a null test by writeSpotViewPrices(), so it must be set before that call.
    kelvaraSpotView *panel = nullptr;
    QStringList modelsOff;
    kelvaraComboBox *model = nullptr;
    kelvaraComboBox *type = nullptr;
    QTimeEdit *startDay = nullptr;
    QTimeEdit *endDay = nullptr;
    QTimeEdit *startNight = nullptr;
    QTimeEdit *endNight = nullptr;
    kelvaraCheckBoxGroup *state = nullptr;
    QStringList modelsOn;
    kelvaraPushButton *browse = nullptr;
    kelvaraComboBox *scaleType = nullptr;
    kelvaraPushButton *calibrationRun = nullptr;
    QString spotFile;
    // Empty means that no market file is chosen, which stops the conversion.
    QString epexFile;
    kelvaraScrollArea *scroll = nullptr;
    kelvaraGroupBox *modelSection = nullptr;
    kelvaraGroupBox *dayNightSection = nullptr;
    kelvaraGroupBox *parameters = nullptr;
    kelvaraGroupBox *parametersNight = nullptr;
    kelvaraGroupBox *spotSection = nullptr;
    // Never placed in the column, so owned here.
    std::unique_ptr<kelvaraGroupBox> bounds;
    std::unique_ptr<kelvaraGroupBox> optimizer;
    kelvaraDateEdit *startDate = nullptr;
    QTimeEdit *startHour = nullptr;
    kelvaraDateEdit *endDate = nullptr;
    QTimeEdit *endHour = nullptr;
    kelvaraComboBox *unit = nullptr;
    kelvaraSpinBox *timeStep = nullptr;
    // Every line edit, by the name of its getter.
    QHash<QString, kelvaraLineEdit *> fields;
    kelvaraComboBox *optimizerType = nullptr;
    // Not owned, and possibly null after a read-back without a composer tab.
    const moxComposerScene *lastScene = nullptr;
    kelvaraTabFields calls;

    // An unknown name yields a null pointer, so a key must match its registration letter for
    // letter.
    kelvaraLineEdit *field(const char *name) const { return fields.value(QLatin1String(name)); }
    void record(const char *setter, const QString &argument) { calls.record(setter, argument); }
    // Any id but 0 counts as off, including the absence of a choice.
    bool calibrationOn() const { return state->checkedId() == 0; }
    // Compares a list position with an enumerator, so the entries of the type box must follow the
    // order of SpotType.
    bool dayNight() const { return type->currentIndex() == kelvaraSpotTab::DayNight; }
};


#endif
