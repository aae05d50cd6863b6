#ifndef GENERATORFIXTURE_H
#define GENERATORFIXTURE_H

// Shared by the generator's tests: golden texts under a test's data folder (KELVARA_UPDATE_GOLDEN=1
// rewrites them), and a composition text read back through the composer and listed level by level.

#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraComposer/kelvaraComposerFactory>
#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeFile>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerNodeReal>
#include <moxComposer/moxComposerNodeString>
#include <moxComposer/moxComposerNodeStringList>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNode>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/moxComposerTransmitter>
#include <moxComposer/moxComposerTransmitterVariant>
#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractViewFactory>

#include <QDir>
#include <QFile>
#include <QStringList>

namespace generatorFixture {

// Compares a text with the golden file; with KELVARA_UPDATE_GOLDEN set the file is rewritten first.
inline bool matchesGolden(const QString &dataDir, const QString &name, const QString &text, QString *why)
{
    const QString path = dataDir + QLatin1Char('/') + name;
    if (qEnvironmentVariableIsSet("KELVARA_UPDATE_GOLDEN")) {
        QDir().mkpath(dataDir);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *why = QStringLiteral("cannot write ") + path;
            return false;
        }
        out.write(text.toUtf8());
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        *why =
            QStringLiteral("no golden file ") + path + QStringLiteral(" (KELVARA_UPDATE_GOLDEN=1 writes it)");
        return false;
    }
    const QString golden = QString::fromUtf8(in.readAll());
    if (golden == text)
        return true;
    int at = 0;
    while (at < golden.size() && at < text.size() && golden.at(at) == text.at(at))
        ++at;
    *why = QStringLiteral("%1 differs at character %2: golden \"%3\", text \"%4\"")
               .arg(name)
               .arg(at)
               .arg(golden.mid(qMax(0, at - 20), 60), text.mid(qMax(0, at - 20), 60));
    return false;
}

inline QString valueOf(moxComposerNode *node)
{
    if (auto *n = dynamic_cast<moxComposerNodeReal *>(node))
        return QString::number(n->value(), 'g', 6);
    if (auto *n = dynamic_cast<moxComposerNodeInteger *>(node))
        return QString::number(n->value());
    if (auto *n = dynamic_cast<moxComposerNodeString *>(node))
        return n->value();
    if (auto *n = dynamic_cast<moxComposerNodeStringList *>(node))
        return n->value().join(QLatin1Char('|'));
    if (auto *n = dynamic_cast<moxComposerNodeFile *>(node))
        return n->value();
    if (auto *n = dynamic_cast<moxComposerNodeLeafProcess *>(node))
        return n->currentImplementation();
    return QString();
}

inline QString portName(moxComposerScenePort *port)
{
    moxComposerSceneNode *owner = port ? port->owner() : nullptr;
    return (owner ? owner->title() : QStringLiteral("?")) + QLatin1Char('.') +
           (port ? port->label() : QString());
}

// One line per node ("level: title type value @x,y"), per block port ("level port: in|out id label
// kind loop twin") and per edge ("level edge: source -> destination").
inline void listLevel(QStringList &out, moxComposerSceneNodeComposite *composite, const QString &level)
{
    for (moxComposerSceneNode *item : composite->nodes()) {
        moxComposerNode *node = item->wrapee();
        out << QStringLiteral("%1: %2 %3 %4 @%5,%6")
                   .arg(level, item->title(), node ? node->type() : QStringLiteral("-"), valueOf(node))
                   .arg(item->pos().x())
                   .arg(item->pos().y());
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item)) {
            for (moxComposerSceneNodeComposite *block : control->blocks()) {
                const QString blockLevel = item->title() + QLatin1Char('/') + block->title();
                auto *blockNode = dynamic_cast<moxComposerNodeComposite *>(block->wrapee());
                if (blockNode) {
                    const QList<moxComposerTransmitter *> receivers = blockNode->receivers();
                    const QList<moxComposerTransmitter *> emitters = blockNode->emitters();
                    auto describe = [&](const char *side, int id, moxComposerTransmitter *t,
                                        moxComposerScenePort *port) {
                        QString twin;
                        if (auto *v = dynamic_cast<moxComposerTransmitterVariant *>(t))
                            if (v->twin())
                                twin = QString::number(receivers.indexOf(v->twin()));
                        out << QStringLiteral("%1 port: %2 %3 %4 %5 loop %6 twin %7")
                                   .arg(blockLevel, QLatin1String(side))
                                   .arg(id)
                                   .arg(port ? port->label() : QString(), t ? t->kindName() : QString())
                                   .arg(port ? port->loop() : -1)
                                   .arg(twin);
                    };
                    for (int i = 0; i < receivers.size(); ++i)
                        describe("in", i, receivers.at(i), block->inputPorts().value(i));
                    for (int i = 0; i < emitters.size(); ++i)
                        describe("out", i, emitters.at(i), block->outputPorts().value(i));
                }
                listLevel(out, block, blockLevel);
            }
        } else if (auto *inner = dynamic_cast<moxComposerSceneNodeComposite *>(item)) {
            listLevel(out, inner, level + QLatin1Char('/') + item->title());
        }
    }
    for (moxComposerSceneEdge *edge : composite->edges())
        out << QStringLiteral("%1 edge: %2 -> %3")
                   .arg(level, portName(edge->source()), portName(edge->destination()));
}

