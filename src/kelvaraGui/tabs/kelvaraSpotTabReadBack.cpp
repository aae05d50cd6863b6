/*
 * Copies the fitted parameters of the composer's calibration node back into the tab's line edits.
 * The node is unwrapped step by step to its calibration process, whose model, or day and night
 * models, supply the values. The call is recorded together with the values found, and the spot
 * type must stay the same throughout, since it selects the branch both when writing and when
 * recording.
 */
#include "kelvaraSpotTab_p.h"

// Fitted parameters

// The parameters of a model in the order they are written into a section, for the setter record.
static QString parametersOf(const Spot *spot)
{
    QStringList values;
    // Seven values in the same order as in writeModel(); keep the two in step. The model must not
    // be null.
    for (double v : {spot->get_volatility(), spot->get_meanParameter(), spot->get_meanReversion(),
                     spot->get_vgAdditionalDrift_m(), spot->get_vgGammaShape_kappa(),
                     spot->get_vgBrownianDriftCoef_theta(), spot->get_spot_scale()})
        values << kelvaraTabFrame::realText(v);
    return values.join(QLatin1Char(' '));
}

// The calibration process behind a scene node, or null.
static kelvaraAbstractCalibration *calibrationOf(const moxComposerSceneNode *node)
{
    // Each cast turns null into null, so a null node or one of another kind ends as a null result.
    const moxComposerSceneNodeLeaf *leaf = dynamic_cast<const moxComposerSceneNodeLeaf *>(node);
    const moxComposerNodeLeafProcess *processNode =
        leaf ? dynamic_cast<const moxComposerNodeLeafProcess *>(leaf->wrapee()) : nullptr;
    return processNode ? qobject_cast<kelvaraAbstractCalibration *>(processNode->process()) : nullptr;
}

// Recorded with what it wrote: the fitted parameters, night model first for the day/night type.
void kelvaraSpotTab::readComposerSpotParameters()
{
    // Remembered before the read and whatever its outcome; null without a composer tab.
    d->lastScene = d->composerTab ? d->composerTab->composer()->scene() : nullptr;
    const moxComposerSceneNode *node =
        d->composerTab ? d->composerTab->getSceneNode(QStringLiteral("calibration")) : nullptr;
    QString found;
    // Success means that the calibration and the models used below are not null, so they are
    // dereferenced unchecked.
    if (readCalibration(node)) {
        kelvaraAbstractCalibration *calibration = calibrationOf(node);
        if (d->dayNight()) {
            const Spot *model = calibration->spotDayNight();
            found = QLatin1String("night ") + parametersOf(model->get_spot_night()) +
                    QLatin1String(", day ") + parametersOf(model->get_spot_day());
        } else {
            found = parametersOf(calibration->spot());
        }
    }
    // Comes last because the text is known only after the read; it is empty when nothing was read.
    d->record("readComposerSpotParameters", found);
}

// Fills the fields whose keys end in the suffix: "volatility" with "Night" gives
// "volatilityNight", an empty suffix gives the plain key. The initial spot price is not among them
// and keeps its value.
static void writeModel(const Spot *model, const QHash<QString, kelvaraLineEdit *> &fields,
                       const QString &suffix)
{
    kelvaraTabFrame::setReal(fields.value("volatility" + suffix), model->get_volatility());
    kelvaraTabFrame::setReal(fields.value("meanParameter" + suffix), model->get_meanParameter());
    kelvaraTabFrame::setReal(fields.value("meanReversion" + suffix), model->get_meanReversion());
    kelvaraTabFrame::setReal(fields.value("vgAdditionalDriftM" + suffix), model->get_vgAdditionalDrift_m());
    kelvaraTabFrame::setReal(fields.value("vgGammaShapeKappa" + suffix), model->get_vgGammaShape_kappa());
    kelvaraTabFrame::setReal(fields.value("vgBrownianDriftCoefTheta" + suffix),
                             model->get_vgBrownianDriftCoef_theta());
    kelvaraTabFrame::setReal(fields.value("spotScale" + suffix), model->get_spot_scale());
}

// Returns false before the first write if a link is missing, so a failed read leaves the fields as
// they were.
bool kelvaraSpotTab::readCalibration(const moxComposerSceneNode *node)
{
    const moxComposerSceneNodeLeaf *leaf = dynamic_cast<const moxComposerSceneNodeLeaf *>(node);
    if (!leaf)
        return false;
    const moxComposerNodeLeafProcess *processNode =
        dynamic_cast<const moxComposerNodeLeafProcess *>(leaf->wrapee());
    if (!processNode)
        return false;
    kelvaraAbstractCalibration *calibration =
        qobject_cast<kelvaraAbstractCalibration *>(processNode->process());
    if (!calibration)
        return false;
    if (d->dayNight()) {
        const Spot *model = calibration->spotDayNight();
        const Spot *dayModel = model ? model->get_spot_day() : nullptr;
        const Spot *nightModel = model ? model->get_spot_night() : nullptr;
        // Both models are required before either is written, so the fields never mix a new night
        // with an old day.
        if (!dayModel || !nightModel)
            return false;
        writeModel(nightModel, d->fields, QStringLiteral("Night"));
        writeModel(dayModel, d->fields, QString());
    } else {
        const Spot *model = calibration->spot();
        if (!model)
            return false;
        // The Night fields are left alone for the simple type.
        writeModel(model, d->fields, QString());
    }
    return true;
}
