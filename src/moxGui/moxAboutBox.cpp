/*
 * Scales the logo to 150 pixels high, width in proportion, for the message box's icon.
 */
#include "moxAboutBox.h"
#include "moxAboutBox_p.h"

#include <QPixmap>

moxAboutBox::moxAboutBox(QWidget *parent) : QMessageBox(parent), d(new moxAboutBoxPrivate)
{
    setIconPixmap(QPixmap(":moxGui/pixmaps/mox.png").scaledToHeight(150, Qt::FastTransformation));
}

moxAboutBox::~moxAboutBox()
{
    delete d;
}
