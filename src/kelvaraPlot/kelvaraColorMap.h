#ifndef KELVARACOLORMAP_H
#define KELVARACOLORMAP_H

// A Qwt linear colour map built from a named palette spaced evenly over the value range,
// and the colour panel from which plots and charts colour their series.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <qwt_color_map.h>

class kelvaraColorMapPrivate;

class kelvaraColorMap : public QwtLinearColorMap
{
public:
    kelvaraColorMap();
    explicit kelvaraColorMap(const QString& name);
    ~kelvaraColorMap() override;

    void setName(const QString& name);
    QString name() const;
    void init();

    void setColorSpectral();
    void setColorColdHot();
    void setColorTango();
    void setColorCandleLight();
    void setColorSandyShades();
    void setColorLines();
    void setColorJet();
    void setColorGray();

    void chooseColor(const int& n, const bool& white);

    void setColorMap(const QVector<QColor>& colours);
    QVector<QColor> colorMap() const;

    void update();

    static QStringList colorsPanel();
    static QStringList randomColors(int n, bool reverse);

private:
    Q_DISABLE_COPY(kelvaraColorMap)
    kelvaraColorMapPrivate* d;
};

#endif