// A scene and graph filled by the framework reader from a text.
class readBack
{
public:
    explicit readBack(moxComposerFactory *factory = nullptr) : m_factory(factory ? factory : &m_own)
    {
        m_scene.setGraph(&m_graph);
    }
    ~readBack() { m_graph.clear(); }

    bool read(const QString &text)
    {
        moxComposerReader reader;
        reader.setFactory(m_factory);
        reader.setScene(&m_scene);
        reader.setGraph(&m_graph);
        return reader.readString(text, false, false);
    }
    QStringList listing()
    {
        QStringList out;
        listLevel(out, m_scene.root(), QStringLiteral("root"));
        return out;
    }
    moxComposerScene *scene() { return &m_scene; }

private:
    moxComposerFactory m_own;
    moxComposerFactory *m_factory;
    moxComposerGraph m_graph;
    moxComposerScene m_scene;
};

// Whether the generator's node factory makes nodes of that type yet.
inline bool hasNodeType(kelvaraComposerTab *generator, const QString &type)
{
    moxComposerNode *node = generator->composer()->factory()->create(type);
    delete node;
    return node != nullptr;
}

// The generator first (its node factory registers the view types the panels create), then the
// tabs, wired both ways as the tab container does. The HJB tab's 3D views need an X server.
class world
{
public:
    explicit world(bool withHJB = true)
    {
        generator = new kelvaraComposerTab;
        spot = new kelvaraSpotTab;
        portfolio = new kelvaraPortfolioTab;
        // The tests add the plants they need (the tab's own first plant goes), and their texts were
        // written with the CO2 state "No".
        portfolio->clean();
        portfolio->setTaxState(1);
        portfolio->clearSetterCalls();
        pdf = new kelvaraPDFTab;
        hjb = withHJB ? new kelvaraHJBTab : nullptr;
        generator->setSpotTab(spot);
        generator->setPortfolioTab(portfolio);
        generator->setPDFTab(pdf);
        generator->setHJBTab(hjb);
        spot->setComposerTab(generator);
        portfolio->setComposerTab(generator);
        pdf->setComposerTab(generator);
        if (hjb)
            hjb->setComposerTab(generator);
        startFromZero();
    }
    // The cases and golden texts start from tabs without plants and with every number 0, not from the
    // tabs' own start values.
    void startFromZero()
    {
        portfolio->clean();
        portfolio->setTaxState(1);
        if (hjb) {
            hjb->setCFL(0);
            hjb->setTolerance(0);
            hjb->setNumberOfPolicyIterations(0);
            hjb->setViewRefreshTimeStep(0);
            hjb->setAllowedSize(0);
            hjb->setNumberOfTimeStepsImposed(1);
            hjb->setIsolinesGraph(QStringLiteral("Value function"));
            hjb->setIsolinesYaxis(1);
            hjb->clearSetterCalls();
        }
        portfolio->clearSetterCalls();
    }
    ~world()
    {
        delete hjb;
        delete pdf;
        delete portfolio;
        delete spot;
        delete generator;
        for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
            moxAbstractViewFactory::instance()->remove(name);
        qDeleteAll(curves);
        qDeleteAll(vectors);
    }

    template <class View> View *view(const QString &name)
    {
        return qobject_cast<View *>(moxAbstractViewFactory::instance()->view(name));
    }
    // A curve of samples (i, f(i)) drawn into the plot view of that name.
    kelvaraPlotCurve *addCurve(const QString &viewName, const QString &title, const QColor &colour,
                               const QVector<QPointF> &samples)
    {
        kelvaraPlotView *plot = view<kelvaraPlotView>(viewName);
        if (!plot)
            return nullptr;
        auto *curve = new kelvaraPlotCurve(title);
        curve->setData(samples);
        // The view gives a new curve a free colour of its panel; the test's colour comes after.
        *plot << curve;
        curve->setColor(colour);
        curves << curve;
        return curve;
    }
    // A surface of nx by ny points with z = i + 10 j.
    bool setSurface(const QString &viewName, int nx, int ny)
    {
        kelvaraPlot3DView *surface = view<kelvaraPlot3DView>(viewName);
        if (!surface)
            return false;
        auto *x = new moxContainerVector<double>;
        auto *y = new moxContainerVector<double>;
        auto *z = new moxContainerVector<double>;
        for (int i = 0; i < nx; ++i)
            x->append(i * 0.5);
        for (int j = 0; j < ny; ++j)
            y->append(j * 2.0);
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                z->append(i + 10.0 * j);
        vectors << x << y << z;
        surface->setData(x, y, z);
        return true;
    }

    kelvaraComposerTab *generator = nullptr;
    kelvaraSpotTab *spot = nullptr;
    kelvaraPortfolioTab *portfolio = nullptr;
    kelvaraPDFTab *pdf = nullptr;
    kelvaraHJBTab *hjb = nullptr;
    QList<kelvaraPlotCurve *> curves;
    QList<moxContainerVector<double> *> vectors;
};

} // namespace generatorFixture

#endif
