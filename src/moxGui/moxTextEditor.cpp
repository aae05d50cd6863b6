/*
 * Joins a plain-text view to a document object that does the file work, and paints a margin beside
 * the viewport. The document's layout stores the revision of the last save; the margin compares
 * block revisions with it to draw change bars, and onModificationChanged renumbers the blocks when
 * a save clears the modified flag. The margin's width depends on the display flags, the block
 * count and the font, so a change to one of them has to reach onUpdateExtraAreaWidth.
 */
#include "moxTextEditor.h"
#include "moxTextEditor_p.h"

#include "moxTextEditorDocument.h"
#include "moxTextEditorDocumentLayout.h"
#include "moxTextEditorExtraArea.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTextBlock>
#include <QWheelEvent>

#include <limits>

namespace {

// The current-line band: the base colour moved a sixteenth towards white on dark bases, a
// thirty-second towards black on light ones.
QColor bandColor(const QColor &base)
{
    const bool dark = base.value() <= 128;
    const int target = dark ? 255 : 0;
    const int weight = dark ? 16 : 8;
    // Weights are parts of 256. White gives 255 * 248 / 256 = 247 per channel, black gives 255 *
    // 16 / 256 = 15. The result is opaque, whatever the alpha of the base.
    const auto mix = [&](int channel) { return (target * weight + channel * (256 - weight)) / 256; };
    return QColor(mix(base.red()), mix(base.green()), mix(base.blue()));
}

// Null when the document has another kind of layout, so callers test the result.
moxTextEditorDocumentLayout *editorLayout(const QTextDocument *document)
{
    return qobject_cast<moxTextEditorDocumentLayout *>(document->documentLayout());
}

} // namespace

moxTextEditor::moxTextEditor(QWidget *parent) : QPlainTextEdit(parent), d(new moxTextEditorPrivate)
{
    d->extraArea = new moxTextEditorExtraArea(this);
    d->document = new moxTextEditorDocument;
    QTextDocument *textDocument = d->document->document();
    // This has to come before setDocument, because QPlainTextEdit refuses a document whose layout
    // is not a QPlainTextDocumentLayout.
    if (!editorLayout(textDocument))
        textDocument->setDocumentLayout(new moxTextEditorDocumentLayout(textDocument));
    setDocument(textDocument);

    setAutoFillBackground(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCursorWidth(2);

    connect(this, &QPlainTextEdit::blockCountChanged, this, &moxTextEditor::onBlockCountChanged);
    connect(this, &QPlainTextEdit::modificationChanged, this, &moxTextEditor::onModificationChanged);
    connect(this, &QPlainTextEdit::updateRequest, this, &moxTextEditor::onUpdateRequest);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &moxTextEditor::onCursorPositionChanged);
    connect(textDocument, &QTextDocument::contentsChanged, this, &moxTextEditor::documentChanged);
    connect(d->document, &moxTextEditorDocument::titleChanged, this, &moxTextEditor::titleChanged);
    onUpdateExtraAreaWidth();
}

moxTextEditor::~moxTextEditor()
{
    // The text edit lets go of the document before it is deleted.
    blockSignals(true);
    // Given null, the base class makes itself a fresh document, so it holds no pointer to the old
    // one when that is deleted.
    setDocument(nullptr);
    delete d->document;
    delete d;
}

moxTextEditorDocument *moxTextEditor::textEditorDocument() const
{
    return d->document;
}

// Can be true while the widget still takes typing: open() locks the widget for a decoding error,
// but a file without write permission counts here too.
bool moxTextEditor::isReadOnly() const
{
    return d->document->isReadOnly();
}

bool moxTextEditor::isModified() const
{
    return d->document->isModified();
}

QString moxTextEditor::fileName() const
{
    return d->document->fileName();
}

bool moxTextEditor::showLineNumbers() const
{
    return d->showLineNumbers;
}

bool moxTextEditor::showCurrentLine() const
{
    return d->showCurrentLine;
}

bool moxTextEditor::showRevisions() const
{
    return d->showRevisions;
}

