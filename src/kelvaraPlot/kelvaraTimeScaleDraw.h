#ifndef KELVARATIMESCALEDRAW_H
#define KELVARATIMESCALEDRAW_H

// Scale draw that labels an axis of seconds since 1970-01-01 UTC with local dates ("3 Jan 2011").

#include <qwt_scale_draw.h>
#include <qwt_text.h>

class kelvaraTimeScaleDraw : public QwtScaleDraw
{
public:
    kelvaraTimeScaleDraw();

    QwtText label(double value) const override;
};

#endif
