/*
 * Keeps the level buttons by name; the bar owns them as their parent widget.
 */
#ifndef MOXLOGVIEWBAR_P_H
#define MOXLOGVIEWBAR_P_H

class QPushButton;

class moxLogViewBarPrivate
{
public:
    QPushButton *trace = nullptr;
    QPushButton *debug = nullptr;
    QPushButton *info = nullptr;
    QPushButton *warn = nullptr;
    QPushButton *error = nullptr;
    QPushButton *fatal = nullptr;
};

#endif
