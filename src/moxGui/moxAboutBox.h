#ifndef MOXABOUTBOX_H
#define MOXABOUTBOX_H

// A message box carrying the framework's logo as its icon; title, text and buttons are the caller's.

#include <QMessageBox>

class moxAboutBoxPrivate;

class moxAboutBox : public QMessageBox
{
    Q_OBJECT

public:
    explicit moxAboutBox(QWidget *parent = nullptr);
    ~moxAboutBox() override;

private:
    Q_DISABLE_COPY(moxAboutBox)
    moxAboutBoxPrivate *d;
};

#endif
