#ifndef KELVARASCROLLAREA_H
#define KELVARASCROLLAREA_H

// A frameless scroll area without margins whose contents follow its size.

#include <QScrollArea>

class kelvaraScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit kelvaraScrollArea(QWidget *parent = nullptr);
    ~kelvaraScrollArea() override;
};

#endif
