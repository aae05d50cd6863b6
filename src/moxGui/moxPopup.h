#ifndef MOXPOPUP_H
#define MOXPOPUP_H

// A popup window that hosts one widget without margins and places itself inside the available area
// of the primary screen.

#include <QFrame>

class moxPopupPrivate;

class moxPopup : public QFrame
{
    Q_OBJECT

public:
    // Without parent the popup deletes itself when it closes.
    explicit moxPopup(QWidget *parent = nullptr);
    ~moxPopup() override;

    // Hosts widget in place of the current one. The popup deletes an owned widget when it is replaced;
    // a widget it does not own goes back to its previous parent.
    void setWidget(QWidget *widget, bool own);
    QWidget *widget() const;
    bool isOwned() const;

    using QFrame::show;

public slots:
    // Shows the popup at coord, moved inside the available screen area.
    void show(QPoint coord);

private:
    Q_DISABLE_COPY(moxPopup)
    moxPopupPrivate *d;
};

#endif