void moxTextEditor::setShowLineNumbers(bool show)
{
    d->showLineNumbers = show;
    onUpdateExtraAreaWidth();
}

void moxTextEditor::setShowCurrentLine(bool show)
{
    d->showCurrentLine = show;
}

void moxTextEditor::setShowRevisions(bool show)
{
    d->showRevisions = show;
    onUpdateExtraAreaWidth();
}

int moxTextEditor::currentLineNumber() const
{
    return textCursor().blockNumber() + 1;
}

int moxTextEditor::currentColumnNumber() const
{
    const QTextCursor cursor = textCursor();
    // Counts characters from the start of the block, not of the wrapped line: position 12 in a
    // block that starts at 10 is column 3.
    return cursor.position() - cursor.block().position() + 1;
}

QString moxTextEditor::currentLine() const
{
    QTextCursor cursor = textCursor();
    // Selects the visual line, so a wrapped block yields just the piece under the cursor, while
    // currentLineNumber() counts whole blocks. The cursor is a copy, which leaves the user's
    // selection alone.
    cursor.select(QTextCursor::LineUnderCursor);
    return cursor.selectedText();
}

QString moxTextEditor::textUnderCursor() const
{
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::WordUnderCursor);
    return cursor.selectedText();
}

QColor moxTextEditor::backgroundColor() const
{
    return palette().color(QPalette::Base);
}

// The colour brings its own alpha and so replaces an opacity set earlier; call
// setBackgroundOpacity afterwards.
void moxTextEditor::setBackgroundColor(const QColor &color)
{
    QPalette changed = palette();
    changed.setColor(QPalette::Base, color);
    setPalette(changed);
    viewport()->update();
}

QColor moxTextEditor::foregroundColor() const
{
    return palette().color(QPalette::Text);
}

void moxTextEditor::setForegroundColor(const QColor &color)
{
    QPalette changed = palette();
    changed.setColor(QPalette::Text, color);
    setPalette(changed);
    viewport()->update();
}

int moxTextEditor::backgroundOpacity() const
{
    return palette().color(QPalette::Base).alpha();
}

void moxTextEditor::setBackgroundOpacity(int opacity)
{
    QPalette changed = palette();
    QColor base = changed.color(QPalette::Base);
    base.setAlpha(opacity);
    changed.setColor(QPalette::Base, base);
    setPalette(changed);
    viewport()->update();
}

int moxTextEditor::extraAreaWidth() const
{
    if ((!d->showLineNumbers && !d->showRevisions) || !editorLayout(document()))
        return 0;
    int space = 0;
    if (d->showLineNumbers) {
        int digits = 2;
        int count = qMax(1, blockCount());
        while (count > 99) {
            count /= 10;
            ++digits;
        }
        space = digits * d->extraArea->fontMetrics().horizontalAdvance(QLatin1Char('9'));
    }
    return space + 4;
}

void moxTextEditor::extraAreaPaintEvent(QPaintEvent *event)
{
    if (!d->showLineNumbers && !d->showRevisions)
        return;
    moxTextEditorDocumentLayout *layout = editorLayout(document());
    if (!layout)
        return;
    QPalette palette = d->extraArea->palette();
    palette.setCurrentColorGroup(QPalette::Active);
    QPainter painter(d->extraArea);
    const int width = d->extraArea->width();
    const QRect area = event->rect();
    painter.fillRect(area, palette.color(QPalette::Base));
    painter.fillRect(area.intersected(QRect(0, 0, width, std::numeric_limits<int>::max())),
                     palette.color(QPalette::Window));

    const QFontMetrics metrics = d->extraArea->fontMetrics();
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top;
    // The first round starts with top equal to bottom; each later one takes the previous bottom as
    // its top. The test sees the top of the block just painted, so one block beyond the area may
    // be painted too, which clipping hides.
    while (block.isValid() && top <= area.bottom()) {
        top = bottom;
        bottom = top + int(blockBoundingRect(block).height());
        QTextBlock next = block.next();
        int nextNumber = number + 1;
        // Relies on hidden blocks counting zero lines: the hidden block's line number then finds
        // the visible block after it. The number is read anew because blocks were skipped.
        if (next.isValid() && !next.isVisible()) {
            next = document()->findBlockByLineNumber(next.firstLineNumber());
            nextNumber = next.blockNumber();
        }

        // A block equal to the last save gets no bar. Negative revisions mark lines changed and
        // since saved (green), others are unsaved edits (red).
        if (d->showRevisions && block.revision() != layout->lastSaveRevision()) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(block.revision() < 0 ? Qt::darkGreen : Qt::red, 2));
            painter.drawLine(width - 1, top, width - 1, bottom - 1);
            painter.restore();
        }
        if (d->showLineNumbers) {
            painter.setPen(palette.color(QPalette::Dark));
            painter.drawText(QRect(0, top, width - 4, metrics.height()), Qt::AlignRight,
                             QString::number(number + 1));
        }
        block = next;
        number = nextNumber;
    }
}

