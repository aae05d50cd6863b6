/*
 * Builds a search field from a line edit and a clear button laid over its right end. The line edit
 * holds the text; its textChanged signal is passed on and also fed back into setText(), which
 * shows or hides the button. The button is outside the layout, so resizeEvent() places it. The
 * methods check their pointers first, as calls can arrive while the field is being torn down.
 */
#include "moxSearchField.h"
#include "moxSearchField_p.h"

#include <QPixmap>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

int moxSearchFieldPrivate::lineEditFrameWidth() const
{
    return lineEdit ? lineEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
}

// The button plus a frame width on both sides: 16 wide with a frame of 2 gives 20. Used for the
// text padding, the minimum size and the button's position alike.
int moxSearchFieldPrivate::clearButtonPaddedWidth() const
{
    return clearButton ? clearButton->width() + 2 * lineEditFrameWidth() : 0;
}

int moxSearchFieldPrivate::clearButtonPaddedHeight() const
{
    return clearButton ? clearButton->height() + 2 * lineEditFrameWidth() : 0;
}

moxSearchField::moxSearchField(QWidget *parent) : QWidget(parent)
{
    auto *lineEdit = new QLineEdit(this);
    connect(lineEdit, &QLineEdit::textChanged, this, &moxSearchField::textChanged);
    connect(lineEdit, &QLineEdit::editingFinished, this, &moxSearchField::editingFinished);
    // Typing reaches setText() this way, so the button follows the user's input as well as calls
    // from code.
    connect(lineEdit, &QLineEdit::textChanged, this, &moxSearchField::setText);

    // Created after the line edit, so as a later sibling it lies on top of it.
    auto *clearButton = new QToolButton(this);
    const QPixmap pixmap(":/Qocoa/qsearchfield_nonmac.png");
    clearButton->setIcon(QIcon(pixmap));
    clearButton->setIconSize(pixmap.size());
    clearButton->setFixedSize(pixmap.size());
    clearButton->setStyleSheet("border: none;");
    clearButton->hide();
    connect(clearButton, &QToolButton::clicked, this, &moxSearchField::clear);

    d = new moxSearchFieldPrivate(this, lineEdit, clearButton);

    // Keeps the text from running under the button.
    lineEdit->setStyleSheet(QString("QLineEdit { padding-right: %1px; } ").arg(d->clearButtonPaddedWidth()));
    const QSize hint = lineEdit->minimumSizeHint();
    lineEdit->setMinimumSize(qMax(hint.width(), d->clearButtonPaddedWidth()),
                             qMax(hint.height(), d->clearButtonPaddedHeight()));

    // Placed as a plain line edit would be.
    setSizePolicy(lineEdit->sizePolicy());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lineEdit);
}

moxSearchField::~moxSearchField()
{
    // The base destructor takes the focus from the line edit, which then finishes editing: that
    // signal must not reach this half-destroyed field.
    if (d && d->lineEdit)
        d->lineEdit->disconnect(this);
    delete d;
    // The child widgets outlive this body until the base destructor runs; a call arriving in
    // between finds null and returns.
    d = nullptr;
}

QString moxSearchField::text() const
{
    if (!d || !d->lineEdit)
        return QString();
    return d->lineEdit->text();
}

void moxSearchField::setText(const QString &text)
{
    if (!d || !d->lineEdit)
        return;
    if (d->clearButton)
        d->clearButton->setVisible(!text.isEmpty());
    // Ends the loop through textChanged: the line edit's signal calls back with the text it
    // already has, and nothing more is set.
    if (text != this->text())
        d->lineEdit->setText(text);
}

void moxSearchField::setPlaceholderText(const QString &text)
{
    if (!d || !d->lineEdit)
        return;
    d->lineEdit->setPlaceholderText(text);
}

void moxSearchField::clear()
{
    if (!d || !d->lineEdit)
        return;
    d->lineEdit->clear();
}

void moxSearchField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!d || !d->clearButton)
        return;
    // At width 200 with a padded width of 20, the button starts at x 180, centred vertically.
    d->clearButton->move(width() - d->clearButtonPaddedWidth(), (height() - d->clearButton->height()) / 2);
}
