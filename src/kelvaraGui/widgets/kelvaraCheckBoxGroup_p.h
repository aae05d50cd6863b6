/*
 * Keeps the button group that numbers the boxes of a check box row.
 */
#ifndef KELVARACHECKBOXGROUP_P_H
#define KELVARACHECKBOXGROUP_P_H

class QButtonGroup;

class kelvaraCheckBoxGroupPrivate
{
public:
    QButtonGroup *group = nullptr;
};

#endif