bool moxTextEditor::open(const QString &fileName)
{
    if (fileName.isEmpty())
        return true;
    if (!d->document->open(fileName)) {
        qWarning().noquote() << d->document->errorString();
        return false;
    }
    moveCursor(QTextCursor::Start);
    // Text that lost something in decoding must not be edited as if whole. Passing false also
    // unlocks the widget after an earlier file of that kind.
    setReadOnly(d->document->hasDecodingError());
    return true;
}

bool moxTextEditor::save(const QString &fileName)
{
    const QString own = d->document->fileName();
    const QString canonical = QFileInfo(own).canonicalFilePath();
    // The document's own file can be meant by an empty name, by its path or through a link. A
    // missing file has an empty canonical path, so without the test for that two missing files
    // would pass as the same one.
    const bool ownFile = QDir::isAbsolutePath(own) &&
                         (fileName.isEmpty() || QFileInfo(fileName).absoluteFilePath() == own ||
                          (!canonical.isEmpty() && QFileInfo(fileName).canonicalFilePath() == canonical));
    bool replaceChanged = false;
    if (ownFile && d->document->isChangedOnDisk()) {
        if (!askReplaceChanged(own))
            return false;
        replaceChanged = true;
    }
    // If the file changes only after the test above, replaceChanged is still false and the
    // document itself refuses the save.
    if (d->document->save(fileName, replaceChanged))
        return true;
    qWarning().noquote() << d->document->errorString();
    return false;
}

bool moxTextEditor::askReplaceChanged(const QString &fileName)
{
    return QMessageBox::question(this, tr("Save"),
                                 tr("Another program changed %1 since it was opened. Replace it with "
                                    "this text?")
                                     .arg(fileName),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QString moxTextEditor::errorString() const
{
    return d->document->errorString();
}

bool moxTextEditor::save()
{
    return save(QString());
}

// Hides QWidget::close(): it empties the document without asking about unsaved text, and the
// widget stays open.
bool moxTextEditor::close()
{
    return d->document->close();
}

void moxTextEditor::readSettings()
{
    QSettings settings("orvane", "mox");
    settings.beginGroup("editor");
    // A missing key applies the default given here, not the current value. The setters are used so
    // that the margin follows.
    setFont(settings.value("font", QFont()).value<QFont>());
    setShowRevisions(settings.value("showRevisions", false).toBool());
    setShowCurrentLine(settings.value("showCurrentLine", false).toBool());
    setShowLineNumbers(settings.value("showLineNumbers", false).toBool());
    settings.endGroup();
}

void moxTextEditor::writeSettings()
{
    QSettings settings("orvane", "mox");
    settings.beginGroup("editor");
    settings.setValue("font", font());
    settings.setValue("showRevisions", d->showRevisions);
    settings.setValue("showCurrentLine", d->showCurrentLine);
    settings.setValue("showLineNumbers", d->showLineNumbers);
    settings.endGroup();
}

void moxTextEditor::zoomIn(int range)
{
    QFont zoomed = font();
    const int size = zoomed.pointSize() + range;
    // A font sized in pixels reports a point size of -1 and is left alone; so is a step that would
    // reach zero, such as 1 point with a range of -1.
    if (zoomed.pointSize() <= 0 || size <= 0)
        return;
    zoomed.setPointSize(size);
    setFont(zoomed);
}

void moxTextEditor::zoomIn()
{
    zoomIn(1);
}

void moxTextEditor::zoomOut(int range)
{
    zoomIn(-range);
}

void moxTextEditor::zoomOut()
{
    zoomOut(1);
}

void moxTextEditor::onBlockCountChanged(int)
{
    onUpdateExtraAreaWidth();
}

void moxTextEditor::onModificationChanged(bool modified)
{
    if (modified)
        return;
    moxTextEditorDocumentLayout *layout = editorLayout(document());
    if (!layout)
        return;
    const int old = layout->lastSaveRevision();
    layout->setLastSaveRevision(document()->revision());
    const int saved = layout->lastSaveRevision();
    // With an old revision of 0 and a save at 5, untouched blocks go from 0 to 5 and lose no
    // status, while a block edited at 3 becomes -6. At the next save, at 9, the first kind becomes
    // 9 and the second -10, so it stays marked as saved. The extra -1 keeps the mark negative even
    // for revision 0.
    if (saved != old) {
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            if (block.revision() < 0 || block.revision() != old)
                block.setRevision(-saved - 1);
            else
                block.setRevision(saved);
        }
    }
    d->extraArea->update();
}

void moxTextEditor::onUpdateExtraAreaWidth()
{
    setViewportMargins(extraAreaWidth(), 0, 0, 0);
    placeExtraArea();
}

void moxTextEditor::onCursorPositionChanged()
{
    // The whole viewport is repainted, since the band must vanish from the old line as well as
    // appear on the new one.
    viewport()->update();
}

void moxTextEditor::onUpdateRequest(const QRect &rect, int dy)
{
    // A non-zero dy means the text scrolled, so the margin's pixels move with it; otherwise the
    // same rows are repainted.
    if (dy != 0)
        d->extraArea->scroll(0, dy);
    else if (rect.width() > 4)
        d->extraArea->update(0, rect.y(), d->extraArea->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        onUpdateExtraAreaWidth();
}

void moxTextEditor::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        if (delta < 0)
            zoomOut(1);
        else if (delta > 0)
            zoomIn(1);
        // Accepted even without vertical movement, so the wheel never scrolls while Control is
        // held. Each event zooms by at most one point.
        event->accept();
        return;
    }
    QPlainTextEdit::wheelEvent(event);
}

void moxTextEditor::keyPressEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyPressEvent(event);
}

void moxTextEditor::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
}

void moxTextEditor::paintEvent(QPaintEvent *event)
{
    // The band is painted first so that the text lies on top. The painter must end with this
    // block, because the base class opens its own on the same viewport.
    if (d->showCurrentLine) {
        QRect band = cursorRect();
        band.setLeft(0);
        band.setWidth(viewport()->width());
        QPainter painter(viewport());
        painter.fillRect(band, bandColor(palette().color(QPalette::Base)));
    }
    QPlainTextEdit::paintEvent(event);
}

void moxTextEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    placeExtraArea();
}

void moxTextEditor::placeExtraArea()
{
    // Beside the viewport, inside the frame; mirrored for right-to-left layouts.
    const QRect contents = contentsRect();
    d->extraArea->setGeometry(
        QStyle::visualRect(layoutDirection(), contents,
                           QRect(contents.left(), contents.top(), extraAreaWidth(), contents.height())));
}

void moxTextEditor::closeEvent(QCloseEvent *event)
{
    // Follows a close of the widget itself; the close() slot above does not emit this.
    emit closed();
    event->accept();
}

void moxTextEditor::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::ApplicationFontChange || event->type() == QEvent::FontChange) {
        QFont areaFont = d->extraArea->font();
        // A pixel-sized font has no point size to copy, so the margin then keeps its own. The font
        // is set before the width is computed from its metrics.
        if (font().pointSize() > 0)
            areaFont.setPointSize(font().pointSize());
        d->extraArea->setFont(areaFont);
        onUpdateExtraAreaWidth();
        d->extraArea->update();
    }
}
